// Changes in the channel window's lists are undo steps named by the list's
// label, after the band, group and, for a channel's own fields, the channel.

#include <QComboBox>
#include <QTableView>

#include "engine/rules/channel_lists.h"
#include "ui/mainwindow/main_fixture.h"
#include "ui/mainwindow/window_helpers.h"

namespace halvoric::testing {
namespace {

TEST_F(MainWindowTest, ChannelWindowStepsAreNamedByTheListsLabels) {
    start();
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    QMdiSubWindow* sub = FindChildWindow(win->mdiArea(), QStringLiteral("ChannelWindow"));
    ASSERT_NE(sub, nullptr);
    auto* grid = sub->widget()->findChild<QTableView*>("channelGrid");
    ASSERT_NE(grid, nullptr);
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
        auto* list = sub->widget()->findChild<QComboBox*>(name);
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

}  // namespace
}  // namespace halvoric::testing
