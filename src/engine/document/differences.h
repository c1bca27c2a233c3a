#pragma once

// What differs between two documents, one line per field in the words of the
// windows: "CB A 5 frequency 27.1250 → 27.1350", "Options TOT 60s → 120s",
// "CB B 12 added: 27.1250, TSQ Off, ...". The Compare window and
// "halvoric-cli diff" both list these.

#include <string>
#include <vector>

#include "engine/document/field_compare.h"

namespace halvoric {

struct DocumentDifference {
    enum class Change { Changed, Added, Removed };
    FieldPlace place;
    Change change = Change::Changed;
    std::string where;   // "CB A 5", "CB EMG", "Options", "Weather 4", ...
    std::string field;   // "frequency", "TOT", ... ("" when added or removed)
    std::string before;  // as the windows show it; what was removed
    std::string after;   // what was added
    std::string text;    // the whole line
};

// Every difference from `before` to `after` (their working pairs), grouped:
// channels by band, group and number, group settings, options, weather
// channels, roger-beep sequences, the model identity; texts in lang. Values
// are compared as the windows show them: a field kept in another stored form
// but shown the same ("271250  " and "27125000") is no difference.
std::vector<DocumentDifference> FindDifferences(const Document& before, const Document& after,
                                                int lang);

}  // namespace halvoric
