#pragma once

// The lists and labels of the channel window, made alike.

#include <QComboBox>
#include <QLabel>
#include <QSizePolicy>

namespace halvoric {

inline QComboBox* MakeChannelList(QWidget* parent, const QString& name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    // As wide as the longest entry, and room for a few digits when empty.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setMinimumContentsLength(4);
    return list;
}

inline QLabel* MakeChannelLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

// Keeps a control's place while it is hidden, so the grid and the detail
// panel do not jump around when the group changes.
inline void KeepPlaceWhenHidden(QWidget* w) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

}  // namespace halvoric
