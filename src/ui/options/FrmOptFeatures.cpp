#include "ui/options/FrmOptFeatures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "engine/document/context.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/options_rules.h"
#include "engine/text/captions.h"
#include "engine/text/texts.h"
#include "ui/channels/combo_lists.h"
#include "ui/channels/edit_context_menu.h"

namespace halvoric {

using namespace chinfo;

namespace {



QLabel* makeLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The Combo1 indices of the window, in screen order; 25 (public on/off) is
// never shown.
constexpr std::array<int, 7> kComboIds{8, 24, 9, 26, 27, 28, 25};

}  // namespace

FrmOptFeatures::FrmOptFeatures(Context& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("FrmOptFeatures"));
    EventsEnabled = false;
    buildControls();
    try {
        FillLists();
        ApplyTexts();
        ShowOptions();
        ctx_.doc.addListener(this);
        open_ = true;
    } catch (const std::exception&) {
        reportError("FrmOptFeatures_Form_Load");
    }
    EventsEnabled = true;
    WatchEdits(this, ctx_);
}

bool FrmOptFeatures::refreshFromDocument() {
    FillRogerList();
    ShowOptions();
    return true;
}

FrmOptFeatures::~FrmOptFeatures() {
    StopWatchingEdits(this);
    if (open_) {
        ctx_.doc.removeListener(this);
        for (QLineEdit* box : Text2) {
            RestoreWindowProc(box);
        }
    }
}

