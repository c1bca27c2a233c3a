#pragma once

// The document's 32 weather channels as a table: frequency, OFF/ON and
// bandwidth, the channel number in the row header. A cell a person changes is one weather edit, one
// undo step; the model tells which cell so that the window can follow.

#include <QAbstractTableModel>

namespace halvoric {

struct Context;

class WeatherTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { FrequencyColumn, OnOffColumn, BandwidthColumn, ColumnCount };

    explicit WeatherTableModel(Context& ctx, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Frequency: the text typed. OFF/ON and bandwidth: the position picked.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The document or the language changed under the model.
    void refresh();
    // The entries of the OFF/ON or bandwidth list in the current language.
    QStringList listEntries(int column) const;

signals:
    // A person changed a cell of channel `channel` (1..32).
    void cellEdited(int channel, int column);

private:
    QString listCellText(int channel, int column) const;

    Context& ctx_;
};

}  // namespace halvoric
