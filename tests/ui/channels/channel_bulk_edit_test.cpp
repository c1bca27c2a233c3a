// Several channels at once in the channel grid, driven as a person does:
// clicks and Shift/Ctrl keys to select, the keys and the Edit menu for the
// commands, the windows they open answered while their own event loop runs,
// and the real clipboard.

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTimer>

#include "engine/link/image.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"
#include "ui/common/WindowHelpers.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

class ChannelBulkEditTest : public MainWindowTest {
protected:
    void open() {
        start();
        win->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
        QMdiSubWindow* sub = FindChildWindow(win->mdiArea(), QStringLiteral("ChannelWindow"));
        ASSERT_NE(sub, nullptr);
        window = sub->widget();
        grid = part<QTableView>(window, "channelGrid");
        band = ctx.doc.CurBand();
    }
    // The offscreen platform has no window manager to give the frame back
    // its activation once a window it opened has gone.
    void reactivate() {
        win->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    }
    QRect cell(int chn) const { return grid->visualRect(grid->model()->index(chn - 1, 0)); }
    void click(int chn, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell(chn).center());
    }
    // A click on the channel number in the row header.
    void clickNumber(int chn, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QHeaderView* numbers = grid->verticalHeader();
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, modifiers,
                          QPoint(numbers->width() / 2, numbers->sectionViewportPosition(chn - 1) +
                                                           numbers->sectionSize(chn - 1) / 2));
    }
    // Shift+Down from the row clicked: rows first..last selected.
    void selectRows(int first, int last) {
        click(first);
        for (int chn = first; chn < last; ++chn) {
            QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
        }
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        grid->setFocus();
        QTest::keyClick(grid, k, modifiers);
    }
    // The group's channels as "number=frequency", in number order.
    std::vector<std::string> channels(int group) const {
        std::vector<std::string> out;
        for (int chn = 1; chn <= kSlots; ++chn) {
            if (const int slot = FindChannelSlot(ctx.doc, chn, band, group); slot > 0) {
                const ChannelRec& rec = ctx.doc.ChannelData(band, slot, group);
                out.push_back(std::to_string(chn) + "=" +
                              FreqFromStored(ctx.doc, rec.RxFreq.str()));
            }
        }
        return out;
    }
    ChannelRec& record(int chn, int group = 1) {
        return ctx.doc.ChannelData(band, FindChannelSlot(ctx.doc, chn, band, group), group);
    }
    std::string undoText() const { return action("undoAction")->text().toStdString(); }
    // The rows selected, ascending, and the detail frame's channel.
    std::vector<int> selectedRows() const {
        std::vector<int> rows;
        for (const QModelIndex& index : grid->selectionModel()->selectedRows(0)) {
            rows.push_back(index.row() + 1);
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    int currentRow() const { return grid->currentIndex().row() + 1; }
    std::string detailTitle() const {
        return part<QGroupBox>(window, "detailFrame")->title().toStdString();
    }
    // After a refill: one row selected, the current one, and the detail frame on it.
    void expectOnlyCurrentRowSelected(const char* after) const {
        EXPECT_EQ(selectedRows(), std::vector<int>{currentRow()}) << after;
        EXPECT_EQ(detailTitle(), "More Information -- CH " + std::to_string(currentRow())) << after;
    }

    // Select all, then Fill Frequencies from 28.0050 by the default step.
    void fillWholeGroup() {
        key(Qt::Key_A, Qt::ControlModifier);
        whenModalOpens([](QWidget* dialog) {
            auto* start = part<QLineEdit>(dialog, "fillStart");
            EXPECT_EQ(part<QDoubleSpinBox>(dialog, "fillStep")->value(), 10.0);
            start->selectAll();
            QTest::keyClicks(start, "28.0050");
            QTest::keyClick(start, Qt::Key_Return);
        });
        action("fillFrequenciesAction")->trigger();
        reactivate();
        // Whatever the template held: TSQ 67.0 and everything else off.
        for (int chn = 1; chn <= kSlots; ++chn) {
            ChannelRec& rec = record(chn);
            rec.Tsq = 1;
            rec.Rep = rec.Public = rec.Busy = rec.HiCut = rec.RogerTone = 0;
        }
        win->history().resync();
    }

    QWidget* window = nullptr;
    QTableView* grid = nullptr;
    int band = 0;
};

TEST_F(ChannelBulkEditTest, FillCopyAndPasteIntoAnotherGroupAreOneUndoStepEach) {
    open();
    ASSERT_EQ(band, 1) << "the template opens on the HF band";
    fillWholeGroup();
    EXPECT_EQ(undoText(), "&Undo Fill 40 frequencies");
    ASSERT_EQ(channels(1).size(), 40u);
    EXPECT_EQ(channels(1).front(), "1=28.0050");
    EXPECT_EQ(channels(1).back(), "40=28.3950");
    const std::vector<std::string> filled = channels(1);

    record(3).Tsq = 12;
    const std::string copied =
        "Channel\tFrequency\tTSQ\tREP\tPublic\tBusy\tHiCut\tRoger\n"
        "2\t28.0150\t67.0\tOFF\tOFF\tOFF\tOFF\tOFF\n"
        "3\t28.0250\t100.0\tOFF\tOFF\tOFF\tOFF\tOFF\n"
        "4\t28.0350\t67.0\tOFF\tOFF\tOFF\tOFF\tOFF\n";
    clickNumber(2);
    clickNumber(4, Qt::ShiftModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), copied)
        << "rows chosen by their numbers";
    QGuiApplication::clipboard()->clear();
    selectRows(2, 4);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), copied) << "and by the keys";

    // Group B, row 5: the three channels arrive as 5, 6 and 7.
    auto* groups = part<QComboBox>(window, "groupList");
    groups->setFocus();
    QTest::keyClick(groups, Qt::Key_Down);
    ASSERT_EQ(groups->currentText(), "B");
    const std::vector<std::string> groupB = channels(2);
    click(5);
    key(Qt::Key_V, Qt::ControlModifier);
    std::vector<std::string> expected = groupB;
    for (const char* c : {"5=28.0150", "6=28.0250", "7=28.0350"}) {
        expected.push_back(c);
    }
    std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a) < std::stoi(b);
    });
    EXPECT_EQ(channels(2), expected);
    EXPECT_EQ(record(6, 2).Tsq, 12);
    EXPECT_EQ(grid->model()->index(5, 0).data().toString(), "28.0250") << "shown at once";
    EXPECT_EQ(undoText(), "&Undo Paste 3 channels");
    EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), 3) << "the pasted rows selected";

    // One undo takes all three away, and only them.
    action("undoAction")->trigger();
    EXPECT_EQ(channels(2), groupB);
    EXPECT_EQ(channels(1), filled);
}

