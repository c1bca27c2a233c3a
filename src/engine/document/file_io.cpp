#include "engine/document/file_io.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "engine/document/helpers.h"
#include "engine/text/texts.h"

namespace halvoric {

namespace {

std::chrono::milliseconds g_lockWait{10000};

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
        return {};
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

std::optional<FileHead> ReadFileHead(const std::string& path, std::size_t limit,
                                     FileProblem* why) {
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

FolderLock::FolderLock(const std::string& path, bool exclusive) {
    fd_ = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        return;
    }
    const int op = exclusive ? LOCK_EX : LOCK_SH;
    int error = ::flock(fd_, op | LOCK_NB) == 0 ? 0 : errno;
    if (error == EWOULDBLOCK || error == EINTR) {
        error = WaitForLock(fd_, op);
    }
    if (error != 0) {
        busy_ = error == EWOULDBLOCK;
        ::close(fd_);
        fd_ = -1;
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void SetLockWaitLimit(std::chrono::milliseconds limit) {
    g_lockWait = limit;
}

}  // namespace halvoric
