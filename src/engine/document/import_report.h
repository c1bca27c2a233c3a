#pragma once

// What a CSV import (ours or CHIRP's) tells the user, the same in the window
// and on the command line: the refused rows, the groups that got rows and
// the groups among them that are switched off.

#include <string>
#include <vector>

#include "engine/document/csv.h"
#include "engine/document/model.h"

namespace halvoric {

// The message of a refused import: one refusal with its reason, or up to
// twenty rows, one a line, and how many more were refused.
std::string RefusedImportMessage(const std::vector<CsvError>& errors, bool chirp, int lang);

// The command line's last word on a refused import: how many rows were
// refused, or that the file was, and that nothing was written.
std::string RefusedImportClosing(const std::vector<CsvError>& errors, int lang);

// "CB A–C, EMG, HF A": the groups by band, runs of three or more letters
// shortened, for a status line.
std::string ImportedGroupsShort(std::vector<ImportedGroup> groups);
// "CB A (12), B (3); HF EMG (1)": every group with its channels.
std::string ImportedGroupsFull(std::vector<ImportedGroup> groups);

// The groups among those imported into that are switched off (the emergency
// channel has no switch).
std::vector<ImportedGroup> SwitchedOffGroups(const Document& doc, const CsvImportSummary& summary);
// The note on them, naming `how` a group is switched on; "" when none is off.
std::string SwitchedOffNote(const Document& doc, const CsvImportSummary& summary,
                            const std::string& how, int lang);

}  // namespace halvoric
