#pragma once

// Command-line arguments: the command, its positional arguments and options.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/text/text_entry.h"

namespace halvoric::cli {

struct Args {
    std::string command;
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;  // "--port" -> "/dev/pts/3"
    std::set<std::string> flags;                // "--decode"
    bool help = false;
    int lang = kEnglish;

    std::optional<std::string> value(const std::string& name) const;
    bool has(const std::string& name) const { return flags.count(name) > 0; }
};

// What one command accepts besides --help and --lang.
struct CommandSpec {
    std::set<std::string> valueOptions;
    std::set<std::string> flagOptions;
};

// Splits argv: "--name value" and "--name=value"; "--help"/"-h" and "--lang en|zh"
// anywhere. A bad --lang, an unknown option or a missing value ends with status 2.
Args ParseArgs(int argc, char** argv, const std::map<std::string, CommandSpec>& commands);

// A non-negative integer option, or def when absent; status 2 when malformed.
int IntOption(const Args& args, const std::string& name, int def, int min, int max);

}  // namespace halvoric::cli
