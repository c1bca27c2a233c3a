/*
 * Checks the fixed-size radio data file layout against a file built byte by byte, independently of
 * the encoder. ByteBuilder writes little-endian words, doubles and raw text at given offsets into
 * a zero-filled buffer, and HandMadeFile uses it to fill every block of the record with distinct
 * values. The tests decode that buffer and check each field, re-encode the decoded record and
 * compare the bytes, and round-trip one channel record while checking its byte order and text
 * padding.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "engine/document/datafile.h"

namespace halvoric {
namespace {

// Builds a data file by hand from its documented layout, independent of the encoder.
class ByteBuilder {
public:
    // Every byte starts at zero, so any byte the layout leaves unwritten must decode and re-encode
    // as zero for the round-trip test to pass.
    ByteBuilder() : bytes(kDataFileSize, 0) {}

    // Writes a 16-bit word low byte first. Negative values come out in two's complement: -500
    // gives 0x0C then 0xFE. at() throws for an offset past the buffer, so a wrong offset fails the
    // test instead of writing outside it.
    void i16(std::size_t off, int v) {
        bytes.at(off) = static_cast<uint8_t>(v & 0xFF);
        bytes.at(off + 1) = static_cast<uint8_t>((v >> 8) & 0xFF);
    }
    // Stores the double's IEEE-754 bit pattern, least significant byte first, whatever the host's
    // byte order.
    void f64(std::size_t off, double v) {
        const auto u = std::bit_cast<uint64_t>(v);
        for (int i = 0; i < 8; ++i) {
            bytes.at(off + static_cast<std::size_t>(i)) = static_cast<uint8_t>(u >> (8 * i));
        }
    }
    // Copies the characters only, with no terminator or padding; the length comes from the
    // std::string, so embedded NULs are written too.
    void text(std::size_t off, const std::string& s) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            bytes.at(off + i) = static_cast<uint8_t>(s[i]);
        }
    }
    // Lays out one 42-byte channel record: two words at +0 and +2, two eight-character text fields
    // at +4 and +12, then eleven words from +20 holding base+2 to base+12. With base 40, the last
    // word, at +40, is 52.
    void channel(std::size_t off, int base) {
        i16(off, base);
        i16(off + 2, base + 1);
        text(off + 4, "27125000");
        text(off + 12, "271300  ");
        for (int i = 0; i < 11; ++i) {
            i16(off + 20 + 2 * static_cast<std::size_t>(i), base + 2 + i);
        }
    }

    std::vector<uint8_t> bytes;
};

// Gives each word a value that differs from its neighbours, so a field read from the wrong offset
// shows up as a wrong number. The blocks follow each other with no gaps: 24-word tables at 10 and
// 58, 32 weather records of 14 bytes from 106 to 554, identity and option fields interleaved with
// more 24-word tables up to 826, eight 60-byte tone records up to 1306, and two channel records
// ending at 1390.
std::vector<uint8_t> HandMadeFile() {
    ByteBuilder b;
    b.text(0, "V100");
    b.i16(4, 1);
    b.i16(6, 3);
    b.i16(8, 13);
    for (int i = 0; i < 24; ++i) {
        const auto k = static_cast<std::size_t>(i);
        b.i16(10 + 2 * k, 100 + i);   // CurChannel
        b.i16(58 + 2 * k, i % 41);    // ChCount
        b.i16(590 + 2 * k, i % 2);    // GroupValid
        b.i16(642 + 2 * k, 200 + i);  // WorkChannel
        b.i16(730 + 2 * k, 300 + i);  // GroupEmgCh
        // Negative spare words check that the sign survives decoding.
        b.i16(778 + 2 * k, -1 - i);   // spare words
    }
    for (int n = 0; n < 32; ++n) {
        // Record n starts 14 bytes after record n-1: a word, a double at +2, then words at +10 and
        // +12.
        const std::size_t off = 106 + 14 * static_cast<std::size_t>(n);
        b.i16(off, n % 2);
        b.f64(off + 2, 150.0 + n * 0.125);
        b.i16(off + 10, n % 3);
        b.i16(off + 12, n % 5);
    }
    b.text(554, "Halvori");
    // A word at an odd offset: the layout is packed, with no alignment padding.
    b.i16(561, 248);
    b.i16(563, 1);
    b.text(565, "20231224");
    b.text(573, "V1.00");
    // The length constructor keeps the trailing NUL, so all six bytes are written and later
    // compared.
    b.text(578, std::string("Halvo\0", 6));
    b.i16(584, 0);
    b.i16(586, 67);
    b.i16(588, 2);
    b.i16(638, 256);  // a work group the editors cannot show is still carried
    b.i16(640, 12);
    b.i16(690, 31);
    for (int i = 0; i < 19; ++i) {
        b.i16(692 + 2 * static_cast<std::size_t>(i), 1000 + i);  // ShowSqlLevel .. SwrThreshold
    }
    for (int k = 0; k < 8; ++k) {
        // Each tone record is 60 bytes: 14 steps of two words (a value, then its negation), then
        // two words at +56 and +58.
        const std::size_t off = 826 + 60 * static_cast<std::size_t>(k);
        for (int s = 0; s < 14; ++s) {
            b.i16(off + 4 * static_cast<std::size_t>(s), k * 100 + s);
            b.i16(off + 4 * static_cast<std::size_t>(s) + 2, -(k * 100 + s));
        }
        b.i16(off + 56, k);
        b.i16(off + 58, 10 * k);
    }
    b.channel(1306, 40);
    b.channel(1348, -500);
    return b.bytes;
}

// weather(n) and tone(k) are 1-based, so weather(32) reads the record written with n = 31 and
// tone(8) the one with k = 7.
TEST(DataFileFormat, HandMadeFileDecodesFieldByField) {
    const auto bytes = HandMadeFile();
    const RadioDataRec r = DecodeRadioData(bytes.data());

    EXPECT_EQ(r.DataVersion.str(), "V100");
    EXPECT_EQ(r.CurBand, 1);
    EXPECT_EQ(r.CurGroup[0], 3);
    EXPECT_EQ(r.CurGroup[1], 13);
    // Band-fastest tables: element (b, g) is word b + 2 (g - 1).
    EXPECT_EQ(r.CurChannel(0, 1), 100);
    // (1, 1) is word 1 + 2*0 = 1, so 101; (1, 12) is word 1 + 2*11 = 23, so 123.
    EXPECT_EQ(r.CurChannel(1, 1), 101);
    EXPECT_EQ(r.CurChannel(0, 12), 122);
    EXPECT_EQ(r.CurChannel(1, 12), 123);
    // (1, 3) is word 1 + 2*2 = 5, and 5 % 41 = 5.
    EXPECT_EQ(r.ChCount(1, 3), 5);
    EXPECT_EQ(r.Opt.GroupValid(1, 2), 1);
    EXPECT_EQ(r.Opt.WorkChannel(0, 7), 212);
    EXPECT_EQ(r.Opt.GroupEmgCh(1, 12), 323);
    EXPECT_EQ(r.Opt.Spare[23], -24);

    EXPECT_EQ(r.weather(1).Used, 0);
    EXPECT_EQ(r.weather(2).Used, 1);
    // 150.0 + 31 * 0.125 is exact in binary, so the double compares equal.
    EXPECT_DOUBLE_EQ(r.weather(32).FreqMHz, 150.0 + 31 * 0.125);
    EXPECT_EQ(r.weather(32).OnOff, 31 % 3);
    EXPECT_EQ(r.weather(32).Wide, 31 % 5);

    EXPECT_EQ(r.Ident.IdModel.str(), "Halvori");
    EXPECT_EQ(r.Ident.IdTypeCode, 248);
    EXPECT_EQ(r.Ident.IdBandSel, 1);
    EXPECT_EQ(r.Ident.IdDate.str(), "20231224");
    EXPECT_EQ(r.Ident.IdSwVersion.str(), "V1.00");
    EXPECT_EQ(r.Ident.IdModel6.str(), std::string("Halvo\0", 6));
    EXPECT_EQ(r.Ident.IdBandSel2, 0);
    EXPECT_EQ(r.Ident.IdTag, 67);

    EXPECT_EQ(r.Opt.OptCode, 2);
    EXPECT_EQ(r.Opt.WorkGroupCB, 256);
    EXPECT_EQ(r.Opt.WorkGroupHF, 12);
    EXPECT_EQ(r.Opt.CurWxCh, 31);
    const int16_t words[] = {
        r.Opt.ShowSqlLevel, r.Opt.ShowVolLevel, r.Opt.ShowMicLevel, r.Opt.ExtensionBand,
        r.Opt.TvSignalHold, r.Opt.BeepTone,     r.Opt.Asq,          r.Opt.SwrProtect,
        r.Opt.ShowVswr,     r.Opt.MonValue,     r.Opt.WxSqlLevel,   r.Opt.TotIndex,
        r.Opt.PublicOnOff,  r.Opt.PubBusy,      r.Opt.PubHiCut,     r.Opt.PubRoger,
        r.Opt.BattVoltMin,  r.Opt.BattVoltMax,  r.Opt.SwrThreshold};
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(words[i], 1000 + i) << "option word " << i;
    }

    EXPECT_EQ(r.tone(1).Step[0].FreqCode, 0);
    // Step 13 of record 7 holds 7 * 100 + 13 = 713, and the second word of the step holds its
    // negation.
    EXPECT_EQ(r.tone(8).Step[13].FreqCode, 713);
    EXPECT_EQ(r.tone(8).Step[13].LenCode, -713);
    EXPECT_EQ(r.tone(8).Recycle, 7);
    EXPECT_EQ(r.tone(8).InterTime, 70);

    const ChannelRec& e0 = r.EmgCh[0];
    // EmgCh[0] was built with base 40: ChNo 40, ChValid 41, then the eleven trailing words 42 to
    // 52 in record order.
    EXPECT_EQ(e0.ChNo, 40);
    EXPECT_EQ(e0.ChValid, 41);
    EXPECT_EQ(e0.RxFreq.str(), "27125000");
    EXPECT_EQ(e0.TxFreq.str(), "271300  ");
    EXPECT_EQ(e0.Reserved1, 42);
    EXPECT_EQ(e0.Reserved4, 45);
    EXPECT_EQ(e0.Public, 46);
    EXPECT_EQ(e0.Busy, 47);
    EXPECT_EQ(e0.HiCut, 48);
    EXPECT_EQ(e0.Rep, 49);
    EXPECT_EQ(e0.Tsq, 50);
    EXPECT_EQ(e0.Reserved5, 51);
    EXPECT_EQ(e0.RogerTone, 52);
    EXPECT_EQ(r.EmgCh[1].ChNo, -500);
    // The last trailing word of the second record is -500 + 12 = -488.
    EXPECT_EQ(r.EmgCh[1].RogerTone, -488);
}

// The hand-made file sets every byte with no gaps, so encoding the decoded record must give back
// the same bytes; this checks the encoder against the layout, not just against the decoder.
TEST(DataFileFormat, EncodingGivesBackTheSameBytes) {
    const auto bytes = HandMadeFile();
    const auto again = EncodeRadioData(DecodeRadioData(bytes.data()));
    ASSERT_EQ(again.size(), kDataFileSize);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), bytes.begin()));
}

TEST(DataFileFormat, ChannelRecordRoundTripsAndKeepsLittleEndianOrder) {
    ChannelRec c;
    c.ChNo = 0x1234;
    c.ChValid = -2;
    c.RxFreq = "271250";
    c.TxFreq = "12345678X";  // cut to eight characters
    c.Tsq = 142;
    c.RogerTone = 8;
    const auto bytes = EncodeChannelRec(c);
    // 0x1234 is stored low byte first, and -2 becomes 0xFE 0xFF.
    EXPECT_EQ(bytes[0], 0x34);
    EXPECT_EQ(bytes[1], 0x12);
    EXPECT_EQ(bytes[2], 0xFE);
    EXPECT_EQ(bytes[3], 0xFF);
    // Text shorter than eight characters is padded with spaces.
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 12), "271250  ");
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 20), "12345678");
    // Tsq is the ninth trailing word, at 20 + 2*8 = 36; RogerTone is the eleventh, at 40.
    EXPECT_EQ(bytes[36], 142);
    EXPECT_EQ(bytes[40], 8);
    // Decoding must give back a record equal to c, padded and cut text fields included.
    EXPECT_EQ(DecodeChannelRec(bytes.data()), c);
}

}  // namespace
}  // namespace halvoric
