// Changes in the channel window's lists are undo steps named by the list's
// label, after the band, group and, for a channel's own fields, the channel;
// what the window only shows is never a step.

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <fstream>

#include "engine/document/csv.h"
#include "engine/document/datafile.h"
#include "engine/document/document_state.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/edits.h"
#include "ui/common/WindowHelpers.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

// The main window with its channel window, active, so focus moves commit edits.
class ChannelUndoTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        startActive();
        QMdiSubWindow* sub = FindChildWindow(win->mdiArea(), QStringLiteral("ChannelWindow"));
        ASSERT_NE(sub, nullptr);
        window = sub->widget();
        grid = window->findChild<QTableView*>("channelGrid");
        ASSERT_NE(grid, nullptr);
    }
    void pick(const char* name, const QString& entry) {
        auto* list = window->findChild<QComboBox*>(name);
        ASSERT_NE(list, nullptr);
        const int index = list->findText(entry, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << entry.toStdString();
        list->setFocus();
        for (int guard = 0; list->currentIndex() != index && guard < list->count(); ++guard) {
            QTest::keyClick(list, list->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
        ASSERT_EQ(list->currentIndex(), index) << name;
    }
    void enterOnRow(int row) {
        grid->setCurrentIndex(grid->model()->index(row - 1, 0));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
    }
    QString cell(int row) const { return grid->model()->index(row - 1, 0).data().toString(); }
    // Ctrl+Z or Ctrl+Y where the keyboard is, as a person presses it.
    static void press(Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, Qt::ControlModifier);
    }
    int steps() { return win->history().stack().count(); }
    std::string undoText() const { return action("undoAction")->text().toStdString(); }

    QWidget* window = nullptr;
    QTableView* grid = nullptr;
};

TEST_F(ChannelUndoTest, StepsAreNamedByTheListsLabels) {
    // A second channel, so that the work channel has a choice.
    AppendChannel(ctx.doc, 2, ctx.doc.CurBand(), 1, "28.0650");
    RevalidateGroupRefs(ctx.doc, ctx.doc.CurBand(), 1);
    win->history().resync();
    grid->setCurrentIndex(grid->model()->index(0, 0));

    const std::pair<const char*, const char*> cases[] = {
        {"repeaterList", "&Undo HF A 1 REP"},      {"busyList", "&Undo HF A 1 BUSY"},
        {"hiCutList", "&Undo HF A 1 HI-CUT"},      {"rogerList", "&Undo HF A 1 roger"},
        {"publicList", "&Undo HF A 1 public"},     {"workChannel", "&Undo HF A work CHX"},
        {"groupSwitch", "&Undo HF A group Valid"},
    };
    for (const auto& [name, step] : cases) {
        SCOPED_TRACE(name);
        auto* list = window->findChild<QComboBox*>(name);
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->count(), 1);
        const int before = list->currentIndex();
        list->setFocus();
        QTest::keyClick(list, before + 1 < list->count() ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_NE(list->currentIndex(), before);
        EXPECT_EQ(action("undoAction")->text().toStdString(), step);
        action("undoAction")->trigger();
        EXPECT_EQ(list->currentIndex(), before) << "undone, and shown again";
    }
}

// What the window shows is not an edit: choosing the band, the group or a
// row leaves no step and no modified document, and Ctrl+Z still undoes the
// edit made before looking elsewhere.
TEST_F(ChannelUndoTest, ChoosingBandAndGroupIsNoStep) {
    ASSERT_FALSE(IsModified(ctx.doc));
    const std::pair<const char*, const char*> moves[] = {
        {"bandList", "CB"}, {"groupList", "C"}, {"bandList", "HF"},
        {"groupList", "C"}, {"bandList", "CB"},
    };
    for (const auto& [list, entry] : moves) {
        SCOPED_TRACE(std::string(list) + " " + entry);
        pick(list, QString::fromLatin1(entry));
        EXPECT_EQ(steps(), 0);
        EXPECT_FALSE(action("undoAction")->isEnabled());
        EXPECT_EQ(undoText(), "&Undo");
        EXPECT_FALSE(IsModified(ctx.doc));
    }
    // The next opening shows where the person left off.
    EXPECT_EQ(ctx.doc.RadioData.CurBand, 0);
    EXPECT_EQ(ctx.doc.RadioData.CurGroup[0], 3);
    EXPECT_EQ(ctx.doc.RadioData.CurGroup[1], 3);
}

TEST_F(ChannelUndoTest, EnterTwiceOnAnEmptyRowIsNoStep) {
    pick("bandList", "CB");
    ASSERT_EQ(cell(9), "");
    const ChannelArray before = ctx.doc.ChannelData;
    enterOnRow(9);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    ASSERT_NE(editor, nullptr) << "the first Enter opens the cell";
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().row(), 9) << "the second goes on to row 10";
    EXPECT_TRUE(ctx.doc.ChannelData == before);
    EXPECT_EQ(steps(), 0);
    EXPECT_EQ(undoText(), "&Undo");
    EXPECT_FALSE(IsModified(ctx.doc));
}

