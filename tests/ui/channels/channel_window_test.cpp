// Band, group and detail selectors of the channel window, and its languages.

#include <QAbstractItemView>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "engine/rules/roger_rules.h"
#include "engine/text/text_entry.h"
#include "ui/channels/channel_window_fixture.h"
#include "ui/common/CellGridView.h"
#include "ui/mainwindow/MainWindow.h"

namespace halvoric::testing {
namespace {

// Counts the document's caption notifications; it lives on the test's stack, so the test removes
// it from the document before returning.
struct CaptionSpy : DocumentListener {
    int calls = 0;
    void captionChanged() override { ++calls; }
};

// Returns the text a user sees on a selector, label, frame title or button, trying them in that
// order; every other widget passed to it here is a button.
std::string text(const QWidget* w) {
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        return combo->currentText().toStdString();
    }
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        return label->text().toStdString();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
        return box->title().toStdString();
    }
    return qobject_cast<const QAbstractButton*>(w)->text().toStdString();
}

// CurGroup is counted from 1, so 3 shows as C, while CurBand is an index. SetBandRange is run
// again for band 1 because SetUp ran it for the band that was current then.
TEST_F(ChannelWindowTest, OpensOnTheDocumentsBandAndGroup) {
    ctx.doc.RadioData.CurBand = 1;
    SetBandRange(ctx.doc, 1);
    ctx.doc.RadioData.CurGroup[1] = 3;
    ctx.doc.RadioData.CurChannel(1, 3) = 1;
    open();
    EXPECT_EQ(text(combo("bandList")), "HF -- 28.0000 - 29.6950 MHz");
    EXPECT_EQ(text(child("bandFrame")), "HF -- 28.0000 - 29.6950 MHz");
    EXPECT_EQ(text(combo("groupList")), "C");
    EXPECT_EQ(text(child("groupFrame")), "Band -- C");
    EXPECT_EQ(cell(1), "28.1150");
    EXPECT_EQ(cell(2), "");
    EXPECT_EQ(text(child("detailFrame")), "More Information -- CH 1");
    EXPECT_TRUE(child("detailFrame")->isVisible());
    EXPECT_EQ(win->windowTitle().toStdString(), "Channel Information");
}

// Group B is stored for band 1 before opening, so switching to HF must bring back B and its
// channel 4 rather than the group shown on CB.
TEST_F(ChannelWindowTest, BandChangeMovesCaptionRangeAndGrid) {
    ctx.doc.RadioData.CurGroup[1] = 2;
    AppendChannel(ctx.doc, 4, 1, 2, "29.0000");
    CaptionSpy spy;
    ctx.doc.addListener(&spy);
    open();

    // Index 1 of the band list is HF, the same band as CurBand 1.
    pick("bandList", 1);

    EXPECT_EQ(ctx.doc.RadioData.CurBand, 1);
    EXPECT_EQ(ctx.doc.FreqRangeText, "28.0000 - 29.6950 MHz");
    // One band switch gives exactly one caption notification.
    EXPECT_EQ(spy.calls, 1);
    EXPECT_EQ(text(combo("groupList")), "B");
    EXPECT_EQ(cell(4), "29.0000");
    // 27.5 MHz lies below HF's 28.0000 - 29.6950 MHz, so the entry is refused with a single
    // message and no channel 5 is created in HF B.
    typeInto(5, "27.5");
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"Frequency is out of range."});
    EXPECT_EQ(rx(5, 1, 2), "<none>");
    ctx.doc.removeListener(&spy);
}

// Selector indices count from 0 and groups from 1: index 3 stores group 4 and shows as D.
TEST_F(ChannelWindowTest, GroupChangeIsStoredAndShown) {
    AppendChannel(ctx.doc, 7, 0, 4, "27.0000");
    open();
    pick("groupList", 3);
    EXPECT_EQ(ctx.doc.RadioData.CurGroup[0], 4);
    EXPECT_EQ(text(child("groupFrame")), "Band -- D");
    EXPECT_EQ(cell(1), "28.0850");
    EXPECT_EQ(cell(7), "27.0000");
    EXPECT_EQ(combo("workChannel")->count(), 2);
}

