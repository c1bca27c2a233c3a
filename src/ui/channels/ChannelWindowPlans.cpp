// The channel window and channel plans: Fill from Channel Plan, and the plan
// column of the grid with its list above it.

#include <QComboBox>
#include <QLabel>

#include "engine/document/context.h"
#include "engine/rules/edit_journal.h"
#include "engine/rules/edits.h"
#include "engine/text/texts_plans.h"
#include "ui/common/CellGridView.h"
#include "ui/channels/ChannelTableModel.h"
#include "ui/channels/ChannelWindow.h"
#include "ui/channels/FillFromPlanDialog.h"
#include "ui/print/PlanChoice.h"

namespace halvoric {

void ChannelWindow::buildPlanColumnList() {
    plans_ = LoadPlanLibrary(ctx_);
    planColumnLabel_ = new QLabel(groupFrame_);
    planColumnLabel_->setObjectName(QStringLiteral("planColumnLabel"));
    planColumnList_ = new QComboBox(groupFrame_);
    planColumnList_->setObjectName(QStringLiteral("planColumnList"));
    planColumnList_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Where to look, not what the document holds: no undo step.
    connect(planColumnList_, &QComboBox::activated, this, [this] {
        SetChosenPlanName(planColumnList_->currentData().toString());
        onPlanColumnChosen();
    });
}

void ChannelWindow::fillPlanColumnList() {
    const QSignalBlocker quiet(planColumnList_);
    planColumnList_->clear();
    planColumnList_->addItem(q(texts::TxtPlanNone(ctx_.lang())), QString());
    for (const ChannelPlan& plan : plans_.plans) {
        planColumnList_->addItem(q(plan.name), q(plan.name));
    }
    const int chosen =
        planColumnList_->findData(ChosenPlanName(), Qt::UserRole, Qt::MatchFixedString);
    planColumnList_->setCurrentIndex(std::max(chosen, 0));
    planColumnLabel_->setText(q(texts::TxtPlanColumnChoice(ctx_.lang())));
    onPlanColumnChosen();
}

void ChannelWindow::onPlanColumnChosen() {
    const ChannelPlan* plan = plans_.find(planColumnList_->currentData().toString().toStdString());
    model_->setPlan(plan);
    channelGrid_->setColumnHidden(ChannelTableModel::PlanColumn, plan == nullptr);
    layoutGridHeight();
}

void ChannelWindow::fillFromPlan() {
    commitPendingEdit();
    if (!isNormalGroup() || plans_.plans.empty()) {
        return;
    }
    FillFromPlanDialog dialog(ctx_, plans_, band(), group(), std::max(currentRow(), 1), this);
    if (dialog.exec() != QDialog::Accepted || dialog.plan() == nullptr) {
        return;
    }
    const int b = band();
    const int g = group();
    const EditOutcome outcome = ApplyEdit(ctx_, [&](Document& doc) {
        return FillFromPlan(doc, b, g, *dialog.plan(), dialog.fromLabel(), dialog.toLabel(),
                            dialog.firstRow());
    });
    showOutcome(outcome);
    if (outcome.refused()) {
        return;
    }
    showBulkEdit();
    layoutGridHeight();
}

}  // namespace halvoric
