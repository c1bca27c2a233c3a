// The windowed program: halvoric [--port DEVICE] [--lang en|zh] [--batch-write]

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QStandardPaths>

#include "engine/document/context.h"
#include "engine/text/text_entry.h"
#include "serial/SerialPortBackend.h"
#include "ui/mainwindow/FrmComSet.h"
#include "ui/mainwindow/QtProcessLauncher.h"
#include "ui/mainwindow/QtPrompter.h"
#include "ui/mainwindow/frmMain.h"

int main(int argc, char* argv[]) {
    using namespace halvoric;
    QApplication app(argc, argv);
    QApplication::setApplicationName("VEX_Halvoric");
    QApplication::setOrganizationName("VEX_Halvoric");

    QCommandLineParser parser;
    parser.setApplicationDescription("Programming software for the VEX-Halvoric radio.");
    parser.addHelpOption();
    const QCommandLineOption portOption(
        "port", "Serial port of the radio for this run (a system name or a device path).",
        "DEVICE");
    const QCommandLineOption langOption("lang", "Language of this run: en or zh.", "en|zh");
    const QCommandLineOption batchOption("batch-write",
                                         "Offer writing one configuration to a group of radios.");
    parser.addOption(portOption);
    parser.addOption(langOption);
    parser.addOption(batchOption);
    parser.process(app);
    const QString lang = parser.value(langOption);
    if (parser.isSet(langOption) && lang != "en" && lang != "zh") {
        qCritical("halvoric: --lang takes en or zh");
        return 2;
    }

    Context ctx;
    QtPrompter prompter(ctx);
    QtProcessLauncher launcher;
    ctx.prompter = &prompter;
    ctx.launcher = &launcher;
    // The real folder of the program, through the links an installed package makes.
    ctx.paths = MakePaths(QCoreApplication::applicationDirPath().toStdString(), "halvoric");
    ctx.paths.userConfigDir =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();

    // Version table, settings, default document and the texts; then the frame.
    StartUp(ctx, QLocale::system().name().toStdString());

    // The options hold for this run only; the settings file keeps the user's choices.
    if (parser.isSet(langOption)) {
        // As though the system spoke that language: Language Setup then offers it too.
        const auto idx = static_cast<int16_t>(lang == "zh" ? kChinese : kEnglish);
        ctx.doc.LangIdx = idx;
        ctx.doc.SysLangIdx = idx;
        ctx.doc.AppliedLangIdx = idx;
    }
    frmMain::Options options;
    if (parser.isSet(portOption)) {
        ctx.settings.portName = parser.value(portOption).toStdString();
        options.ports = WithExtraPort(SystemPortLister(), ctx.settings.portName);
    }
    options.batchWrite = parser.isSet(batchOption);
    options.makePort = [&ctx] { return std::make_unique<SerialPortBackend>(ctx); };

    frmMain window(ctx, std::move(options));
    prompter.setParentWindow(&window);
    window.show();
    return QApplication::exec();
}
