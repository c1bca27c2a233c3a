#include "ui/mainwindow/QtProcessLauncher.h"

#include <QCoreApplication>
#include <QProcess>

namespace halvoric {

bool QtProcessLauncher::startDetached(const std::string& path) {
    return QProcess::startDetached(QString::fromStdString(path), {});
}

// Leaves every event loop, nested ones included, without the unload question.
void QtProcessLauncher::exitNow() {
    QCoreApplication::exit(0);
}

}  // namespace halvoric
