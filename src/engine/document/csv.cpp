/*
 * Turns the document's channels into CSV text and reads such text back into the document. Export
 * walks each band's groups and then its emergency channel, turns each stored value into the text
 * the channel window shows, and quotes fields only where needed. Import has two stages. CsvReader
 * splits the text into records that carry line numbers, and ParseRows checks the header and then
 * each row through RowParser against the document as it stands. Only when no row is refused does
 * ApplyRows rebuild each named group. MergeCsvRows uses the same RowParser on rows already split,
 * but fills channels into their groups instead of replacing the groups.
 */
#include "engine/document/csv.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <optional>

#include "engine/document/helpers.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_plans.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edits.h"
#include "engine/rules/roger_rules.h"
#include "engine/text/texts.h"
#include "engine/text/texts_chirp.h"

namespace halvoric {

// 0 gives "OFF" and 1 gives "ON"; any other value, such as 5, is written as its number, so it can
// still be exported and matched on import.
std::string OffOnText(int v) {
    if (v == 0) {
        return "OFF";
    }
    if (v == 1) {
        return "ON";
    }
    return std::to_string(v);
}

// Values 0..2 index the three texts, so 2 gives "-"; a value outside them, such as 3, gives "3".
std::string RepText(int v) {
    static const char* const names[] = {"OFF", "+", "-"};
    if (v >= 0 && v <= 2) {
        return names[v];
    }
    return std::to_string(v);
}

// A value inside ToneSquelchList gives its entry. Any other value gives its number, which
// listField can match back as the channel's current text.
std::string TsqText(int v) {
    const auto& list = ToneSquelchList();
    if (v >= 0 && v < static_cast<int>(list.size())) {
        return list[static_cast<std::size_t>(v)];
    }
    return std::to_string(v);
}

// Any nonzero value, negative ones included, is written as its number.
std::string RogerText(int v) {
    return v == 0 ? std::string("OFF") : std::to_string(v);
}

namespace {

// Gives the same text that parseFrequency compares with to see whether a row leaves the frequency
// as it was.
std::string FreqText(const Document& doc, const ChannelRec& rec) {
    return FreqFromStored(doc, rec.RxFreq.str());
}

// A field is quoted only when it holds a comma, a quote, CR or LF, and each inner quote is
// doubled: a"b,c becomes "a""b,c". Leading blanks are never quoted, and the import trims them
// anyway.
std::string CsvField(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) {
        return s;
    }
    std::string out = "\"";
    for (char ch : s) {
        if (ch == '"') {
            out += '"';
        }
        out += ch;
    }
    out += '"';
    return out;
}

// from_chars must consume the whole text. "12" passes, but "12a", " 3", "+3" and the empty text
// fail, and so does a value too large for int.
std::optional<int> WholeNumber(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return v;
}

// One accepted row, with what changes in its record.
struct Row {
    int line = 0;
    int band = 0;
    int group = 0;  // 1..12, or kEmergencyGroup
    int chn = 0;
    // Set when the row's frequency is written to the record. freqDisplay then holds the new text,
    // or stays empty to clear an emergency channel's frequency.
    bool freqChanged = false;
    std::string freqDisplay;  // "#0.0000" or "" (no frequency)
    int tsq = 0;
    int rep = 0;
    int pub = 0;
    int busy = 0;
    int hiCut = 0;
    int roger = 0;
};

// Thrown inside row parsing with the reason the row is refused.
struct RowError {
    std::string reason;
};

// Checks one row against the document, which it only reads. A field equal to what the existing
// channel shows keeps the stored value; any other field must be valid on its own. A refused row
// throws RowError.
class RowParser {
public:
    RowParser(const Document& doc, int lang) : doc_(doc), lang_(lang) {}

