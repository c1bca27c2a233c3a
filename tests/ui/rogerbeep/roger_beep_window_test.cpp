// The roger-beep window: texts in both languages, lists, the two guards,
// revalidation of references and the diagram.

#include <QImage>
#include <QLabel>

#include "engine/rules/roger_rules.h"
#include "engine/text/text_entry.h"
#include "ui/channels/ChannelWindow.h"
#include "ui/rogerbeep/roger_beep_fixture.h"

namespace halvoric::testing {
namespace {

// Drives the roger-beep window through the fixture's open, child, combo, shown, pick, pickText and
// selectTab helpers, and checks both the widgets and ctx.doc.RadioData. Most tests set up the
// document before calling open(). The caption test resets win after each language, so every case
// gets a newly built window. The tests cover captions, stored codes that have no list entry, how
// picks store codes, the guards that snap back edits on the last valid sequence, the clearing of
// references to a sequence that stops counting, and the diagram. label returns the text of the
// QLabel with the given object name.
QString label(RogerBeepWindow& w, const QString& name) {
    return w.findChild<QLabel*>(name)->text();
}

TEST_F(RogerBeepWindowTest, CaptionsInBothLanguages) {
    struct Case {
        int lang;
        QString tabPrefix, title, repeatCount, inter, freq, len, first, last, play, stop, close;
    };
    const Case cases[] = {
        {kEnglish, "RB Tone ", "Roger Beep", "Recycle Times", "Inter Time[ms]", "Frequency[Hz]",
         "Tone Long[ms]", "First Tone", "Fourteenth Tone", "&Play", "&Stop", "&Close"},
        {kChinese, "RB音 ", "RB音", "循环次数", "间隔时间[ms]", "频率[Hz]", "音长[ms]", "第一个音",
         "第十四个音", "播放(&P)", "停止(&S)", "关闭(&C)"},
    };
    for (const Case& c : cases) {
        // The language is set before open() because win is reset at the end of each case, so every
        // language gets a new window.
        ctx.doc.LangIdx = static_cast<int16_t>(c.lang);
        RogerBeepWindow& w = open();
        auto* tabs = child<QTabBar>("sequenceTabs");
        // ASSERT rather than EXPECT, so the loop below never reads past the bar's tabs; tab t is
        // captioned with the prefix and t + 1, e.g. "RB Tone 3" for t = 2.
        ASSERT_EQ(tabs->count(), 8);
        for (int t = 0; t < 8; ++t) {
            EXPECT_EQ(tabs->tabText(t), c.tabPrefix + QString::number(t + 1));
        }
        EXPECT_EQ(w.windowTitle(), c.title);
        EXPECT_EQ(label(w, "repeatCountLabel"), c.repeatCount);
        EXPECT_EQ(label(w, "intervalLabel"), c.inter);
        EXPECT_EQ(label(w, "firstFrequencyHeader"), c.freq);
        EXPECT_EQ(label(w, "lastFrequencyHeader"), c.freq);
        EXPECT_EQ(label(w, "firstLengthHeader"), c.len);
        EXPECT_EQ(label(w, "lastLengthHeader"), c.len);
        EXPECT_EQ(label(w, "stepLabel_1"), c.first);
        EXPECT_EQ(label(w, "stepLabel_14"), c.last);
        EXPECT_EQ(button("playButton")->text(), c.play);
        EXPECT_EQ(button("stopButton")->text(), c.stop);
        EXPECT_EQ(button("closeButton")->text(), c.close);
        // The off entry heads the repeat list and step 6's frequency list, in the window's
        // language.
        EXPECT_EQ(combo("repeatCount")->itemText(0), c.lang == kEnglish ? "Off" : "关");
        EXPECT_EQ(combo("stepFrequency_6")->itemText(0), c.lang == kEnglish ? "None" : "无");
        // Labels stand before their lists.
        for (const char* pair : {"repeatCountLabel/repeatCount", "stepLabel_1/stepFrequency_1",
                                 "stepLabel_8/stepFrequency_8"}) {
            // Each pair names a label and the list it belongs to, split at '/'.
            const QStringList names = QString::fromLatin1(pair).split('/');
            QWidget* l = child(names[0]);
            QWidget* list = child(names[1]);
            // Both edges are mapped into the window's coordinates because label and list may sit
            // in different parents; the label's right edge must lie at or before the list's left
            // edge and at most 20 px before it.
            const QPoint lRight = l->mapTo(&w, QPoint(l->width(), 0));
            const QPoint listLeft = list->mapTo(&w, QPoint(0, 0));
            EXPECT_LE(lRight.x(), listLeft.x()) << pair;
            EXPECT_GE(lRight.x(), listLeft.x() - 20) << pair;
        }
        // Destroys the window so the next language case opens a new one.
        win.reset();
    }
}

TEST_F(RogerBeepWindowTest, ShowsTheStoredCodesAndOpeningChangesNothing) {
    // Sequence 1 gets codes with no list entry and codes beyond a byte, and sequence 2 gets a
    // repeat of 300; the copy taken before open() shows at the end that showing and switching tabs
    // write nothing.
    ToneSeqRec& s = ctx.doc.RadioData.tone(1);
    s.Recycle = 3;
    s.InterTime = 25;
    s.Step[0] = {25, 10};    // 250 Hz has no entry
    s.Step[1] = {255, 300};  // 3000 ms has no entry
    s.Step[2] = {0, 255};
    ctx.doc.RadioData.tone(2).Recycle = 300;
    const RadioDataRec before = ctx.doc.RadioData;
    open();
    EXPECT_EQ(combo("repeatCount")->count(), 11);
    EXPECT_EQ(combo("interval")->count(), 256);
    EXPECT_EQ(combo("stepLength_14")->count(), 256);
    // Intervals and lengths show as code times 10 (InterTime 25 is "250", LenCode 10 is "100"),
    // while a repeat code shows as itself.
    EXPECT_EQ(shown("repeatCount"), "3");
    EXPECT_EQ(shown("interval"), "250");
    // FreqCode 25 fits a byte but has no entry, so it gets an extra "(stored)" entry; LenCode 300
    // exceeds 255 and is shown the same way; FreqCode 255 shows "2550" and 0 shows "None".
    EXPECT_EQ(shown("stepFrequency_1"), "250 Hz (stored)");
    EXPECT_EQ(shown("stepLength_1"), "100");
    EXPECT_EQ(shown("stepFrequency_2"), "2550");
    EXPECT_EQ(shown("stepLength_2"), "3000 ms (stored)");
    EXPECT_EQ(shown("stepFrequency_3"), "None");
    EXPECT_EQ(shown("stepLength_3"), "2550");
    // The regular list is "None" plus codes 40 to 255 (216 entries, "400" to "2550"), 217 in all;
    // step 1 adds its stored entry for 218.
    EXPECT_EQ(combo("stepFrequency_1")->count(), 218) << "the stored value's entry is extra";
    EXPECT_EQ(combo("stepFrequency_2")->count(), 217);
    // The radio holds a byte: the stored entry's tooltip says what it gets.
    const auto tip = [this](const char* name) {
        // Reads the tooltip held on the list's current item under Qt::ToolTipRole.
        QComboBox* list = combo(name);
        return list->itemData(list->currentIndex(), Qt::ToolTipRole).toString().toStdString();
    };
    // 300 kept to 8 bits is 300 - 256 = 44, shown as 440 ms.
    EXPECT_EQ(tip("stepLength_2"), "The radio cannot hold this value: a write gives it 440 ms.");
    EXPECT_EQ(tip("stepFrequency_1"), "") << "250 Hz has no entry but the radio holds it";
    selectTab(2);
    EXPECT_EQ(win->currentSequence(), 2);
    EXPECT_EQ(shown("repeatCount"), "300 (stored)");
    // The same 8-bit reduction for the repeat count: 300 gives 44, shown without a factor.
    EXPECT_EQ(tip("repeatCount"), "The radio cannot hold this value: a write gives it 44.");
    // Sequence 2's step 1 has no stored extra, so the count is back to 217: the extra entry
    // follows the sequence on show.
    EXPECT_EQ(combo("stepFrequency_1")->count(), 217) << "another sequence, other entries";
    selectTab(1);
    EXPECT_TRUE(ctx.doc.RadioData == before);
}

TEST_F(RogerBeepWindowTest, PicksStoreCodes) {
    open();
    selectTab(4);
    pickText("stepFrequency_14", "2550");
    // Frequencies and lengths store the shown value divided by 10: "2550" gives 255, "400" gives
    // 40, and "None" gives 0.
    EXPECT_EQ(ctx.doc.RadioData.tone(4).Step[13].FreqCode, 255);
    pickText("stepFrequency_14", "400");
    EXPECT_EQ(ctx.doc.RadioData.tone(4).Step[13].FreqCode, 40);
    pickText("stepFrequency_14", "None");
    EXPECT_EQ(ctx.doc.RadioData.tone(4).Step[13].FreqCode, 0);
    pickText("stepLength_14", "2550");
    EXPECT_EQ(ctx.doc.RadioData.tone(4).Step[13].LenCode, 255);
    pickText("interval", "10");
    // The interval uses the same factor ("10" ms is code 1), whereas a repeat count of "10" is
    // stored as 10.
    EXPECT_EQ(ctx.doc.RadioData.tone(4).InterTime, 1);
    pickText("repeatCount", "10");
    EXPECT_EQ(ctx.doc.RadioData.tone(4).Recycle, 10);
    // A stored code without an entry goes when the user picks from its list.
    ctx.doc.RadioData.tone(5).Step[0].FreqCode = 25;
    selectTab(5);
    pickText("stepFrequency_1", "400");
    pickText("stepFrequency_1", "None");
    EXPECT_EQ(ctx.doc.RadioData.tone(5).Step[0].FreqCode, 0);
}

TEST_F(RogerBeepWindowTest, StoredCodesStayUntilAnotherEntryIsPickedAndTheGuardsShowThemAgain) {
    // Only sequence 2 is valid, and its single non-zero length is LenCode 300 in step 1; each
    // field gets a code outside its list, so each shows a "(stored)" entry, e.g. InterTime 400 as
    // "4000 ms".
    onlyValid({2});
    ToneSeqRec& s = ctx.doc.RadioData.tone(2);
    s.Recycle = 300;
    s.InterTime = 400;
    s.Step[0] = {25, 300};
    s.Step[1] = {300, 0};
    open();
    selectTab(2);
    EXPECT_EQ(shown("repeatCount"), "300 (stored)");
    EXPECT_EQ(shown("interval"), "4000 ms (stored)");
    EXPECT_EQ(shown("stepFrequency_1"), "250 Hz (stored)");
    EXPECT_EQ(shown("stepLength_1"), "3000 ms (stored)");
    EXPECT_EQ(shown("stepFrequency_2"), "3000 Hz (stored)");

    // The last valid sequence keeps its plays and its only length: both
    // snap back to the stored value, shown as itself.
    pick("repeatCount", 0);
    // Index 0 of the repeat list is Off, which would make sequence 2 invalid; the guard restores
    // the earlier code 300, not a list value.
    EXPECT_EQ(s.Recycle, 300);
    EXPECT_EQ(shown("repeatCount"), "300 (stored)");
    // Length index 0 would remove the only length, so it snaps back to 300 too.
    pick("stepLength_1", 0);
    EXPECT_EQ(s.Step[0].LenCode, 300);
    EXPECT_EQ(shown("stepLength_1"), "3000 ms (stored)");

    // The first entry of the others can be picked.
    pick("stepFrequency_1", 0);
    // Frequency and interval are not guarded: index 0 stores 0, and once step 1's stored value is
    // replaced its list shrinks back to 217.
    EXPECT_EQ(s.Step[0].FreqCode, 0);
    EXPECT_EQ(shown("stepFrequency_1"), "None");
    EXPECT_EQ(combo("stepFrequency_1")->count(), 217);
    pick("interval", 0);
    EXPECT_EQ(s.InterTime, 0);
    pick("stepFrequency_2", 0);
    EXPECT_EQ(s.Step[1].FreqCode, 0);
    // Neither guard opens a prompt.
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(RogerBeepWindowTest, TheLastValidSequenceSnapsBack) {
    // The snap-backs to "1" and "100" below show the fixture's sequence 2 had Recycle 1 and
    // LenCode 10.
    onlyValid({2});
    open();
    selectTab(2);
    pickText("repeatCount", "Off");
    EXPECT_EQ(shown("repeatCount"), "1");
    EXPECT_EQ(ctx.doc.RadioData.tone(2).Recycle, 1);
    pickText("stepLength_1", "0");
    EXPECT_EQ(shown("stepLength_1"), "100");
    EXPECT_EQ(ctx.doc.RadioData.tone(2).Step[0].LenCode, 10);
    EXPECT_TRUE(prompter.shown.empty()) << "the guards say nothing";

    // With a second length the first may go; the last one then snaps back.
    pickText("stepLength_10", "20");
    // Step 10 gets LenCode 2 ("20"), so step 1 may go to 0; step 10 is then the only length, and
    // its pick of 0 snaps back, leaving one valid sequence.
    pickText("stepLength_1", "0");
    EXPECT_EQ(ctx.doc.RadioData.tone(2).Step[0].LenCode, 0);
    pickText("stepLength_10", "0");
    EXPECT_EQ(shown("stepLength_10"), "20");
    EXPECT_EQ(CountValidSequences(ctx.doc), 1);

    // An invalid sequence may be edited freely meanwhile.
    selectTab(3);
    // Sequence 3 is not valid, so its last length goes to 0 with no snap-back.
    pickText("stepLength_1", "50");
    pickText("stepLength_1", "0");
    EXPECT_EQ(ctx.doc.RadioData.tone(3).Step[0].LenCode, 0);
}

TEST_F(RogerBeepWindowTest, SwitchingOffClearsReferencesAndTheChannelWindowFollows) {
    // Sequences 1 and 3 are valid; references to 3 sit on two channels and in Opt.PubRoger, and
    // one channel refers to 1, so the test can tell which references are cleared.
    onlyValid({1, 3});
    ctx.doc.RadioData.CurGroup[0] = 1;
    ChannelRec& ch = ctx.doc.ChannelData(0, 1, 1);
    ch.RogerTone = 3;
    ctx.doc.ChannelData(1, 1, 5).RogerTone = 3;
    ctx.doc.ChannelData(0, 1, 2).RogerTone = 1;
    ctx.doc.RadioData.Opt.PubRoger = 3;

    // A channel window on the same context, to watch its roger list follow the tone window's
    // edits.
    ChannelWindow channelWindow(ctx);
    channelWindow.show();
    auto* roger = channelWindow.findChild<QComboBox*>("rogerList");
    ASSERT_NE(roger, nullptr);
    EXPECT_EQ(roger->currentText(), "3");
    EXPECT_EQ(roger->count(), 3);  // OFF, 1, 3

    open();
    selectTab(3);
    pickText("repeatCount", "Off");
    // Off stores Recycle 0 and makes sequence 3 invalid: every reference to 3 becomes 0, the
    // reference to 1 stays, and the channel window's list drops entry 3 at once.
    EXPECT_EQ(ctx.doc.RadioData.tone(3).Recycle, 0);
    EXPECT_EQ(ch.RogerTone, 0);
    EXPECT_EQ(ctx.doc.ChannelData(1, 1, 5).RogerTone, 0);
    EXPECT_EQ(ctx.doc.ChannelData(0, 1, 2).RogerTone, 1);
    EXPECT_EQ(ctx.doc.RadioData.Opt.PubRoger, 0);
    EXPECT_EQ(roger->count(), 2);
    EXPECT_EQ(roger->currentText(), "OFF");

    // Back on: listed again, the references stay 0.
    pickText("repeatCount", "2");
    // Switching on again restores the list entry, but not the references cleared before.
    EXPECT_EQ(roger->count(), 3);
    EXPECT_EQ(roger->currentText(), "OFF");
    EXPECT_EQ(ch.RogerTone, 0);
}

TEST_F(RogerBeepWindowTest, LosingTheLastLengthClearsReferencesWithNoOtherWindowOpen) {
    // Making the sequence invalid through its length instead of Off clears the same references,
    // with only the tone window open.
    onlyValid({1, 3});
    ctx.doc.ChannelData(0, 1, 4).RogerTone = 3;
    ctx.doc.RadioData.Opt.PubRoger = 3;
    open();
    selectTab(3);
    pickText("stepLength_1", "0");
    EXPECT_EQ(ctx.doc.RadioData.tone(3).Step[0].LenCode, 0);
    EXPECT_EQ(ctx.doc.ChannelData(0, 1, 4).RogerTone, 0);
    EXPECT_EQ(ctx.doc.RadioData.Opt.PubRoger, 0);
}

// Widths of the runs of a colour along one row of the picture.
std::vector<int> runs(const QImage& img, int y, QRgb colour) {
    // Scans the row left to right, counting matching pixels and pushing the count when another
    // colour ends the run; e.g. red, red, white, red gives {2, 1}.
    std::vector<int> out;
    int run = 0;
    for (int x = 0; x < img.width(); ++x) {
        if (img.pixel(x, y) == colour) {
            ++run;
        } else if (run > 0) {
            out.push_back(run);
            run = 0;
        }
    }
    // A run that reaches the right edge has no pixel to end it, so it is pushed here.
    if (run > 0) {
        out.push_back(run);
    }
    return out;
}

TEST_F(RogerBeepWindowTest, DiagramBarsShareTheWidthByLength) {
    // Lengths 10, 0 and 30: steps 1 and 3 draw and step 2 draws nothing, so the two bars stand
    // next to each other.
    ToneSeqRec& s = ctx.doc.RadioData.tone(1);
    s = ToneSeqRec{};
    s.Recycle = 1;
    s.Step[0] = {100, 10};
    s.Step[1] = {200, 0};
    s.Step[2] = {200, 30};
    open();
    QWidget* picture = child("toneDiagram");
    // The diagram is sized to 600 x 120 and grabbed as RGB32, so pixels compare exactly with qRgb
    // values.
    picture->resize(600, 120);
    const QImage img = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    // Near the base both bars stand side by side; higher up only the taller third step.
    const std::vector<int> low = runs(img, img.height() - 5, red);
    // Bar heights are 44 and 89 px: at half height (row 60) only the third bar is red, while 5 px
    // above the bottom both bars merge into one run.
    const std::vector<int> high = runs(img, img.height() / 2, red);
    ASSERT_EQ(low.size(), 1u);
    ASSERT_EQ(high.size(), 1u);
    const int third = high[0];
    // The first bar's width is the merged run less the third bar's; lengths 10 and 30 give a 1 : 3
    // ratio, about 148 and 446 of 594 px.
    const int first = low[0] - third;
    EXPECT_NEAR(third, 3 * first, 2) << first << " : " << third;
    // Together they fill the box less its margins of 3 px each side.
    EXPECT_NEAR(low[0], 600 - 6, 2);
    // Step 2 with length 0 gives no blue in any row.
    for (int y = 0; y < img.height(); ++y) {
        EXPECT_TRUE(runs(img, y, blue).empty()) << y;
    }
    // Heights follow the codes: 100 and 200 of 256 over the box less its margins.
    int tallFirst = 0;
    // Column 5 lies inside the first bar and column 590 inside the third; counting red pixels down
    // each column gives the bar heights.
    int tallThird = 0;
    for (int y = 0; y < img.height(); ++y) {
        tallFirst += img.pixel(5, y) == red ? 1 : 0;
        tallThird += img.pixel(img.width() - 10, y) == red ? 1 : 0;
    }
    // (120 - 6) * 100 / 256 = 44 in integer division, and 89 for the third.
    EXPECT_NEAR(tallFirst, (120 - 6) * 100 / 256, 2);
    EXPECT_NEAR(tallThird, (120 - 6) * 200 / 256, 2);

    // Step 2 gets a length: a blue bar between the two red ones, repainted at once.
    pickText("stepLength_2", "10");
    // Grabbed right after the pick with no update() call; the base row now holds one blue run
    // between two red ones.
    const QImage again = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(runs(again, again.height() - 5, blue).size(), 1u);
    EXPECT_EQ(runs(again, again.height() - 5, red).size(), 2u);

    // All lengths 0: nothing drawn.
    s = ToneSeqRec{};
    // The record is reset directly, outside the window, and update() follows; with every length 0
    // no row has red or blue.
    picture->update();
    const QImage empty = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < empty.height(); ++y) {
        EXPECT_TRUE(runs(empty, y, red).empty() && runs(empty, y, blue).empty()) << y;
    }
}

}  // namespace
}  // namespace halvoric::testing
