#pragma once

// File -> Radio History...: every read and write the program and the
// command-line tool kept, newest first, with Open (as an untitled document)
// and Compare (with the current document), and the switch that turns the
// history on or off.

#include <QDialog>

#include "engine/document/radio_history.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace halvoric {

struct Context;

class RadioHistoryWindow : public QDialog {
    Q_OBJECT
public:
    RadioHistoryWindow(Context& ctx, const QString& folder, QWidget* parent = nullptr);

    // Reads the index again (after an operation kept a new entry).
    void reload();
    // The entry of the selected row, if any.
    const HistoryEntry* selectedEntry() const;
    const RadioHistory& history() const { return history_; }

signals:
    void openRequested(const QString& dataPath, const QString& label);
    void compareRequested(const QString& dataPath, const QString& label);

private:
    void applyTexts();
    void onKeepToggled(bool on);
    void onOpenClicked();
    void onCompareClicked();
    void updateButtons();

    Context& ctx_;
    RadioHistory history_;
    std::vector<HistoryEntry> entries_;
    QTreeWidget* entryList_ = nullptr;
    QLabel* emptyNote_ = nullptr;
    QCheckBox* keepHistory_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* compareButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

// "2026-12-13 14:05:31 read Halvori": how an entry is named in other windows.
QString HistoryEntryLabel(const HistoryEntry& e, int lang);

}  // namespace halvoric
