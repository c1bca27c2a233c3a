#pragma once

// File > Print... and Print Preview... of the channel card.

#include <QString>

class QPrinter;
class QWidget;

namespace halvoric {

struct Context;

// Lays out the current document's card on a printer.
void PrintCardOn(QPrinter& printer, const Context& ctx);
// The system's print dialog, then the card on the chosen printer.
void PrintCardWithDialog(const Context& ctx, QWidget* parent);
// The card in the print preview window, which can print it too.
void PreviewCard(const Context& ctx, QWidget* parent);

}  // namespace halvoric
