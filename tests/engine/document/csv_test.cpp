/*
 * Tests the RFC 4180-style record reader ReadCsvRecords with JoinCsvLine, then the program's own
 * CSV import, then the report helpers that describe an import. Each record keeps the line it
 * starts on, so a quoted line break shifts the numbers of later records. Import errors give that
 * line and a reason in English or Chinese, and a refused import leaves ChannelData as it was. The
 * import summary lists groups in order of first mention with row counts. ImportedGroupsShort,
 * ImportedGroupsFull and SwitchedOffNote turn that list into the status line, its tooltip and a
 * note.
 */
#include "engine/document/csv.h"

#include <gtest/gtest.h>

#include "engine/document/document_fixture.h"
#include "engine/document/import_report.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"

namespace halvoric::testing {
namespace {

using Fields = std::vector<std::string>;

// Each expected record pairs the line it starts on with its fields.
struct RecordCase {
    const char* name;
    std::string text;
    std::vector<std::pair<int, Fields>> records;  // line, fields
};

TEST(CsvRecords, ReadAsRfc4180DefinesThem) {
    const RecordCase cases[] = {
        {"records end in CRLF",
         "aaa,bbb,ccc\r\nzzz,yyy,xxx\r\n",
         {{1, {"aaa", "bbb", "ccc"}}, {2, {"zzz", "yyy", "xxx"}}}},
        {"the last record without a line break",
         "aaa,bbb,ccc\r\nzzz,yyy,xxx",
         {{1, {"aaa", "bbb", "ccc"}}, {2, {"zzz", "yyy", "xxx"}}}},
        {"spaces belong to the field", "aaa, bbb ,ccc\r\n", {{1, {"aaa", " bbb ", "ccc"}}}},
        {"quoted fields", "\"aaa\",\"bbb\",\"ccc\"\r\n", {{1, {"aaa", "bbb", "ccc"}}}},
        {"a quoted line break, the next record counted after it",
         "\"aaa\",\"b\r\nbb\",\"ccc\"\r\nzzz,yyy,xxx\r\n",
         {{1, {"aaa", "b\r\nbb", "ccc"}}, {3, {"zzz", "yyy", "xxx"}}}},
        {"doubled quotes", "\"aaa\",\"b\"\"bb\",\"ccc\"\r\n", {{1, {"aaa", "b\"bb", "ccc"}}}},
        {"a quoted comma", "\"a,b\",c\n", {{1, {"a,b", "c"}}}},
        {"empty fields, quoted and not", ",\"\",\n", {{1, {"", "", ""}}}},
        {"LF and lone CR line ends", "a\nb\rc\r\n", {{1, {"a"}}, {2, {"b"}}, {3, {"c"}}}},
        {"byte-order mark and blank lines skipped",
         "\xEF\xBB\xBF"
         "a,b\n\n   \r\nc\n",
         {{1, {"a", "b"}}, {4, {"c"}}}},
        {"blanks before an opening quote", "a, \"b,c\"\n", {{1, {"a", "b,c"}}}},
        {"two quoted line breaks in one record",
         "1,\"x\n\ny\"\n2\n",
         {{1, {"1", "x\n\ny"}}, {4, {"2"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvRecords read = ReadCsvRecords(c.text);
        EXPECT_FALSE(read.error.has_value());
        std::vector<std::pair<int, Fields>> got;
        for (const CsvRecord& r : read.records) {
            got.emplace_back(r.line, r.fields);
        }
        EXPECT_EQ(got, c.records);
    }
}

TEST(CsvRecords, AQuoteLeftOpenIsReportedWhereItOpened) {
    for (int lang : {kEnglish, kChinese}) {
        const CsvRecords read = ReadCsvRecords("a,b\nc,\"d\ne,f\n", lang);
        ASSERT_EQ(read.records.size(), 1u);
        EXPECT_EQ(read.records[0].fields, (Fields{"a", "b"}));
        ASSERT_TRUE(read.error.has_value());
        EXPECT_EQ(read.error->line, 2);
        EXPECT_EQ(read.error->reason, lang == kEnglish
                                          ? "a quoted field opened on this line is not closed"
                                          : "此行开始的带引号字段没有结束");
    }
}

TEST(CsvRecords, JoinedFieldsReadBackAsWritten) {
    const Fields fields = {"plain", "a,b", "say \"hi\"", "two\r\nlines", "", " spaced "};
    const CsvRecords read = ReadCsvRecords(JoinCsvLine(fields) + "\r\n" + JoinCsvLine(fields));
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[0].fields, fields);
    EXPECT_EQ(read.records[1].fields, fields);
    EXPECT_EQ(read.records[1].line, 3);
}

class CsvImportTest : public CoreTest {};

TEST_F(CsvImportTest, QuotedFieldsAndLineBreaksKeepTheLineNumbers) {
    const std::string head = std::string(kCsvHeader) + "\r\n";
    // A quoted row is taken as its plain form would be.
    Document& doc = ctx.doc;
    // Every field of this row is quoted, and it must import as the plain row would.
    ASSERT_TRUE(ImportCsv(doc, head + "\"CB\",\"A\",\"7\",\"27.0650\",Off,OFF,OFF,OFF,OFF,OFF\r\n")
                    .empty());
    EXPECT_EQ(FreqFromStored(doc, doc.ChannelData(0, 1, 1).RxFreq.str()), "27.0650");
    EXPECT_EQ(doc.ChannelData(0, 1, 1).ChNo, 7);

    // A field over two lines is one row; the rows after it keep their lines.
    const ChannelArray before = doc.ChannelData;
    const auto errors = ImportCsv(doc, head + "CB,A,1,27.0150,\"Off\nOff\",OFF,OFF,OFF,OFF,OFF\n" +
                                           "CB,A,2,31.0000,Off,OFF,OFF,OFF,OFF,OFF\n");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].line, 2);
    EXPECT_EQ(errors[0].reason, "TSQ 'Off\nOff' is not in the list");
    EXPECT_EQ(errors[1].line, 4);
    EXPECT_EQ(doc.ChannelData, before);
}

// Reasons repeat the frequency as written. 27.12749 is inside the band but off the 5 kHz step, so
// its reason names the nearest step, 27.1250.
TEST_F(CsvImportTest, RefusedFrequenciesArePrintedAsGiven) {
    const std::string head = std::string(kCsvHeader) + "\n";
    const std::pair<std::string, std::string> cases[] = {
        {"HF,A,1,27.999999", "frequency 27.999999 is outside the HF band 28.0000 - 29.6950 MHz"},
        {"CB,A,1,27.12749",
         "frequency 27.12749 is not on the 5 kHz channel step (nearest 27.1250)"},
        {"HF,B,1,29.69501", "frequency 29.69501 is outside the HF band 28.0000 - 29.6950 MHz"},
    };
    for (const auto& [row, reason] : cases) {
        SCOPED_TRACE(row);
        const auto errors = ImportCsv(ctx.doc, head + row + ",Off,OFF,OFF,OFF,OFF,OFF\n");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].reason, reason);
    }
}

// Each entry is band, group and row count. HF C comes first because it is mentioned first, with 2
// rows. EMG maps to kEmergencyGroup.
TEST_F(CsvImportTest, SummaryCountsTheRowsOfEachGroupInOrderOfMention) {
    CsvImportSummary summary;
    const std::string csv = std::string(kCsvHeader) + "\n" +
                            "HF,C,2,29.6000,Off,OFF,OFF,OFF,OFF,OFF\n"
                            "CB,A,1,26.9650,Off,OFF,OFF,OFF,OFF,OFF\n"
                            "HF,C,3,29.6100,Off,OFF,OFF,OFF,OFF,OFF\n"
                            "HF,EMG,1,29.6200,Off,OFF,OFF,OFF,OFF,OFF\n";
    ASSERT_TRUE(ImportCsv(ctx.doc, csv, kEnglish, &summary).empty());
    EXPECT_EQ(summary.channels, 4);
    EXPECT_EQ(summary.groups,
              (std::vector<ImportedGroup>{{1, 3, 2}, {0, 1, 1}, {1, kEmergencyGroup, 1}}));
}

// The short form sorts by band and group, drops counts, joins consecutive letters with an en dash
// and puts EMG last. For example, CB groups 10, 11 and 12 give J–L after E. The full form adds
// counts in parentheses and separates bands with a semicolon, CB before HF whatever order it is
// given in.
TEST(ImportReport, GroupsShortForTheStatusLineAndInFullForItsTooltip) {
    const std::vector<std::pair<std::vector<ImportedGroup>, std::string>> cases = {
        {{{0, 2, 1}, {0, 1, 4}, {0, 3, 2}, {1, 1, 5}}, "CB A\u2013C, HF A"},
        {{{0, 1, 1}, {0, 2, 1}, {1, 3, 1}}, "CB A, B, HF C"},
        {{{0, 12, 1}, {0, 11, 1}, {0, 10, 1}, {0, kEmergencyGroup, 1}, {0, 5, 1}},
         "CB E, J\u2013L, EMG"},
    };
    for (const auto& [groups, shortForm] : cases) {
        EXPECT_EQ(ImportedGroupsShort(groups), shortForm);
    }
    EXPECT_EQ(ImportedGroupsFull({{1, kEmergencyGroup, 1}, {0, 2, 3}, {0, 1, 12}}),
              "CB A (12), B (3); HF EMG (1)");
}

TEST(ImportReport, ManyRefusedRowsListTwentyAndCountTheRest) {
    std::vector<CsvError> errors;
    for (int line = 2; line <= 26; ++line) {
        errors.push_back({line, "why " + std::to_string(line)});
    }
    const std::string csv = RefusedImportMessage(errors, false, kEnglish);
    EXPECT_EQ(csv.rfind("25 rows of the CSV file cannot be imported:\r\nLine 2: why 2\r\n", 0), 0u);
    EXPECT_NE(csv.find("Line 21: why 21\r\n... and 5 more rows\r\n\r\nNothing was imported."),
              std::string::npos)
        << csv;
    EXPECT_EQ(csv.find("Line 22:"), std::string::npos);
    const std::string zh = RefusedImportMessage(errors, true, kChinese);
    EXPECT_EQ(zh.rfind("CHIRP文件有25行无法导入：\r\n第2行：why 2\r\n", 0), 0u) << zh;
    EXPECT_NE(zh.find("……另有5行"), std::string::npos);
    EXPECT_EQ(RefusedImportMessage({{3, "why"}}, false, kEnglish),
              "Line 3 of the CSV file: why\r\nNothing was imported.");
}

// The count is of error rows, singular for one. An error flagged as whole-file gives "file
// refused" instead.
TEST(ImportReport, TheClosingLineCountsRowsNotTheFile) {
    const std::vector<CsvError> seven(7, CsvError{2, "x"});
    EXPECT_EQ(RefusedImportClosing(seven, kEnglish), "7 rows refused; nothing written");
    EXPECT_EQ(RefusedImportClosing(seven, kChinese), "7行被拒绝；未写入任何内容");
    EXPECT_EQ(RefusedImportClosing({{2, "x"}}, kEnglish), "1 row refused; nothing written");
    EXPECT_EQ(RefusedImportClosing({{1, "no rows", true}}, kEnglish),
              "file refused; nothing written");
}

// Group C is switched off before an import that also touches A and EMG. Only C is named, and the
// note quotes the switch name it is given. The import itself leaves GroupValid alone, and once C
// is on again the note is empty.
TEST_F(CsvImportTest, AGroupSwitchedOffIsNamedWithHowToSwitchItOn) {
    Document& doc = ctx.doc;
    doc.RadioData.Opt.GroupValid(0, 3) = 0;
    doc.RadioData.Opt.GroupValid(0, 1) = 1;
    CsvImportSummary summary;
    const std::string csv = std::string(kCsvHeader) + "\n" +
                            "CB,A,1,26.9650,Off,OFF,OFF,OFF,OFF,OFF\n"
                            "CB,C,1,26.9750,Off,OFF,OFF,OFF,OFF,OFF\n"
                            "CB,EMG,1,26.9850,Off,OFF,OFF,OFF,OFF,OFF\n";
    ASSERT_TRUE(ImportCsv(doc, csv, kEnglish, &summary).empty());
    EXPECT_EQ(SwitchedOffGroups(doc, summary), (std::vector<ImportedGroup>{{0, 3, 1}}));
    EXPECT_EQ(SwitchedOffNote(doc, summary, "the switch", kEnglish),
              "Switched off, so the radio does not use their channels: CB C. Switch a group on "
              "with the switch.");
    EXPECT_EQ(doc.RadioData.Opt.GroupValid(0, 3), 0) << "the import leaves the switch alone";
    doc.RadioData.Opt.GroupValid(0, 3) = 1;
    EXPECT_EQ(SwitchedOffNote(doc, summary, "the switch", kEnglish), "");
}

}  // namespace
}  // namespace halvoric::testing
