// halvoric-cli print: the channel card of a data file as PDF.

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <cerrno>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_plans.h"
#include "app/cli/cli_support.h"
#include "engine/document/file_io.h"
#include "ui/print/ChannelCard.h"

namespace halvoric::cli {

int CmdPrint(const Args& args) {
    if (args.positional.size() != 1) {
        Fail("halvoric-cli print: expects one data file (try --help)");
    }
    const auto out = args.value("-o");
    if (!out || out->empty() || IsStandardOutput(*out)) {
        Fail("halvoric-cli print: -o FILE.pdf is required (try --help)");
    }
    const std::string paper = args.value("--paper").value_or("a4");
    if (paper != "a4" && paper != "letter") {
        Fail("halvoric-cli print: --paper takes a4 or letter");
    }
    CliPrompter prompter(args.lang);
    auto ctx = MakeContext(prompter, args.lang);
    const PlanLibrary plans = args.value("--plan") ? UserPlans(*ctx) : PlanLibrary{};
    const ChannelPlan* plan = args.value("--plan") ? &NamedPlan(args, plans) : nullptr;
    LoadDocument(*ctx, args.positional[0]);

    // Fonts and text layout need a GUI application, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a desktop session Qt notes its runtime folder; the PDF needs none.
    static const QtMessageHandler qtDefault = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& where, const QString& text) {
            if (!text.startsWith("QStandardPaths:")) {
                qtDefault(type, where, text);
            }
        });
    int argc = 1;
    char name[] = "halvoric-cli";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    QFile file(QString::fromStdString(*out));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const int error = errno;
        PrintMessage(FileErrorMessage({FileProblem::Kind::System, *out, error}, args.lang));
        return kExitBadInput;
    }
    QPdfWriter pdf(&file);
    pdf.setCreator("halvoric-cli");
    pdf.setPageLayout(QPageLayout(QPageSize(paper == "a4" ? QPageSize::A4 : QPageSize::Letter),
                                  QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    PrintChannelCard(pdf, ctx->doc, args.lang,
                     QFileInfo(QString::fromStdString(args.positional[0])).fileName(),
                     QDateTime::currentDateTime(), plan);
    return kExitOk;
}

}  // namespace halvoric::cli
