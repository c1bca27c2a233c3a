/*
 * Tests the rules behind the options window. List builders give the entries, ShownListPosition and
 * ShownChecked map OptionRec fields onto a list position or a checkbox, and StoredOptionText gives
 * the text shown when no entry matches. StoreOption writes a chosen entry back into the field its
 * id selects. LeaveSwrBox and LeaveVoltBox clamp, fall back and store the numeric boxes in tenths.
 * Each case builds a fresh OptionRec, so no state carries between checks.
 */
#include "engine/rules/options_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/document/model.h"
#include "engine/rules/channel_values.h"
#include "engine/text/text_entry.h"

using namespace halvoric;

namespace {

// MonList runs "1" to "32", so a stored value v sits at position v - 1.
TEST(OptionsRules, ListsHoldTheEntriesOfTheWindow) {
    const std::vector<std::string> mon = MonList();
    ASSERT_EQ(mon.size(), 32U);
    EXPECT_EQ(mon.front(), "1");
    EXPECT_EQ(mon.back(), "32");
    EXPECT_EQ(WeatherSquelchList(),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // After Off, the entries step by 30 s, so entry i is 30·i seconds: entry 20 is 600s, and the
    // Chinese list ends the same way.
    const std::vector<std::string> tot = TotList(kEnglish);
    ASSERT_EQ(tot.size(), 21U);
    EXPECT_EQ(tot[0], "Off");
    EXPECT_EQ(tot[1], "30s");
    EXPECT_EQ(tot[2], "60s");
    EXPECT_EQ(tot[20], "600s");
    EXPECT_EQ(TotList(kChinese)[0], "关");
    EXPECT_EQ(TotList(kChinese)[20], "600s");
}

// These values fall outside their lists. TotIndex 25 has no entry among 21, so its stored text is
// 25 × 30 = 750s, and MonValue 40 lies beyond 32 entries.
TEST(OptionsRules, ListsShowTheStoredValueItselfWhenTheyHaveNoEntryForIt) {
    OptionRec opt;
    opt.MonValue = 40;
    opt.WxSqlLevel = 0;
    opt.TotIndex = 25;
    opt.PubBusy = -1;
    opt.PubHiCut = 1;
    opt.PubRoger = 5;
    opt.PublicOnOff = 0;
    opt.SwrProtect = 5;
    opt.ShowSqlLevel = 5;
    opt.Asq = 1;
    const std::vector<std::string> roger{"OFF", "1", "3"};
    struct Case {
        int id;
        std::vector<std::string> list;
        int position;
        std::string stored;
    };
    // Position -1 means no entry matches and the stored text is shown instead. Even with an empty
    // list, kMon gives -1 and "40". kSwrProtect has no stored text at all.
    const Case cases[] = {
        {optionId::kMon, MonList(), -1, "40"},
        {optionId::kWeatherSquelch, WeatherSquelchList(), -1, "0"},
        {optionId::kTot, TotList(kEnglish), -1, "750s"},
        {optionId::kPubBusy, {"OFF", "ON"}, -1, "-1"},
        {optionId::kPubHiCut, {"OFF", "ON"}, 1, "1"},
        {optionId::kPubRoger, roger, -1, "5"},
        {optionId::kPublic, {"OFF", "ON"}, 0, "0"},
        {optionId::kMon, {}, -1, "40"},
        {optionId::kSwrProtect, {"OFF", "ON"}, -1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownListPosition(opt, c.id, c.list), c.position) << c.id;
        EXPECT_EQ(StoredOptionText(opt, c.id), c.stored) << c.id;
    }
    // PubRoger is matched by entry text, not by index: 3 is at position 2, and 0 is at position 0
    // through "OFF".
    opt.PubRoger = 3;
    EXPECT_EQ(ShownListPosition(opt, optionId::kPubRoger, roger), 2);
    opt.PubRoger = 0;
    EXPECT_EQ(ShownListPosition(opt, optionId::kPubRoger, roger), 0) << "OFF stands for 0";
    opt.MonValue = 32;
    EXPECT_EQ(ShownListPosition(opt, optionId::kMon, MonList()), 31);
    // The marker added after the stored value depends on the language.
    EXPECT_EQ(StoredListEntry("750s", kEnglish), "750s (stored)");
    EXPECT_EQ(StoredListEntry("250 Hz", kChinese), "250 Hz（存储值）");

    // SwrProtect and ShowSqlLevel both hold 5, neither 0 nor 1, yet only SWR protect shows
    // checked. Id 308 names no box and shows unchecked.
    EXPECT_TRUE(ShownChecked(opt, optionId::kSwrProtect)) << "SWR protect falls back to on";
    EXPECT_FALSE(ShownChecked(opt, optionId::kShowSqlLevel)) << "the others fall back to off";
    EXPECT_TRUE(ShownChecked(opt, optionId::kAsq));
    EXPECT_FALSE(ShownChecked(opt, 304 + 4)) << "no such box";
}

// Every record starts with PubRoger 7 and SwrProtect 1. Storing into either field, or into the
// wrong field, then shows as a difference from expected.
TEST(OptionsRules, StoreOptionStoresEachIdInItsField) {
    struct Case {
        int id;
        int position;
        std::string text;
        int16_t OptionRec::*field;
        int16_t stored;
    };
    // Mon and weather squelch store position + 1 (31 gives 32, 8 gives 9), Tot stores the position
    // itself (20), and PubRoger stores the value of its entry ("3" at position 2 gives 3, either
    // Off word gives 0). Checkbox ids 103 and 300–307 store the position as 0 or 1.
    const Case cases[] = {
        {8, 31, "32", &OptionRec::MonValue, 32},   {24, 8, "9", &OptionRec::WxSqlLevel, 9},
        {9, 20, "600s", &OptionRec::TotIndex, 20}, {25, 1, "ON", &OptionRec::PublicOnOff, 1},
        {26, 1, "ON", &OptionRec::PubBusy, 1},     {27, 1, "开", &OptionRec::PubHiCut, 1},
        {28, 2, "3", &OptionRec::PubRoger, 3},     {28, 0, "OFF", &OptionRec::PubRoger, 0},
        {28, 0, "关", &OptionRec::PubRoger, 0},    {103, 0, "", &OptionRec::SwrProtect, 0},
        {300, 1, "", &OptionRec::ShowSqlLevel, 1}, {301, 1, "", &OptionRec::ShowVolLevel, 1},
        {302, 1, "", &OptionRec::ShowMicLevel, 1}, {303, 1, "", &OptionRec::ExtensionBand, 1},
        {304, 1, "", &OptionRec::TvSignalHold, 1}, {305, 1, "", &OptionRec::BeepTone, 1},
        {306, 1, "", &OptionRec::Asq, 1},          {307, 1, "", &OptionRec::ShowVswr, 1},
    };
    for (const Case& c : cases) {
        OptionRec opt;
        opt.PubRoger = 7;
        opt.SwrProtect = 1;
        OptionRec expected = opt;
        expected.*c.field = c.stored;
        StoreOption(opt, c.id, c.position, c.text);
        EXPECT_EQ(opt, expected) << c.id << " " << c.text;
    }
    // Ids next to the handled ranges must leave the record equal to a default OptionRec.
    for (int id : {0, 10, 29, 102, 104, 299, 308}) {
        OptionRec opt;
        StoreOption(opt, id, 1, "1");
        EXPECT_EQ(opt, OptionRec{}) << "id " << id << " stores nothing";
    }
}

// The box holds 1.2 to 20.0. Text that is empty or cannot be read ("." or "1.2.3") becomes 20.0,
// while values outside the range clamp ("25" gives 20.0, "0" and ".5" give 1.2). The rest round
// half up to tenths: 7.05 gives 7.1 and 19.96 gives 20.0. The field stores tenths, for example
// 12.34 gives 123.
TEST(OptionsRules, SwrThresholdBoxClampsFallsBackAndStoresTenths) {
    struct Case {
        const char* typed;
        const char* shown;
        int16_t stored;
    };
    const Case cases[] = {
        {"25", "20.0", 200},    {"1", "1.2", 12},    {".", "20.0", 200},     {"", "20.0", 200},
        {"1.2", "1.2", 12},     {"20", "20.0", 200}, {"12.34", "12.3", 123}, {"1.25", "1.3", 13},
        {"0", "1.2", 12},       {"5.", "5.0", 50},   {".5", "1.2", 12},      {"1.2.3", "20.0", 200},
        {"19.96", "20.0", 200}, {"7.05", "7.1", 71},
    };
    for (const Case& c : cases) {
        OptionRec opt;
        EXPECT_EQ(LeaveSwrBox(opt, c.typed), c.shown) << c.typed;
        EXPECT_EQ(opt.SwrThreshold, c.stored) << c.typed;
    }
}

// Box 1 is Min and box 2 is Max. Only the box being left is clamped to 9.0–17.0, and unreadable
// text falls back to 9.0. If Min then exceeds Max, the two are exchanged, and both fields store
// tenths.
TEST(OptionsRules, VoltageBoxesClampExchangeAndStoreBoth) {
    struct Case {
        int box;
        VoltBoxes before;
        VoltBoxes after;
        int16_t min, max;
    };
    const Case cases[] = {
        {1, {"15", "12.0"}, {"12.0", "15.0"}, 120, 150},  // Min above Max: exchanged
        {2, {"15.0", "10"}, {"10.0", "15.0"}, 100, 150},  // Max below Min: exchanged
        {1, {"8", "12.0"}, {"9.0", "12.0"}, 90, 120},
        {2, {"9.0", "18"}, {"9.0", "17.0"}, 90, 170},
        {1, {".", "12.0"}, {"9.0", "12.0"}, 90, 120},
        {2, {"12.0", ""}, {"9.0", "12.0"}, 90, 120},         // fallback 9.0, then exchanged
        {1, {"12.25", "17.5"}, {"12.3", "17.5"}, 123, 175},  // the other box is not clamped
        {1, {"12", "12.0"}, {"12.0", "12.0"}, 120, 120},
    };
    for (const Case& c : cases) {
        OptionRec opt;
        EXPECT_EQ(LeaveVoltBox(opt, c.box, c.before), c.after)
            << c.before.min << " " << c.before.max;
        EXPECT_EQ(opt.BattVoltMin, c.min);
        EXPECT_EQ(opt.BattVoltMax, c.max);
    }
}

// TenthsText shows one decimal and keeps the sign, so -5 gives "-0.5". TenthsOf reads each text
// back exactly, up to the int16 limit 32767.
TEST(OptionsRules, TenthsShowAndReadBack) {
    const std::pair<int16_t, const char*> cases[] = {
        {200, "20.0"}, {12, "1.2"}, {0, "0.0"}, {5, "0.5"}, {-5, "-0.5"}, {32767, "3276.7"}};
    for (const auto& [tenths, text] : cases) {
        EXPECT_EQ(TenthsText(tenths), text);
        EXPECT_EQ(TenthsOf(text), tenths) << text;
    }
}

}  // namespace
