#pragma once

// The optional features window: display switches, MON and weather squelch,
// time-out timer, the public channel, battery voltage and SWR protection.
// Every change goes into RadioData.Opt at once.

#include <QWidget>
#include <array>
#include <utility>

#include "engine/document/model.h"
#include "engine/rules/edits.h"
#include "ui/common/WindowHelpers.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace halvoric {

struct Context;

class OptionsWindow : public QWidget, public DocumentListener, public PendingEditWindow {
    Q_OBJECT
public:
    explicit OptionsWindow(Context& ctx, QWidget* parent = nullptr);
    ~OptionsWindow() override;

    // Rebuilds the public roger list from the valid sequences and shows PubRoger.
    void showPublicRoger();
    // Stores what the box that has the focus holds, as leaving it would.
    void commitPendingEdit() override;
    bool refreshFromDocument() override;

    // DocumentListener
    void rogerRefsChanged() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QLayout* buildLeftColumn();
    QLayout* buildRightColumn();
    void fillLists();
    void fillRogerList();
    void applyTexts();
    void showOptions();
    // A list shows the stored value of its field, as itself when it has no entry.
    void showListValue(QComboBox* list, OptionField field);
    void alignLabels();
    // Each switch and each list with the option it edits.
    std::array<std::pair<QCheckBox*, OptionField>, 8> switchFields() const;
    std::array<std::pair<QComboBox*, OptionField>, 6> listFields() const;
    // The option as the person gave it, one undo step; what the control
    // shows afterwards comes from the document.
    EditOutcome edit(OptionField field, const std::string& text);

    // The user's picks and clicks.
    void onListPicked(QComboBox* list, OptionField field);
    void onSwitchClicked(OptionField field, bool checked);
    // Leaving a number box: clamped, shown and stored.
    void leaveNumberBox(QLineEdit* box);

    Context& ctx_;

    QComboBox* monitorLevel_ = nullptr;
    QComboBox* weatherSquelch_ = nullptr;
    QComboBox* timeOutTimer_ = nullptr;
    // The public channel's own switch is kept but never offered nor filled.
    QComboBox* publicChannel_ = nullptr;
    QComboBox* publicBusy_ = nullptr;
    QComboBox* publicHiCut_ = nullptr;
    QComboBox* publicRoger_ = nullptr;
    QLineEdit* batteryMin_ = nullptr;
    QLineEdit* batteryMax_ = nullptr;

    QCheckBox* showSqlLevel_ = nullptr;
    QCheckBox* showVolLevel_ = nullptr;
    QCheckBox* showMicLevel_ = nullptr;
    QCheckBox* extensionBand_ = nullptr;
    // Not offered; its place in the column stays free.
    QCheckBox* weatherSignalHold_ = nullptr;
    QCheckBox* beepTone_ = nullptr;
    QCheckBox* asq_ = nullptr;
    QCheckBox* showSwrOnTransmit_ = nullptr;
    QCheckBox* swrProtect_ = nullptr;
    QLineEdit* swrMax_ = nullptr;

    QLabel* monitorLevelLabel_ = nullptr;
    QLabel* weatherSquelchLabel_ = nullptr;
    QLabel* timeOutTimerLabel_ = nullptr;
    QLabel* publicBusyLabel_ = nullptr;
    QLabel* publicHiCutLabel_ = nullptr;
    QLabel* publicRogerLabel_ = nullptr;
    QLabel* batteryMinLabel_ = nullptr;
    QLabel* batteryMaxLabel_ = nullptr;
    QLabel* swrMaxLabel_ = nullptr;
    QGroupBox* publicGroup_ = nullptr;
    QGroupBox* batteryGroup_ = nullptr;
    QFormLayout* selectors_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace halvoric
