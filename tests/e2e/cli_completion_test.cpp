// The bash completion of halvoric-cli, run in bash as the shell runs it: the
// words typed so far in COMP_WORDS, the candidates read from COMPREPLY.

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "e2e/cli_runner.h"

namespace halvoric::e2e {
namespace {

namespace fs = std::filesystem;

std::string CompletionScript() {
    return (fs::path(build::kDataDir).parent_path() / "src/app/cli/halvoric-cli.bash-completion")
        .string();
}

std::string Quoted(const std::string& word) {
    std::string q = "'";
    for (char c : word) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

class CompletionTest : public ScratchTest {
protected:
    // The candidates offered for the last of words, words[0] being the tool;
    // run in the scratch folder, so that file names complete from there.
    std::vector<std::string> complete(const std::vector<std::string>& words) {
        std::string array;
        for (const std::string& w : words) {
            array += Quoted(w) + " ";
        }
        const std::string script =
            "cd " + Quoted(dir_.string()) +
            " && source /usr/share/bash-completion/bash_completion && source " +
            Quoted(CompletionScript()) + " && COMP_WORDS=(" + array +
            ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && COMP_LINE=\"${COMP_WORDS[*]}\" && "
            "COMP_POINT=${#COMP_LINE} && { _halvoric_cli; printf '%s\\n' \"${COMPREPLY[@]}\"; }";
        const RunResult r = RunProgram("/bin/bash", {"-c", script});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        std::vector<std::string> got;
        for (const std::string& line : Lines(r.out)) {
            if (!line.empty()) {
                got.push_back(line);
            }
        }
        std::sort(got.begin(), got.end());
        return got;
    }

    // A tool that answers plans --names and ports as given and leaves every
    // other question to the real one, logging what it was asked.
    std::string standIn(const std::string& plans, const std::string& ports) {
        const std::string tool = path("halvoric-cli");
        WriteFile(tool,
                  "#!/bin/sh\n"
                  "echo \"$*\" >>" +
                      Quoted(path("asked")) +
                      "\n"
                      "case \"$1 $2\" in\n"
                      "\"plans --names\") printf '" +
                      plans +
                      "'; exit 0 ;;\n"
                      "\"ports \") printf '" +
                      ports +
                      "'; exit 0 ;;\n"
                      "esac\n"
                      "exec " +
                      Quoted(CliPath()) + " \"$@\"\n");
        ::chmod(tool.c_str(), 0755);
        return tool;
    }
};

using Words = std::vector<std::string>;

TEST_F(CompletionTest, CommandsAndOptionsComeFromTheToolsHelp) {
    const std::string cli = CliPath();
    const auto commands = complete({cli, ""});
    for (const char* c : {"new", "info", "dump", "export", "import", "print", "image", "set",
                          "diff", "tone", "ports", "read", "write", "history"}) {
        EXPECT_NE(std::find(commands.begin(), commands.end(), c), commands.end()) << c;
    }
    EXPECT_EQ(std::find(commands.begin(), commands.end(), "COMMAND"), commands.end());
    // --lang's value is not taken for the command.
    EXPECT_EQ(complete({cli, "--lang", "zh", "ex"}), Words{"export"});

    struct Case {
        Words words;
        Words expected;
    };
    const Case cases[] = {
        {{cli, "read", "--"},
         {"--base", "--help", "--lang", "--no-history", "--port", "--retries", "--trace"}},
        {{cli, "write", "x.dat", "--c"}, {"--count"}},
        {{cli, "image", "-"}, {"--base", "--decode", "--help", "--lang", "-o"}},
        {{cli, "export", "x.dat", "--band", ""}, {"CB", "HF"}},
        {{cli, "export", "x.dat", "--group", ""},
         {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}},
        {{cli, "export", "x.dat", "--format", "c"}, {"chirp", "csv"}},
        {{cli, "print", "x.dat", "--lang", ""}, {"en", "zh"}},
        {{cli, "print", "x.dat", "--paper", ""}, {"a4", "letter"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(complete(c.words), c.expected) << c.words[1] << " " << c.words.back();
    }
}

TEST_F(CompletionTest, SetKeysCompletePartByPartFromTheTool) {
    const std::string cli = CliPath();
    struct Case {
        std::string typed;
        Words expected;
    };
    const Case cases[] = {
        {"Ch.", {"Ch.CB.", "Ch.HF."}},
        {"Ch.HF.",
         {"Ch.HF.A.", "Ch.HF.B.", "Ch.HF.C.", "Ch.HF.D.", "Ch.HF.E.", "Ch.HF.EMG.", "Ch.HF.F.",
          "Ch.HF.G.", "Ch.HF.H.", "Ch.HF.I.", "Ch.HF.J.", "Ch.HF.K.", "Ch.HF.L."}},
        {"Ch.CB.L.40.",
         {"Ch.CB.L.40.Busy=", "Ch.CB.L.40.Freq=", "Ch.CB.L.40.HiCut=", "Ch.CB.L.40.Public=",
          "Ch.CB.L.40.REP=", "Ch.CB.L.40.Roger=", "Ch.CB.L.40.TSQ="}},
        {"Ch.CB.A.41", {}},
        {"Opt.Swr", {"Opt.SwrProtect=", "Opt.SwrThreshold="}},
        {"RBTone.8.Step.14.", {"RBTone.8.Step.14.Freq=", "RBTone.8.Step.14.Len="}},
        {"WxCh.32.O", {"WxCh.32.OnOff="}},
        {"Group.HF.C.", {"Group.HF.C.Valid=", "Group.HF.C.WorkCh="}},
        {"Opt.TotIndex=", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(complete({cli, "set", "my.dat", "Opt.Asq=on", c.typed}), c.expected) << c.typed;
    }
}

// The key list is what set itself takes: every key it lists is one set knows,
// and every key its help names is listed.
TEST_F(CompletionTest, ListedKeysAreTheKeysSetTakes) {
    const RunResult listed = Cli({"--list-keys"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    const std::vector<std::string> keys = Lines(listed.out);
    const std::set<std::string> known(keys.begin(), keys.end());

    ASSERT_EQ(Cli({"new", "-o", path("a.dat")}).status, 0);
    std::vector<std::string> args = {"set", path("a.dat"), "-o", path("b.dat")};
    for (const std::string& key : keys) {
        args.push_back(key + "=?");
    }
    const RunResult set = RunProgram(CliPath(), args);
    EXPECT_EQ(set.err.find("no such key"), std::string::npos);
    EXPECT_NE(RunProgram(CliPath(), {"set", path("a.dat"), "-o", path("b.dat"), "Opt.Nothing=?"})
                  .err.find("no such key"),
              std::string::npos);

    // The help's key forms with their placeholders filled in: N, S, I, B, G.
    const std::string help = Cli({"set", "--help"}).out;
    const std::set<std::string> families = {"Opt", "WxCh", "RBTone", "Ch", "Group"};
    int named = 0;
    for (std::size_t at = 0; at < help.size();) {
        const std::size_t end = help.find_first_of(" ,=()\n", at);
        std::string word = help.substr(at, end - at);
        at = end == std::string::npos ? help.size() : end + 1;
        const auto dot = word.find('.');
        if (dot == std::string::npos || !families.count(word.substr(0, dot))) {
            continue;
        }
        std::string key;
        for (std::size_t from = 0;;) {
            const auto next = word.find('.', from);
            std::string part = word.substr(from, next - from);
            if (part == "N" || part == "S" || part == "I") {
                part = "1";
            } else if (part == "B") {
                part = "CB";
            } else if (part == "G") {
                part = "A";
            }
            key += (key.empty() ? "" : ".") + part;
            if (next == std::string::npos) {
                break;
            }
            from = next + 1;
        }
        EXPECT_TRUE(known.count(key)) << key << " (from " << word << ")";
        ++named;
    }
    EXPECT_GT(named, 30);
}

TEST_F(CompletionTest, PlanNamesAndPortsAreAskedOfTheToolBeingCompleted) {
    const std::string tool = standIn("EU\\nUS 40\\nUK-80\\n",
                                     "ttyUSB0 \\342\\200\\224 CP2102 USB to UART Bridge\\n"
                                     "ttyACM1\\n");
    EXPECT_EQ(complete({tool, "fill", "x.dat", "--plan", ""}), (Words{"EU", "UK-80", "US\\ 40"}));
    EXPECT_EQ(complete({tool, "fill", "x.dat", "--plan", "US"}), Words{"US\\ 40"});
    EXPECT_EQ(complete({tool, "read", "--port", ""}), (Words{"/dev/ttyACM1", "/dev/ttyUSB0"}));
    const std::vector<std::string> asked = Lines(ReadFile(path("asked")));
    EXPECT_NE(std::find(asked.begin(), asked.end(), "plans --names"), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), "ports"), asked.end());

    // A tool without the command offers nothing and prints nothing.
    const std::string silent = path("old-cli");
    WriteFile(silent, "#!/bin/sh\necho \"unknown command '$1'\" >&2\nexit 2\n");
    ::chmod(silent.c_str(), 0755);
    EXPECT_EQ(complete({silent, "fill", "x.dat", "--plan", ""}), Words{});
}

TEST_F(CompletionTest, FilesOfTheKindTheArgumentTakes) {
    for (const char* name : {"a.dat", "b.csv", "c.img", "d.txt", "e.pdf"}) {
        WriteFile(path(name), "");
    }
    fs::create_directory(path("sub"));
    const std::string cli = CliPath();
    struct Case {
        Words words;
        Words expected;
    };
    const Case cases[] = {
        {{cli, "info", ""}, {"a.dat", "sub"}},
        {{cli, "set", ""}, {"a.dat", "sub"}},
        {{cli, "import", ""}, {"b.csv", "sub"}},
        {{cli, "import", "b.csv", "--into", ""}, {"a.dat", "sub"}},
        {{cli, "image", "--decode", ""}, {"a.dat", "c.img", "sub"}},
        {{cli, "export", "a.dat", "-o", ""}, {"b.csv", "sub"}},
        {{cli, "print", "a.dat", "-o", ""}, {"e.pdf", "sub"}},
        {{cli, "read", "-o", ""}, {"a.dat", "sub"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(complete(c.words), c.expected)
            << c.words[1] << " " << c.words[c.words.size() - 2];
    }
}

}  // namespace
}  // namespace halvoric::e2e
