// Editing channel frequencies in the grid of the channel window.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>

#include "engine/rules/edits.h"
#include "engine/text/texts.h"
#include "ui/channels/channel_window_fixture.h"

namespace halvoric::testing {
namespace {

// The single warning the prompter should show after a refused frequency; the tests compare whole
// lists of texts, so any second message fails them.
const std::string kOutOfRange = "Frequency is out of range.";

// Group A of the CB band holds channel 1 (28.0150) and channel 2 (27.0000).
class GridEditTest : public ChannelWindowTest {
protected:
    // Called again by the table-driven tests before each case, so every case starts from this
    // setup: channels 1 and 2 in group A and a window opened on them.
    void SetUp() override {
        ChannelWindowTest::SetUp();
        // Adds channel 2 at 27.0000, so the group starts with two channels: adding one gives the
        // count of 3 in the cases and removing one gives 1.
        AppendChannel(ctx.doc, 2, 0, 1, "27.0000");
        open();
    }
    // A second top-level widget, shown only by the "another window is activated" trigger to take
    // activation away from the channel window.
    QWidget other;
};

// One typed entry and what it should leave: the grid cell, the stored receive frequency and the
// number of channels in group A.
struct EditCase {
    const char* name;
    int row;
    const char* typed;
    bool warns;
    std::string cellAfter;
    std::string rxAfter;  // stored RxFreq of the row's channel, "<none>" when removed
    // Channels in band 0, group 1 after the edit.
    int countAfter;
};

TEST_F(GridEditTest, TypedFrequencyCreatesChangesOrRemovesTheChannel) {
    // Worked rounding: 27.1234 lies between the 5 kHz steps 27.1200 and 27.1250 and is stored as
    // "271250  ". An out-of-band value typed over channel 2 removes it and warns. The same value
    // on empty row 7 only warns.
    const EditCase cases[] = {
        {"new row", 12, "27.125", false, "27.1250", "271250  ", 3},
        {"rounded to the step", 12, "27.1234", false, "27.1250", "271250  ", 3},
        {"over a channel", 1, "28.1", false, "28.1000", "281000  ", 2},
        {"cleared", 2, "", false, "", "<none>", 1},
        {"out of band over a channel", 2, "31", true, "", "<none>", 1},
        {"out of band on an empty row", 7, "25.5", true, "", "<none>", 2},
        {"two points", 7, "12.5.1", true, "", "<none>", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Earlier cases leave warnings in the prompter, so it is emptied before each case.
        prompter.shown.clear();
        // Channel 1's transmit frequency is kept so that every case can check that typing writes
        // only RxFreq, including "over a channel", which edits row 1 itself.
        const FixedText<8> txBefore = channel(1)->TxFreq;

        typeInto(c.row, QString::fromLatin1(c.typed));

        // Typing ends with Enter inside typeInto, so no editor may stay open afterwards.
        EXPECT_FALSE(editing());
        EXPECT_EQ(cell(c.row), c.cellAfter);
        EXPECT_EQ(rx(c.row), c.rxAfter);
        EXPECT_EQ(ctx.doc.ChCount(0, 1), c.countAfter);
        EXPECT_EQ(prompter.texts(),
                  c.warns ? std::vector<std::string>{kOutOfRange} : std::vector<std::string>{});
        EXPECT_EQ(channel(1)->TxFreq, txBefore) << "only the receive frequency is edited";
    }
}

// A channel created by typing takes its transmit frequency from the typed value and gets Tsq 1,
// Public 0 and ChValid 1.
TEST_F(GridEditTest, NewChannelGetsTheNewChannelValues) {
    typeInto(12, "27.125");
    const ChannelRec* rec = channel(12);
    ASSERT_NE(rec, nullptr);
    // Slot 3, not 12: a new channel is stored after the two existing slots, whatever its channel
    // number.
    EXPECT_EQ(FindChannelSlot(ctx.doc, 12, 0, 1), 3) << "appended at the end of the list";
    EXPECT_EQ(rec->TxFreq.str(), "271250  ");
    EXPECT_EQ(rec->Tsq, 1);
    EXPECT_EQ(rec->Public, 0);
    EXPECT_EQ(rec->ChValid, 1);
}

// Traced: from "2a7-, ..1x2" only 2, 7, the two points, 1 and 2 pass, giving "27..12". "é" is
// dropped, and Backspace still works, leaving "27..1". Two points get past the key filter and are
// refused only at commit ("two points" case).
TEST_F(GridEditTest, EditorTakesOnlyDigitsAndPoints) {
    setCurrentCell(4, 0);
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Return);
    ASSERT_TRUE(editing());
    QTest::keyClicks(editor(), "2a7-, ..1x2");
    QTest::sendKeyEvent(QTest::Click, editor(), Qt::Key_unknown, QStringLiteral("\u00e9"),
                        Qt::NoModifier);
    QTest::keyClick(editor(), Qt::Key_Backspace);
    EXPECT_EQ(editor()->text().toStdString(), "27..1") << "editing keys pass";
}

// True when a right-click request on the box opens a menu; the menu is closed again.
bool contextMenuOpens(QWidget* box) {
    // A synthetic mouse context-menu request is sent straight to the box instead of a real right
    // click.
    const QPoint at = box->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QCoreApplication::sendEvent(box, &request);
    // A menu that opened shows up as the active popup. It is closed at once so the next call
    // starts with no popup.
    QWidget* menu = QApplication::activePopupWidget();
    if (menu != nullptr) {
        menu->close();
    }
    return menu != nullptr;
}

// The plain QLineEdit is a control: it shows that the clipboard and context menus work here, so
// the editor's refusals come from the editor itself.
TEST_F(GridEditTest, EditorRefusesPasteAndContextMenu) {
    QGuiApplication::clipboard()->setText("27.5");
    QLineEdit plain(win.get());
    plain.show();
    plain.setFocus();
    QTest::keyClick(&plain, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(plain.text().toStdString(), "27.5") << "a plain edit box pastes here";
    ASSERT_TRUE(contextMenuOpens(&plain)) << "and shows its menu";

    setCurrentCell(4, 0);
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Return);
    // QPointer turns null if the editor is deleted, which lets the test tell "deleted" apart from
    // "still alive" after the window closes.
    const QPointer<QLineEdit> box = editor();
    ASSERT_FALSE(box.isNull());
    // Both paste shortcuts, Ctrl+V and Shift+Insert, must leave the box empty.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_FALSE(contextMenuOpens(box));

    // Once the window closes, the box still exists and its context menu works again, so the
    // blocking goes away with the window.
    win->close();
    ASSERT_FALSE(box.isNull()) << "deleted later, from the event loop";
    EXPECT_TRUE(contextMenuOpens(box)) << "the closed window gives the box back";
    box->show();
    box->setFocus();
    QTest::keyClicks(box, "12");
    EXPECT_EQ(box->text().toStdString(), "12") << "the box itself is left intact";
}

// setCurrentCell takes a 0-based row: row 1 here is channel 2. cell, rx and currentRow count from
// 1.
TEST_F(GridEditTest, EnterStartsEditWithTheCellTextSelected) {
    setCurrentCell(1, 0);
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Return);
    ASSERT_TRUE(editing());
    EXPECT_EQ(editor()->text().toStdString(), "27.0000");
    EXPECT_EQ(editor()->selectedText(), editor()->text());
    // Channel 2 was opened, so CurChannel of band 0, group A becomes 2.
    EXPECT_EQ(ctx.doc.RadioData.CurChannel(0, 1), 2) << "the row opened last is remembered";
}

// The channel numbers are the row header: a click selects the row, Shift and
// Ctrl extend the selection as in the grid, and nothing opens an editor there.
TEST_F(GridEditTest, ClickingChannelNumbersSelectsTheirRows) {
    QHeaderView* numbers = grid()->verticalHeader();
    ASSERT_TRUE(numbers->isVisible());
    EXPECT_EQ(grid()->model()->headerData(0, Qt::Horizontal).toString(), "Frequency")
        << "the first column is the frequency, not a number column";
    // Header section 6 is channel 7, so vertical sections are 0-based while the numbers shown
    // start at 1.
    EXPECT_EQ(grid()->model()->headerData(6, Qt::Vertical).toInt(), 7);
    const auto click = [&](int row, Qt::KeyboardModifiers keys = {}) {
        // Clicks the middle of header section row - 1, the section for channel number row.
        const QPoint at(numbers->width() / 2, numbers->sectionViewportPosition(row - 1) +
                                                  numbers->sectionSize(row - 1) / 2);
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, keys, at);
    };
    const auto selectedRows = [&] { return win->selectedChannels(); };

