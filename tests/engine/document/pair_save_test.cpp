#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <thread>

#include "engine/document/pair_save_fixture.h"
#include "engine/text/texts.h"

namespace halvoric::testing {
namespace {

namespace fs = std::filesystem;

struct Layout {
    const char* label;
    std::function<void(const std::string& root)> make;
    std::vector<std::string> files;  // the pair's files, besides V100 and Version.ini
};

// The data and channel files as they are, and as symbolic links into another
// folder: the links stay links and their targets are what is saved.
const Layout kLayouts[] = {
    {"plain files", [](const std::string&) {}, {"radio.dat", "radio.fre"}},
    {"symbolic links",
     [](const std::string& root) {
         fs::create_directories(root + "/store");
         fs::create_symlink("store/real.dat", root + "/radio.dat");
         fs::create_symlink(root + "/store/real.fre", root + "/radio.fre");
     },
     {"radio.dat", "radio.fre", "store/real.dat", "store/real.fre"}},
};

TEST_F(PairSaveTest, KilledAtEachStepLoadsTheOldOrTheNewDocumentWhole) {
    for (const Layout& layout : kLayouts) {
        fs::remove_all(path("store"));
        fs::remove(path("radio.dat"));
        fs::remove(path("radio.fre"));
        layout.make(root);
        // Files of the user's and of another pair's crashed save stay as they are.
        WriteText(path("radio.dat.bak"), "mine");
        WriteText(path("radio.dat.ABC123"), "mine");
        WriteText(path("other.dat.halvoric-data"), "another pair's");
        std::vector<std::string> expectedFolder = {"Version.ini", "other.dat.halvoric-data",
                                                   "radio.dat.ABC123", "radio.dat.bak"};
        expectedFolder.insert(expectedFolder.end(), layout.files.begin(), layout.files.end());
        std::sort(expectedFolder.begin(), expectedFolder.end());
        for (int step = 1; step <= kSaveSteps; ++step) {
            const std::string label =
                std::string(layout.label) + ", killed at step " + std::to_string(step);
            save(small, "radio.dat");
            const int status = saveInChild(large, "radio.dat", step);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << label;
            // The new pair is decided once its marker is in place (step 6).
            const auto left = folder();
            EXPECT_EQ(loadAs("radio.dat"), step < 6 ? "small" : "large") << label;
            EXPECT_EQ(folder(), left) << label << ": the load renamed or removed a file";

            // A crash during a save, then the next save: only the pair is left.
            ASSERT_TRUE(WIFSIGNALED(saveInChild(small, "radio.dat", step))) << label;
            save(large, "radio.dat");
            EXPECT_EQ(folder(), expectedFolder) << label << ": the save cleaned up";
            EXPECT_EQ(loadAs("radio.dat"), "large") << label;
        }
        for (const char* link : {"radio.dat", "radio.fre"}) {
            EXPECT_EQ(fs::is_symlink(path(link)), layout.files.size() > 2) << layout.label;
        }
        if (layout.files.size() > 2) {
            EXPECT_EQ(ReadBytes(path("store/real.dat")), ReadBytes(path("radio.dat")));
        }
    }
}

// What a save cut short at a step and then damaged leaves, and what loads
// and the next save make of it.
TEST_F(PairSaveTest, RecoveryStates) {
    const std::string data = "radio.dat.halvoric-data";
    const std::string channels = "radio.fre.halvoric-channels";
    const std::string marker = "radio.dat.halvoric-commit";
    struct Case {
        const char* label;
        int killAt;
        std::function<void()> damage;
        const char* loads;
        const char* said;  // "" nothing, "old" the unconfirmed save, else the reason
        std::vector<std::string> setAside;
    };
    const std::string unconfirmedData = "radio.dat.halvoric-unconfirmed-data";
    const std::string unconfirmedChannels = "radio.fre.halvoric-unconfirmed-channels";
    const std::string unconfirmedMarker = "radio.dat.halvoric-unconfirmed-commit";
    const std::string previousData = "radio.dat.halvoric-previous-data";
    const std::string previousChannels = "radio.fre.halvoric-previous-channels";
    const char* refused = "refused (1)";
    const Case cases[] = {
        {"marker with both new files", 6, [] {}, "large", "", {}},
        {"marker, the channel file in place", 7, [] {}, "large", "", {}},
        {"marker, both files in place", 8, [] {}, "large", "", {}},
        {"marker with the new data file only",
         6,
         [&] { fs::remove(path(channels)); },
         "small",
         "old",
         {unconfirmedData, unconfirmedMarker}},
        {"marker with the new channel file only",
         6,
         [&] { fs::remove(path(data)); },
         "small",
         "old",
         {unconfirmedChannels, unconfirmedMarker}},
        {"marker with a data file that does not match",
         6,
         [&] { FlipLastByte(path(data)); },
         "small",
         "old",
         {unconfirmedData, unconfirmedChannels, unconfirmedMarker}},
        {"marker with a channel file one record short",
         6,
         [&] {
             auto bytes = ReadBytes(path(channels));
             bytes.resize(bytes.size() - kChannelRecordSize);
             WriteBytes(path(channels), bytes);
         },
         "small",
         "old",
         {unconfirmedData, unconfirmedChannels, unconfirmedMarker}},
        // The old channel file waits beside its place, swapped out, and goes back.
        {"marker, the channel file in place, a data file that does not match",
         7,
         [&] { FlipLastByte(path(data)); },
         "small",
         "old",
         {unconfirmedData, unconfirmedChannels, unconfirmedMarker}},
        {"a marker this program did not write",
         6,
         [&] { WriteText(path(marker), ""); },
         refused,
         "unconfirmed",
         {unconfirmedData, unconfirmedChannels, unconfirmedMarker, previousData, previousChannels}},
        {"no marker, both new files", 5, [] {}, "small", "", {}},
        {"no marker, half a new data file", 2, [] {}, "small", "", {}},
        {"no marker, a marker being written",
         5,
         [&] { WriteText(path("radio.dat.halvoric-commit-new"), "halvoric-commit 1\n"); },
         "small",
         "",
         {}},
    };
    const std::string oldLoaded =
        FillText(texts::MsgUnconfirmedOldLoaded(kEnglish), path("radio.dat"));
    const std::string unconfirmed =
        FileErrorMessage({FileProblem::Kind::Unconfirmed, path("radio.dat")}, kEnglish);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const auto& name : folder()) {
            if (name.rfind("radio.", 0) == 0) {
                fs::remove(path(name));
            }
        }
        save(small, "radio.dat");
        ASSERT_TRUE(WIFSIGNALED(saveInChild(large, "radio.dat", c.killAt)));
        c.damage();
        const auto left = folder();
        std::vector<std::string> said;
        EXPECT_EQ(loadAs("radio.dat", &said), c.loads);
        EXPECT_EQ(said, std::string(c.said).empty()    ? std::vector<std::string>{}
                        : std::string(c.said) == "old" ? std::vector<std::string>{oldLoaded}
                                                       : std::vector<std::string>{unconfirmed});
        EXPECT_EQ(folder(), left) << "the load renamed or removed a file";

