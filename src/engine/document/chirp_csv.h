#pragma once

// Channels as the CSV files of CHIRP, the open-source multi-radio programmer:
// repeater lists, club lists and other radios' exports. Such a file holds one
// list of memories without band or group, so a whole file goes to, and comes
// from, one group of one band.

#include <optional>
#include <string>
#include <vector>

#include "engine/document/csv.h"
#include "engine/document/model.h"

namespace halvoric {

inline constexpr const char* kChirpHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";

// Whether the first record is a CHIRP header: it names the Location column.
// Such a file lacking another column it needs is still a CHIRP file, refused
// for what it lacks.
bool IsChirpCsv(const std::string& text);

// What makes a whole CHIRP file unusable whatever group it goes to: a column
// the import needs is missing, or it lists no channel.
std::optional<CsvError> ChirpFileError(const std::string& text, int lang = kEnglish);

// The channels of one group (1..12) of a band in list order, Location the
// channel number, Name like "CB-A-05".
std::string ExportChirpCsv(const Document& doc, int band, int group);

// What an accepted import did beyond its channels.
struct ChirpImportSummary : CsvImportSummary {
    // The columns with values the radio has no place for ("Name", "Mode"...),
    // in file order; values our own export writes there are not counted.
    std::vector<std::string> dropped;
    // The lines of rows whose tone mode Tone became the tone squelch.
    std::vector<int> accessToneLines;
    // The file numbers its Locations from 0; channel = Location + 1.
    bool fromZero = false;
};

// The group (1..12) of the band gets exactly the file's rows in file order,
// as ImportCsv gives a group its rows. On any refused row the document is
// left unchanged and every refused row is returned, in line order, its
// reason in the language given.
std::vector<CsvError> ImportChirpCsv(Document& doc, const std::string& text, int band, int group,
                                     int lang = kEnglish, ChirpImportSummary* summary = nullptr);

// The notes on an accepted import (dropped columns, access tones, Locations
// from 0), each a message of its own; none when there is nothing to say.
std::vector<std::string> ChirpImportNotes(const ChirpImportSummary& summary, int lang);

}  // namespace halvoric
