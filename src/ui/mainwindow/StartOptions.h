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

// --help or --version on the command line (argv, program name first). Asked
// before the application object exists: neither may need a display.
enum class InfoRequest { None, Help, Version };
InfoRequest InfoRequested(const QStringList& arguments);
// What --help prints; the program's name comes from the running application.
QString StartHelpText();

// Parses argv (program name first). False with the reason in error for a
// value the program cannot take; --help and --version are InfoRequested's.
bool ParseStartOptions(const QStringList& arguments, StartOptions& options, QString& error);

// After start-up: the language and port of this run into the context, and
// the frame's port list and batch command into frame.
void ApplyStartOptions(const StartOptions& options, Context& ctx, MainWindow::Options& frame);

}  // namespace halvoric
