#pragma once

// The CHIRP-format side of export and import: the band and group options and
// the notes on what the radio has no place for.

#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "engine/document/csv.h"
#include "engine/document/model.h"

namespace halvoric::cli {

// Imports a CHIRP file into the group named by --band and --group (both
// required for a file that can be imported); on success prints the notes on
// the import and fills `imported`.
std::vector<CsvError> ImportChirpRows(const Args& args, Document& doc, const std::string& csv,
                                      CsvImportSummary& imported);
// The group named by --band and --group, by default the current one, as CHIRP CSV.
std::string ExportChirpRows(const Args& args, const Document& doc);
// Fails with status 2 when --band or --group is given for our own format.
void RefuseChirpOptions(const Args& args);

}  // namespace halvoric::cli
