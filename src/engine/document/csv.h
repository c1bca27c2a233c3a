#pragma once

// Channels as CSV: both bands, every group and the emergency channels, one row
// per channel in list order, values as the channel window shows them.

#include <optional>
#include <string>
#include <vector>

#include "engine/document/model.h"
#include "engine/text/text_entry.h"

namespace halvoric {

inline constexpr const char* kCsvHeader =
    "Band,Group,Channel,Frequency,TSQ,REP,Public,Busy,HiCut,Roger";

struct ChannelPlan;

// With a plan, a last column "Plan" holds the plan channel of each frequency.
std::string ExportCsv(const Document& doc, const ChannelPlan* plan = nullptr);

// A channel's stored values as the CSV and the channel window show them
// ("OFF", "ON", "+", "67.0", "3"); a value outside its list as its number.
std::string OffOnText(int v);
std::string RepText(int v);
std::string TsqText(int v);
std::string RogerText(int v);

// A row the import cannot take; a whole-file error (no header, no rows) is
// about the file rather than one of its rows.
struct CsvError {
    int line;
    std::string reason;
    bool wholeFile = false;
};

// A group an import gave rows to; group kEmergencyGroup is the band's emergency
// channel.
struct ImportedGroup {
    int band = 0;
    int group = 0;
    int channels = 0;
    bool operator==(const ImportedGroup&) const = default;
};

// What an accepted import changed: the rows taken and the groups they went
// to, in order of first mention.
struct CsvImportSummary {
    int channels = 0;
    std::vector<ImportedGroup> groups;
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

// One record of a CSV text: its fields and the line it starts on (from 1).
struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;
};

// The records of a CSV text as RFC 4180 defines them: fields split at commas,
// a quoted field may hold commas, doubled quotes and line breaks. Lines end in
// CRLF, LF or CR; a leading byte-order mark and blank lines are skipped. A
// quoted field still open at the end of the text is returned in `error`,
// after the records before it.
struct CsvRecords {
    std::vector<CsvRecord> records;
    std::optional<CsvError> error;
};
CsvRecords ReadCsvRecords(const std::string& text, int lang = kEnglish);
// The fields of the first record of text, trimmed.
std::vector<std::string> TrimmedCsvFields(const std::string& text);
// The other direction, quoting only the fields that need it.
std::string JoinCsvLine(const std::vector<std::string>& fields);

// One channel as its exported row holds it: the ten fields of kCsvHeader.
std::vector<std::string> CsvRowFields(const Document& doc, int band, const std::string& group,
                                      const ChannelRec& rec);

}  // namespace halvoric