TEST_F(ChannelBulkEditTest, APasteWithOneBadRowIsRefusedWholeAndNamesTheRow) {
    open();
    fillWholeGroup();
    const std::vector<std::string> before = channels(1);
    const std::string step = undoText();
    QGuiApplication::clipboard()->setText("28.5000\n29.8000\n28.5100\n");
    click(10);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(prompter.texts(),
              std::vector<std::string>{
                  "Row 2 of the clipboard, for channel 11: frequency 29.8000 is outside the HF "
                  "band 28.0000 - 29.6950 MHz\r\nNothing was pasted."});
    EXPECT_EQ(channels(1), before);
    EXPECT_EQ(undoText(), step);

    // Past the group's end, counted from the row the paste starts at.
    prompter.shown.clear();
    QGuiApplication::clipboard()->setText("28.5000\n28.5100\n");
    click(40);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(prompter.texts(),
              std::vector<std::string>{"Row 2 of the clipboard, for channel 41: the group ends at "
                                       "channel 40\r\nNothing was pasted."});
    EXPECT_EQ(channels(1), before);
}

TEST_F(ChannelBulkEditTest, EditSelectedSetsTheTickedSettingsOfEightChannelsInOneStep) {
    open();
    fillWholeGroup();
    // The roger list names valid sequences only: "OFF", then their numbers.
    const std::vector<std::string> rogers = RogerList(ctx.doc, kEnglish);
    ASSERT_GT(rogers.size(), 1u);
    record(3).RogerTone = static_cast<int16_t>(std::stoi(rogers.back()));
    win->history().resync();
    click(3);
    click(10, Qt::ShiftModifier);
    ASSERT_TRUE(action("editSelectedChannelsAction")->isEnabled());
    whenModalOpens([&rogers](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Edit 8 Channels");
        EXPECT_EQ(part<QComboBox>(dialog, "rogerList")->currentText().toStdString(), rogers.back())
            << "the first channel's roger beep";
        // Tick, Tab to the list, walk it with the arrow keys: TSQ 71.9, BUSY ON.
        // The keys go to the window's own focus: the frame may still hold the
        // application's, as the offscreen platform hands activation over late.
        part<QCheckBox>(dialog, "tsqTick")->setFocus();
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Space);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Down);
        part<QCheckBox>(dialog, "busyTick")->setFocus();
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Space);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Down);
        EXPECT_FALSE(part<QComboBox>(dialog, "hiCutList")->isEnabled()) << "not ticked";
        // Roger: OFF, then the first valid sequence.
        part<QCheckBox>(dialog, "rogerTick")->setFocus();
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Space);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Home);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Down);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    action("editSelectedChannelsAction")->trigger();
    reactivate();
    const int firstSequence = std::stoi(rogers[1]);
    for (int chn = 1; chn <= 12; ++chn) {
        const bool edited = chn >= 3 && chn <= 10;
        EXPECT_EQ(record(chn).Tsq, edited ? 2 : 1) << chn;
        EXPECT_EQ(record(chn).Busy, edited ? 1 : 0) << chn;
        EXPECT_EQ(record(chn).HiCut, 0) << chn;
        EXPECT_EQ(record(chn).RogerTone, edited ? firstSequence : 0) << chn;
    }
    EXPECT_EQ(undoText(), "&Undo Edit 8 channels");
    action("undoAction")->trigger();
    EXPECT_EQ(record(5).Tsq, 1);
    EXPECT_EQ(record(5).Busy, 0);
}

