#pragma once

// The channels of one band and group of the document as a table, one row per
// channel number 1..40 (the row header's number). The grid shows the receive
// frequency and the plan column; the detail panel maps the detail columns.
// A typed frequency goes through the channel list rules, which create,
// change or remove the channel; a picked detail is one channel edit.

#include <QAbstractTableModel>
#include <array>
#include <memory>

#include "engine/document/model.h"
#include "engine/rules/channel_plans.h"
#include "engine/rules/edits.h"

namespace halvoric {

struct Context;

class ChannelTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The plan column, read-only, names the plan channel of each frequency.
    // The detail columns hold the stored values of the channel record.
    enum Column {
        FrequencyColumn,
        PlanColumn,
        TsqColumn,
        RepeaterColumn,
        RogerColumn,
        PublicColumn,
        BusyColumn,
        HiCutColumn,
        ColumnCount
    };
    static constexpr int kFirstDetailColumn = TsqColumn;
    // A detail column's value as a write leaves it in the radio.
    static constexpr int HeldValueRole = Qt::UserRole + 1;

    explicit ChannelTableModel(Context& ctx, QObject* parent = nullptr);
    ~ChannelTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Frequency: the text typed. A detail column: the entry picked from its list.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Shows band (0, 1) and group (1..12, or the emergency group) afresh.
    void showGroup(int band, int group);
    // Channel number `chn` of the group shown changed in the document.
    void channelChanged(int chn);
    // The document changed what the detail columns show (the roger sequences).
    void detailsChanged();
    // The language changed: the header follows.
    void languageChanged();
    // The plan whose channels the plan column names; nullptr for none.
    void setPlan(const ChannelPlan* plan);
    // The record that row chn's details and commands work on, or nullptr;
    // the emergency group's one record even without a frequency.
    const ChannelRec* channel(int chn) const;

private:
    // The record whose frequency row chn shows, or nullptr.
    const ChannelRec* shownRecord(int chn) const;
    QString frequencyText(int chn) const;
    QString planLabel(int chn) const;
    QVariant detailValue(int chn, int column, int role) const;
    bool setDetail(int chn, int column, const std::string& text);
    // The group edits go to: the one shown, or the emergency group.
    int editGroup() const;

    Context& ctx_;
    int band_ = 0;
    int group_ = 1;
    // The texts shown, read when the document changes rather than at every repaint.
    std::array<QString, kSlots> frequencies_;
    std::array<QString, kSlots> planLabels_;
    const ChannelPlan* plan_ = nullptr;
    // What a write would leave in the radio, made when first asked for.
    mutable std::unique_ptr<Document> written_;
};

}  // namespace halvoric
