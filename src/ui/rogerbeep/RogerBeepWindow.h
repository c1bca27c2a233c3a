#pragma once

// The roger-beep window: the eight tone sequences with their plays, pause and
// fourteen steps, a diagram of the sequence shown, and Play / Stop on the
// sound card.

#include <QWidget>
#include <array>
#include <memory>

#include "engine/document/model.h"
#include "engine/rules/edits.h"
#include "ui/common/WindowHelpers.h"
#include "ui/rogerbeep/AudioSinkPort.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabBar;

namespace halvoric {

struct Context;
class ToneDiagram;
class TonePlayer;

class RogerBeepWindow : public QWidget, public PendingEditWindow {
    Q_OBJECT
public:
    // Without a sink, Play uses the system's sound output.
    explicit RogerBeepWindow(Context& ctx, std::unique_ptr<AudioSinkPort> sink = {},
                             QWidget* parent = nullptr);
    ~RogerBeepWindow() override;

    // Lists only: nothing is ever half-typed.
    void commitPendingEdit() override {}
    bool refreshFromDocument() override;

    // The sequence shown (1..8), the position of the selected tab.
    int currentSequence() const { return currentSeq_; }
    TonePlayer& player() { return *player_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    QGridLayout* layOutSequence();
    void layOutWindow(QGridLayout* sequence);
    void connectControls();
    void setTabOrders();
    void applyTexts();
    void fillLists();
    void showSequence();
    // The stored plays and a step's length, put back after a refused pick.
    void showRepeatCount();
    void showLength(std::size_t i);
    void showLength(std::size_t i, const ToneSeqRec& written);
    // The sequence shown as the radio holds it after a write.
    ToneSeqRec writtenSeq() const;
    // The entry picked in list as the sequence shown's field (step 1..14 for
    // a step's field), one undo step.
    EditOutcome edit(int step, RogerField field, QComboBox* list);

    void onSequenceChosen(int index);
    void onRepeatCountPicked();
    void onIntervalPicked();
    void onStepFrequencyPicked(int step);
    void onStepLengthPicked(int step);
    void onPlayClicked();
    void stopPlaying();
    // A sound device that exists would not play: the no-device message with its reason.
    void onSoundDeviceFailed(const QString& reason);
    void unload();

    ToneSeqRec& seq();

    Context& ctx_;
    std::unique_ptr<TonePlayer> player_;
    int currentSeq_ = 1;
    // The sequences as last shown or edited, to find the one an undo changed.
    RadioDataRec shown_;
    bool open_ = true;

    QTabBar* sequenceTabs_ = nullptr;
    QGroupBox* sequenceGroup_ = nullptr;
    QLabel* repeatCountLabel_ = nullptr;
    QComboBox* repeatCount_ = nullptr;
    QLabel* intervalLabel_ = nullptr;
    QComboBox* interval_ = nullptr;
    // Column headers over the first seven steps and over the last seven.
    std::array<QLabel*, 2> frequencyHeaders_{};
    std::array<QLabel*, 2> lengthHeaders_{};
    std::array<QLabel*, kToneSteps> stepLabels_{};
    std::array<QComboBox*, kToneSteps> stepFrequencies_{};
    std::array<QComboBox*, kToneSteps> stepLengths_{};
    ToneDiagram* diagram_ = nullptr;
    QPushButton* playButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace halvoric