        save(large, "radio.dat");
        EXPECT_EQ(loadAs("radio.dat"), "large");
        std::vector<std::string> expected = {"Version.ini", "radio.dat", "radio.fre"};
        expected.insert(expected.end(), c.setAside.begin(), c.setAside.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(folder(), expected);
        // The save says where it put them.
        ctx.doc = large;
        ctx.doc.CurFileName = path("radio.dat");
        EXPECT_TRUE(SaveDataFile(ctx));
        EXPECT_TRUE(prompter.shown.empty()) << "said twice";
    }
}

TEST_F(PairSaveTest, TheSaveThatSetsFilesAsideSaysWhere) {
    save(small, "radio.dat");
    ASSERT_TRUE(WIFSIGNALED(saveInChild(large, "radio.dat", 6)));
    fs::remove(path("radio.fre.halvoric-channels"));
    // Names an earlier incident already took are not overwritten.
    WriteText(path("radio.dat.halvoric-unconfirmed-data"), "earlier");
    ctx.doc = large;
    ctx.doc.CurFileName = path("radio.dat");
    ASSERT_TRUE(SaveDataFile(ctx));
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{FillText(
                                    texts::MsgUnconfirmedSetAside(kEnglish), path("radio.dat"),
                                    path("radio.dat.halvoric-unconfirmed-data.2") + "\r\n" +
                                        path("radio.dat.halvoric-unconfirmed-commit"))});
    const auto earlier = ReadBytes(path("radio.dat.halvoric-unconfirmed-data"));
    EXPECT_EQ(std::string(earlier.begin(), earlier.end()), "earlier");
}

