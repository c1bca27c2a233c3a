#include "ui/channels/ChannelWindow.h"

#include <exception>

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProxyStyle>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/document/context.h"
#include "engine/document/defaults.h"
#include "engine/text/captions.h"
#include "engine/text/texts.h"
#include "ui/channels/combo_lists.h"
#include "ui/channels/edit_context_menu.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"
#include "ui/mainwindow/window_helpers.h"

namespace halvoric {

using namespace chinfo;

namespace {



QLabel* makeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QComboBox* makeCombo(QWidget* parent, const QString& name, int widthTwips) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    combo->setMinimumWidth(px(widthTwips));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

// Styles that open a list over the whole screen (SH_ComboBox_Popup, as
// Fusion does) ignore maxVisibleItems and leave out the scroll bar; a long
// list keeps to a few rows with a scroll bar instead.
class ScrollingListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

void showAsScrollingList(QComboBox* combo, int rows) {
    auto* style = new ScrollingListStyle;
    style->setParent(combo);
    combo->setStyle(style);
    combo->setMaxVisibleItems(rows);
    combo->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Keeps a control's place in its layout while it is hidden, so the grid and
// the detail frame do not jump around when the group changes.
void keepPlace(QWidget* w) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

}  // namespace

ChannelWindow::ChannelWindow(Context& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("ChannelWindow"));
    EventsEnabled = false;
    buildControls();
    try {
        InitShowGrid();
        ChangShowByLanguage();
        SelectListIndex(Combo2, ctx_.doc.RadioData.CurBand != 0 ? 1 : 0);
        Combo2_Click();
        ctx_.doc.ChInfoWinOpen = true;
        ctx_.doc.addListener(this);
        open_ = true;
        EventsEnabled = true;
        MakeNumberBox(Text1);
        // Opened for editing channels: arrows and Enter work at once.
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    } catch (const std::exception&) {
        reportError("frmCommChInfo_Form_Load");
    }
}

void ChannelWindow::reportEdit(const std::string& label, const char* control, int row) {
    if (!EventsEnabled) {
        return;
    }
    std::string place = band() == 0 ? "CB" : "HF";
    place += " " + Combo6->currentText().toStdString();
    if (row > 0) {
        place += " " + std::to_string(row);
    }
    ReportEditAt(ctx_, QString::fromStdString(label), QString::fromStdString(place),
                 QString::fromLatin1(control));
}

bool ChannelWindow::refreshFromDocument() {
    Text1->hide();
    EventsOff off(EventsEnabled);
    SelectListIndex(Combo2, ctx_.doc.RadioData.CurBand != 0 ? 1 : 0);
    Combo2_Click();
    ShowRB();
    ShowChIfoDataOther();
    return true;
}

ChannelWindow::~ChannelWindow() {
    if (open_) {
        ctx_.doc.ChInfoWinOpen = false;
        ctx_.doc.removeListener(this);
        open_ = false;
    }
}

void ChannelWindow::buildControls() {
    Label3 = makeLabel(this, "Label3");
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Combo2 = makeCombo(this, QStringLiteral("Combo2"), 3255);
    FillList(Combo2, BandList());

    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Label1 = makeLabel(Frame3, "Label1");
    Combo6 = makeCombo(Frame3, QStringLiteral("Combo6"), 855);
    FillList(Combo6, GroupList());
    Combo3 = makeCombo(Frame3, QStringLiteral("Combo3"), 855);
    Combo3->hide();

    Frame1 = new QGroupBox(Frame3);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label2_6 = makeLabel(Frame1, "Label2_6");
    Combo1_6 = makeCombo(Frame1, QStringLiteral("Combo1_6"), 1575);
    Label2_2 = makeLabel(Frame1, "Label2_2");
    Combo1_2 = makeCombo(Frame1, QStringLiteral("Combo1_2"), 1575);
    Combo1_0 = makeCombo(Frame1, QStringLiteral("Combo1_0"), 1575);
    Combo1_0->hide();
    for (QWidget* w : {static_cast<QWidget*>(Label2_6), static_cast<QWidget*>(Combo1_6),
                       static_cast<QWidget*>(Label2_2), static_cast<QWidget*>(Combo1_2)}) {
        keepPlace(w);
    }

    MSFlexGrid1 = new QTableWidget(kGridRows, 2, Frame1);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    Text1 = new QLineEdit(MSFlexGrid1->viewport());
    Text1->setObjectName(QStringLiteral("Text1"));

    Frame2 = new QGroupBox(Frame1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    keepPlace(Frame2);
    auto* detail = new QGridLayout(Frame2);
    detail->setHorizontalSpacing(px(100));
    // On screen: TSQ, REP, Public, BUSY, HI-CUT, Roger.
    const std::array<int, kDetailCount> screenOrder{0, 1, 3, 4, 5, 2};
    for (int i = 0; i < kDetailCount; ++i) {
        const QByteArray labelName = "Label5_" + QByteArray::number(i);
        Label5[static_cast<std::size_t>(i)] = makeLabel(Frame2, labelName.constData());
        Combo8[static_cast<std::size_t>(i)] =
            makeCombo(Frame2, QStringLiteral("Combo8_%1").arg(i), 2055);
    }
    for (int line = 0; line < kDetailCount; ++line) {
        const auto i = static_cast<std::size_t>(screenOrder[static_cast<std::size_t>(line)]);
        detail->addWidget(Label5[i], line, 0);
        detail->addWidget(Combo8[i], line, 1);
    }
    detail->setRowStretch(kDetailCount, 1);
    FillList(Combo8[0], ToneSquelchList());
    showAsScrollingList(Combo8[0], 20);

    CommandClose = new QPushButton(this);
    CommandClose->setObjectName(QStringLiteral("CommandClose"));
    CommandClose->setMinimumWidth(px(1095));

    // Frame1: the two group selectors above the grid, the detail frame right.
    auto* selectors = new QGridLayout();
    selectors->setHorizontalSpacing(px(100));
    selectors->addWidget(Label2_6, 0, 0);
    selectors->addWidget(Combo1_6, 0, 1);
    selectors->addWidget(Label2_2, 1, 0);
    selectors->addWidget(Combo1_2, 1, 1);
    selectors->setColumnStretch(2, 1);
    // The grid takes the height a larger window offers; the detail frame stays beside it.
    auto* left = new QVBoxLayout();
    left->addLayout(selectors);
    left->addWidget(MSFlexGrid1, 1, Qt::AlignHCenter);
    auto* frame1Layout = new QHBoxLayout(Frame1);
    frame1Layout->addLayout(left);
    frame1Layout->addWidget(Frame2, 0, Qt::AlignTop);
    frame1Layout->addStretch(1);

    auto* groupLine = new QHBoxLayout();
    groupLine->setSpacing(px(100));
    groupLine->addWidget(Label1);
    groupLine->addWidget(Combo6);
    groupLine->addStretch(1);
    auto* frame3Layout = new QVBoxLayout(Frame3);
    frame3Layout->addLayout(groupLine);
    frame3Layout->addWidget(Frame1, 1);

    auto* bandLine = new QHBoxLayout();
    bandLine->addWidget(Combo2);
    bandLine->addStretch(1);
    auto* closeLine = new QHBoxLayout();
    closeLine->addStretch(1);
    closeLine->addWidget(CommandClose);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Label3);
    top->addLayout(bandLine);
    top->addWidget(Frame3, 1);
    top->addLayout(closeLine);

    connect(Combo2, &QComboBox::currentIndexChanged, this, [this] {
        Combo2_Click();
        reportEdit(texts::TxtChInfo_Label3.str(ctx_.lang()), "Combo2");
    });
    connect(Combo6, &QComboBox::currentIndexChanged, this, [this] {
        Combo6_Click();
        reportEdit(texts::TxtChInfo_Label1.str(ctx_.lang()), "Combo6");
    });
    connect(Combo3, &QComboBox::currentIndexChanged, this, [this] {
        Combo3_Click();
        reportEdit(texts::TxtChInfo_Label6.str(ctx_.lang()), "Combo3");
    });
    connect(Combo1_6, &QComboBox::currentIndexChanged, this, [this] {
        Combo1_Click(6);
        reportEdit(texts::TxtChInfo_Label2_6.str(ctx_.lang()), "Combo1_6");
    });
    connect(Combo1_2, &QComboBox::currentIndexChanged, this, [this] {
        Combo1_Click(2);
        reportEdit(texts::TxtChInfo_Label2_2.str(ctx_.lang()), "Combo1_2");
    });
    connect(Combo1_0, &QComboBox::currentIndexChanged, this, [this] {
        Combo1_Click(0);
        reportEdit(texts::TxtChInfo_EmgChx.str(ctx_.lang()), "Combo1_0");
    });
    static const TextEntry* const kDetailLabels[kDetailCount] = {
        &texts::TxtChInfo_Label5_0, &texts::TxtChInfo_Label5_1, &texts::TxtChInfo_Label5_2,
        &texts::TxtChInfo_Label5_3, &texts::TxtChInfo_Label5_4, &texts::TxtChInfo_Label5_5};
    for (int i = 0; i < kDetailCount; ++i) {
        connect(Combo8[static_cast<std::size_t>(i)], &QComboBox::currentIndexChanged, this,
                [this, i] {
                    Combo8_Click(i);
                    static const char* const kNames[kDetailCount] = {
                        "Combo8_0", "Combo8_1", "Combo8_2", "Combo8_3", "Combo8_4", "Combo8_5"};
                    reportEdit(kDetailLabels[i]->str(ctx_.lang()), kNames[i], currentRow());
                });
    }
    connect(CommandClose, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            sub->close();
        } else {
            close();
        }
    });

    // A pending edit is committed as soon as one of these gets the focus.
    for (QWidget* w : {static_cast<QWidget*>(Combo2), static_cast<QWidget*>(Combo6),
                       static_cast<QWidget*>(Combo1_6), static_cast<QWidget*>(Combo1_2)}) {
        w->installEventFilter(this);
    }
    for (auto* combo : Combo8) {
        combo->installEventFilter(this);
    }

    setTabOrder(Combo2, Combo6);
    setTabOrder(Combo6, Combo1_6);
    setTabOrder(Combo1_6, Combo1_2);
    setTabOrder(Combo1_2, MSFlexGrid1);
    setTabOrder(MSFlexGrid1, Text1);
    QWidget* previous = Text1;
    for (int i : screenOrder) {
        setTabOrder(previous, Combo8[static_cast<std::size_t>(i)]);
        previous = Combo8[static_cast<std::size_t>(i)];
    }
    setTabOrder(previous, CommandClose);
}

