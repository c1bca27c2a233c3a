// Byte layout of the data file record and of the 42-byte channel record.

#include <bit>
#include <cstring>

#include "engine/document/datafile.h"

namespace halvoric {

namespace {

// Offsets of the data file record; each block follows the previous one.
constexpr std::size_t kOffDataVersion = 0;
// CurBand follows the 4-byte DataVersion text. The static_asserts below chain each offset to the
// end of the one before, so a moved field stops the build instead of shifting the file layout.
constexpr std::size_t kOffCurBand = 4;
constexpr std::size_t kOffCurGroup = 6;
constexpr std::size_t kOffCurChannel = 10;
// CurChannel, ChCount, GroupValid, WorkChannel and GroupEmgCh are band-by-group word tables of
// kTableSize bytes. The asserts fix that size at 48 bytes, 58 - 10.
constexpr std::size_t kOffChCount = 58;
constexpr std::size_t kOffWxCh = 106;
// Each weather record is 14 bytes: the Used word, the FreqMHz double at +2, OnOff at +10 and Wide
// at +12. The 448 bytes up to kOffIdModel hold 32 records.
constexpr std::size_t kWeatherRecSize = 14;
// Identity texts are copied as N raw bytes, so each FixedText size must equal the gap here
// (IdModel 7, IdDate 8, IdSwVersion 5, IdModel6 6) or the fields overlap.
constexpr std::size_t kOffIdModel = 554;
constexpr std::size_t kOffIdTypeCode = 561;
constexpr std::size_t kOffIdBandSel = 563;
constexpr std::size_t kOffIdDate = 565;
constexpr std::size_t kOffIdSwVersion = 573;
constexpr std::size_t kOffIdModel6 = 578;
constexpr std::size_t kOffIdBandSel2 = 584;
constexpr std::size_t kOffIdTag = 586;
constexpr std::size_t kOffOptCode = 588;
constexpr std::size_t kOffGroupValid = 590;
constexpr std::size_t kOffWorkGroupCB = 638;
constexpr std::size_t kOffWorkGroupHF = 640;
constexpr std::size_t kOffWorkChannel = 642;
constexpr std::size_t kOffCurWxCh = 690;
constexpr std::size_t kOffShowSqlLevel = 692;  // seven flags, ShowSqlLevel .. Asq
// SwrProtect through SwrThreshold are eleven consecutive words, from 706 to 728.
constexpr std::size_t kOffSwrProtect = 706;
constexpr std::size_t kOffShowVswr = 708;
constexpr std::size_t kOffMonValue = 710;
constexpr std::size_t kOffWxSqlLevel = 712;
constexpr std::size_t kOffTotIndex = 714;
constexpr std::size_t kOffPublicOnOff = 716;
constexpr std::size_t kOffPubBusy = 718;
constexpr std::size_t kOffPubHiCut = 720;
constexpr std::size_t kOffPubRoger = 722;
constexpr std::size_t kOffBattVoltMin = 724;
constexpr std::size_t kOffBattVoltMax = 726;
constexpr std::size_t kOffSwrThreshold = 728;
constexpr std::size_t kOffGroupEmgCh = 730;
// Spare holds 24 words, kept as read so a decode and encode round trip keeps them.
constexpr std::size_t kOffSpare = 778;
constexpr std::size_t kOffRBTone = 826;
// Each tone record is kToneSteps FreqCode/LenCode word pairs, then Recycle at +56 and InterTime at
// +58. The 60-byte size makes kToneSteps 14, and the 480 bytes up to kOffEmgCh make kToneSeqs 8.
constexpr std::size_t kToneRecSize = 60;
// The two emergency channels end the record in the 42-byte channel layout, finishing exactly at
// 1390.
constexpr std::size_t kOffEmgCh = 1306;

constexpr std::size_t kTableSize = 2 * kBands * kGroups;

static_assert(kOffCurBand == kOffDataVersion + 4);
static_assert(kOffCurGroup == kOffCurBand + 2);
static_assert(kOffCurChannel == kOffCurGroup + 2 * kBands);
static_assert(kOffChCount == kOffCurChannel + kTableSize);
static_assert(kOffWxCh == kOffChCount + kTableSize);
static_assert(kOffIdModel == kOffWxCh + kWeatherChannels * kWeatherRecSize);
static_assert(kOffIdTypeCode == kOffIdModel + 7);
static_assert(kOffIdBandSel == kOffIdTypeCode + 2);
static_assert(kOffIdDate == kOffIdBandSel + 2);
static_assert(kOffIdSwVersion == kOffIdDate + 8);
static_assert(kOffIdModel6 == kOffIdSwVersion + 5);
static_assert(kOffIdBandSel2 == kOffIdModel6 + 6);
static_assert(kOffIdTag == kOffIdBandSel2 + 2);
static_assert(kOffOptCode == kOffIdTag + 2);
static_assert(kOffGroupValid == kOffOptCode + 2);
static_assert(kOffWorkGroupCB == kOffGroupValid + kTableSize);
static_assert(kOffWorkGroupHF == kOffWorkGroupCB + 2);
static_assert(kOffWorkChannel == kOffWorkGroupHF + 2);
static_assert(kOffCurWxCh == kOffWorkChannel + kTableSize);
static_assert(kOffShowSqlLevel == kOffCurWxCh + 2);
static_assert(kOffSwrProtect == kOffShowSqlLevel + 7 * 2);
static_assert(kOffSwrThreshold == kOffSwrProtect + 11 * 2);
static_assert(kOffGroupEmgCh == kOffSwrThreshold + 2);
static_assert(kOffSpare == kOffGroupEmgCh + kTableSize);
static_assert(kOffRBTone == kOffSpare + 24 * 2);
static_assert(kToneRecSize == kToneSteps * 4 + 4);
static_assert(kOffEmgCh == kOffRBTone + kToneSeqs * kToneRecSize);
static_assert(kOffEmgCh + kBands * kChannelRecordSize == kDataFileSize);
// OptCode through the end of SwrThreshold spans 142 bytes, so the option block's start and end are
// checked together.
static_assert(kOffGroupEmgCh - kOffOptCode == 142, "option block offsets as documented");

// Writes little-endian values at absolute offsets into a buffer the caller owns; the buffer must
// span every offset used.
class Writer {
public:
    explicit Writer(uint8_t* out) : out_(out) {}

