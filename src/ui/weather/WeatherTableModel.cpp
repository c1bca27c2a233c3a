/*
 * Presents the weather channels as a table of kWeatherChannels rows by ColumnCount columns, read
 * from ctx_.doc.RadioData at every call rather than copied. Because nothing is cached, refresh()
 * only has to tell views that all headers and cells changed. setData turns an edit into text: the
 * typed frequency, or a list column's entry text at the chosen index. That text goes through
 * ApplyEdit and SetWeatherChannel, after which the whole row is reported changed and cellEdited is
 * emitted. List and header texts follow the context's current language.
 */
#include "ui/weather/WeatherTableModel.h"

#include <algorithm>

#include "engine/document/context.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edit_journal.h"
#include "engine/rules/edits.h"
#include "engine/rules/weather_rules.h"
#include "engine/text/texts.h"
#include "ui/common/WindowHelpers.h"

namespace halvoric {

namespace {

QStringList toStringList(const std::vector<std::string>& items) {
    QStringList out;
    for (const auto& item : items) {
        out << QString::fromStdString(item);
    }
    return out;
}

}  // namespace

WeatherTableModel::WeatherTableModel(Context& ctx, QObject* parent)
    : QAbstractTableModel(parent), ctx_(ctx) {}

int WeatherTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kWeatherChannels;
}

int WeatherTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// OnOffColumn gets the OFF/ON list; any other column gets the bandwidth list.
QStringList WeatherTableModel::listEntries(int column) const {
    const int lang = ctx_.lang();
    return toStringList(column == OnOffColumn ? WeatherOnOffList(lang)
                                              : WeatherBandwidthList(lang));
}

QString WeatherTableModel::listCellText(int channel, int column) const {
    const WxChRec& weather = ctx_.doc.RadioData.weather(channel);
    const int16_t value = column == OnOffColumn ? weather.OnOff : weather.Wide;
    const QStringList entries = listEntries(column);
    // An in-range value shows its entry. Any other value shows the raw number through
    // StoredListEntry, so a Wide of 7 with fewer entries shows the stored-entry text made from
    // "7".
    return value >= 0 && value < entries.size()
               ? entries[value]
               : QString::fromStdString(StoredListEntry(std::to_string(value), ctx_.lang()));
}

QVariant WeatherTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        // Alignment is answered before the channel lookup, so every valid cell is centred, used or
        // not.
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    }
    // Rows count from 0 and channels from 1, so row 0 is channel 1.
    const int channel = index.row() + 1;
    const WxChRec& weather = ctx_.doc.RadioData.weather(channel);
    if (role == Qt::DisplayRole) {
        // A channel whose Used is not 1 shows blank in every column.
        if (weather.Used != 1) {
            return QString();
        }
        return index.column() == FrequencyColumn ? q(FormatWeatherFrequency(weather.FreqMHz))
                                                 : listCellText(channel, index.column());
    }
    if (role == Qt::EditRole) {
        switch (index.column()) {
            case FrequencyColumn:
                // The editor starts from the same formatted text the cell displays.
                return weather.Used == 1 ? q(FormatWeatherFrequency(weather.FreqMHz)) : QString();
            default:
                // An empty row's list starts on its first entry.
                return weather.Used == 1
                           ? QVariant(index.column() == OnOffColumn ? weather.OnOff : weather.Wide)
                           : QVariant();
        }
    }
    return {};
}

QVariant WeatherTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) {
        // Row headers number from 1, matching the channel numbers.
        return section + 1;
    }
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    static const TextEntry* const kHeaders[ColumnCount] = {
        &texts::TxtWeather_GridCol1, &texts::TxtWeather_GridCol2, &texts::TxtWeather_GridCol3};
    return section >= 0 && section < ColumnCount ? q((*kHeaders[section])(ctx_.lang()))
                                                 : QVariant();
}

Qt::ItemFlags WeatherTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // Every valid cell is editable, including unused rows; such an edit goes through
    // SetWeatherChannel like any other.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool WeatherTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return false;
    }
    const int channel = index.row() + 1;
    std::string text;
    WeatherField field = WeatherField::Frequency;
    if (index.column() == FrequencyColumn) {
        text = value.toString().toStdString();
    } else {
        field = index.column() == OnOffColumn ? WeatherField::OnOff : WeatherField::Bandwidth;
        // The entry's text is passed, not its index. A negative index clamps to entry 0, and an
        // index past the end gives an empty string from QStringList::value.
        text = listEntries(index.column()).value(std::max(value.toInt(), 0)).toStdString();
    }
    // true is returned whatever SetWeatherChannel makes of the text.
    ApplyEdit(ctx_, [&](Document& doc) { return SetWeatherChannel(doc, channel, field, text); });
    // The whole row is reported, so all its cells re-read the document after the edit.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    emit cellEdited(channel, index.column());
    return true;
}

void WeatherTableModel::refresh() {
    // Headers are included, since their texts depend on the language.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

}  // namespace halvoric
