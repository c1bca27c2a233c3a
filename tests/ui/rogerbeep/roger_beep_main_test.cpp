// The roger-beep window inside the frame: opened by menu and tree, once.

#include <QComboBox>
#include <QTabBar>

#include "engine/document/datafile.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

TEST_F(MainWindowTest, RogerBeepCommandAndTreeNodeOpenTheToneWindowOnce) {
    MainWindow& w = start();
    action("rogerBeepAction")->trigger();
    w.openNode("N12");
    EXPECT_EQ(childWindows(), (std::vector<std::string>{"ChannelWindow", "RogerBeepWindow"}));
    auto* tone = w.mdiArea()->activeSubWindow()->widget();
    EXPECT_EQ(tone->objectName(), "RogerBeepWindow");
    EXPECT_EQ(tone->windowTitle(), "Roger Beep");
    ASSERT_NE(tone->findChild<QTabBar*>("sequenceTabs"), nullptr);
    EXPECT_EQ(tone->findChild<QTabBar*>("sequenceTabs")->count(), 8);
    EXPECT_GE(tone->width(), 8295 / 15) << "room for the diagram";
    action("closeAllAction")->trigger();
    EXPECT_TRUE(waitFor([&] { return childWindows().empty(); }));
}

TEST_F(MainWindowTest, AStoredFrequencyWithoutAnEntryIsShownAndKeptThroughAFileUntilPicked) {
    for (const char* locale : {"en_US", "zh_CN"}) {
        SCOPED_TRACE(locale);
        freshContext();
        startFirstTime(locale);
        ToneStep& step = ctx.doc.RadioData.tone(1).Step[0];
        step = {25, 10};  // 250 Hz: the list starts at 400
        const std::string file = (root / "stored.dat").string();
        prompter.files = {file};
        action("saveAsAction")->trigger();
        action("newWithoutAskingAction")->trigger();  // New
        ASSERT_NE(ctx.doc.RadioData.tone(1).Step[0].FreqCode, 25);
        prompter.files = {file};
        action("openAction")->trigger();
        ASSERT_EQ(ctx.doc.CurFileName, file);

        action("rogerBeepAction")->trigger();
        auto* tone = win->mdiArea()->activeSubWindow()->widget();
        auto* frequency = tone->findChild<QComboBox*>("stepFrequency_1");
        ASSERT_NE(frequency, nullptr);
        EXPECT_EQ(frequency->currentText(),
                  ctx.lang() == 1 ? "250 Hz (stored)" : "250 Hz（存储值）");
        EXPECT_EQ(ctx.doc.RadioData.tone(1).Step[0].FreqCode, 25);
        EXPECT_FALSE(IsModified(ctx.doc)) << "showing a value changes nothing";

        frequency->setFocus();
        QTest::keyClick(frequency, Qt::Key_Home);
        EXPECT_EQ(frequency->currentText(), ctx.lang() == 1 ? "None" : "无");
        EXPECT_EQ(ctx.doc.RadioData.tone(1).Step[0].FreqCode, 0);
        EXPECT_TRUE(IsModified(ctx.doc));
    }
}

}  // namespace
}  // namespace halvoric::testing
