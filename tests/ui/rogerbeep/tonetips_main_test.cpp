// The roger-beep window inside the frame: opened by menu and tree, once.

#include <QTabBar>

#include "ui/mainwindow/frmMain.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

// Starts the frame and opens the roger-beep window by menu action and again by tree node "N12".
// The frame must then hold one FrmToneTips, active, titled "Roger Beep", with 8 tabs and at least
// 553 px (8295/15) wide. Closing all must empty the child list.
TEST_F(MainWindowTest, RogerBeepCommandAndTreeNodeOpenTheToneWindowOnce) {
    frmMain& w = start();
    action("mnuToneTips")->trigger();
    w.TreeView1_NodeClick("N12");
    EXPECT_EQ(childWindows(), (std::vector<std::string>{"frmCommChInfo", "FrmToneTips"}));
    auto* tone = w.mdiArea()->activeSubWindow()->widget();
    EXPECT_EQ(tone->objectName(), "FrmToneTips");
    EXPECT_EQ(tone->windowTitle(), "Roger Beep");
    ASSERT_NE(tone->findChild<QTabBar*>("TabStrip1"), nullptr);
    EXPECT_EQ(tone->findChild<QTabBar*>("TabStrip1")->count(), 8);
    EXPECT_GE(tone->width(), 8295 / 15) << "room for the diagram";
    action("mnuCloseAll")->trigger();
    EXPECT_TRUE(waitFor([&] { return childWindows().empty(); }));
}

}  // namespace
}  // namespace halvoric::testing
