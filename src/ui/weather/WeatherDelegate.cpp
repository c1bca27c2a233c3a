/*
 * Edits the cells of the weather grid. The frequency column and any column other than the two list
 * columns use the base delegate's editors, and the number box also gets a tooltip giving the
 * allowed range. The OFF/ON and bandwidth columns get a fixed list filled from the model's
 * listEntries. The list opens on the stored position, or on the first entry for an empty row. A
 * pick is written back as the entry's index in the EditRole, and only when the user actually
 * picked something.
 */
#include "ui/weather/WeatherDelegate.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include "engine/document/context.h"
#include "engine/rules/weather_rules.h"
#include "engine/text/texts.h"
#include "ui/common/ComboLists.h"
#include "ui/common/WindowHelpers.h"
#include "ui/weather/WeatherTableModel.h"

namespace halvoric {

namespace {

// The list is not editable, so a cell can only take one of the listed entries.
QComboBox* makeList(QWidget* parent, const QStringList& entries) {
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    list->addItems(entries);
    return list;
}

}  // namespace

WeatherDelegate::WeatherDelegate(const Context& ctx, const WeatherTableModel& model,
                                 QObject* parent)
    : CellEditorDelegate(parent), ctx_(ctx), model_(model) {}

QLineEdit* WeatherDelegate::createNumberBox(QWidget* parent, const QModelIndex& index) const {
    QLineEdit* box = CellEditorDelegate::createNumberBox(parent, index);
    // The low and high bounds are formatted the same way the grid shows frequencies, then filled
    // into the language's range text.
    const std::string range =
        FillArgs(texts::TxtWeather_FreqRange(ctx_.lang()),
                 {FormatWeatherFrequency(kWeatherLowMHz), FormatWeatherFrequency(kWeatherHighMHz)});
    box->setToolTip(QString::fromStdString(range));
    return box;
}

QWidget* WeatherDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    const int column = index.column();
    if (column != WeatherTableModel::OnOffColumn && column != WeatherTableModel::BandwidthColumn) {
        return CellEditorDelegate::createEditor(parent, option, index);
    }
    // The entries come from the model, so each list position matches the index the model stores
    // and that its setData reads back.
    QComboBox* list = makeList(parent, model_.listEntries(column));
    list->setObjectName(column == WeatherTableModel::OnOffColumn
                            ? QStringLiteral("onOffEditor")
                            : QStringLiteral("bandwidthEditor"));
    // A pick is put in at once.
    connect(list, &QComboBox::activated, this, &WeatherDelegate::commitAndCloseSender);
    return list;
}

void WeatherDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* list = qobject_cast<QComboBox*>(editor);
    if (list == nullptr) {
        CellEditorDelegate::setEditorData(editor, index);
        return;
    }
    // An unused row has no EditRole value, so its list starts on entry 0. The display text is
    // passed along too, because for an out-of-range value it is the model's stored-entry text
    // rather than a list entry.
    const QVariant stored = index.data(Qt::EditRole);
    if (stored.isValid()) {
        ShowListPosition(list, stored.toInt(),
                         index.data(Qt::DisplayRole).toString().toStdString());
    } else {
        SelectListIndex(list, 0);
    }
}

void WeatherDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    auto* list = qobject_cast<QComboBox*>(editor);
    if (list == nullptr) {
        CellEditorDelegate::setModelData(editor, model, index);
        return;
    }
    // Left without a pick, a stored value the list has no entry for stays.
    if (TakeUserPick(list)) {
        // If the list has no current index (-1), entry 0 is written instead.
        model->setData(index, std::max(list->currentIndex(), 0), Qt::EditRole);
    }
}

int WeatherDelegate::listEditorWidth(int column) const {
    // This throwaway list is filled like a real editor, so its size hint includes the entries'
    // widest text and the drop-down arrow.
    QComboBox probe;
    probe.addItems(model_.listEntries(column));
    return probe.sizeHint().width();
}

}  // namespace halvoric
