#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <thread>

#include "engine/document/document_fixture.h"
#include "engine/document/pair_save.h"
#include "engine/rules/channel_lists.h"

namespace halvoric::testing {
namespace {

namespace fs = std::filesystem;

int g_killAt = 0;

void KillAtStep(int step) {
    if (step == g_killAt) {
        ::raise(SIGKILL);
    }
}

// Waits for a child at most limit; a child still running then is killed and
// counts as a failure.
int WaitChild(pid_t pid, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << "child " << pid << " ran past its time limit";
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return status;
}

int KillRounds() {
    const char* n = std::getenv("HALVORIC_KILL_ROUNDS");
    return n != nullptr && std::atoi(n) > 0 ? std::atoi(n) : 60;
}

class PairSaveTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Two documents told apart by their channel counts, so that a record
        // read with the other's channel file would be refused or differ.
        small = ctx.doc;
        for (int group = 2; group <= 12; ++group) {
            small.RadioData.ChCount(0, group) = 0;
            small.RadioData.ChCount(1, group) = 0;
        }
        large = ctx.doc;
        for (int chn = 2; chn <= 40; ++chn) {
            AppendChannel(large, chn, 0, 1, "27.0050");
            AppendChannel(large, chn, 1, 7, "28.3050");
        }
        large.RadioData.Opt.MonValue = 7;
    }

    // Saves doc as name in this process; the test fails when the save does.
    void save(const Document& doc, const std::string& name) {
        ctx.doc = doc;
        saveAs(name);
    }

    // Saves doc in a child process stopped by SIGKILL at step (0: never);
    // returns the child's wait status.
    int saveInChild(const Document& doc, const std::string& name, int step) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            g_killAt = step;
            SetSaveStepHook(KillAtStep);
            ctx.doc = doc;
            ctx.doc.CurFileName = path(name);
            ctx.prompter = nullptr;
            ::_exit(SaveDataFile(ctx) ? 0 : 3);
        }
        return WaitChild(pid);
    }

    // Loads name; "small", "large" or what went wrong.
    std::string loadAs(const std::string& name) {
        Context fresh;
        fresh.versions = ctx.versions;
        fresh.paths = ctx.paths;
        InitAll(fresh);
        fresh.doc.CurFileName = path(name);
        const LoadResult r = OpenDataFile(fresh);
        if (r != LoadResult::Ok) {
            return "refused (" + std::to_string(static_cast<int>(r)) + ")";
        }
        if (CompareDocuments(fresh.doc, small).empty()) {
            return "small";
        }
        if (CompareDocuments(fresh.doc, large).empty()) {
            return "large";
        }
        return "a third document";
    }

    std::vector<std::string> folder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    Document small;
    Document large;
};

TEST_F(PairSaveTest, KilledAtEachStepLoadsTheOldOrTheNewDocumentWhole) {
    // Files of the user's and of another pair's crashed save stay as they are.
    WriteText(path("radio.dat.bak"), "mine");
    WriteText(path("radio.dat.ABC123"), "mine");
    WriteText(path("other.dat.halvoric-data"), "another pair's");
    const std::vector<std::string> expectedFolder = {
        "V100",     "Version.ini", "other.dat.halvoric-data", "radio.dat", "radio.dat.ABC123",
        "radio.dat.bak", "radio.fre"};
    for (int step = 1; step <= kSaveSteps; ++step) {
        const std::string label = "killed at step " + std::to_string(step);
        save(small, "radio.dat");
        const int status = saveInChild(large, "radio.dat", step);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << label;
        // The new pair is decided once its marker is in place (step 6).
        EXPECT_EQ(loadAs("radio.dat"), step < 6 ? "small" : "large") << label;
        EXPECT_EQ(folder(), expectedFolder) << label << ": the load cleaned up";

        // A crash during a save, then the next save: only the pair is left.
        ASSERT_TRUE(WIFSIGNALED(saveInChild(small, "radio.dat", step))) << label;
        save(large, "radio.dat");
        EXPECT_EQ(folder(), expectedFolder) << label << ": the save cleaned up";
        EXPECT_EQ(loadAs("radio.dat"), "large") << label;
    }
}

TEST_F(PairSaveTest, AFolderThatCannotBeWrittenStillLoadsADecidedSave) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    save(small, "radio.dat");
    ASSERT_TRUE(WIFSIGNALED(saveInChild(large, "radio.dat", 7)));
    fs::permissions(root, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(loadAs("radio.dat"), "large");
    fs::permissions(root, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(fs::exists(path("radio.dat.halvoric-commit")));
    EXPECT_EQ(loadAs("radio.dat"), "large");
    EXPECT_FALSE(fs::exists(path("radio.dat.halvoric-commit")));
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
    EXPECT_EQ(folder(), (std::vector<std::string>{"V100", "Version.ini", "loop.dat", "loop.fre"}));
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
