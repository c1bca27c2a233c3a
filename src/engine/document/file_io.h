#pragma once

// Whole-file reading, the folder lock shared by every program that writes or
// reads a file pair, and why a file could not be used.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <sys/types.h>
#include <string>
#include <vector>

namespace halvoric {

// The folder of a path ("." for a bare name) and flushing its entries, so that
// a rename or an unlink done before survives a power cut.
std::string FolderOf(const std::string& path);
void SyncFolderOf(const std::string& path);
// Permissions for a file written to path: those of the file there, else 0666
// less the umask.
mode_t ModeForNewFile(const std::string& path);

// Where a write through path lands: symbolic links of its last part followed
// (the target may not exist yet).
std::string ResolveLinks(const std::string& path);

// Why a file could not be read or written: the line under "file error.".
struct FileProblem {
    enum class Kind {
        None,
        NotRegular,   // a named pipe, a device, a folder
        ReadOnly,     // the user has not allowed it to be written
        Busy,         // another program held the folder lock too long
        Unconfirmed,  // a cut-short save whose files cannot be told apart
        System,       // what errno says
    };
    Kind kind = Kind::None;
    std::string path;
    int error = 0;

    explicit operator bool() const { return kind != Kind::None; }
};
std::string FileProblemText(const FileProblem& problem, int lang);
// "file error." and, when known, the reason on the line below.
std::string FileErrorMessage(const FileProblem& problem, int lang);

// The problem a path would give a writer: not a regular file, or read-only.
// A missing path is none.
FileProblem CheckWritable(const std::string& path);

// The first `limit` bytes of a regular file and its full size; nothing when the
// path is missing, not a regular file or cannot be read. Never creates a file,
// and never opens what is not a regular file (a named pipe would wait for a
// writer). why, when given, says what went wrong.
struct FileHead {
    std::vector<uint8_t> bytes;
    std::size_t size = 0;
};
std::optional<FileHead> ReadFileHead(const std::string& path, std::size_t limit,
                                     FileProblem* why = nullptr);

// flock on the folder that holds path: exclusive while a program replaces files
// there, shared while one reads a pair. Nothing is created, and a folder the
// user may only read can still be locked shared. Waits at most the limit (see
// LockWaiter); a folder that cannot be opened or locked at all is left unlocked.
class FolderLock {
public:
    FolderLock(const std::string& path, bool exclusive);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Another program held it past the limit, or the user gave up waiting.
    bool busy() const { return busy_; }
    // The lock is held (false when busy or when the folder could not be locked).
    bool held() const { return fd_ >= 0; }
    // Why it is not held, when not busy: the errno of opening or locking.
    int error() const { return error_; }

private:
    int fd_ = -1;
    bool busy_ = false;
    int error_ = 0;
};
// Test seam: how long a FolderLock waits (10 s unless set).
void SetLockWaitLimit(std::chrono::milliseconds limit);

// How this thread waits while another program holds a folder lock. Without
// one, the wait blocks in the kernel's queue, fair to a program that saves
// over and over; a program with windows sets one that polls from its event
// loop, so that the window stays responsive and the user can give up.
class LockWaiter {
public:
    virtual ~LockWaiter() = default;
    // Calls tryLock (one attempt that does not block; true once the lock is
    // held) until it succeeds, the deadline passes or the user gives up.
    // True once held. path: what the lock protects, for the user.
    virtual bool wait(const std::string& path, std::chrono::steady_clock::time_point deadline,
                      const std::function<bool()>& tryLock) = 0;
};
// nullptr: the blocking wait again. Not owned. Returns the one set before.
LockWaiter* SetLockWaiter(LockWaiter* waiter);

}  // namespace halvoric