void ChannelWindow::reportError(const char* routine) {
    if (ctx_.prompter != nullptr) {
        ctx_.prompter->show(routine);
    }
}

int ChannelWindow::band() const {
    return Combo2->currentIndex() == 1 ? 1 : 0;
}

int ChannelWindow::group() const {
    return GroupNumber(Combo6->currentText().toStdString());
}

bool ChannelWindow::isNormalGroup() const {
    const int g = group();
    return g >= 1 && g <= kGroups;
}

int ChannelWindow::usedSlots(int b, int g) const {
    if (b < 0 || b >= kBands || g < 1 || g > kGroups) {
        return 0;
    }
    // A damaged file may claim more channels than a group can hold.
    return std::clamp<int>(ctx_.doc.ChCount(b, g), 0, kSlots);
}

void ChannelWindow::Change_Language() {
    ChangShowByLanguage();
    try {
        SetGridData();
    } catch (const std::exception&) {
        reportError("frmCommChInfo_SetGridData");
    }
}

void ChannelWindow::ChangShowByLanguage() {
    try {
        const int lang = ctx_.lang();
        setWindowTitle(q(texts::TxtChInfo_Caption(lang)));
        Label3->setText(q(texts::TxtChInfo_Label3(lang)));
        Label1->setText(q(texts::TxtChInfo_Label1(lang)));
        MSFlexGrid1->setHorizontalHeaderLabels(
            {q(texts::TxtChInfo_GridCol0(lang)), q(texts::TxtChInfo_GridCol1(lang))});
        Label2_6->setText(q(texts::TxtChInfo_Label2_6(lang)));
        Label2_2->setText(q(texts::TxtChInfo_Label2_2(lang)));
        Label5[0]->setText(q(texts::TxtChInfo_Label5_0(lang)));
        Label5[1]->setText(q(texts::TxtChInfo_Label5_1(lang)));
        Label5[2]->setText(q(texts::TxtChInfo_Label5_2(lang)));
        Label5[3]->setText(q(texts::TxtChInfo_Label5_3(lang)));
        Label5[4]->setText(q(texts::TxtChInfo_Label5_4(lang)));
        Label5[5]->setText(q(texts::TxtChInfo_Label5_5(lang)));
        if (isNormalGroup() || Combo6->currentIndex() >= 0) {
            Frame1->setTitle(Label1->text() + QStringLiteral(" -- ") + Combo6->currentText());
        }

        FillList(Combo1_6, OffOnList(lang));
        FillList(Combo8[1], RepeaterList(lang));
        FillList(Combo8[2], RogerList(ctx_.doc, lang));
        for (std::size_t i : {3U, 4U, 5U}) {
            FillList(Combo8[i], OffOnList(lang));
        }

        WidgetCaptions captions(this);
        SetCloseCaption(captions, lang);
        layoutGridHeight();
    } catch (const std::exception&) {
        reportError("frmCommChInfo_ChangShowByLanguage");
    }
}

