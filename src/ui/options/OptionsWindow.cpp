/*
 * Builds and runs the optional features window, whose lists, switches and number boxes each edit
 * one field of RadioData.Opt in the document. The constructor builds the controls, fills the
 * lists, sets the texts in the context's language and shows the stored options. Only then does it
 * register as a document listener, so that refreshFromDocument and rogerRefsChanged can redraw the
 * window. Picks and clicks reach edit through onListPicked and onSwitchClicked. Number boxes reach
 * it through leaveNumberBox, called from the event filter or commitPendingEdit. edit applies one
 * change and redraws every control from the document when the change is refused. switchFields and
 * listFields are the single pairing of controls and fields that both storing and showing go by.
 */
#include "ui/options/OptionsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/document/context.h"
#include "engine/document/helpers.h"
#include "engine/link/image.h"
#include "engine/link/stored_values.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edit_journal.h"
#include "engine/rules/options_rules.h"
#include "engine/text/texts.h"
#include "ui/common/ComboLists.h"
#include "ui/common/EditContextMenu.h"

namespace halvoric {

namespace {

// Sizes in pixels that keep the window's proportions whatever the language.
constexpr int kListWidth = 177;
constexpr int kSwitchWidth = 233;
constexpr int kVoltBoxWidth = 169;
constexpr int kSwrBoxWidth = 89;
constexpr int kButtonWidth = 73;
constexpr int kLabelWidth = 105;
constexpr int kColumnGap = 6;
constexpr int kRowGap = 7;
// Space before the SWR threshold label, which sets that row in under the switches above it.
constexpr int kSwrIndent = 24;

// The list is not editable, so a value can only come from one of its entries; every list gets the
// same minimum width.
QComboBox* makeList(QWidget* parent, const char* name) {
    auto* list = NewNamed<QComboBox>(parent, QString::fromLatin1(name));
    list->setEditable(false);
    list->setMinimumWidth(kListWidth);
    return list;
}

// Each number box gets its own minimum width here; MakeNumberBox then does the setup shared by all
// three boxes.
QLineEdit* makeNumberBox(QWidget* parent, const char* name, int width) {
    auto* box = NewNamed<QLineEdit>(parent, QString::fromLatin1(name));
    box->setMinimumWidth(width);
    MakeNumberBox(box);
    return box;
}

// With an owner, Qt installs the form as that widget's layout, as for the two group boxes. Without
// one, the caller must add the form to a layout itself, as buildLeftColumn does with selectors_.
// AllNonFixedFieldsGrow lets the lists widen with the window.
QFormLayout* makeForm(QWidget* owner = nullptr) {
    auto* form = new QFormLayout(owner);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setHorizontalSpacing(kColumnGap);
    form->setVerticalSpacing(kRowGap);
    return form;
}

// The label names its field, for screen readers and undo steps alike.
void addLabelledRow(QFormLayout* form, QLabel* label, QWidget* field) {
    label->setBuddy(field);
    form->addRow(label, field);
}

// "From 1.2 to 20.0 ..." in the window's language.
QString rangeTip(int lang, double low, double high) {
    // Both limits are written with one decimal before being filled into the language's pattern.
    return q(
        FillArgs(texts::TxtOptions_RangeTip(lang), {FormatFixed(low, 1), FormatFixed(high, 1)}));
}

}  // namespace

// The order matters: the lists must hold their entries before showOptions looks values up in them.
// The labels must have their texts before applyTexts ends in alignLabels. Registering as a
// listener last means the window is complete before the document can call it.
OptionsWindow::OptionsWindow(Context& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("OptionsWindow"));
    buildControls();
    fillLists();
    applyTexts();
    showOptions();
    ctx_.doc.addListener(this);
}

// The roger list is refilled first because its entries come from the document; only then can
// showOptions find the stored value among them. Always reports success.
bool OptionsWindow::refreshFromDocument() {
    fillRogerList();
    showOptions();
    return true;
}

