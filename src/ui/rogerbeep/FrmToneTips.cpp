/*
 * Builds and runs the roger-beep editor: a tab bar picks the sequence, two lists hold its plays
 * and pause, a pair of lists per step holds frequency and length, and a diagram and Play/Stop sit
 * below. CurrentSeq_ follows the selected tab, and ShowSequence copies that sequence's stored
 * codes into the lists with EventsEnabled held off. List changes pass through TakeUserPick and the
 * engine's Set* calls on ctx_.doc, and a refused pick puts the stored value back. Every handler
 * runs inside guarded, and playback goes through TonePlayer, which unload stops once when the form
 * closes or is destroyed.
 */
#include "ui/rogerbeep/FrmToneTips.h"

#include <exception>
#include <string>

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "engine/document/context.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/roger_edit.h"
#include "engine/text/captions.h"
#include "engine/text/messages.h"
#include "engine/text/texts.h"
#include "ui/channels/combo_lists.h"
#include "ui/mainwindow/window_helpers.h"
#include "ui/rogerbeep/ToneDiagram.h"
#include "ui/rogerbeep/TonePlayer.h"

namespace halvoric {

using chinfo::FillList;
using chinfo::ShowListPosition;
using chinfo::TakeUserPick;

namespace {


// Steps 0..6 fill the left column and the rest the right one.
constexpr int kStepsPerColumn = 7;

// Right-aligned by default so a step's name sits against its lists; the column headers pass their
// own alignment.
QLabel* makeLabel(QWidget* parent, const QString& name,
                  Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(align);
    return label;
}

QComboBox* makeCombo(QWidget* parent, const QString& name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    combo->setMinimumWidth(px(1335));
    combo->setMaxVisibleItems(16);
    return combo;
}

QPushButton* makeButton(QWidget* parent, const QString& name, int widthTwips) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setMinimumWidth(px(widthTwips));
    return button;
}

}  // namespace

// The player works on the same document as the form and owns the sink passed in.
FrmToneTips::FrmToneTips(Context& ctx, std::unique_ptr<AudioSinkPort> sink, QWidget* parent)
    : QWidget(parent), ctx_(ctx), player_(std::make_unique<TonePlayer>(ctx.doc, std::move(sink))) {
    setObjectName(QStringLiteral("FrmToneTips"));
    buildControls();
    guarded("FrmToneTips_Form_Load", [this] {
        // Tabs count from 0 and sequences from 1: tab 0 shows sequence 1.
        CurrentSeq_ = TabStrip1->currentIndex() + 1;
        ApplyTexts();
        FillLists();
        ShowSequence();
    });
    connect(player_.get(), &TonePlayer::failed, this, &FrmToneTips::onSoundDeviceFailed);
    connect(player_.get(), &TonePlayer::finished, this, &FrmToneTips::StopPlay);
    // EventsEnabled turns on only now, so the change signals fired while FillLists and
    // ShowSequence filled the lists during loading stored nothing.
    open_ = true;
    EventsEnabled = true;
    WatchEdits(this, ctx_, [this] { return TabStrip1->tabText(TabStrip1->currentIndex()); });
}

// Redisplays the current sequence from the document; the diagram repaints from the sequence
// pointer that ShowSequence gave it. Always reports success.
bool FrmToneTips::refreshFromDocument() {
    ShowSequence();
    Picture1_0->update();
    return true;
}

FrmToneTips::~FrmToneTips() {
    StopWatchingEdits(this);
    // unload also runs for a form destroyed without a close event; open_ keeps it from running
    // twice.
    unload();
}

template <typename F>
void FrmToneTips::guarded(const char* routine, F&& f) {
    // Only std::exception is caught; the routine name goes to the prompter, and without a prompter
    // the failure is silent.
    try {
        f();
    } catch (const std::exception&) {
        if (ctx_.prompter != nullptr) {
            ctx_.prompter->show(routine);
        }
    }
}

// A reference into the document, so the engine's edits are seen through it; CurrentSeq_ must be a
// valid sequence number.
ToneSeqRec& FrmToneTips::seq() {
    return ctx_.doc.RadioData.tone(CurrentSeq_);
}