    Row parse(int line, const std::vector<std::string>& raw) {
        // The count is checked on the raw fields, so a row with eleven fields is refused with
        // "11".
        if (raw.size() != 10) {
            throw RowError{FillArgs(texts::TxtCsvFieldCount(lang_), {std::to_string(raw.size())})};
        }
        std::vector<std::string> f;
        for (const auto& s : raw) {
            f.push_back(Trim(s));
        }
        Row row;
        row.line = line;
        if (f[0] == "CB") {
            row.band = 0;
        } else if (f[0] == "HF") {
            row.band = 1;
        } else {
            throw RowError{FillArgs(texts::TxtCsvBand(lang_), {f[0]})};
        }
        row.group = GroupNumber(f[1]);
        if (row.group < 1) {
            throw RowError{FillArgs(texts::TxtCsvGroup(lang_), {f[1]})};
        }
        auto chn = WholeNumber(f[2]);
        if (!chn || *chn < 1 || *chn > kSlots) {
            throw RowError{FillArgs(texts::TxtCsvChannel(lang_), {f[2]})};
        }
        row.chn = *chn;

        // Null for a channel not yet in the group; then every field must pass its list or range
        // check, because there is no current text to match.
        const ChannelRec* existing = FindChannel(doc_, row.band, row.group, row.chn);

        parseFrequency(row, f[3], existing);
        // Without an existing channel, -1 and the empty text make listField skip the keep-as-is
        // path.
        row.tsq = listField("TSQ", f[4], ToneSquelchList(), existing ? existing->Tsq : -1,
                            existing ? TsqText(existing->Tsq) : "");
        static const std::vector<std::string> rep = {"OFF", "+", "-"};
        static const std::vector<std::string> offOn = {"OFF", "ON"};
        row.rep = listField("REP", f[5], rep, existing ? existing->Rep : -1,
                            existing ? RepText(existing->Rep) : "");
        row.pub = listField("Public", f[6], offOn, existing ? existing->Public : -1,
                            existing ? OffOnText(existing->Public) : "");
        row.busy = listField("Busy", f[7], offOn, existing ? existing->Busy : -1,
                             existing ? OffOnText(existing->Busy) : "");
        row.hiCut = listField("HiCut", f[8], offOn, existing ? existing->HiCut : -1,
                              existing ? OffOnText(existing->HiCut) : "");
        row.roger = parseRoger(f[9], existing);
        return row;
    }

private:
    // Checks run in this order: the exact shown text, then the empty text, then a number that
    // formats to the shown text, and only then the band's own rules. So an unchanged frequency is
    // never checked again, even one those rules would refuse.
    void parseFrequency(Row& row, const std::string& text, const ChannelRec* existing) {
        const std::string shown = existing ? FreqText(doc_, *existing) : std::string();
        if (existing && text == shown) {
            row.freqDisplay = shown;
            return;
        }
        // An empty field is accepted only for the emergency group. It marks the row changed with
        // an empty display, which clears the frequency.
        if (text.empty()) {
            if (row.group != kEmergencyGroup) {
                throw RowError{texts::TxtCsvFreqMissing.str(lang_)};
            }
            row.freqChanged = true;
            return;
        }
        auto value = ParseNumber(text);
        if (!value) {
            throw RowError{FillArgs(texts::TxtCsvFreqNotNumber(lang_), {text})};
        }
        const std::string display = FormatFreq(*value);
        // Covers the same value written another way. The number is reformatted, and if it shows as
        // the stored text the record keeps that text.
        if (existing && display == shown) {
            row.freqDisplay = shown;
            return;
        }
        // FrequencyRefusal gets the text as typed, not the reformatted display.
        if (auto reason = FrequencyRefusal(row.band, text, lang_)) {
            throw RowError{std::move(*reason)};
        }
        row.freqChanged = true;
        row.freqDisplay = display;
    }

    // The index of text in list; a text equal to what the channel already
    // shows keeps its value, even one the list cannot show.
    int listField(const std::string& name, const std::string& text,
                  const std::vector<std::string>& list, int current,
                  const std::string& currentText) {
        // Either test means the channel exists. An existing channel always has a nonempty
        // currentText, because even -1 shows as "-1", so a stored 99 beyond the list keeps 99 when
        // the row says "99".
        if (current >= 0 || !currentText.empty()) {
            if (text == currentText) {
                return current;
            }
        }
        // The comparison is exact and case-sensitive, so "on" is refused where "ON" is listed; the
        // result is the list index.
        auto it = std::find(list.begin(), list.end(), text);
        if (it == list.end()) {
            throw RowError{FillArgs(texts::TxtCsvNotInList(lang_), {name, text})};
        }
        return static_cast<int>(it - list.begin());
    }