    // Traced: 3 selects {3}; Shift+6 extends to 3..6; Ctrl+9 adds 9; a plain click on 2 replaces
    // everything with {2}.
    click(3);
    EXPECT_EQ(currentRow(), 3);
    EXPECT_EQ(grid()->currentIndex().column(), 0) << "the frequency cell, ready for Enter";
    EXPECT_EQ(selectedRows(), (std::vector<int>{3}));
    click(6, Qt::ShiftModifier);
    EXPECT_EQ(selectedRows(), (std::vector<int>{3, 4, 5, 6}));
    click(9, Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), (std::vector<int>{3, 4, 5, 6, 9}));
    click(2);
    EXPECT_EQ(selectedRows(), (std::vector<int>{2}));

    grid()->setFocus();
    // A double click two pixels into section 1 (channel 2) must select, not edit. The following
    // Enter proves the row is ready to edit.
    QTest::mouseDClick(numbers->viewport(), Qt::LeftButton, {},
                       QPoint(numbers->width() / 2, numbers->sectionViewportPosition(1) + 2));
    EXPECT_FALSE(editing());
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_TRUE(editing()) << "Enter edits the frequency of the row chosen";
}

TEST_F(GridEditTest, EnterMovesToTheNextRowAndWraps) {
    struct Case {
        int row;
        const char* typed;
        int nextRow;
    };
    // Row 5 with empty text still moves on, and row 40 wraps to row 1, so the group has 40 rows.
    const Case cases[] = {{1, "28.1", 2}, {5, "", 6}, {39, "27.3", 40}, {40, "27.4", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        typeInto(c.row, c.typed);
        EXPECT_EQ(currentRow(), c.nextRow);
        EXPECT_EQ(grid()->currentIndex().column(), 0);
        EXPECT_TRUE(grid()->hasFocus());
    }
    // The last case's commit on row 40 is stored before the cursor wraps.
    EXPECT_EQ(rx(40), "274000  ");
}

// Entry 12 of the group list is the emergency group. Its single visible row makes Enter stay on
// row 1, and the value goes to EmgCh[0], the band 0 emergency channel.
TEST_F(GridEditTest, EnterSkipsHiddenRowsInTheEmergencyGroup) {
    pick("groupList", 12);
    typeInto(1, "27.5");
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(ctx.doc.RadioData.EmgCh[0].RxFreq.str(), "275000  ");
    EXPECT_EQ(cell(1), "27.5000");
}

TEST_F(GridEditTest, PendingEditIsCommittedByEveryTrigger) {
    struct Case {
        const char* name;
        std::function<void()> trigger;
    };
    // Each trigger must close the editor and write the pending text to channel 3 (0-based row 2),
    // which starts empty.
    const Case cases[] = {
        {"commitPendingEdit", [this] { win->commitPendingEdit(); }},
        {"a selector gets the focus", [this] { combo("workChannel")->setFocus(); }},
        {"the grid gets the focus", [this] { grid()->setFocus(); }},
        {"another row is clicked",
         [this] {
             // Row 10 of the grid (0-based 9), away from the edited row 3.
             const QRect row10 = cellRect(9, 0);
             QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, row10.center());
         }},
        {"another channel number is clicked",
         [this] {
             QHeaderView* numbers = grid()->verticalHeader();
             // Header section 9 (channel 10), three pixels below its top edge.
             QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {},
                               QPoint(5, numbers->sectionViewportPosition(9) + 3));
         }},
        {"Tab", [this] { QTest::keyClick(editor(), Qt::Key_Tab); }},
        {"another window is activated",
         [this] {
             // Activating the separate widget takes the active window away from the channel
             // window.
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
         }},
        {"a menu opens",
         [this] {
             // The menu is asserted to be the active popup, so the trigger really is a popup
             // opening rather than a menu that never showed.
             QMenu menu(win.get());
             menu.addAction(QStringLiteral("Save"));
             menu.popup(win->mapToGlobal(QPoint(10, 10)));
             ASSERT_EQ(QApplication::activePopupWidget(), &menu);
             menu.close();
         }},
        {"the window closes", [this] { win->close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        setCurrentCell(2, 0);
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_Return);
        QTest::keyClicks(editor(), "27.2");
        ASSERT_EQ(rx(3), "<none>");

        c.trigger();

        EXPECT_FALSE(editing());
        EXPECT_EQ(rx(3), "272000  ");
        EXPECT_EQ(cell(3), "27.2000");
    }
}