    // Two's-complement word, low byte first: -2 becomes 0xFFFE, stored as FE FF.
    void i16(std::size_t off, int16_t v) {
        const auto u = static_cast<uint16_t>(v);
        out_[off] = static_cast<uint8_t>(u & 0xFF);
        out_[off + 1] = static_cast<uint8_t>(u >> 8);
    }
    void f64(std::size_t off, double v) {
        // Stores the double's bit pattern low byte first, byte by byte, so an off that is not
        // aligned to 8 (weather FreqMHz at 108, 122, ...) is fine.
        const auto u = std::bit_cast<uint64_t>(v);
        for (std::size_t i = 0; i < 8; ++i) {
            out_[off + i] = static_cast<uint8_t>(u >> (8 * i));
        }
    }
    template <std::size_t N>
    void text(std::size_t off, const FixedText<N>& t) {
        // Copies all N bytes, NULs and padding included, without adding or trimming a terminator,
        // so the text round-trips byte for byte.
        std::memcpy(out_ + off, t.c.data(), N);
    }
    void table(std::size_t off, const BandGroupWords& t) {
        // Table word i goes to off + 2*i, in the order of w.
        for (std::size_t i = 0; i < t.w.size(); ++i) {
            i16(off + 2 * i, t.w[i]);
        }
    }

private:
    uint8_t* out_;
};

// Mirrors Writer: each read must use the same offset and width as its write.
class Reader {
public:
    explicit Reader(const uint8_t* in) : in_(in) {}

