/*
 * Tests the conversions between frequency text, the eight-character stored frequency field and the
 * band limits, and the text forms of groups, channel numbers and pick lists. bandDoc sets the
 * current band and lets SetBandRange fill the limits that ValidateFreqText, RoundToStep and
 * FreqFromStored then read. The frequency cases run as a parameterised suite with one band and
 * text per case; the other tests are tables checked in loops. Many of the cases pin down what each
 * helper falls back to on bad input: an empty text, the lower limit, the first list entry or zero.
 */
#include "engine/rules/channel_values.h"

#include <gtest/gtest.h>

#include <charconv>
#include <ostream>
#include <string>
#include <vector>

#include "engine/document/helpers.h"
#include "engine/document/model.h"
#include "engine/text/texts.h"

using namespace halvoric;

namespace {

Document bandDoc(int band) {
    Document doc;
    // CurBand must be set before SetBandRange, which then fills the limits of that band into the
    // document.
    doc.RadioData.CurBand = static_cast<int16_t>(band);
    SetBandRange(doc, band);
    return doc;
}

struct FreqCase {
    int band;
    std::string text;
    std::string expected;
};

// gtest calls this to name a failing parameter, so a failure shows the band and the quoted text
// instead of raw bytes.
void PrintTo(const FreqCase& c, std::ostream* os) {
    *os << (c.band == 0 ? "CB " : "HF ") << '"' << c.text << '"';
}

class ValidateFreqTextTest : public ::testing::TestWithParam<FreqCase> {};

TEST_P(ValidateFreqTextTest, RoundsToTheStepOrRejects) {
    const FreqCase& c = GetParam();
    Document doc = bandDoc(c.band);
    EXPECT_EQ(ValidateFreqText(doc, c.text), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, ValidateFreqTextTest,
    ::testing::Values(FreqCase{0, "30.1050", "30.1050"}, FreqCase{0, "30.1051", ""},
                      FreqCase{0, "25.6150", "25.6150"}, FreqCase{0, "25.6149", ""},
                      FreqCase{0, "25.6175", "25.6150"},  // half a step rounds down
                      FreqCase{0, "25.6176", "25.6200"}, FreqCase{0, "27.1234", "27.1250"},
                      FreqCase{0, "27.1225", "27.1200"}, FreqCase{0, "27.1226", "27.1250"},
                      FreqCase{0, " 27.12 ", "27.1200"}, FreqCase{0, "0", ""},
                      FreqCase{0, "abc", ""}, FreqCase{0, "12.5.1", ""}, FreqCase{0, "-27.125", ""},
                      FreqCase{1, "28.0025", "28.0000"}, FreqCase{1, "28.0026", "28.0050"},
                      FreqCase{1, "29.6950", "29.6950"}, FreqCase{1, "27.1250", ""},
                      FreqCase{1, "29.7", ""}));

// The shortest text that reads back as exactly this double: a result off the
// hertz grid by a fraction of a hertz shows here, where four decimals hide it.
std::string ExactText(double v) {
    char buf[64];
    // to_chars with no format writes the shortest text that reads back as the same double, so 28.0
    // comes out as "28".
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

TEST(RoundToStep, CountsStepsFromTheLowerLimitAndStaysOnTheHertzGrid) {
    Document cb = bandDoc(0);
    Document hf = bandDoc(1);
    struct Case {
        const Document* doc;
        double in;
        const char* out;
    };
    // Inputs a fraction of a hertz off the grid, such as 28.0000004 or 26.9649996, must come back
    // as exactly the grid value, which the shortest text shows.
    const Case cases[] = {{&cb, 27.1234, "27.125"},    {&cb, 27.1225, "27.12"},
                          {&cb, 27.1226, "27.125"},    {&cb, 30.105, "30.105"},
                          {&hf, 28.0025, "28"},        {&hf, 28.0026, "28.005"},
                          {&hf, 29.6949, "29.695"},    {&hf, 28.0000004, "28"},
                          {&cb, 27.1250003, "27.125"}, {&cb, 26.9649996, "26.965"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ExactText(RoundToStep(*c.doc, c.in)), c.out) << c.in;
    }
}

TEST(FormatFreq, FourDecimalsRoundedOnTheDecimalDigits) {
    // Halves round up as written in decimal and carry across the point, as 9.99995 becomes
    // 10.0000; a negative value keeps its sign.
    const std::pair<double, const char*> cases[] = {
        {27.125, "27.1250"}, {5.0, "5.0000"},        {0.0, "0.0000"},     {27.12345, "27.1235"},
        {28.015, "28.0150"}, {9.99995, "10.0000"},   {0.00004, "0.0000"}, {0.00005, "0.0001"},
        {-1.5, "-1.5000"},   {123.45678, "123.4568"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatFreq(value), text) << value;
    }
}

TEST(FreqToStored, DropsThePointAndKeepsTwoWholeDigits) {
    // The point is dropped and the whole part padded to two digits: "5.5" becomes "055" and ".5"
    // becomes "005"; text without a point is kept as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"27.1250", "271250"}, {"28.015000", "28015000"}, {"5.5", "055"}, {".5", "005"}, {"", ""},
        {"27", "27"}};
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(FreqToStored(in), out) << in;
    }
}

TEST(FreqFromStored, ShowsStoredFieldsWithFourDecimals) {
    Document doc = bandDoc(0);
    // The first two characters are the whole megahertz and the rest the decimals; blanks and the
    // erased pattern "FFFFFFFF" show as an empty cell.
    const std::pair<std::string, std::string> cases[] = {{"271250  ", "27.1250"},
                                                         {"28015000", "28.0150"},
                                                         {"FFFFFFFF", ""},
                                                         {"        ", ""},
                                                         {"", ""},
                                                         {"055     ", "5.5000"}};
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(FreqFromStored(doc, in), out) << in;
    }

