// The windowed program: halvoric [--port DEVICE] [--lang en|zh] [--batch-write]

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QPointer>
#include <QSocketNotifier>
#include <QStandardPaths>

#include "engine/document/context.h"
#include "engine/text/text_entry.h"
#include "serial/SerialPortBackend.h"
#include "ui/mainwindow/FrmComSet.h"
#include "ui/mainwindow/QtProcessLauncher.h"
#include "ui/mainwindow/QtPrompter.h"
#include "ui/mainwindow/frmMain.h"

namespace {

int signalFds[2] = {-1, -1};

void onTerminate(int) {
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(signalFds[0], &c, 1);
}

// A session logout or Ctrl+C in the terminal that started the program closes
// the main window as its close button does (the window position is kept, a
// running operation or a kept document refuses). Set up before anything else:
// a signal that comes early is handled once the window is there.
void CloseOnTerminateSignal(QApplication& app, QPointer<QWidget>& mainWindow) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalFds) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(signalFds[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&mainWindow] {
        char c = 0;
        [[maybe_unused]] const auto n = ::read(signalFds[1], &c, 1);
        if (!mainWindow || mainWindow->close()) {
            QApplication::quit();
        }
    });
    struct sigaction sa {};
    sa.sa_handler = onTerminate;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace halvoric;
    QPointer<QWidget> mainWindow;  // outlives app and the signal handling it owns
    QApplication app(argc, argv);
    QApplication::setApplicationName("VEX_Halvoric");
    QApplication::setOrganizationName("VEX_Halvoric");
    CloseOnTerminateSignal(app, mainWindow);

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
    mainWindow = &window;
    window.show();
    return QApplication::exec();
}
