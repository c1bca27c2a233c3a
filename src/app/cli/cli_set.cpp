#include "app/cli/cli_set.h"

#include <cstdlib>
#include <iostream>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_support.h"
#include "engine/document/context.h"
#include "engine/document/datafile.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edits.h"

namespace halvoric::cli {

namespace {

// A number written either way ("20" and "20.0") is the same value.
bool SameValue(const std::string& given, const std::string& taken) {
    if (given == taken) {
        return true;
    }
    char* end = nullptr;
    const double a = std::strtod(given.c_str(), &end);
    if (given.empty() || *end != '\0') {
        return false;
    }
    const double b = std::strtod(taken.c_str(), &end);
    return !taken.empty() && *end == '\0' && a == b;
}

}  // namespace

std::vector<std::string> SplitKey(const std::string& key) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const auto dot = key.find('.', from);
        parts.push_back(key.substr(from, dot - from));
        if (dot == std::string::npos) {
            return parts;
        }
        from = dot + 1;
    }
}

int PickFromList(const std::function<std::vector<std::string>(int lang)>& list, int lang,
                 const std::string& value) {
    if (const auto position = PickListEntry(list, lang, value)) {
        return *position;
    }
    throw SetRefused{NotInListReason(list, lang, value)};
}

const std::vector<const SetKeyFamily*>& SetKeyFamilies() {
    static const std::vector<const SetKeyFamily*> families = {&kOptionKeys, &kWeatherKeys,
                                                              &kRogerKeys, &kChannelKeys};
    return families;
}

std::string SetKeyHelp() {
    std::string help;
    for (const SetKeyFamily* f : SetKeyFamilies()) {
        help += f->help;
    }
    return help;
}

int CmdSet(const Args& args) {
    if (args.positional.empty()) {
        Fail("halvoric-cli set: expects a data file and KEY=VALUE edits (try --help)");
    }
    const std::string path = args.positional[0];
    const std::string out = args.value("-o").value_or(path);
    CheckDataFileName(out);

    CliPrompter prompter(args.lang);
    std::unique_ptr<Context> ctx = MakeContext(prompter, args.lang);
    const auto hold = HoldForEditInPlace(*ctx, path, out);
    LoadDocument(*ctx, path);

    std::vector<std::string> lines;
    std::vector<std::string> notes;
    bool refused = false;
    for (std::size_t i = 1; i < args.positional.size(); ++i) {
        const std::string& edit = args.positional[i];
        const auto eq = edit.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::cerr << "halvoric-cli set: " << edit << ": expected KEY=VALUE\n";
            refused = true;
            continue;
        }
        const std::string key = edit.substr(0, eq);
        const std::string value = edit.substr(eq + 1);
        try {
            std::optional<SetOutcome> outcome;
            for (const SetKeyFamily* f : SetKeyFamilies()) {
                if ((outcome = f->apply(*ctx, key, value))) {
                    break;
                }
            }
            if (!outcome) {
                throw SetRefused{"no such key"};
            }
            lines.push_back(key + ": shows " + outcome->shown + ", stored " + outcome->stored);
            for (const std::string& note : outcome->notes) {
                notes.push_back("halvoric-cli set: note: " + key + ": " + note);
            }
            if (outcome->taken && !SameValue(value, *outcome->taken)) {
                // A script sees that the radio will not get what it asked for.
                notes.push_back("halvoric-cli set: note: " + key + ": given \"" + value +
                                "\", stored " +
                                (outcome->taken->empty() ? "\"\"" : *outcome->taken) + " (" +
                                outcome->stored + ")");
            }
        } catch (const SetRefused& r) {
            std::cerr << "halvoric-cli set: " << key << ": " << r.reason << '\n';
            refused = true;
        }
    }
    if (refused) {
        std::cerr << "halvoric-cli set: nothing written\n";
        return kExitBadInput;
    }
    if (args.positional.size() < 2) {
        Fail("halvoric-cli set: no KEY=VALUE edits given (try --help)");
    }
    // Saving rewrites the band-plan word from the range text; set never
    // changes the band, so the word stays as the file had it.
    Document& doc = ctx->doc;
    SetBandRange(doc, doc.RadioData.Ident.IdBandSel == 0 ? 0 : 1);
    SaveDocument(*ctx, out);
    for (const std::string& line : lines) {
        std::cout << line << '\n';
    }
    for (const std::string& note : notes) {
        std::cerr << note << '\n';
    }
    return kExitOk;
}

}  // namespace halvoric::cli