    // The current text keeps the stored value, and "OFF" gives 0. Any other text must be a whole
    // number from 1 to kToneSeqs, and ValidSequenceOrZero must give that same number back.
    int parseRoger(const std::string& text, const ChannelRec* existing) {
        if (existing && text == RogerText(existing->RogerTone)) {
            return existing->RogerTone;
        }
        if (text == "OFF") {
            return 0;
        }
        auto n = WholeNumber(text);
        if (!n || *n < 1 || *n > kToneSeqs) {
            throw RowError{FillArgs(texts::TxtCsvRoger(lang_), {text})};
        }
        if (ValidSequenceOrZero(doc_, *n) != *n) {
            throw RowError{FillArgs(texts::TxtCsvRogerInvalid(lang_), {text})};
        }
        return *n;
    }

    const Document& doc_;
    int lang_;
};

// The frequency is written only when it changed, so an unchanged row leaves the stored frequency
// text as it was. Every other field is written each time, narrowed to int16_t from a list index or
// from the value already stored.
void ApplyFields(ChannelRec& rec, const Row& row) {
    if (row.freqChanged) {
        SetChannelRxFreq(rec, 1, row.freqDisplay);
    }
    rec.Tsq = static_cast<int16_t>(row.tsq);
    rec.Rep = static_cast<int16_t>(row.rep);
    rec.Public = static_cast<int16_t>(row.pub);
    rec.Busy = static_cast<int16_t>(row.busy);
    rec.HiCut = static_cast<int16_t>(row.hiCut);
    rec.RogerTone = static_cast<int16_t>(row.roger);
}

// Each group is rebuilt from the rows in order, and channels the rows do not name are dropped. The
// old records are copied first because the count is reset and slots are rewritten in the new
// order. For example, writing slot 1 from what was slot 3 would otherwise overwrite the record
// that slot 1 held.
void ApplyGroup(Document& doc, int band, int group, const std::vector<Row>& rows) {
    // The clamp bounds a damaged count: a negative count reads as 0, and a count above kSlots
    // reads as kSlots.
    const int count = std::clamp<int>(doc.ChCount(band, group), 0, kSlots);
    std::vector<ChannelRec> old;
    for (int k = 1; k <= count; ++k) {
        old.push_back(doc.ChannelData(band, k, group));
    }
    doc.ChCount(band, group) = 0;
    for (const Row& row : rows) {
        auto it = std::find_if(old.begin(), old.end(),
                               [&](const ChannelRec& r) { return r.ChNo == row.chn; });
        if (it != old.end()) {
            const int slot = ++doc.ChCount(band, group);
            doc.ChannelData(band, slot, group) = *it;
        } else {
            AppendChannel(doc, row.chn, band, group, row.freqDisplay);
        }
        // Writes into the slot at the group's current count. This relies on both branches leaving
        // the row's record in the last counted slot.
        ApplyFields(doc.ChannelData(band, doc.ChCount(band, group), group), row);
    }
    // As in the channel window, only adding or removing channels moves the
    // references; a group listed as it was keeps them, even odd ones.
    std::vector<int> before;
    for (const ChannelRec& r : old) {
        before.push_back(r.ChNo);
    }
    std::vector<int> after;
    for (const Row& row : rows) {
        after.push_back(row.chn);
    }
    // Both lists are sorted so that a reordering counts as no change: {3,1,2} and {1,2,3} are
    // equal, and no references are revalidated.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    if (before != after) {
        RevalidateGroupRefs(doc, band, group);
    }
}

}  // namespace

// The fields follow the column order of kCsvHeader.
std::vector<std::string> CsvRowFields(const Document& doc, int band, const std::string& group,
                                      const ChannelRec& rec) {
    return {BandName(band),           group,
            std::to_string(rec.ChNo), FreqText(doc, rec),
            TsqText(rec.Tsq),         RepText(rec.Rep),
            OffOnText(rec.Public),    OffOnText(rec.Busy),
            OffOnText(rec.HiCut),     RogerText(rec.RogerTone)};
}

// Fields are joined with commas and CsvField quotes only those that need it, so an empty list
// gives an empty line.
std::string JoinCsvLine(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += CsvField(fields[i]);
    }
    return out;
}

