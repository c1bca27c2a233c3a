// Waiting for a folder lock another program holds, driven from outside: each
// try does not block, the waiter decides when to give up, and nothing of the
// wait outlives it (no thread, no descriptor).

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "engine/document/document_fixture.h"
#include "engine/document/file_io.h"
#include "engine/document/process_footprint.h"
#include "engine/text/text_entry.h"

namespace halvoric::testing {
namespace {

namespace fs = std::filesystem;

// Another holder of the folder's lock: flock treats each open of the folder
// as a holder of its own, as it does another program.
class OtherHolder {
public:
    OtherHolder(const std::string& folder, int op)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        EXPECT_EQ(::flock(fd_, op | LOCK_NB), 0);
    }
    ~OtherHolder() { letGo(); }
    void letGo() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_;
};

// Tries until told to stop: lets the other holder go at a given try, or
// gives up there.
class ScriptedWaiter : public LockWaiter {
public:
    bool wait(const std::string& path, std::chrono::steady_clock::time_point deadline,
              const std::function<bool()>& tryLock) override {
        waitedFor.push_back(path);
        this->deadline = deadline;
        while (std::chrono::steady_clock::now() < deadline) {
            ++tries;
            if (tryLock()) {
                return true;
            }
            if (tries == letGoAt && other != nullptr) {
                other->letGo();
            }
            if (tries == giveUpAt) {
                return false;
            }
        }
        return false;
    }

    OtherHolder* other = nullptr;
    int letGoAt = 0;
    int giveUpAt = 0;
    int tries = 0;
    std::vector<std::string> waitedFor;
    std::chrono::steady_clock::time_point deadline;
};

class FolderLockTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        before_ = SetLockWaiter(&waiter);
    }
    void TearDown() override {
        SetLockWaiter(before_);
        SetLockWaitLimit(std::chrono::seconds(10));
        CoreTest::TearDown();
    }

    ScriptedWaiter waiter;

private:
    LockWaiter* before_ = nullptr;
};

TEST_F(FolderLockTest, TheWaiterTriesUntilTheOtherProgramLetsGo) {
    const struct {
        const char* label;
        int otherOp;
        bool exclusive;
    } cases[] = {
        {"a save waits for a save", LOCK_EX, true},
        {"a save waits for a reader", LOCK_SH, true},
        {"a reader waits for a save", LOCK_EX, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        waiter = ScriptedWaiter{};
        const auto footprint = ProcessFootprint();
        OtherHolder other(root, c.otherOp);
        waiter.other = &other;
        waiter.letGoAt = 3;
        const auto start = std::chrono::steady_clock::now();
        {
            const FolderLock lock(path("radio.dat"), c.exclusive);
            EXPECT_TRUE(lock.held());
            EXPECT_FALSE(lock.busy());
            EXPECT_EQ(waiter.tries, 4);
            EXPECT_EQ(waiter.waitedFor, std::vector<std::string>{path("radio.dat")});
            EXPECT_GE(waiter.deadline, start + std::chrono::seconds(10));
            // Held: a third holder is refused.
            const int third = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            EXPECT_NE(::flock(third, LOCK_EX | LOCK_NB), 0);
            ::close(third);
        }
        EXPECT_EQ(ProcessFootprint(), footprint);
    }
}

TEST_F(FolderLockTest, GivenUpOrPastTheLimitTheLockIsBusyAndNothingIsLeft) {
    SetLockWaitLimit(std::chrono::milliseconds(100));
    for (const int giveUpAt : {1, 0}) {
        SCOPED_TRACE(giveUpAt == 0 ? "past the limit" : "given up");
        waiter = ScriptedWaiter{};
        waiter.giveUpAt = giveUpAt;
        OtherHolder other(root, LOCK_EX);
        const auto footprint = ProcessFootprint();
        {
            const FolderLock lock(path("radio.dat"), true);
            EXPECT_FALSE(lock.held());
            EXPECT_TRUE(lock.busy());
            if (giveUpAt != 0) {
                EXPECT_EQ(waiter.tries, 1);
            } else {
                EXPECT_GT(waiter.tries, 1);
                EXPECT_GE(std::chrono::steady_clock::now(), waiter.deadline);
            }
        }
        EXPECT_EQ(ProcessFootprint(), footprint);
        // What the save says about it names the file.
        EXPECT_EQ(FileErrorMessage({FileProblem::Kind::Busy, path("radio.dat")}, kEnglish),
                  "file error.\r\nAnother program is using \"" + path("radio.dat") +
                      "\"; try again later.");
    }
    // A lock nobody holds is taken without the waiter.
    waiter = ScriptedWaiter{};
    const FolderLock free(path("radio.dat"), true);
    EXPECT_TRUE(free.held());
    EXPECT_EQ(waiter.tries, 0);
}

}  // namespace
}  // namespace halvoric::testing