TEST_F(ChannelBulkEditTest, CutAndDeleteKeepTheBandsLastChannelAndTheMenusFollowTheGrid) {
    open();
    fillWholeGroup();
    // Only group A of the band stays in use, so its last channel must stay.
    for (int g = 2; g <= kGroups; ++g) {
        ctx.doc.RadioData.Opt.GroupValid(band, g) = 0;
    }
    selectRows(1, 3);
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(channels(1).size(), 37u);
    EXPECT_EQ(QGuiApplication::clipboard()->text().count('\n'), 4);
    EXPECT_EQ(undoText(), "&Undo Cut 3 channels");

    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    EXPECT_EQ(channels(1), std::vector<std::string>{"40=28.3950"});
    EXPECT_EQ(prompter.texts(),
              std::vector<std::string>{"Channel 40 is the last channel of the band and stays."});
    EXPECT_EQ(undoText(), "&Undo Delete 36 channels");

    // An empty row: nothing to delete or edit, but it can be filled or pasted into.
    click(5);
    EXPECT_FALSE(action("deleteChannelsAction")->isEnabled());
    EXPECT_FALSE(action("editSelectedChannelsAction")->isEnabled());
    EXPECT_TRUE(action("fillFrequenciesAction")->isEnabled());
    EXPECT_TRUE(action("pasteChannelsAction")->isEnabled());
    // The grid's context menu offers the same commands.
    QStringList offered;
    for (QAction* a : grid->actions()) {
        if (!a->isSeparator()) {
            offered << a->objectName();
        }
    }
    EXPECT_EQ(offered, QStringList({"cutChannels", "copyChannels", "pasteChannels",
                                    "deleteChannels", "selectAllChannels", "fillFrequencies",
                                    "fillFromPlan", "editSelectedChannels"}));
    // Shift+F10 opens it from the keyboard.
    QStringList shown;
    QTimer::singleShot(100, [&shown] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions()) {
                if (!a->isSeparator()) {
                    shown << a->objectName();
                }
            }
            menu->close();
        }
    });
    key(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(shown, offered);

    // Another editor in front: the Edit menu's channel commands rest.
    action("optionsAction")->trigger();
    EXPECT_FALSE(action("copyChannelsAction")->isEnabled());
    EXPECT_FALSE(action("pasteChannelsAction")->isEnabled());
}

