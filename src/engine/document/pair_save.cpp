#include "engine/document/pair_save.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

FileProblem SystemProblem(const std::string& path, int error) {
    return {FileProblem::Kind::System, path, error};
}

constexpr uint64_t kFnvBasis = 14695981039346656037ull;

uint64_t Fnv1a(const uint8_t* data, std::size_t size, uint64_t hash = kFnvBasis) {
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * 1099511628211ull;
    }
    return hash;
}


// The size and head of both files, a missing file told apart from an empty one.
uint64_t Fingerprint(const std::optional<FileHead>& data, const std::optional<FileHead>& channels) {
    uint64_t hash = kFnvBasis;
    for (const auto* file : {&data, &channels}) {
        const uint64_t size = file->has_value() ? (*file)->size : UINT64_MAX;
        hash = Fnv1a(reinterpret_cast<const uint8_t*>(&size), sizeof size, hash);
        if (file->has_value()) {
            hash = Fnv1a((*file)->bytes.data(), (*file)->bytes.size(), hash);
        }
    }
    return hash;
}

FileHead HeadOf(const std::vector<uint8_t>& bytes) {
    const auto end =
        bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), kPairReadLimit));
    return {std::vector<uint8_t>(bytes.begin(), end), bytes.size()};
}

uint64_t FingerprintOnDisk(const std::string& data, const std::string& channels) {
    return Fingerprint(ReadFileHead(data, kPairReadLimit), ReadFileHead(channels, kPairReadLimit));
}

// 0, or the errno of the failing call.
int WriteAll(int fd, const uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : EIO;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Writes and flushes a whole file; halfStep (if any) is announced with half
// of it written. 0, or the errno of the failing call.
int WriteFlushed(const std::string& path, const std::vector<uint8_t>& bytes, mode_t mode,
                 int halfStep) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        return errno;
    }
    const std::size_t half = bytes.size() / 2;
    int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
    error = error != 0 ? error : WriteAll(fd, bytes.data(), half);
    if (halfStep != 0) {
        Step(halfStep);
    }
    error = error != 0 ? error : WriteAll(fd, bytes.data() + half, bytes.size() - half);
    // Without fsync a power cut after the rename could leave an empty file in place.
    error = error != 0 ? error : (::fsync(fd) == 0 ? 0 : errno);
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

int Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// What the marker commits: each new file by its size and checksum.
struct Commit {
    std::size_t dataSize = 0;
    uint64_t dataSum = 0;
    std::size_t channelSize = 0;
    uint64_t channelSum = 0;
};

constexpr const char* kMarkerFormat =
    "halvoric-commit 1\ndata %zu %016" PRIx64 "\nchannels %zu %016" PRIx64 "\n";

std::vector<uint8_t> MarkerBytes(const Commit& c) {
    char text[160];
    const int n = std::snprintf(text, sizeof text, kMarkerFormat, c.dataSize, c.dataSum,
                                c.channelSize, c.channelSum);
    return std::vector<uint8_t>(text, text + n);
}

std::optional<Commit> ReadMarker(const std::string& path) {
    const auto head = ReadFileHead(path, 256);
    if (!head) {
        return std::nullopt;
    }
    const std::string text(head->bytes.begin(), head->bytes.end());
    Commit c;
    if (std::sscanf(text.c_str(), "halvoric-commit 1\ndata %zu %" SCNx64 "\nchannels %zu %" SCNx64,
                    &c.dataSize, &c.dataSum, &c.channelSize, &c.channelSum) != 4 ||
        MarkerBytes(c) != head->bytes) {
        return std::nullopt;
    }
    return c;
}

// The whole file at path has this size and checksum.
bool Holds(const std::string& path, std::size_t size, uint64_t sum) {
    const auto head = ReadFileHead(path, size + 1);
    return head && head->size == size && Checksum(head->bytes) == sum;
}

struct PairPlaces {
    std::string data;  // links followed
    std::string channels;
    PairSaveFiles files;
};

PairPlaces PlacesOf(const std::string& dataPath, const std::string& channelPath) {
    PairPlaces p{ResolveLinks(dataPath), ResolveLinks(channelPath), {}};
    p.files = PairSaveFilesOf(p.data, p.channels);
    return p;
}

void SyncFolders(const PairPlaces& p) {
    SyncFolderOf(p.data);
    if (FolderOf(p.channels) != FolderOf(p.data)) {
        SyncFolderOf(p.channels);
    }
}

enum class Pending { None, Undecided, Decided, Unconfirmed };

// What a cut-short save left, and where the pair is to be read from.
struct PairState {
    Pending pending = Pending::None;
    std::string dataFrom;
    std::string channelsFrom;
    // Unconfirmed, and a file in place may already be a new one.
    bool mayBeMixed = false;
};

