/*
 * Converts between the document and the radio's memory image, a flat byte array with fixed areas.
 * EncodeImage puts each channel into a 16-byte slot chosen by band, group and channel number, sets
 * that slot's bit in the band's bitmap, then writes the emergency channels, weather channels,
 * option bytes and tone sequences. DecodeImage reads the same areas back and rebuilds each group's
 * count from the bitmap. The encoders only OR bits into the flag bytes, so PrepareImage must run
 * first to clear them. WrittenDocument encodes into a scratch image and decodes that image into a
 * copy of the document.
 */
#include "engine/link/image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/rules/channel_values.h"

namespace halvoric {

namespace {

// The second band's channel slots start 0x1E00 bytes after the first band's.
constexpr int kBandOffset = 0x1E00;
constexpr int kSlotSize = 16;
constexpr int kWeatherArea = 0x3C00;
constexpr int kFlagArea = 0x3D00;
constexpr int kGroupValid = 0x3D02;
constexpr int kWeatherInUse = 0x3D09;
constexpr int kWorkChannel = 0x3D10;
constexpr int kChannelBitmap = 0x3D40;
constexpr int kEmergencySlot = 0x3DC0;
constexpr int kToneArea = 0x3E00;
constexpr int kOptionArea = 0x3F00;

uint8_t Lo(int v) {
    return static_cast<uint8_t>(v & 0xFF);
}

int Bit(uint8_t b, int n) {
    return (b >> n) & 1;
}

// Index 11 sets bit 3 of byte base+1. It only ORs, so it relies on the area having been cleared
// beforehand.
void SetBit(RadioImage& image, int base, int index) {
    image[static_cast<std::size_t>(base + index / 8)] |= static_cast<uint8_t>(1 << (index % 8));
}

int GetBit(const RadioImage& image, int base, int index) {
    return Bit(image[static_cast<std::size_t>(base + index / 8)], index % 8);
}

// An empty string counts as not all digits.
bool AllDigits(const std::string& s) {
    for (char ch : s) {
        if (ch < '0' || ch > '9') {
            return false;
        }
    }
    return !s.empty();
}

// Two decimal digits read as one hexadecimal byte: "26" -> 0x26.
uint8_t PackPair(const std::string& s, std::size_t pos) {
    return static_cast<uint8_t>(((s[pos] - '0') << 4) | (s[pos + 1] - '0'));
}

// The inverse of PackPair: 0x26 gives "26". A blank byte 0xFF gives "FF", which AllDigits then
// rejects.
std::string HexPair(uint8_t b) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {kHex[b >> 4], kHex[b & 0x0F]};
}

uint8_t& At(RadioImage& image, int address) {
    return image[static_cast<std::size_t>(address)];
}

uint8_t At(const RadioImage& image, int address) {
    return image[static_cast<std::size_t>(address)];
}

// Two tone sequences share each 64-byte block, the second 30 bytes after the first: k=1 gives
// 0x3E00, k=2 gives 0x3E1E, k=3 gives 0x3E40.
int ToneSeqAddress(int k) {
    return kToneArea + 64 * ((k - 1) / 2) + 30 * ((k - 1) % 2);
}

bool ValidChannelNumber(int chn) {
    return chn >= 1 && chn <= kSlots;
}

// Stores each used weather frequency in 10 Hz units as 8 decimal digits, packed two per byte with
// the lowest pair first. For example, 162.55 MHz becomes 16255000, stored as 0x00, 0x50, 0x25,
// 0x16. An out-of-range value leaves those bytes as prepared, but the flag byte is still written.
void EncodeWeather(const Document& doc, RadioImage& image) {
    for (int n = 1; n <= kWeatherChannels; ++n) {
        const WxChRec& weather = doc.RadioData.weather(n);
        if (weather.Used != 1) {
            continue;
        }
        SetBit(image, kWeatherInUse, n - 1);
        const double units = std::round(weather.FreqMHz * 100000.0);
        const int slot = kWeatherArea + 8 * (n - 1);
        if (units >= 0.0 && units <= 99999999.0) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%08ld", static_cast<long>(units));
            const std::string s(digits);
            At(image, slot + 0) = PackPair(s, 6);
            At(image, slot + 1) = PackPair(s, 4);
            At(image, slot + 2) = PackPair(s, 2);
            At(image, slot + 3) = PackPair(s, 0);
        }
        // In byte 4, bit 1 holds Wide and bit 0 holds OnOff.
        At(image, slot + 4) = Lo((weather.Wide & 1) * 2 + (weather.OnOff & 1));
    }
}

