// The manual page of halvoric-cli, as man shows it, against the tool itself:
// every command, option and set key the tool knows is described.

#include <regex>
#include <set>
#include <string>

#include "e2e/cli_runner.h"

namespace halvoric::e2e {
namespace {

std::string ManualText(const std::string& program) {
    const std::string page =
        std::string(build::kRootDir) + "/../share/man/man1/" + program + ".1.gz";
    const RunResult r = RunProgram("/usr/bin/man", {"--warnings", "-l", page},
                                   {"MANWIDTH=200", "MAN_KEEP_FORMATTING=", "LC_ALL=C.UTF-8"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "") << program;
    return r.out;
}

std::set<std::string> Matches(const std::string& text, const std::regex& re, int group = 0) {
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it) {
        found.insert((*it)[group].str());
    }
    return found;
}

TEST(CliManual, DescribesEveryCommandOptionAndKeyOfTheTool) {
    const std::string manual = ManualText("halvoric-cli");
    const std::string commandsPart = manual.substr(
        manual.find("\nCOMMANDS"), manual.find("\nOPTIONS") - manual.find("\nCOMMANDS"));
    const std::string optionsPart = manual.substr(
        manual.find("\nOPTIONS"), manual.find("\nSET KEYS") - manual.find("\nOPTIONS"));
    for (const char* part : {"\nEXIT STATUS", "\nFILES", "\nEXAMPLES", "\nSEE ALSO"}) {
        EXPECT_NE(manual.find(part), std::string::npos) << part;
    }

    const std::set<std::string> commands =
        Matches(Cli({"--help"}).out, std::regex("\nhalvoric-cli ([a-z-]+)"), 1);
    ASSERT_FALSE(commands.empty());
    const std::regex option("(^|[[ ])(-o|--[a-z][a-z-]*)");
    for (const std::string& command : commands) {
        EXPECT_TRUE(std::regex_search(commandsPart, std::regex("\n {7}" + command + "\\b")))
            << command;
        for (const std::string& opt : Matches(Cli({command, "--help"}).out, option, 2)) {
            if (opt != "--version") {
                EXPECT_NE(optionsPart.find("       " + opt), std::string::npos)
                    << command << " " << opt;
            }
        }
    }

    // Every key form the tool's help names, placeholders and all.
    const std::string keysPart = manual.substr(manual.find("\nSET KEYS"));
    const std::set<std::string> forms =
        Matches(Cli({"set", "--help"}).out,
                std::regex("\\b(Opt|WxCh|RBTone|Ch|Group)\\.([A-Z]\\.)*[A-Z][A-Za-z.]*[A-Za-z]"));
    EXPECT_GT(forms.size(), 30u);
    for (const std::string& form : forms) {
        EXPECT_NE(keysPart.find(form), std::string::npos) << form;
    }
}

TEST(CliManual, EveryProgramHasAPageManShowsWithoutWarnings) {
    for (const char* program : {"halvoric", "halvoric-cli", "halvoric-sim"}) {
        const std::string text = ManualText(program);
        EXPECT_NE(text.find("NAME\n       " + std::string(program) + " - "), std::string::npos)
            << program;
    }
    // Each option the simulator's help lists is on its page.
    const std::string sim = ManualText("halvoric-sim");
    const RunResult help = RunProgram(SimPath(), {"--help"});
    for (const std::string& opt : Matches(help.out, std::regex("--[a-z][a-z-]*"))) {
        EXPECT_NE(sim.find(opt), std::string::npos) << opt;
    }
}

}  // namespace
}  // namespace halvoric::e2e