PairState Inspect(const PairPlaces& p) {
    const PairSaveFiles& f = p.files;
    PairState s{Pending::None, p.data, p.channels, false};
    if (!Exists(f.commitMarker)) {
        if (Exists(f.newData) || Exists(f.newChannels) || Exists(f.markerDraft)) {
            s.pending = Pending::Undecided;
        }
        return s;
    }
    const auto commit = ReadMarker(f.commitMarker);
    if (!commit) {
        // Not a marker this program writes: nothing tells what it committed.
        s.pending = Pending::Unconfirmed;
        s.mayBeMixed = true;
        return s;
    }
    // Each new file beside its place, or renamed there already.
    const auto source = [](const std::string& beside, const std::string& place, std::size_t size,
                           uint64_t sum) -> std::string {
        if (Holds(beside, size, sum)) {
            return beside;
        }
        return Holds(place, size, sum) ? place : std::string();
    };
    const std::string data = source(f.newData, p.data, commit->dataSize, commit->dataSum);
    const std::string channels =
        source(f.newChannels, p.channels, commit->channelSize, commit->channelSum);
    if (!data.empty() && !channels.empty()) {
        s.pending = Pending::Decided;
        s.dataFrom = data;
        s.channelsFrom = channels;
        return s;
    }
    s.pending = Pending::Unconfirmed;
    s.mayBeMixed = data == p.data || channels == p.channels;
    return s;
}

// A name beside path that nothing holds yet.
std::string FreeName(const std::string& base) {
    std::string name = base;
    for (int n = 2; Exists(name); ++n) {
        name = base + "." + std::to_string(n);
    }
    return name;
}

// Settles what a cut-short save left; the folder lock is held.
FileProblem Settle(const PairPlaces& p, const PairState& s, std::vector<std::string>& setAside) {
    const PairSaveFiles& f = p.files;
    switch (s.pending) {
    case Pending::None:
        return {};
    case Pending::Undecided:
        for (const std::string* name : {&f.newData, &f.newChannels, &f.markerDraft}) {
            if (!Remove(*name)) {
                return SystemProblem(*name, errno);
            }
        }
        SyncFolders(p);
        return {};
    case Pending::Decided:
        // The channel file first, as the save does.
        for (const auto& [from, to] : {std::pair{&s.channelsFrom, &p.channels},
                                       std::pair{&s.dataFrom, &p.data}}) {
            if (*from != *to) {
                if (const int error = Rename(*from, *to)) {
                    return SystemProblem(*to, error);
                }
            }
        }
        SyncFolders(p);
        if (!Remove(f.commitMarker)) {
            return SystemProblem(f.commitMarker, errno);
        }
        SyncFolderOf(p.data);
        return {};
    case Pending::Unconfirmed:
        break;
    }
    const std::pair<const std::string*, std::string> keep[] = {
        {&f.newData, p.data + ".halvoric-unconfirmed-data"},
        {&f.newChannels, p.channels + ".halvoric-unconfirmed-channels"},
        {&f.commitMarker, p.data + ".halvoric-unconfirmed-commit"},
    };
    for (const auto& [from, to] : keep) {
        if (!Exists(*from)) {
            continue;
        }
        const std::string name = FreeName(to);
        if (const int error = Rename(*from, name)) {
            return SystemProblem(*from, error);
        }
        setAside.push_back(name);
    }
    Remove(f.markerDraft);
    SyncFolders(p);
    return {};
}

}  // namespace

uint64_t Checksum(const std::vector<uint8_t>& bytes) {
    return Fnv1a(bytes.data(), bytes.size());
}

void SetSaveStepHook(SaveStepHook hook) {
    g_hook = hook;
}

PairSaveFiles PairSaveFilesOf(const std::string& dataPath, const std::string& channelPath) {
    return {dataPath + ".halvoric-data", channelPath + ".halvoric-channels",
            dataPath + ".halvoric-commit", dataPath + ".halvoric-commit-new"};
}

