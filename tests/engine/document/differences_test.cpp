// The differences between two documents as the Compare window and "diff"
// list them: one line per field, in the windows' words.

#include "engine/document/differences.h"

#include <functional>

#include "engine/document/document_fixture.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edits.h"

namespace halvoric::testing {
namespace {

class DifferencesTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        AppendChannel(ctx.doc, 5, 0, 1, "27.1250");
        AppendChannel(ctx.doc, 9, 0, 2, "27.0150");
        ctx.doc.RadioData.weather(4) = {1, 162.4, 1, 1};
        SetOption(ctx.doc, OptionField::TimeOutTimer, "60s");
        ctx.doc.RadioData.tone(3).Step[1] = {100, 10};
        CopyToFileImage(ctx);
        base = DocumentFrom(ctx.doc);
        base.RadioData.Ident.IdBandSel = 1;
    }

    // A document holding only what the working pair of doc holds.
    static Document DocumentFrom(const Document& doc) {
        Document d;
        d.RadioData = doc.RadioData;
        d.ChannelData = doc.ChannelData;
        return d;
    }

    static std::vector<std::string> Lines(const std::vector<DocumentDifference>& diffs) {
        std::vector<std::string> out;
        for (const DocumentDifference& d : diffs) {
            out.push_back(d.text);
        }
        return out;
    }

    Document base;
};

