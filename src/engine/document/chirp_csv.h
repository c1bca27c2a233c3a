#pragma once

// Channels as the CSV files of CHIRP, the open-source multi-radio programmer:
// repeater lists, club lists and other radios' exports. Such a file holds one
// list of memories without band or group, so a whole file goes to, and comes
// from, one group of one band.

#include <string>
#include <vector>

#include "engine/document/csv.h"
#include "engine/document/model.h"

namespace halvoric {

inline constexpr const char* kChirpHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";

// Whether the first line that is not blank is a CHIRP header (it names the
// Location and Frequency columns).
bool IsChirpCsv(const std::string& text);

// The channels of one group (1..12) of a band in list order, Location the
// channel number, Name like "CB-A-05".
std::string ExportChirpCsv(const Document& doc, int band, int group);

// What an accepted import did beyond its channels.
struct ChirpImportSummary {
    int channels = 0;
    // The columns with values the radio has no place for ("Name", "Mode"...),
    // in file order.
    std::vector<std::string> dropped;
};

// The group (1..12) of the band gets exactly the file's rows in file order,
// as ImportCsv gives a group its rows. On any refused row the document is
// left unchanged and every refused row is returned, in line order, its
// reason in the language given.
std::vector<CsvError> ImportChirpCsv(Document& doc, const std::string& text, int band, int group,
                                     int lang = kEnglish, ChirpImportSummary* summary = nullptr);

// The note that names the dropped columns, or "" when there are none.
std::string DroppedColumnsNote(const ChirpImportSummary& summary, int lang);

}  // namespace halvoric
