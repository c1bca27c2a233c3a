// The differences between two documents as the Compare window and "diff"
// list them: one line per field, in the windows' words.

#include <functional>

#include "engine/document/differences.h"
#include "engine/document/document_fixture.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/options_rules.h"

namespace halvoric::testing {
namespace {

class DifferencesTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        AppendChannel(ctx.doc, 5, 0, 1, "27.1250");
        AppendChannel(ctx.doc, 9, 0, 2, "27.0150");
        ctx.doc.RadioData.wx(4) = {1, 162.4, 1, 1};
        SaveOptFeat(ctx.doc.RadioData.Opt, optid::kTot, 2, "60s");
        ctx.doc.RadioData.tone(3).Step[1] = {100, 10};
        CopyToFileImage(ctx);
        base = DocumentFrom(ctx.doc);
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

TEST_F(DifferencesTest, OneFieldOfEachKindGivesItsOneLine) {
    using Edit = std::function<void(Document&)>;
    struct Case {
        const char* label;
        Edit edit;
        std::string line;
    };
    const Case cases[] = {
        {"channel frequency",
         [](Document& d) { SetChannelRxFreq(d.ChannelData(0, 2, 1), 1, "27.1350"); },
         "CB A 5 frequency 27.1250 → 27.1350"},
        {"channel tone squelch", [](Document& d) { d.ChannelData(0, 2, 1).Tsq = 3; },
         "CB A 5 TSQ 67.0 → 74.4"},
        {"channel repeater", [](Document& d) { d.ChannelData(0, 2, 1).Rep = 1; },
         "CB A 5 REP OFF → +"},
        {"channel added", [](Document& d) { AppendChannel(d, 12, 0, 2, "27.1250"); },
         "CB B 12 added"},
        {"channel removed", [](Document& d) { --d.ChCount(0, 2); }, "CB B 9 removed"},
        {"emergency channel", [](Document& d) { d.RadioData.EmgCh[0].Busy = 1; },
         "CB EMG BUSY OFF → ON"},
        {"group valid", [](Document& d) { d.RadioData.Opt.GroupValid(1, 3) = 0; },
         "HF C group valid ON → OFF"},
        {"work channel", [](Document& d) { d.RadioData.Opt.WorkChannel(0, 2) = 9; },
         "CB B work channel 1 → 9"},
        {"option list", [](Document& d) { SaveOptFeat(d.RadioData.Opt, optid::kTot, 4, "120s"); },
         "Options TOT 60s → 120s"},
        {"option check box", [](Document& d) { d.RadioData.Opt.BeepTone ^= 1; },
         "Options Beep Tone OFF → ON"},
        {"battery limit", [](Document& d) { d.RadioData.Opt.BattVoltMax = 150; },
         "Options battery Max[V] 16.8 → 15.0"},
        {"weather frequency", [](Document& d) { d.RadioData.wx(4).FreqMHz = 162.425; },
         "Weather 4 frequency 162.40000 → 162.42500"},
        {"weather added", [](Document& d) { d.RadioData.wx(7) = {1, 162.55, 1, 0}; },
         "Weather 7 added"},
        {"roger step tone", [](Document& d) { d.RadioData.tone(3).Step[1].FreqCode = 120; },
         "Roger beep 3 step 2 tone 1000 Hz → 1200 Hz"},
        {"roger recycle", [](Document& d) { d.RadioData.tone(8).Recycle = 2; },
         "Roger beep 8 Recycle Times 0 → 2"},
    };
    for (const Case& c : cases) {
        Document after = DocumentFrom(base);
        c.edit(after);
        const auto diffs = FindDifferences(base, after, kEnglish);
        EXPECT_EQ(Lines(diffs), std::vector<std::string>{c.line}) << c.label;
        // The modified test agrees: a listed difference is a change.
        ctx.doc.RadioData = after.RadioData;
        ctx.doc.ChannelData = after.ChannelData;
        EXPECT_TRUE(IsModified(ctx.doc)) << c.label;
    }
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
    after.RadioData.wx(4).OnOff = 0;
    SaveOptFeat(after.RadioData.Opt, optid::kTot, 0, "Off");
    after.RadioData.Opt.GroupValid(1, 3) = 0;
    AppendChannel(after, 12, 0, 2, "27.1250");
    SetChannelRxFreq(after.ChannelData(0, 2, 1), 1, "27.1350");
    // A channel on one side only, while both groups count as many channels.
    after.ChannelData(0, 1, 1).ChNo = 30;

    const auto diffs = FindDifferences(base, after, kEnglish);
    EXPECT_EQ(Lines(diffs), (std::vector<std::string>{
                                "CB A 1 removed",
                                "CB A 5 frequency 27.1250 → 27.1350",
                                "CB A 30 added",
                                "CB B 12 added",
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
    EXPECT_EQ(zh[3].text, "CB B 12 已添加");
    EXPECT_EQ(zh[5].text, "可选功能 TOT 60s → 关");
}

}  // namespace
}  // namespace halvoric::testing