TEST_F(ChannelUndoTest, CtrlZUndoesTheEditNotTheLookingAround) {
    pick("bandList", "CB");
    pick("groupList", "A");
    const ChannelArray before = ctx.doc.ChannelData;
    enterOnRow(5);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "27.015");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(cell(5), "27.0150");
    ASSERT_TRUE(IsModified(ctx.doc));
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(undoText(), "&Undo CB A 5 frequency");

    pick("groupList", "C");
    pick("bandList", "HF");
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(undoText(), "&Undo CB A 5 frequency");

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(steps(), 1);
    EXPECT_FALSE(action("undoAction")->isEnabled());
    EXPECT_EQ(action("redoAction")->text().toStdString(), "&Redo CB A 5 frequency");
    EXPECT_FALSE(IsModified(ctx.doc));
    EXPECT_TRUE(ctx.doc.ChannelData == before);
    EXPECT_EQ(cell(5), "") << "shown again where it was made";
}

// A detail changed on a row other than the one opened last: undo and redo
// bring back the group and that row, with the value they put back.
TEST_F(ChannelUndoTest, UndoAndRedoShowTheRowOfADetailChange) {
    pick("groupList", "B");
    enterOnRow(5);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "28.5");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(cell(5), "28.5000");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 0)).center());
    auto* tsq = window->findChild<QComboBox*>("tsqList");
    const int was = tsq->currentIndex();
    pick("tsqList", tsq->itemText(was + 3));
    ASSERT_EQ(undoText(), "&Undo HF B 1 TSQ");
    pick("groupList", "C");

    press(Qt::Key_Z);
    EXPECT_EQ(window->findChild<QComboBox*>("groupList")->currentText(), "B");
    EXPECT_EQ(grid->currentIndex().row(), 0) << "the row of the change";
    EXPECT_EQ(tsq->currentIndex(), was);
    pick("groupList", "D");
    press(Qt::Key_Y);
    EXPECT_EQ(window->findChild<QComboBox*>("groupList")->currentText(), "B");
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(tsq->currentIndex(), was + 3);
}

TEST_F(ChannelUndoTest, CtrlZRightAfterAPasteTakesThePastedChannelsAway) {
    const ChannelArray before = ctx.doc.ChannelData;
    QGuiApplication::clipboard()->setText("28.5000\n28.5100\n");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(4, 0)).center());
    press(Qt::Key_V);
    ASSERT_EQ(cell(6), "28.5100");
    EXPECT_EQ(undoText(), "&Undo Paste 2 channels");

    press(Qt::Key_Z);
    EXPECT_TRUE(ctx.doc.ChannelData == before);
    EXPECT_EQ(cell(5), "");
    EXPECT_EQ(steps(), 1);
    EXPECT_FALSE(action("undoAction")->isEnabled());
    EXPECT_FALSE(IsModified(ctx.doc));
    press(Qt::Key_Y);
    EXPECT_EQ(cell(5), "28.5000");
    EXPECT_EQ(undoText(), "&Undo Paste 2 channels");
}