// Undo and redo refill the grid while Ctrl is still held: the selection is
// the current row alone, and the commands that follow act on that row only.
TEST_F(ChannelBulkEditTest, UndoAndRedoLeaveTheCurrentRowAloneSelected) {
    open();
    fillWholeGroup();
    click(3);
    key(Qt::Key_Delete);
    ASSERT_EQ(channels(1).size(), 39u);
    key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(channels(1).size(), 40u);
    expectOnlyCurrentRowSelected("undo of a delete");
    const int current = currentRow();
    key(Qt::Key_Delete);
    EXPECT_EQ(channels(1).size(), 39u) << "one channel deleted, not two";
    EXPECT_EQ(FindChannelSlot(ctx.doc, current, band, 1), 0);
    key(Qt::Key_Z, Qt::ControlModifier);

    // Paste at row 5, click row 9, undo: the copy takes the current row only.
    QGuiApplication::clipboard()->setText("28.5000\n28.5100\n");
    click(5);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), (std::vector<int>{5, 6})) << "the pasted rows";
    click(9);
    key(Qt::Key_Z, Qt::ControlModifier);
    expectOnlyCurrentRowSelected("undo of a paste");
    key(Qt::Key_Y, Qt::ControlModifier);
    expectOnlyCurrentRowSelected("redo of a paste");
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().count('\n'), 2) << "header and one channel";

    // A detail change goes to the row shown, which is the row selected.
    const int shown = currentRow();
    const int16_t tsq = record(shown).Tsq;
    auto* tsqList = part<QComboBox>(window, "tsqList");
    tsqList->setFocus();
    QTest::keyClick(tsqList, Qt::Key_Down);
    EXPECT_EQ(record(shown).Tsq, tsq + 1);
}

// Paste starts at the top row of the selection, and a copy with a gap keeps it.
TEST_F(ChannelBulkEditTest, PasteGoesToTheTopOfTheSelectionAndKeepsTheCopysGaps) {
    open();
    fillWholeGroup();
    const std::vector<std::string> before = channels(1);
    QGuiApplication::clipboard()->setText("28.5000\n28.5100\n");
    click(2);
    click(4, Qt::ShiftModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(channels(1)[1], "2=28.5000");
    EXPECT_EQ(channels(1)[2], "3=28.5100");
    EXPECT_EQ(channels(1)[3], before[3]) << "channel 4 untouched";

    click(1);
    click(3, Qt::ControlModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    click(10);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(channels(1)[9], "10=" + before[0].substr(2));
    EXPECT_EQ(channels(1)[10], before[10]) << "the gap: channel 11 untouched";
    EXPECT_EQ(channels(1)[11], "12=28.5100");
    EXPECT_EQ(selectedRows(), (std::vector<int>{10, 12}));
    EXPECT_EQ(currentRow(), 10);

    // Two columns without a header: Frequency and TSQ.
    QGuiApplication::clipboard()->setText("28.7200\t88.5\n");
    click(20);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{});
    EXPECT_EQ(channels(1)[19], "20=28.7200");
    EXPECT_EQ(record(20).Tsq, 8);
}

TEST_F(ChannelBulkEditTest, EditSelectedNamesOneChannelInTheSingular) {
    open();
    fillWholeGroup();
    click(3);
    QString title;
    whenModalOpens([&title](QWidget* dialog) {
        title = dialog->windowTitle();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    action("editSelectedChannelsAction")->trigger();
    EXPECT_EQ(title, "Edit 1 Channel");

    QStringList fillTexts;
    whenModalOpens([&fillTexts](QWidget* dialog) {
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            fillTexts << label->text();
        }
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    action("fillFrequenciesAction")->trigger();
    EXPECT_TRUE(fillTexts.contains("Give the selected channel a frequency."))
        << fillTexts.join('|').toStdString();
}

// An erased radio's emergency record: a typed frequency shows and is written.
TEST_F(ChannelBulkEditTest, ATypedEmergencyFrequencyShowsOnAnErasedRecord) {
    open();
    ChannelRec& emergency = ctx.doc.RadioData.EmgCh[static_cast<std::size_t>(band)];
    emergency.ChValid = 0;
    emergency.RxFreq = std::string("FFFFFFFF");
    auto* groups = part<QComboBox>(window, "groupList");
    groups->setFocus();
    QTest::keyClick(groups, Qt::Key_End);
    ASSERT_EQ(groups->currentText(), "EMG");
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "");
    click(1);
    key(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "28.5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{});
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "28.5000");
    EXPECT_EQ(emergency.ChValid, 1);
    RadioImage image;
    PrepareImage(image);
    EncodeImage(ctx.doc, image);
    Document back = ctx.doc;
    DecodeImage(back, image);
    EXPECT_EQ(
        FreqFromStored(back, back.RadioData.EmgCh[static_cast<std::size_t>(band)].RxFreq.str()),
        "28.5000");
}

}  // namespace
}  // namespace halvoric::testing
