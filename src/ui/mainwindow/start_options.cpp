#include "ui/mainwindow/start_options.h"

#include <QCommandLineParser>

#include "engine/document/context.h"
#include "engine/text/text_entry.h"
#include "serial/port_list.h"

namespace halvoric {

bool ParseStartOptions(const QStringList& arguments, StartOptions& options, QString& error) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Programming software for the VEX-Halvoric radio.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption portOption(
        "port", "Serial port of the radio for this run (a system name or a device path).",
        "DEVICE");
    const QCommandLineOption langOption("lang", "Language of this run: en or zh.", "en|zh");
    const QCommandLineOption batchOption("batch-write",
                                         "Offer writing one configuration to a group of radios.");
    parser.addOption(portOption);
    parser.addOption(langOption);
    parser.addOption(batchOption);
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    if (parser.isSet("help")) {
        parser.showHelp();  // exits
    }
    if (parser.isSet("version")) {
        parser.showVersion();  // exits
    }
    options.lang = parser.value(langOption);
    if (parser.isSet(langOption) && options.lang != "en" && options.lang != "zh") {
        error = "--lang takes en or zh";
        return false;
    }
    options.port = parser.value(portOption);
    options.batchWrite = parser.isSet(batchOption);
    return true;
}

void ApplyStartOptions(const StartOptions& options, Context& ctx, MainWindow::Options& frame) {
    if (!options.lang.isEmpty()) {
        // As though the system spoke that language: Language Setup then offers it too.
        const auto idx = static_cast<int16_t>(options.lang == "zh" ? kChinese : kEnglish);
        ctx.doc.LangIdx = idx;
        ctx.doc.SysLangIdx = idx;
        ctx.doc.AppliedLangIdx = idx;
    }
    if (!options.port.isEmpty()) {
        ctx.settings.portName = options.port.toStdString();
        frame.ports = WithExtraPort(frame.ports ? frame.ports : SystemPortLister(),
                                    ctx.settings.portName);
    }
    frame.batchWrite = options.batchWrite;
}

}  // namespace halvoric