void FrmToneTips::buildControls() {
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setExpanding(false);
    for (int t = 1; t <= kToneSeqs; ++t) {
        // Tabs start blank; ApplyTexts gives them their captions.
        TabStrip1->addTab(QString());
    }

    Frame1_0 = new QGroupBox(this);
    Frame1_0->setObjectName(QStringLiteral("Frame1_0"));
    Label1_0 = makeLabel(Frame1_0, QStringLiteral("Label1_0"));
    Combo1_0 = makeCombo(Frame1_0, QStringLiteral("Combo1_0"));
    Label2_0 = makeLabel(Frame1_0, QStringLiteral("Label2_0"));
    Combo2_0 = makeCombo(Frame1_0, QStringLiteral("Combo2_0"));
    // One frequency header and one length header for each of the two step columns.
    for (int c = 0; c < 2; ++c) {
        Label3[static_cast<std::size_t>(c)] = makeLabel(
            Frame1_0, QStringLiteral("Label3_%1").arg(c), Qt::AlignLeft | Qt::AlignBottom);
        Label4[static_cast<std::size_t>(c)] = makeLabel(
            Frame1_0, QStringLiteral("Label4_%1").arg(c), Qt::AlignLeft | Qt::AlignBottom);
    }
    for (int j = 0; j < kToneSteps; ++j) {
        const auto i = static_cast<std::size_t>(j);
        Label5[i] = makeLabel(Frame1_0, QStringLiteral("Label5_%1").arg(j));
        Combo3[i] = makeCombo(Frame1_0, QStringLiteral("Combo3_%1").arg(j));
        Combo4[i] = makeCombo(Frame1_0, QStringLiteral("Combo4_%1").arg(j));
    }
    // The separator between the step columns; the grid keeps it, no member does.
    auto* Frame2_0 = new QFrame(Frame1_0);
    Frame2_0->setObjectName(QStringLiteral("Frame2_0"));
    Frame2_0->setFrameShape(QFrame::VLine);
    Frame2_0->setFrameShadow(QFrame::Sunken);
    Picture1_0 = new ToneDiagram(Frame1_0);
    Command1_0 = makeButton(Frame1_0, QStringLiteral("Command1_0"), 1335);
    Command2_0 = makeButton(Frame1_0, QStringLiteral("Command2_0"), 1335);
    CommandClose = makeButton(this, QStringLiteral("CommandClose"), 1095);

    // Columns: step name, frequency, length | separator | the same for steps 8..14.
    auto* grid = new QGridLayout(Frame1_0);
    grid->setHorizontalSpacing(px(100));
    grid->addWidget(Label1_0, 0, 0, 1, 2);
    grid->addWidget(Combo1_0, 0, 2);
    grid->addWidget(Label2_0, 0, 4, 1, 2);
    grid->addWidget(Combo2_0, 0, 6);
    // Rows: 0 the two top lists, 1 a blank spacer, 2 the headers, then the steps. With seven steps
    // per column they take rows 3..9, row 10 is a spacer and row 11 holds the diagram and buttons.
    grid->setRowMinimumHeight(1, px(240));
    for (int c = 0; c < 2; ++c) {
        grid->addWidget(Label3[static_cast<std::size_t>(c)], 2, 1 + 4 * c);
        grid->addWidget(Label4[static_cast<std::size_t>(c)], 2, 2 + 4 * c);
    }
    for (int j = 0; j < kToneSteps; ++j) {
        const auto i = static_cast<std::size_t>(j);
        // Step j=9 goes to row 3 + 9 % 7 = 5 of the right-hand column, which starts at column 4.
        const int row = 3 + j % kStepsPerColumn;
        const int col = j < kStepsPerColumn ? 0 : 4;
        grid->addWidget(Label5[i], row, col);
        grid->addWidget(Combo3[i], row, col + 1);
        grid->addWidget(Combo4[i], row, col + 2);
    }
    // The separator runs down column 3 from the header row through all step rows, 1 + 7 = 8 rows
    // in all.
    grid->addWidget(Frame2_0, 2, 3, 1 + kStepsPerColumn, 1);
    grid->setRowMinimumHeight(3 + kStepsPerColumn, px(240));
    auto* buttons = new QVBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(Command1_0);
    buttons->addWidget(Command2_0);
    // The diagram spans columns 0..5; the Play and Stop buttons stand in column 6 beneath the
    // pause list.
    grid->addWidget(Picture1_0, 4 + kStepsPerColumn, 0, 1, 6);
    grid->addLayout(buttons, 4 + kStepsPerColumn, 6);
    // Only this row stretches, so extra height goes to the diagram.
    grid->setRowStretch(4 + kStepsPerColumn, 1);

    auto* closeLine = new QHBoxLayout();
    closeLine->addStretch(1);
    closeLine->addWidget(CommandClose);
    auto* top = new QVBoxLayout(this);
    top->setSpacing(0);
    top->addWidget(TabStrip1);
    top->addWidget(Frame1_0, 1);
    top->addSpacing(px(120));
    top->addLayout(closeLine);

    // These signals also fire when the code itself changes the index, so every handler checks
    // EventsEnabled and TakeUserPick before storing.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(Combo1_0, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(Combo2_0, &QComboBox::currentIndexChanged, this, [this] { Combo2_Click(); });
    for (int j = 0; j < kToneSteps; ++j) {
        const auto i = static_cast<std::size_t>(j);
        // j is captured by value, so each list reports its own step.
        connect(Combo3[i], &QComboBox::currentIndexChanged, this, [this, j] { Combo3_Click(j); });
        connect(Combo4[i], &QComboBox::currentIndexChanged, this, [this, j] { Combo4_Click(j); });
    }
    connect(Command1_0, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2_0, &QPushButton::clicked, this, [this] { StopPlay(); });
    connect(CommandClose, &QPushButton::clicked, this, [this] {
        // Inside an MDI area the subwindow is closed so its frame goes too; otherwise the widget
        // closes itself.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            sub->close();
        } else {
            close();
        }
    });

    // Tab order as the eye reads: the two lists on top, then step by step.
    setTabOrder(TabStrip1, Combo1_0);
    setTabOrder(Combo1_0, Combo2_0);
    QWidget* previous = Combo2_0;
    for (int j = 0; j < kToneSteps; ++j) {
        const auto i = static_cast<std::size_t>(j);
        setTabOrder(previous, Combo3[i]);
        setTabOrder(Combo3[i], Combo4[i]);
        previous = Combo4[i];
    }
    setTabOrder(previous, Command1_0);
    setTabOrder(Command1_0, Command2_0);
    setTabOrder(Command2_0, CommandClose);
}

