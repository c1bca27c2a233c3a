// The option and weather channel keys of halvoric-cli set.

#include "app/cli/cli_set.h"

namespace halvoric::cli {

namespace {

std::optional<SetOutcome> ApplyOptionKey(Context&, const std::string&, const std::string&) {
    return std::nullopt;
}

std::optional<SetOutcome> ApplyWeatherKey(Context&, const std::string&, const std::string&) {
    return std::nullopt;
}

}  // namespace

const SetKeyFamily kOptionKeys{ApplyOptionKey, ""};
const SetKeyFamily kWeatherKeys{ApplyWeatherKey, ""};

}  // namespace halvoric::cli
