// Changes in the channel window's lists are undo steps named by the list's
// label, after the band, group and, for a channel's own fields, the channel.

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "engine/document/datafile.h"
#include "engine/rules/channel_lists.h"
#include "ui/mainwindow/main_fixture.h"
#include "ui/mainwindow/window_helpers.h"

namespace halvoric::testing {
namespace {

// The main window with its channel window, active, so focus moves commit edits.
class ChannelUndoTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
        win->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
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
        grid->setCurrentIndex(grid->model()->index(row - 1, 1));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
    }
    QString cell(int row) const { return grid->model()->index(row - 1, 1).data().toString(); }
    int steps() { return win->history().stack().count(); }
    std::string undoText() const { return action("mnuUndo")->text().toStdString(); }

    QWidget* window = nullptr;
    QTableView* grid = nullptr;
};

TEST_F(ChannelUndoTest, StepsAreNamedByTheListsLabels) {
    // A second channel, so that the work channel has a choice.
    AppendChannel(ctx.doc, 2, ctx.doc.CurBand(), 1, "28.0650");
    RevalidateGroupRefs(ctx.doc, ctx.doc.CurBand(), 1);
    win->history().resync();
    grid->setCurrentIndex(grid->model()->index(0, 1));

    const std::pair<const char*, const char*> cases[] = {
        {"repeaterList", "&Undo HF A 1 REP"},    {"busyList", "&Undo HF A 1 BUSY"},
        {"hiCutList", "&Undo HF A 1 HI-CUT"},    {"rogerList", "&Undo HF A 1 roger"},
        {"publicList", "&Undo HF A 1 public"},   {"workChannel", "&Undo HF A work CHX"},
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
        EXPECT_EQ(action("mnuUndo")->text().toStdString(), step);
        action("mnuUndo")->trigger();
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
        EXPECT_FALSE(action("mnuUndo")->isEnabled());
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
    EXPECT_FALSE(action("mnuUndo")->isEnabled());
    EXPECT_EQ(action("mnuRedo")->text().toStdString(), "&Redo CB A 5 frequency");
    EXPECT_FALSE(IsModified(ctx.doc));
    EXPECT_TRUE(ctx.doc.ChannelData == before);
    EXPECT_EQ(cell(5), "") << "shown again where it was made";
}

}  // namespace
}  // namespace halvoric::testing
