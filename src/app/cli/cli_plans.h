#pragma once

// The channel plans the command-line tool knows: those installed with the
// program and the user's own.

#include "app/cli/cli_args.h"
#include "engine/document/context.h"
#include "engine/rules/channel_plans.h"

namespace halvoric::cli {

// <program>/plans, then $XDG_DATA_HOME/VEX_Halvoric/VEX_Halvoric/plans
// (~/.local/share/...), where a plan of the same name replaces the installed one.
PlanLibrary UserPlans(const Context& ctx);
// The plan named by --plan; fails with status 2, naming the plans, when none is.
const ChannelPlan& NamedPlan(const Args& args, const PlanLibrary& library);

}  // namespace halvoric::cli