TEST_F(GridEditTest, ArrowsInTheEditorCommitAndMove) {
    // From channel 3, Down commits and moves to 4, and Up commits and moves to 2. The grid gets
    // the focus back either way.
    const std::pair<Qt::Key, int> cases[] = {{Qt::Key_Down, 4}, {Qt::Key_Up, 2}};
    for (const auto& [key, nextRow] : cases) {
        SCOPED_TRACE(nextRow);
        SetUp();
        setCurrentCell(2, 0);
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_Return);
        QTest::keyClicks(editor(), "27.2");
        QTest::keyClick(editor(), key);
        EXPECT_FALSE(editing());
        EXPECT_EQ(rx(3), "272000  ");
        EXPECT_EQ(currentRow(), nextRow);
        EXPECT_TRUE(grid()->hasFocus());
    }
}

// Keyboard search is off: "27.5" would otherwise jump to channel 2, the row that starts with "2".
// Typing outside the editor neither moves the cursor nor opens an editor.
TEST_F(GridEditTest, TypingInTheGridStartsNothing) {
    setCurrentCell(0, 0);
    grid()->setFocus();
    QTest::keyClicks(grid(), "27.5");
    EXPECT_EQ(currentRow(), 1) << "no jump to the row that starts with 2";
    EXPECT_FALSE(editing());
    EXPECT_EQ(rx(1), "28015000");
}

