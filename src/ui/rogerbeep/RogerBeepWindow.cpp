/*
 * Edits the radio's tone sequences in a window built in steps: the controls are created, laid out,
 * connected and put in tab order, then texts, lists and the current sequence are shown. The lists
 * answer only user picks, through their activated signal, and each pick goes through ApplyEdit and
 * SetRogerValue with the sequence, 1-based step and RogerField. shown_ keeps the document's radio
 * data as last displayed, so refreshFromDocument can tell which sequence undo or redo changed.
 * writtenSeq gives the values a write would send, and each list gets a tooltip when the stored
 * value differs from it. Play and Stop run the sequence through TonePlayer.
 */
#include "ui/rogerbeep/RogerBeepWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <string>

#include "engine/document/context.h"
#include "engine/link/image.h"
#include "engine/link/stored_values.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edit_journal.h"
#include "engine/rules/roger_edit.h"
#include "engine/text/messages.h"
#include "engine/text/texts.h"
#include "ui/common/ComboLists.h"
#include "ui/common/WindowHelpers.h"
#include "ui/rogerbeep/ToneDiagram.h"
#include "ui/rogerbeep/TonePlayer.h"

namespace halvoric {

namespace {

// Steps 0..6 fill the left column and the rest the right one.
constexpr int kStepsPerColumn = 7;
// Sizes in pixels.
constexpr int kListWidth = 89;
constexpr int kButtonWidth = 89;
constexpr int kCloseWidth = 73;
constexpr int kColumnGap = 6;
constexpr int kBlankRow = 16;
constexpr int kCloseGap = 8;

QLabel* makeLabel(QWidget* parent, const QString& name,
                  Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter) {
    auto* label = NewNamed<QLabel>(parent, name);
    label->setAlignment(align);
    return label;
}

QComboBox* makeList(QWidget* parent, const QString& name) {
    auto* list = NewNamed<QComboBox>(parent, name);
    list->setEditable(false);
    list->setMinimumWidth(kListWidth);
    list->setMaxVisibleItems(16);
    return list;
}

QPushButton* makeButton(QWidget* parent, const QString& name, int width) {
    auto* button = NewNamed<QPushButton>(parent, name);
    button->setMinimumWidth(width);
    return button;
}

// "stepFrequency_3" for the third step.
QString stepName(const char* what, int j) {
    return QStringLiteral("%1_%2").arg(QLatin1String(what)).arg(j + 1);
}

// A pick of the extra entry that shows a stored value without one stores nothing.
bool isUserPick(QComboBox* list) {
    // currentIndex() is -1 for an empty list, which counts as no pick before TakeUserPick is
    // asked.
    return list->currentIndex() >= 0 && TakeUserPick(list);
}

}  // namespace

RogerBeepWindow::RogerBeepWindow(Context& ctx, std::unique_ptr<AudioSinkPort> sink, QWidget* parent)
    : QWidget(parent), ctx_(ctx), player_(std::make_unique<TonePlayer>(ctx.doc, std::move(sink))) {
    setObjectName(QStringLiteral("RogerBeepWindow"));
    createControls();
    // layOutSequence returns the group's grid, and layOutWindow adds the diagram and buttons to
    // it.
    layOutWindow(layOutSequence());
    connectControls();
    setTabOrders();
    // Tabs count from 0 and sequences from 1: tab 0 shows sequence 1.
    currentSeq_ = sequenceTabs_->currentIndex() + 1;
    applyTexts();
    fillLists();
    showSequence();
}

bool RogerBeepWindow::refreshFromDocument() {
    // The tab of the sequence that undo or redo changed comes to the front
    // when the one shown did not change.
    if (shown_.tone(currentSeq_) == seq()) {
        for (int t = 1; t <= kToneSeqs; ++t) {
            if (!(shown_.tone(t) == ctx_.doc.RadioData.tone(t))) {
                // The blocker keeps onSequenceChosen from running, so currentSeq_ is set by hand.
                const QSignalBlocker block(sequenceTabs_);
                sequenceTabs_->setCurrentIndex(t - 1);
                currentSeq_ = t;
                break;
            }
        }
    }
    // showSequence also takes a new copy into shown_ for the next comparison.
    showSequence();
    diagram_->update();
    return true;
}

RogerBeepWindow::~RogerBeepWindow() {
    DisconnectControls(this);
    unload();
}

ToneSeqRec& RogerBeepWindow::seq() {
    return ctx_.doc.RadioData.tone(currentSeq_);
}

void RogerBeepWindow::createControls() {
    sequenceTabs_ = new QTabBar(this);
    sequenceTabs_->setObjectName(QStringLiteral("sequenceTabs"));
    sequenceTabs_->setExpanding(false);
    for (int t = 1; t <= kToneSeqs; ++t) {
        sequenceTabs_->addTab(QString());
    }

    sequenceGroup_ = new QGroupBox(this);
    sequenceGroup_->setObjectName(QStringLiteral("sequenceGroup"));
    repeatCountLabel_ = makeLabel(sequenceGroup_, QStringLiteral("repeatCountLabel"));
    repeatCount_ = makeList(sequenceGroup_, QStringLiteral("repeatCount"));
    // The label's shortcut, when its text has one, moves focus to its list.
    repeatCountLabel_->setBuddy(repeatCount_);
    intervalLabel_ = makeLabel(sequenceGroup_, QStringLiteral("intervalLabel"));
    interval_ = makeList(sequenceGroup_, QStringLiteral("interval"));
    intervalLabel_->setBuddy(interval_);
    // Names the header pairs of the left and right step columns.
    const char* const sides[] = {"first", "last"};
    for (std::size_t c = 0; c < 2; ++c) {
        frequencyHeaders_[c] =
            makeLabel(sequenceGroup_, QStringLiteral("%1FrequencyHeader").arg(sides[c]),
                      Qt::AlignLeft | Qt::AlignBottom);
        lengthHeaders_[c] =
            makeLabel(sequenceGroup_, QStringLiteral("%1LengthHeader").arg(sides[c]),
                      Qt::AlignLeft | Qt::AlignBottom);
    }
    for (int j = 0; j < kToneSteps; ++j) {
        const auto i = static_cast<std::size_t>(j);
        stepLabels_[i] = makeLabel(sequenceGroup_, stepName("stepLabel", j));
        stepFrequencies_[i] = makeList(sequenceGroup_, stepName("stepFrequency", j));
        stepLengths_[i] = makeList(sequenceGroup_, stepName("stepLength", j));
    }
    // The diagram and the Play and Stop buttons belong to the group box; layOutWindow places them.
    diagram_ = new ToneDiagram(sequenceGroup_);
    playButton_ = makeButton(sequenceGroup_, QStringLiteral("playButton"), kButtonWidth);
    stopButton_ = makeButton(sequenceGroup_, QStringLiteral("stopButton"), kButtonWidth);
    closeButton_ = makeButton(this, QStringLiteral("closeButton"), kCloseWidth);
}

// Columns: step name, frequency, length | rule | the same for steps 8..14;
// the diagram with Play and Stop below.
QGridLayout* RogerBeepWindow::layOutSequence() {
    auto* grid = new QGridLayout(sequenceGroup_);
    grid->setHorizontalSpacing(kColumnGap);
    grid->addWidget(repeatCountLabel_, 0, 0, 1, 2);
    grid->addWidget(repeatCount_, 0, 2);
    grid->addWidget(intervalLabel_, 0, 4, 1, 2);
    grid->addWidget(interval_, 0, 6);
    // Rows: 0 the two top lists, 1 a blank spacer, 2 the headers, then the steps. With seven steps
    // per column they take rows 3..9, and row 10 is a spacer.
    grid->setRowMinimumHeight(1, kBlankRow);
    for (std::size_t c = 0; c < 2; ++c) {
        grid->addWidget(frequencyHeaders_[c], 2, 1 + 4 * static_cast<int>(c));
        grid->addWidget(lengthHeaders_[c], 2, 2 + 4 * static_cast<int>(c));
    }
    for (int j = 0; j < kToneSteps; ++j) {
        const auto i = static_cast<std::size_t>(j);
        const int row = 3 + j % kStepsPerColumn;
        // Step j=9 goes to row 3 + 9 % 7 = 5 of the right-hand column, which starts at column 4.
        const int col = j < kStepsPerColumn ? 0 : 4;
        grid->addWidget(stepLabels_[i], row, col);
        grid->addWidget(stepFrequencies_[i], row, col + 1);
        grid->addWidget(stepLengths_[i], row, col + 2);
    }
    auto* columnRule = new QFrame(sequenceGroup_);
    columnRule->setObjectName(QStringLiteral("columnRule"));
    columnRule->setFrameShape(QFrame::VLine);
    columnRule->setFrameShadow(QFrame::Sunken);
    // The rule runs down column 3 from the header row through all step rows, 1 + 7 = 8 rows in
    // all.
    grid->addWidget(columnRule, 2, 3, 1 + kStepsPerColumn, 1);
    grid->setRowMinimumHeight(3 + kStepsPerColumn, kBlankRow);
    return grid;
}

void RogerBeepWindow::layOutWindow(QGridLayout* sequence) {
    auto* buttons = new QVBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(playButton_);
    buttons->addWidget(stopButton_);
    // Row 11 holds the diagram across columns 0..5, with the Play and Stop buttons in column 6.
    sequence->addWidget(diagram_, 4 + kStepsPerColumn, 0, 1, 6);
    sequence->addLayout(buttons, 4 + kStepsPerColumn, 6);
    // Only this row stretches, so extra height goes to the diagram.
    sequence->setRowStretch(4 + kStepsPerColumn, 1);

    auto* closeLine = new QHBoxLayout();
    closeLine->addStretch(1);
    closeLine->addWidget(closeButton_);
    auto* top = new QVBoxLayout(this);
    top->setSpacing(0);
    top->addWidget(sequenceTabs_);
    top->addWidget(sequenceGroup_, 1);
    top->addSpacing(kCloseGap);
    top->addLayout(closeLine);
}

// The lists store only what the user picks (activated); the window's own
// updates of them send nothing.
void RogerBeepWindow::connectControls() {
    connect(sequenceTabs_, &QTabBar::currentChanged, this, &RogerBeepWindow::onSequenceChosen);
    connect(repeatCount_, &QComboBox::activated, this, &RogerBeepWindow::onRepeatCountPicked);
    connect(interval_, &QComboBox::activated, this, &RogerBeepWindow::onIntervalPicked);
    for (int j = 0; j < kToneSteps; ++j) {
        const auto i = static_cast<std::size_t>(j);
        connect(stepFrequencies_[i], &QComboBox::activated, this,
                [this, j] { onStepFrequencyPicked(j); });
        // j is captured by value, so each list reports its own step.
        connect(stepLengths_[i], &QComboBox::activated, this, [this, j] { onStepLengthPicked(j); });
    }
    connect(playButton_, &QPushButton::clicked, this, &RogerBeepWindow::onPlayClicked);
    connect(stopButton_, &QPushButton::clicked, this, &RogerBeepWindow::stopPlaying);
    connect(closeButton_, &QPushButton::clicked, this, [this] { CloseEditorWindow(this); });
    connect(player_.get(), &TonePlayer::failed, this, &RogerBeepWindow::onSoundDeviceFailed);
    // Playback ending by itself enables Play again, just as Stop does.
    connect(player_.get(), &TonePlayer::finished, this, &RogerBeepWindow::stopPlaying);
}

// Tab order as the eye reads: the two lists on top, then step by step.
void RogerBeepWindow::setTabOrders() {
    setTabOrder(sequenceTabs_, repeatCount_);
    setTabOrder(repeatCount_, interval_);
    QWidget* previous = interval_;
    for (std::size_t i = 0; i < kToneSteps; ++i) {
        setTabOrder(previous, stepFrequencies_[i]);
        setTabOrder(stepFrequencies_[i], stepLengths_[i]);
        previous = stepLengths_[i];
    }
    setTabOrder(previous, playButton_);
    setTabOrder(playButton_, stopButton_);
    setTabOrder(stopButton_, closeButton_);
}

void RogerBeepWindow::applyTexts() {
    const int lang = ctx_.lang();
    setWindowTitle(q(texts::TxtRogerBeep_Caption(lang)));
    for (int t = 1; t <= kToneSeqs; ++t) {
        sequenceTabs_->setTabText(
            t - 1, q(texts::TxtRogerBeep_Sequence(lang)) + QLatin1Char(' ') + QString::number(t));
    }
    repeatCountLabel_->setText(q(texts::TxtRogerBeep_RepeatCount(lang)));
    intervalLabel_->setText(q(texts::TxtRogerBeep_Interval(lang)));
    const QString frequency = q(texts::TxtRogerBeep_Frequency(lang));
    const QString length = q(texts::TxtRogerBeep_Length(lang));
    for (std::size_t c = 0; c < 2; ++c) {
        frequencyHeaders_[c]->setText(frequency);
        lengthHeaders_[c]->setText(length);
    }
    for (std::size_t i = 0; i < kToneSteps; ++i) {
        stepLabels_[i]->setText(q(texts::TxtRogerBeep_Steps[i](lang)));
        // A step's lists are named by their column, for screen readers.
        stepFrequencies_[i]->setAccessibleName(frequency);
        stepLengths_[i]->setAccessibleName(length);
    }
    playButton_->setText(q(texts::TxtRogerBeep_Play(lang)));
    stopButton_->setText(q(texts::TxtRogerBeep_Stop(lang)));
    closeButton_->setText(q(texts::TxtClose(lang)));
}

void RogerBeepWindow::fillLists() {
    const int lang = ctx_.lang();
    FillList(repeatCount_, RepeatCountList(lang));
    // One millisecond list serves the interval and every step length.
    const std::vector<std::string> ms = MillisecondList();
    FillList(interval_, ms);
    const std::vector<std::string> freq = FrequencyList(lang);
    for (std::size_t i = 0; i < kToneSteps; ++i) {
        FillList(stepFrequencies_[i], freq);
        FillList(stepLengths_[i], ms);
    }
}

ToneSeqRec RogerBeepWindow::writtenSeq() const {
    // A copy, so it stays as it is while the document's sequence changes.
    return WrittenDocument(ctx_.doc).RadioData.tone(currentSeq_);
}

void RogerBeepWindow::showRepeatCount() {
    const int code = seq().Recycle;
    const int written = writtenSeq().Recycle;
    const int lang = ctx_.lang();
    // The tooltip compares the stored count with the one a write gives; when they differ it names
    // the written one.
    ShowListPosition(repeatCount_, RepeatCountPosition(code),
                     StoredListEntry(RepeatCountText(code), lang),
                     NotHeldTip(code == written, RepeatCountText(written), lang));
}

void RogerBeepWindow::showLength(std::size_t i) {
    // For a single list; showSequence works out the written sequence once and passes it for all
    // steps.
    showLength(i, writtenSeq());
}

void RogerBeepWindow::showLength(std::size_t i, const ToneSeqRec& written) {
    const int code = seq().Step[i].LenCode;
    const int held = written.Step[i].LenCode;
    const int lang = ctx_.lang();
    ShowListPosition(stepLengths_[i], MillisecondPosition(code),
                     StoredListEntry(MillisecondValueText(code), lang),
                     NotHeldTip(code == held, MillisecondValueText(held), lang));
}

void RogerBeepWindow::showSequence() {
    // A stored code without an entry shows as itself and stays stored until
    // the user picks from that list; its tooltip tells what a write gives
    // the radio when the radio cannot hold it.
    const ToneSeqRec& s = seq();
    // Taken once here for every list of the sequence.
    const ToneSeqRec written = writtenSeq();
    const int lang = ctx_.lang();
    showRepeatCount();
    ShowListPosition(interval_, MillisecondPosition(s.InterTime),
                     StoredListEntry(MillisecondValueText(s.InterTime), lang),
                     NotHeldTip(s.InterTime == written.InterTime,
                                MillisecondValueText(written.InterTime), lang));
    for (std::size_t i = 0; i < kToneSteps; ++i) {
        const int freq = s.Step[i].FreqCode;
        const int heldFreq = written.Step[i].FreqCode;
        ShowListPosition(stepFrequencies_[i], FrequencyPosition(freq),
                         StoredListEntry(FrequencyValueText(freq), lang),
                         NotHeldTip(freq == heldFreq, FrequencyValueText(heldFreq), lang));
        showLength(i, written);
    }
    diagram_->setSequence(&s);
    // Recorded after every list is shown, so shown_ matches what is on screen.
    shown_ = ctx_.doc.RadioData;
}

void RogerBeepWindow::onSequenceChosen(int index) {
    const int t = index + 1;
    // Index -1, no tab, gives 0 and is ignored, as is choosing the tab already shown.
    if (t < 1 || t == currentSeq_) {
        return;
    }
    currentSeq_ = t;
    showSequence();
}

EditOutcome RogerBeepWindow::edit(int step, RogerField field, QComboBox* list) {
    // The edit stores the picked value, not a list position.
    const std::string picked = PickedValue(list);
    // Copied so the edit goes to the sequence shown at the moment of the pick.
    const int s = currentSeq_;
    const EditOutcome outcome =
        ApplyEdit(ctx_, [&](Document& doc) { return SetRogerValue(doc, s, step, field, picked); });
    // Updated after the window's own edit, so a later refreshFromDocument compares against the
    // document as edited here.
    shown_ = ctx_.doc.RadioData;
    return outcome;
}

void RogerBeepWindow::onRepeatCountPicked() {
    // The last valid sequence keeps its plays.
    if (isUserPick(repeatCount_) && edit(0, RogerField::RepeatCount, repeatCount_).refused()) {
        showRepeatCount();
    }
}

void RogerBeepWindow::onIntervalPicked() {
    if (isUserPick(interval_)) {
        // The interval is stored without checking the outcome.
        edit(0, RogerField::Interval, interval_);
    }
}

void RogerBeepWindow::onStepFrequencyPicked(int step) {
    QComboBox* list = stepFrequencies_[static_cast<std::size_t>(step)];
    // The engine counts steps from 1, so list 0 is step 1; the diagram repaints only when the
    // value changed.
    if (isUserPick(list) && edit(step + 1, RogerField::StepFrequency, list).changed) {
        diagram_->update();
    }
}

void RogerBeepWindow::onStepLengthPicked(int step) {
    QComboBox* list = stepLengths_[static_cast<std::size_t>(step)];
    if (!isUserPick(list)) {
        return;
    }
    const EditOutcome outcome = edit(step + 1, RogerField::StepLength, list);
    // A refused length is put back from the document; a changed one repaints the diagram; an
    // unchanged one needs neither.
    if (outcome.refused()) {
        showLength(static_cast<std::size_t>(step));
    } else if (outcome.changed) {
        diagram_->update();
    }
}

void RogerBeepWindow::onPlayClicked() {
    // Nothing is played when the player declines to prepare this sequence.
    if (!player_->prepare(currentSeq_)) {
        return;
    }
    if (!player_->hasDevice()) {
        if (ctx_.prompter != nullptr) {
            ctx_.prompter->show(texts::MsgNoSoundDevice.str(ctx_.lang()), Icon::Warning);
        }
        return;
    }
    // Play stays disabled until stopPlaying, which the Stop button and the player's finished
    // signal both reach.
    playButton_->setEnabled(false);
    // Playback keeps this sequence even when another tab is chosen meanwhile.
    player_->play(currentSeq_);
}

void RogerBeepWindow::onSoundDeviceFailed(const QString& reason) {
    if (ctx_.prompter != nullptr) {
        // The no-device message with the system's reason on its second line.
        ctx_.prompter->show(
            MessageWithReason(texts::MsgNoSoundDevice, ctx_.lang(), reason.toStdString()),
            Icon::Warning);
    }
}

void RogerBeepWindow::stopPlaying() {
    player_->requestStop();
    // Play becomes available again at once, whatever the player still has in flight.
    playButton_->setEnabled(true);
}

void RogerBeepWindow::closeEvent(QCloseEvent* event) {
    // The destructor calls unload again; open_ makes that call do nothing.
    unload();
    QWidget::closeEvent(event);
}

void RogerBeepWindow::unload() {
    if (!open_) {
        return;
    }
    open_ = false;
    // Closing silences the sound card at once.
    player_->disconnect(this);
    player_->stopNow();
}

}  // namespace halvoric
