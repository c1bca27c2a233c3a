#pragma once

// Whole-file reading, the folder lock shared by every program that writes or
// reads a file pair, and why a file could not be used.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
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
        SameFile,     // path and other are one file (a link, a hard link)
        NoFolder,     // the folder path was to be written in does not exist
        System,       // what errno says
    };
    Kind kind = Kind::None;
    std::string path;
    int error = 0;
    std::string other = {};

    explicit operator bool() const { return kind != Kind::None; }
};
std::string FileProblemText(const FileProblem& problem, int lang);
// "file error." and, when known, the reason on the line below.
std::string FileErrorMessage(const FileProblem& problem, int lang);

// The problem a path would give a writer: not a regular file, read-only, or
// a name the system cannot follow (a loop of links). A missing path is none.
FileProblem CheckWritable(const std::string& path);

// Both paths name one file, links followed: the same device and inode when
// both exist, else the same name in the same folder.
bool SameFile(const std::string& a, const std::string& b);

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
// there, shared while one reads a pair. A folder the user may only read can
// still be locked shared. A folder the user may not list cannot be opened to
// be locked: there, and in every folder that has one, the lock is taken on the
// file kLockFileName in it instead (created when missing, and kept).
// Waits at most the limit (see LockWaiter), or not at all with Wait::No. Never held
// means: busy, or problem() says why it could not be taken at all.
class FolderLock {
public:
    enum class Wait { UpToLimit, No };
    FolderLock(const std::string& path, bool exclusive, Wait wait = Wait::UpToLimit);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return fd_ >= 0 || lent_ != nullptr; }
    // Another program holds it (past the limit).
    bool busy() const { return busy_; }
    // Why it is not held, when not busy.
    const FileProblem& problem() const { return problem_; }

    // Held exclusively across several steps of this thread (a read, an edit
    // and its save): the locks those steps take on the same folder are
    // granted at once, while other threads and programs still wait.
    void lendToThisThread();

private:
    int fd_ = -1;
    bool busy_ = false;
    bool exclusive_ = false;
    FileProblem problem_;
    struct Lender* lent_ = nullptr;  // the lock this one is granted through
    struct Lender* lending_ = nullptr;
};
inline constexpr const char* kLockFileName = ".halvoric-lock";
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