// Enter selects the cell text, so Delete empties it. The commit removes channel 2, the cursor
// stays on row 2, and the detail frame hides because the row has no channel.
TEST_F(GridEditTest, RemovedChannelTakesItsDetailFrameAlong) {
    QWidget* detail = child("detailFrame");
    setCurrentCell(1, 0);
    ASSERT_TRUE(detail->isVisible());
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Return);
    QTest::keyClick(editor(), Qt::Key_Delete);
    win->commitPendingEdit();
    EXPECT_EQ(rx(2), "<none>");
    EXPECT_EQ(currentRow(), 2);
    EXPECT_FALSE(detail->isVisible());
}

// The commit goes to channel 3, where the editor was opened, even though the cursor moved to
// channel 10 meanwhile.
TEST_F(GridEditTest, CommitGoesToTheEditedRowAfterTheCursorMoved) {
    setCurrentCell(2, 0);
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Return);
    QTest::keyClicks(editor(), "27.6");
    setCurrentCell(9, 0);
    win->commitPendingEdit();
    EXPECT_EQ(rx(3), "276000  ");
    EXPECT_EQ(rx(10), "<none>");
}

TEST_F(GridEditTest, ClosedWindowStopsListening) {
    win->close();
    // After closing, a document edit still stores "270000  " but the grid cell stays empty.
    SetChannelFrequency(ctx.doc, 0, 1, 9, "27.0");
    EXPECT_EQ(rx(9), "270000  ");
    EXPECT_EQ(cell(9), "") << "a closed window is no longer told about rows";
}