void FrmOptFeatures::buildControls() {
    for (int i : kComboIds) {
        Label1[i] = makeLabel(this, QStringLiteral("Label1_%1").arg(i));
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        combo->setEditable(false);
        combo->setMinimumWidth(px(2655));
        Combo1[i] = combo;
        connect(combo, &QComboBox::currentIndexChanged, this, [this, i] { Combo1_Click(i); });
    }
    Label1[25]->hide();
    Combo1[25]->hide();
    Combo1[8]->setMaxVisibleItems(16);
    Combo1[9]->setMaxVisibleItems(21);

    Frame4 = new QGroupBox(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame5 = new QGroupBox(this);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        QWidget* owner = i == 0 ? static_cast<QWidget*>(this) : Frame5;
        Label3[k] = makeLabel(owner, QStringLiteral("Label3_%1").arg(i));
        Text2[k] = new QLineEdit(owner);
        Text2[k]->setObjectName(QStringLiteral("Text2_%1").arg(i));
        Text2[k]->setMinimumWidth(px(i == 0 ? 1335 : 2535));
        MakeNumberBox(Text2[k]);
        Text2[k]->installEventFilter(this);
    }

    for (int i = 0; i < static_cast<int>(Check2.size()); ++i) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("Check2_%1").arg(i));
        box->setMinimumWidth(px(3495));
        Check2[static_cast<std::size_t>(i)] = box;
        connect(box, &QCheckBox::toggled, this, [this, i] { Check_Click(optid::kCheck2 + i); });
    }
    // TV signal hold is not offered; its place in the column stays free.
    QSizePolicy keep = Check2[4]->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Check2[4]->setSizePolicy(keep);
    Check2[4]->hide();
    Check1_3 = new QCheckBox(this);
    Check1_3->setObjectName(QStringLiteral("Check1_3"));
    connect(Check1_3, &QCheckBox::toggled, this, [this] { Check_Click(optid::kSwrProtect); });

    CommandClose = new QPushButton(this);
    CommandClose->setObjectName(QStringLiteral("CommandClose"));
    CommandClose->setMinimumWidth(px(1095));
    connect(CommandClose, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            sub->close();
        } else {
            close();
        }
    });

    // Left column: MON, weather squelch and TOT, then the two frames.
    // One row pitch for every selector, inside the frames and out.
    const int rowSpacing = px(105);
    selectors_ = new QGridLayout();
    QGridLayout* selectors = selectors_;
    selectors->setHorizontalSpacing(px(100));
    selectors->setVerticalSpacing(rowSpacing);
    int row = 0;
    for (int i : {8, 24, 9}) {
        selectors->addWidget(Label1[i], row, 0);
        selectors->addWidget(Combo1[i], row, 1);
        ++row;
    }
    auto* publicGrid = new QGridLayout(Frame4);
    publicGrid->setHorizontalSpacing(px(100));
    publicGrid->setVerticalSpacing(rowSpacing);
    row = 0;
    for (int i : {26, 27, 28}) {
        Label1[i]->setParent(Frame4);
        Combo1[i]->setParent(Frame4);
        publicGrid->addWidget(Label1[i], row, 0);
        publicGrid->addWidget(Combo1[i], row, 1);
        ++row;
    }
    auto* voltGrid = new QGridLayout(Frame5);
    voltGrid->setHorizontalSpacing(px(100));
    voltGrid->setVerticalSpacing(rowSpacing);
    // Spare width goes to the selectors, so the labels keep one width.
    for (QGridLayout* grid : {selectors, publicGrid, voltGrid}) {
        grid->setColumnStretch(1, 1);
    }
    voltGrid->addWidget(Label3[1], 0, 0);
    voltGrid->addWidget(Text2[1], 0, 1);
    voltGrid->addWidget(Label3[2], 1, 0);
    voltGrid->addWidget(Text2[2], 1, 1);

    auto* left = new QVBoxLayout();
    left->setSpacing(rowSpacing);
    left->addLayout(selectors);
    left->addSpacing(px(240));
    left->addWidget(Frame4);
    left->addWidget(Frame5);
    left->addStretch(1);

    // Right column: the switches, SWR protection with its threshold below.
    auto* right = new QVBoxLayout();
    right->setSpacing(rowSpacing);
    for (QCheckBox* box : Check2) {
        right->addWidget(box);
    }
    right->addWidget(Check1_3);
    auto* threshold = new QHBoxLayout();
    threshold->setSpacing(px(100));
    threshold->addSpacing(px(360));
    threshold->addWidget(Label3[0]);
    threshold->addWidget(Text2[0]);
    threshold->addStretch(1);
    right->addLayout(threshold);
    right->addStretch(1);

    auto* body = new QHBoxLayout();
    body->setSpacing(px(105) + 6);
    body->addLayout(left);
    body->addLayout(right);
    auto* closeLine = new QHBoxLayout();
    closeLine->addStretch(1);
    closeLine->addWidget(CommandClose);
    closeLine->addStretch(1);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body, 1);
    top->addLayout(closeLine);

    setTabOrder(Combo1[8], Combo1[24]);
    setTabOrder(Combo1[24], Combo1[9]);
    setTabOrder(Combo1[9], Combo1[26]);
    setTabOrder(Combo1[26], Combo1[27]);
    setTabOrder(Combo1[27], Combo1[28]);
    setTabOrder(Combo1[28], Text2[1]);
    setTabOrder(Text2[1], Text2[2]);
    QWidget* previous = Text2[2];
    for (QCheckBox* box : Check2) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, Check1_3);
    setTabOrder(Check1_3, Text2[0]);
    setTabOrder(Text2[0], CommandClose);
}

void FrmOptFeatures::reportError(const char* routine) {
    if (ctx_.prompter != nullptr) {
        ctx_.prompter->show(routine);
    }
}

void FrmOptFeatures::FillLists() {
    const int lang = ctx_.lang();
    FillList(Combo1[8], MonList());
    FillList(Combo1[24], WxSqlList());
    for (int i : {25, 26, 27}) {
        FillList(Combo1[i], OffOnList(lang));
    }
    FillRogerList();
    FillList(Combo1[9], TotList(lang));
}

void FrmOptFeatures::FillRogerList() {
    FillList(Combo1[28], RogerList(ctx_.doc, ctx_.lang()));
}