// Index 12 selects group 13, EMG, whose one channel lives in EmgCh[0] and not in the channel
// table, so only row 1 of the grid stays visible.
TEST_F(ChannelWindowTest, EmergencyGroupShowsOnlyRowOne) {
    ctx.doc.RadioData.EmgCh[0].RxFreq = "27500000";
    open();
    pick("groupList", 12);

    EXPECT_EQ(ctx.doc.RadioData.CurGroup[0], 13);
    EXPECT_EQ(text(child("groupFrame")), "Band -- EMG");
    EXPECT_FALSE(grid()->isRowHidden(0));
    for (int row = 2; row <= 40; ++row) {
        EXPECT_TRUE(grid()->isRowHidden(row - 1)) << row;
    }
    EXPECT_EQ(cell(1), "27.5000");
    for (const char* name :
         {"groupSwitchLabel", "groupSwitch", "workChannelLabel", "workChannel"}) {
        EXPECT_FALSE(child(name)->isVisible()) << name;
    }
    EXPECT_EQ(text(child("publicList")), "ON") << "the emergency channel is public";

    // Clearing the emergency row keeps the channel valid and fills its frequency with eight blanks
    // instead of removing it.
    typeInto(1, "");
    EXPECT_EQ(ctx.doc.RadioData.EmgCh[0].ChValid, 1);
    EXPECT_EQ(ctx.doc.RadioData.EmgCh[0].RxFreq.str(), "        ");

    // Leaving EMG for group A shows the hidden rows and the group selectors again.
    pick("groupList", 0);
    EXPECT_FALSE(grid()->isRowHidden(5));
    EXPECT_TRUE(child("groupSwitch")->isVisible());
}

// With EmgCh[0] invalid the single row still shows, empty, and it stays the current row.
TEST_F(ChannelWindowTest, EmergencyGroupWithoutChannelShowsAnEmptyRow) {
    ctx.doc.RadioData.EmgCh[0].ChValid = 0;
    ctx.doc.RadioData.CurGroup[0] = 13;
    open();
    EXPECT_EQ(cell(1), "");
    EXPECT_EQ(currentRow(), 1);
}

// Showing is not storing: a work channel that is none of the group's
// channels shows as itself and stays until a channel is picked. (A document
// that arrives has such numbers settled by the engine.)
TEST_F(ChannelWindowTest, StaleWorkChannelShowsAsStoredUntilAChannelIsPicked) {
    // Group B holds channels 1 and 5, so work channel 9 matches neither of them.
    AppendChannel(ctx.doc, 5, 0, 2, "27.0000");
    ctx.doc.RadioData.Opt.WorkChannel(0, 2) = 9;
    open();
    pick("groupList", 1);
    EXPECT_EQ(text(combo("workChannel")), "9 (stored)");
    EXPECT_EQ(ctx.doc.RadioData.Opt.WorkChannel(0, 2), 9);
    // Refilling the lists in another language must not write the shown value back to the document.
    ctx.doc.LangIdx = kChinese;
    win->applyLanguage();
    EXPECT_EQ(ctx.doc.RadioData.Opt.WorkChannel(0, 2), 9);

    // Index 1 stands for channel 5 here, and picking it replaces the stored 9 in the document.
    pick("workChannel", 1);
    EXPECT_EQ(ctx.doc.RadioData.Opt.WorkChannel(0, 2), 5);
    EXPECT_EQ(combo("workChannel")->count(), 2) << "the stored entry goes once a channel is picked";
}

// Group A: channels 1, 5 and 6; group B: channels 1 and 5.
class DetailTest : public ChannelWindowTest {
protected:
    // Row index 4 is row 5, channel 5 of group A, so each detail test starts with that channel's
    // record in the selectors.
    void SetUp() override {
        ChannelWindowTest::SetUp();
        AppendChannel(ctx.doc, 5, 0, 1, "27.0000");
        AppendChannel(ctx.doc, 6, 0, 1, "27.0050");
        AppendChannel(ctx.doc, 5, 0, 2, "27.0000");
        open();
        setCurrentCell(4, 0);
    }
    // Looks the record up by channel number, because a channel's slot is not its number. The
    // channel must exist in that group.
    ChannelRec& rec(int chn, int group) {
        return ctx.doc.ChannelData(0, FindChannelSlot(ctx.doc, chn, 0, group), group);
    }
};