TEST_F(PairSaveTest, AFolderThatCannotBeWrittenStillLoadsADecidedSave) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    save(small, "radio.dat");
    ASSERT_TRUE(WIFSIGNALED(saveInChild(large, "radio.dat", 7)));
    fs::permissions(root, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(loadAs("radio.dat"), "large");
    // Nor can it be saved into, and the user is told why.
    ctx.doc = small;
    ctx.doc.CurFileName = path("radio.dat");
    EXPECT_FALSE(SaveDataFile(ctx));
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{FileErrorMessage(
                                    {FileProblem::Kind::System, path("radio.dat"), EACCES}, 1)});
    prompter.shown.clear();
    fs::permissions(root, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(loadAs("radio.dat"), "large");
    EXPECT_TRUE(fs::exists(path("radio.dat.halvoric-commit"))) << "a load finished the save";
    save(small, "radio.dat");
    EXPECT_FALSE(fs::exists(path("radio.dat.halvoric-commit")));
    EXPECT_EQ(loadAs("radio.dat"), "small");
}

TEST_F(PairSaveTest, KilledAtRandomMomentsOfASaveLoopLoadsOneOfTheTwoDocuments) {
    save(small, "loop.dat");
    std::mt19937 random(20261213);
    std::map<std::string, int> outcomes;
    const int rounds = KillRounds();
    for (int round = 0; round < rounds; ++round) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ctx.prompter = nullptr;
            for (int i = round;; ++i) {
                ctx.doc = i % 2 == 0 ? large : small;
                ctx.doc.CurFileName = path("loop.dat");
                SaveDataFile(ctx);
            }
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        ::kill(pid, SIGKILL);
        const int status = WaitChild(pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        const std::string loaded = loadAs("loop.dat");
        ++outcomes[loaded];
        ASSERT_TRUE(loaded == "small" || loaded == "large") << "round " << round << ": " << loaded;
    }
    std::cout << "kills survived: " << rounds << " (small " << outcomes["small"] << ", large "
              << outcomes["large"] << ")\n";
    save(small, "loop.dat");
    EXPECT_EQ(folder(), (std::vector<std::string>{"Version.ini", "loop.dat", "loop.fre"}));
}

// Another program saves the pair over and over while this one loads and saves
// it: every load is one of the two documents, every save goes through.
TEST_F(PairSaveTest, ASaveLoopInAnotherProcessNeverMixesWithLoadsAndSavesHere) {
    save(small, "shared.dat");
    constexpr int kChildSaves = 300;
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        char go = 0;
        ::close(started[1]);
        const bool ready = ::read(started[0], &go, 1) == 1;
        ctx.prompter = nullptr;
        int failed = ready ? 0 : 1;
        for (int i = 0; i < kChildSaves; ++i) {
            ctx.doc = i % 2 == 0 ? large : small;
            ctx.doc.CurFileName = path("shared.dat");
            failed += SaveDataFile(ctx) ? 0 : 1;
        }
        ::_exit(failed == 0 ? 0 : 3);
    }
    ::close(started[0]);
    ASSERT_EQ(::write(started[1], "x", 1), 1);
    ::close(started[1]);
    std::map<std::string, int> loads;
    int saves = 0;
    int status = 0;
    for (int i = 0; ::waitpid(pid, &status, WNOHANG) == 0; ++i) {
        std::vector<std::string> said;
        const std::string loaded = loadAs("shared.dat", &said);
        ++loads[loaded];
        EXPECT_TRUE(loaded == "small" || loaded == "large")
            << "load " << i << ": " << loaded << ::testing::PrintToString(said);
        if (i % 4 == 0) {
            ctx.doc = i % 8 == 0 ? small : large;
            ctx.doc.CurFileName = path("shared.dat");
            ASSERT_TRUE(SaveDataFile(ctx)) << ::testing::PrintToString(prompter.texts());
            ++saves;
        }
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::cout << "loads while another process saved " << kChildSaves
              << " times: " << ::testing::PrintToString(loads) << "; saves here: " << saves << "\n";
    const std::string last = loadAs("shared.dat");
    EXPECT_TRUE(last == "small" || last == "large") << last;
    EXPECT_EQ(folder(), (std::vector<std::string>{"Version.ini", "shared.dat", "shared.fre"}));
}

