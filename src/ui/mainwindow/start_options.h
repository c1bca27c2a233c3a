#pragma once

// The windowed program's command line: halvoric [--port DEVICE] [--lang en|zh]
// [--batch-write]. The options hold for this run only; the settings file
// keeps the user's own choices.

#include <QString>
#include <QStringList>

#include "ui/mainwindow/MainWindow.h"

namespace halvoric {

struct StartOptions {
    QString port;  // empty: the port of the settings file
    QString lang;  // "en", "zh" or empty: the settings file's language
    bool batchWrite = false;
};

// Parses argv (program name first). False with the reason in error for a
// value the program cannot take; --help and --version are answered by
// QCommandLineParser and end the process.
bool ParseStartOptions(const QStringList& arguments, StartOptions& options, QString& error);

// After start-up: the language and port of this run into the context, and
// the frame's port list and batch command into frame.
void ApplyStartOptions(const StartOptions& options, Context& ctx, MainWindow::Options& frame);

}  // namespace halvoric
