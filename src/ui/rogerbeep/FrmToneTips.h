#pragma once

// The roger-beep window: the eight tone sequences with their plays, pause and
// fourteen steps, a diagram of the sequence shown, and Play / Stop on the
// sound card.

#include <array>
#include <memory>

#include <QWidget>

#include "ui/mainwindow/window_helpers.h"
#include "engine/document/model.h"
#include "ui/rogerbeep/AudioSinkPort.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabBar;

namespace halvoric {

struct Context;
class ToneDiagram;
class TonePlayer;

class FrmToneTips : public QWidget, public PendingEditWindow {
    Q_OBJECT
public:
    // Without a sink, Play uses the system's sound output.
    explicit FrmToneTips(Context& ctx, std::unique_ptr<AudioSinkPort> sink = {},
                         QWidget* parent = nullptr);
    ~FrmToneTips() override;

    // Lists only: nothing is ever half-typed.
    void commitPendingEdit() override {}
    bool refreshFromDocument() override;

    // The sequence shown (1..8), the position of the selected tab.
    int CurrentSeq() const { return CurrentSeq_; }
    TonePlayer& player() { return *player_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void ApplyTexts();
    void FillLists();
    void ShowSequence();
    // The stored plays and a step's length, put back after a refused pick.
    void showRecycle();
    void showLength(std::size_t i);
    void TabStrip1_Click();
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click(int j);
    void Combo4_Click(int j);
    void Command1_Click();
    void StopPlay();
    // A sound device that exists would not play: the no-device message with its reason.
    void onSoundDeviceFailed(const QString& reason);
    void unload();
    template <typename F>
    void guarded(const char* routine, F&& f);

    ToneSeqRec& seq();

    Context& ctx_;
    std::unique_ptr<TonePlayer> player_;
    int CurrentSeq_ = 1;
    bool EventsEnabled = false;
    bool open_ = false;

    QTabBar* TabStrip1 = nullptr;
    QGroupBox* Frame1_0 = nullptr;
    QLabel* Label1_0 = nullptr;
    QComboBox* Combo1_0 = nullptr;
    QLabel* Label2_0 = nullptr;
    QComboBox* Combo2_0 = nullptr;
    std::array<QLabel*, 2> Label3{};
    std::array<QLabel*, 2> Label4{};
    std::array<QLabel*, kToneSteps> Label5{};
    std::array<QComboBox*, kToneSteps> Combo3{};
    std::array<QComboBox*, kToneSteps> Combo4{};
    ToneDiagram* Picture1_0 = nullptr;
    QPushButton* Command1_0 = nullptr;
    QPushButton* Command2_0 = nullptr;
    QPushButton* CommandClose = nullptr;
};

}  // namespace halvoric