// Each case picks an entry and checks that only channel 5 of group A took the value; copies of
// channel 6 and of group B's channel 5 are taken before every pick and compared after it.
TEST_F(DetailTest, SelectorsChangeOnlyTheRecordOfThatChannel) {
    struct Case {
        const char* list;
        int index;
        int16_t ChannelRec::*field;
        int16_t stored;
    };
    // Public last: it disables three of the others.
    const Case cases[] = {
        {"tsqList", 40, &ChannelRec::Tsq, 40},       {"repeaterList", 2, &ChannelRec::Rep, 2},
        {"rogerList", 3, &ChannelRec::RogerTone, 3}, {"busyList", 1, &ChannelRec::Busy, 1},
        {"hiCutList", 1, &ChannelRec::HiCut, 1},     {"publicList", 1, &ChannelRec::Public, 1},
    };
    EXPECT_EQ(text(child("detailFrame")), "More Information -- CH 5");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // Copied again for each case, so a change from an earlier case does not hide one made by
        // this case.
        const ChannelRec otherRow = rec(6, 1);
        const ChannelRec otherGroup = rec(5, 2);
        pick(c.list, c.index);
        EXPECT_EQ(rec(5, 1).*c.field, c.stored);
        EXPECT_EQ(rec(6, 1), otherRow);
        EXPECT_EQ(rec(5, 2), otherGroup);
    }
}

// Each field gets a value that no entry of its list stands for. The window then appends one extra
// entry, "N (stored)", at the end of the list. A tooltip is added only where a write would change
// the value.
TEST_F(DetailTest, StoredValuesWithoutAnEntryShowAsThemselvesUntilAnEntryIsPicked) {
    struct Case {
        const char* list;
        int16_t ChannelRec::*field;
        int16_t stored;
        const char* shown;
        const char* tip;  // what a write gives the radio, when it cannot hold the value
    };
    // Public last: while it holds 3 the other lists are disabled.
    const Case cases[] = {
        {"tsqList", &ChannelRec::Tsq, 200, "200 (stored)", ""},
        {"repeaterList", &ChannelRec::Rep, 3, "3 (stored)", ""},
        {"rogerList", &ChannelRec::RogerTone, 9, "9 (stored)", ""},
        {"busyList", &ChannelRec::Busy, -1, "-1 (stored)",
         "The radio cannot hold this value: a write gives it ON."},
        {"hiCutList", &ChannelRec::HiCut, 2, "2 (stored)",
         "The radio cannot hold this value: a write gives it OFF."},
        {"publicList", &ChannelRec::Public, 3, "3 (stored)",
         "The radio cannot hold this value: a write gives it ON."},
    };
    for (const Case& c : cases) {
        rec(5, 1).*c.field = c.stored;
    }
    // Leaving the row and coming back makes the window read the record again, now holding the
    // out-of-list values.
    setCurrentCell(0, 0);
    setCurrentCell(4, 0);
    // Entered for editing: the row the window comes back to.
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Return);
    win->commitPendingEdit();
    // Public 3 is not a list entry, yet it counts as public and disables the busy list.
    EXPECT_FALSE(combo("busyList")->isEnabled()) << "a public channel, as stored";
    for (const Case& c : cases) {
        QComboBox* list = combo(c.list);
        EXPECT_EQ(list->currentText().toStdString(), c.shown) << c.list;
        EXPECT_EQ(list->itemData(list->currentIndex(), Qt::ToolTipRole).toString().toStdString(),
                  c.tip)
            << c.list;
    }
    ctx.doc.LangIdx = kChinese;
    win->applyLanguage();
    // The stored entry is rebuilt with the new language's suffix, and its value is not reset.
    EXPECT_EQ(combo("rogerList")->currentText(), "9（存储值）") << "refilled in the new language";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        QComboBox* list = combo(c.list);
        // Busy, hi-cut and roger are disabled while Public holds 3, so they are skipped. Public
        // itself, last in the cases, is still reset.
        if (!list->isEnabled()) {
            continue;
        }
        // Counted before any pick: the stored entry is the last item, and it goes away once a real
        // entry is chosen.
        const int entries = list->count() - 1;
        // The first entry can be picked; the stored value then goes from the list.
        list->setFocus();
        // Home picks entry 0, which stores 0 and removes the stored entry, so End afterwards stops
        // on the last real entry.
        QTest::keyClick(list, Qt::Key_Home);
        EXPECT_EQ(rec(5, 1).*c.field, 0);
        EXPECT_EQ(list->count(), entries);
        QTest::keyClick(list, Qt::Key_End);
        EXPECT_EQ(list->currentIndex(), entries - 1) << "the last real entry";
    }
    // Public already went to 0 in the loop; picking it again checks the stored value and the
    // re-enabled busy list.
    pick("publicList", 0);
    EXPECT_EQ(rec(5, 1).Public, 0);
    EXPECT_TRUE(combo("busyList")->isEnabled());
}

