#pragma once

// The radio configuration as one document: the record types, the working
// pair (RadioData, ChannelData), its file image (FileData, FileChannelData)
// and the working state that several subsystems share.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvoric {

inline constexpr int kBands = 2;
inline constexpr int kGroups = 12;
inline constexpr int kEmergencyGroup = 13;
inline constexpr int kSlots = 40;
inline constexpr int kWeatherChannels = 32;
inline constexpr int kToneSeqs = 8;
inline constexpr int kToneSteps = 14;
inline constexpr int kChannelRecords = kBands * kSlots * kGroups;

// Fixed-width text field: assignment pads with blanks or cuts; reading gives
// all N characters, trailing blanks included.
template <std::size_t N>
struct FixedText {
    std::array<char, N> c{};

    FixedText() { c.fill(' '); }
    FixedText(std::string_view s) { assign(s); }

    void assign(std::string_view s) {
        c.fill(' ');
        std::copy_n(s.data(), std::min(s.size(), N), c.data());
    }
    FixedText& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    std::string str() const { return std::string(c.data(), N); }
    static constexpr std::size_t size() { return N; }
    bool operator==(const FixedText&) const = default;
};

// One channel; 42 bytes on file.
struct ChannelRec {
    int16_t ChNo = 0;
    int16_t ChValid = 0;
    FixedText<8> RxFreq;
    FixedText<8> TxFreq;
    int16_t Reserved1 = 0;
    int16_t Reserved2 = 0;
    int16_t Reserved3 = 0;
    int16_t Reserved4 = 0;
    int16_t Public = 0;
    int16_t Busy = 0;
    int16_t HiCut = 0;
    int16_t Rep = 0;
    int16_t Tsq = 0;
    int16_t Reserved5 = 0;
    int16_t RogerTone = 0;
    bool operator==(const ChannelRec&) const = default;
};

// One weather (broadcast) channel entry; 14 bytes on file.
struct WxChRec {
    int16_t Used = 0;
    double FreqMHz = 0.0;
    int16_t OnOff = 0;
    int16_t Wide = 0;
    bool operator==(const WxChRec&) const = default;
};

// Model identity block, rewritten by the program whenever the document is
// copied to the file image.
struct RadioIdentRec {
    FixedText<7> IdModel;
    int16_t IdTypeCode = 0;
    int16_t IdBandSel = 0;
    FixedText<8> IdDate;
    FixedText<5> IdSwVersion;
    FixedText<6> IdModel6;
    int16_t IdBandSel2 = 0;
    int16_t IdTag = 0;
    bool operator==(const RadioIdentRec&) const = default;
};

// A (band, group) table of 16-bit words, stored band-fastest as on file:
// element (b, g) is at index b + 2 * (g - 1).
struct BandGroupWords {
    std::array<int16_t, kBands * kGroups> w{};

    int16_t& operator()(int band, int group) { return w[index(band, group)]; }
    int16_t operator()(int band, int group) const { return w[index(band, group)]; }
    static std::size_t index(int band, int group) {
        return static_cast<std::size_t>(band + 2 * (group - 1));
    }
    bool operator==(const BandGroupWords&) const = default;
};

// Radio options and per-group settings: 119 words.
struct OptionRec {
    int16_t OptCode = 0;
    BandGroupWords GroupValid;
    int16_t WorkGroupCB = 0;
    int16_t WorkGroupHF = 0;
    BandGroupWords WorkChannel;
    int16_t CurWxCh = 0;
    int16_t ShowSqlLevel = 0;
    int16_t ShowVolLevel = 0;
    int16_t ShowMicLevel = 0;
    int16_t ExtensionBand = 0;
    int16_t TvSignalHold = 0;
    int16_t BeepTone = 0;
    int16_t Asq = 0;
    int16_t SwrProtect = 0;
    int16_t ShowVswr = 0;
    int16_t MonValue = 0;
    int16_t WxSqlLevel = 0;
    int16_t TotIndex = 0;
    int16_t PublicOnOff = 0;
    int16_t PubBusy = 0;
    int16_t PubHiCut = 0;
    int16_t PubRoger = 0;
    int16_t BattVoltMin = 0;
    int16_t BattVoltMax = 0;
    int16_t SwrThreshold = 0;
    BandGroupWords GroupEmgCh;
    std::array<int16_t, 24> Spare{};
    bool operator==(const OptionRec&) const = default;
};

struct ToneStep {
    int16_t FreqCode = 0;  // 10 Hz units, 0 = silence
    int16_t LenCode = 0;   // 10 ms units
    bool operator==(const ToneStep&) const = default;
};

// One roger-beep tone sequence.
struct ToneSeqRec {
    std::array<ToneStep, kToneSteps> Step{};  // Step[0] is step 1
    int16_t Recycle = 0;
    int16_t InterTime = 0;
    bool operator==(const ToneSeqRec&) const = default;
};

