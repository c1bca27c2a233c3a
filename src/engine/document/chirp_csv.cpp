#include "engine/document/chirp_csv.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/document/helpers.h"
#include "engine/rules/channel_values.h"
#include "engine/text/texts_chirp.h"

namespace halvoric {

namespace {

// The columns the radio has a place for (Offset: the radio fixes its own
// shift); every other column with a value is reported as dropped.
const char* const kUsedColumns[] = {"Location",  "Frequency",    "Duplex",     "Offset",
                                    "Tone",      "rToneFreq",    "cToneFreq",  "DtcsCode",
                                    "DtcsPolarity", "RxDtcsCode", "CrossMode"};

std::vector<std::string> TrimmedFields(const std::string& line) {
    std::vector<std::string> fields = SplitCsvLine(line);
    for (auto& f : fields) {
        f = Trim(f);
    }
    return fields;
}

// The file's lines without a leading byte-order mark or Windows line ends.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (lines.empty() && line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.erase(0, 3);
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

bool IsBlank(const std::string& line) { return Trim(line).empty(); }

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

const std::vector<std::string>& TsqList() { return ToneSquelchList(); }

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
    const bool digits = !code.empty() && code.size() <= 3 &&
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
std::string OwnRow(const Document& doc, int band, int group, const Row& row, int lang) {
    const std::string location = row["Location"];
    const auto chn = WholeNumber(location);
    if (!chn || *chn < 1 || *chn > kSlots) {
        throw Refused{FillArgs(texts::TxtChirpLocation(lang), {location})};
    }
    const std::string tsq = TsqEntry(row, lang);
    const std::string rep = RepEntry(row, lang);
    ChannelRec fresh;
    fresh.ChNo = static_cast<int16_t>(*chn);
    const int slot = FindChannelSlot(doc, *chn, band, group);
    const ChannelRec& rec = slot > 0 ? doc.ChannelData(band, slot, group) : fresh;
    std::vector<std::string> fields = CsvRowFields(doc, band, GroupLetter(group), rec);
    fields[2] = std::to_string(*chn);
    fields[3] = row["Frequency"];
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

}  // namespace

bool IsChirpCsv(const std::string& text) {
    for (const std::string& line : Lines(text)) {
        if (IsBlank(line)) {
            continue;
        }
        const auto fields = TrimmedFields(line);
        auto has = [&](const char* name) {
            return std::find(fields.begin(), fields.end(), name) != fields.end();
        };
        return has("Location") && has("Frequency");
    }
    return false;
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
        const char* const name = band == 0 ? "CB-" : "HF-";
        const std::string number = (rec.ChNo < 10 ? "0" : "") + std::to_string(rec.ChNo);
        const std::vector<std::string> fields = {
            std::to_string(rec.ChNo),
            name + GroupLetter(group) + "-" + number,
            MHzText(FreqFromStored(doc, rec.RxFreq.str())),
            rec.Rep >= 0 && rec.Rep <= 2 ? duplex[rec.Rep] : "",
            "0.000000",
            ctcss ? "TSQL" : dcs ? "DTCS" : "",
            tone,
            tone,
            code,
            "NN",
            code,
            "Tone->Tone",
            "FM",
            "5.00",
            "",
            "",
            "",
            "",
            "",
            "",
            ""};
        out += JoinCsvLine(fields) + "\r\n";
    }
    return out;
}

std::vector<CsvError> ImportChirpCsv(Document& doc, const std::string& text, int band, int group,
                                     int lang, ChirpImportSummary* summary) {
    const std::vector<std::string> lines = Lines(text);
    std::vector<CsvError> errors;
    std::vector<std::string> own(lines.size());  // line for line, so the numbers agree
    std::vector<std::string> header;
    std::map<std::string, std::size_t> columns;
    std::vector<std::string> dropped;
    int rows = 0;
    int headerLine = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        if (IsBlank(lines[i])) {
            continue;
        }
        auto fields = TrimmedFields(lines[i]);
        if (header.empty()) {
            header = fields;
            headerLine = lineNo;
            for (std::size_t c = 0; c < fields.size(); ++c) {
                columns.emplace(fields[c], c);
            }
            for (const char* needed : {"Location", "Frequency"}) {
                if (columns.count(needed) == 0) {
                    return {{lineNo, FillArgs(texts::TxtChirpMissingColumn(lang), {needed})}};
                }
            }
            own[i] = kCsvHeader;
            continue;
        }
        // Exports joined into one file repeat the header.
        if (fields == header) {
            continue;
        }
        const Row row(columns, fields);
        try {
            own[i] = OwnRow(doc, band, group, row, lang);
            ++rows;
            for (std::size_t c = 0; c < header.size() && c < fields.size(); ++c) {
                const std::string& name = header[c];
                const bool used = std::find(std::begin(kUsedColumns), std::end(kUsedColumns),
                                            name) != std::end(kUsedColumns);
                if (!used && !fields[c].empty() &&
                    std::find(dropped.begin(), dropped.end(), name) == dropped.end()) {
                    dropped.push_back(name);
                }
            }
        } catch (const Refused& r) {
            errors.push_back({lineNo, r.reason});
        }
    }
    if (header.empty()) {
        return {{1, FillArgs(texts::TxtChirpMissingColumn(lang), {"Location"})}};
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
    if (errors.empty() && rows == 0) {
        errors.push_back({headerLine, texts::TxtChirpNoRows.str(lang)});
    }
    if (!errors.empty()) {
        std::stable_sort(errors.begin(), errors.end(),
                         [](const CsvError& a, const CsvError& b) { return a.line < b.line; });
        return errors;
    }
    errors = ImportCsv(doc, ownText, lang);
    if (summary != nullptr && errors.empty()) {
        summary->channels = rows;
        summary->dropped = dropped;
    }
    return errors;
}

std::string DroppedColumnsNote(const ChirpImportSummary& summary, int lang) {
    if (summary.dropped.empty()) {
        return {};
    }
    std::string columns;
    for (const std::string& name : summary.dropped) {
        columns += (columns.empty() ? "" : ", ") + name;
    }
    return FillArgs(texts::MsgChirpDropped(lang), {columns});
}

}  // namespace halvoric