    // FixedText<8> pads the six-digit field to eight characters, and the padded text must read
    // back to the same frequency.
    FixedText<8> field(FreqToStored("27.1250"));
    EXPECT_EQ(FreqFromStored(doc, field.str()), "27.1250");
}

TEST(FreqFromStored, AFieldThatIsNotANumberShowsTheLowerLimitAndIsFound) {
    Document doc = bandDoc(0);
    // Only the upper-case "FFFFFFFF" counts as erased: the lower-case form is no number and shows
    // the lower limit, "25.615".
    EXPECT_EQ(FreqFromStored(doc, "27AB12  "), "25.615");
    EXPECT_EQ(FreqFromStored(doc, "ffffffff"), "25.615");

    // Only a record in use counts: a channel of a group or a valid emergency record.
    EXPECT_FALSE(HoldsFrequencyThatIsNoNumber(doc));
    // EmgCh[1] is the HF emergency record, ignored while its ChValid is 0.
    doc.RadioData.EmgCh[1].RxFreq = FixedText<8>("27AB12");
    EXPECT_FALSE(HoldsFrequencyThatIsNoNumber(doc)) << "an emergency record not in use";
    doc.RadioData.EmgCh[1].ChValid = 1;
    EXPECT_TRUE(HoldsFrequencyThatIsNoNumber(doc));
    doc.RadioData.EmgCh[1].ChValid = 0;
    // Raising the count to 2 brings record 2 of CB group 3 into use; ChannelData takes band,
    // record index, then group.
    doc.ChCount(0, 3) = 2;
    doc.ChannelData(0, 2, 3).RxFreq = FixedText<8>("FFFFFFFF");
    EXPECT_FALSE(HoldsFrequencyThatIsNoNumber(doc)) << "an erased field";
    doc.ChannelData(0, 2, 3).RxFreq = FixedText<8>("2x1250  ");
    EXPECT_TRUE(HoldsFrequencyThatIsNoNumber(doc));
}

TEST(ParseFreqRange, ReadsTheLimitsOrFallsBack) {
    struct Case {
        const char* text;
        double low;
        double high;
    };
    // "low - high" is read on each side separately: a side that fails falls back to 100 or 500 on
    // its own, and the "MHz" is optional.
    const Case cases[] = {{"25.6150 - 30.1050 MHz", 25.615, 30.105},
                          {"28.0000 - 29.6950 MHz", 28.0, 29.695},
                          {"no range here", 100.0, 500.0},
                          {"abc - 29.5 MHz", 100.0, 29.5},
                          {"26 - xyz MHz", 26.0, 500.0},
                          {"26 - 27", 26.0, 27.0}};
    for (const auto& c : cases) {
        Document doc;
        doc.FreqRangeText = c.text;
        ParseFreqRange(doc);
        EXPECT_DOUBLE_EQ(doc.FreqLowMHz, c.low) << c.text;
        EXPECT_DOUBLE_EQ(doc.FreqHighMHz, c.high) << c.text;
    }
}

