// The roger-beep sequence keys of halvoric-cli set.

#include "app/cli/cli_set.h"

namespace halvoric::cli {

namespace {

std::optional<SetOutcome> ApplyRogerKey(Context&, const std::string&, const std::string&) {
    return std::nullopt;
}

}  // namespace

const SetKeyFamily kRogerKeys{ApplyRogerKey, ""};

}  // namespace halvoric::cli
