#pragma once

// Puts the detail lists of the channel window between the channel model and
// the detail panel's mapper: a list shows the entry standing for the stored
// value (or the value itself when none does, with what the radio would hold),
// and only a list whose pick differs from the stored value goes back to the
// model when the mapper submits.

#include <QStyledItemDelegate>

class QComboBox;

namespace halvoric {

struct Context;

class ChannelDetailDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ChannelDetailDelegate(const Context& ctx, QObject* parent = nullptr);

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    const Context& ctx_;
};

}  // namespace halvoric
