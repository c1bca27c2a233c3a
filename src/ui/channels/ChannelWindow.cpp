#include "ui/channels/ChannelWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/document/context.h"
#include "engine/rules/channel_values.h"
#include "engine/text/texts.h"
#include "ui/channels/ChannelControls.h"
#include "ui/channels/ChannelDetailPanel.h"
#include "ui/channels/ChannelGridCommands.h"
#include "ui/channels/ChannelGroupSelector.h"
#include "ui/channels/ChannelTableModel.h"
#include "ui/common/CellEditorDelegate.h"
#include "ui/common/CellGridView.h"

namespace halvoric {

namespace {

constexpr int kVisibleRows = 16;

}  // namespace

ChannelWindow::ChannelWindow(Context& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("ChannelWindow"));
    buildControls();
    layOutControls();
    connectControls();
    applyTexts();
    selector_->showDocumentBand();
    ctx_.doc.addListener(this);
    open_ = true;
    // Opened for editing channels: arrows and Enter work at once.
    channelGrid_->setFocus(Qt::OtherFocusReason);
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
    selector_ = new ChannelGroupSelector(ctx_, this);
    bandFrame_ = new QGroupBox(this);
    bandFrame_->setObjectName(QStringLiteral("bandFrame"));
    groupFrame_ = new QGroupBox(bandFrame_);
    groupFrame_->setObjectName(QStringLiteral("groupFrame"));

    buildPlanColumnList();
    channelGrid_ = new CellGridView(groupFrame_);
    channelGrid_->setObjectName(QStringLiteral("channelGrid"));
    channelGrid_->setModel(model_);
    channelGrid_->setItemDelegate(delegate_);
    // Several rows at once, as in a spreadsheet: Shift and Ctrl with the mouse and keys.
    channelGrid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The details are the panel's.
    for (int column = ChannelTableModel::kFirstDetailColumn;
         column < ChannelTableModel::ColumnCount; ++column) {
        channelGrid_->setColumnHidden(column, true);
    }
    commands_ = new ChannelGridCommands(ctx_, channelGrid_, model_, *selector_, plans_, this);

    detailPanel_ = new ChannelDetailPanel(ctx_, model_, groupFrame_);
    KeepPlaceWhenHidden(detailPanel_);
    closeButton_ = new QPushButton(this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
}

QLayout* ChannelWindow::layOutGroupFrame() {
    // Each label stands before its list and names it for screen readers.
    auto* selectors = new QFormLayout();
    selectors->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    selectors->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    selectors->addRow(selector_->groupSwitchLabel(), selector_->groupSwitch());
    selectors->addRow(selector_->workChannelLabel(), selector_->workChannel());
    planColumnLabel_->setBuddy(planColumnList_);
    selectors->addRow(planColumnLabel_, planColumnList_);
    // The grid takes the height a larger window offers; the detail panel stays beside it.
    auto* left = new QVBoxLayout();
    left->addLayout(selectors);
    left->addWidget(channelGrid_, 1, Qt::AlignHCenter);
    auto* groupLayout = new QHBoxLayout(groupFrame_);
    groupLayout->addLayout(left);
    groupLayout->addWidget(detailPanel_, 0, Qt::AlignTop);
    groupLayout->addStretch(1);
    return groupLayout;
}

void ChannelWindow::layOutControls() {
    layOutGroupFrame();
    auto* groupLine = new QHBoxLayout();
    groupLine->addWidget(selector_->groupLabel());
    groupLine->addWidget(selector_->groupList());
    groupLine->addStretch(1);
    auto* bandLayout = new QVBoxLayout(bandFrame_);
    bandLayout->addLayout(groupLine);
    bandLayout->addWidget(groupFrame_, 1);

    auto* bandLine = new QHBoxLayout();
    bandLine->addWidget(selector_->bandLabel());
    bandLine->addWidget(selector_->bandList());
    bandLine->addStretch(1);
    auto* closeLine = new QHBoxLayout();
    closeLine->addStretch(1);
    closeLine->addWidget(closeButton_);
    auto* top = new QVBoxLayout(this);
    top->addLayout(bandLine);
    top->addWidget(bandFrame_, 1);
    top->addLayout(closeLine);

    setTabOrder(selector_->bandList(), selector_->groupList());
    setTabOrder(selector_->groupList(), selector_->groupSwitch());
    setTabOrder(selector_->groupSwitch(), selector_->workChannel());
    setTabOrder(selector_->workChannel(), channelGrid_);
    setTabOrder(detailPanel_->chainTabOrder(channelGrid_), closeButton_);
}

void ChannelWindow::connectControls() {
    connect(selector_, &ChannelGroupSelector::bandShown, this, &ChannelWindow::onBandShown);
    connect(selector_, &ChannelGroupSelector::groupShown, this, &ChannelWindow::onGroupShown);
    // A pending edit is put in as soon as one of the lists gets the focus.
    for (QWidget* w :
         std::initializer_list<QWidget*>{selector_->bandList(), selector_->groupList(),
                                         selector_->groupSwitch(), selector_->workChannel()}) {
        w->installEventFilter(this);
    }
    connect(detailPanel_, &ChannelDetailPanel::listFocused, this,
            &ChannelWindow::commitPendingEdit);
    connect(channelGrid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ChannelWindow::onCurrentRowChanged);
    connect(channelGrid_, &CellGridView::editorOpened, this,
            [this](const QModelIndex& index) { onEditorOpened(index.row() + 1); });
    connect(delegate_, &CellEditorDelegate::enterCommitted, this, &ChannelWindow::goToNextRow);
    connect(commands_, &ChannelGridCommands::groupEdited, this, &ChannelWindow::onGroupEdited);
    connect(closeButton_, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            sub->close();
        } else {
            close();
        }
    });
}