void EncodeOptions(const Document& doc, RadioImage& image) {
    const RadioDataRec& rd = doc.RadioData;
    const OptionRec& o = rd.Opt;
    At(image, 0x3D00) = Lo(rd.CurBand);
    At(image, 0x3D01) = Lo(o.OptCode + 1);
    // The group-valid bytes are cleared before their bits are ORed in, two bytes per band.
    for (int a = kGroupValid; a < kGroupValid + 4; ++a) {
        At(image, a) = 0;
    }
    for (int band = 0; band < kBands; ++band) {
        for (int g = 1; g <= kGroups; ++g) {
            if (o.GroupValid(band, g) == 1) {
                SetBit(image, kGroupValid + 2 * band, g - 1);
            }
            // Work channels are stored one less than in the document, 16 bytes apart per band;
            // DecodeOptions adds the one back.
            At(image, kWorkChannel + 0x10 * band + g - 1) = Lo(o.WorkChannel(band, g) - 1);
        }
    }
    At(image, 0x3D06) = Lo(o.WorkGroupCB - 1);
    At(image, 0x3D07) = Lo(o.WorkGroupHF - 1);
    At(image, 0x3D08) = Lo(rd.Opt.CurWxCh);

    // Eight option flags are packed into one byte, bit 0 through bit 7; DecodeOptions reads the
    // same bits.
    At(image, kOptionArea + 0) =
        Lo((o.ShowSqlLevel & 1) | (o.ShowVolLevel & 1) << 1 | (o.ShowMicLevel & 1) << 2 |
           (o.ExtensionBand & 1) << 3 | (o.TvSignalHold & 1) << 4 | (o.BeepTone & 1) << 5 |
           (o.Asq & 1) << 6 | (o.SwrProtect & 1) << 7);
    At(image, kOptionArea + 1) = Lo(o.MonValue);
    At(image, kOptionArea + 2) = Lo(o.WxSqlLevel);
    At(image, kOptionArea + 3) = Lo(o.TotIndex);
    At(image, kOptionArea + 4) = Lo((o.ShowVswr & 1) << 2);
    At(image, kOptionArea + 5) = Lo((o.PubBusy & 1) | (o.PubHiCut & 1) << 1);
    At(image, kOptionArea + 6) = Lo(o.PubRoger);
    At(image, kOptionArea + 8) = Lo(o.BattVoltMax);
    At(image, kOptionArea + 9) = Lo(o.BattVoltMin);
    At(image, kOptionArea + 10) = Lo(o.SwrThreshold);
}

// Each sequence is laid out as Recycle, InterTime, then the step frequency codes from offset 2 and
// the step length codes from offset 16.
void EncodeTones(const Document& doc, RadioImage& image) {
    for (int k = 1; k <= kToneSeqs; ++k) {
        const ToneSeqRec& t = doc.RadioData.tone(k);
        const int a = ToneSeqAddress(k);
        At(image, a) = Lo(t.Recycle);
        At(image, a + 1) = Lo(t.InterTime);
        for (int s = 0; s < kToneSteps; ++s) {
            At(image, a + 2 + s) = Lo(t.Step[static_cast<std::size_t>(s)].FreqCode);
            At(image, a + 16 + s) = Lo(t.Step[static_cast<std::size_t>(s)].LenCode);
        }
    }
}

