#pragma once

// Channels as CSV: both bands, every group and the emergency channels, one row
// per channel in list order, values as the channel window shows them.

#include <string>
#include <vector>

#include "engine/document/model.h"

namespace halvoric {

inline constexpr const char* kCsvHeader =
    "Band,Group,Channel,Frequency,TSQ,REP,Public,Busy,HiCut,Roger";

std::string ExportCsv(const Document& doc);

// A row the import cannot take.
struct CsvError {
    int line;
    std::string reason;
};

// Replaces the channels of every group named in the CSV text by exactly the
// listed rows, in file order; other groups stay as they are. Rows whose values
// equal what the channel already holds keep their record untouched. On any
// error the document is left unchanged and the errors are returned.
std::vector<CsvError> ImportCsv(Document& doc, const std::string& csv);

// Splits one CSV line into fields; quoted fields may hold commas and "".
std::vector<std::string> SplitCsvLine(const std::string& line);

}  // namespace halvoric