void ChannelWindow::Combo2_Click() {
    const int b = Combo2->currentIndex();
    if (b < 0) {
        return;
    }
    Document& doc = ctx_.doc;
    if (b != doc.RadioData.CurBand && EventsEnabled) {
        doc.RadioData.CurBand = static_cast<int16_t>(b);
        SetBandRange(doc, b);
        doc.notify([](DocumentListener& l) { l.captionChanged(); });
    }
    Frame3->setTitle(Combo2->currentText());
    InitComboWorkGroup();
    {
        EventsOff off(EventsEnabled);
        SelectListText(Combo6, GroupLetter(doc.RadioData.CurGroup[static_cast<std::size_t>(b)]));
        Combo6_Click();
    }
}

void ChannelWindow::Combo6_Click() {
    if (Combo6->currentIndex() < 0) {
        return;
    }
    const QString text = Combo6->currentText();
    if (EventsEnabled) {
        ctx_.doc.RadioData.CurGroup[static_cast<std::size_t>(band())] =
            static_cast<int16_t>(GroupNumber(text.toStdString()));
    }
    Frame1->setTitle(Label1->text() + QStringLiteral(" -- ") + text);
    const bool normal = isNormalGroup();
    for (int row = 2; row <= kGridRows; ++row) {
        MSFlexGrid1->setRowHidden(row - 1, !normal);
    }
    for (QWidget* w : {static_cast<QWidget*>(Label2_6), static_cast<QWidget*>(Combo1_6),
                       static_cast<QWidget*>(Label2_2), static_cast<QWidget*>(Combo1_2)}) {
        w->setVisible(normal);
    }
    if (normal) {
        InitValidComboList();
    }
    SetEditNoVisable();
    try {
        SetGridData();
    } catch (const std::exception&) {
        reportError("frmCommChInfo_SetGridData");
    }
}

