// The main window's size: its minimum, an MDI area that scrolls to a child
// window larger than itself, status bar panels that show their whole texts,
// and Qt's own texts in the program's language.

#include <QDialogButtonBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>

#include "engine/text/text_entry.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

using MainLayoutTest = MainWindowTest;

TEST_F(MainLayoutTest, SmallWindowKeepsItsMenusAndScrollsToTheChildWindow) {
    MainWindow& w = start();
    w.resize(100, 80);
    QScrollBar* across = w.mdiArea()->horizontalScrollBar();
    QScrollBar* down = w.mdiArea()->verticalScrollBar();
    // The area shows its scroll bars once it has laid out the child again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return across->isVisible() || down->isVisible(); }));
    // The menu bar still fits on one line, and the tree panel beside a usable area.
    EXPECT_GE(w.width(), w.menuBar()->sizeHint().width());
    EXPECT_GE(w.mdiArea()->width(), 300);
    EXPECT_GE(w.mdiArea()->height(), 200);

    QMdiSubWindow* child = w.mdiArea()->subWindowList().value(0);
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(child->width() > w.mdiArea()->viewport()->width() ||
                child->height() > w.mdiArea()->viewport()->height())
        << "the channel window is larger than the small area";
    // Scrolled to the end, the far corner of the child window is in view.
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    static_cast<void>(QTest::qWaitFor([&] {
        return child->geometry().right() <= w.mdiArea()->viewport()->width() &&
               child->geometry().bottom() <= w.mdiArea()->viewport()->height();
    }));
    const QRect inView = child->geometry();
    EXPECT_LE(inView.right(), w.mdiArea()->viewport()->width());
    EXPECT_LE(inView.bottom(), w.mdiArea()->viewport()->height());
}

TEST_F(MainLayoutTest, StatusBarPanelsShowTheirWholeTextsAtTheDefaultSize) {
    for (const char* locale : {"en_US", "zh_CN"}) {
        SCOPED_TRACE(locale);
        freshContext();
        ports = {"ttyS0", "ttyUSB0"};
        MainWindow& w = startFirstTime(locale);
        ASSERT_EQ(w.size(), QSize(14500 / 15, 10500 / 15)) << "the default size";
        // The status bar lays its panels out once the window is shown.
        ASSERT_TRUE(QTest::qWaitFor([&w] {
            auto* last = w.findChild<QLabel*>("statusTime");
            return last != nullptr && last->isVisible() && last->width() > 0;
        }));
        for (const char* name : {"statusRadio", "statusPort", "statusDate", "statusTime"}) {
            auto* panel = w.findChild<QLabel*>(name);
            ASSERT_NE(panel, nullptr) << name;
            ASSERT_FALSE(panel->text().isEmpty()) << name;
            EXPECT_TRUE(panel->isVisible()) << name;
            EXPECT_GE(panel->contentsRect().width(),
                      panel->fontMetrics().horizontalAdvance(panel->text()))
                << panel->text().toStdString();
        }
    }
}

// Standard buttons that come from Qt itself speak the program's language,
// and go back to English with it.
TEST_F(MainLayoutTest, QtsOwnTextsFollowTheLanguage) {
    startFirstTime("zh_CN");
    QDialogButtonBox chinese(QDialogButtonBox::Save | QDialogButtonBox::Discard);
    EXPECT_EQ(chinese.button(QDialogButtonBox::Save)->text(), QString::fromUtf8("保存"));

    ctx.doc.LangIdx = kEnglish;
    win->applyChosenLanguage();
    QDialogButtonBox english(QDialogButtonBox::Save | QDialogButtonBox::Discard);
    EXPECT_EQ(english.button(QDialogButtonBox::Save)->text(), "Save");
}

}  // namespace
}  // namespace halvoric::testing