QAction* ChannelWindow::command(ChannelCommand c) const {
    return commands_->command(c);
}

std::vector<int> ChannelWindow::selectedChannels() const {
    return commands_->selectedChannels();
}

bool ChannelWindow::refreshFromDocument() {
    channelGrid_->discardCellEditor();
    selector_->showDocumentBand();
    detailPanel_->fillRogerList();
    onCurrentRowChanged();
    return true;
}

void ChannelWindow::applyLanguage() {
    applyTexts();
    showGroup();
}

void ChannelWindow::applyTexts() {
    const int lang = ctx_.lang();
    setWindowTitle(q(texts::TxtChannels_Caption(lang)));
    selector_->applyTexts();
    model_->languageChanged();
    channelGrid_->setRowHeaderTitle(q(texts::TxtChannels_GridCol0(lang)));
    detailPanel_->applyTexts();
    if (selector_->groupList()->currentIndex() >= 0) {
        showGroupTitle();
    }
    closeButton_->setText(q(texts::TxtClose(lang)));
    fillPlanColumnList();
    for (const ChannelCommandInfo& info : kChannelCommands) {
        command(info.command)->setText(q((*info.text)(lang)));
    }
    layoutGridHeight();
}

void ChannelWindow::showGroupTitle() {
    groupFrame_->setTitle(selector_->groupLabel()->text() + QStringLiteral(" -- ") +
                          selector_->groupList()->currentText());
}

void ChannelWindow::onBandShown() {
    bandFrame_->setTitle(selector_->bandList()->currentText());
}

void ChannelWindow::onGroupShown() {
    showGroupTitle();
    // The emergency group has one channel: row 1.
    const bool normal = selector_->isNormalGroup();
    for (int row = 2; row <= kSlots; ++row) {
        channelGrid_->setRowHidden(row - 1, !normal);
    }
    detailPanel_->hide();
    showGroup();
}

void ChannelWindow::showGroup() {
    const int b = selector_->band();
    const int g = selector_->group();
    model_->showGroup(b, g);
    if (selector_->isNormalGroup()) {
        selector_->showGroupState();
        const int cur = ctx_.doc.RadioData.CurChannel(b, g);
        setCurrentRow(cur >= 1 && cur <= kSlots ? cur : 1);
    } else {
        // Only row 1 is left; a current row among the hidden ones could be edited blind.
        setCurrentRow(1);
    }
    onCurrentRowChanged();
}