void ChannelWindow::Combo1_Click(int i) {
    if (!EventsEnabled || !isNormalGroup()) {
        return;
    }
    Document& doc = ctx_.doc;
    const int b = band();
    const int g = group();
    OptionRec& opt = doc.RadioData.Opt;
    if (i == 6) {
        const int index = Combo1_6->currentIndex();
        if (index < 0 || !TakeUserPick(Combo1_6)) {
            return;
        }
        bool other = false;
        for (int h = 1; h <= kGroups; ++h) {
            if (h != g && opt.GroupValid(b, h) > 0) {
                other = true;
            }
        }
        if (index == 0 && !other) {
            // At least one group of a band stays in use: what is stored shows again.
            showGroupValid();
            return;
        }
        const bool fill = opt.GroupValid(b, g) == 0 && index == 1 && CountChannels(doc, b, g) == 0;
        opt.GroupValid(b, g) = static_cast<int16_t>(index);
        InitComboWorkGroup();
        if (fill) {
            AddDefaultChannel(doc, b, g);
            RevalidateGroupRefs(doc, b, g);
        }
    } else if (i == 2) {
        if (Combo1_2->currentIndex() >= 0) {
            opt.WorkChannel(b, g) = GetCHID(Combo1_2->currentText().toStdString());
        }
    } else if (i == 0) {
        if (Combo1_0->currentIndex() >= 0) {
            opt.GroupEmgCh(b, g) = GetCHID(Combo1_0->currentText().toStdString());
        }
    }
}

