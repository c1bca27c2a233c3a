#include "ui/channels/FillFromPlanDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/document/context.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edits.h"
#include "engine/text/texts.h"
#include "engine/text/texts_plans.h"
#include "ui/common/WindowHelpers.h"

namespace halvoric {

namespace {

enum PreviewColumn { RowColumn, LabelColumn, FrequencyColumn, NowColumn, ColumnCount };

}  // namespace

FillFromPlanDialog::FillFromPlanDialog(const Context& ctx, const PlanLibrary& plans, int band,
                                       int group, int firstRow, QWidget* parent)
    : QDialog(parent), ctx_(ctx), plans_(plans), band_(band), group_(group) {
    setObjectName(QStringLiteral("FillFromPlanDialog"));
    const int lang = ctx.lang();
    setWindowTitle(q(texts::TxtPlanFillTitle(lang)) + " -- " + q(ChannelPlace(band, group, 0)));
    planList_ = new QComboBox(this);
    planList_->setObjectName(QStringLiteral("fillPlan"));
    for (const ChannelPlan& plan : plans.plans) {
        planList_->addItem(q(plan.name));
    }
    fromList_ = new QComboBox(this);
    fromList_->setObjectName(QStringLiteral("fillFrom"));
    toList_ = new QComboBox(this);
    toList_->setObjectName(QStringLiteral("fillTo"));
    firstRow_ = new QSpinBox(this);
    firstRow_->setObjectName(QStringLiteral("fillFirstRow"));
    firstRow_->setRange(1, kSlots);
    firstRow_->setValue(std::clamp(firstRow, 1, kSlots));
    planNote_ = new QLabel(this);
    planNote_->setObjectName(QStringLiteral("fillPlanNote"));
    planNote_->setWordWrap(true);
    planNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    preview_ = new QTableWidget(0, ColumnCount, this);
    preview_->setObjectName(QStringLiteral("fillPreview"));
    preview_->setHorizontalHeaderLabels(
        {q(texts::TxtPlanPreviewRow(lang)), q(texts::TxtPlanPreviewChannel(lang)),
         q(texts::TxtChannels_GridCol1(lang)), q(texts::TxtPlanPreviewNow(lang))});
    preview_->verticalHeader()->hide();
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->horizontalHeader()->setStretchLastSection(true);
    preview_->setMinimumHeight(preview_->verticalHeader()->defaultSectionSize() * 12);
    preview_->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 60);

    auto* form = new QFormLayout();
    form->addRow(q(texts::TxtPlanChoice(lang)), planList_);
    form->addRow(q(texts::TxtPlanFrom(lang)), fromList_);
    form->addRow(q(texts::TxtPlanTo(lang)), toList_);
    form->addRow(q(texts::TxtPlanFirstRow(lang)), firstRow_);
    QDialogButtonBox* buttons = OkCancelButtons(this, lang);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(planNote_);
    layout->addWidget(preview_, 1);
    layout->addWidget(buttons);

    connect(planList_, &QComboBox::currentIndexChanged, this, &FillFromPlanDialog::onPlanChosen);
    connect(firstRow_, &QSpinBox::valueChanged, this, &FillFromPlanDialog::offerWholeRange);
    connect(fromList_, &QComboBox::currentIndexChanged, this, &FillFromPlanDialog::showPreview);
    connect(toList_, &QComboBox::currentIndexChanged, this, &FillFromPlanDialog::showPreview);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!plans.plans.empty());
    onPlanChosen();
    adjustSize();
    planList_->setFocus();
}

const ChannelPlan* FillFromPlanDialog::plan() const {
    const int i = planList_->currentIndex();
    return i >= 0 && i < static_cast<int>(plans_.plans.size())
               ? &plans_.plans[static_cast<std::size_t>(i)]
               : nullptr;
}

std::string FillFromPlanDialog::fromLabel() const {
    return fromList_->currentText().toStdString();
}

std::string FillFromPlanDialog::toLabel() const {
    return toList_->currentText().toStdString();
}

int FillFromPlanDialog::firstRow() const {
    return firstRow_->value();
}

void FillFromPlanDialog::onPlanChosen() {
    const ChannelPlan* chosen = plan();
    const QSignalBlocker fromQuiet(fromList_);
    const QSignalBlocker toQuiet(toList_);
    fromList_->clear();
    toList_->clear();
    const int lang = ctx_.lang();
    QStringList notes;
    if (chosen != nullptr) {
        for (const PlanChannel& channel : chosen->channels) {
            fromList_->addItem(q(channel.label));
            toList_->addItem(q(channel.label));
        }
        notes << q(chosen->description) << q(chosen->source);
        if (const auto why = PlanNotProgrammable(*chosen, lang)) {
            notes << q(FillArgs(texts::TxtPlanCannotProgram(lang), {*why}));
        }
    }
    if (!plans_.problems.empty()) {
        notes << q(texts::TxtPlanLeftOut(lang));
        for (const PlanProblem& p : plans_.problems) {
            notes << q(p.file + (p.line > 0 ? ":" + std::to_string(p.line) : "") + ": " + p.reason);
        }
    }
    planNote_->setText(notes.join(u'\n'));
    offerWholeRange();
}

void FillFromPlanDialog::offerWholeRange() {
    const ChannelPlan* chosen = plan();
    if (chosen != nullptr) {
        const QSignalBlocker toQuiet(toList_);
        const int from = std::max(fromList_->currentIndex(), 0);
        const int fits = std::min(static_cast<int>(chosen->channels.size()) - from,
                                  kSlots - firstRow_->value() + 1);
        toList_->setCurrentIndex(from + std::max(fits, 1) - 1);
    }
    showPreview();
}

void FillFromPlanDialog::showPreview() {
    preview_->setRowCount(0);
    const ChannelPlan* chosen = plan();
    if (chosen == nullptr || fromList_->currentIndex() < 0) {
        return;
    }
    const int lang = ctx_.lang();
    const int from = fromList_->currentIndex();
    const int to = toList_->currentIndex();
    for (int i = from; i <= to; ++i) {
        const PlanChannel& channel = chosen->channels[static_cast<std::size_t>(i)];
        const int row = firstRow_->value() + (i - from);
        const ChannelRec* now = FindChannel(ctx_.doc, band_, group_, row);
        const auto refusal = FrequencyRefusal(band_, channel.mhz, lang);
        const QString shown =
            row > kSlots
                ? q(FillArgs(texts::TxtPlanPastLastRow(lang),
                             {std::to_string(to - from + 1), std::to_string(firstRow_->value())}))
            : refusal        ? q(*refusal)
            : now != nullptr ? q(FreqFromStored(ctx_.doc, now->RxFreq.str()))
                             : QString();
        const int r = preview_->rowCount();
        preview_->insertRow(r);
        const QStringList cells = {QString::number(row), q(channel.label), q(channel.mhz), shown};
        for (int c = 0; c < ColumnCount; ++c) {
            preview_->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
    }
    preview_->resizeColumnsToContents();
    // Every column in sight, the reasons of the last one included.
    int width = preview_->frameWidth() * 2 + preview_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < ColumnCount; ++c) {
        width += preview_->columnWidth(c);
    }
    preview_->setMinimumWidth(std::max(preview_->minimumWidth(), width));
}

}  // namespace halvoric