void ChannelWindow::onGroupEdited(bool fromPlan) {
    model_->showGroup(selector_->band(), selector_->group());
    selector_->showGroupSwitch();
    selector_->showWorkChannels();
    onCurrentRowChanged();
    if (fromPlan) {
        layoutGridHeight();
    }
}

void ChannelWindow::onCurrentRowChanged() {
    commands_->updateCommands();
    detailPanel_->showChannel(currentRow());
}

void ChannelWindow::channelRowChanged(int chn) {
    model_->channelChanged(chn);
    selector_->showGroupSwitch();
    if (chn == currentRow()) {
        onCurrentRowChanged();
    }
}

void ChannelWindow::groupRefsChanged(int /*band*/, int /*group*/) {
    selector_->showWorkChannels();
}

void ChannelWindow::rogerRefsChanged() {
    detailPanel_->fillRogerList();
    model_->detailsChanged();
}

// Header plus sixteen channel rows at least, as the font needs them.
void ChannelWindow::layoutGridHeight() {
    const QFontMetrics fm(channelGrid_->font());
    channelGrid_->verticalHeader()->setDefaultSectionSize(fm.height() + 4);
    channelGrid_->horizontalHeader()->setFixedHeight(fm.height() * 2);
    const int pad = fm.horizontalAdvance(QLatin1Char('0')) * 2;
    const int numberWidth = channelGrid_->fitRowHeader(pad);
    const int frequencyWidth = fm.horizontalAdvance(QStringLiteral("000.0000")) + pad;
    channelGrid_->setColumnWidth(ChannelTableModel::FrequencyColumn, frequencyWidth);
    int planWidth = 0;
    if (!channelGrid_->isColumnHidden(ChannelTableModel::PlanColumn)) {
        planWidth = fm.horizontalAdvance(
            model_->headerData(ChannelTableModel::PlanColumn, Qt::Horizontal).toString());
        for (int row = 0; row < kSlots; ++row) {
            planWidth =
                std::max(planWidth,
                         fm.horizontalAdvance(
                             model_->index(row, ChannelTableModel::PlanColumn).data().toString()));
        }
        planWidth += pad;
        channelGrid_->setColumnWidth(ChannelTableModel::PlanColumn, planWidth);
    }
    // A larger (maximised) window shows more rows.
    channelGrid_->setMinimumHeight(channelGrid_->heightForRows(kVisibleRows));
    channelGrid_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    channelGrid_->setFixedWidth(numberWidth + frequencyWidth + planWidth +
                                channelGrid_->verticalScrollBar()->sizeHint().width() +
                                channelGrid_->frameWidth() * 2);
}

int ChannelWindow::currentRow() const {
    const QModelIndex current = channelGrid_->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void ChannelWindow::setCurrentRow(int row) {
    if (row >= 1 && row <= kSlots) {
        channelGrid_->selectRows({row - 1});
    }
}

void ChannelWindow::onEditorOpened(int row) {
    // The row a person opened last is the one the group comes back to.
    if (selector_->isNormalGroup()) {
        ctx_.doc.RadioData.CurChannel(selector_->band(), selector_->group()) =
            static_cast<int16_t>(row);
    }
}

void ChannelWindow::goToNextRow() {
    int n = currentRow() + 1;
    // Hidden rows are skipped; row 1 is never hidden, so the search ends.
    while (n <= kSlots && channelGrid_->isRowHidden(n - 1)) {
        ++n;
    }
    setCurrentRow(n > kSlots ? 1 : n);
    channelGrid_->setFocus(Qt::OtherFocusReason);
}

void ChannelWindow::commitPendingEdit() {
    channelGrid_->commitCellEditor();
}

bool ChannelWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        commitPendingEdit();
    }
    return QWidget::eventFilter(watched, event);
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
