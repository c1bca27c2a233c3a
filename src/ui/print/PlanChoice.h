#pragma once

// Where the windows find the channel plans (the program's plans/ folder and
// the user's own, below the program's data folder) and which plan the
// channel grid and the printed card show, kept in the user's settings.

#include <QString>

#include "engine/rules/channel_plans.h"

namespace halvoric {

struct Context;

PlanLibrary LoadPlanLibrary(const Context& ctx);
// The plan the grid's plan column shows; empty for none.
QString ChosenPlanName();
void SetChosenPlanName(const QString& name);

}  // namespace halvoric
