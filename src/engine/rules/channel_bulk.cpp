#include "engine/rules/channel_bulk.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/document/csv.h"
#include "engine/document/helpers.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"
#include "engine/text/texts.h"
#include "engine/text/texts_bulk.h"

namespace halvoric {

namespace {

// Columns of kChannelTsvHeader; a CSV row holds column c at field c + 2.
enum Column { ChannelCol, FrequencyCol, TsqCol, RepCol, PublicCol, BusyCol, HiCutCol, RogerCol };
constexpr int kColumns = 8;
constexpr int kCsvOffset = 2;
// A header name that is known but not pasted (Band, Group, Channel).
constexpr int kIgnored = -1;
constexpr int kUnknown = -2;

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type from = 0;
    for (;;) {
        const auto at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) {
            return parts;
        }
        from = at + 1;
    }
}

// The lines of the text without their line ends; the empty lines a
// spreadsheet leaves at the end are dropped.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines = Split(text, '\n');
    for (std::string& line : lines) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
    }
    while (!lines.empty() && Trim(lines.back()).empty()) {
        lines.pop_back();
    }
    return lines;
}

int HeaderColumn(const std::string& field) {
    const std::string name = Lower(Trim(field));
    static const std::pair<const char*, int> kNames[] = {
        {"channel", ChannelCol},
        {"ch", ChannelCol},
        {"ch no.", ChannelCol},
        {"信道", ChannelCol},
        {"frequency", FrequencyCol},
        {"freq", FrequencyCol},
        {"频率", FrequencyCol},
        {"tsq", TsqCol},
        {"rep", RepCol},
        {"public", PublicCol},
        {"busy", BusyCol},
        {"hicut", HiCutCol},
        {"roger", RogerCol},
        {"band", kIgnored},
        {"group", kIgnored},
    };
    for (const auto& [known, column] : kNames) {
        if (name == known) {
            return column;
        }
    }
    return kUnknown;
}

// A value as the lists hold it: OFF and ON in either language or case, and a
// tone a spreadsheet has turned into a number ("67" for "67.0").
std::string Canonical(int column, const std::string& value) {
    if (column == FrequencyCol) {
        return value;
    }
    if (column == TsqCol) {
        for (int lang : {kEnglish, kChinese}) {
            if (Lower(value) == Lower(texts::TxtOff.str(lang))) {
                return ToneSquelchList().front();
            }
        }
        const auto number = ParseNumber(value);
        for (const std::string& entry : ToneSquelchList()) {
            if (Lower(entry) == Lower(value) || (number && ParseNumber(entry) == number)) {
                return entry;
            }
        }
        return value;
    }
    for (int lang : {kEnglish, kChinese}) {
        if (Lower(value) == Lower(texts::TxtOff.str(lang))) {
            return "OFF";
        }
        if (column != RepCol && column != RogerCol &&
            Lower(value) == Lower(texts::TxtOn.str(lang))) {
            return "ON";
        }
    }
    return value;
}

// The CSV row of channel chn as it stands, or as a typed channel starts
// (without a frequency) when it does not exist.
std::vector<std::string> CurrentRow(const Document& doc, int band, int group, int chn) {
    const ChannelRec* rec = FindChannel(doc, band, group, chn);
    std::vector<std::string> fields =
        CsvRowFields(doc, band, GroupLetter(group), rec != nullptr ? *rec : TypedChannel(chn, ""));
    fields[kCsvOffset + ChannelCol] = std::to_string(chn);
    return fields;
}

int LastChannel(int group) {
    return group == kEmergencyGroup ? 1 : kSlots;
}

// A channel number as the copy writes it: a whole number 1..40.
std::optional<int> ChannelNumber(const std::string& field) {
    const std::string t = Trim(field);
    if (t.empty() || t.size() > 2 ||
        !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const int n = std::stoi(t);
    return n >= 1 && n <= kSlots ? std::optional<int>(n) : std::nullopt;
}

// Without a header: one column is frequencies; more columns stand in
// kChannelTsvHeader's order, or without the channel number when the first
// field of the first row is not one (a frequency, as a spreadsheet's
// Frequency..Roger columns copy).
std::vector<int> HeaderlessColumns(const std::vector<std::string>& lines) {
    const bool oneColumn = std::all_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find('\t') == std::string::npos;
    });
    if (oneColumn) {
        return {FrequencyCol};
    }
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return !Trim(l).empty(); });
    const bool numbered =
        first == lines.end() || ChannelNumber(first->substr(0, first->find('\t'))).has_value();
    std::vector<int> columns;
    for (int c = numbered ? ChannelCol : FrequencyCol; c < kColumns; ++c) {
        columns.push_back(c);
    }
    return columns;
}

