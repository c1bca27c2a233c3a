/*
 * Exercises the weather-channel rules with table-driven cases: how a typed frequency is stepped,
 * checked against the 150 to 170 MHz band and formatted, which channels count as in use, and how
 * committing a row's text creates, moves or deletes a channel. The commit also keeps
 * RadioDataRec's CurWxCh on a channel that is shown. CurWxCh is zero-based, so a value of 6 stands
 * for channel "7".
 */
#include "engine/rules/weather_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/document/model.h"

using namespace halvoric;

namespace {

// Values that are whole multiples of 6.25 kHz (150.00625, 162.5375) or of 5 kHz stay as typed.
// Anything else moves down, never up, to the 5 kHz step below, so 162.54999 gives 162.545 rather
// than 162.55.
TEST(WeatherRules, StepKeepsBothRastersAndMovesOthersDownOnto5kHz) {
    const std::pair<double, double> cases[] = {
        {162.4333, 162.43},       {162.5375, 162.5375},   {162.4, 162.4},    {162.55, 162.55},
        {162.54999, 162.545},     {150.00625, 150.00625}, {150.0031, 150.0}, {169.99999, 169.995},
        {162.400004, 162.400004},  // rounds onto the raster in 10 Hz units: kept as typed
    };
    for (const auto& [f, stepped] : cases) {
        EXPECT_DOUBLE_EQ(WeatherFrequencyStep(f), stepped) << f;
    }
}

// Text outside the band ends at its nearer edge, so 140 and -5 give 150 and 999 gives 170.
// Surrounding spaces are trimmed and the result is the shortest decimal text. Empty or unparseable
// text gives an empty string.
TEST(WeatherRules, CheckFreClampsStepsAndRefusesNonNumbers) {
    const std::pair<const char*, const char*> cases[] = {
        {"162.4333", "162.43"},
        {"162.5375", "162.5375"},
        {"140", "150"},
        {"999", "170"},
        {"150", "150"},
        {"170", "170"},
        {"149.99", "150"},
        {"170.001", "170"},
        {"162.4", "162.4"},
        {" 162.4 ", "162.4"},
        {"-5", "150"},
        {"", ""},
        {".", ""},
        {"abc", ""},
        {"1.2.3", ""},
    };
    for (const auto& [text, result] : cases) {
        EXPECT_EQ(CheckWeatherFrequency(text), result) << text;
    }
}

// The integer part is zero-padded to three digits and the fraction is rounded to five places, so
// 162.123456 shows as 162.12346.
TEST(WeatherRules, FrequencyShowsWithThreeIntegerDigitsAndFiveDecimals) {
    const std::pair<double, const char*> cases[] = {
        {162.43, "162.43000"}, {162.5375, "162.53750"}, {150.0, "150.00000"},
        {5.5, "005.50000"},    {0.0, "000.00000"},      {162.123456, "162.12346"},
    };
    for (const auto& [mhz, text] : cases) {
        EXPECT_EQ(FormatWeatherFrequency(mhz), text) << mhz;
    }
}

// The listed channels are in use at 162.4 MHz, with the third and fourth fields at 1 and 0. A
// newly created channel gets 0 and 1 instead, so the commit cases can tell a kept record from a
// fresh one.
RadioDataRec WithChannels(std::initializer_list<int> used, int cur) {
    RadioDataRec rd;
    for (int n : used) {
        rd.weather(n) = WxChRec{1, 162.4, 1, 0};
    }
    rd.Opt.CurWxCh = static_cast<int16_t>(cur);
    return rd;
}

// The list is sorted by channel number whatever order is given. An entry whose Used is neither 0
// nor 1 is left out, and a current channel not in use falls back to the lowest one in use.
TEST(WeatherRules, CurrentListShowsTheCurrentOrTheFirstChannelInUse) {
    EXPECT_EQ(WeatherChannelList(WithChannels({7, 2, 30}, 0)),
              (std::vector<std::string>{"2", "7", "30"}));
    EXPECT_EQ(ShownCurrentWeatherChannel(WithChannels({2, 7}, 6)), "7");
    EXPECT_EQ(ShownCurrentWeatherChannel(WithChannels({2, 7}, 4)), "2")
        << "channel 5 is not in use";
    EXPECT_EQ(ShownCurrentWeatherChannel(WithChannels({}, 4)), "");
    RadioDataRec damaged = WithChannels({3}, 0);
    damaged.weather(4).Used = 2;
    EXPECT_EQ(WeatherChannelList(damaged), std::vector<std::string>{"3"});
}

TEST(WeatherRules, CommittingAFrequencyCreatesMovesOrDeletesAndRefreshesTheCurrent) {
    struct Case {
        const char* name;
        RadioDataRec before;
        int row;
        const char* text;
        WxChRec record;
        int currentWeatherChannel;
        const char* shown;
    };
    // Channel 5 carries Used = 2, which the commit treats like an unused row.
    RadioDataRec damaged = WithChannels({1}, 0);
    damaged.weather(5) = WxChRec{2, 155.0, 1, 0};
    const Case cases[] = {
        {"new channel starts OFF and Wide, the current stays",
         WithChannels({1}, 0),
         9,
         "162.4333",
         {1, 162.43, 0, 1},
         0,
         "1"},
        {"new channel in an empty list becomes current",
         WithChannels({}, 12),
         4,
         "140",
         {1, 150.0, 0, 1},
         3,
         "4"},
        {"a channel in use keeps OFF/ON and bandwidth",
         WithChannels({2}, 1),
         2,
         "999",
         {1, 170.0, 1, 0},
         1,
         "2"},
        {"deleting the current makes the first in use current",
         WithChannels({3, 6, 8}, 5),
         6,
         "",
         {0, 162.4, 1, 0},
         2,
         "3"},
        {"deleting another keeps the current",
         WithChannels({3, 6}, 5),
         3,
         "x",
         {0, 162.4, 1, 0},
         5,
         "6"},
        {"deleting the last keeps CurWxCh", WithChannels({6}, 5), 6, "", {0, 162.4, 1, 0}, 5, ""},
        {"an empty row stays empty", WithChannels({}, 9), 6, "", {0, 0.0, 0, 0}, 9, ""},
        {"a current not in use is replaced by the one shown",
         WithChannels({2, 7}, 4),
         9,
         "",
         {0, 0.0, 0, 0},
         1,
         "2"},
        {"an entry marked neither 0 nor 1 becomes a new channel",
         damaged,
         5,
         "160",
         {1, 160.0, 0, 1},
         0,
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RadioDataRec rd = c.before;
        // The shown current channel is taken before the commit and handed in, because the commit
        // sets CurWxCh from it when the current one is not in use: CurWxCh 4 with "2" shown gives
        // 1.
        const std::string shownBefore = ShownCurrentWeatherChannel(rd);
        EXPECT_EQ(CommitWeatherFrequency(rd, c.row, c.text, shownBefore), c.shown);
        EXPECT_EQ(rd.weather(c.row), c.record);
        EXPECT_EQ(rd.Opt.CurWxCh, c.currentWeatherChannel);
    }
}

TEST(WeatherRules, PickingAnEntryStoresItsNumberMinusOne) {
    RadioDataRec rd;
    PickCurrentWeatherChannel(rd, "32");
    EXPECT_EQ(rd.Opt.CurWxCh, 31);
    PickCurrentWeatherChannel(rd, "");
    EXPECT_EQ(rd.Opt.CurWxCh, 0);
}

}  // namespace
