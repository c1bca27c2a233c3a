#include "ui/channels/ChannelWindow.h"

#include <exception>

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/document/context.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edit_journal.h"
#include "engine/rules/edits.h"
#include "engine/text/texts.h"
#include "ui/common/CellEditorDelegate.h"
#include "ui/common/CellGridView.h"
#include "ui/channels/ChannelTableModel.h"
#include "ui/common/ComboLists.h"

namespace halvoric {

using namespace chinfo;

namespace {

constexpr int kOn = 1;

QComboBox* makeList(QWidget* parent, const QString& name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    // As wide as the longest entry, and room for a few digits when empty.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setMinimumContentsLength(4);
    return list;
}

QLabel* makeLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

// Keeps a control's place while it is hidden, so the grid and the detail
// frame do not jump around when the group changes.
void keepPlace(QWidget* w) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

}  // namespace

ChannelWindow::ChannelWindow(Context& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("ChannelWindow"));
    buildControls();
    layOutControls();
    connectControls();
    buildCommands();
    try {
        applyTexts();
        SelectListIndex(bandList_, ctx_.doc.RadioData.CurBand != 0 ? 1 : 0);
        onBandChosen();
        ctx_.doc.addListener(this);
        open_ = true;
        eventsEnabled_ = true;
        // Opened for editing channels: arrows and Enter work at once.
        channelGrid_->setFocus(Qt::OtherFocusReason);
    } catch (const std::exception&) {
        reportError("frmCommChInfo_Form_Load");
    }
}

ChannelWindow::~ChannelWindow() {
    DisconnectControls(this);
    if (open_) {
        ctx_.doc.removeListener(this);
        open_ = false;
    }
}

