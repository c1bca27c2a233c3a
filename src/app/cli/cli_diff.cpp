// diff: the differences between two documents, as the Compare window lists
// them.

#include <iostream>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_support.h"
#include "engine/document/differences.h"
#include "engine/document/history_index.h"

namespace halvoric::cli {

namespace {

const char* ChangeName(DocumentDifference::Change c) {
    switch (c) {
        case DocumentDifference::Change::Added:
            return "added";
        case DocumentDifference::Change::Removed:
            return "removed";
        case DocumentDifference::Change::Changed:
            break;
    }
    return "changed";
}

}  // namespace

int CmdDiff(const Args& args) {
    if (args.positional.size() != 2) {
        Fail("halvoric-cli diff: expects two data files (try --help)");
    }
    CliPrompter pa(args.lang);
    auto a = MakeContext(pa, args.lang);
    LoadDocument(*a, args.positional[0]);
    CliPrompter pb(args.lang);
    auto b = MakeContext(pb, args.lang);
    LoadDocument(*b, args.positional[1]);
    const auto diffs = FindDifferences(a->doc, b->doc, args.lang);
    if (args.has("--json")) {
        std::cout << '[';
        for (std::size_t i = 0; i < diffs.size(); ++i) {
            const DocumentDifference& d = diffs[i];
            std::cout << (i == 0 ? "\n" : ",\n") << "  {\"where\": " << JsonText(d.where)
                      << ", \"field\": " << JsonText(d.field)
                      << ", \"change\": " << JsonText(ChangeName(d.change))
                      << ", \"before\": " << JsonText(d.before)
                      << ", \"after\": " << JsonText(d.after) << ", \"text\": " << JsonText(d.text)
                      << '}';
        }
        std::cout << (diffs.empty() ? "]\n" : "\n]\n");
    } else {
        for (const DocumentDifference& d : diffs) {
            std::cout << d.text << '\n';
        }
    }
    return diffs.empty() ? kExitOk : kExitFailed;
}

}  // namespace halvoric::cli
