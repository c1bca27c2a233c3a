#pragma once

// The detail panel of the channel window: the tone squelch, repeater, roger
// beep, public, busy lock-out and high-cut lists of the current channel. A
// QDataWidgetMapper maps each list to its column of the channel model, so the
// lists follow the row the grid makes current and a pick is one channel edit.

#include <QGroupBox>
#include <array>

class QComboBox;
class QDataWidgetMapper;
class QLabel;

namespace halvoric {

struct Context;
class ChannelDetailDelegate;
class ChannelTableModel;

class ChannelDetailPanel : public QGroupBox {
    Q_OBJECT
public:
    ChannelDetailPanel(Context& ctx, ChannelTableModel* model, QWidget* parent = nullptr);

    // Labels and lists in the current language.
    void applyTexts();
    // The roger list offers the valid sequences afresh.
    void fillRogerList();
    // Shows channel `chn` of the group shown; hidden when the row holds none.
    void showChannel(int chn);
    // Chains the lists into the tab order after `previous`; returns the last one.
    QWidget* chainTabOrder(QWidget* previous);

signals:
    // One of the lists got the focus.
    void listFocused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A public channel has no roger beep, busy lock-out or high cut.
    void enablePublicDependents();

    enum Field { Tsq, Repeater, Roger, Public, Busy, HiCut, FieldCount };

    Context& ctx_;
    ChannelTableModel* model_;
    ChannelDetailDelegate* delegate_ = nullptr;
    QDataWidgetMapper* mapper_ = nullptr;
    std::array<QLabel*, FieldCount> labels_{};
    std::array<QComboBox*, FieldCount> lists_{};
};

}  // namespace halvoric
