#pragma once

// Edit -> Fill from Channel Plan: the plan, its channels from and to, the
// first row, and a preview of what each row of the group gets (and what it
// holds now), with the reason beside a channel the band cannot take.

#include <QDialog>

#include "engine/rules/channel_plans.h"

class QComboBox;
class QLabel;
class QSpinBox;
class QTableWidget;

namespace halvoric {

struct Context;

class FillFromPlanDialog : public QDialog {
    Q_OBJECT
public:
    // firstRow: the row offered first (the current one).
    FillFromPlanDialog(const Context& ctx, const PlanLibrary& plans, int band, int group,
                       int firstRow, QWidget* parent = nullptr);

    // The chosen plan, or nullptr when there is none.
    const ChannelPlan* plan() const;
    std::string fromLabel() const;
    std::string toLabel() const;
    int firstRow() const;

private:
    void onPlanChosen();
    // All the plan's channels that fit from the first row on.
    void offerWholeRange();
    void showPreview();

    const Context& ctx_;
    const PlanLibrary& plans_;
    int band_;
    int group_;
    QComboBox* planList_ = nullptr;
    QComboBox* fromList_ = nullptr;
    QComboBox* toList_ = nullptr;
    QSpinBox* firstRow_ = nullptr;
    QLabel* planNote_ = nullptr;
    QTableWidget* preview_ = nullptr;
};

}  // namespace halvoric