void ChannelWindow::buildControls() {
    model_ = new ChannelTableModel(ctx_, this);
    delegate_ = new CellEditorDelegate(this);

    bandLabel_ = makeLabel(this, QStringLiteral("bandLabel"));
    bandList_ = makeList(this, QStringLiteral("bandList"));
    FillList(bandList_, BandList());
    bandFrame_ = new QGroupBox(this);
    bandFrame_->setObjectName(QStringLiteral("bandFrame"));
    groupLabel_ = makeLabel(bandFrame_, QStringLiteral("groupLabel"));
    groupList_ = makeList(bandFrame_, QStringLiteral("groupList"));
    FillList(groupList_, GroupList());

    groupFrame_ = new QGroupBox(bandFrame_);
    groupFrame_->setObjectName(QStringLiteral("groupFrame"));
    groupSwitchLabel_ = makeLabel(groupFrame_, QStringLiteral("groupSwitchLabel"));
    groupSwitch_ = makeList(groupFrame_, QStringLiteral("groupSwitch"));
    workChannelLabel_ = makeLabel(groupFrame_, QStringLiteral("workChannelLabel"));
    workChannel_ = makeList(groupFrame_, QStringLiteral("workChannel"));
    for (QWidget* w : std::initializer_list<QWidget*>{groupSwitchLabel_, groupSwitch_,
                                                      workChannelLabel_, workChannel_}) {
        keepPlace(w);
    }

    buildPlanColumnList();
    channelGrid_ = new CellGridView(groupFrame_);
    channelGrid_->setObjectName(QStringLiteral("channelGrid"));
    channelGrid_->setModel(model_);
    channelGrid_->setItemDelegate(delegate_);
    // Several rows at once, as in a spreadsheet: Shift and Ctrl with the mouse and keys.
    channelGrid_->setSelectionMode(QAbstractItemView::ExtendedSelection);

    detailFrame_ = new QGroupBox(groupFrame_);
    detailFrame_->setObjectName(QStringLiteral("detailFrame"));
    keepPlace(detailFrame_);
    static const char* const kDetailNames[DetailCount] = {"tsq",    "repeater", "roger",
                                                          "public", "busy",     "hiCut"};
    for (int i = 0; i < DetailCount; ++i) {
        const QString name = QString::fromLatin1(kDetailNames[i]);
        detailLabels_[static_cast<std::size_t>(i)] = makeLabel(detailFrame_, name + "Label");
        detailLists_[static_cast<std::size_t>(i)] = makeList(detailFrame_, name + "List");
    }
    FillList(detailLists_[Tsq], ToneSquelchList());
    ShowAsScrollingList(detailLists_[Tsq], 20);
    detailFrame_->hide();

    closeButton_ = new QPushButton(this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
}

void ChannelWindow::layOutControls() {
    // Each label stands before its list and names it for screen readers.
    auto* detail = new QFormLayout(detailFrame_);
    detail->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (DetailField field : {Tsq, Repeater, Public, Busy, HiCut, Roger}) {
        detailLabels_[field]->setBuddy(detailLists_[field]);
        detail->addRow(detailLabels_[field], detailLists_[field]);
    }

    auto* selectors = new QFormLayout();
    selectors->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    selectors->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    groupSwitchLabel_->setBuddy(groupSwitch_);
    workChannelLabel_->setBuddy(workChannel_);
    selectors->addRow(groupSwitchLabel_, groupSwitch_);
    selectors->addRow(workChannelLabel_, workChannel_);
    planColumnLabel_->setBuddy(planColumnList_);
    selectors->addRow(planColumnLabel_, planColumnList_);
    // The grid takes the height a larger window offers; the detail frame stays beside it.
    auto* left = new QVBoxLayout();
    left->addLayout(selectors);
    left->addWidget(channelGrid_, 1, Qt::AlignHCenter);
    auto* groupLayout = new QHBoxLayout(groupFrame_);
    groupLayout->addLayout(left);
    groupLayout->addWidget(detailFrame_, 0, Qt::AlignTop);
    groupLayout->addStretch(1);

    groupLabel_->setBuddy(groupList_);
    auto* groupLine = new QHBoxLayout();
    groupLine->addWidget(groupLabel_);
    groupLine->addWidget(groupList_);
    groupLine->addStretch(1);
    auto* bandLayout = new QVBoxLayout(bandFrame_);
    bandLayout->addLayout(groupLine);
    bandLayout->addWidget(groupFrame_, 1);

    bandLabel_->setBuddy(bandList_);
    auto* bandLine = new QHBoxLayout();
    bandLine->addWidget(bandLabel_);
    bandLine->addWidget(bandList_);
    bandLine->addStretch(1);
    auto* closeLine = new QHBoxLayout();
    closeLine->addStretch(1);
    closeLine->addWidget(closeButton_);
    auto* top = new QVBoxLayout(this);
    top->addLayout(bandLine);
    top->addWidget(bandFrame_, 1);
    top->addLayout(closeLine);

    setTabOrder(bandList_, groupList_);
    setTabOrder(groupList_, groupSwitch_);
    setTabOrder(groupSwitch_, workChannel_);
    setTabOrder(workChannel_, channelGrid_);
    QWidget* previous = channelGrid_;
    for (DetailField field : {Tsq, Repeater, Public, Busy, HiCut, Roger}) {
        setTabOrder(previous, detailLists_[field]);
        previous = detailLists_[field];
    }
    setTabOrder(previous, closeButton_);
}

void ChannelWindow::connectControls() {
    connect(bandList_, &QComboBox::currentIndexChanged, this, &ChannelWindow::onBandChosen);
    connect(groupList_, &QComboBox::currentIndexChanged, this, &ChannelWindow::onGroupChosen);
    connect(groupSwitch_, &QComboBox::currentIndexChanged, this, &ChannelWindow::onGroupSwitched);
    connect(workChannel_, &QComboBox::currentIndexChanged, this,
            &ChannelWindow::onWorkChannelChosen);
    for (int i = 0; i < DetailCount; ++i) {
        const auto field = static_cast<DetailField>(i);
        QComboBox* list = detailLists_[field];
        connect(list, &QComboBox::currentIndexChanged, this,
                [this, field] { onDetailChosen(field); });
        // A pending edit is put in as soon as one of the lists gets the focus.
        list->installEventFilter(this);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{bandList_, groupList_, groupSwitch_,
                                                      workChannel_}) {
        w->installEventFilter(this);
    }
    connect(channelGrid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ChannelWindow::onCurrentRowChanged);
    connect(channelGrid_, &CellGridView::editorOpened, this,
            [this](const QModelIndex& index) { onEditorOpened(index.row() + 1); });
    connect(delegate_, &CellEditorDelegate::enterCommitted, this, &ChannelWindow::onEnterCommitted);
    connect(closeButton_, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            sub->close();
        } else {
            close();
        }
    });
}

