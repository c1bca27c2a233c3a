// The command-line tool on one pair that several of its runs save and read at
// once, and on names that are no data file it may read or write.

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <numeric>
#include <thread>

#include "e2e/cli_doc.h"
#include "e2e/cli_runner.h"
#include "engine/document/datafile.h"

namespace halvoric::e2e {
namespace {

namespace fs = std::filesystem;

class CliSharedFiles : public ScratchTest {
protected:
    std::vector<std::string> folder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // a.dat the built-in document, b.dat one with channels of every kind.
    void saveTwoDocuments() {
        TestDoc a;
        a.builtIn();
        a.save(path("a.dat"));
        TestDoc b;
        b.varied();
        b.save(path("b.dat"));
    }
};

// Two runs save two different documents over one pair, each in a loop, while
// two more dump it in a loop: every dump is one of the two documents whole or
// a refusal that says why, and the pair is left whole with nothing beside it.
TEST_F(CliSharedFiles, SavesAndDumpsOfOnePairNeverMix) {
    saveTwoDocuments();
    const std::string sources[2] = {path("a.dat"), path("b.dat")};
    const auto saveFrom = [&](int i) {
        return Cli({"set", sources[i], "-o", path("shared.dat"), "Opt.BeepTone=on"});
    };
    std::string dumps[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(saveFrom(i).status, 0);
        const RunResult r = Cli({"dump", path("shared.dat")});
        ASSERT_EQ(r.status, 0) << r.err;
        dumps[i] = r.out;
    }
    ASSERT_NE(dumps[0], dumps[1]);

    constexpr int kSavesEach = 25;
    std::atomic<bool> saving{true};
    std::atomic<int> failedSaves{0};
    std::mutex mutex;
    std::map<std::string, int> reads;
    std::vector<std::string> faults;
    std::vector<std::thread> savers;
    for (int i = 0; i < 2; ++i) {
        savers.emplace_back([&, i] {
            for (int n = 0; n < kSavesEach; ++n) {
                failedSaves += saveFrom(i).status == 0 ? 0 : 1;
            }
        });
    }
    std::vector<std::thread> readers;
    for (int i = 0; i < 2; ++i) {
        readers.emplace_back([&] {
            while (saving) {
                const RunResult r = Cli({"dump", path("shared.dat")});
                const auto err = Lines(r.err);
                std::string outcome = "a mix or a fault";
                if (r.status == 0 && (r.out == dumps[0] || r.out == dumps[1])) {
                    outcome = r.out == dumps[0] ? "document a" : "document b";
                } else if (r.status == 2 && r.out.empty() && err.size() == 2 &&
                           err[0] == "file error.") {
                    outcome = "refused: " + err[1];
                }
                const std::lock_guard lock(mutex);
                ++reads[outcome];
                if (outcome == "a mix or a fault") {
                    faults.push_back(std::to_string(r.status) + " " + r.err);
                }
            }
        });
    }
    for (auto& t : savers) {
        t.join();
    }
    saving = false;
    for (auto& t : readers) {
        t.join();
    }
    std::cout << "saves: " << 2 * kSavesEach << ", failed " << failedSaves
              << "; reads: " << ::testing::PrintToString(reads) << '\n';
    EXPECT_EQ(failedSaves, 0);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    const RunResult last = Cli({"dump", path("shared.dat")});
    EXPECT_TRUE(last.out == dumps[0] || last.out == dumps[1]) << last.err;
    EXPECT_EQ(folder(), (std::vector<std::string>{"a.dat", "a.fre", "b.dat", "b.fre", "shared.dat",
                                                  "shared.fre"}));
}

// A named pipe used to keep the tool waiting for a writer that never came.
TEST_F(CliSharedFiles, WhatIsNotARegularFileIsRefusedAtOnceWithTheReason) {
    ASSERT_EQ(Cli({"new", "-o", path("radio.dat")}).status, 0);
    ASSERT_EQ(::mkfifo(path("pipe.dat").c_str(), 0644), 0);
    fs::create_directory(path("folder.dat"));
    ASSERT_EQ(Cli({"new", "-o", path("lone.dat")}).status, 0);
    fs::remove(path("lone.fre"));
    ASSERT_EQ(::mkfifo(path("lone.fre").c_str(), 0644), 0);
    fs::copy_file(path("radio.dat"), path("locked.dat"));
    fs::copy_file(path("radio.fre"), path("locked.fre"));
    fs::permissions(path("locked.dat"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace);
    struct Case {
        std::vector<std::string> args;
        std::string named;  // the file in the reason
        std::string reason;
    };
    const std::string notRegular = "is not a regular file.";
    const Case cases[] = {
        {{"info", path("pipe.dat")}, path("pipe.dat"), notRegular},
        {{"dump", path("folder.dat")}, path("folder.dat"), notRegular},
        {{"info", path("lone.dat")}, path("lone.fre"), notRegular},
        {{"new", "-o", path("pipe.dat")}, path("pipe.dat"), notRegular},
        {{"set", path("radio.dat"), "-o", path("folder.dat"), "Opt.BeepTone=on"},
         path("folder.dat"),
         notRegular},
        {{"set", path("locked.dat"), "Opt.BeepTone=on"}, path("locked.dat"), "is read-only."},
    };
    const auto before = folder();
    for (const Case& c : cases) {
        const RunResult r = Cli(c.args);
        EXPECT_EQ(r.status, 2) << c.args[1];
        EXPECT_EQ(Lines(r.err),
                  (std::vector<std::string>{"file error.", "\"" + c.named + "\" " + c.reason}))
            << c.args[1];
    }
    EXPECT_EQ(folder(), before);
    struct stat st {};
    ASSERT_EQ(::stat(path("pipe.dat").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(CliSharedFiles, ADataFileNameWithoutDatIsRefusedBeforeAnythingIsRead) {
    ASSERT_EQ(Cli({"new", "-o", path("radio.dat")}).status, 0);
    fs::copy_file(path("radio.dat"), path("radio.bak"));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"info", path("radio.bak")},
          std::vector<std::string>{"diff", path("radio.dat"), path("radio.bak")},
          std::vector<std::string>{"set", path("radio.bak"), "-o", path("out.dat"),
                                   "Opt.BeepTone=on"}}) {
        const RunResult r = Cli(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(r.err, "halvoric-cli: " + path("radio.bak") +
                             ": a data file name must end in .dat (its channel file is the same "
                             "name ending in .fre)\n")
            << args[0];
    }
    // Upper case is a data file name too, with its channel file in upper case.
    ASSERT_EQ(Cli({"new", "-o", path("LOUD.DAT")}).status, 0);
    EXPECT_TRUE(fs::exists(path("LOUD.FRE")));
    EXPECT_EQ(Cli({"info", path("LOUD.DAT")}).status, 0);
    EXPECT_FALSE(fs::exists(path("out.dat")));
}

// Two edits in place of one file, started together, each pausing between its
// read and its save: each holds the pair from its read to its save, so the
// second edits what the first saved.
TEST_F(CliSharedFiles, TwoEditsInPlaceStartedTogetherKeepBothEdits) {
    ASSERT_EQ(Cli({"new", "-o", path("both.dat")}).status, 0);
    const std::vector<std::string> edits[2] = {{"Opt.BeepTone=on", "Opt.TotIndex=180s"},
                                               {"Opt.MonValue=7", "Opt.Asq=on"}};
    for (const auto& e : edits) {
        std::vector<std::string> args = {"set", path("both.dat")};
        args.insert(args.end(), e.begin(), e.end());
        ASSERT_EQ(Cli(args).status, 0);
    }
    constexpr int kRounds = 4;
    int lost = 0;
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_EQ(Cli({"new", "-o", path("shared.dat")}).status, 0);
        std::atomic<int> ready{0};
        RunResult results[2];
        std::vector<std::thread> runs;
        for (int i = 0; i < 2; ++i) {
            runs.emplace_back([&, i] {
                std::vector<std::string> args = {"set", path("shared.dat")};
                args.insert(args.end(), edits[i].begin(), edits[i].end());
                ++ready;
                while (ready < 2) {
                }
                results[i] = RunProgram(CliPath(), args, {"HALVORIC_PAUSE_BEFORE_SAVE_MS=1000"});
            });
        }
        for (auto& t : runs) {
            t.join();
        }
        for (const RunResult& r : results) {
            EXPECT_EQ(r.status, 0) << r.err;
        }
        const RunResult same = Cli({"diff", path("both.dat"), path("shared.dat")});
        lost += same.status == 0 ? 0 : 1;
        EXPECT_EQ(same.status, 0) << "round " << round << ": " << same.out;
    }
    std::cout << "rounds of two edits in place: " << kRounds << ", an edit lost in " << lost
              << "\n";
}

// An output named as one of the input pair's files, by any name: refused
// before anything is written, and the pair is as it was.
TEST_F(CliSharedFiles, AnOutputOverTheInputsOwnFilesIsRefused) {
    ASSERT_EQ(Cli({"new", "-o", path("radio.dat")}).status, 0);
    fs::create_symlink("radio.dat", path("alias.dat"));
    ASSERT_EQ(Cli({"image", path("radio.dat"), "-o", path("radio.img")}).status, 0);
    struct Case {
        std::vector<std::string> args;
        std::string out;
        std::string own;
    };
    const Case cases[] = {
        {{"export", path("radio.dat"), "-o", path("radio.dat")},
         path("radio.dat"),
         path("radio.dat")},
        {{"export", path("radio.dat"), "-o", path("radio.fre")},
         path("radio.fre"),
         path("radio.fre")},
        {{"image", path("radio.dat"), "-o", path("radio.fre")},
         path("radio.fre"),
         path("radio.fre")},
        {{"image", path("radio.dat"), "-o", path("alias.dat")},
         path("alias.dat"),
         path("radio.dat")},
        {{"tone", path("radio.dat"), "--seq", "1", "-o", path("radio.dat")},
         path("radio.dat"),
         path("radio.dat")},
        {{"image", "--decode", path("radio.img"), "-o", path("radio.dat")},
         path("radio.img"),
         path("radio.fre")},
    };
    const auto data = ReadFile(path("radio.dat"));
    const auto channels = ReadFile(path("radio.fre"));
    const auto image = ReadFile(path("radio.img"));
    for (const Case& c : cases) {
        // The last decodes an image into a pair whose channel file is that image.
        if (&c == &cases[std::size(cases) - 1]) {
            fs::remove(path("radio.fre"));
            fs::create_symlink("radio.img", path("radio.fre"));
        }
        const RunResult r = Cli(c.args);
        EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.out;
        EXPECT_EQ(Lines(r.err),
                  (std::vector<std::string>{
                      "file error.", "\"" + c.out + "\" is the same file as \"" + c.own + "\"."}))
            << c.args[0] << " " << c.out;
        EXPECT_EQ(ReadFile(path("radio.dat")), data);
        EXPECT_EQ(ReadFile(path("radio.img")), image);
    }
    fs::remove(path("radio.fre"));
    WriteFile(path("radio.fre"), channels);
    EXPECT_EQ(Cli({"dump", path("radio.dat")}).status, 0);
}

// Names that cannot be written through, and a marker beside the pair that
// this program cannot read: each said in words, and no file lost.
TEST_F(CliSharedFiles, LinksThatLeadNowhereAndDamagedMarkersAreSaidInWords) {
    fs::create_symlink("L2.dat", path("L1.dat"));
    fs::create_symlink("L1.dat", path("L2.dat"));
    RunResult r = Cli({"new", "-o", path("L1.dat")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Lines(r.err), (std::vector<std::string>{"file error.", "\"" + path("L1.dat") +
                                                                         "\": Too many levels of "
                                                                         "symbolic links"}));
    EXPECT_TRUE(fs::is_symlink(path("L1.dat")));

    ASSERT_EQ(Cli({"new", "-o", path("radio.dat")}).status, 0);
    fs::create_symlink("gone/out.csv", path("out.csv"));
    r = Cli({"export", path("radio.dat"), "-o", path("out.csv")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Lines(r.err),
              (std::vector<std::string>{"file error.",
                                        "The folder \"" + path("gone") + "\" does not exist."}));

    const std::string before = Cli({"dump", path("radio.dat")}).out;
    WriteFile(path("radio.dat.halvoric-commit"), "not a marker, thirty bytes...\n");
    const std::string damaged = "The record of a save of \"" + path("radio.dat") +
                                "\" is damaged; the file is loaded as it is. Saving the "
                                "document again sets the record aside.";
    for (const char* command : {"dump", "info"}) {
        r = Cli({command, path("radio.dat")});
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_EQ(Lines(r.err), std::vector<std::string>{damaged}) << command;
    }
    EXPECT_EQ(Cli({"dump", path("radio.dat")}).out, before);
    r = Cli({"set", path("radio.dat"), "Opt.BeepTone=on"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(path("radio.dat.halvoric-commit")));
    EXPECT_EQ(ReadFile(path("radio.dat.halvoric-unconfirmed-commit")),
              "not a marker, thirty bytes...\n");
    EXPECT_TRUE(fs::exists(path("radio.dat.halvoric-previous-data")));
    r = Cli({"dump", path("radio.dat")});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.empty()) << r.err;
    EXPECT_NE(r.out, before);
}

// In a folder of mode 0311 the folder cannot be opened to be locked. Run as a
// user the mode applies to (root passes it): two runs save the pair over and
// over while a third dumps it; every dump is one of the two documents whole.
TEST_F(CliSharedFiles, SavesAndDumpsInAFolderTheUserMayNotListNeverMix) {
    std::vector<std::string> asUser;
    const std::string drop = path("drop");
    fs::create_directory(drop);
    if (::geteuid() == 0) {
        if (!fs::exists("/usr/bin/setpriv") || RunProgram("/usr/bin/id", {"nobody"}).status != 0) {
            GTEST_SKIP() << "running as root without setpriv or a user nobody to run as";
        }
        asUser = {"--reuid=nobody",
                  "--regid=" + Lines(RunProgram("/usr/bin/id", {"-g", "nobody"}).out)[0],
                  "--clear-groups", CliPath()};
        ASSERT_EQ(RunProgram("/bin/chown", {"nobody", drop}).status, 0);
    }
    fs::permissions(dir_, fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(drop, static_cast<fs::perms>(0311), fs::perm_options::replace);
    const auto cli = [&](std::vector<std::string> args) {
        if (asUser.empty()) {
            return Cli(args);
        }
        args.insert(args.begin(), asUser.begin(), asUser.end());
        return RunProgram("/usr/bin/setpriv", args);
    };
    saveTwoDocuments();
    const std::string shared = drop + "/shared.dat";
    std::string dumps[2];
    for (int i = 0; i < 2; ++i) {
        RunResult r =
            cli({"set", path(i == 0 ? "a.dat" : "b.dat"), "-o", shared, "Opt.BeepTone=off"});
        ASSERT_EQ(r.status, 0) << r.err;
        r = cli({"dump", shared});
        ASSERT_EQ(r.status, 0) << r.err;
        dumps[i] = r.out;
    }
    ASSERT_NE(dumps[0], dumps[1]);
    std::atomic<bool> saving{true};
    std::atomic<int> failedSaves{0};
    std::map<std::string, int> reads;
    std::vector<std::thread> savers;
    for (int i = 0; i < 2; ++i) {
        savers.emplace_back([&, i] {
            for (int n = 0; n < 15; ++n) {
                const RunResult r = cli(
                    {"set", path(i == 0 ? "a.dat" : "b.dat"), "-o", shared, "Opt.BeepTone=off"});
                failedSaves += r.status == 0 ? 0 : 1;
            }
        });
    }
    std::thread reader([&] {
        while (saving) {
            const RunResult r = cli({"dump", shared});
            ++reads[r.status != 0       ? r.err
                    : r.out == dumps[0] ? "document a"
                    : r.out == dumps[1] ? "document b"
                                        : "a mix"];
        }
    });
    for (auto& t : savers) {
        t.join();
    }
    saving = false;
    reader.join();
    std::cout << "as " << (asUser.empty() ? "this user" : "nobody")
              << " in a folder of mode 0311: saves 30, failed " << failedSaves
              << "; dumps: " << ::testing::PrintToString(reads) << '\n';
    EXPECT_EQ(failedSaves, 0);
    EXPECT_EQ(reads["document a"] + reads["document b"],
              std::accumulate(reads.begin(), reads.end(), 0,
                              [](int n, const auto& r) { return n + r.second; }));
    fs::permissions(drop, fs::perms::owner_all, fs::perm_options::add);
}

}  // namespace
}  // namespace halvoric::e2e
