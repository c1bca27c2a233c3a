/*
 * Prints or previews the channel card. PrintCardOn draws on any printer; the dialog and preview
 * functions set up a printer named after the card title and call it. The plan column is looked up
 * by the chosen name in the loaded plan library. The file name and the current time go into the
 * card.
 */
#include "ui/print/CardPrinter.h"

#include <QDateTime>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "engine/document/context.h"
#include "engine/document/helpers.h"
#include "engine/text/texts_card.h"
#include "ui/print/ChannelCard.h"
#include "ui/print/PlanChoice.h"

namespace halvoric {

namespace {

QString CardTitle(int lang) {
    return QString::fromUtf8(texts::TxtCardTitle(lang).data());
}

}  // namespace

void PrintCardOn(QPrinter& printer, const Context& ctx) {
    // The plan the channel grid shows.
    const PlanLibrary plans = LoadPlanLibrary(ctx);
    PrintChannelCard(printer, ctx.doc, ctx.lang(),
                     QString::fromStdString(FileNameOf(ctx.doc.CurFileName)),
                     QDateTime::currentDateTime(), plans.find(ChosenPlanName().toStdString()));
}

void PrintCardWithDialog(const Context& ctx, QWidget* parent) {
    QPrinter printer;
    printer.setDocName(CardTitle(ctx.lang()));
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName("cardPrintDialog");
    // A cancelled dialog prints nothing.
    if (dialog.exec() == QDialog::Accepted) {
        PrintCardOn(printer, ctx);
    }
}

void PreviewCard(const Context& ctx, QWidget* parent) {
    QPrinter printer;
    printer.setDocName(CardTitle(ctx.lang()));
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName("cardPreview");
    preview.setWindowTitle(CardTitle(ctx.lang()));
    // The preview emits paintRequested whenever it needs its pages, for instance after a page
    // setup change, and each time the card is laid out anew. Capturing ctx by reference holds
    // because exec() returns before this function does.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&ctx](QPrinter* p) { PrintCardOn(*p, ctx); });
    preview.exec();
}

}  // namespace halvoric