void ChannelWindow::reportError(const char* routine) {
    if (ctx_.prompter != nullptr) {
        ctx_.prompter->show(routine);
    }
}

bool ChannelWindow::refreshFromDocument() {
    channelGrid_->discardCellEditor();
    EventsOff off(eventsEnabled_);
    SelectListIndex(bandList_, ctx_.doc.RadioData.CurBand != 0 ? 1 : 0);
    onBandChosen();
    showRogerList();
    onCurrentRowChanged();
    return true;
}

int ChannelWindow::band() const {
    return bandList_->currentIndex() == 1 ? 1 : 0;
}

int ChannelWindow::group() const {
    return GroupNumber(groupList_->currentText().toStdString());
}

bool ChannelWindow::isNormalGroup() const {
    const int g = group();
    return g >= 1 && g <= kGroups;
}

void ChannelWindow::applyLanguage() {
    applyTexts();
    try {
        showGroup();
    } catch (const std::exception&) {
        reportError("frmCommChInfo_SetGridData");
    }
}

void ChannelWindow::applyTexts() {
    try {
        const int lang = ctx_.lang();
        setWindowTitle(q(texts::TxtChInfo_Caption(lang)));
        bandLabel_->setText(q(texts::TxtChInfo_BandSelect(lang)));
        groupLabel_->setText(q(texts::TxtChInfo_GroupList(lang)));
        model_->languageChanged();
        groupSwitchLabel_->setText(q(texts::TxtChInfo_GroupValid(lang)));
        workChannelLabel_->setText(q(texts::TxtChInfo_WorkChannel(lang)));
        static const TextEntry* const kDetailTexts[DetailCount] = {
            &texts::TxtChInfo_Tsq, &texts::TxtChInfo_Rep, &texts::TxtChInfo_Roger,
            &texts::TxtChInfo_Public, &texts::TxtChInfo_Busy, &texts::TxtChInfo_HiCut};
        for (int i = 0; i < DetailCount; ++i) {
            detailLabels_[static_cast<std::size_t>(i)]->setText(q((*kDetailTexts[i])(lang)));
        }
        if (groupList_->currentIndex() >= 0) {
            groupFrame_->setTitle(groupLabel_->text() + QStringLiteral(" -- ") +
                                  groupList_->currentText());
        }
        FillList(groupSwitch_, OffOnList(lang));
        FillList(detailLists_[Repeater], RepeaterList(lang));
        FillList(detailLists_[Roger], RogerList(ctx_.doc, lang));
        for (DetailField field : {Public, Busy, HiCut}) {
            FillList(detailLists_[field], OffOnList(lang));
        }
        closeButton_->setText(q(texts::TxtClose(lang)));
        fillPlanColumnList();
        for (const ChannelCommandInfo& info : kChannelCommands) {
            if (QAction* a = command(info.command)) {
                a->setText(q((*info.text)(lang)));
            }
        }
        layoutGridHeight();
    } catch (const std::exception&) {
        reportError("frmCommChInfo_ChangShowByLanguage");
    }
}

void ChannelWindow::onBandChosen() {
    const int b = bandList_->currentIndex();
    if (b < 0) {
        return;
    }
    Document& doc = ctx_.doc;
    if (b != doc.RadioData.CurBand && eventsEnabled_) {
        doc.RadioData.CurBand = static_cast<int16_t>(b);
        SetBandRange(doc, b);
        doc.notify([](DocumentListener& l) { l.captionChanged(); });
    }
    bandFrame_->setTitle(bandList_->currentText());
    EventsOff off(eventsEnabled_);
    SelectListText(groupList_, GroupLetter(doc.RadioData.CurGroup[static_cast<std::size_t>(b)]));
    onGroupChosen();
}

