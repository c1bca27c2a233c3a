#pragma once

// File > Import and Export of CHIRP-format files in the window: the group is
// asked for, refused rows are reported through the prompter.

#include <optional>
#include <string>
#include <utility>

#include "engine/document/chirp_csv.h"

class QWidget;

namespace halvoric {

struct Context;

// The band and group the text of a CHIRP file goes into, as the user picks
// them (the current group preselected). Nothing when cancelled, or when no
// group could take the file, which is then shown with its reason.
std::optional<std::pair<int, int>> ChirpImportGroup(const Context& ctx, QWidget* parent,
                                                    const std::string& text);

// The group the user picks (the current one preselected) as CHIRP CSV;
// nothing when cancelled.
std::optional<std::string> ExportChirpText(const Context& ctx, QWidget* parent);

}  // namespace halvoric
