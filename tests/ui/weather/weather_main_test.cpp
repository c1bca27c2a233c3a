// The weather window inside the frame: a channel made and switched ON with
// the keyboard reaches the radio's memory ON.

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>

#include "engine/link/image.h"
#include "engine/text/texts.h"
#include "ui/mainwindow/main_fixture.h"
#include "ui/weather/WeatherWindow.h"

namespace halvoric::testing {
namespace {

// For each locale, a fresh context, simulated radio and first-time start are used, and every
// weather channel is marked unused so channel 3 is new. The grid is driven only by keys: Return
// opens the frequency line edit and commits the typed value, then Right and Return open the OFF/ON
// list, where Down picks ON. A write to the radio answered Ok must finish with success. The radio
// memory, decoded into a copy of the document, must then hold channel 3 used, at 162.475 MHz, ON
// and Wide.
TEST_F(MainWindowTest, AWeatherChannelMadeAndSwitchedOnIsOnInTheRadio) {
    for (const char* locale : {"en_US", "zh_CN"}) {
        SCOPED_TRACE(locale);
        freshContext();
        radio = SimRadio{};
        MainWindow& w = startFirstTime(locale);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const int lang = ctx.lang();
        for (int n = 1; n <= kWeatherChannels; ++n) {
            ctx.doc.RadioData.weather(n).Used = 0;
        }
        action("weatherAction")->trigger();
        auto* weather = w.findChild<WeatherWindow*>("WeatherWindow");
        ASSERT_NE(weather, nullptr);
        auto* grid = weather->findChild<QTableView*>("channelGrid");
        ASSERT_TRUE(grid->hasFocus());
        const auto openEditor = [grid] { return grid->indexWidget(grid->currentIndex()); };
        const auto shown = [grid](int row, int col) {
            return grid->model()->index(row, col).data().toString().toStdString();
        };

        // Channel 3: down to its frequency cell, type, then across to OFF/ON.
        QTest::keyClick(grid, Qt::Key_Down);
        // From the first frequency cell, two Downs reach model row 2, which is channel 3.
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Return);
        auto* frequency = qobject_cast<QLineEdit*>(openEditor());
        ASSERT_NE(frequency, nullptr);
        QTest::keyClicks(frequency, "162.475");
        QTest::keyClick(frequency, Qt::Key_Return);
        EXPECT_EQ(shown(2, 1), texts::TxtOff.str(lang)) << "a new channel starts OFF";
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Return);
        auto* onOff = qobject_cast<QComboBox*>(openEditor());
        ASSERT_NE(onOff, nullptr);
        QTest::keyClick(onOff, Qt::Key_Down);
        EXPECT_EQ(shown(2, 1), texts::TxtOn.str(lang));

        prompter.answers = {Answer::Ok};
        QSignalSpy ended(&w.radio(), &QtLinkHost::operationFinished);
        action("writeToRadioAction")->trigger();
        // The test waits for operationFinished, whose first argument is the success flag checked
        // next.
        ASSERT_TRUE(waitFor([&] { return !ended.isEmpty(); }));
        ASSERT_TRUE(ended.first().first().toBool());

        Document written = ctx.doc;
        DecodeImage(written, radio.memory);
        // Fields are Used, MHz, OnOff, Wide; Wide is 1 only because a new channel starts Wide.
        EXPECT_EQ(written.RadioData.weather(3), (WxChRec{1, 162.475, 1, 1}));
    }
}

}  // namespace
}  // namespace halvoric::testing
