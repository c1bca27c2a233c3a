#pragma once

// What the tests of saving a file pair share: two documents told apart by
// their channel counts, saves in this process and in children stopped at a
// step, loads that say which document came back, and the folder's files.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/document/document_fixture.h"
#include "engine/document/helpers.h"
#include "engine/document/pair_save.h"
#include "engine/rules/channel_lists.h"

namespace halvoric::testing {

inline int g_killAt = 0;

inline void KillAtStep(int step) {
    if (step == g_killAt) {
        ::raise(SIGKILL);
    }
}

// Waits for a child at most limit; a child still running then is killed and
// counts as a failure.
inline int WaitChild(pid_t pid, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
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

inline int KillRounds() {
    const char* n = std::getenv("HALVORIC_KILL_ROUNDS");
    return n != nullptr && std::atoi(n) > 0 ? std::atoi(n) : 60;
}

inline void MakeReadOnly(const std::string& path) {
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::replace);
}

inline void FlipLastByte(const std::string& path) {
    auto bytes = ReadBytes(path);
    ASSERT_FALSE(bytes.empty()) << path;
    bytes.back() ^= 0xFF;
    WriteBytes(path, bytes);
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
    void TearDown() override {
        SetLockWaitLimit(std::chrono::seconds(10));
        CoreTest::TearDown();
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

    // Loads name: "small", "large" or what went wrong; shown gets what the
    // load said.
    std::string loadAs(const std::string& name, std::vector<std::string>* shown = nullptr) {
        ScriptedPrompter said;
        Context fresh;
        fresh.versions = ctx.versions;
        fresh.paths = ctx.paths;
        fresh.prompter = &said;
        InitAll(fresh);
        fresh.doc.CurFileName = path(name);
        const LoadResult r = OpenDataFile(fresh);
        if (shown != nullptr) {
            *shown = said.texts();
        }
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

    // A load and then a save of large as radio.dat are both refused with message.
    void expectRefused(const std::string& message, bool loads) {
        if (loads) {
            EXPECT_EQ(loadAs("radio.dat"), "small");
        } else {
            std::vector<std::string> said;
            EXPECT_EQ(loadAs("radio.dat", &said), "refused (1)");
            EXPECT_EQ(said, std::vector<std::string>{message});
        }
        ctx.doc = large;
        ctx.doc.CurFileName = path("radio.dat");
        EXPECT_FALSE(SaveDataFile(ctx));
        EXPECT_EQ(prompter.texts(), std::vector<std::string>{message});
        prompter.shown.clear();
    }

    // Every file below the test folder, by its path from there.
    std::vector<std::string> folder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_directory()) {
                names.push_back(entry.path().lexically_relative(root).string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    Document small;
    Document large;
};

}  // namespace halvoric::testing
