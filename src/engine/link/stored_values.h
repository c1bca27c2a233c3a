#pragma once

// Stored values the radio cannot hold (a roger-beep length code of 300 from a
// damaged file): what a write would give the radio instead. The window asks
// before a write, the command line tells, and the lists' stored entries say so.

#include <string>
#include <vector>

#include "engine/document/differences.h"

namespace halvoric {

// Each field whose stored value differs from what the radio holds after a
// write: `before` what is stored, `after` what the radio gets, as the
// windows show them.
std::vector<DocumentDifference> ValuesTheRadioCannotHold(const Document& doc, int lang);

// The question before a write listing `values` (at most twenty lines, the rest
// counted); empty when there are none.
std::string StoredNotHeldQuestion(const std::vector<DocumentDifference>& values, int lang);

// The tooltip of a list's stored entry: "" when the radio holds the value,
// else what it gets, shown as `writtenText`.
std::string NotHeldTip(bool held, const std::string& writtenText, int lang);

}  // namespace halvoric