void FrmOptFeatures::ApplyTexts() {
    const int lang = ctx_.lang();
    setWindowTitle(q(texts::TxtOptFeat_Caption(lang)));
    const std::pair<QCheckBox*, const TextEntry*> checks[] = {
        {Check2[0], &texts::TxtOptFeat_Check2_0}, {Check2[1], &texts::TxtOptFeat_Check2_1},
        {Check2[2], &texts::TxtOptFeat_Check2_2}, {Check2[3], &texts::TxtOptFeat_Check2_3},
        {Check2[4], &texts::TxtOptFeat_Check2_4}, {Check2[5], &texts::TxtOptFeat_Check2_5},
        {Check2[6], &texts::TxtOptFeat_Check2_6}, {Check2[7], &texts::TxtOptFeat_Check2_7},
        {Check1_3, &texts::TxtOptFeat_Check1_3},
    };
    for (const auto& [box, text] : checks) {
        box->setText(q((*text)(lang)));
    }
    Frame5->setTitle(q(texts::TxtOptFeat_Frame5(lang)));
    Frame4->setTitle(q(texts::TxtOptFeat_Frame4(lang)));
    const std::pair<QLabel*, const TextEntry*> labels[] = {
        {Label1[8], &texts::TxtOptFeat_Label1_8},   {Label1[9], &texts::TxtOptFeat_Label1_9},
        {Label1[24], &texts::TxtOptFeat_Label1_24}, {Label1[26], &texts::TxtOptFeat_Label1_26},
        {Label1[27], &texts::TxtOptFeat_Label1_27}, {Label1[28], &texts::TxtOptFeat_Label1_28},
        {Label3[0], &texts::TxtOptFeat_Label3_0},   {Label3[1], &texts::TxtOptFeat_Label3_1},
        {Label3[2], &texts::TxtOptFeat_Label3_2},
    };
    for (const auto& [label, text] : labels) {
        label->setText(q((*text)(lang)));
    }
    alignLabels();
    WidgetCaptions captions(this);
    SetCloseAndHelpCaptions(captions, lang);
}

// Every selector and box of the left column starts at one left edge, its label
// right-aligned before it, however long the labels of the language are.
void FrmOptFeatures::alignLabels() {
    QLabel* const column[] = {Label1[8],  Label1[24], Label1[9], Label1[26],
                              Label1[27], Label1[28], Label3[1], Label3[2]};
    int width = px(1680 - 100);
    for (const QLabel* label : column) {
        width = std::max(width, label->sizeHint().width());
    }
    for (QLabel* label : column) {
        label->setMinimumWidth(width);
    }
    // The selectors outside the frames start and end where those inside them do.
    const int left = Frame4->contentsMargins().left() + Frame4->layout()->contentsMargins().left();
    const int right =
        Frame4->contentsMargins().right() + Frame4->layout()->contentsMargins().right();
    selectors_->setContentsMargins(left, 0, right, 0);
}

void FrmOptFeatures::ShowOptions() {
    EventsOff off(EventsEnabled);
    const OptionRec& opt = ctx_.doc.RadioData.Opt;
    for (int i = 0; i < static_cast<int>(Check2.size()); ++i) {
        Check2[static_cast<std::size_t>(i)]->setChecked(ShownChecked(opt, optid::kCheck2 + i));
    }
    Check1_3->setChecked(ShownChecked(opt, optid::kSwrProtect));
    for (int i : kComboIds) {
        showListValue(i);
    }
    Text2[1]->setText(q(TenthsText(opt.BattVoltMin)));
    Text2[2]->setText(q(TenthsText(opt.BattVoltMax)));
    Text2[0]->setText(q(TenthsText(opt.SwrThreshold)));
}

void FrmOptFeatures::showListValue(int id) {
    const OptionRec& opt = ctx_.doc.RadioData.Opt;
    ShowListPosition(Combo1[id], ShownListPosition(opt, id, ListOf(Combo1[id])),
                     StoredListEntry(StoredOptionText(opt, id), ctx_.lang()));
}

