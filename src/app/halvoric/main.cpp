// The windowed program: halvoric [--port DEVICE] [--lang en|zh] [--batch-write]

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QLocale>
#include <QPointer>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <cstdio>

#include "engine/document/context.h"
#include "engine/text/text_entry.h"
#include "serial/SerialPortBackend.h"
#include "ui/common/QtPrompter.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/PortWindow.h"
#include "ui/mainwindow/QtProcessLauncher.h"
#include "ui/mainwindow/StartOptions.h"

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
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    if (const InfoRequest info = InfoRequested(arguments); info != InfoRequest::None) {
        // No QApplication: it would need a display for text that needs none.
        QCoreApplication core(argc, argv);
        const QByteArray text = info == InfoRequest::Help ? StartHelpText().toLocal8Bit()
                                                          : "halvoric " HALVORIC_VERSION "\n";
        std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
        return 0;
    }

    QPointer<QWidget> mainWindow;  // outlives app and the signal handling it owns
    QApplication app(argc, argv);
    QApplication::setApplicationName("VEX_Halvoric");
    QApplication::setOrganizationName("VEX_Halvoric");
    QApplication::setApplicationVersion(HALVORIC_VERSION);
    CloseOnTerminateSignal(app, mainWindow);

    StartOptions start;
    QString error;
    if (!ParseStartOptions(QApplication::arguments(), start, error)) {
        qCritical("halvoric: %s", qUtf8Printable(error));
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

    MainWindow::Options options;
    ApplyStartOptions(start, ctx, options);
    options.makePort = [&ctx] { return std::make_unique<SerialPortBackend>(ctx); };

    MainWindow window(ctx, std::move(options));
    prompter.setParentWindow(&window);
    mainWindow = &window;
    window.show();
    return QApplication::exec();
}