// Each band lists its groups 1..kGroups, each with its counted slots in order, followed by that
// band's emergency channel. The group column is GroupLetter of the group number.
std::string ExportCsv(const Document& doc, const ChannelPlan* plan) {
    std::string out = kCsvHeader;
    out += plan != nullptr ? ",Plan\n" : "\n";
    const auto row = [&](int band, int group, const ChannelRec& rec) {
        std::vector<std::string> fields = CsvRowFields(doc, band, GroupLetter(group), rec);
        if (plan != nullptr) {
            // The plan label is looked up from the stored receive frequency text, not from the
            // shown frequency.
            fields.push_back(PlanLabelOf(*plan, rec.RxFreq.str()));
        }
        out += JoinCsvLine(fields);
        out += '\n';
    };
    for (int b = 0; b < kBands; ++b) {
        for (int g = 1; g <= kGroups; ++g) {
            // The clamp bounds a damaged count: a negative count exports nothing, and a count
            // above kSlots exports kSlots rows.
            const int count = std::clamp<int>(doc.ChCount(b, g), 0, kSlots);
            for (int k = 1; k <= count; ++k) {
                row(b, g, doc.ChannelData(b, k, g));
            }
        }
        row(b, kEmergencyGroup, doc.RadioData.EmgCh[static_cast<std::size_t>(b)]);
    }
    return out;
}

namespace {

// Walks a CSV text field by field, counting lines as it goes so that every
// record and every error names the line a spreadsheet shows.
class CsvReader {
public:
    // The reader holds a reference to text, which must outlive it. The cursor starts after a
    // leading three-byte UTF-8 byte-order mark when one is there.
    CsvReader(const std::string& text, int lang) : text_(text), lang_(lang) {
        i_ = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    }

    // Each record collects fields until a line break or the end of the text. After a comma another
    // field always follows, so "a," gives two fields. An unclosed quote stops reading and returns
    // the records read so far, with the error placed on the line where the quote opened.
    CsvRecords read() {
        CsvRecords out;
        while (i_ < text_.size()) {
            CsvRecord record;
            record.line = line_;
            bool anyQuoted = false;
            while (true) {
                std::string field;
                // A position below the text size means an opening quote was found; the size itself
                // means the field is not quoted.
                const std::size_t k = quoteAfterBlanks();
                if (k < text_.size()) {
                    anyQuoted = true;
                    if (!readQuoted(k, field)) {
                        out.error = CsvError{openedAt_, texts::TxtCsvOpenQuote.str(lang_)};
                        return out;
                    }
                } else {
                    // An unquoted field keeps its blanks and any quote inside it, as in a"b, until
                    // the next comma or line break.
                    while (i_ < text_.size() && text_[i_] != ',' && !isBreak(text_[i_])) {
                        field += text_[i_++];
                    }
                }
                record.fields.push_back(std::move(field));
                if (i_ < text_.size() && text_[i_] == ',') {
                    ++i_;
                    continue;
                }
                if (i_ < text_.size()) {
                    lineBreak();
                }
                break;
            }
            // A line of blanks only, such as "   ", is skipped, but a line holding "" was quoted
            // and stays as a record with one empty field.
            const bool blank =
                !anyQuoted && record.fields.size() == 1 && Trim(record.fields[0]).empty();
            if (!blank) {
                out.records.push_back(std::move(record));
            }
        }
        return out;
    }

private:
    static bool isBreak(char ch) { return ch == '\r' || ch == '\n'; }

    // Consumes a line break at the cursor (CRLF, LF or CR), counting the line.
    void lineBreak() {
        // CRLF counts as one line break and one line, as do LF and CR alone.
        if (text_[i_] == '\r' && i_ + 1 < text_.size() && text_[i_ + 1] == '\n') {
            ++i_;
        }
        ++i_;
        ++line_;
    }

    // Where an opening quote stands after blanks (blanks before it are not
    // part of the field), or the text's end when the field is not quoted.
    std::size_t quoteAfterBlanks() const {
        // Only spaces and tabs may stand before the opening quote, so "  \"a\"" is quoted while "
        // a\"" is read as plain text.
        std::size_t k = i_;
        while (k < text_.size() && (text_[k] == ' ' || text_[k] == '\t')) {
            ++k;
        }
        return k < text_.size() && text_[k] == '"' ? k : text_.size();
    }