// How far below the first row each line goes: by the channel numbers when
// every row names one, in ascending order (a copy of rows with gaps keeps
// them), else one channel per line.
std::vector<int> RowOffsets(const std::vector<std::string>& lines,
                            const std::vector<int>& columns) {
    std::vector<int> byLine(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        byLine[k] = static_cast<int>(k);
    }
    const auto numberAt = std::find(columns.begin(), columns.end(), static_cast<int>(ChannelCol));
    if (numberAt == columns.end()) {
        return byLine;
    }
    const auto column = static_cast<std::size_t>(numberAt - columns.begin());
    std::vector<int> numbers;
    for (const std::string& line : lines) {
        if (Trim(line).empty()) {
            return byLine;
        }
        const std::vector<std::string> fields = Split(line, '\t');
        const auto n = column < fields.size() ? ChannelNumber(fields[column]) : std::nullopt;
        if (!n || (!numbers.empty() && *n <= numbers.back())) {
            return byLine;
        }
        numbers.push_back(*n);
    }
    std::vector<int> offsets;
    for (const int n : numbers) {
        offsets.push_back(n - numbers.front());
    }
    return offsets;
}

}  // namespace

std::string CopyChannels(const Document& doc, int band, int group, const std::vector<int>& chns) {
    std::string out = kChannelTsvHeader;
    out += '\n';
    for (const int chn : chns) {
        const bool exists = FindChannel(doc, band, group, chn) != nullptr;
        const std::vector<std::string> fields = CurrentRow(doc, band, group, chn);
        out += std::to_string(chn);
        for (int c = FrequencyCol; c < kColumns; ++c) {
            out += '\t';
            if (exists) {
                out += fields[static_cast<std::size_t>(kCsvOffset + c)];
            }
        }
        out += '\n';
    }
    return out;
}

std::optional<BulkRefusal> PasteChannels(Document& doc, int band, int group, int start,
                                         const std::string& text, int lang,
                                         std::vector<int>* pasted) {
    if (pasted != nullptr) {
        pasted->clear();
    }
    std::vector<std::string> lines = Lines(text);
    std::vector<int> columns;
    // Refusals count the lines as a spreadsheet numbers them, the header as line 1.
    int firstLine = 1;
    if (!lines.empty()) {
        const std::vector<std::string> first = Split(lines.front(), '\t');
        if (std::any_of(first.begin(), first.end(),
                        [](const std::string& f) { return HeaderColumn(f) != kUnknown; })) {
            for (const std::string& f : first) {
                columns.push_back(std::max(HeaderColumn(f), kIgnored));
            }
            lines.erase(lines.begin());
            firstLine = 2;
        }
    }
    if (columns.empty()) {
        columns = HeaderlessColumns(lines);
    }
    const std::vector<int> offsets = RowOffsets(lines, columns);

    std::vector<std::vector<std::string>> rows;
    std::vector<std::pair<int, int>> origin;  // (line of the text, channel) of each row
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::vector<std::string> fields = Split(lines[k], '\t');
        // Only the channel number (a copied empty row), or nothing at all.
        bool blank = true;
        for (std::size_t i = 0; i < fields.size() && i < columns.size(); ++i) {
            blank = blank && (columns[i] <= ChannelCol || Trim(fields[i]).empty());
        }
        if (blank) {
            continue;
        }
        const int rowNo = static_cast<int>(k) + firstLine;
        const int chn = start + offsets[k];
        if (chn > LastChannel(group)) {
            return BulkRefusal{
                rowNo, chn,
                FillArgs(texts::TxtPastePastEnd(lang), {std::to_string(LastChannel(group))})};
        }
        std::vector<std::string> row = CurrentRow(doc, band, group, chn);
        for (std::size_t i = 0; i < fields.size() && i < columns.size(); ++i) {
            const std::string value = Trim(fields[i]);
            if (columns[i] > ChannelCol && !value.empty()) {
                row[static_cast<std::size_t>(kCsvOffset + columns[i])] =
                    Canonical(columns[i], value);
            }
        }
        rows.push_back(std::move(row));
        origin.emplace_back(rowNo, chn);
    }
    const std::vector<CsvError> errors = MergeCsvRows(doc, rows, lang);
    if (!errors.empty()) {
        const auto [rowNo, chn] = origin[static_cast<std::size_t>(errors.front().line - 1)];
        return BulkRefusal{rowNo, chn, errors.front().reason};
    }
    if (pasted != nullptr) {
        for (const auto& [rowNo, chn] : origin) {
            pasted->push_back(chn);
        }
    }
    return std::nullopt;
}