TEST(Groups, LettersAndNumbers) {
    // 1 to 12 give A to L and 13 gives EMG; any other number gives "A".
    const std::pair<int, const char*> letters[] = {{1, "A"}, {2, "B"},  {12, "L"}, {13, "EMG"},
                                                   {0, "A"}, {14, "A"}, {-3, "A"}};
    for (const auto& [n, text] : letters) {
        EXPECT_EQ(GroupLetter(n), text) << n;
    }
    // Only the exact texts are known: lower case, trailing spaces and unknown letters give 0.
    const std::pair<const char*, int> numbers[] = {{"A", 1}, {"L", 12}, {"EMG", 13}, {"a", 0},
                                                   {"M", 0}, {"", 0},   {"emg", 0},  {"A ", 0}};
    for (const auto& [text, n] : numbers) {
        EXPECT_EQ(GroupNumber(text), n) << text;
    }
    const auto list = GroupList();
    ASSERT_EQ(list.size(), 13u);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(GroupNumber(list[static_cast<std::size_t>(i)]), i + 1);
    }
}

TEST(ChannelNumbers, TextAndBack) {
    EXPECT_EQ(ChannelNumberText(7), "7");
    EXPECT_EQ(ChannelNumberText(40), "40");
    // Spaces around the digits are ignored and reading stops at an embedded NUL, so the
    // five-character "12\0xy" is 12; empty text, letters and an out-of-range 99999 give 0.
    const std::pair<std::string, int> cases[] = {
        {" 12 ", 12}, {std::string("12\0xy", 5), 12}, {"", 0}, {"a", 0}, {"7", 7}, {"99999", 0}};
    for (const auto& [text, n] : cases) {
        EXPECT_EQ(ChannelNumberOf(text), n) << text;
    }
}

TEST(ValueLists, EntriesInBothLanguages) {
    EXPECT_EQ(OffOnList(kEnglish), (std::vector<std::string>{"OFF", "ON"}));
    EXPECT_EQ(OffOnList(kChinese), (std::vector<std::string>{"关", "开"}));
    EXPECT_EQ(RepeaterList(kChinese), (std::vector<std::string>{"关", "+", "-"}));
    EXPECT_EQ(BandList(), (std::vector<std::string>{"CB -- 25.6150 - 30.1050 MHz",
                                                    "HF -- 28.0000 - 29.6950 MHz"}));
    const auto& tsq = ToneSquelchList();
    // Index 0 is Off, 1 to 38 are tones from 67.0 to 250.3, and 39 to 142 are D…N codes; index 39
    // is the value that "D023N" stores in the edits tests.
    ASSERT_EQ(tsq.size(), 143u);
    EXPECT_EQ(tsq[0], "Off");
    EXPECT_EQ(tsq[1], "67.0");
    EXPECT_EQ(tsq[38], "250.3");
    EXPECT_EQ(tsq[39], "D023N");
    EXPECT_EQ(tsq[142], "D754N");

    // The list helpers fall back to the first entry for an index outside the list.
    const auto offOn = OffOnList(kEnglish);
    EXPECT_EQ(ListTextAt(offOn, 1), "ON");
    EXPECT_EQ(ListTextAt(offOn, 5), "OFF");
    EXPECT_EQ(ListTextAt(offOn, -1), "OFF");
    EXPECT_EQ(ListTextAt({}, 0), "");
}

// Sequences 1 and 3 get a repeat count and a step with a length, which makes them valid; the list
// holds OFF and then the valid sequences by their numbers.
TEST(ValueLists, RogerListHoldsOnlyValidSequences) {
    Document doc;
    for (int n : {1, 3}) {
        doc.RadioData.tone(n).Recycle = 1;
        doc.RadioData.tone(n).Step[5].LenCode = 10;
    }
    doc.RadioData.tone(2).Recycle = 1;  // no length: not valid
    EXPECT_EQ(RogerList(doc, kEnglish), (std::vector<std::string>{"OFF", "1", "3"}));
    EXPECT_EQ(RogerList(doc, kChinese), (std::vector<std::string>{"关", "1", "3"}));
}

}  // namespace