PairRead ReadFilePair(const std::string& dataPath, const std::string& channelPath) {
    PairRead r;
    const PairPlaces p = PlacesOf(dataPath, channelPath);
    struct stat st {};
    if (::stat(p.data.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        r.problem = {FileProblem::Kind::NotRegular, dataPath};
        return r;
    }
    const FolderLock lock(p.data, false);
    if (lock.busy()) {
        r.problem = {FileProblem::Kind::Busy, dataPath};
        return r;
    }
    const PairState s = Inspect(p);
    if (s.pending == Pending::Unconfirmed) {
        if (s.mayBeMixed) {
            r.problem = {FileProblem::Kind::Unconfirmed, dataPath};
            return r;
        }
        r.unconfirmedSave = true;
    }
    r.data = ReadFileHead(s.dataFrom, kPairReadLimit, &r.problem);
    r.channels = ReadFileHead(s.channelsFrom, kPairReadLimit, &r.channelProblem);
    r.fingerprint = Fingerprint(r.data, r.channels);
    return r;
}

PairSaveResult SaveFilePair(const std::string& dataPath, const std::vector<uint8_t>& data,
                            const std::string& channelPath, const std::vector<uint8_t>& channels,
                            std::optional<uint64_t> expectedOnDisk) {
    PairSaveResult result;
    const PairPlaces p = PlacesOf(dataPath, channelPath);
    const PairSaveFiles& f = p.files;
    if (p.data == p.channels) {
        result.problem = SystemProblem(channelPath, EEXIST);
        return result;
    }
    for (const auto& [place, name] : {std::pair{&p.data, &dataPath}, {&p.channels, &channelPath}}) {
        if ((result.problem = CheckWritable(*place))) {
            result.problem.path = *name;
            return result;
        }
    }
    const FolderLock lock(p.data, true);
    if (lock.busy()) {
        result.problem = {FileProblem::Kind::Busy, dataPath};
        return result;
    }
    if ((result.problem = Settle(p, Inspect(p), result.setAside))) {
        return result;
    }
    if (expectedOnDisk && Exists(p.data)) {
        const uint64_t now = FingerprintOnDisk(p.data, p.channels);
        if (now != *expectedOnDisk) {
            result.changedOnDisk = true;
            result.fingerprint = now;
            return result;
        }
    }
    Step(1);
    const auto undo = [&](const std::string& path, int error) {
        Remove(f.newData);
        Remove(f.newChannels);
        Remove(f.markerDraft);
        result.problem = SystemProblem(path, error);
        return result;
    };
    if (const int error = WriteFlushed(f.newData, data, ModeForNewFile(p.data), 2)) {
        return undo(dataPath, error);
    }
    Step(3);
    if (const int error = WriteFlushed(f.newChannels, channels, ModeForNewFile(p.channels), 4)) {
        return undo(channelPath, error);
    }
    // The new files' entries are on disk before the marker that points at them.
    SyncFolders(p);
    Step(5);
    const Commit commit{data.size(), Checksum(data), channels.size(), Checksum(channels)};
    // Renamed into place whole, so that a marker is never half written.
    if (const int error = WriteFlushed(f.markerDraft, MarkerBytes(commit), 0644, 0)) {
        return undo(dataPath, error);
    }
    if (const int error = Rename(f.markerDraft, f.commitMarker)) {
        return undo(dataPath, error);
    }
    SyncFolderOf(p.data);
    Step(6);
    if (const int error = Rename(f.newChannels, p.channels)) {
        // Nothing moved yet: withdraw the decision.
        if (Remove(f.commitMarker)) {
            SyncFolderOf(p.data);
            return undo(channelPath, error);
        }
        result.problem = SystemProblem(channelPath, error);
        return result;
    }
    Step(7);
    if (const int error = Rename(f.newData, p.data)) {
        // The marker stays: readers take the new record from beside the file.
        result.problem = SystemProblem(dataPath, error);
        return result;
    }
    SyncFolders(p);
    Step(8);
    Remove(f.commitMarker);
    SyncFolderOf(p.data);
    Step(9);
    result.saved = true;
    result.fingerprint = Fingerprint(HeadOf(data), HeadOf(channels));
    return result;
}

bool ReplaceFileWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string target = ResolveLinks(path);
    if (CheckWritable(target)) {
        return false;
    }
    const FolderLock lock(target, true);
    if (lock.busy()) {
        return false;
    }
    const std::string temp = PairSaveFilesOf(target, target).newData;
    Remove(temp);
    Step(1);
    if (WriteFlushed(temp, bytes, ModeForNewFile(target), 2) != 0) {
        Remove(temp);
        return false;
    }
    Step(3);
    if (Rename(temp, target) != 0) {
        Remove(temp);
        return false;
    }
    SyncFolderOf(target);
    Step(8);
    return true;
}

void RemoveReplaceLeftover(const std::string& path) {
    const std::string target = ResolveLinks(path);
    const std::string temp = PairSaveFilesOf(target, target).newData;
    if (!Exists(temp)) {
        return;
    }
    const FolderLock lock(target, true);
    if (!lock.busy() && ::unlink(temp.c_str()) == 0) {
        SyncFolderOf(target);
    }
}

}  // namespace halvoric