    // A quoted field opened at quote; false when its closing quote is missing.
    bool readQuoted(std::size_t quote, std::string& field) {
        // The line is recorded before reading, so an unclosed quote reports the line it opened on,
        // not the last line.
        openedAt_ = line_;
        i_ = quote + 1;
        bool closed = false;
        while (i_ < text_.size()) {
            if (text_[i_] == '"') {
                // A doubled quote inside the field gives one quote character.
                if (i_ + 1 < text_.size() && text_[i_ + 1] == '"') {
                    field += '"';
                    i_ += 2;
                    continue;
                }
                ++i_;
                closed = true;
                break;
            }
            if (isBreak(text_[i_])) {
                // Kept as written, but counted so later lines keep their numbers.
                const std::size_t from = i_;
                lineBreak();
                field.append(text_, from, i_ - from);
                continue;
            }
            field += text_[i_++];
        }
        if (!closed) {
            return false;
        }
        // What follows the closing quote up to the comma is kept, as
        // spreadsheets keep it; blanks are dropped.
        while (i_ < text_.size() && text_[i_] != ',' && !isBreak(text_[i_])) {
            if (text_[i_] != ' ' && text_[i_] != '\t') {
                field += text_[i_];
            }
            ++i_;
        }
        return true;
    }

    // line_ counts from 1, and openedAt_ holds the line of the last opening quote, which the
    // open-quote error reports.
    const std::string& text_;
    const int lang_;
    std::size_t i_ = 0;
    int line_ = 1;
    int openedAt_ = 1;
};

}  // namespace

CsvRecords ReadCsvRecords(const std::string& text, int lang) {
    return CsvReader(text, lang).read();
}

// ParseRows uses this on kCsvHeader to get the header fields to compare; a text with no record
// gives an empty list.
std::vector<std::string> TrimmedCsvFields(const std::string& text) {
    CsvRecords read = ReadCsvRecords(text);
    if (read.records.empty()) {
        return {};
    }
    std::vector<std::string> fields = std::move(read.records.front().fields);
    for (auto& f : fields) {
        f = Trim(f);
    }
    return fields;
}

// Every row is parsed against the document before anything changes, and any error returns all
// errors with the document untouched. Rows are numbered from 1. Rows naming the same channel are
// not refused here; each is applied in turn to the same record.
std::vector<CsvError> MergeCsvRows(Document& doc, const std::vector<std::vector<std::string>>& rows,
                                   int lang) {
    std::vector<CsvError> errors;
    std::vector<Row> parsed;
    RowParser parser(doc, lang);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        try {
            parsed.push_back(parser.parse(static_cast<int>(i) + 1, rows[i]));
        } catch (const RowError& e) {
            errors.push_back({static_cast<int>(i) + 1, e.reason});
        }
    }
    if (!errors.empty()) {
        return errors;
    }
    // Groups that took new channels are sorted and deduplicated, so each is revalidated once,
    // after all rows are placed.
    std::vector<std::pair<int, int>> grown;
    for (const Row& row : parsed) {
        // Only the values are applied here; the emergency record's ChNo stays as it was, unlike in
        // ApplyRows.
        if (row.group == kEmergencyGroup) {
            ApplyFields(doc.RadioData.EmgCh[static_cast<std::size_t>(row.band)], row);
            continue;
        }
        // A slot of 0 means the channel is absent. The slot is looked up again after appending,
        // because the append may not have found room.
        int slot = FindChannelSlot(doc, row.chn, row.band, row.group);
        if (slot == 0) {
            AppendChannel(doc, row.chn, row.band, row.group, row.freqDisplay);
            slot = FindChannelSlot(doc, row.chn, row.band, row.group);
            grown.emplace_back(row.band, row.group);
        }
        // A damaged group counted as full takes no new channel.
        if (slot > 0) {
            ApplyFields(doc.ChannelData(row.band, slot, row.group), row);
        }
    }
    std::sort(grown.begin(), grown.end());
    grown.erase(std::unique(grown.begin(), grown.end()), grown.end());
    for (const auto& [band, group] : grown) {
        RevalidateGroupRefs(doc, band, group);
    }
    return errors;
}

