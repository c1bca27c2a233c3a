// The windowed program's command line as its main() applies it: the frame
// that starts with --port, --lang zh and --batch-write.

#include <QLabel>
#include <QStatusBar>
#include <QToolBar>

#include "engine/document/settings.h"
#include "engine/text/texts.h"
#include "ui/mainwindow/StartOptions.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

// Parses a command line with ParseStartOptions, folds the result into the context and the window
// options with ApplyStartOptions, and only then builds and shows the MainWindow, which takes ctx
// and options at construction. The checks cover the title and menu texts in the chosen language,
// the batch-write action on menu and toolbar, and the port in the settings and the status bar. A
// language code outside the known set and an unknown flag must each fail to parse and leave an
// error text.
TEST_F(MainWindowTest, CommandLineGivesThePortTheLanguageAndTheBatchCommand) {
    StartOptions start;
    QString error;
    ASSERT_TRUE(ParseStartOptions(
        {"halvoric", "--port", "/dev/ttyUSB7", "--lang", "zh", "--batch-write"}, start, error))
        << error.toStdString();

    // The start-up language is en_US, so Chinese texts below can only come from the --lang option
    // applied afterwards.
    StartUp(ctx, "en_US");
    MainWindow::Options options;
    // The fixture's own port list is handed to the window through the options callback.
    options.ports = [this] { return ports; };
    ApplyStartOptions(start, ctx, options);
    win = std::make_unique<MainWindow>(ctx, std::move(options));
    win->show();

    EXPECT_EQ(win->windowTitle().toStdString(),
              "VEX-Halvoric[28.0000 - 29.6950 MHz][文件名:new.dat]");
    EXPECT_EQ(action("readFromRadioAction")->text().toStdString(),
              texts::TxtMain_ReadFromRadio.str(kChinese));
    EXPECT_TRUE(action("batchWriteAction")->isVisible());
    EXPECT_NE(win->findChild<QToolBar*>("toolBar")->widgetForAction(action("batchWriteAction")),
              nullptr)
        << "on the toolbar too";
    EXPECT_EQ(ctx.settings.portName, "/dev/ttyUSB7");
    bool portShown = false;
    // Any status bar label that contains the port name is enough; which panel holds it is not
    // fixed.
    for (QLabel* panel : win->statusBar()->findChildren<QLabel*>()) {
        portShown = portShown || panel->text().contains("/dev/ttyUSB7");
    }
    EXPECT_TRUE(portShown) << "the status bar names the port of this run";
    // The settings file keeps the user's own language.
    EXPECT_EQ(ReadIniKey(settingsFile(), "language", "CurrentLanguage"), "1");

    // Each bad line is parsed into a fresh StartOptions, so the successful parse above is left
    // untouched.
    for (const QStringList& bad :
         {QStringList{"halvoric", "--lang", "fr"}, QStringList{"halvoric", "--baud", "9600"}}) {
        StartOptions ignored;
        EXPECT_FALSE(ParseStartOptions(bad, ignored, error)) << bad.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

}  // namespace
}  // namespace halvoric::testing
