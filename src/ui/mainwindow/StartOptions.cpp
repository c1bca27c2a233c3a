#include "ui/mainwindow/StartOptions.h"

#include <QCommandLineParser>

#include "engine/document/context.h"
#include "engine/text/text_entry.h"
#include "serial/PortList.h"

namespace halvoric {

namespace {

// The program's options, the same for parsing and for --help.
struct StartParser {
    QCommandLineParser parser;
    QCommandLineOption port{
        "port", "Serial port of the radio for this run (a system name or a device path).",
        "DEVICE"};
    QCommandLineOption lang{"lang", "Language of this run: en or zh.", "en|zh"};
    QCommandLineOption batch{"batch-write",
                             "Offer writing one configuration to a group of radios."};

    StartParser() {
        parser.setApplicationDescription("Programming software for the VEX-Halvoric radio.");
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOption(port);
        parser.addOption(lang);
        parser.addOption(batch);
    }
};

}  // namespace

InfoRequest InfoRequested(const QStringList& arguments) {
    StartParser p;
    // Whatever else is wrong on the line, --help and --version are answered.
    p.parser.parse(arguments);
    if (p.parser.isSet("help") || p.parser.isSet("help-all")) {
        return InfoRequest::Help;
    }
    return p.parser.isSet("version") ? InfoRequest::Version : InfoRequest::None;
}

QString StartHelpText() {
    return StartParser().parser.helpText();
}

bool ParseStartOptions(const QStringList& arguments, StartOptions& options, QString& error) {
    StartParser p;
    if (!p.parser.parse(arguments)) {
        error = p.parser.errorText();
        return false;
    }
    options.lang = p.parser.value(p.lang);
    if (p.parser.isSet(p.lang) && options.lang != "en" && options.lang != "zh") {
        error = "--lang takes en or zh";
        return false;
    }
    options.port = p.parser.value(p.port);
    options.batchWrite = p.parser.isSet(p.batch);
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
        frame.ports =
            WithExtraPort(frame.ports ? frame.ports : SystemPortLister(), ctx.settings.portName);
    }
    frame.batchWrite = options.batchWrite;
}

}  // namespace halvoric