namespace {

// The rows of an import, checked against each other; nothing when any is refused.
std::vector<CsvError> ParseRows(const Document& doc, const std::string& csv, int lang,
                                std::vector<Row>& rows) {
    std::vector<CsvError> errors;
    bool headerSeen = false;
    RowParser parser(doc, lang);
    const std::string headerError = FillArgs(texts::TxtCsvHeader(lang), {kCsvHeader});
    // These maps record the line where each channel or emergency channel first appears, for the
    // duplicate message.
    std::map<std::tuple<int, int, int>, int> firstLine;  // (band, group, chn) -> line
    std::map<int, int> emergencyLine;                    // band -> line

    CsvRecords read = ReadCsvRecords(csv, lang);
    for (CsvRecord& record : read.records) {
        const int lineNo = record.line;
        auto& fields = record.fields;
        if (!headerSeen) {
            headerSeen = true;
            for (auto& f : fields) {
                f = Trim(f);
            }
            if (fields != TrimmedCsvFields(kCsvHeader)) {
                errors.push_back({lineNo, headerError, true});
                return errors;
            }
            continue;
        }
        try {
            // Each row is parsed against the document as it was before the import, so "unchanged"
            // means unchanged from the document, not from an earlier row.
            Row row = parser.parse(lineNo, fields);
            if (row.group == kEmergencyGroup) {
                auto [it, fresh] = emergencyLine.emplace(row.band, lineNo);
                if (!fresh) {
                    throw RowError{FillArgs(texts::TxtCsvSecondEmergency(lang),
                                            {BandName(row.band), std::to_string(it->second)})};
                }
            } else {
                auto [it, fresh] =
                    firstLine.emplace(std::tuple(row.band, row.group, row.chn), lineNo);
                if (!fresh) {
                    throw RowError{FillArgs(texts::TxtCsvTwice(lang),
                                            {std::to_string(row.chn), BandName(row.band),
                                             GroupLetter(row.group), std::to_string(it->second)})};
                }
            }
            // Only rows that pass parsing and both duplicate checks are kept.
            rows.push_back(row);
        } catch (const RowError& e) {
            errors.push_back({lineNo, e.reason});
        }
    }
    if (read.error) {
        errors.push_back(*read.error);
    }
    // When the reader failed before any record, its error stands alone and no header error is
    // added.
    if (!headerSeen && !read.error) {
        errors.push_back({1, headerError, true});
    }
    return errors;
}

// Each group named by the rows is replaced by them, in the order first named.
void ApplyRows(Document& doc, const std::vector<Row>& rows) {
    // Emergency channels take the row's values and its channel number directly. Other rows are
    // grouped, and groups the file does not name stay untouched.
    std::vector<std::pair<int, int>> order;  // groups in order of first mention
    std::map<std::pair<int, int>, std::vector<Row>> byGroup;
    for (const Row& row : rows) {
        if (row.group == kEmergencyGroup) {
            ApplyFields(doc.RadioData.EmgCh[static_cast<std::size_t>(row.band)], row);
            doc.RadioData.EmgCh[static_cast<std::size_t>(row.band)].ChNo =
                static_cast<int16_t>(row.chn);
            continue;
        }
        auto key = std::pair(row.band, row.group);
        if (byGroup.find(key) == byGroup.end()) {
            order.push_back(key);
        }
        byGroup[key].push_back(row);
    }
    for (const auto& [band, group] : order) {
        ApplyGroup(doc, band, group, byGroup[{band, group}]);
    }
    // Runs once after all groups are rebuilt.
    SettleReferences(doc);
}

// Counts the rows per band and group, listing groups in order of first appearance. Emergency rows
// count under kEmergencyGroup.
CsvImportSummary Summarize(const std::vector<Row>& rows) {
    CsvImportSummary summary;
    summary.channels = static_cast<int>(rows.size());
    for (const Row& row : rows) {
        auto it = std::find_if(
            summary.groups.begin(), summary.groups.end(),
            [&](const ImportedGroup& g) { return g.band == row.band && g.group == row.group; });
        if (it == summary.groups.end()) {
            it = summary.groups.insert(summary.groups.end(), {row.band, row.group, 0});
        }
        ++it->channels;
    }
    return summary;
}

}  // namespace

// Nothing is changed unless every row passes, and summary is written only on success.
std::vector<CsvError> ImportCsv(Document& doc, const std::string& csv, int lang,
                                CsvImportSummary* summary) {
    std::vector<Row> rows;
    std::vector<CsvError> errors = ParseRows(doc, csv, lang, rows);
    if (!errors.empty()) {
        return errors;
    }
    ApplyRows(doc, rows);
    if (summary != nullptr) {
        *summary = Summarize(rows);
    }
    return errors;
}

}  // namespace halvoric