// Busy is set to 1 before the row is entered again, so the test can show that disabling a list
// keeps its value.
TEST_F(DetailTest, PublicDisablesRogerBusyAndHiCut) {
    rec(5, 1).Busy = 1;
    setCurrentCell(0, 0);
    setCurrentCell(4, 0);
    const char* dependents[] = {"rogerList", "rogerLabel", "busyList",
                                "busyLabel", "hiCutList",  "hiCutLabel"};

    pick("publicList", 1);
    for (const char* name : dependents) {
        EXPECT_FALSE(child(name)->isEnabled()) << name;
    }
    EXPECT_EQ(rec(5, 1).Busy, 1) << "disabled values are kept";

    // Channel 6 is not public, so its row enables the lists; returning to channel 5 disables them
    // again from its record.
    setCurrentCell(5, 0);
    EXPECT_TRUE(child("busyList")->isEnabled()) << "channel 6 is not public";
    setCurrentCell(4, 0);
    EXPECT_FALSE(child("busyList")->isEnabled()) << "shown again when the row is entered";

    pick("publicList", 0);
    for (const char* name : dependents) {
        EXPECT_TRUE(child(name)->isEnabled()) << name;
    }
}

// Group A has no channel 3, so row 3 has no record to show and the frame hides.
TEST_F(DetailTest, DetailFrameFollowsTheRow) {
    setCurrentCell(2, 0);
    EXPECT_FALSE(child("detailFrame")->isVisible()) << "no channel 3";
    setCurrentCell(5, 0);
    EXPECT_TRUE(child("detailFrame")->isVisible());
    EXPECT_EQ(text(child("detailFrame")), "More Information -- CH 6");
}

// Roger value 7 is shown as a stored value until tone 7 becomes a valid sequence.
TEST_F(DetailTest, RogerListFollowsValidSequences) {
    rec(5, 1).RogerTone = 7;
    setCurrentCell(0, 0);
    setCurrentCell(4, 0);
    EXPECT_EQ(text(combo("rogerList")), "7 (stored)");
    EXPECT_EQ(rec(5, 1).RogerTone, 7) << "shown as itself, kept in the record";

    // Setting Recycle and a step length on tone 7, then revalidating, makes 7 a listed entry,
    // added at the end of the roger list.
    ctx.doc.RadioData.tone(7).Recycle = 1;
    ctx.doc.RadioData.tone(7).Step[0].LenCode = 5;
    RevalidateRogerRefs(ctx.doc);
    QComboBox* roger = combo("rogerList");
    EXPECT_EQ(roger->findText("7"), roger->count() - 1);
    EXPECT_EQ(text(roger), "7") << "a number that became valid is shown";
    EXPECT_EQ(rec(5, 1).RogerTone, 7);

    // Unlike an unknown stored value, a chosen sequence that stops being valid is dropped from the
    // list, and the record falls back to 0, shown as OFF.
    pick("rogerList", roger->findText("2"));
    ctx.doc.RadioData.tone(2).Recycle = 0;
    RevalidateRogerRefs(ctx.doc);
    EXPECT_EQ(roger->findText("2"), -1);
    EXPECT_EQ(text(roger), "OFF");
    EXPECT_EQ(rec(5, 1).RogerTone, 0);
}

