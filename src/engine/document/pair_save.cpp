#include "engine/document/pair_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <tuple>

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

// Swaps two names in one step; 0, or the errno (EINVAL where the file system
// cannot).
int Exchange(const std::string& a, const std::string& b) {
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0 ? 0 : errno;
}

// A name beside place ending in suffix that fits the system's limit on a
// name: a name too long to take the suffix is cut, and told apart from others
// cut alike by a checksum of the whole name.
std::string BesideName(const std::string& place, const std::string& suffix) {
    const std::size_t start = place.find_last_of('/') + 1;
    const std::string name = place.substr(start);
    if (name.size() + suffix.size() <= NAME_MAX) {
        return place + suffix;
    }
    char sum[24];
    std::snprintf(sum, sizeof sum, "~%016" PRIx64,
                  Fnv1a(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
    const std::size_t keep = NAME_MAX - suffix.size() - std::strlen(sum);
    return place.substr(0, start) + name.substr(0, keep) + sum + suffix;
}

// A file by its size and the checksum of what a reader takes of it.
struct FileSum {
    bool present = false;
    std::size_t size = 0;
    uint64_t sum = 0;

    bool operator==(const FileSum& o) const {
        return present == o.present && (!present || (size == o.size && sum == o.sum));
    }
};

FileSum SumOf(const std::optional<FileHead>& head) {
    return head ? FileSum{true, head->size, Checksum(head->bytes)} : FileSum{};
}

FileSum SumOnDisk(const std::string& path) {
    return SumOf(ReadFileHead(path, kPairReadLimit));
}

// What the marker commits (each new file) and what it replaces (each old
// file, or none), so that a pair another program put in place meanwhile is
// never taken for either.
struct Commit {
    FileSum data;
    FileSum channels;
    FileSum oldData;
    FileSum oldChannels;
};

constexpr const char* kMarkerHeader = "halvoric-commit 2";

std::vector<uint8_t> MarkerBytes(const Commit& c) {
    std::string text = std::string(kMarkerHeader) + "\n";
    const std::pair<const char*, const FileSum*> lines[] = {{"data", &c.data},
                                                            {"channels", &c.channels},
                                                            {"old-data", &c.oldData},
                                                            {"old-channels", &c.oldChannels}};
    for (const auto& [name, file] : lines) {
        char line[80];
        if (file->present) {
            std::snprintf(line, sizeof line, "%s %zu %016" PRIx64 "\n", name, file->size,
                          file->sum);
        } else {
            std::snprintf(line, sizeof line, "%s missing\n", name);
        }
        text += line;
    }
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::optional<Commit> ReadMarker(const std::string& path) {
    const auto head = ReadFileHead(path, 512);
    if (!head || head->size > 512) {
        return std::nullopt;
    }
    std::istringstream in(std::string(head->bytes.begin(), head->bytes.end()));
    std::string line;
    if (!std::getline(in, line) || line != kMarkerHeader) {
        return std::nullopt;
    }
    Commit c;
    for (FileSum* file : {&c.data, &c.channels, &c.oldData, &c.oldChannels}) {
        if (!std::getline(in, line)) {
            return std::nullopt;
        }
        std::istringstream words(line);
        std::string name;
        std::string size;
        std::string sum;
        words >> name >> size >> sum;
        if (size != "missing") {
            char* end = nullptr;
            file->present = true;
            file->size = std::strtoull(size.c_str(), &end, 10);
            file->sum = std::strtoull(sum.c_str(), &end, 16);
        }
    }
    // Anything but what this program writes is no marker of its own.
    if (MarkerBytes(c) != head->bytes || !c.data.present || !c.channels.present) {
        return std::nullopt;
    }
    return c;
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

enum class Pending {
    None,
    Undecided,    // new files without a marker
    Decided,      // the marker's new files, each beside or in its place
    Unconfirmed,  // the marker's files incomplete; the old pair, or part of it, in place
    Stale,        // another program replaced the pair after the marker was put
    Damaged,      // a marker this program cannot read
};

// What a cut-short save left, and where the pair is to be read from.
struct PairState {
    Pending pending = Pending::None;
    std::string dataFrom;
    std::string channelsFrom;
    // A file in place may be a new one of a save that cannot be confirmed.
    bool mayBeMixed = false;
    // Files in place that are already new, with the old one beside them
    // (the save swaps them): the next save puts the old one back.
    bool restoreData = false;
    bool restoreChannels = false;
};

PairState Inspect(const PairPlaces& p) {
    const PairSaveFiles& f = p.files;
    PairState s{Pending::None, p.data, p.channels};
    if (!Exists(f.commitMarker)) {
        if (Exists(f.newData) || Exists(f.newChannels) || Exists(f.markerDraft)) {
            s.pending = Pending::Undecided;
        }
        return s;
    }
    const auto commit = ReadMarker(f.commitMarker);
    if (!commit) {
        // Nothing tells what it committed; the pair in place is whole unless
        // a new data file still waits beside it after its channel file went.
        s.pending = Pending::Damaged;
        s.mayBeMixed = Exists(f.newData);
        return s;
    }
    enum class Role { Old, New, Other };
    const auto roleOf = [](const FileSum& place, const FileSum& newSum, const FileSum& oldSum) {
        return place == newSum ? Role::New : place == oldSum ? Role::Old : Role::Other;
    };
    const FileSum dataBeside = SumOnDisk(f.newData);
    const FileSum channelsBeside = SumOnDisk(f.newChannels);
    const Role data = roleOf(SumOnDisk(p.data), commit->data, commit->oldData);
    const Role channels = roleOf(SumOnDisk(p.channels), commit->channels, commit->oldChannels);
    if (data == Role::Other || channels == Role::Other) {
        s.pending = Pending::Stale;
        return s;
    }
    const bool dataReady = data == Role::New || dataBeside == commit->data;
    const bool channelsReady = channels == Role::New || channelsBeside == commit->channels;
    if (dataReady && channelsReady) {
        s.pending = Pending::Decided;
        s.dataFrom = data == Role::New ? p.data : f.newData;
        s.channelsFrom = channels == Role::New ? p.channels : f.newChannels;
        return s;
    }
    s.pending = Pending::Unconfirmed;
    if (data == Role::New) {
        s.restoreData = dataBeside == commit->oldData && commit->oldData.present;
        s.dataFrom = f.newData;
        s.mayBeMixed = !s.restoreData;
    }
    if (channels == Role::New) {
        s.restoreChannels = channelsBeside == commit->oldChannels && commit->oldChannels.present;
        s.channelsFrom = f.newChannels;
        s.mayBeMixed = s.mayBeMixed || !s.restoreChannels;
    }
    return s;
}

// A name beside place, ending in suffix, that nothing holds yet.
std::string FreeName(const std::string& place, const std::string& suffix) {
    std::string name = BesideName(place, suffix);
    for (int n = 2; Exists(name); ++n) {
        name = BesideName(place, suffix + "." + std::to_string(n));
    }
    return name;
}

// A second name for the file at from (a copy where the file system has no
// links), leaving from in place.
int KeepCopy(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        return 0;
    }
    const auto head = ReadFileHead(from, SIZE_MAX);
    if (!head) {
        return EIO;
    }
    return WriteFlushed(to, head->bytes, ModeForNewFile(from), 0);
}

// Removes each name; the first that stays is the problem.
FileProblem RemoveEach(std::initializer_list<const std::string*> names) {
    for (const std::string* name : names) {
        if (!Remove(*name)) {
            return SystemProblem(*name, errno);
        }
    }
    return {};
}

// Settles what a cut-short save left; the folder lock is held.
// A save that had decided: its new files go into place.
FileProblem FinishDecided(const PairPlaces& p, const PairState& s) {
    const PairSaveFiles& f = p.files;
    // The channel file first, as the save does.
    for (const auto& [from, to] :
         {std::pair{&s.channelsFrom, &p.channels}, std::pair{&s.dataFrom, &p.data}}) {
        if (*from != *to) {
            if (const int error = Rename(*from, *to)) {
                return SystemProblem(*to, error);
            }
        }
    }
    SyncFolders(p);
    // What is still beside the pair are the old files a save swapped out.
    if (auto problem = RemoveEach({&f.newData, &f.newChannels, &f.commitMarker})) {
        return problem;
    }
    SyncFolders(p);
    return {};
}

// A save that cannot be finished or withdrawn for sure: every file that may
// be the user's is kept beside the pair under a name of its own.
FileProblem KeepDoubtfulAside(const PairPlaces& p, const PairState& s,
                              std::vector<std::string>& setAside) {
    const PairSaveFiles& f = p.files;
    const auto keepAside = [&](const std::string& from, const std::string& place,
                               const std::string& suffix, bool copy) {
        const std::string name = FreeName(place, suffix);
        if (const int error = copy ? KeepCopy(from, name) : Rename(from, name)) {
            return SystemProblem(from, error);
        }
        setAside.push_back(name);
        return FileProblem{};
    };
    // A new file already in place makes way for the old one beside it.
    for (const auto& [restore, place, beside, suffix] :
         {std::tuple{s.restoreChannels, &p.channels, &f.newChannels,
                     ".halvoric-unconfirmed-channels"},
          std::tuple{s.restoreData, &p.data, &f.newData, ".halvoric-unconfirmed-data"}}) {
        if (restore) {
            if (auto problem = keepAside(*place, *place, suffix, true)) {
                return problem;
            }
            if (const int error = Rename(*beside, *place)) {
                return SystemProblem(*place, error);
            }
        }
    }
    // What is in place cannot be told from what the marker meant: kept too.
    if (s.pending != Pending::Unconfirmed || s.mayBeMixed) {
        for (const auto& [place, suffix] :
             {std::pair{&p.data, ".halvoric-previous-data"},
              std::pair{&p.channels, ".halvoric-previous-channels"}}) {
            if (Exists(*place)) {
                if (auto problem = keepAside(*place, *place, suffix, true)) {
                    return problem;
                }
            }
        }
    }
    const std::pair<const std::string*, std::pair<const std::string*, const char*>> keep[] = {
        {&f.newData, {&p.data, ".halvoric-unconfirmed-data"}},
        {&f.newChannels, {&p.channels, ".halvoric-unconfirmed-channels"}},
        {&f.commitMarker, {&p.data, ".halvoric-unconfirmed-commit"}},
    };
    for (const auto& [from, to] : keep) {
        if (Exists(*from)) {
            if (auto problem = keepAside(*from, *to.first, to.second, false)) {
                return problem;
            }
        }
    }
    Remove(f.markerDraft);
    SyncFolders(p);
    return {};
}

FileProblem Settle(const PairPlaces& p, const PairState& s, std::vector<std::string>& setAside) {
    const PairSaveFiles& f = p.files;
    switch (s.pending) {
        case Pending::None:
            return {};
        case Pending::Undecided:
            if (auto problem = RemoveEach({&f.newData, &f.newChannels, &f.markerDraft})) {
                return problem;
            }
            SyncFolders(p);
            return {};
        case Pending::Decided:
            return FinishDecided(p, s);
        case Pending::Unconfirmed:
        case Pending::Stale:
        case Pending::Damaged:
            break;
    }
    return KeepDoubtfulAside(p, s, setAside);
}

// Why a lock was not had for the file named path, at place once its links
// are followed.
FileProblem LockProblem(const FolderLock& lock, const std::string& path, const std::string& place) {
    if (lock.busy()) {
        return {FileProblem::Kind::Busy, path};
    }
    // A folder missing from the name as given is what "file error." has always
    // meant; one that a link leads into is not to be seen from the name.
    if (lock.problem().kind == FileProblem::Kind::NoFolder && place == path) {
        return SystemProblem(path, ENOENT);
    }
    return lock.problem();
}

}  // namespace

uint64_t Checksum(const std::vector<uint8_t>& bytes) {
    return Fnv1a(bytes.data(), bytes.size());
}

void SetSaveStepHook(SaveStepHook hook) {
    g_hook = hook;
}

PairSaveFiles PairSaveFilesOf(const std::string& dataPath, const std::string& channelPath) {
    return {BesideName(dataPath, ".halvoric-data"), BesideName(channelPath, ".halvoric-channels"),
            BesideName(dataPath, ".halvoric-commit"), BesideName(dataPath, ".halvoric-commit-new")};
}

PairRead ReadFilePair(const std::string& dataPath, const std::string& channelPath) {
    PairRead r;
    const PairPlaces p = PlacesOf(dataPath, channelPath);
    struct stat st {};
    if (::stat(p.data.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        r.problem = {FileProblem::Kind::NotRegular, dataPath};
        return r;
    }
    if (::stat(p.data.c_str(), &st) == 0 && SameFile(p.data, p.channels)) {
        r.problem = {FileProblem::Kind::SameFile, channelPath, 0, dataPath};
        return r;
    }
    const FolderLock lock(p.data, false);
    if (!lock.held()) {
        r.problem = LockProblem(lock, dataPath, dataPath);
        return r;
    }
    const PairState s = Inspect(p);
    if (s.mayBeMixed) {
        r.problem = {FileProblem::Kind::Unconfirmed, dataPath};
        return r;
    }
    switch (s.pending) {
        case Pending::Unconfirmed:
            r.leftover = PairRead::Leftover::Unconfirmed;
            break;
        case Pending::Stale:
            r.leftover = PairRead::Leftover::Stale;
            break;
        case Pending::Damaged:
            r.leftover = PairRead::Leftover::Damaged;
            break;
        default:
            break;
    }
    r.data = ReadFileHead(s.dataFrom, kPairReadLimit, &r.problem);
    r.channels = ReadFileHead(s.channelsFrom, kPairReadLimit, &r.channelProblem);
    r.fingerprint = Fingerprint(r.data, r.channels);
    return r;
}

namespace {

// Why the pair cannot be saved to these places, if anything tells already.
FileProblem CheckPlaces(const PairPlaces& p, const std::string& dataPath,
                        const std::string& channelPath) {
    if (SameFile(p.data, p.channels)) {
        return {FileProblem::Kind::SameFile, channelPath, 0, dataPath};
    }
    for (const auto& [place, name] : {std::pair{&p.data, &dataPath}, {&p.channels, &channelPath}}) {
        if (FileProblem problem = CheckWritable(*place)) {
            problem.path = *name;
            return problem;
        }
    }
    return {};
}

// Takes the new files and the marker draft away again; the problem of path.
FileProblem Withdraw(const PairSaveFiles& f, const std::string& path, int error) {
    Remove(f.newData);
    Remove(f.newChannels);
    Remove(f.markerDraft);
    return SystemProblem(path, error);
}

// The new files beside the pair, then the marker that decides the save. On
// failure none of them is left.
FileProblem WriteDecided(const PairPlaces& p, const std::string& dataPath,
                         const std::vector<uint8_t>& data, const std::string& channelPath,
                         const std::vector<uint8_t>& channels) {
    const PairSaveFiles& f = p.files;
    Step(1);
    if (const int error = WriteFlushed(f.newData, data, ModeForNewFile(p.data), 2)) {
        return Withdraw(f, dataPath, error);
    }
    Step(3);
    if (const int error = WriteFlushed(f.newChannels, channels, ModeForNewFile(p.channels), 4)) {
        return Withdraw(f, channelPath, error);
    }
    // The new files' entries are on disk before the marker that points at them.
    SyncFolders(p);
    Step(5);
    const Commit commit{SumOf(HeadOf(data)), SumOf(HeadOf(channels)), SumOnDisk(p.data),
                        SumOnDisk(p.channels)};
    // Renamed into place whole, so that a marker is never half written.
    if (const int error = WriteFlushed(f.markerDraft, MarkerBytes(commit), 0644, 0)) {
        return Withdraw(f, dataPath, error);
    }
    if (const int error = Rename(f.markerDraft, f.commitMarker)) {
        return Withdraw(f, dataPath, error);
    }
    SyncFolderOf(p.data);
    return {};
}

}  // namespace

PairSaveResult SaveFilePair(const std::string& dataPath, const std::vector<uint8_t>& data,
                            const std::string& channelPath, const std::vector<uint8_t>& channels,
                            std::optional<uint64_t> expectedOnDisk) {
    PairSaveResult result;
    const PairPlaces p = PlacesOf(dataPath, channelPath);
    const PairSaveFiles& f = p.files;
    if ((result.problem = CheckPlaces(p, dataPath, channelPath))) {
        return result;
    }
    const FolderLock lock(p.data, true);
    if (!lock.held()) {
        result.problem = LockProblem(lock, dataPath, p.data);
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
    const auto undo = [&](const std::string& path, int error) {
        result.problem = Withdraw(f, path, error);
        return result;
    };
    if ((result.problem = WriteDecided(p, dataPath, data, channelPath, channels))) {
        return result;
    }
    Step(6);
    // The old channel file is swapped out beside, not removed, so that it can
    // be put back should the data file not go in.
    const bool hadChannels = Exists(p.channels);
    int error = hadChannels ? Exchange(f.newChannels, p.channels) : EINVAL;
    const bool swapped = error == 0;
    if (!swapped) {
        error = Rename(f.newChannels, p.channels);
    }
    if (error != 0) {
        // Nothing moved yet: withdraw the decision.
        if (Remove(f.commitMarker)) {
            SyncFolderOf(p.data);
            return undo(channelPath, error);
        }
        result.problem = SystemProblem(channelPath, error);
        return result;
    }
    Step(7);
    if (const int dataError = Rename(f.newData, p.data)) {
        // Neither file is to look replaced: the channel file goes back first.
        const int back = swapped       ? Exchange(f.newChannels, p.channels)
                         : hadChannels ? EXDEV
                                       : Rename(p.channels, f.newChannels);
        if (back == 0) {
            SyncFolders(p);
            Remove(f.commitMarker);
            SyncFolderOf(p.data);
            return undo(dataPath, dataError);
        }
        // The old channel file is gone (a file system that cannot swap): the
        // marker stays, and readers take the new record from beside the file.
        result.problem = SystemProblem(dataPath, dataError);
        return result;
    }
    SyncFolders(p);
    Step(8);
    Remove(f.newChannels);
    Remove(f.commitMarker);
    SyncFolders(p);
    Step(9);
    result.saved = true;
    result.fingerprint = Fingerprint(HeadOf(data), HeadOf(channels));
    return result;
}

PairHold::PairHold(const std::string& dataPath)
    : dataPath_(dataPath), lock_(ResolveLinks(dataPath), true) {
    lock_.lendToThisThread();
}

FileProblem PairHold::problem() const {
    return LockProblem(lock_, dataPath_, ResolveLinks(dataPath_));
}

bool ReplaceFileWhole(const std::string& path, const std::vector<uint8_t>& bytes,
                      FileProblem* why) {
    FileProblem problem;
    const auto fail = [&](FileProblem p) {
        if (why != nullptr) {
            *why = std::move(p);
        }
        return false;
    };
    const std::string target = ResolveLinks(path);
    if ((problem = CheckWritable(target))) {
        problem.path = path;
        return fail(problem);
    }
    const FolderLock lock(target, true);
    if (!lock.held()) {
        return fail(LockProblem(lock, path, target));
    }
    const std::string temp = PairSaveFilesOf(target, target).newData;
    Remove(temp);
    Step(1);
    if (const int error = WriteFlushed(temp, bytes, ModeForNewFile(target), 2)) {
        Remove(temp);
        return fail(SystemProblem(path, error));
    }
    Step(3);
    if (const int error = Rename(temp, target)) {
        Remove(temp);
        return fail(SystemProblem(path, error));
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
    if (lock.held() && ::unlink(temp.c_str()) == 0) {
        SyncFolderOf(target);
    }
}

}  // namespace halvoric
