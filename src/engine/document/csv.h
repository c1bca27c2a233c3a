#pragma once

// Channels as CSV: both bands, every group and the emergency channels, one row
// per channel in list order, values as the channel window shows them.

#include <string>
#include <utility>
#include <vector>

#include "engine/document/model.h"
#include "engine/text/text_entry.h"

namespace halvoric {

inline constexpr const char* kCsvHeader =
    "Band,Group,Channel,Frequency,TSQ,REP,Public,Busy,HiCut,Roger";

std::string ExportCsv(const Document& doc);

// A channel's stored values as the CSV and the channel window show them
// ("OFF", "ON", "+", "67.0", "3"); a value outside its list as its number.
std::string OffOnText(int v);
std::string RepText(int v);
std::string TsqText(int v);
std::string RogerText(int v);

// A row the import cannot take.
struct CsvError {
    int line;
    std::string reason;
};

// What an accepted import changed: the rows taken and the groups they went to
// as (band, group), in order of first mention; group kEmgGroup is the band's
// emergency channel.
struct CsvImportSummary {
    int channels = 0;
    std::vector<std::pair<int, int>> groups;
};

// Replaces the channels of every group named in the CSV text by exactly the
// listed rows, in file order; other groups stay as they are. Rows whose values
// equal what the channel already holds keep their record untouched. On any
// error the document is left unchanged and the errors are returned, their
// reasons in the language given.
std::vector<CsvError> ImportCsv(Document& doc, const std::string& csv, int lang = kEnglish,
                                CsvImportSummary* summary = nullptr);

// Puts rows (the ten fields of kCsvHeader each) into their channels: a channel
// that exists takes the row's values, a missing one is created as a typed one,
// and the other channels of the groups stay as they are. All or nothing, as
// the import: on any error the document is unchanged and the errors are
// returned, `line` counting the rows from 1.
std::vector<CsvError> MergeCsvRows(Document& doc, const std::vector<std::vector<std::string>>& rows,
                                   int lang = kEnglish);

// Splits one CSV line into fields; quoted fields may hold commas and "".
std::vector<std::string> SplitCsvLine(const std::string& line);
// The other direction, quoting only the fields that need it.
std::string JoinCsvLine(const std::vector<std::string>& fields);

// One channel as its exported row holds it: the ten fields of kCsvHeader.
std::vector<std::string> CsvRowFields(const Document& doc, int band, const std::string& group,
                                      const ChannelRec& rec);

}  // namespace halvoric