void FrmOptFeatures::ShowRB() {
    try {
        FillRogerList();
        // The list shows what is stored, as itself when it has no entry: no pick to store.
        showListValue(optid::kPubRoger);
    } catch (const std::exception&) {
        reportError("FrmOptFeatures_ShowRB");
    }
}

void FrmOptFeatures::rogerRefsChanged() {
    ShowRB();
}

void FrmOptFeatures::SaveOptFeat(int id) {
    try {
        OptionRec& opt = ctx_.doc.RadioData.Opt;
        if (Combo1.count(id) != 0) {
            const QComboBox* list = Combo1[id];
            if (list->currentIndex() >= 0) {
                halvoric::SaveOptFeat(opt, id, list->currentIndex(),
                                      list->currentText().toStdString());
            }
            return;
        }
        const QCheckBox* box = id == optid::kSwrProtect ? Check1_3
                               : id >= optid::kCheck2 && id < optid::kCheck2 + 8
                                   ? Check2[static_cast<std::size_t>(id - optid::kCheck2)]
                                   : nullptr;
        if (box != nullptr) {
            halvoric::SaveOptFeat(opt, id, box->isChecked() ? 1 : 0, {});
        }
    } catch (const std::exception&) {
        reportError("FrmOptFeatures_SaveOptFeat");
    }
}

void FrmOptFeatures::Combo1_Click(int index) {
    if (EventsEnabled && TakeUserPick(Combo1[index])) {
        SaveOptFeat(index);
    }
}

void FrmOptFeatures::Check_Click(int id) {
    if (EventsEnabled) {
        SaveOptFeat(id);
    }
}

void FrmOptFeatures::Text2_GotFocus(int index) {
    Text2[static_cast<std::size_t>(index)]->selectAll();
}

bool FrmOptFeatures::Text2_KeyPress(QKeyEvent* e) {
    return NumberBoxRefusesKey(e);
}

void FrmOptFeatures::Text2_LostFocus(int index) {
    // What the window showed last is in the document already; only typing
    // makes a box hold something else. A window closing after an undo thus
    // writes nothing into the document put back.
    if (!Text2[static_cast<std::size_t>(index)]->isModified()) {
        return;
    }
    try {
        OptionRec& opt = ctx_.doc.RadioData.Opt;
        if (index == 0) {
            Text2[0]->setText(q(LeaveSwrBox(opt, Text2[0]->text().toStdString())));
            return;
        }
        const VoltBoxes shown = LeaveVoltBox(
            opt, index, {Text2[1]->text().toStdString(), Text2[2]->text().toStdString()});
        Text2[1]->setText(q(shown.min));
        Text2[2]->setText(q(shown.max));
    } catch (const std::exception&) {
        reportError("FrmOptFeatures_Text2_LostFocus");
    }
}

void FrmOptFeatures::commitPendingEdit() {
    QWidget* focused = focusWidget();
    for (int i = 0; i < static_cast<int>(Text2.size()); ++i) {
        if (focused == Text2[static_cast<std::size_t>(i)]) {
            Text2_LostFocus(i);
        }
    }
}

bool FrmOptFeatures::eventFilter(QObject* watched, QEvent* event) {
    const auto found = std::find(Text2.begin(), Text2.end(), watched);
    if (found == Text2.end()) {
        return QWidget::eventFilter(watched, event);
    }
    const int index = static_cast<int>(found - Text2.begin());
    switch (event->type()) {
        case QEvent::FocusIn:
            if (!FocusFromOrToOutside(static_cast<QFocusEvent*>(event)->reason())) {
                Text2_GotFocus(index);
            }
            return false;
        case QEvent::FocusOut:
            if (!FocusFromOrToOutside(static_cast<QFocusEvent*>(event)->reason())) {
                Text2_LostFocus(index);
            }
            return false;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                Text2_LostFocus(index);
                return false;
            }
            return Text2_KeyPress(key);
        }
        default:
            return IsSelectionPaste(event);
    }
}

}  // namespace halvoric
