#include "engine/link/frames.h"

#include <gtest/gtest.h>

#include <string>

namespace halvoric {
namespace {

Bytes Block(int address, uint8_t fill) {
    const Bytes data(16, fill);
    return DataFrame(address, data.data(), 16);
}

TEST(Frames, DataFrameLayoutAndChecksum) {
    const Bytes f = Block(0x0000, 0xFF);
    ASSERT_EQ(f.size(), 22u);
    EXPECT_EQ(f[0], 0x57);
    EXPECT_EQ(f[3], 16);
    // (0x00 + 0x00 + 0x10 + 16 x 0xFF) mod 256
    EXPECT_EQ(f[20], 0x00);
    EXPECT_EQ(f[21], 0x06);

    const Bytes g = Block(0x3F30, 0x01);
    EXPECT_EQ(g[1], 0x3F);
    EXPECT_EQ(g[2], 0x30);
    EXPECT_EQ(g[20], (0x3F + 0x30 + 0x10 + 16) & 0xFF);
    EXPECT_TRUE(ChecksumOk(g));
}

TEST(Frames, RequestFrames) {
    EXPECT_EQ(ProgramFrame(), (Bytes{'P', 'R', 'O', 'G', 'R', 'A', 'M'}));
    EXPECT_EQ(IdentRequestFrame(), (Bytes{0x02}));
    EXPECT_EQ(ReadRequestFrame(0x1230, 16), (Bytes{0x52, 0x12, 0x30, 0x10}));
    EXPECT_EQ(EndFrame(), (Bytes{'E', 'N', 'D'}));
}

TEST(Frames, ChecksumOfShortFramesStaysInside) {
    EXPECT_FALSE(ChecksumOk(Bytes{}));
    EXPECT_FALSE(ChecksumOk(Bytes{0x57}));
    Bytes two{0x57, 0x00};
    SetChecksum(two);
    EXPECT_EQ(two, (Bytes{0x57, 0x00}));
}

struct ReplyCase {
    const char* name;
    Bytes bytes;
    bool ack, program, ident, block;
};

TEST(Frames, ReplyTests) {
    Bytes badSum = Block(0x0020, 0x11);
    badSum[20] = static_cast<uint8_t>(badSum[20] + 1);
    Bytes noTrail = Block(0x0020, 0x11);
    noTrail[21] = 0x00;
    Bytes shortBlock = Block(0x0020, 0x11);
    shortBlock.pop_back();
    Bytes lengthLies = Block(0x0020, 0x11);
    lengthLies[3] = 200;

    const ReplyCase cases[] = {
        {"ack", {0x06}, true, false, false, false},
        {"ack after noise", {0x00, 0x06}, false, false, false, false},
        {"nak", {0x15}, false, false, false, false},
        {"empty", {}, false, false, false, false},
        {"program reply", {0x4B, 0x56, 0x06}, false, true, false, false},
        {"program reply damaged", {0x4B, 0x56, 0x15}, false, false, false, false},
        {"identity", IdentReply("Halvori", "V100", 3), false, false, true, false},
        {"identity too short", Bytes(15, 0x49), false, false, false, false},
        {"block", Block(0x0020, 0x11), false, false, false, true},
        {"block other address", Block(0x0010, 0x11), false, false, false, false},
        {"block bad checksum", badSum, false, false, false, false},
        {"block without trailing ack", noTrail, false, false, false, false},
        {"block one byte short", shortBlock, false, false, false, false},
        {"block length beyond the bytes", lengthLies, false, false, false, false},
        {"lone W", {0x57}, false, false, false, false},
        {"W header only", {0x57, 0x00, 0x20, 0x10}, false, false, false, false},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsAckReply(c.bytes), c.ack);
        EXPECT_EQ(IsProgramReply(c.bytes), c.program);
        EXPECT_EQ(IsIdentReply(c.bytes), c.ident);
        EXPECT_EQ(IsBlockReply(c.bytes, 0x0020, 16), c.block);
    }
}

// An identity reply written byte by byte from its layout; both the parser and
// the reply the simulated radio sends must agree with it.
TEST(Frames, IdentityReplyByteByByte) {
    const Bytes reply = {
        0x49,                                      // 'I'
        0x48, 0x61, 0x6C, 0x76, 0x6F, 0x72, 0x69,  // model "Halvori"
        0x00,                                      // not used
        0x56, 0x31, 0x30, 0x32,                    // firmware "V102"
        0x02,                                      // flags: CTCSS/DCS present, no weather
        0x01, 0x01,                                // not used
    };
    ASSERT_TRUE(IsIdentReply(reply));
    const IdentInfo info = ParseIdent(reply);
    EXPECT_EQ(info.model, "Halvori");
    EXPECT_EQ(info.firmware, "V102");
    EXPECT_EQ(info.weather, 0);
    EXPECT_EQ(info.toneSquelch, 1);

    Bytes weatherOnly = reply;
    weatherOnly[13] = 0x01;
    EXPECT_EQ(ParseIdent(weatherOnly).weather, 1);
    EXPECT_EQ(ParseIdent(weatherOnly).toneSquelch, 0);

    Bytes built = IdentReply("Halvori", "V102", 0x02);
    built[14] = 0x01;
    built[15] = 0x01;
    EXPECT_EQ(built, reply);
}

struct IdentCase {
    const char* name;
    std::string model;  // 7 bytes
    uint8_t spare;
    uint8_t flags;
    std::string expectModel;
    int weather, tsq;
};

TEST(Frames, ParseIdent) {
    const IdentCase cases[] = {
        {"plain", "Halvori", 0x00, 0x03, "Halvori", 1, 1},
        {"byte 8 ignored", "Halvori", 0x5A, 0x01, "Halvori", 1, 0},
        {"upper case kept", "HALVORI", 0x00, 0x02, "HALVORI", 0, 1},
        {"NUL cuts", std::string("Halv\0ri", 7), 0x00, 0x00, "Halv", 0, 0},
        {"trailing blanks", "Hal    ", 0x00, 0xFC, "Hal", 0, 0},
        {"other bits ignored", "Halvori", 0x00, 0xFD, "Halvori", 1, 0},
    };
    for (const IdentCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes reply = IdentReply(c.model, "V101", c.flags);
        reply[8] = c.spare;
        ASSERT_TRUE(IsIdentReply(reply));
        const IdentInfo info = ParseIdent(reply);
        EXPECT_EQ(info.model, c.expectModel);
        EXPECT_EQ(info.firmware, "V101");
        EXPECT_EQ(info.weather, c.weather);
        EXPECT_EQ(info.toneSquelch, c.tsq);
    }
}

}  // namespace
}  // namespace halvoric
