#include "app/cli/cli_args.h"

#include <charconv>

#include "app/cli/cli_support.h"

namespace halvoric::cli {

std::optional<std::string> Args::value(const std::string& name) const {
    auto it = values.find(name);
    if (it == values.end()) {
        return std::nullopt;
    }
    return it->second;
}

Args ParseArgs(int argc, char** argv, const std::map<std::string, CommandSpec>& commands) {
    Args args;
    std::vector<std::string> tokens(argv + 1, argv + argc);
    const CommandSpec* spec = nullptr;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        std::string tok = tokens[i];
        if (tok == "--help" || tok == "-h") {
            args.help = true;
            continue;
        }
        if (tok.size() < 2 || tok[0] != '-') {
            if (args.command.empty()) {
                args.command = tok;
                auto it = commands.find(tok);
                if (it == commands.end()) {
                    Fail("halvoric-cli: unknown command '" + tok + "' (try --help)");
                }
                spec = &it->second;
            } else {
                args.positional.push_back(tok);
            }
            continue;
        }
        std::string name = tok;
        std::optional<std::string> inlineValue;
        if (auto eq = tok.find('='); eq != std::string::npos) {
            name = tok.substr(0, eq);
            inlineValue = tok.substr(eq + 1);
        }
        const bool isLang = name == "--lang";
        const bool takesValue = isLang || (spec && spec->valueOptions.count(name) > 0);
        const bool isFlag = spec && spec->flagOptions.count(name) > 0;
        if (!takesValue && !isFlag) {
            Fail("halvoric-cli: unknown option '" + name + "' (try --help)");
        }
        if (isFlag) {
            if (inlineValue) {
                Fail("halvoric-cli: option '" + name + "' takes no value");
            }
            args.flags.insert(name);
            continue;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < tokens.size()) {
            value = tokens[++i];
        } else {
            Fail("halvoric-cli: option '" + name + "' needs a value");
        }
        if (isLang) {
            if (value == "en") {
                args.lang = kEnglish;
            } else if (value == "zh") {
                args.lang = kChinese;
            } else {
                Fail("halvoric-cli: --lang takes en or zh");
            }
            continue;
        }
        args.values[name] = value;
    }
    return args;
}

int IntOption(const Args& args, const std::string& name, int def, int min, int max) {
    auto text = args.value(name);
    if (!text) {
        return def;
    }
    int v = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    if (ec != std::errc() || end != text->data() + text->size() || v < min || v > max) {
        Fail("halvoric-cli: " + name + " takes a whole number from " + std::to_string(min) +
             " to " + std::to_string(max));
    }
    return v;
}

}  // namespace halvoric::cli