TEST_F(DifferencesTest, OneFieldOfEachKindGivesItsOneLineInBothLanguages) {
    using Edit = std::function<void(Document&)>;
    struct Case {
        const char* label;
        Edit edit;
        std::string english;
        std::string chinese;
    };
    const std::string added =
        "27.1250, TSQ 67.0, REP OFF, Public OFF, BUSY OFF, HI-CUT OFF, Roger OFF";
    const std::string addedZh =
        "27.1250, TSQ 67.0, REP 关, Public 关, BUSY 关, HI-CUT 关, Roger 关";
    const Case cases[] = {
        {"channel frequency",
         [](Document& d) { SetChannelRxFreq(d.ChannelData(0, 2, 1), 1, "27.1350"); },
         "CB A 5 frequency 27.1250 → 27.1350", "CB A 5 频率 27.1250 → 27.1350"},
        {"channel tone squelch", [](Document& d) { d.ChannelData(0, 2, 1).Tsq = 3; },
         "CB A 5 TSQ 67.0 → 74.4", "CB A 5 TSQ 67.0 → 74.4"},
        {"channel repeater", [](Document& d) { d.ChannelData(0, 2, 1).Rep = 2; },
         "CB A 5 REP OFF → -", "CB A 5 REP 关 → -"},
        {"channel roger", [](Document& d) { d.ChannelData(0, 2, 1).RogerTone = 3; },
         "CB A 5 Roger OFF → 3", "CB A 5 Roger 关 → 3"},
        {"channel added", [](Document& d) { AppendChannel(d, 12, 0, 2, "27.1250"); },
         "CB B 12 added: " + added, "CB B 12 已添加：" + addedZh},
        {"channel removed", [](Document& d) { --d.ChCount(0, 2); },
         "CB B 9 removed: 27.0150, TSQ 67.0, REP OFF, Public OFF, BUSY OFF, HI-CUT OFF, Roger OFF",
         "CB B 9 已删除：27.0150, TSQ 67.0, REP 关, Public 关, BUSY 关, HI-CUT 关, Roger 关"},
        {"emergency channel", [](Document& d) { d.RadioData.EmgCh[0].Busy = 1; },
         "CB EMG BUSY OFF → ON", "CB EMG BUSY 关 → 开"},
        {"group valid", [](Document& d) { d.RadioData.Opt.GroupValid(1, 3) = 0; },
         "HF C group valid ON → OFF", "HF C 组有效 开 → 关"},
        {"work channel", [](Document& d) { d.RadioData.Opt.WorkChannel(0, 2) = 9; },
         "CB B work channel 1 → 9", "CB B 当前工作信道 1 → 9"},
        {"option list", [](Document& d) { SetOption(d, OptionField::TimeOutTimer, "120s"); },
         "Options TOT 60s → 120s", "可选功能 TOT 60s → 120s"},
        {"option check box", [](Document& d) { d.RadioData.Opt.BeepTone ^= 1; },
         "Options Beep Tone OFF → ON", "可选功能 Beep音 关 → 开"},
        {"public channel setting", [](Document& d) { d.RadioData.Opt.PubHiCut = 1; },
         "Options Public HI-CUT OFF → ON", "可选功能 公共信道 HI-CUT 关 → 开"},
        {"battery limit", [](Document& d) { d.RadioData.Opt.BattVoltMax = 150; },
         "Options battery Max[V] 16.8 → 15.0", "可选功能 电池 Max[V] 16.8 → 15.0"},
        {"weather frequency", [](Document& d) { d.RadioData.weather(4).FreqMHz = 162.425; },
         "Weather 4 frequency 162.40000 → 162.42500", "气象信道 4 频率 162.40000 → 162.42500"},
        {"weather switch", [](Document& d) { d.RadioData.weather(4).OnOff = 0; },
         "Weather 4 OFF/ON ON → OFF", "气象信道 4 关/开 开 → 关"},
        {"weather bandwidth", [](Document& d) { d.RadioData.weather(4).Wide = 0; },
         "Weather 4 W/N Wide → Narrow", "气象信道 4 带宽 宽带 → 窄带"},
        {"weather added",
         [](Document& d) {
             d.RadioData.weather(7) = {1, 162.55, 1, 0};
         },
         "Weather 7 added: 162.55000, OFF/ON ON, W/N Narrow",
         "气象信道 7 已添加：162.55000, 关/开 开, 带宽 窄带"},
        {"weather removed", [](Document& d) { d.RadioData.weather(4) = {}; },
         "Weather 4 removed: 162.40000, OFF/ON ON, W/N Wide",
         "气象信道 4 已删除：162.40000, 关/开 开, 带宽 宽带"},
        {"roger step tone", [](Document& d) { d.RadioData.tone(3).Step[1].FreqCode = 120; },
         "Roger beep 3 step 2 tone 1000 Hz → 1200 Hz", "RB音 3 第2步 音调 1000 Hz → 1200 Hz"},
        {"roger step tone none", [](Document& d) { d.RadioData.tone(3).Step[1].FreqCode = 0; },
         "Roger beep 3 step 2 tone 1000 Hz → None", "RB音 3 第2步 音调 1000 Hz → 无"},
        {"roger step length", [](Document& d) { d.RadioData.tone(3).Step[1].LenCode = 25; },
         "Roger beep 3 step 2 length 100 ms → 250 ms", "RB音 3 第2步 时长 100 ms → 250 ms"},
        {"roger recycle", [](Document& d) { d.RadioData.tone(8).Recycle = 2; },
         "Roger beep 8 Recycle Times Off → 2", "RB音 8 循环次数 关 → 2"},
        {"roger inter time", [](Document& d) { d.RadioData.tone(8).InterTime = 25; },
         "Roger beep 8 Inter Time[ms] 0 → 250", "RB音 8 间隔时间[ms] 0 → 250"},
        {"roger recycle without a list entry",
         [](Document& d) { d.RadioData.tone(8).Recycle = 30; },
         "Roger beep 8 Recycle Times Off → 30", "RB音 8 循环次数 关 → 30"},
        {"band plan", [](Document& d) { d.RadioData.Ident.IdBandSel = 0; },
         "Radio band plan 28.0000 - 29.6950 MHz → 25.6150 - 30.1050 MHz",
         "对讲机 频段 28.0000 - 29.6950 MHz → 25.6150 - 30.1050 MHz"},
    };
    for (const Case& c : cases) {
        Document after = DocumentFrom(base);
        c.edit(after);
        EXPECT_EQ(Lines(FindDifferences(base, after, kEnglish)),
                  std::vector<std::string>{c.english})
            << c.label;
        EXPECT_EQ(Lines(FindDifferences(base, after, kChinese)),
                  std::vector<std::string>{c.chinese})
            << c.label;
        // The modified test agrees: a listed difference is a change.
        ctx.doc.RadioData = after.RadioData;
        ctx.doc.ChannelData = after.ChannelData;
        EXPECT_TRUE(IsModified(ctx.doc)) << c.label;
    }
}

TEST_F(DifferencesTest, AddedAndRemovedCarryTheirValuesBeforeAndAfter) {
    Document after = DocumentFrom(base);
    AppendChannel(after, 12, 0, 2, "27.1250");
    after.ChannelData(0, 3, 2).Tsq = 3;
    after.ChannelData(0, 3, 2).Rep = 1;
    after.ChannelData(0, 3, 2).RogerTone = 3;
    after.RadioData.weather(4) = {};
    const auto diffs = FindDifferences(base, after, kEnglish);
    ASSERT_EQ(diffs.size(), 2u);
    EXPECT_EQ(diffs[0].change, DocumentDifference::Change::Added);
    EXPECT_EQ(diffs[0].before, "");
    EXPECT_EQ(diffs[0].after,
              "27.1250, TSQ 74.4, REP +, Public OFF, BUSY OFF, HI-CUT OFF, Roger 3");
    EXPECT_EQ(diffs[1].change, DocumentDifference::Change::Removed);
    EXPECT_EQ(diffs[1].before, "162.40000, OFF/ON ON, W/N Wide");
    EXPECT_EQ(diffs[1].after, "");
}

