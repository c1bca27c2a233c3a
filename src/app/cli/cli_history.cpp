// The radio history on the command line: keeping reads and writes, listing
// what was kept and saving an entry elsewhere.

#include "app/cli/cli_history.h"

#include <cstdlib>
#include <iostream>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_support.h"
#include "engine/document/radio_history.h"

namespace halvoric::cli {

namespace {

RadioHistory UserHistory() {
    return RadioHistory(HistoryFolderFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

void PrintEntriesJson(const RadioHistory& h, const std::vector<HistoryEntry>& entries) {
    std::cout << "{\n  \"folder\": " << JsonText(h.folder()) << ",\n  \"entries\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const HistoryEntry& e = entries[i];
        std::cout << (i == 0 ? "\n" : ",\n") << "    {\"number\": " << i + 1
                  << ", \"date\": " << JsonText(e.date)
                  << ", \"operation\": " << JsonText(e.operation)
                  << ", \"model\": " << JsonText(e.model)
                  << ", \"firmware\": " << JsonText(e.firmware)
                  << ", \"groups\": " << JsonText(e.groups)
                  << ", \"checksum\": " << JsonText(e.checksum)
                  << ", \"file\": " << JsonText(h.dataPath(e))
                  << ", \"image\": " << JsonText(h.imagePath(e)) << "}";
    }
    std::cout << (entries.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

}  // namespace

void KeepInHistory(const Args& args, Context& ctx, const RadioLink& link) {
    const LinkOperation op = link.lastOperation();
    if (args.has("--no-history") || (op != LinkOperation::Read && op != LinkOperation::Write)) {
        return;
    }
    const HistorySettings settings = ReadHistorySettings(ctx.settings.settingsPath);
    if (!settings.enabled) {
        return;
    }
    RadioHistory history = UserHistory();
    const HistoryRecord record{op == LinkOperation::Read ? "read" : "write", link.RadioModelText,
                               ctx.doc.DataVersionStr, std::time(nullptr)};
    const HistoryKeepResult r =
        history.keep(record, ctx.doc, link.image(), settings.keep, ctx.lang());
    if (!r.kept) {
        std::cerr << "halvoric-cli: " << r.problem << '\n';
    }
}

int CmdHistory(const Args& args) {
    if (!args.positional.empty()) {
        Fail("halvoric-cli history: takes no file argument (try --help)");
    }
    if (args.value("-o") && !args.value("--open")) {
        Fail("halvoric-cli history: -o saves an entry named by --open N (try --help)");
    }
    const RadioHistory history = UserHistory();
    const std::vector<HistoryEntry> entries = history.entries();
    if (args.value("--open")) {
        const int n = IntOption(args, "--open", 0, 1, 1000000);
        const std::string out = args.value("-o").value_or("");
        if (out.empty()) {
            Fail("halvoric-cli history: --open needs -o OUT.dat (try --help)");
        }
        CheckDataFileName(out);
        if (static_cast<std::size_t>(n) > entries.size()) {
            Fail("halvoric-cli history: there is no entry " + std::to_string(n) +
                 " (the history holds " + std::to_string(entries.size()) + ")");
        }
        CliPrompter prompter(args.lang);
        auto ctx = MakeContext(prompter, args.lang);
        LoadDocument(*ctx, history.dataPath(entries[static_cast<std::size_t>(n - 1)]));
        SaveDocument(*ctx, out);
        return kExitOk;
    }
    if (args.has("--json")) {
        PrintEntriesJson(history, entries);
        return kExitOk;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const HistoryEntry& e = entries[i];
        std::cout << i + 1 << "  " << e.date << "  " << e.operation << "  " << e.model << "  "
                  << e.firmware << "  " << (e.groups.empty() ? "-" : e.groups) << '\n';
    }
    return kExitOk;
}

}  // namespace halvoric::cli
