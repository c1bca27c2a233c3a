#include "engine/document/pair_save.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/document/file_io.h"

namespace halvoric {

namespace {

SaveStepHook g_hook = nullptr;

void Step(int step) {
    if (g_hook != nullptr) {
        g_hook(step);
    }
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// True when the path is gone afterwards.
bool Remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool WriteAll(int fd, const uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes and flushes a whole file; halfStep is announced with half of it written.
bool WriteFlushed(const std::string& path, const std::vector<uint8_t>& bytes, mode_t mode,
                  int halfStep) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        return false;
    }
    const std::size_t half = bytes.size() / 2;
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes.data(), half);
    Step(halfStep);
    ok = ok && WriteAll(fd, bytes.data() + half, bytes.size() - half);
    // Without fsync a power cut after the rename could leave an empty file in place.
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

bool CreateMarker(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    return (::close(fd) == 0) && ok;
}

// A rename onto path can succeed: nothing there, or something that is not a folder.
bool Replaceable(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
}

bool Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

void SetSaveStepHook(SaveStepHook hook) {
    g_hook = hook;
}

PairSaveFiles PairSaveFilesOf(const std::string& dataPath) {
    return {dataPath + ".halvoric-data", dataPath + ".halvoric-channels",
            dataPath + ".halvoric-commit"};
}

PairSource RecoverFilePair(const std::string& dataPath, const std::string& channelPath) {
    const PairSaveFiles f = PairSaveFilesOf(dataPath);
    if (!Exists(f.commitMarker)) {
        // Cut short before it was decided: the old pair stands.
        const bool hadNew = Exists(f.newData) || Exists(f.newChannels);
        if (hadNew && Remove(f.newData) && Remove(f.newChannels)) {
            SyncFolderOf(dataPath);
        }
        return {dataPath, channelPath};
    }
    // Decided: the new files, complete and flushed, take the old ones' places.
    bool done = true;
    if (Exists(f.newChannels)) {
        done = Rename(f.newChannels, channelPath) && done;
    }
    if (Exists(f.newData)) {
        done = Rename(f.newData, dataPath) && done;
    }
    SyncFolderOf(dataPath);
    if (done && Remove(f.commitMarker)) {
        SyncFolderOf(dataPath);
    }
    return {Exists(f.newData) ? f.newData : dataPath,
            Exists(f.newChannels) ? f.newChannels : channelPath};
}

bool SaveFilePair(const std::string& dataPath, const std::vector<uint8_t>& data,
                  const std::string& channelPath, const std::vector<uint8_t>& channels) {
    const PairSaveFiles f = PairSaveFilesOf(dataPath);
    RecoverFilePair(dataPath, channelPath);
    // Once the channel file is in place the data file must follow, so
    // anything that would stop it is found before.
    if (Exists(f.commitMarker) || !Replaceable(dataPath) || !Replaceable(channelPath)) {
        return false;
    }
    Step(1);
    const auto undo = [&] {
        Remove(f.newData);
        Remove(f.newChannels);
        return false;
    };
    if (!WriteFlushed(f.newData, data, ModeForNewFile(dataPath), 2)) {
        return undo();
    }
    Step(3);
    if (!WriteFlushed(f.newChannels, channels, ModeForNewFile(channelPath), 4)) {
        return undo();
    }
    Step(5);
    if (!CreateMarker(f.commitMarker)) {
        Remove(f.commitMarker);
        return undo();
    }
    SyncFolderOf(dataPath);
    Step(6);
    if (!Rename(f.newChannels, channelPath)) {
        // Nothing moved yet: withdraw the decision.
        if (Remove(f.commitMarker)) {
            SyncFolderOf(dataPath);
            return undo();
        }
        return false;
    }
    Step(7);
    if (!Rename(f.newData, dataPath)) {
        // The marker stays: the next load reads the new record from beside the file.
        return false;
    }
    SyncFolderOf(dataPath);
    Step(8);
    Remove(f.commitMarker);
    SyncFolderOf(dataPath);
    Step(9);
    return true;
}

bool ReplaceFileWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temp = PairSaveFilesOf(path).newData;
    Remove(temp);
    Step(1);
    if (!WriteFlushed(temp, bytes, ModeForNewFile(path), 2)) {
        Remove(temp);
        return false;
    }
    Step(3);
    if (!Rename(temp, path)) {
        Remove(temp);
        return false;
    }
    SyncFolderOf(path);
    Step(8);
    return true;
}

}  // namespace halvoric