TEST_F(DifferencesTest, AFrequencyInAnotherStoredFormIsNoDifference) {
    Document after = DocumentFrom(base);
    // What a decoded memory image holds for the 27.1250 the channel window stored.
    ASSERT_EQ(base.ChannelData(0, 2, 1).RxFreq.str(), "271250  ");
    after.ChannelData(0, 2, 1).RxFreq = "27125000";
    ctx.doc.RadioData = after.RadioData;
    ctx.doc.ChannelData = after.ChannelData;
    ASSERT_TRUE(IsModified(ctx.doc)) << "the stored forms differ";
    EXPECT_TRUE(FindDifferences(base, after, kEnglish).empty());
    after.ChannelData(0, 2, 1).RxFreq = "27130000";
    EXPECT_EQ(Lines(FindDifferences(base, after, kEnglish)),
              std::vector<std::string>{"CB A 5 frequency 27.1250 → 27.1300"});
}

TEST_F(DifferencesTest, EqualDocumentsAndChangesTheSaveQuestionIgnoresGiveNoLine) {
    Document after = DocumentFrom(base);
    EXPECT_TRUE(FindDifferences(base, after, kEnglish).empty());
    // Reordered channels and the unused transmit frequency are no change.
    AppendChannel(after, 7, 0, 2, "27.0050");
    AppendChannel(base, 7, 0, 2, "27.0050");
    std::swap(after.ChannelData(0, 1, 2), after.ChannelData(0, 3, 2));
    after.ChannelData(0, 2, 2).TxFreq = "99999999";
    EXPECT_TRUE(FindDifferences(base, after, kEnglish).empty());
}

TEST_F(DifferencesTest, LinesAreGroupedInOrderAndSayBothSidesInTheLanguageAsked) {
    Document after = DocumentFrom(base);
    after.RadioData.tone(3).Step[1].LenCode = 20;
    after.RadioData.weather(4).OnOff = 0;
    SetOption(after, OptionField::TimeOutTimer, "Off");
    after.RadioData.Opt.GroupValid(1, 3) = 0;
    AppendChannel(after, 12, 0, 2, "27.1250");
    SetChannelRxFreq(after.ChannelData(0, 2, 1), 1, "27.1350");
    // A channel on one side only, while both groups count as many channels.
    after.ChannelData(0, 1, 1).ChNo = 30;

    const auto shown = [&](const Document& d, int slot, int group) {
        return FreqFromStored(d, d.ChannelData(0, slot, group).RxFreq.str()) +
               ", TSQ 67.0, REP OFF, Public OFF, BUSY OFF, HI-CUT OFF, Roger OFF";
    };
    const std::string removed = shown(base, 1, 1);
    const std::string added = shown(after, 3, 2);
    const auto diffs = FindDifferences(base, after, kEnglish);
    EXPECT_EQ(Lines(diffs), (std::vector<std::string>{
                                "CB A 1 removed: " + removed,
                                "CB A 5 frequency 27.1250 → 27.1350",
                                "CB A 30 added: " + removed,
                                "CB B 12 added: " + added,
                                "HF C group valid ON → OFF",
                                "Options TOT 60s → Off",
                                "Weather 4 OFF/ON ON → OFF",
                                "Roger beep 3 step 2 length 100 ms → 200 ms",
                            }));
    ASSERT_GE(diffs.size(), 3u);
    EXPECT_EQ(diffs[1].place.area, FieldArea::Channel);
    EXPECT_EQ(diffs[1].place.number, 5);
    EXPECT_EQ(diffs[1].before, "27.1250");
    EXPECT_EQ(diffs[2].change, DocumentDifference::Change::Added);

    const auto zh = FindDifferences(base, after, kChinese);
    EXPECT_EQ(zh[3].text.substr(0, zh[3].text.find("：")), "CB B 12 已添加");
    EXPECT_EQ(zh[5].text, "可选功能 TOT 60s → 关");
}

}  // namespace
}  // namespace halvoric::testing
