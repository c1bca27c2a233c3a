#pragma once

// Keeping a completed radio operation in the radio history, for read and
// write.

#include "app/cli/cli_args.h"
#include "engine/link/engine.h"

namespace halvoric::cli {

// After a completed read or write: keeps the document and the image unless
// --no-history or the settings say not to. A failure is only reported on
// standard error; the operation stays a success.
void KeepInHistory(const Args& args, Context& ctx, const RadioLink& link);

}  // namespace halvoric::cli