void DecodeOptions(Document& doc, const RadioImage& image) {
    RadioDataRec& rd = doc.RadioData;
    OptionRec& o = rd.Opt;
    // Any byte but 0 selects the HF range, so it is the HF band: a raw 2..255
    // (a blank radio holds 0xFF) would index past the two bands and make a
    // document that saves but never opens again.
    rd.CurBand = At(image, 0x3D00) == 0 ? 0 : 1;
    doc.FreqRangeText = std::string(rd.CurBand == 0 ? kCbRangeText : kHfRangeText);
    ParseFreqRange(doc);
    // The stored code is one more than OptCode, so a stored 0 decodes to -1.
    o.OptCode = static_cast<int16_t>(At(image, 0x3D01) - 1);
    for (int band = 0; band < kBands; ++band) {
        for (int g = 1; g <= kGroups; ++g) {
            o.GroupValid(band, g) =
                static_cast<int16_t>(GetBit(image, kGroupValid + 2 * band, g - 1));
            o.WorkChannel(band, g) =
                static_cast<int16_t>(At(image, kWorkChannel + 0x10 * band + g - 1) + 1);
        }
    }
    o.WorkGroupCB = static_cast<int16_t>(At(image, 0x3D06) + 1);
    o.WorkGroupHF = static_cast<int16_t>(At(image, 0x3D07) + 1);
    o.CurWxCh = At(image, 0x3D08);

    const uint8_t f = At(image, kOptionArea);
    o.ShowSqlLevel = static_cast<int16_t>(Bit(f, 0));
    o.ShowVolLevel = static_cast<int16_t>(Bit(f, 1));
    o.ShowMicLevel = static_cast<int16_t>(Bit(f, 2));
    o.ExtensionBand = static_cast<int16_t>(Bit(f, 3));
    o.TvSignalHold = static_cast<int16_t>(Bit(f, 4));
    o.BeepTone = static_cast<int16_t>(Bit(f, 5));
    o.Asq = static_cast<int16_t>(Bit(f, 6));
    o.SwrProtect = static_cast<int16_t>(Bit(f, 7));
    o.MonValue = At(image, kOptionArea + 1);
    o.WxSqlLevel = At(image, kOptionArea + 2);
    o.TotIndex = At(image, kOptionArea + 3);
    o.ShowVswr = static_cast<int16_t>(Bit(At(image, kOptionArea + 4), 2));
    o.PubBusy = static_cast<int16_t>(Bit(At(image, kOptionArea + 5), 0));
    o.PubHiCut = static_cast<int16_t>(Bit(At(image, kOptionArea + 5), 1));
    o.PubRoger = At(image, kOptionArea + 6);
    o.BattVoltMax = At(image, kOptionArea + 8);
    o.BattVoltMin = At(image, kOptionArea + 9);
    o.SwrThreshold = At(image, kOptionArea + 10);
}

void DecodeWeather(Document& doc, const RadioImage& image) {
    for (int n = 1; n <= kWeatherChannels; ++n) {
        WxChRec& weather = doc.RadioData.weather(n);
        weather.Used = static_cast<int16_t>(GetBit(image, kWeatherInUse, n - 1));
        if (weather.Used != 1) {
            continue;
        }
        const int slot = kWeatherArea + 8 * (n - 1);
        const std::string s = HexPair(At(image, slot + 3)) + HexPair(At(image, slot + 2)) +
                              HexPair(At(image, slot + 1)) + HexPair(At(image, slot));
        if (!AllDigits(s)) {
            weather.Used = 0;
            continue;
        }
        weather.FreqMHz = std::stol(s) / 100000.0;
        weather.OnOff = static_cast<int16_t>(Bit(At(image, slot + 4), 0));
        weather.Wide = static_cast<int16_t>(Bit(At(image, slot + 4), 1));
    }
}

void DecodeTones(Document& doc, const RadioImage& image) {
    for (int k = 1; k <= kToneSeqs; ++k) {
        ToneSeqRec& t = doc.RadioData.tone(k);
        const int a = ToneSeqAddress(k);
        t.Recycle = At(image, a);
        t.InterTime = At(image, a + 1);
        for (int s = 0; s < kToneSteps; ++s) {
            t.Step[static_cast<std::size_t>(s)].FreqCode = At(image, a + 2 + s);
            t.Step[static_cast<std::size_t>(s)].LenCode = At(image, a + 16 + s);
        }
    }
}

}  // namespace

// Blank memory reads as 0xFF, while the 0x100-byte flag area must start at zero because the
// encoders only set bits there.
void PrepareImage(RadioImage& image) {
    image.fill(0xFF);
    for (int a = kFlagArea; a < kFlagArea + 0x100; ++a) {
        At(image, a) = 0x00;
    }
}

