#pragma once

// Drop-down lists of the channel window as lists of texts. Every change made
// here is silent: the window runs the matching handler itself where it should.

#include <string>
#include <vector>

#include <QComboBox>
#include <QSignalBlocker>

#include "engine/document/helpers.h"

namespace halvoric::chinfo {

inline std::vector<std::string> ListOf(const QComboBox* list) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(list->count()));
    for (int i = 0; i < list->count(); ++i) {
        out.push_back(list->itemText(i).toStdString());
    }
    return out;
}

// Replaces the entries; nothing is selected afterwards.
inline void FillList(QComboBox* list, const std::vector<std::string>& items) {
    const QSignalBlocker block(list);
    list->clear();
    for (const auto& item : items) {
        list->addItem(QString::fromStdString(item));
    }
    list->setCurrentIndex(-1);
}

// Shows FindListText(list, text); an empty list ends with no selection.
// True when an entry is selected.
inline bool SelectListText(QComboBox* list, const std::string& text) {
    const QSignalBlocker block(list);
    const std::string found = FindListText(ListOf(list), text);
    const int index = found.empty() && list->count() == 0
                          ? -1
                          : list->findText(QString::fromStdString(found), Qt::MatchExactly |
                                                                              Qt::MatchCaseSensitive);
    list->setCurrentIndex(index);
    return index >= 0;
}

// Shows ListTextAt(list, i): entry i, or the first entry for an index outside the list.
inline bool SelectListIndex(QComboBox* list, int i) {
    const QSignalBlocker block(list);
    if (list->count() == 0) {
        list->setCurrentIndex(-1);
        return false;
    }
    list->setCurrentIndex(i >= 0 && i < list->count() ? i : 0);
    return true;
}

// Refills a list and keeps the position that was selected.
inline void RefillKeepingIndex(QComboBox* list, const std::vector<std::string>& items) {
    const int index = list->currentIndex();
    FillList(list, items);
    if (index >= 0) {
        SelectListIndex(list, index);
    }
}

}  // namespace halvoric::chinfo
