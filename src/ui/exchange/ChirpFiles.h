#pragma once

// File > Import and Export of CHIRP-format files in the window: the group is
// asked for, refused rows are reported through the prompter.

#include <optional>
#include <string>

#include "engine/document/chirp_csv.h"

class QWidget;

namespace halvoric {

struct Context;

// Imports the text of a CHIRP file into the group the user picks (the
// current one preselected). Nothing when cancelled or refused, the refusal
// shown with every row and its reason; the notes on an accepted import are
// the caller's to show.
std::optional<ChirpImportSummary> ImportChirpText(Context& ctx, QWidget* parent,
                                                  const std::string& text);

// The group the user picks (the current one preselected) as CHIRP CSV;
// nothing when cancelled.
std::optional<std::string> ExportChirpText(const Context& ctx, QWidget* parent);

}  // namespace halvoric