// The import shows the group it filled; Ctrl+Z at once takes the channels
// away and shows the group the person was looking at.
TEST_F(ChannelUndoTest, CtrlZRightAfterAnImportUndoesTheImportAndShowsWhereItWasMade) {
    const Document before = ctx.doc;
    const std::string csv = (root / "channels.csv").string();
    std::ofstream(csv) << kCsvHeader << "\nHF,B,7,28.2050,Off,OFF,OFF,OFF,OFF,OFF\n";
    auto* groups = window->findChild<QComboBox*>("groupList");
    ASSERT_EQ(groups->currentText(), "A");

    prompter.files = {csv};
    action("importCsvAction")->trigger();
    window = FindChildWindow(win->mdiArea(), QStringLiteral("ChannelWindow"))->widget();
    groups = window->findChild<QComboBox*>("groupList");
    ASSERT_EQ(groups->currentText(), "B") << "the group the channels went to";
    ASSERT_EQ(undoText(), "&Undo Import Channels from CSV");

    press(Qt::Key_Z);
    EXPECT_TRUE(ctx.doc.ChannelData == before.ChannelData);
    EXPECT_TRUE(ctx.doc.RadioData == before.RadioData) << "and the view it was made from";
    EXPECT_EQ(groups->currentText(), "A");
    EXPECT_FALSE(action("undoAction")->isEnabled());
    EXPECT_EQ(action("redoAction")->text().toStdString(), "&Redo Import Channels from CSV");
    press(Qt::Key_Y);
    EXPECT_EQ(groups->currentText(), "B");
    EXPECT_GT(FindChannelSlot(ctx.doc, 7, 1, 2), 0);
}

// A document that arrives with stale references (an erased radio's work
// group, a work and an emergency channel that do not exist) and a frequency
// field that is no number: the engine settles the references as it arrives,
// the field is reported once; showing it, group after group, writes nothing
// and says nothing.
TEST_F(ChannelUndoTest, ShowingADocumentWritesNothingToIt) {
    OptionRec& opt = ctx.doc.RadioData.Opt;
    opt.WorkGroupHF = 256;
    opt.WorkChannel(1, 2) = 12;
    opt.GroupEmgCh(1, 3) = 30;
    ctx.doc.ChannelData(1, 1, 4).RxFreq = std::string("28.1x500");
    const std::string file = (root / "erased.dat").string();
    prompter.files = {file};
    action("saveAsAction")->trigger();
    action("newWithoutAskingAction")->trigger();
    prompter.files = {file};
    prompter.shown.clear();
    action("openAction")->trigger();
    ASSERT_EQ(ctx.doc.CurFileName, file);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"Not IsNumeric"});
    prompter.shown.clear();

    // What the engine alone makes of the file.
    Context alone;
    alone.prompter = &prompter;
    alone.paths = ctx.paths;
    alone.versions = ctx.versions;
    alone.doc.CurFileName = file;
    ASSERT_EQ(OpenDataFile(alone), LoadResult::Ok);
    SettleReferences(alone.doc);
    ASSERT_EQ(alone.doc.RadioData.Opt.WorkGroupHF, 1);
    EXPECT_TRUE(ctx.doc.RadioData == alone.doc.RadioData) << "the windows filled, nothing more";
    EXPECT_TRUE(ctx.doc.ChannelData == alone.doc.ChannelData);

    const int stepsAfterOpen = steps();
    const bool modifiedAfterOpen = IsModified(ctx.doc);
    const DocumentState opened = CaptureState(ctx.doc, false);
    window = FindChildWindow(win->mdiArea(), QStringLiteral("ChannelWindow"))->widget();
    for (const char* band : {"CB", "HF"}) {
        pick("bandList", QString::fromLatin1(band));
        for (const char* group :
             {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "EMG"}) {
            pick("groupList", QString::fromLatin1(group));
        }
    }
    EXPECT_TRUE(CaptureState(ctx.doc, false).sameContent(opened));
    EXPECT_EQ(steps(), stepsAfterOpen);
    EXPECT_EQ(IsModified(ctx.doc), modifiedAfterOpen);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{}) << "nothing said while showing";
}

}  // namespace
}  // namespace halvoric::testing
