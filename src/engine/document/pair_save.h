#pragma once

// Saving a data file and its channel file as one: after a crash at any point
// of a save, and while other programs read or save the same pair, the pair
// holds either the old or the new document, whole.
//
// A save holds the data file's folder locked (FolderLock) from start to end;
// a reader holds it shared while it reads, so it never sees a save half done,
// and it never renames or removes anything. A save of P (the data file) and C
// (its channel file), both taken after their symbolic links, writes the new
// contents beside them as P.halvoric-data and C.halvoric-channels, flushes
// them and their folders, then puts the marker P.halvoric-commit in place,
// whole (written as P.halvoric-commit-new and renamed), holding the size and
// checksum of both new files and of the two old ones: from that moment the
// new pair is decided. The new channel file then swaps places with the old
// one, the data file is renamed into place (should that fail, the old channel
// file is swapped back and nothing looks changed), and the old channel file
// and the marker are removed. A name too long to take these endings is cut
// and given a checksum of the whole name instead, so every name that can be
// saved at all has them.
//
// What a cut-short save left is settled by the next save of the pair, under
// the lock: new files without a marker are removed (nothing was decided); a
// marker whose files in place are each its old or its new one, and whose new
// ones are each in place or beside it, has its renames finished. Any other
// marker keeps the old pair (putting an old file swapped out beside back in
// place) and its files are set aside as P.halvoric-unconfirmed-data,
// C.halvoric-unconfirmed-channels and P.halvoric-unconfirmed-commit. When what
// is in place is neither its old nor its new pair (another program replaced
// it), when the marker cannot be read, or when the files in place may be
// mixed, the pair in place is kept as well, as P.halvoric-previous-data and
// C.halvoric-previous-channels. Until then a reader reads the new files of a
// decided save, the old pair of an unconfirmed one, the pair in place when the
// marker is stale or damaged, and is refused when the files in place may be
// mixed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/document/file_io.h"

namespace halvoric {

// FNV-1a (64 bits) of the bytes: what the commit marker records of each file.
uint64_t Checksum(const std::vector<uint8_t>& bytes);

// The files a save of the pair may leave beside it when it is cut short,
// named after the data and channel files it replaces (links followed).
struct PairSaveFiles {
    std::string newData;
    std::string newChannels;
    std::string commitMarker;
    std::string markerDraft;
};
PairSaveFiles PairSaveFilesOf(const std::string& dataPath, const std::string& channelPath);

// How much of each file a reader takes: the whole of any data file worth
// reading and more than the used part of any channel file.
inline constexpr std::size_t kPairReadLimit = 64 * 1024;

struct PairRead {
    std::optional<FileHead> data;
    std::optional<FileHead> channels;
    // Why the pair cannot be read at all, or why the data file could not.
    FileProblem problem;
    FileProblem channelProblem;
    // What a cut-short save left that the next save sets aside: files that
    // cannot be confirmed (the old pair was read), a marker of files another
    // program has since replaced, or a marker this program cannot read (the
    // pair in place was read).
    enum class Leftover { None, Unconfirmed, Stale, Damaged };
    Leftover leftover = Leftover::None;
    // Of what was read, to tell later whether another program changed the pair.
    uint64_t fingerprint = 0;
};
// Reads the pair as the last whole save left it. Waits for a save in progress
// (as long as FolderLock waits); a data file that is not a regular file is
// refused at once.
PairRead ReadFilePair(const std::string& dataPath, const std::string& channelPath);

struct PairSaveResult {
    bool saved = false;
    FileProblem problem;  // why not, when known
    // Not saved: the pair on disk is no longer the one expected.
    bool changedOnDisk = false;
    // Of the pair now on disk: the new one, or the changed one.
    uint64_t fingerprint = 0;
    // Where the files of an unconfirmed cut-short save were set aside.
    std::vector<std::string> setAside;
};
// Replaces both files, through their symbolic links. Refused before anything
// is written when either is not a regular file or is read-only. With
// expectedOnDisk, a pair whose fingerprint differs (and whose data file still
// exists) is left alone and reported as changed.
PairSaveResult SaveFilePair(const std::string& dataPath, const std::vector<uint8_t>& data,
                            const std::string& channelPath, const std::vector<uint8_t>& channels,
                            std::optional<uint64_t> expectedOnDisk = std::nullopt);

// Holds the pair of dataPath locked across a read of it, an edit and the save
// of the edit in place (this thread's reads and saves of it go through, other
// programs wait), so that no other save comes in between and is lost.
class PairHold {
public:
    explicit PairHold(const std::string& dataPath);
    bool held() const { return lock_.held(); }
    // Why it is not held.
    FileProblem problem() const;

private:
    std::string dataPath_;
    FolderLock lock_;
};

// One file on its own, the same way, under the same lock: new contents beside
// its target (path.halvoric-data), flushed, renamed into place; a leftover of
// a cut-short write is removed first. False, with nothing changed, when the
// file is not a regular file or read-only.
// why, when given, says what went wrong.
bool ReplaceFileWhole(const std::string& path, const std::vector<uint8_t>& bytes,
                      FileProblem* why = nullptr);
// Removes what a cut-short ReplaceFileWhole of path left, for files the
// program knows but may not write again soon (its settings).
void RemoveReplaceLeftover(const std::string& path);

// Test seam: called at each step of a save (1 .. kSaveSteps for a pair;
// 1, 2, 3, 8 for one file) so that a test can stop the process there.
inline constexpr int kSaveSteps = 9;
using SaveStepHook = void (*)(int step);
void SetSaveStepHook(SaveStepHook hook);

}  // namespace halvoric
