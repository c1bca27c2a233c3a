#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/link/image.h"

namespace halvoric {
namespace {

using Row = std::vector<uint8_t>;

// Every option, weather, tone and emergency field set to a value of its own,
// chosen so that a swapped byte or a moved bit changes what the radio holds.
// No channels: the flag area then holds nothing but these fields.
Document GoldenDocument() {
    Document doc;
    RadioDataRec& rd = doc.RadioData;
    OptionRec& o = rd.Opt;
    rd.CurBand = 1;
    o.OptCode = 4;
    for (int g : {1, 3, 9}) {
        o.GroupValid(0, g) = 1;
    }
    for (int g : {2, 8, 12}) {
        o.GroupValid(1, g) = 1;
    }
    o.WorkGroupCB = 6;
    o.WorkGroupHF = 11;
    for (int g = 1; g <= kGroups; ++g) {
        o.WorkChannel(0, g) = static_cast<int16_t>(g + 1);
        o.WorkChannel(1, g) = static_cast<int16_t>(41 - g);
        o.GroupEmgCh(0, g) = static_cast<int16_t>(g);  // not sent
    }
    o.CurWxCh = 13;
    o.ShowSqlLevel = 1;
    o.ShowVolLevel = 0;
    o.ShowMicLevel = 1;
    o.ExtensionBand = 1;
    o.TvSignalHold = 0;
    o.BeepTone = 0;
    o.Asq = 1;
    o.SwrProtect = 0;
    o.ShowVswr = 1;
    o.MonValue = 17;
    o.WxSqlLevel = 6;
    o.TotIndex = 9;
    o.PublicOnOff = 1;  // not sent
    o.PubBusy = 0;
    o.PubHiCut = 1;
    o.PubRoger = 7;
    o.BattVoltMin = 112;
    o.BattVoltMax = 158;
    o.SwrThreshold = 25;

    const struct {
        int n;
        double mhz;
        int on, wide;
    } weather[] = {{1, 162.55, 1, 0}, {2, 162.4, 0, 1}, {10, 161.65, 1, 1}, {32, 163.275, 0, 0}};
    for (const auto& w : weather) {
        rd.weather(w.n).Used = 1;
        rd.weather(w.n).FreqMHz = w.mhz;
        rd.weather(w.n).OnOff = static_cast<int16_t>(w.on);
        rd.weather(w.n).Wide = static_cast<int16_t>(w.wide);
    }
    rd.weather(3).FreqMHz = 163.0;  // not in use: stays unwritten
    rd.weather(3).OnOff = 1;

    ToneSeqRec& t1 = rd.tone(1);
    t1.Recycle = 3;
    t1.InterTime = 50;
    ToneSeqRec& t2 = rd.tone(2);
    t2.Recycle = 10;
    t2.InterTime = 12;
    ToneSeqRec& t8 = rd.tone(8);
    t8.Recycle = 1;
    t8.InterTime = 255;
    for (int s = 0; s < kToneSteps; ++s) {
        const auto i = static_cast<std::size_t>(s);
        t1.Step[i] = {static_cast<int16_t>(101 + s), static_cast<int16_t>(21 + s)};
        t2.Step[i] = {static_cast<int16_t>(201 + s), static_cast<int16_t>(1 + s)};
        t8.Step[i] = {static_cast<int16_t>(s == 0 ? 0 : 240 + s), static_cast<int16_t>(64 + s)};
    }

    ChannelRec& cb = rd.EmgCh[0];
    cb.ChNo = 1;
    cb.ChValid = 1;
    cb.RxFreq = "26965000";
    cb.Tsq = 12;
    cb.Busy = 1;
    cb.HiCut = 0;
    cb.Rep = 1;
    cb.Public = 0;
    cb.RogerTone = 5;
    ChannelRec& hf = rd.EmgCh[1];
    hf.ChNo = 1;
    hf.ChValid = 0;  // written whatever it holds
    hf.RxFreq = "28315000";
    hf.Tsq = 100;
    hf.Busy = 0;
    hf.HiCut = 1;
    hf.Rep = 2;
    hf.Public = 1;
    hf.RogerTone = 8;

    rd.Ident.IdModel = "Halvori";  // the identity block never reaches the radio
    rd.Ident.IdTypeCode = 248;
    rd.Ident.IdTag = 67;
    return doc;
}

// The expected regions, written from the memory map field by field.
const Row kFlagArea = {
    // 0x3D00
    0x01,  // CurBand
    0x05,  // OptCode + 1
    0x05,  // CB GroupValid groups 1-8: groups 1 and 3
    0x01,  // CB GroupValid groups 9-12: group 9
    0x82,  // HF GroupValid groups 1-8: groups 2 and 8
    0x08,  // HF GroupValid groups 9-12: group 12
    0x05,  // WorkGroupCB - 1
    0x0A,  // WorkGroupHF - 1
    0x0D,  // CurWxCh
    0x03,  // weather in use 1-8: entries 1 and 2
    0x02,  // weather in use 9-16: entry 10
    0x00,  // weather in use 17-24
    0x80,  // weather in use 25-32: entry 32
    0x00,
    0x00,
    0x00,
    // 0x3D10: CB WorkChannel - 1 of groups 1..12
    0x01,
    0x02,
    0x03,
    0x04,
    0x05,
    0x06,
    0x07,
    0x08,
    0x09,
    0x0A,
    0x0B,
    0x0C,
    0x00,
    0x00,
    0x00,
    0x00,
    // 0x3D20: HF WorkChannel - 1 of groups 1..12
    0x27,
    0x26,
    0x25,
    0x24,
    0x23,
    0x22,
    0x21,
    0x20,
    0x1F,
    0x1E,
    0x1D,
    0x1C,
    0x00,
    0x00,
    0x00,
    0x00,
};

const Row kEmergencySlots = {
    // 0x3DC0 CB: 26.9650 MHz BCD, 0, 0, CTCSS index 11, -, DCS 0, -, -, -,
    // flags Busy + Rep 1 + CTCSS, roger 5, -, -, -
    0x50,
    0x96,
    0x26,
    0x00,
    0x00,
    0x0B,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x15,
    0x05,
    0x00,
    0x00,
    0x00,
    // 0x3DD0 HF: 28.3150 MHz, CTCSS 0, DCS index 61, flags HiCut + Rep 2 + DCS + Public, roger 8
    0x50,
    0x31,
    0x28,
    0x00,
    0x00,
    0x00,
    0x00,
    0x3D,
    0x00,
    0x00,
    0x00,
    0xAA,
    0x08,
    0x00,
    0x00,
    0x00,
};

const Row kOptionRow = {
    // 0x3F00
    0x4D,  // ShowSqlLevel bit 0, ShowMicLevel bit 2, ExtensionBand bit 3, Asq bit 6
    0x11,  // MonValue 17
    0x06,  // WxSqlLevel
    0x09,  // TotIndex
    0x04,  // ShowVswr bit 2
    0x02,  // PubHiCut bit 1
    0x07,  // PubRoger
    0xFF,  // not written
    0x9E,  // BattVoltMax 158
    0x70,  // BattVoltMin 112
    0x19,  // SwrThreshold 25
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
};

const Row kWeatherSlots1To3 = {
    // 0x3C00 entry 1: 162.55000 MHz least significant pair first, OnOff
    0x00,
    0x50,
    0x25,
    0x16,
    0x01,
    0xFF,
    0xFF,
    0xFF,
    // 0x3C08 entry 2: 162.40000 MHz, Wide
    0x00,
    0x00,
    0x24,
    0x16,
    0x02,
    0xFF,
    0xFF,
    0xFF,
    // 0x3C10 entry 3: not in use
    0xFF,
    0xFF,
    0xFF,
    0xFF,
    0xFF,
    0xFF,
    0xFF,
    0xFF,
};
// 0x3C48 entry 10: 161.65000 MHz, Wide and OnOff
const Row kWeatherSlot10 = {0x00, 0x50, 0x16, 0x16, 0x03, 0xFF, 0xFF, 0xFF};
// 0x3CF8 entry 32: 163.27500 MHz, off, narrow
const Row kWeatherSlot32 = {0x00, 0x75, 0x32, 0x16, 0x00, 0xFF, 0xFF, 0xFF};

const Row kToneRow1 = {
    // 0x3E00 sequence 1: Recycle, InterTime, FreqCode 1..14, LenCode 1..14
    0x03,
    0x32,
    0x65,
    0x66,
    0x67,
    0x68,
    0x69,
    0x6A,
    0x6B,
    0x6C,
    0x6D,
    0x6E,
    0x6F,
    0x70,
    0x71,
    0x72,
    0x15,
    0x16,
    0x17,
    0x18,
    0x19,
    0x1A,
    0x1B,
    0x1C,
    0x1D,
    0x1E,
    0x1F,
    0x20,
    0x21,
    0x22,
    // 0x3E1E sequence 2
    0x0A,
    0x0C,
    0xC9,
    0xCA,
    0xCB,
    0xCC,
    0xCD,
    0xCE,
    0xCF,
    0xD0,
    0xD1,
    0xD2,
    0xD3,
    0xD4,
    0xD5,
    0xD6,
    0x01,
    0x02,
    0x03,
    0x04,
    0x05,
    0x06,
    0x07,
    0x08,
    0x09,
    0x0A,
    0x0B,
    0x0C,
    0x0D,
    0x0E,
    // 0x3E3C: not written
    0xFF,
    0xFF,
    0xFF,
    0xFF,
};

const Row kToneRow4 = {
    // 0x3EC0 sequence 7: all zero
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    // 0x3EDE sequence 8: Recycle 1, InterTime 255, a silent first step
    0x01,
    0xFF,
    0x00,
    0xF1,
    0xF2,
    0xF3,
    0xF4,
    0xF5,
    0xF6,
    0xF7,
    0xF8,
    0xF9,
    0xFA,
    0xFB,
    0xFC,
    0xFD,
    0x40,
    0x41,
    0x42,
    0x43,
    0x44,
    0x45,
    0x46,
    0x47,
    0x48,
    0x49,
    0x4A,
    0x4B,
    0x4C,
    0x4D,
    // 0x3EFC: not written
    0xFF,
    0xFF,
    0xFF,
    0xFF,
};

struct Region {
    const char* name;
    int address;
    const Row& bytes;
};

const Region kRegions[] = {
    {"flag area options and weather bits", 0x3D00, kFlagArea},
    {"emergency slots", 0x3DC0, kEmergencySlots},
    {"option area", 0x3F00, kOptionRow},
    {"weather entries 1-3", 0x3C00, kWeatherSlots1To3},
    {"weather entry 10", 0x3C48, kWeatherSlot10},
    {"weather entry 32", 0x3CF8, kWeatherSlot32},
    {"tone sequences 1 and 2", 0x3E00, kToneRow1},
    {"tone sequences 7 and 8", 0x3EC0, kToneRow4},
};

Row BytesAt(const RadioImage& image, int address, std::size_t n) {
    return {image.begin() + address, image.begin() + address + static_cast<long>(n)};
}

TEST(ImageGolden, EncodedRegionsMatchTheMemoryMap) {
    RadioImage image;
    PrepareImage(image);
    EncodeImage(GoldenDocument(), image);
    for (const Region& r : kRegions) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(BytesAt(image, r.address, r.bytes.size()), r.bytes);
    }
    // Between the work channels and the emergency slots: bitmaps of no channel.
    for (int a = 0x3D30; a < 0x3DC0; ++a) {
        EXPECT_EQ(image[static_cast<std::size_t>(a)], 0x00) << std::hex << a;
    }
    for (int a = 0x3DE0; a < 0x3E00; ++a) {
        EXPECT_EQ(image[static_cast<std::size_t>(a)], 0x00) << std::hex << a;
    }
}

TEST(ImageGolden, HandWrittenRegionsDecodeIntoTheFields) {
    RadioImage image;
    image.fill(0xFF);
    std::fill(image.begin() + 0x3D00, image.begin() + 0x3E00, uint8_t{0});
    for (const Region& r : kRegions) {
        std::copy(r.bytes.begin(), r.bytes.end(), image.begin() + r.address);
    }
    Document doc;
    DecodeImage(doc, image);
    const RadioDataRec& rd = doc.RadioData;
    const OptionRec& o = rd.Opt;

    EXPECT_EQ(rd.CurBand, 1);
    EXPECT_EQ(o.OptCode, 4);
    EXPECT_EQ(o.GroupValid(0, 1), 1);
    EXPECT_EQ(o.GroupValid(0, 2), 0);
    EXPECT_EQ(o.GroupValid(0, 9), 1);
    EXPECT_EQ(o.GroupValid(1, 8), 1);
    EXPECT_EQ(o.GroupValid(1, 12), 1);
    EXPECT_EQ(o.GroupValid(1, 11), 0);
    EXPECT_EQ(o.WorkGroupCB, 6);
    EXPECT_EQ(o.WorkGroupHF, 11);
    EXPECT_EQ(o.WorkChannel(0, 1), 2);
    EXPECT_EQ(o.WorkChannel(1, 12), 29);
    EXPECT_EQ(o.CurWxCh, 13);
    // ShowSqlLevel .. SwrProtect, then ShowVswr, MonValue .. PubRoger, the limits.
    const int16_t flags[] = {o.ShowSqlLevel, o.ShowVolLevel, o.ShowMicLevel, o.ExtensionBand,
                             o.TvSignalHold, o.BeepTone,     o.Asq,          o.SwrProtect};
    const int16_t expectFlags[] = {1, 0, 1, 1, 0, 0, 1, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(flags[i], expectFlags[i]) << "bit " << i << " of 0x3F00";
    }
    EXPECT_EQ(o.ShowVswr, 1);
    EXPECT_EQ(o.MonValue, 17);
    EXPECT_EQ(o.WxSqlLevel, 6);
    EXPECT_EQ(o.TotIndex, 9);
    EXPECT_EQ(o.PubBusy, 0);
    EXPECT_EQ(o.PubHiCut, 1);
    EXPECT_EQ(o.PubRoger, 7);
    EXPECT_EQ(o.BattVoltMax, 158);
    EXPECT_EQ(o.BattVoltMin, 112);
    EXPECT_EQ(o.SwrThreshold, 25);

    EXPECT_EQ(rd.weather(1).Used, 1);
    EXPECT_DOUBLE_EQ(rd.weather(1).FreqMHz, 162.55);
    EXPECT_EQ(rd.weather(1).OnOff, 1);
    EXPECT_EQ(rd.weather(1).Wide, 0);
    EXPECT_EQ(rd.weather(2).Wide, 1);
    EXPECT_EQ(rd.weather(3).Used, 0);
    EXPECT_DOUBLE_EQ(rd.weather(10).FreqMHz, 161.65);
    EXPECT_DOUBLE_EQ(rd.weather(32).FreqMHz, 163.275);

    EXPECT_EQ(rd.tone(1).Recycle, 3);
    EXPECT_EQ(rd.tone(1).InterTime, 50);
    EXPECT_EQ(rd.tone(1).Step[13].FreqCode, 114);
    EXPECT_EQ(rd.tone(1).Step[0].LenCode, 21);
    EXPECT_EQ(rd.tone(2).Step[0].FreqCode, 201);
    EXPECT_EQ(rd.tone(8).InterTime, 255);
    EXPECT_EQ(rd.tone(8).Step[13].LenCode, 77);

    const ChannelRec& cb = rd.EmgCh[0];
    EXPECT_EQ(cb.RxFreq.str(), "26965000");
    EXPECT_EQ(cb.Tsq, 12);
    EXPECT_EQ(cb.Busy, 1);
    EXPECT_EQ(cb.Rep, 1);
    EXPECT_EQ(cb.RogerTone, 5);
    const ChannelRec& hf = rd.EmgCh[1];
    EXPECT_EQ(hf.RxFreq.str(), "28315000");
    EXPECT_EQ(hf.Tsq, 100);
    EXPECT_EQ(hf.HiCut, 1);
    EXPECT_EQ(hf.Rep, 2);
    EXPECT_EQ(hf.Public, 1);
    EXPECT_EQ(hf.RogerTone, 8);
}

// Each switch of the option area alone: its own bit and no other.
TEST(ImageGolden, EachOptionSwitchSetsOneBit) {
    struct Case {
        const char* name;
        int16_t OptionRec::*field;
        int address;
        uint8_t byte;
    };
    const Case cases[] = {
        {"ShowSqlLevel", &OptionRec::ShowSqlLevel, 0x3F00, 0x01},
        {"ShowVolLevel", &OptionRec::ShowVolLevel, 0x3F00, 0x02},
        {"ShowMicLevel", &OptionRec::ShowMicLevel, 0x3F00, 0x04},
        {"ExtensionBand", &OptionRec::ExtensionBand, 0x3F00, 0x08},
        {"TvSignalHold", &OptionRec::TvSignalHold, 0x3F00, 0x10},
        {"BeepTone", &OptionRec::BeepTone, 0x3F00, 0x20},
        {"Asq", &OptionRec::Asq, 0x3F00, 0x40},
        {"SwrProtect", &OptionRec::SwrProtect, 0x3F00, 0x80},
        {"ShowVswr", &OptionRec::ShowVswr, 0x3F04, 0x04},
        {"PubBusy", &OptionRec::PubBusy, 0x3F05, 0x01},
        {"PubHiCut", &OptionRec::PubHiCut, 0x3F05, 0x02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        doc.RadioData.Opt.*c.field = 1;
        RadioImage image;
        PrepareImage(image);
        EncodeImage(doc, image);
        for (int a : {0x3F00, 0x3F04, 0x3F05}) {
            EXPECT_EQ(image[static_cast<std::size_t>(a)], a == c.address ? c.byte : 0x00)
                << std::hex << a;
        }

        Document back;
        DecodeImage(back, image);
        EXPECT_EQ(back.RadioData.Opt.*c.field, 1);
    }
}

}  // namespace
}  // namespace halvoric
