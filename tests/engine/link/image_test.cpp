/*
 * Checks the bytes EncodeImage writes into a RadioImage and what DecodeImage and DecodeChannel
 * read back, with each test setting only the fields it needs. The fixture prepares a fresh image,
 * so any byte left untouched shows what an encode skipped. Channels live in 16-byte slots found by
 * ChannelSlotAddress and are marked in per-group bitmaps inside the zeroed flag area. Weather
 * entries, tone rows, band and option bytes are tested the same way: encode and inspect, or poke
 * bytes and decode.
 */
#include "engine/link/image.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/document/datafile.h"
#include "engine/document/defaults.h"
#include "engine/link/link_fixture.h"

namespace halvoric {
namespace {

using test::SetChannel;

class ImageTest : public ::testing::Test {
protected:
    // PrepareImage runs first, so a byte an encode leaves alone reads 0xFF, or 0x00 within
    // 0x3D00-0x3DFF, as the first test checks.
    ImageTest() { PrepareImage(image); }

    std::vector<uint8_t> bytesAt(int address, int n) const {
        return {image.begin() + address, image.begin() + address + n};
    }

    Document doc;
    RadioImage image{};
};

TEST_F(ImageTest, PrepareFillsFfAndClearsFlagArea) {
    EXPECT_EQ(image[0x0000], 0xFF);
    EXPECT_EQ(image[0x3CFF], 0xFF);
    EXPECT_EQ(image[0x3D00], 0x00);
    EXPECT_EQ(image[0x3DFF], 0x00);
    EXPECT_EQ(image[0x3E00], 0xFF);
}

TEST_F(ImageTest, ChannelSlotsAndBitmap) {
    SetChannel(doc.ChannelData(0, 1, 1), 3, "26965000", 0, 0);
    doc.ChannelData(0, 1, 1).RogerTone = 0;
    doc.ChCount(0, 1) = 1;
    SetChannel(doc.ChannelData(1, 1, 12), 40, "26965000", 0, 0);
    doc.ChannelData(1, 1, 12).RogerTone = 0;
    doc.ChCount(1, 12) = 1;
    EncodeImage(doc, image);

    // Slots are 16 bytes, 40 per group and 12 groups per band: band 1 group 12 channel 40 is slot
    // (12 + 11) * 40 + 39 = 959, and 959 * 16 = 0x3BF0.
    EXPECT_EQ(ChannelSlotAddress(0, 1, 3), 0x0020);
    // The first six digits go in as BCD pairs, least significant pair first: 26965000 gives 0x50
    // 0x96 0x26.
    EXPECT_EQ(bytesAt(0x0020, 16), (std::vector<uint8_t>{0x50, 0x96, 0x26, 0, 0, 0, 0xFF, 0, 0xFF,
                                                         0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF}));
    // Bit ch-1 of a group's 5 bitmap bytes marks a channel: channel 3 is 0x04 at 0x3D40.
    EXPECT_EQ(image[0x3D40], 0x04);
    EXPECT_EQ(ChannelSlotAddress(1, 12, 40), 0x3BF0);
    EXPECT_EQ(image[0x3BF2], 0x26);
    // Band 1 group 12 starts at 0x3D80 + 11 * 5 = 0x3DB7, so channel 40 is bit 7 of its fifth
    // byte, 0x3DBB.
    EXPECT_EQ(image[0x3DBB], 0x80);
}

struct ChannelCase {
    const char* name;
    const char* freq;
    int tsq, rep, pub;
    uint8_t b0, b1, b2, b5, b7, flags;
};

TEST_F(ImageTest, ChannelEncoding) {
    // Tsq 1-38 is CTCSS, with byte 5 = Tsq - 1 and flag 0x10; Tsq 39-142 is DCS, with byte 7 = Tsq
    // - 39 and flag 0x20, so 142 gives 103. Rep 2 is 0x08 and Public is 0x80. A character other
    // than a digit or a blank turns the frequency into 0xFF bytes; blanks give 0x00.
    const ChannelCase cases[] = {
        {"tsq 0", "26965000", 0, 0, 0, 0x50, 0x96, 0x26, 0, 0, 0x00},
        {"tsq 38 last CTCSS", "26965000", 38, 0, 0, 0x50, 0x96, 0x26, 37, 0, 0x10},
        {"tsq 39 first DCS", "26965000", 39, 0, 0, 0x50, 0x96, 0x26, 0, 0, 0x20},
        {"tsq 142 last DCS", "26965000", 142, 0, 0, 0x50, 0x96, 0x26, 0, 103, 0x20},
        {"negative tsq", "26965000", -3, 0, 0, 0x50, 0x96, 0x26, 0, 0, 0x00},
        {"rep 2 public", "26965000", 0, 2, 1, 0x50, 0x96, 0x26, 0, 0, 0x88},
        {"erased", "FFFFFFFF", 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0x00},
        {"blank", "        ", 0, 0, 0, 0x00, 0x00, 0x00, 0, 0, 0x00},
        {"short text padded", "2712", 0, 0, 0, 0x00, 0x12, 0x27, 0, 0, 0x00},
        {"not digits", "27.1250 ", 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0x00},
    };
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelRec rec;
        rec.RxFreq = c.freq;
        rec.Tsq = static_cast<int16_t>(c.tsq);
        rec.Rep = static_cast<int16_t>(c.rep);
        rec.Public = static_cast<int16_t>(c.pub);
        PrepareImage(image);
        EncodeChannel(rec, image, 0x0100);
        EXPECT_EQ(image[0x100], c.b0);
        EXPECT_EQ(image[0x101], c.b1);
        EXPECT_EQ(image[0x102], c.b2);
        EXPECT_EQ(image[0x105], c.b5);
        EXPECT_EQ(image[0x107], c.b7);
        EXPECT_EQ(image[0x10B], c.flags);

        ChannelRec back;
        // Byte 2 at 0xFF marks an erased slot, for which DecodeChannel returns false. A negative
        // Tsq was written as no code, so it reads back as 0.
        if (c.b2 != 0xFF) {
            ASSERT_TRUE(DecodeChannel(back, 7, image, 0x0100));
            EXPECT_EQ(back.Tsq, c.tsq < 0 ? 0 : c.tsq);
            EXPECT_EQ(back.Rep, c.rep);
            EXPECT_EQ(back.Public, c.pub);
        } else {
            EXPECT_FALSE(DecodeChannel(back, 7, image, 0x0100));
        }
        EXPECT_EQ(back.ChNo, 7);
        EXPECT_EQ(back.ChValid, 1);
    }
}

TEST_F(ImageTest, DecodeCompactsChannelsAndSkipsErasedSlots) {
    // Group 1 holds channels 5 and 9; channel 7 is marked but erased.
    for (int chn : {5, 7, 9}) {
        ChannelRec rec;
        rec.RxFreq = chn == 7 ? "FFFFFFFF" : "27" + std::to_string(100 + chn) + "000";
        EncodeChannel(rec, image, ChannelSlotAddress(0, 1, chn));
    }
    image[0x3D40] = 0x50;  // channels 5 and 7
    image[0x3D41] = 0x01;  // channel 9
    // Channel 7's bit is set but its slot is erased, so it is dropped, and channel 9 takes
    // position 2 of group 1 while keeping its ChNo.
    DecodeImage(doc, image);
    ASSERT_EQ(doc.ChCount(0, 1), 2);
    EXPECT_EQ(doc.ChannelData(0, 1, 1).ChNo, 5);
    EXPECT_EQ(doc.ChannelData(0, 1, 1).RxFreq.str(), "27105000");
    EXPECT_EQ(doc.ChannelData(0, 2, 1).ChNo, 9);
    EXPECT_EQ(doc.ChannelData(0, 2, 1).RxFreq.str(), "27109000");
    EXPECT_EQ(doc.ChCount(1, 1), 0);
}

TEST_F(ImageTest, OptionBytesKeepRawValues) {
    doc.RadioData.Opt.WorkGroupCB = 1;
    EncodeImage(doc, image);
    // WorkGroupCB is stored minus one; decoding adds one back without any limit, so 0xFF reads as
    // 256.
    EXPECT_EQ(image[0x3D06], 0x00);

    image[0x3D06] = 0xFF;
    image[0x3D00] = 0x02;
    DecodeImage(doc, image);
    EXPECT_EQ(doc.RadioData.Opt.WorkGroupCB, 256);
    EXPECT_EQ(doc.RadioData.CurBand, 1);
    EXPECT_EQ(doc.FreqRangeText, std::string(kHfRangeText));
    EXPECT_DOUBLE_EQ(doc.FreqHighMHz, 29.695);

    image[0x3D00] = 0x00;
    DecodeImage(doc, image);
    EXPECT_EQ(doc.FreqRangeText, std::string(kCbRangeText));
    EXPECT_DOUBLE_EQ(doc.FreqLowMHz, 25.615);
}

// Found by fuzz_image: a blank radio (every byte 0xFF) gave CurBand 255.
TEST_F(ImageTest, BandByteOtherThanZeroIsTheHfBand) {
    const struct {
        uint8_t byte;
        int band;
    } cases[] = {{0x00, 0}, {0x01, 1}, {0x02, 1}, {0xFF, 1}};
    InitBuiltInDefaults(doc);
    for (const auto& c : cases) {
        image.fill(0xFF);
        image[0x3D00] = c.byte;
        // Zero is band 0 and any other byte is band 1, so even an all-0xFF image decodes into data
        // that FitsModel accepts.
        DecodeImage(doc, image);
        EXPECT_EQ(doc.RadioData.CurBand, c.band) << int{c.byte};
        EXPECT_TRUE(FitsModel(doc.RadioData)) << int{c.byte};
    }
}

TEST_F(ImageTest, WeatherChannels) {
    doc.RadioData.weather(1).Used = 1;
    doc.RadioData.weather(1).FreqMHz = 162.55;
    doc.RadioData.weather(1).Wide = 1;
    doc.RadioData.weather(32).Used = 1;
    doc.RadioData.weather(32).FreqMHz = 162.4;
    doc.RadioData.weather(2).Used = 0;
    doc.RadioData.weather(2).FreqMHz = 163.0;
    EncodeImage(doc, image);
    // Entries are 8 bytes starting at 0x3C00, with byte 4 holding Wide as 0x02 and OnOff as 0x01;
    // unused entry 2 keeps 0xFF. The in-use bits start at 0x3D09, and entry 32 is bit 7 of 0x3D0C.
    EXPECT_EQ(bytesAt(0x3C00, 5), (std::vector<uint8_t>{0x00, 0x50, 0x25, 0x16, 0x02}));
    EXPECT_EQ(image[0x3C08], 0xFF);
    EXPECT_EQ(image[0x3D09], 0x01);
    EXPECT_EQ(image[0x3D0C], 0x80);

    image[0x3C00 + 8 * 31] = 0xAB;  // entry 32 damaged
    Document back;
    DecodeImage(back, image);
    EXPECT_EQ(back.RadioData.weather(1).Used, 1);
    EXPECT_DOUBLE_EQ(back.RadioData.weather(1).FreqMHz, 162.55);
    EXPECT_EQ(back.RadioData.weather(1).Wide, 1);
    EXPECT_EQ(back.RadioData.weather(2).Used, 0);
    // 0xAB is not a BCD pair, so entry 32 reads as unused although its in-use bit is set.
    EXPECT_EQ(back.RadioData.weather(32).Used, 0);
}

TEST_F(ImageTest, ChannelNumbersWithoutASlotAreNotWritten) {
    // A damaged document: counts and channel numbers beyond the 40 slots.
    doc.ChCount(0, 1) = 90;
    SetChannel(doc.ChannelData(0, 1, 1), 0, "27000000", 0, 0);
    SetChannel(doc.ChannelData(0, 2, 1), 41, "27000000", 0, 0);
    SetChannel(doc.ChannelData(0, 3, 1), 2, "27015000", 0, 0);
    doc.ChCount(1, 12) = -5;
    EncodeImage(doc, image);
    // Only channel 2 is written, as bit 1 of 0x3D40 and as 0x27 in its slot at 0x0010; channel
    // numbers 0 and 41 get neither a bit nor a slot.
    EXPECT_EQ(image[0x3D40], 0x02);
    EXPECT_EQ(image[0x3D45], 0x00);  // would be channel 41 = group 2 channel 1
    EXPECT_EQ(image[0x0282], 0xFF);  // group 2 channel 1 slot untouched
    EXPECT_EQ(image[0x0012], 0x27);
}

TEST_F(ImageTest, FullDocumentRoundTrip) {
    const Document sample = test::SampleDocument();
    EncodeImage(sample, image);
    EXPECT_EQ(image[0x3F07], 0xFF);
    Document back;
    DecodeImage(back, image);
    // The image holds no emergency channel of a group; a read settles it.
    SettleReferences(back);
    EXPECT_TRUE(test::SameRadioData(back, sample));
}

TEST_F(ImageTest, ToneSequencesShareRows) {
    doc.RadioData.tone(2).Recycle = 1;
    doc.RadioData.tone(2).InterTime = 0x42;
    doc.RadioData.tone(2).Step[13].LenCode = 0x77;
    doc.RadioData.tone(8).Step[0].FreqCode = 0x99;
    EncodeImage(doc, image);
    // A 64-byte row holds two 30-byte sequences (Recycle, InterTime, 14 FreqCodes, 14 LenCodes):
    // sequence 2 starts at 0x3E1E and sequence 8 at 0x3EC0 + 30.
    EXPECT_EQ(image[0x3E1E], 1);
    EXPECT_EQ(image[0x3E1F], 0x42);
    EXPECT_EQ(image[0x3E1E + 29], 0x77);
    EXPECT_EQ(image[0x3E3C], 0xFF);  // last four bytes of the row stay unwritten
    EXPECT_EQ(image[0x3EC0 + 30 + 2], 0x99);
}

}  // namespace
}  // namespace halvoric
