#include "ui/channels/ChannelDetailDelegate.h"

#include <QComboBox>

#include "engine/document/context.h"
#include "engine/link/stored_values.h"
#include "engine/rules/channel_values.h"
#include "ui/channels/ChannelTableModel.h"
#include "ui/common/ComboLists.h"

namespace halvoric {

ChannelDetailDelegate::ChannelDetailDelegate(const Context& ctx, QObject* parent)
    : QStyledItemDelegate(parent), ctx_(ctx) {}

void ChannelDetailDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* list = qobject_cast<QComboBox*>(editor);
    const QVariant stored = index.data(Qt::EditRole);
    if (list == nullptr || !stored.isValid()) {
        return;
    }
    const int value = stored.toInt();
    const int held = index.data(ChannelTableModel::HeldValueRole).toInt();
    const int heldPosition = ListPositionOf(list, held);
    // A stored value the radio cannot hold tells what a write gives it.
    const std::string heldText =
        heldPosition >= 0 ? list->itemText(heldPosition).toStdString() : std::to_string(held);
    const int lang = ctx_.lang();
    ShowListPosition(list, ListPositionOf(list, value),
                     StoredListEntry(std::to_string(value), lang),
                     NotHeldTip(value == held, heldText, lang));
}

void ChannelDetailDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                         const QModelIndex& index) const {
    auto* list = qobject_cast<QComboBox*>(editor);
    // Leaving a list that shows what is stored changes nothing.
    if (list == nullptr || ListValue(list) < 0 ||
        index.data(Qt::EditRole).toInt() == ListValue(list) || !TakeUserPick(list)) {
        return;
    }
    model->setData(index, list->currentText(), Qt::EditRole);
}

}  // namespace halvoric
