#include "engine/document/file_io.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvoric {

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

std::optional<FileHead> ReadFileHead(const std::string& path, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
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
            ::close(fd);
            return std::nullopt;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return head;
}

StagedFile::StagedFile(std::string path) : path_(std::move(path)) {}

StagedFile::~StagedFile() {
    if (!temp_.empty() && !committed_) {
        ::unlink(temp_.c_str());
    }
    if (!backup_.empty()) {
        ::unlink(backup_.c_str());
    }
}

bool StagedFile::write(const uint8_t* data, std::size_t size) {
    if (path_.empty() || !temp_.empty()) {
        return false;
    }
    std::string pattern = path_ + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return false;
    }
    temp_ = pattern;
    bool ok = ::fchmod(fd, ModeForNewFile(path_)) == 0;
    std::size_t done = 0;
    while (ok && done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Without fsync a crash after the rename could leave an empty file in place.
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

bool StagedFile::commit() {
    if (temp_.empty() || committed_) {
        return false;
    }
    struct stat st {};
    replaced_ = ::lstat(path_.c_str(), &st) == 0;
    if (replaced_ && S_ISREG(st.st_mode)) {
        const std::string backup = temp_ + ".old";
        if (::link(path_.c_str(), backup.c_str()) == 0) {
            backup_ = backup;
        }
    }
    if (::rename(temp_.c_str(), path_.c_str()) != 0) {
        if (!backup_.empty()) {
            ::unlink(backup_.c_str());
            backup_.clear();
        }
        return false;
    }
    committed_ = true;
    SyncFolderOf(path_);
    return true;
}

bool StagedFile::rollback() {
    if (!committed_) {
        return false;
    }
    bool ok = false;
    if (!backup_.empty()) {
        ok = ::rename(backup_.c_str(), path_.c_str()) == 0;
        if (ok) {
            backup_.clear();
        }
    } else if (!replaced_) {
        ok = ::unlink(path_.c_str()) == 0;
    }
    if (ok) {
        committed_ = false;
        temp_.clear();
        SyncFolderOf(path_);
    }
    return ok;
}

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    StagedFile file(path);
    return file.write(bytes.data(), bytes.size()) && file.commit();
}

}  // namespace halvoric
