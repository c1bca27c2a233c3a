#include "engine/document/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/document/helpers.h"
#include "engine/text/texts.h"
#include "engine/text/texts_files.h"

namespace halvoric {

namespace {

std::chrono::milliseconds g_lockWait{10000};
// Per thread: only the thread that runs the windows polls from its event loop.
thread_local LockWaiter* t_waiter = nullptr;

// Waits in the kernel's queue for the lock: polling would let a program that
// saves over and over keep a waiter out for good. A helper thread does the
// blocking call on a duplicate (which shares the lock), so that the wait can
// end at the limit; a lock it gets after that is dropped at once.
int WaitForLock(int fd, int op) {
    struct Wait {
        std::mutex mutex;
        std::condition_variable cv;
        int fd = -1;
        bool done = false;
        int error = 0;
    };
    auto wait = std::make_shared<Wait>();
    wait->fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (wait->fd < 0) {
        return errno;
    }
    std::thread([wait, op] {
        int error = 0;
        do {
            error = ::flock(wait->fd, op) == 0 ? 0 : errno;
        } while (error == EINTR);
        const std::lock_guard lock(wait->mutex);
        // The caller's descriptor holds the lock now; one that gave up has
        // closed it, and this close lets the lock go.
        ::close(wait->fd);
        wait->error = error;
        wait->done = true;
        wait->cv.notify_all();
    }).detach();
    std::unique_lock lock(wait->mutex);
    if (!wait->cv.wait_for(lock, g_lockWait, [&] { return wait->done; })) {
        return EWOULDBLOCK;
    }
    return wait->error;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const auto sep = path.find_last_of('/');
    if (sep == std::string::npos) {
        return ".";
    }
    return sep == 0 ? "/" : path.substr(0, sep);
}

void SyncFolderOf(const std::string& path) {
    const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

mode_t ModeForNewFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        return st.st_mode & 07777;
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string ResolveLinks(const std::string& path) {
    std::string p = path;
    // As many hops as the kernel allows; a longer chain fails when opened.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return p;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(p.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) {
            return p;
        }
        target.resize(static_cast<std::size_t>(n));
        p = target[0] == '/' ? target : FolderOf(p) + "/" + target;
    }
    return p;
}

std::string FileProblemText(const FileProblem& problem, int lang) {
    using Kind = FileProblem::Kind;
    switch (problem.kind) {
        case Kind::None:
            break;
        case Kind::NotRegular:
            return FillText(texts::TxtFileNotRegular(lang), problem.path);
        case Kind::ReadOnly:
            return FillText(texts::TxtFileReadOnly(lang), problem.path);
        case Kind::Busy:
            return FillText(texts::TxtFileBusy(lang), problem.path);
        case Kind::Unconfirmed:
            return FillText(texts::TxtFileUnconfirmed(lang), problem.path);
        case Kind::SameFile:
            return FillText(texts::TxtFileSame(lang), problem.path, problem.other);
        case Kind::NoFolder:
            return FillText(texts::TxtFileNoFolder(lang), problem.path);
        case Kind::System:
            return FillText(texts::TxtFileSystem(lang), problem.path, std::strerror(problem.error));
    }
    return {};
}

std::string FileErrorMessage(const FileProblem& problem, int lang) {
    std::string text = texts::MsgFileError.str(lang);
    if (problem) {
        text += "\r\n" + FileProblemText(problem, lang);
    }
    return text;
}

FileProblem CheckWritable(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // A loop of links, a part of the path that is no folder: nothing to write through.
        return errno == ENOENT ? FileProblem{}
                               : FileProblem{FileProblem::Kind::System, path, errno};
    }
    if (!S_ISREG(st.st_mode)) {
        return {FileProblem::Kind::NotRegular, path};
    }
    // A file without write permission is the user's "leave this alone", even for root.
    if ((st.st_mode & 0222) == 0 ||
        (::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS))) {
        return {FileProblem::Kind::ReadOnly, path};
    }
    return {};
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    const bool hasA = ::stat(a.c_str(), &sa) == 0;
    const bool hasB = ::stat(b.c_str(), &sb) == 0;
    if (hasA || hasB) {
        return hasA && hasB && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    }
    const std::string ra = ResolveLinks(a);
    const std::string rb = ResolveLinks(b);
    const auto nameOf = [](const std::string& p) { return p.substr(p.find_last_of('/') + 1); };
    return nameOf(ra) == nameOf(rb) && ::stat(FolderOf(ra).c_str(), &sa) == 0 &&
           ::stat(FolderOf(rb).c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::optional<FileHead> ReadFileHead(const std::string& path, std::size_t limit, FileProblem* why) {
    const auto fail = [&](FileProblem::Kind kind, int error) -> std::optional<FileHead> {
        if (why != nullptr) {
            *why = {kind, path, error};
        }
        return std::nullopt;
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return fail(FileProblem::Kind::System, errno);
    }
    if (!S_ISREG(st.st_mode)) {
        return fail(FileProblem::Kind::NotRegular, 0);
    }
    // Should a pipe take the file's place meanwhile, the open still returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return fail(FileProblem::Kind::System, errno);
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(FileProblem::Kind::NotRegular, 0);
    }
    FileHead head;
    head.size = static_cast<std::size_t>(st.st_size);
    head.bytes.resize(std::min(limit, head.size));
    std::size_t done = 0;
    while (done < head.bytes.size()) {
        const ssize_t n = ::read(fd, head.bytes.data() + done, head.bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            return fail(FileProblem::Kind::System, error);
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return head;
}

// Locks of this process lent to the steps of one thread (lendToThisThread).
struct Lender {
    dev_t dev;
    ino_t ino;
    pid_t process;  // a child forked meanwhile has the same thread id
    std::thread::id thread;
};

namespace {

std::mutex g_lendersMutex;
std::vector<Lender*> g_lenders;

// What the lock of folder is taken on: its lock file when it has one, else the
// folder itself; the lock file is made only where the folder cannot be opened.
// Programs that can list the folder and one that cannot then share the lock
// file from its first use on.
int OpenLockTarget(const std::string& folder, FileProblem& problem) {
    const std::string lockFile = folder + "/" + kLockFileName;
    int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0 && errno != ENOENT) {
        problem = {FileProblem::Kind::System, lockFile, errno};
        return -1;
    }
    if (fd < 0) {
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (fd < 0 && errno == EACCES) {
        fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno == EEXIST) {
            fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        }
        if (fd < 0) {
            // The folder may be neither listed nor written: that is the reason to give.
            problem = {FileProblem::Kind::System, folder, errno};
            return -1;
        }
        SyncFolderOf(lockFile);
    }
    if (fd < 0) {
        problem = errno == ENOENT ? FileProblem{FileProblem::Kind::NoFolder, folder}
                                  : FileProblem{FileProblem::Kind::System, folder, errno};
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !(S_ISDIR(st.st_mode) || S_ISREG(st.st_mode))) {
        ::close(fd);
        problem = {FileProblem::Kind::NotRegular, lockFile};
        return -1;
    }
    return fd;
}

}  // namespace

FolderLock::FolderLock(const std::string& path, bool exclusive, Wait wait) {
    const std::string folder = FolderOf(path);
    fd_ = OpenLockTarget(folder, problem_);
    if (fd_ < 0) {
        return;
    }
    struct stat st {};
    ::fstat(fd_, &st);
    {
        const std::lock_guard guard(g_lendersMutex);
        for (Lender* l : g_lenders) {
            if (l->dev == st.st_dev && l->ino == st.st_ino && l->process == ::getpid() &&
                l->thread == std::this_thread::get_id()) {
                lent_ = l;
                ::close(fd_);
                fd_ = -1;
                return;
            }
        }
    }
    const int op = exclusive ? LOCK_EX : LOCK_SH;
    int error = ::flock(fd_, op | LOCK_NB) == 0 ? 0 : errno;
    const bool mayWait = wait == Wait::UpToLimit;
    if ((error == EWOULDBLOCK || error == EINTR) && mayWait && t_waiter != nullptr) {
        const auto tryLock = [&] {
            error = ::flock(fd_, op | LOCK_NB) == 0 ? 0 : errno;
            return error == 0;
        };
        if (!t_waiter->wait(path, std::chrono::steady_clock::now() + g_lockWait, tryLock)) {
            // Given up while it was still busy, or a try failed otherwise.
            error = error == 0 || error == EINTR ? EWOULDBLOCK : error;
        }
    } else if ((error == EWOULDBLOCK || error == EINTR) && mayWait) {
        error = WaitForLock(fd_, op);
    }
    if (error != 0) {
        busy_ = error == EWOULDBLOCK;
        if (!busy_) {
            problem_ = {FileProblem::Kind::System, folder, error};
        }
        ::close(fd_);
        fd_ = -1;
        return;
    }
    exclusive_ = exclusive;
}

void FolderLock::lendToThisThread() {
    if (fd_ < 0 || !exclusive_ || lending_ != nullptr) {
        return;
    }
    struct stat st {};
    ::fstat(fd_, &st);
    lending_ = new Lender{st.st_dev, st.st_ino, ::getpid(), std::this_thread::get_id()};
    const std::lock_guard guard(g_lendersMutex);
    g_lenders.push_back(lending_);
}

FolderLock::~FolderLock() {
    if (lending_ != nullptr) {
        const std::lock_guard guard(g_lendersMutex);
        g_lenders.erase(std::find(g_lenders.begin(), g_lenders.end(), lending_));
        delete lending_;
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void SetLockWaitLimit(std::chrono::milliseconds limit) {
    g_lockWait = limit;
}

LockWaiter* SetLockWaiter(LockWaiter* waiter) {
    return std::exchange(t_waiter, waiter);
}

}  // namespace halvoric