    int16_t i16(std::size_t off) const {
        // The two bytes combine as int, then narrow through uint16_t, so FE FF comes back as -2.
        return static_cast<int16_t>(static_cast<uint16_t>(in_[off] | (in_[off + 1] << 8)));
    }
    double f64(std::size_t off) const {
        uint64_t u = 0;
        // Rebuilds the 64-bit pattern low byte first and reinterprets it, so a stored NaN or
        // infinity comes back as the same bits.
        for (std::size_t i = 0; i < 8; ++i) {
            u |= static_cast<uint64_t>(in_[off + i]) << (8 * i);
        }
        return std::bit_cast<double>(u);
    }
    template <std::size_t N>
    void text(std::size_t off, FixedText<N>& t) const {
        std::memcpy(t.c.data(), in_ + off, N);
    }
    void table(std::size_t off, BandGroupWords& t) const {
        for (std::size_t i = 0; i < t.w.size(); ++i) {
            t.w[i] = i16(off + 2 * i);
        }
    }

private:
    const uint8_t* in_;
};

// The channel layout is ChNo, ChValid, the 8-byte RxFreq and TxFreq texts at 4 and 12, then eleven
// words from 20 to 40. It is used for channel-file records and for the emergency channels inside
// the data record.
void PutChannel(uint8_t* out, const ChannelRec& c) {
    Writer w(out);
    w.i16(0, c.ChNo);
    w.i16(2, c.ChValid);
    w.text(4, c.RxFreq);
    w.text(12, c.TxFreq);
    w.i16(20, c.Reserved1);
    w.i16(22, c.Reserved2);
    w.i16(24, c.Reserved3);
    w.i16(26, c.Reserved4);
    w.i16(28, c.Public);
    w.i16(30, c.Busy);
    w.i16(32, c.HiCut);
    w.i16(34, c.Rep);
    w.i16(36, c.Tsq);
    w.i16(38, c.Reserved5);
    w.i16(40, c.RogerTone);
}

}  // namespace

std::array<uint8_t, kChannelRecordSize> EncodeChannelRec(const ChannelRec& c) {
    // Zero-filled first; PutChannel then covers bytes 0 through 41.
    std::array<uint8_t, kChannelRecordSize> out{};
    PutChannel(out.data(), c);
    return out;
}

ChannelRec DecodeChannelRec(const uint8_t* bytes) {
    // bytes must point at 42 readable bytes; values come back as stored, with no range check.
    const Reader r(bytes);
    ChannelRec c;
    c.ChNo = r.i16(0);
    c.ChValid = r.i16(2);
    r.text(4, c.RxFreq);
    r.text(12, c.TxFreq);
    c.Reserved1 = r.i16(20);
    c.Reserved2 = r.i16(22);
    c.Reserved3 = r.i16(24);
    c.Reserved4 = r.i16(26);
    c.Public = r.i16(28);
    c.Busy = r.i16(30);
    c.HiCut = r.i16(32);
    c.Rep = r.i16(34);
    c.Tsq = r.i16(36);
    c.Reserved5 = r.i16(38);
    c.RogerTone = r.i16(40);
    return c;
}

std::array<uint8_t, kDataFileSize> EncodeRadioData(const RadioDataRec& d) {
    // Starts zeroed, so any byte that no field writes stays 0.
    std::array<uint8_t, kDataFileSize> out{};
    Writer w(out.data());
    w.text(kOffDataVersion, d.DataVersion);
    w.i16(kOffCurBand, d.CurBand);
    for (std::size_t b = 0; b < kBands; ++b) {
        // CurGroup is one word per band, at 6 and 8.
        w.i16(kOffCurGroup + 2 * b, d.CurGroup[b]);
    }
    w.table(kOffCurChannel, d.CurChannel);
    w.table(kOffChCount, d.ChCount);
    for (std::size_t n = 0; n < kWeatherChannels; ++n) {
        const std::size_t off = kOffWxCh + n * kWeatherRecSize;
        w.i16(off, d.WxCh[n].Used);
        w.f64(off + 2, d.WxCh[n].FreqMHz);
        w.i16(off + 10, d.WxCh[n].OnOff);
        w.i16(off + 12, d.WxCh[n].Wide);
    }
    const auto& id = d.Ident;
    w.text(kOffIdModel, id.IdModel);
    w.i16(kOffIdTypeCode, id.IdTypeCode);
    w.i16(kOffIdBandSel, id.IdBandSel);
    w.text(kOffIdDate, id.IdDate);
    w.text(kOffIdSwVersion, id.IdSwVersion);
    w.text(kOffIdModel6, id.IdModel6);
    w.i16(kOffIdBandSel2, id.IdBandSel2);
    w.i16(kOffIdTag, id.IdTag);
    const auto& o = d.Opt;
    w.i16(kOffOptCode, o.OptCode);
    w.table(kOffGroupValid, o.GroupValid);
    w.i16(kOffWorkGroupCB, o.WorkGroupCB);
    w.i16(kOffWorkGroupHF, o.WorkGroupHF);
    w.table(kOffWorkChannel, o.WorkChannel);
    w.i16(kOffCurWxCh, o.CurWxCh);
    // The seven display flags share one base offset, two bytes apart, in this fixed order.
    w.i16(kOffShowSqlLevel + 0, o.ShowSqlLevel);
    w.i16(kOffShowSqlLevel + 2, o.ShowVolLevel);
    w.i16(kOffShowSqlLevel + 4, o.ShowMicLevel);
    w.i16(kOffShowSqlLevel + 6, o.ExtensionBand);
    w.i16(kOffShowSqlLevel + 8, o.TvSignalHold);
    w.i16(kOffShowSqlLevel + 10, o.BeepTone);
    w.i16(kOffShowSqlLevel + 12, o.Asq);
    w.i16(kOffSwrProtect, o.SwrProtect);
    w.i16(kOffShowVswr, o.ShowVswr);
    w.i16(kOffMonValue, o.MonValue);
    w.i16(kOffWxSqlLevel, o.WxSqlLevel);
    w.i16(kOffTotIndex, o.TotIndex);
    w.i16(kOffPublicOnOff, o.PublicOnOff);
    w.i16(kOffPubBusy, o.PubBusy);
    w.i16(kOffPubHiCut, o.PubHiCut);
    w.i16(kOffPubRoger, o.PubRoger);
    w.i16(kOffBattVoltMin, o.BattVoltMin);
    w.i16(kOffBattVoltMax, o.BattVoltMax);
    w.i16(kOffSwrThreshold, o.SwrThreshold);
    w.table(kOffGroupEmgCh, o.GroupEmgCh);
    for (std::size_t i = 0; i < o.Spare.size(); ++i) {
        w.i16(kOffSpare + 2 * i, o.Spare[i]);
    }
    for (std::size_t k = 0; k < kToneSeqs; ++k) {
        // Sequence k starts at kOffRBTone + 60k, with step s's FreqCode at +4s and LenCode at
        // +4s+2. For example, sequence index 1, step index 2 sits at 894 and 896.
        const std::size_t off = kOffRBTone + k * kToneRecSize;
        const auto& seq = d.RBTone[k];
        for (std::size_t s = 0; s < kToneSteps; ++s) {
            w.i16(off + 4 * s, seq.Step[s].FreqCode);
            w.i16(off + 4 * s + 2, seq.Step[s].LenCode);
        }
        w.i16(off + 56, seq.Recycle);
        w.i16(off + 58, seq.InterTime);
    }
    for (std::size_t b = 0; b < kBands; ++b) {
        // Emergency channel b starts at 1306 + 42b, so band 1 starts at 1348.
        PutChannel(out.data() + kOffEmgCh + b * kChannelRecordSize, d.EmgCh[b]);
    }
    return out;
}

RadioDataRec DecodeRadioData(const uint8_t* bytes) {
    // bytes must hold kDataFileSize bytes. Every field is taken as stored, so values out of range
    // reach the caller; FitsModel is the range test.
    const Reader r(bytes);
    RadioDataRec d;
    r.text(kOffDataVersion, d.DataVersion);
    d.CurBand = r.i16(kOffCurBand);
    for (std::size_t b = 0; b < kBands; ++b) {
        d.CurGroup[b] = r.i16(kOffCurGroup + 2 * b);
    }
    r.table(kOffCurChannel, d.CurChannel);
    r.table(kOffChCount, d.ChCount);
    for (std::size_t n = 0; n < kWeatherChannels; ++n) {
        const std::size_t off = kOffWxCh + n * kWeatherRecSize;
        d.WxCh[n].Used = r.i16(off);
        d.WxCh[n].FreqMHz = r.f64(off + 2);
        d.WxCh[n].OnOff = r.i16(off + 10);
        d.WxCh[n].Wide = r.i16(off + 12);
    }
    auto& id = d.Ident;
    r.text(kOffIdModel, id.IdModel);
    id.IdTypeCode = r.i16(kOffIdTypeCode);
    id.IdBandSel = r.i16(kOffIdBandSel);
    r.text(kOffIdDate, id.IdDate);
    r.text(kOffIdSwVersion, id.IdSwVersion);
    r.text(kOffIdModel6, id.IdModel6);
    id.IdBandSel2 = r.i16(kOffIdBandSel2);
    id.IdTag = r.i16(kOffIdTag);
    auto& o = d.Opt;
    o.OptCode = r.i16(kOffOptCode);
    r.table(kOffGroupValid, o.GroupValid);
    o.WorkGroupCB = r.i16(kOffWorkGroupCB);
    o.WorkGroupHF = r.i16(kOffWorkGroupHF);
    r.table(kOffWorkChannel, o.WorkChannel);
    o.CurWxCh = r.i16(kOffCurWxCh);
    o.ShowSqlLevel = r.i16(kOffShowSqlLevel + 0);
    o.ShowVolLevel = r.i16(kOffShowSqlLevel + 2);
    o.ShowMicLevel = r.i16(kOffShowSqlLevel + 4);
    o.ExtensionBand = r.i16(kOffShowSqlLevel + 6);
    o.TvSignalHold = r.i16(kOffShowSqlLevel + 8);
    o.BeepTone = r.i16(kOffShowSqlLevel + 10);
    o.Asq = r.i16(kOffShowSqlLevel + 12);
    o.SwrProtect = r.i16(kOffSwrProtect);
    o.ShowVswr = r.i16(kOffShowVswr);
    o.MonValue = r.i16(kOffMonValue);
    o.WxSqlLevel = r.i16(kOffWxSqlLevel);
    o.TotIndex = r.i16(kOffTotIndex);
    o.PublicOnOff = r.i16(kOffPublicOnOff);
    o.PubBusy = r.i16(kOffPubBusy);
    o.PubHiCut = r.i16(kOffPubHiCut);
    o.PubRoger = r.i16(kOffPubRoger);
    o.BattVoltMin = r.i16(kOffBattVoltMin);
    o.BattVoltMax = r.i16(kOffBattVoltMax);
    o.SwrThreshold = r.i16(kOffSwrThreshold);
    r.table(kOffGroupEmgCh, o.GroupEmgCh);
    for (std::size_t i = 0; i < o.Spare.size(); ++i) {
        o.Spare[i] = r.i16(kOffSpare + 2 * i);
    }
    for (std::size_t k = 0; k < kToneSeqs; ++k) {
        const std::size_t off = kOffRBTone + k * kToneRecSize;
        auto& seq = d.RBTone[k];
        for (std::size_t s = 0; s < kToneSteps; ++s) {
            seq.Step[s].FreqCode = r.i16(off + 4 * s);
            seq.Step[s].LenCode = r.i16(off + 4 * s + 2);
        }
        seq.Recycle = r.i16(off + 56);
        seq.InterTime = r.i16(off + 58);
    }
    for (std::size_t b = 0; b < kBands; ++b) {
        // Reuses the channel decoder so the emergency channels and channel-file records share one
        // layout.
        d.EmgCh[b] = DecodeChannelRec(bytes + kOffEmgCh + b * kChannelRecordSize);
    }
    return d;
}

}  // namespace halvoric
