// The channel window opens whole in the main window of its default size, in
// either language: CJK labels are a little taller than Latin ones.

#include <QScrollBar>

#include "ui/common/WindowHelpers.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

TEST_F(MainWindowTest, ChannelWindowFitsTheDefaultMainWindowInEitherLanguage) {
    for (const char* locale : {"en_US", "zh_CN"}) {
        SCOPED_TRACE(locale);
        freshContext();
        MainWindow& w = startFirstTime(locale);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QMdiArea* area = w.mdiArea();
        QMdiSubWindow* channels = FindChildWindow(area, QStringLiteral("ChannelWindow"));
        ASSERT_NE(channels, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return area->viewport()->rect().contains(channels->geometry());
        })) << "frame "
            << channels->geometry().bottom() << " below the area's "
            << area->viewport()->rect().bottom();
        EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    }
}

}  // namespace
}  // namespace halvoric::testing
