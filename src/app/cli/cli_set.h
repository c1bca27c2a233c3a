#pragma once

// halvoric-cli set: edits a data file key by key, each edit through the same
// rule the window applies to the same user action. The keys come in families
// ("Opt.", "WxCh.", "RBTone.", "Ch.", "Group."), each in a file of its own.

#include <functional>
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
    // What the edit tells the person (the band's last channel kept, ...).
    std::vector<std::string> notes = {};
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

// "RBTone.3.Step.14.Len" -> {"RBTone", "3", "Step", "14", "Len"}
std::vector<std::string> SplitKey(const std::string& key);

// The position of value among a list's entries in the tool's language or, so
// that scripts work in either language, in the other one; refused otherwise,
// naming the entries.
int PickFromList(const std::function<std::vector<std::string>(int lang)>& list, int lang,
                 const std::string& value);

// Each defined beside its family's rules.
extern const SetKeyFamily kOptionKeys;
extern const SetKeyFamily kWeatherKeys;
extern const SetKeyFamily kRogerKeys;
extern const SetKeyFamily kChannelKeys;

const std::vector<const SetKeyFamily*>& SetKeyFamilies();

// Every key set takes, one a line with halvoric-cli --list-keys.
std::vector<std::string> SetKeyNames();

}  // namespace halvoric::cli