void ChannelWindow::Combo3_Click() {
    if (Combo3->currentIndex() < 0) {
        return;
    }
    const auto g = static_cast<int16_t>(GroupNumber(Combo3->currentText().toStdString()));
    if (band() == 0) {
        ctx_.doc.RadioData.Opt.WorkGroupCB = g;
    } else {
        ctx_.doc.RadioData.Opt.WorkGroupHF = g;
    }
}

void ChannelWindow::InitComboWorkGroup() {
    const int b = band();
    const OptionRec& opt = ctx_.doc.RadioData.Opt;
    std::vector<std::string> letters;
    for (int g = 1; g <= kGroups; ++g) {
        if (opt.GroupValid(b, g) == 1) {
            letters.push_back(GroupLetter(g));
        }
    }
    FillList(Combo3, letters);
    const int w = b == 0 ? opt.WorkGroupCB : opt.WorkGroupHF;
    if (SelectListText(Combo3, GroupLetter(w))) {
        Combo3_Click();
    }
}

void ChannelWindow::InitValidComboList() {
    if (!isNormalGroup()) {
        return;
    }
    const std::vector<std::string> channels = FillChannelList(ctx_.doc, band(), group());
    FillList(Combo1_2, channels);
    FillList(Combo1_0, channels);
}

void ChannelWindow::ShowValidComboText() {
    if (!isNormalGroup()) {
        return;
    }
    const OptionRec& opt = ctx_.doc.RadioData.Opt;
    const int b = band();
    const int g = group();
    if (SelectListText(Combo1_2, GetCHName(opt.WorkChannel(b, g)))) {
        Combo1_Click(2);
    }
    if (SelectListText(Combo1_0, GetCHName(opt.GroupEmgCh(b, g)))) {
        Combo1_Click(0);
    }
}

void ChannelWindow::ShowRB() {
    FillList(Combo8[2], RogerList(ctx_.doc, ctx_.lang()));
    // The record, already revalidated, is what the selector shows again; a
    // remembered text could overwrite a number that has just become valid.
    if (Combo8[2]->isVisibleTo(this)) {
        if (const ChannelRec* rec = findRecord(currentRow())) {
            EventsOff off(EventsEnabled);
            showRoger(rec->RogerTone);
        }
    }
}

void ChannelWindow::SetEditNoVisable() {
    Frame2->hide();
}

void ChannelWindow::channelRowChanged(int chn) {
    reShowGrid(chn);
}

void ChannelWindow::groupRefsChanged(int /*band*/, int /*group*/) {
    InitValidComboList();
    ShowValidComboText();
}

void ChannelWindow::rogerRefsChanged() {
    ShowRB();
}

void ChannelWindow::closeEvent(QCloseEvent* event) {
    unload();
    QWidget::closeEvent(event);
}

void ChannelWindow::unload() {
    if (!open_) {
        return;
    }
    SaveShowGridData();
    ctx_.doc.ChInfoWinOpen = false;
    RestoreWindowProc(Text1);
    ctx_.doc.removeListener(this);
    open_ = false;
}

}  // namespace halvoric
