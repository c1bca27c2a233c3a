/*
 * Checks the text tables as a whole and the lookups on them. Every named entry in the nine tables,
 * every indexed item and every numbered text must have non-empty English and Chinese with slot 0
 * empty, and names must be unique across all tables. Out-of-range indexes or languages fall back
 * to English or to an empty string. The file also covers how a locale name picks the language.
 */
#include "engine/text/texts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>

#include "engine/text/language.h"
#include "engine/text/texts_bulk.h"
#include "engine/text/texts_card.h"
#include "engine/text/texts_chirp.h"
#include "engine/text/texts_edits.h"
#include "engine/text/texts_link.h"
#include "engine/text/texts_plans.h"
#include "engine/text/texts_system.h"
#include "engine/text/texts_write.h"

using namespace halvoric;

namespace {

// Slot 0 of an entry stays empty; the two languages are read through the call operator.
void expectBothLanguages(const TextEntry& e, std::string_view name) {
    EXPECT_TRUE(e.t[0].empty()) << name;
    EXPECT_FALSE(e(kEnglish).empty()) << name;
    EXPECT_FALSE(e(kChinese).empty()) << name;
}

TEST(Texts, EveryEntryHasAnEnglishAndAChineseText) {
    std::set<std::string_view> names;
    // One name set spans all nine tables, so a name defined in two of them fails as "twice" even
    // when each table is unique by itself.
    for (const auto& table : {std::span<const texts::NamedEntry>(texts::AllEntries),
                              std::span<const texts::NamedEntry>(texts::ChirpEntries),
                              std::span<const texts::NamedEntry>(texts::BulkEntries),
                              std::span<const texts::NamedEntry>(texts::CardEntries),
                              std::span<const texts::NamedEntry>(texts::EditEntries),
                              std::span<const texts::NamedEntry>(texts::LinkEntries),
                              std::span<const texts::NamedEntry>(texts::PlanEntries),
                              std::span<const texts::NamedEntry>(texts::SystemInfoEntries),
                              std::span<const texts::NamedEntry>(texts::WriteEntries)}) {
        for (const auto& named : table) {
            EXPECT_TRUE(names.insert(named.name).second) << "twice: " << named.name;
            expectBothLanguages(*named.entry, named.name);
        }
    }
    // Item lists are indexed from 1, so only items 1 and 2 are checked.
    for (int i = 1; i <= 2; ++i) {
        expectBothLanguages(texts::TxtProgressTitle.item[static_cast<std::size_t>(i)], "progress");
        expectBothLanguages(texts::MsgCompletion.item[static_cast<std::size_t>(i)], "completion");
        expectBothLanguages(texts::TxtOffOn.item[static_cast<std::size_t>(i)], "off/on");
        expectBothLanguages(texts::TxtWeather_Bandwidth.item[static_cast<std::size_t>(i)], "W/N");
    }
    for (const TextEntry& step : texts::TxtRogerBeep_Steps) {
        expectBothLanguages(step, "roger-beep step");
    }
    // Numbered texts have no name, so their number is printed instead.
    for (const auto& numbered : texts::NumberedTexts) {
        expectBothLanguages(numbered.text, std::to_string(numbered.number));
    }
    // These spot checks show the tables were really walked, so an empty table list cannot pass.
    EXPECT_TRUE(names.count("MsgFreqOutOfRange"));
    EXPECT_TRUE(names.count("TxtMain_HelpAbout"));
}

TEST(Texts, LookupsByIndex) {
    using namespace texts;
    EXPECT_EQ(MsgReadConfirm(kChinese), "从对讲机读取数据。\r\n是否继续？");
    EXPECT_EQ(TxtOK(0), "&OK");  // anything but Chinese reads English
    EXPECT_EQ(CompletionMessage(1, kChinese), "读取数据完成。");
    EXPECT_EQ(CompletionMessage(2, kEnglish), "Write Data Completed.");
    // CompletionMessage knows only 1 (read) and 2 (write); 0 and 3 give an empty string.
    EXPECT_EQ(CompletionMessage(0, kEnglish), "");
    EXPECT_EQ(CompletionMessage(3, kEnglish), "");
    EXPECT_EQ(TxtProgressTitle(2, kChinese), "向对讲机写入数据");
    EXPECT_EQ(TxtOffOn(2, kChinese), "开");

    // Numbered texts take any language index, with 3 reading English, and an unknown number gives
    // an empty string. Step 13 is the fourteenth tone because steps count from 0.
    EXPECT_EQ(NumberedText(10221, kEnglish), "&Roger Beep");
    EXPECT_EQ(NumberedText(12014, 3), "Roger Beep");
    EXPECT_EQ(TxtRogerBeep_Steps[13](kChinese), "第十四个音");
    EXPECT_EQ(TxtRogerBeep_Off(3), "Off");
    EXPECT_EQ(NumberedText(12345, kEnglish), "");

    // LanguageName(shownIn, named) writes the name of language named in language shownIn. An
    // unknown index on either side gives an empty string.
    const std::tuple<int, int, std::string_view> names[] = {{kEnglish, kEnglish, "English"},
                                                            {kEnglish, kChinese, "Chinese"},
                                                            {kChinese, kEnglish, "英语"},
                                                            {kChinese, kChinese, "中文"},
                                                            {3, kEnglish, ""},
                                                            {kEnglish, 0, ""}};
    for (const auto& [shownIn, named, text] : names) {
        EXPECT_EQ(LanguageName(shownIn, named), text) << shownIn << "," << named;
    }
}

TEST(Language, FromLocaleName) {
    // Only zh_CN and zh_CN.UTF-8 map to Chinese here; zh_TW, a bare zh and zh_CNX stay English.
    const std::pair<const char*, int> cases[] = {
        {"zh_CN", kChinese}, {"zh_CN.UTF-8", kChinese}, {"zh_TW", kEnglish}, {"en_US", kEnglish},
        {"", kEnglish},      {"zh", kEnglish},          {"zh_CNX", kEnglish}};
    for (const auto& [name, lang] : cases) {
        EXPECT_EQ(LanguageFromLocaleName(name), lang) << name;
    }
    EXPECT_EQ(NormalizeLanguage(kChinese), kChinese);
    EXPECT_EQ(NormalizeLanguage(0), kEnglish);
    EXPECT_EQ(NormalizeLanguage(7), kEnglish);
}

}  // namespace
