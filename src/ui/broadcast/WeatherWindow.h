#pragma once

// The weather (broadcast) channel window: the 32 channels in a grid with an
// editor over the cell being edited, and the current weather channel.

#include <QWidget>
#include <cstdint>
#include <string>

#include "ui/mainwindow/window_helpers.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace halvoric {

struct Context;

class WeatherWindow : public QWidget, public PendingEditWindow {
    Q_OBJECT
public:
    static constexpr int kGridRows = 32;

    explicit WeatherWindow(Context& ctx, QWidget* parent = nullptr);
    ~WeatherWindow() override;

    // Commits the open cell editor, if any, and hides every editor.
    void Save_TVChannel();
    void commitPendingEdit() override { Save_TVChannel(); }
    bool refreshFromDocument() override;
    // Opens the editor over the grid's current cell (double-click, Enter, F2).
    void MSFlexGrid1_DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void InitGrid();
    void FillValidChannelList();
    void ApplyTexts();
    void ShowAll();
    void ShowRow(int n);
    void RefreshCurrentList();
    void layoutGrid();
    void placeEditor(QWidget* editor);
    // The OFF/ON (2) and W/N (3) cells: their editor list, the stored value
    // of channel n and what the cell shows for it.
    QComboBox* cellList(int col) const;
    int16_t cellValue(int n, int col) const;
    std::string cellText(int n, int col) const;

    void Combo1_Click();
    void onOnOffPicked();
    void onBandwidthPicked();
    bool Text1_KeyPress(QKeyEvent* e);
    void reportError(const char* routine);

    Context& ctx_;
    bool EventsEnabled = false;
    int EditRow = 0;
    int EditCol = 0;
    bool committing_ = false;
    bool open_ = false;

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QTableWidget* MSFlexGrid1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QComboBox* onOffEditor_ = nullptr;
    QComboBox* bandwidthEditor_ = nullptr;
    QPushButton* CommandClose = nullptr;
};

}  // namespace halvoric
