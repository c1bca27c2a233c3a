#pragma once

// The lists of the channel window, made alike.

#include <QComboBox>

#include "ui/common/WindowHelpers.h"

namespace halvoric {

inline QComboBox* MakeChannelList(QWidget* parent, const QString& name) {
    auto* list = NewNamed<QComboBox>(parent, name);
    list->setEditable(false);
    // As wide as the longest entry, and room for a few digits when empty.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setMinimumContentsLength(4);
    return list;
}

}  // namespace halvoric