// Keeps only group A of band 0 in use, holding just channel 1, since this fixture adds no channel
// 2.
class LastChannelTest : public ChannelWindowTest {
protected:
    // Band CB keeps group A with its one channel; every other group is out of use.
    void SetUp() override {
        ChannelWindowTest::SetUp();
        for (int g = 2; g <= kGroups; ++g) {
            ctx.doc.RadioData.Opt.GroupValid(0, g) = 0;
            ctx.doc.ChCount(0, g) = 0;
        }
        open();
    }
};

TEST_F(LastChannelTest, BandsLastChannelCannotBeRemoved) {
    // Clearing the band's last channel is refused without any message: the prompter holds only the
    // later warning.
    typeInto(1, "");
    EXPECT_EQ(rx(1), "28015000");
    EXPECT_EQ(cell(1), "28.0150");
    EXPECT_EQ(ctx.doc.ChCount(0, 1), 1);

    // An out-of-band value over the last channel warns and keeps the channel. The same typing over
    // channel 2 in GridEditTest removed it.
    typeInto(1, "31");
    EXPECT_EQ(rx(1), "28015000");
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{kOutOfRange});
}

TEST_F(LastChannelTest, OnlyGroupInUseCannotBeSwitchedOff) {
    QComboBox* valid = combo("groupSwitch");
    valid->setFocus();
    // Up would move the switch off index 1; the only group in use must stay switched on.
    QTest::keyClick(valid, Qt::Key_Up);
    EXPECT_EQ(valid->currentIndex(), 1);
    EXPECT_EQ(ctx.doc.RadioData.Opt.GroupValid(0, 1), 1);
}

TEST_F(ChannelWindowTest, GroupLosingItsLastChannelGoesOutOfUseAndComesBackWithADefault) {
    open();
    // Index 1 of the group list is group B, which is also set as the work group so the test can
    // watch the work group move.
    pick("groupList", 1);  // B
    ctx.doc.RadioData.Opt.WorkGroupCB = 2;
    typeInto(1, "");

    // Clearing group B's only channel leaves it empty, switches it off, moves the work group to 1
    // and empties the work-channel list.
    EXPECT_EQ(ctx.doc.ChCount(0, 2), 0);
    EXPECT_EQ(ctx.doc.RadioData.Opt.GroupValid(0, 2), 0);
    EXPECT_EQ(combo("groupSwitch")->currentText().toStdString(), "OFF");
    EXPECT_EQ(ctx.doc.RadioData.Opt.WorkGroupCB, 1) << "work group moves to a group in use";
    EXPECT_EQ(combo("workChannel")->count(), 0);

    // The work channel is zeroed first, so the check after switching back on shows it being set to
    // 1.
    ctx.doc.RadioData.Opt.WorkChannel(0, 2) = 0;
    pick("groupSwitch", 1);
    EXPECT_EQ(ctx.doc.RadioData.Opt.GroupValid(0, 2), 1);
    // Switching the group on again creates channel 1 with 28.1450 and shows it at once.
    EXPECT_EQ(rx(1, 0, 2), "28145000");
    EXPECT_EQ(cell(1), "28.1450");
    EXPECT_EQ(ctx.doc.RadioData.Opt.WorkChannel(0, 2), 1);
    EXPECT_EQ(combo("workChannel")->currentText().toStdString(), "1");
}

}  // namespace
}  // namespace halvoric::testing
