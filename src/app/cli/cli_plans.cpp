// Channel plans on the command line: listing them and filling a group from one.

#include "app/cli/cli_plans.h"

#include <cstdlib>
#include <iostream>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_support.h"
#include "engine/document/history_index.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edits.h"
#include "engine/text/texts_plans.h"

namespace halvoric::cli {

namespace {

std::string ProblemLine(const PlanProblem& p) {
    return p.file + (p.line > 0 ? ":" + std::to_string(p.line) : std::string()) + ": " + p.reason;
}

void PrintPlansJson(const PlanLibrary& library, int lang) {
    std::cout << "{\n  \"plans\": [";
    for (std::size_t i = 0; i < library.plans.size(); ++i) {
        const ChannelPlan& plan = library.plans[i];
        const auto why = PlanNotProgrammable(plan, lang);
        std::cout << (i == 0 ? "\n" : ",\n") << "    {\"name\": " << JsonText(plan.name)
                  << ", \"bands\": " << JsonText(PlanBandsText(plan))
                  << ", \"channels\": " << plan.channels.size()
                  << ", \"first\": " << JsonText(plan.channels.front().label)
                  << ", \"last\": " << JsonText(plan.channels.back().label)
                  << ", \"programmable\": " << (why ? "false" : "true")
                  << ", \"reason\": " << JsonText(why.value_or(""))
                  << ", \"description\": " << JsonText(plan.description)
                  << ", \"source\": " << JsonText(plan.source)
                  << ", \"file\": " << JsonText(plan.file) << "}";
    }
    std::cout << (library.plans.empty() ? "],\n" : "\n  ],\n") << "  \"problems\": [";
    for (std::size_t i = 0; i < library.problems.size(); ++i) {
        const PlanProblem& p = library.problems[i];
        std::cout << (i == 0 ? "\n" : ",\n") << "    {\"file\": " << JsonText(p.file)
                  << ", \"line\": " << p.line << ", \"reason\": " << JsonText(p.reason) << "}";
    }
    std::cout << (library.problems.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

int GroupOption(const Args& args) {
    const auto group = args.value("--group");
    const int n = group ? GroupNumber(*group) : 0;
    if (n < 1 || n > kGroups) {
        Fail("halvoric-cli fill: --group takes A..L");
    }
    return n;
}

int BandOption(const Args& args) {
    const std::string band = args.value("--band").value_or("");
    if (band != "CB" && band != "HF") {
        Fail("halvoric-cli fill: --band takes CB or HF");
    }
    return band == "CB" ? 0 : 1;
}

// "1-40", "C-1-C-40", "19": split where both sides are channels of the plan.
std::pair<std::string, std::string> ChannelRange(const ChannelPlan& plan, const std::string& text) {
    if (plan.find(text)) {
        return {text, text};
    }
    for (std::size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at + 1)) {
        const std::string from = text.substr(0, at);
        const std::string to = text.substr(at + 1);
        if (plan.find(from) && plan.find(to)) {
            return {from, to};
        }
    }
    Fail("halvoric-cli fill: --channels " + text + ": " +
         FillArgs(texts::TxtPlanNoSuchChannel(kEnglish), {plan.name, text}) +
         " (FROM-TO of its channels; see halvoric-cli plans)");
}

}  // namespace

PlanLibrary UserPlans(const Context& ctx) {
    std::vector<std::string> folders = {ctx.paths.programDir + "/plans"};
    const std::string own =
        UserFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), "/.local/share");
    if (!own.empty()) {
        folders.push_back(own + "/plans");
    }
    return LoadPlans(folders, ctx.lang());
}

const ChannelPlan& NamedPlan(const Args& args, const PlanLibrary& library) {
    const std::string name = args.value("--plan").value_or("");
    const ChannelPlan* plan = library.find(name);
    if (plan == nullptr) {
        std::string known;
        for (const ChannelPlan& p : library.plans) {
            known += (known.empty() ? "" : ", ") + p.name;
        }
        Fail("halvoric-cli " + args.command + ": " +
             FillArgs(texts::TxtPlanUnknown(args.lang), {"\"" + name + "\""}) + " (" + known + ")");
    }
    return *plan;
}

int CmdPlans(const Args& args) {
    if (!args.positional.empty()) {
        Fail("halvoric-cli plans: takes no argument");
    }
    CliPrompter prompter(args.lang);
    const auto ctx = MakeContext(prompter, args.lang);
    const PlanLibrary library = UserPlans(*ctx);
    if (args.has("--names")) {
        for (const ChannelPlan& plan : library.plans) {
            std::cout << plan.name << '\n';
        }
        return kExitOk;
    }
    if (args.has("--json")) {
        PrintPlansJson(library, args.lang);
        return kExitOk;
    }
    for (const PlanProblem& p : library.problems) {
        std::cerr << ProblemLine(p) << '\n';
    }
    for (const ChannelPlan& plan : library.plans) {
        std::cout << plan.name << '\n';
        std::cout << "  " << plan.description << '\n';
        const std::string count = std::to_string(plan.channels.size()) + " channels " +
                                  plan.channels.front().label + " .. " + plan.channels.back().label;
        if (const auto why = PlanNotProgrammable(plan, args.lang)) {
            std::cout << "  " << count << "; "
                      << FillArgs(texts::TxtPlanCannotProgram(args.lang), {*why}) << '\n';
        } else {
            std::cout << "  " << count << ", band " << PlanBandsText(plan) << '\n';
        }
        std::cout << "  source: " << plan.source << '\n';
    }
    return kExitOk;
}

int CmdFill(const Args& args) {
    if (args.positional.size() != 1) {
        Fail("halvoric-cli fill: expects one data file (try --help)");
    }
    const std::string path = args.positional[0];
    const auto out = args.value("-o");
    if (!out || out->empty()) {
        Fail("halvoric-cli fill: -o is required (try --help)");
    }
    CliPrompter prompter(args.lang);
    auto ctx = MakeContext(prompter, args.lang);
    const PlanLibrary library = UserPlans(*ctx);
    const ChannelPlan& plan = NamedPlan(args, library);
    const int band = BandOption(args);
    const int group = GroupOption(args);
    const int row = IntOption(args, "--row", 1, 1, kSlots);
    std::pair<std::string, std::string> range;
    if (const auto channels = args.value("--channels")) {
        range = ChannelRange(plan, *channels);
    }
    CheckDataFileName(*out);
    const auto hold = HoldForEditInPlace(*ctx, path, *out);
    LoadDocument(*ctx, path);
    Document& doc = ctx->doc;
    const EditOutcome outcome =
        FillFromPlan(doc, band, group, plan, range.first, range.second, row);
    if (outcome.refused()) {
        PrintMessage(*outcome.refusal);
        return kExitBadInput;
    }
    // Saving rewrites the band-plan word from the range text; a fill edits
    // channels only, so the word stays as the file had it.
    SetBandRange(doc, doc.RadioData.Ident.IdBandSel == 0 ? 0 : 1);
    SaveDocument(*ctx, *out);
    return kExitOk;
}

}  // namespace halvoric::cli
