#pragma once

// The weather channel window: the 32 channels in a grid whose
// cells are edited in place, and the current weather channel.

#include <QWidget>
#include <array>

#include "engine/document/model.h"
#include "ui/common/WindowHelpers.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace halvoric {

struct Context;
class CellGridView;
class WeatherDelegate;
class WeatherTableModel;

class WeatherWindow : public QWidget, public PendingEditWindow {
    Q_OBJECT
public:
    explicit WeatherWindow(Context& ctx, QWidget* parent = nullptr);
    ~WeatherWindow() override;

    // Puts in the value of the open cell editor, if any, and closes it.
    void commitPendingEdit() override;
    bool refreshFromDocument() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void applyTexts();
    void layoutGrid();
    // Refills the current-channel list and shows what the document holds.
    void showCurrentChannel();
    // The channels as the grid shows them, to find the row an undo changed.
    void rememberShown();

    void onCurrentChannelPicked();
    void onCellEdited(int channel, int column);

    Context& ctx_;
    std::array<WxChRec, kWeatherChannels> shown_{};

    WeatherTableModel* model_ = nullptr;
    WeatherDelegate* delegate_ = nullptr;
    QLabel* currentChannelLabel_ = nullptr;
    QComboBox* currentChannel_ = nullptr;
    CellGridView* channelGrid_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace halvoric
