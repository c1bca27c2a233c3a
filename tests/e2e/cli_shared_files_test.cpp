// The command-line tool on one pair that several of its runs save and read at
// once, and on names that are no data file it may read or write.

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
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
};

// Two runs save two different documents over one pair, each in a loop, while
// two more dump it in a loop: every dump is one of the two documents whole or
// a refusal that says why, and the pair is left whole with nothing beside it.
TEST_F(CliSharedFiles, SavesAndDumpsOfOnePairNeverMix) {
    TestDoc a;
    a.builtIn();
    a.save(path("a.dat"));
    TestDoc b;
    b.varied();
    b.save(path("b.dat"));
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
    EXPECT_EQ(folder(), (std::vector<std::string>{"a.dat", "a.fre", "b.dat", "b.fre",
                                                  "shared.dat", "shared.fre"}));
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
         path("folder.dat"), notRegular},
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

}  // namespace
}  // namespace halvoric::e2e
