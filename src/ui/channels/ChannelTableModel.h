#pragma once

// The channels of one band and group of the document as a table: channel
// number and receive frequency, one row per channel number 1..40. A typed
// frequency goes through the channel list rules, which create, change or
// remove the channel.

#include <array>

#include <QAbstractTableModel>

#include "engine/document/model.h"

namespace halvoric {

struct Context;

class ChannelTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NumberColumn, FrequencyColumn, ColumnCount };

    explicit ChannelTableModel(Context& ctx, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Shows band (0, 1) and group (1..12, or the emergency group) afresh.
    void showGroup(int band, int group);
    // Channel number `chn` of the group shown changed in the document.
    void channelChanged(int chn);
    // The language changed: the header follows.
    void languageChanged();

private:
    QString frequencyText(int chn) const;

    Context& ctx_;
    int band_ = 0;
    int group_ = 1;
    // The texts shown, read when the document changes rather than at every repaint.
    std::array<QString, kSlots> frequencies_;
};

}  // namespace halvoric
