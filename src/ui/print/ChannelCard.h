#pragma once

// The channel card a radio owner keeps in the car: per band the groups with
// their channels (switched-off groups marked), the emergency and weather
// channels and the main options. One layout for the print and preview dialogs
// and halvoric-cli print.

#include <QDateTime>
#include <QString>

class QPagedPaintDevice;

namespace halvoric {

struct ChannelPlan;
struct Document;

// Lays the card out on the device's pages (a printer or a PDF writer): ruled
// tables on one column grid, a table going on to the next page titled again
// with "(continued)" and its header, a band heading never alone at the foot
// of a page, the emergency and option tables never split, and a footer with
// the file name, the date and "Page n of m" on every page. With a plan, each
// channel also shows its plan channel, in a column headed by the plan's name.
void PrintChannelCard(QPagedPaintDevice& device, const Document& doc, int lang,
                      const QString& fileName, const QDateTime& printed,
                      const ChannelPlan* plan = nullptr);

}  // namespace halvoric