// Several values are changed and committed first, so that the language switch can be checked to
// keep them, along with the current row and the work channel entry.
TEST_F(DetailTest, LanguageSwitchRelabelsAndKeepsValues) {
    // Opening row 5 for editing makes it the row the group comes back to.
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Return);
    ASSERT_EQ(ctx.doc.RadioData.CurChannel(0, 1), 5);
    pick("repeaterList", 1);
    pick("publicList", 1);
    pick("tsqList", 12);
    const int workIndex = combo("workChannel")->currentIndex();
    win->commitPendingEdit();
    // The whole radio data and channel 5's record are copied here, and both must compare equal
    // after the switch.
    const auto before = std::make_pair(ctx.doc.RadioData, rec(5, 1));

    ctx.doc.LangIdx = kChinese;
    win->applyLanguage();

    const std::pair<const char*, std::string> expected[] = {
        {"bandLabel", "模式选择"},      {"groupLabel", "组"},
        {"groupSwitchLabel", "组有效"}, {"workChannelLabel", "当前工作信道"},
        {"groupSwitch", "开"},          {"publicList", "开"},
        {"repeaterList", "+"},          {"busyList", "关"},
        {"tsqList", "100.0"},           {"closeButton", "关闭(&C)"},
        {"groupFrame", "组 -- A"},      {"detailFrame", "More Information -- CH 5"},
    };
    // The detail frame title stays "More Information -- CH 5" in Chinese, and tsq index 12 shows
    // 100.0 in either language.
    for (const auto& [name, shown] : expected) {
        EXPECT_EQ(text(child(name)), shown) << name;
    }
    EXPECT_EQ(qobject_cast<CellGridView*>(grid())->rowHeaderTitle().toStdString(), "信道");
    EXPECT_EQ(grid()->model()->headerData(0, Qt::Horizontal).toString().toStdString(), "频率");
    EXPECT_EQ(win->windowTitle().toStdString(), "信道信息");
    EXPECT_EQ(combo("workChannel")->currentIndex(), workIndex);
    EXPECT_EQ(cell(5), "27.0000");
    EXPECT_EQ(currentRow(), 5);
    EXPECT_EQ(ctx.doc.RadioData, before.first);
    EXPECT_EQ(rec(5, 1), before.second);
}

// Each language opens a new window, since open() replaces win. Every row header shows its number
// from 1 to 40, and the header must be at least as wide as its title text.
TEST_F(ChannelWindowTest, GridShowsFortyNumberedRowsSixteenAtATime) {
    for (int lang : {kEnglish, kChinese}) {
        SCOPED_TRACE(lang);
        ctx.doc.LangIdx = static_cast<int16_t>(lang);
        open();
        ASSERT_EQ(grid()->model()->rowCount(), 40);
        for (int row = 1; row <= 40; ++row) {
            EXPECT_EQ(grid()->model()->headerData(row - 1, Qt::Vertical).toInt(), row);
        }
        const int height = grid()->viewport()->height();
        EXPECT_EQ(grid()->rowAt(height - 1), 15) << "row 16 is the last one shown";
        EXPECT_LE(grid()->rowViewportPosition(15) + grid()->rowHeight(15), height)
            << "and it is shown whole";
        const QString title = qobject_cast<CellGridView*>(grid())->rowHeaderTitle();
        EXPECT_FALSE(title.isEmpty());
        EXPECT_GE(grid()->verticalHeader()->width(),
                  grid()->fontMetrics().horizontalAdvance(title));
    }
}

// The tone squelch list has 143 entries: it opens as a list of about twenty
// rows with a scroll bar, not as a column the height of the screen.
TEST_F(ChannelWindowTest, ToneSquelchListOpensAsAShortScrollingList) {
    // The popup has to be exposed before its viewport height means anything. Dividing that height
    // by one row's height gives the rows shown, which must be 15 to 21.
    open();
    QComboBox* tsq = combo("tsqList");
    ASSERT_EQ(tsq->count(), 143);
    tsq->showPopup();
    QAbstractItemView* list = tsq->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const int rowHeight = list->sizeHintForRow(0);
    ASSERT_GT(rowHeight, 0);
    const int rowsShown = list->viewport()->height() / rowHeight;
    EXPECT_GE(rowsShown, 15);
    EXPECT_LE(rowsShown, 21);
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    tsq->hidePopup();
}

// Maximised, the window shows more channel rows and keeps the detail frame
// right beside the grid.
TEST_F(ChannelWindowTest, LargerWindowShowsMoreRowsWithTheDetailFrameBeside) {
    // Channel 1 is made current so the detail frame is visible before the resize.
    ctx.doc.RadioData.CurChannel(0, 1) = 1;
    open();
    const auto rowsShown = [&] { return grid()->rowAt(grid()->viewport()->height() - 1) + 1; };
    ASSERT_EQ(rowsShown(), 16);
    ASSERT_TRUE(child("detailFrame")->isVisible());
    win->resize(win->width() + 400, win->height() + 300);
    // The relayout after a resize is not immediate, so the test waits until at least 25 rows show.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowsShown() >= 25; })) << rowsShown();
    const QRect gridRect(grid()->mapTo(win.get(), QPoint()), grid()->size());
    const QRect detail(child("detailFrame")->mapTo(win.get(), QPoint()),
                       child("detailFrame")->size());
    EXPECT_GE(detail.left(), gridRect.right());
    // The frame's left edge must sit within 60 pixels of the grid's right edge.
    EXPECT_LE(detail.left() - gridRect.right(), 60) << "beside the grid, not across the window";
}