std::optional<BulkRefusal> FillFrequencies(Document& doc, int band, int group,
                                           const std::vector<int>& chns, double startMHz,
                                           double stepKHz, int lang) {
    // Counted in 100 Hz, the last digit a frequency shows, so that forty
    // steps add up without a rounding error.
    const long long start = std::llround(startMHz * 1e4);
    const long long step = std::llround(stepKHz * 10.0);
    std::vector<ChannelFill> fills;
    for (std::size_t i = 0; i < chns.size(); ++i) {
        const long long f = start + static_cast<long long>(i) * step;
        fills.push_back({chns[i], FormatFreq(static_cast<double>(f) / 1e4), "", ""});
    }
    return FillChannels(doc, band, group, fills, lang);
}

std::optional<BulkRefusal> FillChannels(Document& doc, int band, int group,
                                        const std::vector<ChannelFill>& fills, int lang) {
    std::vector<std::vector<std::string>> rows;
    for (const ChannelFill& fill : fills) {
        std::vector<std::string> row = CurrentRow(doc, band, group, fill.chn);
        row[kCsvOffset + FrequencyCol] = fill.frequency;
        if (!fill.rep.empty()) {
            row[kCsvOffset + RepCol] = fill.rep;
        }
        if (!fill.tsq.empty()) {
            row[kCsvOffset + TsqCol] = fill.tsq;
        }
        rows.push_back(std::move(row));
    }
    const std::vector<CsvError> errors = MergeCsvRows(doc, rows, lang);
    if (!errors.empty()) {
        const int line = errors.front().line;
        return BulkRefusal{line, fills[static_cast<std::size_t>(line - 1)].chn,
                           errors.front().reason};
    }
    return std::nullopt;
}

int EditChannels(Document& doc, int band, int group, const std::vector<int>& chns,
                 const ChannelSettings& settings) {
    int edited = 0;
    for (const int chn : chns) {
        ChannelRec* rec = FindChannel(doc, band, group, chn);
        if (rec == nullptr) {
            continue;
        }
        const auto set = [](const std::optional<int16_t>& given, int16_t& field) {
            if (given) {
                field = *given;
            }
        };
        set(settings.tsq, rec->Tsq);
        set(settings.rep, rec->Rep);
        set(settings.isPublic, rec->Public);
        // As the channel window greys them out: a public channel has no
        // busy lock-out, high cut or roger beep to set.
        if (rec->Public < 1) {
            set(settings.busy, rec->Busy);
            set(settings.hiCut, rec->HiCut);
            set(settings.roger, rec->RogerTone);
        }
        ++edited;
    }
    return edited;
}

int DeleteChannels(Document& doc, int band, int group, const std::vector<int>& chns, int* kept) {
    if (kept != nullptr) {
        *kept = 0;
    }
    int removed = 0;
    for (const int chn : chns) {
        if (group == kEmergencyGroup || FindChannel(doc, band, group, chn) == nullptr) {
            continue;
        }
        if (RemoveChannel(doc, band, group, chn)) {
            ++removed;
        } else if (kept != nullptr) {
            *kept = chn;
        }
    }
    return removed;
}

}  // namespace halvoric
