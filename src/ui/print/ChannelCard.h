#pragma once

// The channel card a radio owner keeps in the car: per band the groups in use
// with their channels, the emergency and weather channels and the main
// options. One layout for the print and preview dialogs and halvoric-cli print.

#include <memory>

#include <QDateTime>
#include <QString>

class QPagedPaintDevice;
class QTextDocument;

namespace halvoric {

struct Document;

// The card as a text document in a language; its tables repeat their
// header row on every page they cross.
std::unique_ptr<QTextDocument> ChannelCardDocument(const Document& doc, int lang,
                                                   const QString& fileName,
                                                   const QDateTime& printed);

// Lays the card out on the device's pages (a printer or a PDF writer).
void PrintChannelCard(QPagedPaintDevice& device, const Document& doc, int lang,
                      const QString& fileName, const QDateTime& printed);

}  // namespace halvoric
