#pragma once

// Saving a data file and its channel file as one: after a crash at any point
// of a save the pair holds either the old or the new document, whole.
//
// A save of P (the data file) and C (its channel file) writes the new
// contents beside them as P.halvoric-data and P.halvoric-channels and flushes
// them, then creates the marker P.halvoric-commit and flushes the folder:
// from that moment the new pair is decided. Both files are then renamed into
// place and the marker removed. Whoever finds the marker (the next load or
// save of P) finishes the renames; whoever finds the new files without the
// marker removes them, so the old pair stands. Nothing but these three names
// is ever created or removed beside P.

#include <cstdint>
#include <string>
#include <vector>

namespace halvoric {

// The three files a save of dataPath may leave behind when it is cut short.
struct PairSaveFiles {
    std::string newData;
    std::string newChannels;
    std::string commitMarker;
};
PairSaveFiles PairSaveFilesOf(const std::string& dataPath);

// Where the pair's contents are to be read from: the files themselves, or the
// new files of a decided save whose renames are not done yet (a folder we may
// not write to cannot be repaired, but the pair can still be read).
struct PairSource {
    std::string data;
    std::string channels;
};

// Finishes (marker present) or undoes (marker absent) a save of this pair that
// was cut short, as far as the folder allows, and tells where to read from.
PairSource RecoverFilePair(const std::string& dataPath, const std::string& channelPath);

// Replaces both files; false (old pair untouched) when something fails before
// the marker is in place.
bool SaveFilePair(const std::string& dataPath, const std::vector<uint8_t>& data,
                  const std::string& channelPath, const std::vector<uint8_t>& channels);

// One file on its own, the same way: new contents beside it (path.halvoric-data),
// flushed, renamed into place; a leftover of a cut-short save is removed first.
bool ReplaceFileWhole(const std::string& path, const std::vector<uint8_t>& bytes);

// Test seam: called at each step of a save (1 .. kSaveSteps for a pair;
// 1, 2, 3, 8 for one file) so that a test can stop the process there.
inline constexpr int kSaveSteps = 9;
using SaveStepHook = void (*)(int step);
void SetSaveStepHook(SaveStepHook hook);

}  // namespace halvoric
