#pragma once

// The radio history: every completed read and write keeps the radio's memory
// image and the document as a data file pair in the user's data folder,
// named by date, operation and model ("2026-12-13_14-05-31_read_Halvori.dat",
// with ".fre" and ".img" beside it), listed in an index (history_index.h).
// The newest entries are kept up to a limit; the first read of each model is
// never removed, so the configuration a radio came with stays at hand.
//
// A keep holds the history locked, or does not happen: names stay unique
// however close two operations finish ("…_Halvori-2.dat"). Its files are
// written in a staging folder and moved in, the data file last; what a keep
// cut short left is settled by the next one. The index is never trusted to
// name a path: only plain names of this naming, in this folder, not links.

#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/document/history_index.h"
#include "engine/document/model.h"

namespace halvoric {

struct Context;

inline constexpr int kDefaultHistoryKeep = 200;

// Section [history] of the settings file: enabled=0|1, keep=N (1..100000).
struct HistorySettings {
    bool enabled = true;
    int keep = kDefaultHistoryKeep;
};
HistorySettings ReadHistorySettings(const std::string& settingsPath);
bool WriteHistoryEnabled(const std::string& settingsPath, bool enabled);

// <data home>/VEX_Halvoric/VEX_Halvoric/history from $XDG_DATA_HOME, else
// $HOME/.local/share, as Qt's application data folder is on Linux; "" when
// neither is set.
std::string HistoryFolderFrom(const char* xdgDataHome, const char* home);

// What one completed operation leaves.
struct HistoryRecord {
    std::string operation;  // "read" or "write"
    std::string model;      // as the radio named itself
    std::string firmware;
    std::time_t when = 0;
};

struct HistoryKeepResult {
    bool kept = false;
    std::string file;     // the data file's name, when kept
    std::string problem;  // why not, in the language asked
};

class RadioHistory {
public:
    explicit RadioHistory(std::string folder) : folder_(std::move(folder)) {}

    const std::string& folder() const { return folder_; }
    // Newest first. An index that cannot be read is rebuilt from the files.
    std::vector<HistoryEntry> entries() const;
    std::string dataPath(const HistoryEntry& e) const;
    std::string imagePath(const HistoryEntry& e) const;

    // Keeps the document (its working pair) and the image, then removes the
    // oldest entries beyond `keep`, except the first read of each model.
    // Never throws; a failure leaves what was kept before as it was.
    HistoryKeepResult keep(const HistoryRecord& record, const Document& doc,
                           std::span<const uint8_t> image, int keep, int lang);

private:
    bool isOwnEntry(const HistoryEntry& e) const;
    std::vector<HistoryEntry> readIndex() const;
    std::vector<HistoryEntry> rebuildIndex() const;
    std::optional<HistoryEntry> entryFromFiles(const std::string& file) const;
    // Under the lock: what keeps cut short left. An entry whose data file is
    // in place with its channel file and image is indexed; any other file of
    // the history's naming that no entry owns is removed.
    void settle(std::vector<HistoryEntry>& index) const;
    std::string indexPath() const;
    // The entry a keep adds: named by its time, operation and model, and
    // numbered when that name is taken.
    HistoryEntry newEntry(const HistoryRecord& record, const Document& doc,
                          std::span<const uint8_t> image,
                          const std::vector<HistoryEntry>& index) const;
    // Writes the entry's files; why not, or "" when they are in place.
    std::string writeEntry(const HistoryEntry& entry, const Document& doc,
                           std::span<const uint8_t> image, int lang) const;
    // Adds the entry to the index and removes what pruning drops; why not,
    // or "" when done. A failure takes the new entry's files away again.
    std::string indexAndPrune(std::vector<HistoryEntry>& index, const HistoryEntry& entry,
                              int keep) const;

    std::string folder_;
};

// Which entries survive pruning to `keep`: the newest ones and the first read
// of each model. entries: oldest first; the result keeps their order.
std::vector<HistoryEntry> PrunedHistory(const std::vector<HistoryEntry>& entries, int keep);

// The groups a document has in use, "CB A-D F G; HF A".
std::string GroupsInUse(const Document& doc);

// Loads a kept data file as an untitled document seeded with its contents, as
// a read would leave it, named by the entry's file name without its folder
// (Save asks for a name, offering that one). On failure the message has been
// shown and the document is unchanged.
bool LoadHistoryEntry(Context& ctx, const std::string& dataPath);

}  // namespace halvoric
