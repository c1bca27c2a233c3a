// The plan column of the channel window's grid, with its list above it.

#include <QComboBox>
#include <QLabel>
#include <algorithm>

#include "engine/document/context.h"
#include "engine/text/texts_plans.h"
#include "ui/channels/ChannelTableModel.h"
#include "ui/channels/ChannelWindow.h"
#include "ui/common/CellGridView.h"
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

}  // namespace halvoric