void FrmToneTips::ApplyTexts() {
    const int lang = ctx_.lang();
    const auto ToneText = [lang](int id) {
        const std::string_view t = NumberedText(id, lang);
        return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    };
    setWindowTitle(ToneText(29000));
    for (int t = 1; t <= kToneSeqs; ++t) {
        // The tab caption is the sequence word, a space and the 1-based number, so the third tab
        // ends in " 3".
        TabStrip1->setTabText(t - 1, ToneText(29001) + QLatin1Char(' ') + QString::number(t));
    }
    Label1_0->setText(ToneText(29002));
    Label2_0->setText(ToneText(29003));
    for (std::size_t c = 0; c < 2; ++c) {
        Label3[c]->setText(ToneText(29004));
        Label4[c]->setText(ToneText(29005));
    }
    for (int j = 0; j < kToneSteps; ++j) {
        // Each step label takes the text id after the previous step's.
        Label5[static_cast<std::size_t>(j)]->setText(ToneText(29100 + j));
    }
    Command1_0->setText(ToneText(29006));
    Command2_0->setText(ToneText(29007));
    WidgetCaptions captions(this);
    SetCloseAndHelpCaptions(captions, lang);
}

void FrmToneTips::FillLists() {
    const int lang = ctx_.lang();
    FillList(Combo1_0, RecycleList(lang));
    // One millisecond list serves the pause and every step length.
    const std::vector<std::string> ms = MillisecondList();
    FillList(Combo2_0, ms);
    const std::vector<std::string> freq = FrequencyList(lang);
    for (std::size_t i = 0; i < kToneSteps; ++i) {
        FillList(Combo3[i], freq);
        FillList(Combo4[i], ms);
    }
}

void FrmToneTips::showRecycle() {
    const int code = seq().Recycle;
    // The position shows the stored code; a code with no list position shows through the extra
    // stored entry instead.
    ShowListPosition(Combo1_0, RecyclePosition(code),
                     StoredListEntry(RecycleValueText(code), ctx_.lang()));
}

void FrmToneTips::showLength(std::size_t i) {
    const int code = seq().Step[i].LenCode;
    ShowListPosition(Combo4[i], MillisecondPosition(code),
                     StoredListEntry(MillisecondValueText(code), ctx_.lang()));
}

void FrmToneTips::ShowSequence() {
    // A stored code without an entry shows as itself and stays stored until
    // the user picks from that list.
    EventsOff off(EventsEnabled);
    // EventsOff is given EventsEnabled for this scope, so the index changes made here store
    // nothing.
    const ToneSeqRec& s = seq();
    const int lang = ctx_.lang();
    showRecycle();
    ShowListPosition(Combo2_0, MillisecondPosition(s.InterTime),
                     StoredListEntry(MillisecondValueText(s.InterTime), lang));
    for (std::size_t i = 0; i < kToneSteps; ++i) {
        const int freq = s.Step[i].FreqCode;
        ShowListPosition(Combo3[i], FrequencyPosition(freq),
                         StoredListEntry(FrequencyValueText(freq), lang));
        showLength(i);
    }
    // The diagram keeps a pointer to this sequence and repaints from it on each update().
    Picture1_0->setSequence(&s);
}