// Radio-wide record; 1 390 bytes on file in exactly this field order.
struct RadioDataRec {
    FixedText<4> DataVersion;
    int16_t CurBand = 0;
    std::array<int16_t, kBands> CurGroup{};  // by band
    BandGroupWords CurChannel;
    BandGroupWords ChCount;
    std::array<WxChRec, kWeatherChannels> WxCh{};  // WxCh[0] is entry 1
    RadioIdentRec Ident;
    OptionRec Opt;
    std::array<ToneSeqRec, kToneSeqs> RBTone{};  // RBTone[0] is sequence 1
    std::array<ChannelRec, kBands> EmgCh{};      // by band
    bool operator==(const RadioDataRec&) const = default;

    // 1-based accessors that read as the names do elsewhere.
    WxChRec& weather(int n) { return WxCh[static_cast<std::size_t>(n - 1)]; }
    const WxChRec& weather(int n) const { return WxCh[static_cast<std::size_t>(n - 1)]; }
    ToneSeqRec& tone(int k) { return RBTone[static_cast<std::size_t>(k - 1)]; }
    const ToneSeqRec& tone(int k) const { return RBTone[static_cast<std::size_t>(k - 1)]; }
};

// 2 x 40 x 12 channel records, addressed (band 0..1, slot 1..40, group 1..12),
// stored band fastest, then slot, then group.
struct ChannelArray {
    std::array<ChannelRec, kChannelRecords> rec{};
    bool operator==(const ChannelArray&) const = default;

    ChannelRec& operator()(int band, int slot, int group) { return rec[index(band, slot, group)]; }
    const ChannelRec& operator()(int band, int slot, int group) const {
        return rec[index(band, slot, group)];
    }
    static std::size_t index(int band, int slot, int group) {
        return static_cast<std::size_t>(band + 2 * (slot - 1) + 80 * (group - 1));
    }
};

inline constexpr std::string_view kCbRangeText = "25.6150 - 30.1050 MHz";
inline constexpr std::string_view kHfRangeText = "28.0000 - 29.6950 MHz";

// Receives the notifications that the document's rules send to open windows.
// Windows subscribe while they are open; the engine never knows a window.
class DocumentListener {
public:
    virtual ~DocumentListener() = default;
    // A channel row of the current band and group changed (reShowGrid).
    virtual void channelRowChanged(int /*chn*/) {}
    // Work / emergency channel references of a group were revalidated
    // (InitValidComboList + ShowValidComboText).
    virtual void groupRefsChanged(int /*band*/, int /*group*/) {}
    // Roger-beep references were revalidated (ShowRB).
    virtual void rogerRefsChanged() {}
    // Caption-relevant state changed (file name, band range).
    virtual void captionChanged() {}
};

// The pair on disk as this program last read or wrote it, so that a save can
// tell that another program changed it since.
struct DiskStamp {
    std::string path;
    uint64_t fingerprint = 0;
    bool operator==(const DiskStamp&) const = default;
};

// The one document plus the working state every subsystem shares.
struct Document {
    RadioDataRec RadioData;
    ChannelArray ChannelData;
    RadioDataRec FileData;
    ChannelArray FileChannelData;

    std::string CurFileName = "new.dat";
    std::string PrevFileName = "new.dat";
    bool IsNewDoc = true;
    DiskStamp OnDisk;
    int16_t LangIdx = 1;
    int16_t SysLangIdx = 1;
    int16_t AppliedLangIdx = 1;
    std::string AppTitle = "VEX-Halvoric";
    std::string ModelName = "Halvori";
    std::string FreqRangeText = std::string(kHfRangeText);
    double FreqLowMHz = 28.0;
    double FreqHighMHz = 29.695;
    std::string DataVersionStr = "V100";
    int16_t ComPortNo = 1;

    // Shorthands for the band/group tables of the working document.
    int16_t& ChCount(int band, int group) { return RadioData.ChCount(band, group); }
    int16_t ChCount(int band, int group) const { return RadioData.ChCount(band, group); }
    int16_t CurBand() const { return RadioData.CurBand; }

    // Notification fan-out to the open windows.
    void addListener(DocumentListener* l) { listeners_.push_back(l); }
    void removeListener(DocumentListener* l) {
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
    }
    template <typename F>
    void notify(F&& f) const {
        for (auto* l : std::vector<DocumentListener*>(listeners_)) {
            f(*l);
        }
    }

private:
    std::vector<DocumentListener*> listeners_;
};

// "25.6150 - 30.1050 MHz" for band 0, the HF text for any other value.
std::string GetFreqRangeText(int band);
// 0 for the CB range text, 1 for the HF text and for anything else.
int16_t GetBandSel(const std::string& rangeText, std::string& modelName);
int16_t GetTypeCode(std::string& modelName);
// First slot 1..ChCount holding channel number chn, or 0.
int FindChannelSlot(const Document& doc, int chn, int band, int group);

}  // namespace halvoric