// Computes ((group-1)*kSlots + chn-1)*16 plus 0x1E00 per band. For example, band 1, group 1,
// channel 3 gives 0x1E20.
int ChannelSlotAddress(int band, int group, int chn) {
    return ((group - 1) * kSlots + (chn - 1)) * kSlotSize + band * kBandOffset;
}

// The text "FFFFFFFF" writes an empty frequency. Other text is trimmed, cut at the NUL, and padded
// or truncated to 8 characters with '0'. Its first six digits are then packed with the highest
// pair at address+2: "14625000" gives 0x14, 0x62, 0x50, and the last two digits are dropped.
// Non-digit text writes 0xFF.
void EncodeChannel(const ChannelRec& rec, RadioImage& image, int address) {
    const std::string stored = rec.RxFreq.str();
    if (stored == "FFFFFFFF") {
        At(image, address) = 0xFF;
        At(image, address + 1) = 0xFF;
        At(image, address + 2) = 0xFF;
    } else {
        std::string s = stored;
        while (!s.empty() && s.back() == ' ') {
            s.pop_back();
        }
        s = s.substr(0, s.find('\0'));
        s.resize(8, '0');
        const bool digits = AllDigits(s);
        At(image, address + 2) = digits ? PackPair(s, 0) : 0xFF;
        At(image, address + 1) = digits ? PackPair(s, 2) : 0xFF;
        At(image, address) = digits ? PackPair(s, 4) : 0xFF;
    }
    int kind = 0;
    At(image, address + 5) = 0;
    At(image, address + 7) = 0;
    // Tsq 1..38 is kind 1, stored minus 1 in byte 5. Tsq 39 and above is kind 2, stored minus 39
    // in byte 7, so Tsq 40 stores 1. Anything lower is kind 0, with both bytes zero.
    if (rec.Tsq >= 1 && rec.Tsq <= 38) {
        kind = 1;
        At(image, address + 5) = Lo(rec.Tsq - 1);
    } else if (rec.Tsq >= 39) {
        kind = 2;
        At(image, address + 7) = Lo(rec.Tsq - 39);
    }
    At(image, address + 3) = 0;
    At(image, address + 4) = 0;
    // Byte 11 holds Busy in bit 0, HiCut in bit 1, Rep in bits 2-3, the tone kind in bits 4-5 and
    // Public in bit 7.
    At(image, address + 11) = Lo((rec.Busy & 1) | (rec.HiCut & 1) << 1 | (rec.Rep & 3) << 2 |
                                 kind << 4 | (rec.Public & 1) << 7);
    At(image, address + 12) = Lo(rec.RogerTone);
}

// Sets ChNo and ChValid before any check. It rebuilds the frequency with "00" appended, so 0x14,
// 0x62, 0x50 becomes "14625000". A non-decimal frequency returns false and leaves every other
// field as it was.
bool DecodeChannel(ChannelRec& rec, int chn, const RadioImage& image, int address) {
    rec.ChNo = static_cast<int16_t>(chn);
    rec.ChValid = 1;
    const std::string freq = HexPair(At(image, address + 2)) + HexPair(At(image, address + 1)) +
                             HexPair(At(image, address)) + "00";
    if (!AllDigits(freq)) {
        return false;
    }
    rec.RxFreq = freq;
    const uint8_t flags = At(image, address + 11);
    rec.Busy = static_cast<int16_t>(Bit(flags, 0));
    rec.HiCut = static_cast<int16_t>(Bit(flags, 1));
    rec.Rep = static_cast<int16_t>((flags >> 2) & 3);
    rec.Public = static_cast<int16_t>(Bit(flags, 7));
    rec.RogerTone = At(image, address + 12);
    // A kind of 3 is treated like 0: no tone squelch.
    const int kind = (flags >> 4) & 3;
    if (kind == 1) {
        rec.Tsq = static_cast<int16_t>(At(image, address + 5) + 1);
    } else if (kind == 2) {
        rec.Tsq = static_cast<int16_t>(At(image, address + 7) + 39);
    } else {
        rec.Tsq = 0;
    }
    return true;
}