void ChannelWindow::onGroupChosen() {
    if (groupList_->currentIndex() < 0) {
        return;
    }
    const QString text = groupList_->currentText();
    if (eventsEnabled_) {
        ctx_.doc.RadioData.CurGroup[static_cast<std::size_t>(band())] =
            static_cast<int16_t>(GroupNumber(text.toStdString()));
    }
    groupFrame_->setTitle(groupLabel_->text() + QStringLiteral(" -- ") + text);
    const bool normal = isNormalGroup();
    // The emergency group has one channel: row 1.
    for (int row = 2; row <= kSlots; ++row) {
        channelGrid_->setRowHidden(row - 1, !normal);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{groupSwitchLabel_, groupSwitch_,
                                                      workChannelLabel_, workChannel_}) {
        w->setVisible(normal);
    }
    if (normal) {
        fillChannelLists();
    }
    detailFrame_->hide();
    try {
        showGroup();
    } catch (const std::exception&) {
        reportError("frmCommChInfo_SetGridData");
    }
}

void ChannelWindow::onGroupSwitched() {
    const int index = groupSwitch_->currentIndex();
    if (!eventsEnabled_ || !isNormalGroup() || index < 0 || !TakeUserPick(groupSwitch_)) {
        return;
    }
    const int b = band();
    const int g = group();
    const bool on = index == kOn;
    if (ApplyEdit(ctx_, [=](Document& doc) { return SetGroupInUse(doc, b, g, on); }).refused()) {
        // At least one group of a band stays in use: what is stored shows again.
        showGroupSwitch();
    }
}

void ChannelWindow::onWorkChannelChosen() {
    if (!eventsEnabled_ || !isNormalGroup() || workChannel_->currentIndex() < 0 ||
        !TakeUserPick(workChannel_)) {
        return;
    }
    const int b = band();
    const int g = group();
    const std::string chosen = workChannel_->currentText().toStdString();
    const auto edit = [&](Document& doc) { return SetWorkChannel(doc, b, g, chosen); };
    if (ApplyEdit(ctx_, edit).refused()) {
        showStoredChannels();
    }
}

void ChannelWindow::fillChannelLists() {
    if (isNormalGroup()) {
        FillList(workChannel_, FillChannelList(ctx_.doc, band(), group()));
    }
}

void ChannelWindow::showStoredChannels() {
    if (!isNormalGroup() || workChannel_->count() == 0) {
        return;
    }
    // A number that is none of the group's channels shows as itself; the
    // document settles such numbers when it arrives, never while shown.
    const std::string stored = GetCHName(ctx_.doc.RadioData.Opt.WorkChannel(band(), group()));
    const int position = workChannel_->findText(q(stored), Qt::MatchExactly);
    ShowListPosition(workChannel_, position, StoredListEntry(stored, ctx_.lang()));
}

void ChannelWindow::showGroupSwitch() {
    const int16_t valid = ctx_.doc.RadioData.Opt.GroupValid(band(), group());
    ShowListPosition(groupSwitch_, valid, StoredListEntry(std::to_string(valid), ctx_.lang()));
}

void ChannelWindow::showRogerList() {
    FillList(detailLists_[Roger], RogerList(ctx_.doc, ctx_.lang()));
    // The record, already revalidated, is what the list shows again; a
    // remembered text could overwrite a number that has just become valid.
    if (detailLists_[Roger]->isVisibleTo(this)) {
        if (const ChannelRec* rec = findRecord(currentRow())) {
            showDetail(*rec, currentRow());
        }
    }
}

void ChannelWindow::channelRowChanged(int chn) {
    model_->channelChanged(chn);
    try {
        if (isNormalGroup()) {
            showGroupSwitch();
        }
        if (chn == currentRow()) {
            onCurrentRowChanged();
        }
    } catch (const std::exception&) {
        reportError("frmCommChInfo_reShowGrid");
    }
}

void ChannelWindow::groupRefsChanged(int /*band*/, int /*group*/) {
    fillChannelLists();
    showStoredChannels();
}

void ChannelWindow::rogerRefsChanged() {
    showRogerList();
}

void ChannelWindow::closeEvent(QCloseEvent* event) {
    if (open_) {
        commitPendingEdit();
        ctx_.doc.removeListener(this);
        open_ = false;
    }
    QWidget::closeEvent(event);
}

}  // namespace halvoric
