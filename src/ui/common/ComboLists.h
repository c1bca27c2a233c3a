#pragma once

// Drop-down lists of the editor windows: entries with the value each stands
// for in its item data. Every change made here is silent: windows react to
// the user's picks (activated), never to these.

#include <QAbstractItemView>
#include <QComboBox>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <string>
#include <vector>

#include "engine/document/helpers.h"

namespace halvoric {

// A stored value that none of a list's entries stands for is shown as an
// extra last entry that cannot be picked; it goes once a real entry is.
inline constexpr int kStoredEntryRole = Qt::UserRole + 1;

// The extra entry's index, or -1.
inline int StoredEntryIndex(const QComboBox* list) {
    const int last = list->count() - 1;
    return last >= 0 && list->itemData(last, kStoredEntryRole).toBool() ? last : -1;
}

inline void DropStoredEntry(QComboBox* list) {
    if (const int i = StoredEntryIndex(list); i >= 0) {
        const QSignalBlocker block(list);
        list->removeItem(i);
    }
}

// The real entries.
inline std::vector<std::string> ListOf(const QComboBox* list) {
    const int count = StoredEntryIndex(list) >= 0 ? list->count() - 1 : list->count();
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        out.push_back(list->itemText(i).toStdString());
    }
    return out;
}

// Shows the real entry at position, or for a position outside the list the
// extra entry with storedText (StoredListEntry) and, when given, its tooltip.
inline void ShowListPosition(QComboBox* list, int position, const std::string& storedText,
                             const std::string& storedTip = {}) {
    const QSignalBlocker block(list);
    DropStoredEntry(list);
    if (position >= 0 && position < list->count()) {
        list->setCurrentIndex(position);
        return;
    }
    list->addItem(QString::fromStdString(storedText));
    const int i = list->count() - 1;
    list->setItemData(i, true, kStoredEntryRole);
    if (!storedTip.empty()) {
        list->setItemData(i, QString::fromStdString(storedTip), Qt::ToolTipRole);
    }
    if (auto* model = qobject_cast<QStandardItemModel*>(list->model())) {
        model->item(i)->setEnabled(false);
    }
    list->setCurrentIndex(i);
}

// For a list's change handler: false while the list shows the stored value
// (nothing to store); otherwise the extra entry goes and the pick counts.
inline bool TakeUserPick(QComboBox* list) {
    const int stored = StoredEntryIndex(list);
    if (stored >= 0 && list->currentIndex() == stored) {
        return false;
    }
    DropStoredEntry(list);
    return true;
}

// Replaces the entries; nothing is selected afterwards. Each entry keeps the
// value it stands for in its data, whatever its text may come to show.
inline void FillList(QComboBox* list, const std::vector<std::string>& items) {
    const QSignalBlocker block(list);
    list->clear();
    for (const auto& item : items) {
        const QString value = QString::fromStdString(item);
        list->addItem(value, value);
    }
    list->setCurrentIndex(-1);
}

// The value of the selected entry; empty for the extra entry or no selection.
inline std::string PickedValue(const QComboBox* list) {
    return list->currentData().toString().toStdString();
}

// Replaces the entries of a list of numbers: each entry stands for values[i]
// (its position when no values are given); nothing is selected afterwards.
inline void FillValueList(QComboBox* list, const std::vector<std::string>& items,
                          const std::vector<int>& values = {}) {
    const QSignalBlocker block(list);
    list->clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        list->addItem(QString::fromStdString(items[i]),
                      i < values.size() ? values[i] : static_cast<int>(i));
    }
    list->setCurrentIndex(-1);
}

// The number the entry shown stands for (FillValueList); -1 for none or for
// the stored-value entry.
inline int ListValue(const QComboBox* list) {
    const int i = list->currentIndex();
    return i < 0 || i == StoredEntryIndex(list) ? -1 : list->itemData(i).toInt();
}

// The position of the real entry standing for value, or -1.
inline int ListPositionOf(const QComboBox* list, int value) {
    const int i = list->findData(value);
    return i == StoredEntryIndex(list) ? -1 : i;
}

// Shows the entry standing for value; false, and nothing shown, when none does.
inline bool SelectListValue(QComboBox* list, int value) {
    const QSignalBlocker block(list);
    DropStoredEntry(list);
    const int i = list->findData(value);
    list->setCurrentIndex(i);
    return i >= 0;
}

// Shows FindListText(list, text); an empty list ends with no selection.
// True when an entry is selected.
inline bool SelectListText(QComboBox* list, const std::string& text) {
    const QSignalBlocker block(list);
    DropStoredEntry(list);
    const std::string found = FindListText(ListOf(list), text);
    const int index = found.empty() && list->count() == 0
                          ? -1
                          : list->findText(QString::fromStdString(found),
                                           Qt::MatchExactly | Qt::MatchCaseSensitive);
    list->setCurrentIndex(index);
    return index >= 0;
}

// Shows ListTextAt(list, i): entry i, or the first entry for an index outside the list.
inline bool SelectListIndex(QComboBox* list, int i) {
    const QSignalBlocker block(list);
    DropStoredEntry(list);
    if (list->count() == 0) {
        list->setCurrentIndex(-1);
        return false;
    }
    list->setCurrentIndex(i >= 0 && i < list->count() ? i : 0);
    return true;
}

// Styles that open a list over the whole screen (SH_ComboBox_Popup, as
// Fusion does) ignore maxVisibleItems and leave out the scroll bar; a long
// list keeps to a few rows with a scroll bar instead.
class ScrollingListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

inline void ShowAsScrollingList(QComboBox* list, int rows) {
    auto* style = new ScrollingListStyle;
    style->setParent(list);
    list->setStyle(style);
    list->setMaxVisibleItems(rows);
    list->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

}  // namespace halvoric
