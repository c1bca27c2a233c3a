// The windowed program.

#include <QApplication>
#include <QLocale>

#include "core/context.h"
#include "link/qt/SerialPortBackend.h"
#include "text/language.h"
#include "ui/mainwindow/QtProcessLauncher.h"
#include "ui/mainwindow/QtPrompter.h"
#include "ui/mainwindow/frmMain.h"

int main(int argc, char* argv[]) {
    using namespace halvoric;
    QApplication app(argc, argv);
    QApplication::setApplicationName("VEX_Halvoric");
    QApplication::setOrganizationName("VEX_Halvoric");

    Context ctx;
    QtPrompter prompter(ctx);
    QtProcessLauncher launcher;
    ctx.prompter = &prompter;
    ctx.launcher = &launcher;
    ctx.paths = MakePaths(QCoreApplication::applicationDirPath().toStdString(), "halvoric");

    // Version table, settings, default document; then the texts and the frame.
    StartUp(ctx, QLocale::system().name().toStdString());
    InitLanguageTexts();

    frmMain::Options options;
    options.makePort = [&ctx] { return std::make_unique<SerialPortBackend>(ctx); };
    frmMain window(ctx, std::move(options));
    prompter.setParentWindow(&window);
    window.show();
    return QApplication::exec();
}
