#include "engine/document/chirp_csv.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/document/helpers.h"
#include "engine/rules/channel_values.h"
#include "engine/text/texts_chirp.h"

namespace halvoric {

namespace {

// The columns the radio has a place for (Offset: the radio fixes its own
// shift); every other column with a value is reported as dropped.
const char* const kUsedColumns[] = {"Location",     "Frequency",  "Duplex",    "Offset",
                                    "Tone",         "rToneFreq",  "cToneFreq", "DtcsCode",
                                    "DtcsPolarity", "RxDtcsCode", "CrossMode"};

void TrimAll(std::vector<std::string>& fields) {
    for (auto& f : fields) {
        f = Trim(f);
    }
}

std::optional<int> WholeNumber(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

// Thrown while a row is read, with the reason it is refused.
struct Refused {
    std::string reason;
};

// A row's fields by column name; a column the file lacks reads as "".
class Row {
public:
    Row(const std::map<std::string, std::size_t>& columns, std::vector<std::string> fields)
        : columns_(columns), fields_(std::move(fields)) {}

    std::string operator[](const std::string& name) const {
        auto it = columns_.find(name);
        if (it == columns_.end() || it->second >= fields_.size()) {
            return {};
        }
        return fields_[it->second];
    }

private:
    const std::map<std::string, std::size_t>& columns_;
    std::vector<std::string> fields_;
};

const std::vector<std::string>& TsqList() {
    return ToneSquelchList();
}

// The tone squelch entry of a CTCSS tone in hertz ("88.5", "88.50").
std::string ToneEntry(const std::string& hz, int lang) {
    if (auto v = ParseNumber(hz)) {
        const std::string text = FormatFixed(*v, 1);
        const auto& list = TsqList();
        if (std::find(list.begin() + 1, list.begin() + 39, text) != list.begin() + 39) {
            return text;
        }
    }
    throw Refused{FillArgs(texts::TxtChirpTone(lang), {hz})};
}

// The tone squelch entry of a DCS code in octal digits ("023", "23").
std::string DcsEntry(const std::string& code, int lang) {
    const bool digits =
        !code.empty() && code.size() <= 3 &&
        std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '7'; });
    if (digits) {
        const std::string text = "D" + std::string(3 - code.size(), '0') + code + "N";
        const auto& list = TsqList();
        if (std::find(list.begin() + 39, list.end(), text) != list.end()) {
            return text;
        }
    }
    throw Refused{FillArgs(texts::TxtChirpDcs(lang), {code})};
}

std::string TsqEntry(const Row& row, int lang) {
    const std::string mode = row["Tone"];
    if (mode.empty()) {
        return TsqList().front();
    }
    // The radio's tone squelch sends the tone it listens for, so a tone sent
    // for a repeater's access becomes the channel's tone squelch.
    if (mode == "Tone") {
        return ToneEntry(row["rToneFreq"], lang);
    }
    if (mode == "TSQL") {
        return ToneEntry(row["cToneFreq"], lang);
    }
    if (mode == "DTCS") {
        const std::string polarity = row["DtcsPolarity"];
        if (!polarity.empty() && polarity != "NN") {
            throw Refused{FillArgs(texts::TxtChirpPolarity(lang), {polarity})};
        }
        return DcsEntry(row["DtcsCode"], lang);
    }
    throw Refused{FillArgs(texts::TxtChirpToneMode(lang), {mode})};
}

std::string RepEntry(const Row& row, int lang) {
    const std::string duplex = row["Duplex"];
    if (duplex.empty()) {
        return "OFF";
    }
    if (duplex == "+" || duplex == "-") {
        return duplex;
    }
    throw Refused{FillArgs(texts::TxtChirpDuplex(lang), {duplex})};
}

// The row as our own CSV writes it: a channel the group already has keeps
// what the file cannot say (public, busy, hi-cut, roger beep).
std::string OwnRow(const Document& doc, int band, int group, const Row& row, bool fromZero,
                   int lang) {
    const std::string location = row["Location"];
    auto chn = WholeNumber(location);
    if (chn && fromZero) {
        *chn += 1;
    }
    if (!chn || *chn < 1 || *chn > kSlots) {
        throw Refused{FillArgs(
            fromZero ? texts::TxtChirpLocationFromZero(lang) : texts::TxtChirpLocation(lang),
            {location})};
    }
    const std::string tsq = TsqEntry(row, lang);
    const std::string rep = RepEntry(row, lang);
    ChannelRec fresh;
    fresh.ChNo = static_cast<int16_t>(*chn);
    const int slot = FindChannelSlot(doc, *chn, band, group);
    const ChannelRec& rec = slot > 0 ? doc.ChannelData(band, slot, group) : fresh;
    std::vector<std::string> fields = CsvRowFields(doc, band, GroupLetter(group), rec);
    fields[2] = std::to_string(*chn);
    // One line per row in the text handed on, so that line numbers agree.
    std::string freq = row["Frequency"];
    std::replace_if(
        freq.begin(), freq.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    fields[3] = freq;
    fields[4] = tsq;
    fields[5] = rep;
    return JoinCsvLine(fields);
}

// A document with the channels of doc and nobody listening, to try an import on.
std::unique_ptr<Document> Scratch(const Document& doc) {
    auto scratch = std::make_unique<Document>();
    scratch->RadioData = doc.RadioData;
    scratch->ChannelData = doc.ChannelData;
    scratch->FreqRangeText = doc.FreqRangeText;
    scratch->FreqLowMHz = doc.FreqLowMHz;
    scratch->FreqHighMHz = doc.FreqHighMHz;
    return scratch;
}

std::string MHzText(const std::string& shown) {
    return shown.empty() ? std::string("0.000000") : shown + "00";
}

// "CB-A-05": the name our export gives a channel.
std::string ExportName(int band, int group, int chn) {
    return std::string(band == 0 ? "CB-" : "HF-") + GroupLetter(group) + "-" +
           (chn < 10 ? "0" : "") + std::to_string(chn);
}

// Whether a value in a column the radio has no place for is what our own
// export writes there, so that re-importing an export notes nothing.
bool OwnExportValue(const std::string& column, const std::string& value,
                    const std::string& location) {
    if (column == "Mode") {
        return value == "FM";
    }
    if (column == "TStep") {
        return value == "5.00";
    }
    if (column == "Name") {
        const auto chn = WholeNumber(location);
        if (!chn) {
            return false;
        }
        for (int band = 0; band < kBands; ++band) {
            for (int group = 1; group <= kGroups; ++group) {
                if (value == ExportName(band, group, *chn)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The header and the rows of a CHIRP file, rows without repeated headers.
struct ChirpRecords {
    CsvRecord header;
    std::map<std::string, std::size_t> columns;
    std::vector<CsvRecord> rows;
    std::optional<CsvError> error;  // a quoted field left open
};

ChirpRecords ReadChirp(const std::string& text, int lang) {
    CsvRecords read = ReadCsvRecords(text, lang);
    ChirpRecords out;
    out.error = read.error;
    for (CsvRecord& record : read.records) {
        TrimAll(record.fields);
        if (out.header.fields.empty()) {
            out.header = record;
            for (std::size_t c = 0; c < record.fields.size(); ++c) {
                out.columns.emplace(record.fields[c], c);
            }
        } else if (record.fields != out.header.fields) {
            // Exports joined into one file repeat the header.
            out.rows.push_back(std::move(record));
        }
    }
    return out;
}

std::optional<CsvError> FileError(const ChirpRecords& file, int lang) {
    if (file.header.fields.empty()) {
        return CsvError{1, FillArgs(texts::TxtChirpMissingColumn(lang), {"Location"}), true};
    }
    for (const char* needed : {"Location", "Frequency"}) {
        if (file.columns.count(needed) == 0) {
            return CsvError{file.header.line,
                            FillArgs(texts::TxtChirpMissingColumn(lang), {needed}), true};
        }
    }
    if (file.rows.empty() && !file.error) {
        return CsvError{file.header.line, texts::TxtChirpNoRows.str(lang), true};
    }
    return std::nullopt;
}

}  // namespace

bool IsChirpCsv(const std::string& text) {
    const auto fields = TrimmedCsvFields(text);
    return std::find(fields.begin(), fields.end(), "Location") != fields.end();
}

std::optional<CsvError> ChirpFileError(const std::string& text, int lang) {
    return FileError(ReadChirp(text, lang), lang);
}

std::string ExportChirpCsv(const Document& doc, int band, int group) {
    std::string out = std::string(kChirpHeader) + "\r\n";
    const int count = std::clamp<int>(doc.ChCount(band, group), 0, kSlots);
    for (int k = 1; k <= count; ++k) {
        const ChannelRec& rec = doc.ChannelData(band, k, group);
        const auto& list = TsqList();
        const std::string tsq = rec.Tsq >= 0 && rec.Tsq < static_cast<int>(list.size())
                                    ? list[static_cast<std::size_t>(rec.Tsq)]
                                    : list.front();
        const bool ctcss = rec.Tsq >= 1 && rec.Tsq <= 38;
        const bool dcs = rec.Tsq >= 39 && rec.Tsq < static_cast<int>(list.size());
        const std::string tone = ctcss ? tsq : std::string("88.5");
        const std::string code = dcs ? tsq.substr(1, 3) : std::string("023");
        static const char* const duplex[] = {"", "+", "-"};
        const bool shifted = rec.Rep == 1 || rec.Rep == 2;
        const std::vector<std::string> fields = {
            std::to_string(rec.ChNo), ExportName(band, group, rec.ChNo),
            MHzText(FreqFromStored(doc, rec.RxFreq.str())), shifted ? duplex[rec.Rep] : "",
            // Read as transmit = receive, an offset of 0 would never reach the
            // repeater; the radio applies its own shift whatever is written here.
            shifted ? "0.100000" : "0.000000",
            ctcss ? "TSQL"
            : dcs ? "DTCS"
                  : "",
            tone, tone, code, "NN", code, "Tone->Tone", "FM", "5.00", "", "", "", "", "", "", ""};
        out += JoinCsvLine(fields) + "\r\n";
    }
    return out;
}

std::vector<CsvError> ImportChirpCsv(Document& doc, const std::string& text, int band, int group,
                                     int lang, ChirpImportSummary* summary) {
    const ChirpRecords file = ReadChirp(text, lang);
    if (auto error = FileError(file, lang)) {
        return {*error};
    }
    const bool fromZero = std::any_of(file.rows.begin(), file.rows.end(), [&](const CsvRecord& r) {
        return Row(file.columns, r.fields)["Location"] == "0";
    });
    std::vector<CsvError> errors;
    const int lastLine = file.rows.empty() ? file.header.line : file.rows.back().line;
    std::vector<std::string> own(static_cast<std::size_t>(lastLine));  // numbered as the file
    own[static_cast<std::size_t>(file.header.line - 1)] = kCsvHeader;
    std::vector<std::string> dropped;
    std::vector<int> accessTone;
    for (const CsvRecord& record : file.rows) {
        const Row row(file.columns, record.fields);
        try {
            own[static_cast<std::size_t>(record.line - 1)] =
                OwnRow(doc, band, group, row, fromZero, lang);
            if (row["Tone"] == "Tone") {
                accessTone.push_back(record.line);
            }
            const std::size_t shared = std::min(file.header.fields.size(), record.fields.size());
            for (std::size_t c = 0; c < shared; ++c) {
                const std::string& name = file.header.fields[c];
                const std::string& value = record.fields[c];
                const bool used = std::find(std::begin(kUsedColumns), std::end(kUsedColumns),
                                            name) != std::end(kUsedColumns);
                if (!used && !value.empty() && !OwnExportValue(name, value, row["Location"]) &&
                    std::find(dropped.begin(), dropped.end(), name) == dropped.end()) {
                    dropped.push_back(name);
                }
            }
        } catch (const Refused& r) {
            errors.push_back({record.line, r.reason});
        }
    }
    if (file.error) {
        errors.push_back(*file.error);
    }
    std::string ownText;
    for (const std::string& line : own) {
        ownText += line + "\n";
    }
    // Frequencies and channels listed twice are judged as our own CSV judges them.
    auto trial = Scratch(doc);
    for (CsvError& e : ImportCsv(*trial, ownText, lang)) {
        errors.push_back(std::move(e));
    }
    if (!errors.empty()) {
        std::stable_sort(errors.begin(), errors.end(),
                         [](const CsvError& a, const CsvError& b) { return a.line < b.line; });
        return errors;
    }
    ChirpImportSummary done;
    errors = ImportCsv(doc, ownText, lang, &done);
    if (summary != nullptr && errors.empty()) {
        done.dropped = dropped;
        done.accessToneLines = accessTone;
        done.fromZero = fromZero;
        *summary = done;
    }
    return errors;
}

std::vector<std::string> ChirpImportNotes(const ChirpImportSummary& summary, int lang) {
    std::vector<std::string> notes;
    auto joined = [](const auto& items) {
        std::string out;
        for (const auto& item : items) {
            out += (out.empty() ? "" : ", ");
            if constexpr (std::is_same_v<std::decay_t<decltype(item)>, int>) {
                out += std::to_string(item);
            } else {
                out += item;
            }
        }
        return out;
    };
    if (summary.fromZero) {
        notes.push_back(texts::MsgChirpFromZero.str(lang));
    }
    if (!summary.accessToneLines.empty()) {
        notes.push_back(
            FillArgs(texts::MsgChirpAccessTone(lang), {joined(summary.accessToneLines)}));
    }
    if (!summary.dropped.empty()) {
        notes.push_back(FillArgs(texts::MsgChirpDropped(lang), {joined(summary.dropped)}));
    }
    return notes;
}

}  // namespace halvoric