// Records the focused widget before each of 11 Tabs, so the list holds the start widget and the
// ten reached after it.
TEST_F(ChannelWindowTest, SelectorsAreReachedWithTab) {
    open();
    combo("bandList")->setFocus();
    std::vector<std::string> order;
    for (int i = 0; i < 11; ++i) {
        order.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const std::vector<std::string> expected{
        "bandList",     "groupList",  "groupSwitch", "workChannel", "channelGrid", "tsqList",
        "repeaterList", "publicList", "busyList",    "hiCutList",   "rogerList"};
    EXPECT_EQ(order, expected);
}

// Up and Down only move the current row; they must not open an editor.
TEST_F(ChannelWindowTest, ArrowKeysMoveBetweenRows) {
    open();
    setCurrentCell(0, 0);
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Down);
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(currentRow(), 3);
    QTest::keyClick(grid(), Qt::Key_Up);
    EXPECT_EQ(currentRow(), 2);
    EXPECT_FALSE(editing());
}

// The main window creates its own channel window. Down moves the band to HF and Up back to CB, and
// each time the main caption must show that band's range.
TEST_F(ChannelWindowTest, MainWindowCaptionFollowsTheBand) {
    MainWindow main(ctx);
    main.show();
    auto* channels = main.findChild<ChannelWindow*>("ChannelWindow");
    ASSERT_NE(channels, nullptr) << "the main window opens the channel window";
    auto* bands = channels->findChild<QComboBox*>("bandList");
    bands->setFocus();
    const std::pair<Qt::Key, std::string_view> cases[] = {{Qt::Key_Down, kHfRangeText},
                                                          {Qt::Key_Up, kCbRangeText}};
    for (const auto& [key, range] : cases) {
        QTest::keyClick(bands, key);
        EXPECT_TRUE(main.windowTitle().contains(QString::fromStdString(std::string(range))))
            << main.windowTitle().toStdString();
    }
}

// Each command is run once from the menu and once from its toolbar, on rows 3 to 6, so a commit
// from an earlier run cannot satisfy a later one.
TEST_F(ChannelWindowTest, PendingEditIsCommittedBeforeAWriteOrASave) {
    // Toolbar buttons and shortcuts take no focus; the command itself must commit.
    struct Command {
        const char* name;
        int row;
        bool onToolbar;
    };
    const Command commands[] = {{"writeToRadioAction", 3, false},
                                {"saveAction", 4, true},
                                {"saveAction", 5, false},
                                {"writeToRadioAction", 6, true}};
    for (const auto& [name, row, onToolbar] : commands) {
        SCOPED_TRACE(name);
        // A fresh main window is built each time over the same context, which keeps the channels
        // committed by earlier runs.
        MainWindow main(ctx);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        auto* channels = main.findChild<ChannelWindow*>("ChannelWindow");
        ASSERT_NE(channels, nullptr);
        auto* table = channels->findChild<QTableView*>("channelGrid");
        EXPECT_TRUE(table->hasFocus()) << "the window opens ready for the keyboard";
        table->setCurrentIndex(table->model()->index(row - 1, 0));
        QTest::keyClick(table, Qt::Key_Return);
        QWidget* box = table->indexWidget(table->currentIndex());
        ASSERT_NE(box, nullptr);
        // The text is only typed and not yet entered, so channel row has no record before the
        // command.
        QTest::keyClicks(box, "27.2");
        ASSERT_EQ(rx(row), "<none>");

        // The command itself has to commit the open edit, because a toolbar click or a menu
        // trigger takes no focus from the editor.
        RunCommand(main, name, onToolbar);

        // A write starts from a timer; the edit is in before the event loop runs again.
        EXPECT_EQ(table->indexWidget(table->currentIndex()), nullptr) << "the editor is closed";
        // "27.2" typed into the editor is stored as the eight-character text "272000  ".
        EXPECT_EQ(rx(row), "272000  ");
    }
}

}  // namespace
}  // namespace halvoric::testing