void EncodeImage(const Document& doc, RadioImage& image) {
    for (int band = 0; band < kBands; ++band) {
        for (int g = 1; g <= kGroups; ++g) {
            // Records are placed by their ChNo, not their position in the list. If two records
            // share a number, the later one overwrites the earlier one's slot.
            const int count = std::min<int>(doc.ChCount(band, g), kSlots);
            for (int k = 1; k <= count; ++k) {
                const ChannelRec& rec = doc.ChannelData(band, k, g);
                // A channel number outside 1..40 has no slot; writing it would
                // land in another group or outside the image.
                if (!ValidChannelNumber(rec.ChNo)) {
                    continue;
                }
                EncodeChannel(rec, image, ChannelSlotAddress(band, g, rec.ChNo));
                // The bit index (g-1)*5*8 is the same as DecodeImage's (g-1)*40, within the band's
                // 0x40-byte bitmap.
                SetBit(image, kChannelBitmap + 0x40 * band, (g - 1) * 5 * 8 + rec.ChNo - 1);
            }
        }
    }
    // The emergency slots lie inside the flag area that PrepareImage zeroed, at 0x3DC0 and 0x3DD0.
    EncodeChannel(doc.RadioData.EmgCh[0], image, kEmergencySlot);
    EncodeChannel(doc.RadioData.EmgCh[1], image, kEmergencySlot + 0x10);
    EncodeWeather(doc, image);
    EncodeOptions(doc, image);
    EncodeTones(doc, image);
}

// Each group's count is rebuilt from the bitmap, and records are packed in slot order. A slot that
// fails to decode takes back its count, so the next valid slot reuses that record.
void DecodeImage(Document& doc, const RadioImage& image) {
    DecodeOptions(doc, image);
    for (int band = 0; band < kBands; ++band) {
        for (int g = 1; g <= kGroups; ++g) {
            int16_t& count = doc.ChCount(band, g);
            count = 0;
            for (int c = 1; c <= kSlots; ++c) {
                if (GetBit(image, kChannelBitmap + 0x40 * band, (g - 1) * 40 + c - 1) == 0) {
                    continue;
                }
                ++count;
                if (!DecodeChannel(doc.ChannelData(band, count, g), c, image,
                                   ChannelSlotAddress(band, g, c))) {
                    --count;
                }
            }
        }
    }
    // Both emergency channels are decoded with channel number 1.
    DecodeChannel(doc.RadioData.EmgCh[0], 1, image, kEmergencySlot);
    DecodeChannel(doc.RadioData.EmgCh[1], 1, image, kEmergencySlot + 0x10);
    DecodeWeather(doc, image);
    DecodeTones(doc, image);
}

Document WrittenDocument(const Document& doc) {
    RadioImage image;
    PrepareImage(image);
    EncodeImage(doc, image);
    Document out = doc;
    DecodeOptions(out, image);
    DecodeWeather(out, image);
    DecodeTones(out, image);
    // Each record read back from its own slot, so that the records keep their
    // places and what the radio does not hold stays as it was.
    const auto readBack = [&image](ChannelRec& rec, int address) {
        // A record that holds no channel (an erased radio's emergency
        // channel) has no values to lose.
        if (rec.ChValid < 1) {
            return;
        }
        // DecodeChannel sets ChValid to 1, so the record's own value is kept and put back
        // afterwards.
        const int16_t chn = rec.ChNo;
        const int16_t valid = rec.ChValid;
        DecodeChannel(rec, chn, image, address);
        rec.ChValid = valid;
    };
    for (int band = 0; band < kBands; ++band) {
        for (int g = 1; g <= kGroups; ++g) {
            // The clamp also turns a negative count into zero iterations.
            const int count = std::clamp<int>(doc.ChCount(band, g), 0, kSlots);
            for (int k = 1; k <= count; ++k) {
                ChannelRec& rec = out.ChannelData(band, k, g);
                if (ValidChannelNumber(rec.ChNo)) {
                    readBack(rec, ChannelSlotAddress(band, g, rec.ChNo));
                }
            }
        }
    }
    readBack(out.RadioData.EmgCh[0], kEmergencySlot);
    readBack(out.RadioData.EmgCh[1], kEmergencySlot + 0x10);
    return out;
}

}  // namespace halvoric
