#pragma once

// halvoric-cli set: edits a data file key by key, each edit through the same
// rule the window applies to the same user action. The keys come in families
// ("Opt.", "WxCh.", "RBTone."), each in a file of its own.

#include <optional>
#include <string>
#include <vector>

namespace halvoric {
struct Context;
}

namespace halvoric::cli {

// What one applied key leaves behind.
struct SetOutcome {
    std::string shown;   // what the window now shows for the control
    std::string stored;  // the stored value(s), as dump names them
    // A text box's value as its box now holds it, which its rules may have
    // clamped, moved onto the raster or exchanged; empty for a list.
    std::optional<std::string> taken = std::nullopt;
};

// Thrown by a family when the window could not take the value; the reason
// is printed after the key.
struct SetRefused {
    std::string reason;
};

struct SetKeyFamily {
    // Applies key=value to the document; nullopt when the key is not one of
    // this family's. Throws SetRefused.
    std::optional<SetOutcome> (*apply)(Context& ctx, const std::string& key,
                                       const std::string& value);
    // The family's rows of the key table in --help.
    const char* help;
};

// Each defined beside its family's rules.
extern const SetKeyFamily kOptionKeys;
extern const SetKeyFamily kWeatherKeys;
extern const SetKeyFamily kRogerKeys;

const std::vector<const SetKeyFamily*>& SetKeyFamilies();

}  // namespace halvoric::cli