void FrmToneTips::TabStrip1_Click() {
    const int t = TabStrip1->currentIndex() + 1;
    // currentIndex() is -1 with no tab, giving 0; choosing the tab already shown redraws nothing.
    if (!EventsEnabled || t < 1 || t == CurrentSeq_) {
        return;
    }
    guarded("FrmToneTips_TabStrip1_Click", [&] {
        CurrentSeq_ = t;
        ShowSequence();
    });
}

void FrmToneTips::Combo1_Click() {
    const int p = Combo1_0->currentIndex();
    // p is -1 for an empty list; TakeUserPick decides whether this pick is the user's to store.
    if (!EventsEnabled || p < 0 || !TakeUserPick(Combo1_0)) {
        return;
    }
    guarded("FrmToneTips_Combo1_Click", [&] {
        // The engine takes the list position, not a code. When it refuses, the stored value is put
        // back with events off so the redisplay does not re-enter this handler.
        if (SetRecycle(ctx_.doc, CurrentSeq_, p) == ToneEdit::Refused) {
            EventsOff off(EventsEnabled);
            showRecycle();
        }
    });
}

void FrmToneTips::Combo2_Click() {
    const int p = Combo2_0->currentIndex();
    if (!EventsEnabled || p < 0 || !TakeUserPick(Combo2_0)) {
        return;
    }
    // The pause is stored without checking the outcome.
    guarded("FrmToneTips_Combo2_Click", [&] { SetInterTime(ctx_.doc, CurrentSeq_, p); });
}

void FrmToneTips::Combo3_Click(int j) {
    QComboBox* list = Combo3[static_cast<std::size_t>(j)];
    const int p = list->currentIndex();
    if (!EventsEnabled || p < 0 || !TakeUserPick(list)) {
        return;
    }
    guarded("FrmToneTips_Combo3_Click", [&] {
        // The engine counts steps from 1, so list j=0 is step 1; the diagram repaints only when a
        // value was stored.
        if (SetStepFreq(ctx_.doc, CurrentSeq_, j + 1, p) == ToneEdit::Stored) {
            Picture1_0->update();
        }
    });
}

void FrmToneTips::Combo4_Click(int j) {
    QComboBox* list = Combo4[static_cast<std::size_t>(j)];
    const int p = list->currentIndex();
    if (!EventsEnabled || p < 0 || !TakeUserPick(list)) {
        return;
    }
    guarded("FrmToneTips_Combo4_Click", [&] {
        switch (SetStepLen(ctx_.doc, CurrentSeq_, j + 1, p)) {
            // A refused length is put back from the document; an unchanged one needs neither
            // redisplay nor repaint.
            case ToneEdit::Refused: {
                EventsOff off(EventsEnabled);
                showLength(static_cast<std::size_t>(j));
                break;
            }
            case ToneEdit::Stored:
                Picture1_0->update();
                break;
            case ToneEdit::Unchanged:
                break;
        }
    });
}

void FrmToneTips::Command1_Click() {
    guarded("FrmToneTips_Command1_Click", [&] {
        // Nothing is played when the player declines to prepare this sequence.
        if (!player_->PreparePlay(CurrentSeq_)) {
            return;
        }
        if (!player_->hasDevice()) {
            if (ctx_.prompter != nullptr) {
                ctx_.prompter->show(texts::MsgNoSoundDevice.str(ctx_.lang()), Icon::Warning);
            }
            return;
        }
        // Play stays disabled until StopPlay, which the Stop button and the player's finished
        // signal both reach.
        Command1_0->setEnabled(false);
        // Playback keeps this sequence even when another tab is chosen meanwhile.
        player_->PlaySequence(CurrentSeq_);
    });
}

void FrmToneTips::onSoundDeviceFailed(const QString& reason) {
    if (ctx_.prompter != nullptr) {
        // The no-device message with the system's reason on its second line.
        ctx_.prompter->show(
            MessageWithReason(texts::MsgNoSoundDevice, ctx_.lang(), reason.toStdString()),
            Icon::Warning);
    }
}

void FrmToneTips::StopPlay() {
    // Play becomes available again at once, whatever the player still has in flight.
    player_->requestStop();
    Command1_0->setEnabled(true);
}

void FrmToneTips::closeEvent(QCloseEvent* event) {
    // The destructor calls unload again; open_ makes that call do nothing.
    unload();
    QWidget::closeEvent(event);
}

void FrmToneTips::unload() {
    if (!open_) {
        return;
    }
    open_ = false;
    // Closing silences the sound card at once.
    player_->disconnect(this);
    player_->stopNow();
}

}  // namespace halvoric