TEST_F(PairSaveTest, AWaitTooLongForAnotherProgramIsRefusedWithTheReason) {
    save(small, "radio.dat");
    SetLockWaitLimit(std::chrono::milliseconds(50));
    const std::string busy =
        FileErrorMessage({FileProblem::Kind::Busy, path("radio.dat")}, kEnglish);
    {
        const FolderLock other(path("radio.dat"), true);
        expectRefused(busy, false);
    }
    {
        // Readers share the lock: a reader waits for no other reader, a save does.
        const FolderLock reader(path("radio.dat"), false);
        expectRefused(busy, true);
    }
    EXPECT_TRUE(SaveDataFile(ctx));
    EXPECT_EQ(loadAs("radio.dat"), "large");
}

// A pair the user has made read-only, and names that are not regular files:
// refused with the reason, on load and on save, and nothing is changed.
TEST_F(PairSaveTest, FilesThatMayNotOrCannotBeWrittenAreRefusedWithTheReason) {
    using Kind = FileProblem::Kind;
    struct Case {
        const char* label;
        const char* which;  // the file made odd, named in the reason
        void (*make)(const std::string& path);
        Kind kind;   // a file not regular is made in the place of the one saved
        bool loads;  // a read-only pair still loads
    };
    const auto fifo = [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); };
    const Case cases[] = {
        {"read-only data file", "radio.dat", MakeReadOnly, Kind::ReadOnly, true},
        {"read-only channel file", "radio.fre", MakeReadOnly, Kind::ReadOnly, true},
        {"data file a folder", "radio.dat", [](const std::string& p) { fs::create_directory(p); },
         Kind::NotRegular, false},
        {"data file a named pipe", "radio.dat", fifo, Kind::NotRegular, false},
        {"data file a link to a device", "radio.dat",
         [](const std::string& p) { fs::create_symlink("/dev/null", p); }, Kind::NotRegular, false},
        {"channel file a named pipe", "radio.fre", fifo, Kind::NotRegular, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const char* name : {"radio.dat", "radio.fre"}) {
            std::error_code ec;
            fs::permissions(path(name), fs::perms::owner_all, fs::perm_options::add, ec);
            fs::remove_all(path(name));
        }
        save(small, "radio.dat");
        if (c.kind == Kind::NotRegular) {
            fs::remove(path(c.which));
        }
        c.make(path(c.which));
        const auto left = folder();
        expectRefused(FileErrorMessage({c.kind, path(c.which)}, kEnglish), c.loads);
        EXPECT_EQ(folder(), left);
    }
}

TEST_F(PairSaveTest, ASaveThroughADanglingLinkCreatesItsTarget) {
    fs::create_directories(path("store"));
    fs::create_symlink("store/new.dat", path("radio.dat"));
    save(large, "radio.dat");
    EXPECT_TRUE(fs::is_symlink(path("radio.dat")));
    EXPECT_EQ(folder(),
              (std::vector<std::string>{"Version.ini", "radio.dat", "radio.fre", "store/new.dat"}));
    EXPECT_EQ(loadAs("radio.dat"), "large");
}

TEST_F(PairSaveTest, OneFileKilledAtEachStepHoldsTheOldOrTheNewBytes) {
    const std::vector<uint8_t> oldBytes(16384, 0x11);
    const std::vector<uint8_t> newBytes(16384, 0x22);
    for (const int step : {1, 2, 3, 8}) {
        ASSERT_TRUE(ReplaceFileWhole(path("radio.img"), oldBytes));
        const pid_t pid = ::fork();
        if (pid == 0) {
            g_killAt = step;
            SetSaveStepHook(KillAtStep);
            ::_exit(ReplaceFileWhole(path("radio.img"), newBytes) ? 0 : 3);
        }
        const int status = WaitChild(pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << step;
        EXPECT_EQ(ReadBytes(path("radio.img")), step < 8 ? oldBytes : newBytes) << step;
        ASSERT_TRUE(ReplaceFileWhole(path("radio.img"), newBytes));
        EXPECT_FALSE(fs::exists(path("radio.img.halvoric-data"))) << step;
    }
}

}  // namespace
}  // namespace halvoric::testing