// Detaches from the document's listeners and hands each of the three number boxes to
// RestoreContextMenu.
OptionsWindow::~OptionsWindow() {
    DisconnectControls(this);
    ctx_.doc.removeListener(this);
    for (QLineEdit* box : {swrMax_, batteryMin_, batteryMax_}) {
        RestoreContextMenu(box);
    }
}

void OptionsWindow::buildControls() {
    auto* body = new QHBoxLayout();
    // 2 × 6 + 1 = 13 pixels between the two columns.
    body->setSpacing(2 * kColumnGap + 1);
    body->addLayout(buildLeftColumn());
    body->addLayout(buildRightColumn());

    closeButton_ = NewNamed<QPushButton>(this, QStringLiteral("closeButton"));
    closeButton_->setMinimumWidth(kButtonWidth);
    // The close button hands the window to CloseEditorWindow rather than closing the widget
    // directly.
    connect(closeButton_, &QPushButton::clicked, this, [this] { CloseEditorWindow(this); });
    auto* closeLine = new QHBoxLayout();
    // Equal stretches on both sides centre the button under the columns.
    closeLine->addStretch(1);
    closeLine->addWidget(closeButton_);
    closeLine->addStretch(1);
    auto* top = new QVBoxLayout(this);
    // Stretch factor 1 gives the columns all extra height; the close line keeps its natural
    // height.
    top->addLayout(body, 1);
    top->addLayout(closeLine);

    // The filter routes focus, key and paste events of the number boxes through eventFilter, which
    // is where their typing gets stored.
    for (QLineEdit* box : {swrMax_, batteryMin_, batteryMax_}) {
        box->installEventFilter(this);
    }
    // Only the user's picks and clicks store: the window's own updates send
    // neither activated nor clicked.
    for (const auto& [list, field] : listFields()) {
        // Structured bindings cannot be captured by a lambda before C++20, hence the copies list =
        // list and field = field.
        connect(list, &QComboBox::activated, this,
                [this, list = list, field = field] { onListPicked(list, field); });
    }
    for (const auto& [box, field] : switchFields()) {
        connect(box, &QCheckBox::clicked, this,
                [this, field = field](bool checked) { onSwitchClicked(field, checked); });
    }

    // Down the left column, then down the right one.
    QWidget* const order[] = {
        monitorLevel_,      weatherSquelch_, timeOutTimer_, publicBusy_,
        publicHiCut_,       publicRoger_,    batteryMin_,   batteryMax_,
        showSqlLevel_,      showVolLevel_,   showMicLevel_, extensionBand_,
        weatherSignalHold_, beepTone_,       asq_,          showSwrOnTransmit_,
        swrProtect_,        swrMax_,         closeButton_};
    // Links each control to the next: 19 controls give 18 setTabOrder calls. The hidden
    // publicChannel_ and weatherSignalHold_ are left out of the chain.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

// MON, weather squelch and TOT, then the public channel and the battery limits.
QLayout* OptionsWindow::buildLeftColumn() {
    // Labels are created with the window as parent; addRow moves each one into the form that holds
    // its field.
    const auto label = [this](const char* name) {
        auto* caption = NewNamed<QLabel>(this, QString::fromLatin1(name));
        // Labels of one width; their texts end at their fields.
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return caption;
    };
    monitorLevel_ = makeList(this, "monitorLevel");
    // Up to 16 MON entries show at once without scrolling; the time-out timer list below shows 21.
    monitorLevel_->setMaxVisibleItems(16);
    monitorLevelLabel_ = label("monitorLevelLabel");
    weatherSquelch_ = makeList(this, "weatherSquelch");
    weatherSquelchLabel_ = label("weatherSquelchLabel");
    timeOutTimer_ = makeList(this, "timeOutTimer");
    timeOutTimer_->setMaxVisibleItems(21);
    timeOutTimerLabel_ = label("timeOutTimerLabel");
    publicChannel_ = makeList(this, "publicChannel");
    publicChannel_->hide();

    // Created without an owner and kept as a member, because alignLabels later sets its margins.
    selectors_ = makeForm();
    addLabelledRow(selectors_, monitorLevelLabel_, monitorLevel_);
    addLabelledRow(selectors_, weatherSquelchLabel_, weatherSquelch_);
    addLabelledRow(selectors_, timeOutTimerLabel_, timeOutTimer_);

    publicGroup_ = NewNamed<QGroupBox>(this, QStringLiteral("publicGroup"));
    publicBusy_ = makeList(publicGroup_, "publicBusy");
    publicBusyLabel_ = label("publicBusyLabel");
    publicHiCut_ = makeList(publicGroup_, "publicHiCut");
    publicHiCutLabel_ = label("publicHiCutLabel");
    publicRoger_ = makeList(publicGroup_, "publicRoger");
    publicRogerLabel_ = label("publicRogerLabel");
    QFormLayout* publicForm = makeForm(publicGroup_);
    addLabelledRow(publicForm, publicBusyLabel_, publicBusy_);
    addLabelledRow(publicForm, publicHiCutLabel_, publicHiCut_);
    addLabelledRow(publicForm, publicRogerLabel_, publicRoger_);

    batteryGroup_ = NewNamed<QGroupBox>(this, QStringLiteral("batteryGroup"));
    batteryMin_ = makeNumberBox(batteryGroup_, "batteryMin", kVoltBoxWidth);
    batteryMinLabel_ = label("batteryMinLabel");
    batteryMax_ = makeNumberBox(batteryGroup_, "batteryMax", kVoltBoxWidth);
    batteryMaxLabel_ = label("batteryMaxLabel");
    QFormLayout* batteryForm = makeForm(batteryGroup_);
    addLabelledRow(batteryForm, batteryMinLabel_, batteryMin_);
    addLabelledRow(batteryForm, batteryMaxLabel_, batteryMax_);

    auto* left = new QVBoxLayout();
    left->setSpacing(kRowGap);
    left->addLayout(selectors_);
    // 16 pixels set the selectors apart from the public channel frame.
    left->addSpacing(16);
    left->addWidget(publicGroup_);
    left->addWidget(batteryGroup_);
    // The stretch keeps both frames at the top when the window is taller than its contents.
    left->addStretch(1);
    return left;
}

// The switches, then SWR protection with its threshold below.
QLayout* OptionsWindow::buildRightColumn() {
    auto* right = new QVBoxLayout();
    right->setSpacing(kRowGap);
    // Each entry pairs a member's address with its object name, so the loop can assign every
    // member.
    const std::pair<QCheckBox**, const char*> switches[] = {
        {&showSqlLevel_, "showSqlLevel"},
        {&showVolLevel_, "showVolLevel"},
        {&showMicLevel_, "showMicLevel"},
        {&extensionBand_, "extensionBand"},
        {&weatherSignalHold_, "weatherSignalHold"},
        {&beepTone_, "beepTone"},
        {&asq_, "asq"},
        {&showSwrOnTransmit_, "showSwrOnTransmit"},
        {&swrProtect_, "swrProtect"},
    };
    for (const auto& [member, name] : switches) {
        *member = NewNamed<QCheckBox>(this, QString::fromLatin1(name));
        (*member)->setMinimumWidth(kSwitchWidth);
        right->addWidget(*member);
    }
    // Reserving the place before hiding keeps the switches below it where they would be if it were
    // shown.
    KeepPlaceWhenHidden(weatherSignalHold_);
    weatherSignalHold_->hide();

    swrMax_ = makeNumberBox(this, "swrMax", kSwrBoxWidth);
    swrMaxLabel_ = NewNamed<QLabel>(this, QStringLiteral("swrMaxLabel"));
    // This row is not a form, so the label's buddy is set here instead of through addLabelledRow.
    swrMaxLabel_->setBuddy(swrMax_);
    auto* threshold = new QHBoxLayout();
    threshold->setSpacing(kColumnGap);
    threshold->addSpacing(kSwrIndent);
    threshold->addWidget(swrMaxLabel_);
    threshold->addWidget(swrMax_);
    threshold->addStretch(1);
    right->addLayout(threshold);
    right->addStretch(1);
    return right;
}

// Eight of the nine switches: weatherSignalHold_ has no field here, so it is neither connected in
// buildControls nor set by showOptions. The SWR-on-transmit switch edits ShowVswr.
std::array<std::pair<QCheckBox*, OptionField>, 8> OptionsWindow::switchFields() const {
    return {{{showSqlLevel_, OptionField::ShowSqlLevel},
             {showVolLevel_, OptionField::ShowVolLevel},
             {showMicLevel_, OptionField::ShowMicLevel},
             {extensionBand_, OptionField::ExtensionBand},
             {beepTone_, OptionField::BeepTone},
             {asq_, OptionField::Asq},
             {showSwrOnTransmit_, OptionField::ShowVswr},
             {swrProtect_, OptionField::SwrProtect}}};
}

// publicChannel_ is absent here, so it is neither connected nor shown.
std::array<std::pair<QComboBox*, OptionField>, 6> OptionsWindow::listFields() const {
    return {{{monitorLevel_, OptionField::Monitor},
             {weatherSquelch_, OptionField::WeatherSquelch},
             {timeOutTimer_, OptionField::TimeOutTimer},
             {publicBusy_, OptionField::PublicBusy},
             {publicHiCut_, OptionField::PublicHiCut},
             {publicRoger_, OptionField::PublicRoger}}};
}

// MON and weather squelch entries take no language. The off/on and time-out timer entries are in
// the window's language.
void OptionsWindow::fillLists() {
    const int lang = ctx_.lang();
    FillList(monitorLevel_, MonList());
    FillList(weatherSquelch_, WeatherSquelchList());
    for (QComboBox* list : {publicBusy_, publicHiCut_}) {
        FillList(list, OffOnList(lang));
    }
    // The roger list is filled through fillRogerList because its entries depend on the document
    // and are refilled on their own.
    fillRogerList();
    FillList(timeOutTimer_, TotList(lang));
}

void OptionsWindow::fillRogerList() {
    FillList(publicRoger_, RogerList(ctx_.doc, ctx_.lang()));
}

void OptionsWindow::applyTexts() {
    const int lang = ctx_.lang();
    setWindowTitle(q(texts::TxtOptions_Caption(lang)));
    // weatherSignalHold_ gets its text too, though it stays hidden.
    const std::pair<QCheckBox*, const TextEntry*> switches[] = {
        {showSqlLevel_, &texts::TxtOptions_ShowSqlLevel},
        {showVolLevel_, &texts::TxtOptions_ShowVolLevel},
        {showMicLevel_, &texts::TxtOptions_ShowMicLevel},
        {extensionBand_, &texts::TxtOptions_ExtensionBand},
        {weatherSignalHold_, &texts::TxtOptions_WeatherSignalHold},
        {beepTone_, &texts::TxtOptions_BeepTone},
        {asq_, &texts::TxtOptions_Asq},
        {showSwrOnTransmit_, &texts::TxtOptions_ShowSwrOnTransmit},
        {swrProtect_, &texts::TxtOptions_SwrProtect},
    };
    for (const auto& [box, text] : switches) {
        box->setText(q((*text)(lang)));
    }
    publicGroup_->setTitle(q(texts::TxtOptions_PublicGroup(lang)));
    batteryGroup_->setTitle(q(texts::TxtOptions_BatteryGroup(lang)));
    const std::pair<QLabel*, const TextEntry*> labels[] = {
        {monitorLevelLabel_, &texts::TxtOptions_MonitorLevel},
        {timeOutTimerLabel_, &texts::TxtOptions_TimeOutTimer},
        {weatherSquelchLabel_, &texts::TxtOptions_WeatherSquelch},
        {publicBusyLabel_, &texts::TxtOptions_PublicBusy},
        {publicHiCutLabel_, &texts::TxtOptions_PublicHiCut},
        {publicRogerLabel_, &texts::TxtOptions_PublicRoger},
        {swrMaxLabel_, &texts::TxtOptions_SwrMax},
        {batteryMinLabel_, &texts::TxtOptions_BatteryMin},
        {batteryMaxLabel_, &texts::TxtOptions_BatteryMax},
    };
    for (const auto& [label, text] : labels) {
        label->setText(q((*text)(lang)));
    }
    // Each tooltip names the range for its box: the SWR threshold limits for swrMax_, the battery
    // voltage limits for both battery boxes.
    swrMax_->setToolTip(rangeTip(lang, kSwrThresholdLow, kSwrThresholdHigh));
    for (QLineEdit* box : {batteryMin_, batteryMax_}) {
        box->setToolTip(rangeTip(lang, kBattVoltLow, kBattVoltHigh));
    }
    closeButton_->setText(q(texts::TxtClose(lang)));
    // Label widths depend on the texts just set, so alignment must come last.
    alignLabels();
}

// Every selector and box of the left column starts at one left edge, its label
// right-aligned before it, however long the labels of the language are.
void OptionsWindow::alignLabels() {
    QLabel* const column[] = {monitorLevelLabel_, weatherSquelchLabel_, timeOutTimerLabel_,
                              publicBusyLabel_,   publicHiCutLabel_,    publicRogerLabel_,
                              batteryMinLabel_,   batteryMaxLabel_};
    // The widest label hint wins, with 105 pixels as the floor. For hints of 90, 130 and 80 the
    // floor rises to 130, and all eight labels get 130.
    int width = kLabelWidth;
    for (const QLabel* label : column) {
        width = std::max(width, label->sizeHint().width());
    }
    for (QLabel* label : column) {
        label->setMinimumWidth(width);
    }
    // The selectors outside the frames start and end where those inside them do.
    const QMargins frame =
        publicGroup_->contentsMargins() + publicGroup_->layout()->contentsMargins();
    selectors_->setContentsMargins(frame.left(), 0, frame.right(), 0);
}

// setChecked and setText send neither clicked nor activated, so showing stores nothing.
// QLineEdit::setText also resets the modified flag, which is what leaveNumberBox checks.
void OptionsWindow::showOptions() {
    const OptionRec& opt = ctx_.doc.RadioData.Opt;
    for (const auto& [box, field] : switchFields()) {
        box->setChecked(OptionShownOn(opt, field));
    }
    for (const auto& [list, field] : listFields()) {
        showListValue(list, field);
    }
    batteryMin_->setText(q(TenthsText(opt.BattVoltMin)));
    batteryMax_->setText(q(TenthsText(opt.BattVoltMax)));
    swrMax_->setText(q(TenthsText(opt.SwrThreshold)));
}

// A negative position means the stored value matches no entry of the list. In that case the tip is
// built from the value the written document holds: it says whether that held value equals the
// stored one. It shows the held value as its entry when the list has one, otherwise as its stored
// text. ShowListPosition receives the stored text, made into an entry by StoredListEntry, to show
// when no entry matches.
void OptionsWindow::showListValue(QComboBox* list, OptionField field) {
    const OptionRec& opt = ctx_.doc.RadioData.Opt;
    const std::vector<std::string> entries = ListOf(list);
    const int position = OptionShownPosition(opt, field, entries);
    std::string tip;
    if (position < 0) {
        // A value without an entry may be one the radio cannot hold.
        const OptionRec held = WrittenDocument(ctx_.doc).RadioData.Opt;
        const int heldPosition = OptionShownPosition(held, field, entries);
        tip = NotHeldTip(OptionStoredText(held, field) == OptionStoredText(opt, field),
                         heldPosition >= 0 ? entries[static_cast<std::size_t>(heldPosition)]
                                           : OptionStoredText(held, field),
                         ctx_.lang());
    }
    ShowListPosition(list, position, StoredListEntry(OptionStoredText(opt, field), ctx_.lang()),
                     tip);
}

void OptionsWindow::showPublicRoger() {
    fillRogerList();
    // The list shows what is stored, as itself when it has no entry: no pick to store.
    showListValue(publicRoger_, OptionField::PublicRoger);
}

void OptionsWindow::rogerRefsChanged() {
    showPublicRoger();
}

// The whole change is one ApplyEdit call around SetOption. The outcome is returned so
// leaveNumberBox can show the text the document kept.
EditOutcome OptionsWindow::edit(OptionField field, const std::string& text) {
    const EditOutcome outcome =
        ApplyEdit(ctx_, [&](Document& doc) { return SetOption(doc, field, text); });
    if (outcome.refused()) {
        // The control goes back to what the document holds.
        showOptions();
    }
    return outcome;
}

void OptionsWindow::onListPicked(QComboBox* list, OptionField field) {
    // A list with no entries has current index −1 and stores nothing.
    if (TakeUserPick(list) && list->currentIndex() >= 0) {
        edit(field, PickedValue(list));
    }
}

void OptionsWindow::onSwitchClicked(OptionField field, bool checked) {
    // Switches store the words on and off as text, the same path the lists and boxes use.
    edit(field, checked ? "on" : "off");
}

void OptionsWindow::leaveNumberBox(QLineEdit* box) {
    // What the window showed last is in the document already; only typing
    // makes a box hold something else. A window closing after an undo thus
    // writes nothing into the document put back.
    if (!box->isModified()) {
        return;
    }
    // Any box other than swrMax_ and batteryMax_ is taken to be batteryMin_.
    const OptionField field = box == swrMax_       ? OptionField::SwrThreshold
                              : box == batteryMax_ ? OptionField::BattVoltMax
                                                   : OptionField::BattVoltMin;
    const EditOutcome outcome = edit(field, box->text().toStdString());
    if (outcome.shown) {
        // setText here also clears the modified flag, so a later focus change does not store the
        // same text again.
        box->setText(q(*outcome.shown));
    }
    // Min and Max may have been exchanged.
    const OptionRec& opt = ctx_.doc.RadioData.Opt;
    // Only a battery box redraws its partner, from the stored value; for swrMax_ the loop changes
    // nothing.
    for (QLineEdit* other : {batteryMin_, batteryMax_}) {
        if (other != box && box != swrMax_) {
            other->setText(q(TenthsText(other == batteryMin_ ? opt.BattVoltMin : opt.BattVoltMax)));
        }
    }
}

// Only the box holding the focus can have typing not yet stored; the other boxes were stored when
// they were left.
void OptionsWindow::commitPendingEdit() {
    QWidget* focused = focusWidget();
    for (QLineEdit* box : {swrMax_, batteryMin_, batteryMax_}) {
        if (focused == box) {
            leaveNumberBox(box);
        }
    }
}

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Events of any other object go to the base filter unchanged.
    if (box != swrMax_ && box != batteryMin_ && box != batteryMax_) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::FocusIn:
            // Focus changes that FocusFromOrToOutside reports are ignored; the others select the
            // whole text on entry and store on exit.
            if (!FocusFromOrToOutside(static_cast<QFocusEvent*>(event)->reason())) {
                box->selectAll();
            }
            return false;
        case QEvent::FocusOut:
            if (!FocusFromOrToOutside(static_cast<QFocusEvent*>(event)->reason())) {
                leaveNumberBox(box);
            }
            return false;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Return and Enter store the box but still pass on, so the key keeps its usual effect.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                leaveNumberBox(box);
                return false;
            }
            // True swallows the key: NumberBoxRefusesKey decides which keys a number box accepts.
            return NumberBoxRefusesKey(key);
        }
        default:
            // Returning true drops the event, here the paste of a selection that IsSelectionPaste
            // reports.
            return IsSelectionPaste(event);
    }
}

}  // namespace halvoric
