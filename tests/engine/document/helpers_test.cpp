#include "engine/document/helpers.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/document/model.h"

namespace halvoric {
namespace {

TEST(ParseNumber, AcceptsPlainDecimalsWithBlanksSignAndOnePoint) {
    struct Case {
        std::string text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"12", 12.0},          {" 12 ", 12.0},        {"-3.5", -3.5},
        {"+7", 7.0},           {".5", 0.5},           {"5.", 5.0},
        {"28.015000", 28.015}, {"", std::nullopt},    {"   ", std::nullopt},
        {".", std::nullopt},   {"-", std::nullopt},   {"1.2.3", std::nullopt},
        {"1,5", std::nullopt}, {"12a", std::nullopt}, {"1 2", std::nullopt},
        {"1e3", std::nullopt}, {"--1", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(IsNumeric(c.text), c.value.has_value()) << '"' << c.text << '"';
    }
}

TEST(IntOrDefault, RoundsHalvesToEvenAndFallsBack) {
    struct Case {
        std::string text;
        int16_t def;
        int16_t expected;
    };
    const Case cases[] = {
        {"", 7, 7},          {" 12 ", 0, 12}, {"3.5", 0, 4},    {"2.5", 0, 2},
        {"-2.5", 0, -2},     {"2.6", 0, 3},   {"abc", 9, 9},    {"-32768", 0, -32768},
        {"32767", 0, 32767}, {"40000", 5, 5}, {"-40000", 5, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntOrDefault(c.text, c.def), c.expected) << '"' << c.text << '"';
    }
}

TEST(SmallConversions, CheckValueTrimAtNulHexByte) {
    EXPECT_EQ(CheckValue(2, 1), 1);
    EXPECT_EQ(CheckValue(0, 1), 0);
    EXPECT_EQ(CheckValue(1, 0), 1);
    EXPECT_EQ(CheckValue(-1, 0), 0);

    EXPECT_EQ(TrimAtNul(std::string("V100\0  ", 7)), "V100");
    EXPECT_EQ(TrimAtNul(std::string("Halvori\0", 8)), "Halvori");
    EXPECT_EQ(TrimAtNul(std::string("Ab\0cd  ", 7)), "Ab");
    EXPECT_EQ(TrimAtNul("  lead  "), "  lead");
    EXPECT_EQ(TrimAtNul("    "), "");

    EXPECT_EQ(HexByte(10), "0A");
    EXPECT_EQ(HexByte(0), "00");
    EXPECT_EQ(HexByte(255), "FF");
    EXPECT_EQ(HexByte(0x7E), "7E");
}

TEST(ListHelpers, FallBackToFirstEntryOrEmpty) {
    const std::vector<std::string> list{"OFF", "1", "2"};
    EXPECT_EQ(FindListText(list, "3"), "OFF");
    EXPECT_EQ(FindListText(list, "2"), "2");
    EXPECT_EQ(FindListText(list, "off"), "OFF");  // exact comparison, falls back
    EXPECT_EQ(FindListText({}, "2"), "");

    EXPECT_EQ(ListTextAt({"A", "B"}, 5), "A");
    EXPECT_EQ(ListTextAt({"A", "B"}, -1), "A");
    EXPECT_EQ(ListTextAt({"A", "B"}, 1), "B");
    EXPECT_EQ(ListTextAt({}, 0), "");
}

TEST(PathHelpers, BothSeparatorsAndTheRootCase) {
    struct Case {
        std::string path;
        std::string fileName;
        std::string parent;
    };
    const Case cases[] = {
        {"/opt/vex/V100", "V100", "/opt/vex"},
        {"C:\\Tools\\V100", "V100", "C:\\Tools"},
        {"C:\\Tools", "Tools", "C:"},
        {"a/b\\c.dat", "c.dat", "a/b"},
        {"new.dat", "new.dat", "new.dat"},
        {"/opt", "opt", "/opt"},
        {"a/", "", "a"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileNameOf(c.path), c.fileName) << c.path;
        EXPECT_EQ(ParentFolder(c.path), c.parent) << c.path;
    }
}

TEST(ModelFunctions, RangeTextBandSelAndTypeCode) {
    EXPECT_EQ(GetFreqRangeText(0), "25.6150 - 30.1050 MHz");
    for (int band : {1, 2, -1, 255}) {
        EXPECT_EQ(GetFreqRangeText(band), "28.0000 - 29.6950 MHz") << band;
    }

    std::string model = "  Halvori ";
    EXPECT_EQ(GetBandSel("25.6150 - 30.1050 MHz", model), 0);
    EXPECT_EQ(model, "Halvori");
    for (const std::string text : {"28.0000 - 29.6950 MHz", "", "25.6150 - 30.1050 MHz "}) {
        std::string m;
        EXPECT_EQ(GetBandSel(text, m), 1) << '"' << text << '"';
    }
    std::string m2 = " X ";
    EXPECT_EQ(GetTypeCode(m2), 248);
    EXPECT_EQ(m2, "X");
}

TEST(ModelFunctions, FindChannelSlotSearchesOnlyTheUsedSlots) {
    Document doc;
    doc.RadioData.ChCount(1, 4) = 3;
    doc.ChannelData(1, 1, 4).ChNo = 9;
    doc.ChannelData(1, 2, 4).ChNo = 2;
    doc.ChannelData(1, 3, 4).ChNo = 2;
    doc.ChannelData(1, 4, 4).ChNo = 5;  // stale slot beyond the count
    EXPECT_EQ(FindChannelSlot(doc, 9, 1, 4), 1);
    EXPECT_EQ(FindChannelSlot(doc, 2, 1, 4), 2);
    EXPECT_EQ(FindChannelSlot(doc, 5, 1, 4), 0);
    EXPECT_EQ(FindChannelSlot(doc, 9, 0, 4), 0);

    doc.RadioData.ChCount(1, 4) = 300;  // a damaged count never walks off the array
    EXPECT_EQ(FindChannelSlot(doc, 77, 1, 4), 0);
}

}  // namespace
}  // namespace halvoric
