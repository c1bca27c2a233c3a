#pragma once

// The index of the radio history: one JSON file beside the kept data files
// naming each entry's date, operation, model, firmware, groups in use and the
// checksum of its memory image.

#include <optional>
#include <string>
#include <vector>

namespace halvoric {

struct HistoryEntry {
    std::string file;       // data file in the history folder
    std::string date;       // "2026-12-13 14:05:31", local time
    std::string operation;  // "read" or "write"
    std::string model;
    std::string firmware;
    std::string groups;    // "CB A-D F G; HF A"
    std::string checksum;  // of the memory image, 16 hex digits
    bool operator==(const HistoryEntry&) const = default;
};

// Oldest first, as kept.
std::string FormatHistoryIndex(const std::vector<HistoryEntry>& entries);
// Nothing when the text is not an index this program wrote.
std::optional<std::vector<HistoryEntry>> ParseHistoryIndex(const std::string& text);

// A JSON string literal of UTF-8 text, quotes included.
std::string JsonText(const std::string& s);

}  // namespace halvoric
