/*
 * Checks the reader and writer for CHIRP-style CSV channel files against a CoreTest document.
 * Import fills one chosen band and group in the file's row order. Any refused row is reported with
 * its line and reason, in English or Chinese, and leaves the document as it was. A
 * ChirpImportSummary collects the dropped columns, the access-tone rows and zero-based numbering
 * for ChirpImportNotes. The helpers read fixture files and turn a group into Shown values, so
 * checks compare the text the channel window displays rather than stored fields. Export is checked
 * column by column with a plain comma splitter, and by a round trip through import into another
 * group.
 */
#include "engine/document/chirp_csv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <tuple>

#include "build_paths.h"
#include "engine/document/document_fixture.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"

namespace halvoric::testing {
namespace {

// Binary mode keeps CRLF line ends as they are in the fixture. A missing or empty file is flagged
// as a non-fatal failure, but the empty string is still returned and the test goes on with it.
std::string ReadTestFile(const std::string& name) {
    std::ifstream in(std::string(build::kTestDataDir) + "/chirp/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    EXPECT_FALSE(out.str().empty()) << name;
    return out.str();
}

// A channel as the channel window shows it.
struct Shown {
    // The record's ChNo, not its slot. freq is the four-decimal text FreqFromStored gives (e.g.
    // "29.6000"), tsq is the tone-list entry at the record's Tsq index, and rep is Rep as stored.
    int chn;
    std::string freq;
    std::string tsq;
    int rep;
    // Memberwise equality lets EXPECT_EQ compare whole vectors of Shown, and the operator<< below
    // lets gtest print a mismatching element.
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << s.chn << ' ' << s.freq << ' ' << s.tsq << " rep " << s.rep;
}

// Slots run from 1 to ChCount(band, group). Note that ChannelData takes (band, slot, group) while
// ChCount takes (band, group). Tsq is used directly as an index into ToneSquelchList.
std::vector<Shown> GroupShown(const Document& doc, int band, int group) {
    std::vector<Shown> out;
    for (int k = 1; k <= doc.ChCount(band, group); ++k) {
        const ChannelRec& rec = doc.ChannelData(band, k, group);
        out.push_back({rec.ChNo, FreqFromStored(doc, rec.RxFreq.str()),
                       ToneSquelchList()[static_cast<std::size_t>(rec.Tsq)], rec.Rep});
    }
    return out;
}

// Tests use ctx from CoreTest. ctx.doc is the document every import writes into.
class ChirpCsvTest : public CoreTest {};

// One fixture file, the band and group it is imported into, the channels expected there in slot
// order, and the column names the summary should report as dropped.
struct AcceptedFile {
    const char* file;
    int band;
    int group;
    std::vector<Shown> channels;
    std::vector<std::string> dropped;
};

// Each case first resets with InitAll, so an earlier case's import cannot leak into this one. A
// neighbouring group of the same band is captured before the import and compared after it, which
// shows that import writes only the chosen group.
TEST_F(ChirpCsvTest, HandMadeFilesFillTheChosenGroupInFileOrder) {
    // In the first case channel 7 sits between 4 and 5, so slots follow the file's row order, not
    // the channel numbers. Rep 1 and 2 match Duplex "+" and "-", as the export test traces.
    const AcceptedFile cases[] = {
        {"hf_repeaters_crlf.csv",
         1,
         3,
         {{1, "29.6000", "Off", 0},
          {2, "29.6200", "88.5", 2},
          {3, "29.6400", "100.0", 2},
          {4, "29.6600", "D023N", 1},
          {7, "28.2000", "Off", 0},
          {5, "29.6800", "250.3", 2}},
         // FM and 5.00, as our own export writes them, are no loss.
         {"Name", "Power", "Comment", "Skip", "Mode"}},
        {"cb_club_dcs.csv",
         0,
         12,
         {{1, "26.9650", "Off", 0},
          {9, "27.0650", "D025N", 0},
          {19, "27.1850", "67.0", 0},
          {40, "27.4050", "D754N", 0}},
         {"Name", "Mode", "Comment"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        InitAll(ctx);
        Document& doc = ctx.doc;
        // Group 2 when the chosen group is 1, otherwise group 1.
        const auto otherGroup = GroupShown(doc, c.band, c.group == 1 ? 2 : 1);
        ChirpImportSummary summary;
        const auto errors =
            ImportChirpCsv(doc, ReadTestFile(c.file), c.band, c.group, kEnglish, &summary);
        // The message after << is only evaluated when the assertion fails, so errors.front() is
        // never read on an empty vector.
        ASSERT_TRUE(errors.empty()) << errors.front().line << ": " << errors.front().reason;
        EXPECT_EQ(GroupShown(doc, c.band, c.group), c.channels);
        EXPECT_EQ(summary.channels, static_cast<int>(c.channels.size()));
        EXPECT_EQ(summary.dropped, c.dropped);
        EXPECT_EQ(GroupShown(doc, c.band, c.group == 1 ? 2 : 1), otherGroup);
    }
}

// The group starts with channel 9 alone, marked Public and Busy. The file also lists channel 9,
// and import matches it by channel number, so it keeps those flags. Channel 40 is new and takes
// the defaults.
TEST_F(ChirpCsvTest, ChannelsTheGroupHadKeepWhatTheFileCannotSay) {
    Document& doc = ctx.doc;
    // A zero count empties the group, so channel 9 is appended into slot 1.
    doc.ChCount(0, 4) = 0;
    AppendChannel(doc, 9, 0, 4, "27.0650");
    ChannelRec& had = doc.ChannelData(0, 1, 4);
    had.Public = 1;
    had.Busy = 1;
    had.RogerTone = 0;
    ASSERT_TRUE(ImportChirpCsv(doc, ReadTestFile("cb_club_dcs.csv"), 0, 4).empty());
    // FindChannelSlot searches by channel number; a result above 0 is the slot where that channel
    // was found.
    const int slot = FindChannelSlot(doc, 9, 0, 4);
    ASSERT_GT(slot, 0);
    EXPECT_EQ(doc.ChannelData(0, slot, 4).Public, 1);
    EXPECT_EQ(doc.ChannelData(0, slot, 4).Busy, 1);
    const int fresh = FindChannelSlot(doc, 40, 0, 4);
    ASSERT_GT(fresh, 0);
    EXPECT_EQ(doc.ChannelData(0, fresh, 4).Public, 0);
    EXPECT_EQ(doc.ChannelData(0, fresh, 4).Tsq, 142);  // D754N, the list's last
}

TEST_F(ChirpCsvTest, EveryRefusedRowIsNamedWithItsReasonAndNothingChanges) {
    for (int lang : {kEnglish, kChinese}) {
        SCOPED_TRACE(lang);
        const RadioDataRec radioBefore = ctx.doc.RadioData;
        const ChannelArray channelsBefore = ctx.doc.ChannelData;
        const auto errors = ImportChirpCsv(ctx.doc, ReadTestFile("refused_rows.csv"), 0, 1, lang);
        const std::vector<std::pair<int, std::string>> expected =
            lang == kEnglish
                ? std::vector<std::pair<
                      int,
                      std::string>>{{2, "Location '-1' is not a channel number from 1 to 40"},
                                    {4, "Duplex 'split' is not one the radio has"},
                                    {5, "Duplex 'off' is not one the radio has"},
                                    {6, "tone mode 'Cross' is not one the radio has"},
                                    {7, "CTCSS tone '69.3' is not one of the radio's 38 tones"},
                                    {8, "DCS polarity 'RN' is not normal (NN)"},
                                    {9, "DCS code '017' is not one of the radio's 104 codes"},
                                    {10, "frequency 146.520000 is outside the CB band"},
                                    {11, "frequency 27.187500 is not on the 5 kHz channel step"},
                                    {12,
                                     "channel 1 of CB group A is listed twice (first on line 3)"},
                                    {13, "Location '41' is not a channel number from 1 to 40"}}
                : std::vector<std::pair<int, std::string>>{{2, "位置“-1”"},
                                                           {4, "双工方式“split”"},
                                                           {5, "双工方式“off”"},
                                                           {6, "亚音模式“Cross”"},
                                                           {7, "CTCSS亚音“69.3”"},
                                                           {8, "DCS极性“RN”"},
                                                           {9, "DCS码“017”"},
                                                           {10, "频率146.520000超出CB频段"},
                                                           {11, "频率27.187500不在5 kHz信道步进上"},
                                                           {12, "第3行"},
                                                           {13, "位置“41”"}};
        // The size assertion stops before errors[i] could be read past its end.
        ASSERT_EQ(errors.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(errors[i].line, expected[i].first);
            // The English reasons are checked in full through substring search. The Chinese ones
            // are checked only by a telling fragment.
            EXPECT_NE(errors[i].reason.find(expected[i].second), std::string::npos)
                << errors[i].reason;
        }
        EXPECT_EQ(ctx.doc.RadioData, radioBefore);
        EXPECT_EQ(ctx.doc.ChannelData, channelsBefore);
    }
}

TEST_F(ChirpCsvTest, FilesWithoutChannelsOrColumnsAreRefused) {
    const std::tuple<std::string, int, std::string> cases[] = {
        {"Location,Name,Frequency\r\n\r\n", 1, "the file lists no channels"},
        {"\nLocation,Name,Duplex\n1,A,\n", 2, "the header has no Frequency column"},
        {"", 1, "the header has no Location column"},
    };
    for (const auto& [text, line, reason] : cases) {
        SCOPED_TRACE(text);
        const ChannelArray before = ctx.doc.ChannelData;
        const auto errors = ImportChirpCsv(ctx.doc, text, 0, 1);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].line, line);
        EXPECT_EQ(errors[0].reason, reason);
        EXPECT_EQ(ctx.doc.ChannelData, before);
    }
}

// A UTF-8 byte-order mark and a blank line before the header do not hide the format. The program's
// own kCsvHeader is not taken for CHIRP. A Location column alone is enough to recognise it, while
// Frequency alone is not.
TEST_F(ChirpCsvTest, TheFormatIsKnownByItsHeader) {
    EXPECT_TRUE(IsChirpCsv("\xEF\xBB\xBF\r\n" + std::string(kChirpHeader) + "\r\n"));
    EXPECT_TRUE(IsChirpCsv(ReadTestFile("cb_club_dcs.csv")));
    EXPECT_FALSE(IsChirpCsv(std::string(kCsvHeader) + "\n"));
    // Known by Location alone, so that a missing column can be named.
    EXPECT_TRUE(IsChirpCsv("Location,Name\n"));
    EXPECT_FALSE(IsChirpCsv("Name,Frequency\n"));
}

// Splits on commas only, as a spreadsheet's simplest reader does.
std::vector<std::vector<std::string>> PlainRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Every exported line is expected to end in CRLF. The CR is cut off before the line is
        // split.
        EXPECT_EQ(line.back(), '\r');
        line.pop_back();
        std::vector<std::string> fields;
        // The extra comma makes getline yield a final empty field. Without it, a row ending in
        // empty columns would come back short.
        std::istringstream cells(line + ",");
        std::string cell;
        while (std::getline(cells, cell, ',')) {
            fields.push_back(cell);
        }
        rows.push_back(fields);
    }
    return rows;
}

// Channels 5, 12 and 3 are appended in that order, and the export keeps slot order. For example,
// slot 1 has Tsq 9 and Rep 1, giving Tone TSQL with 91.5 in both tone columns, Duplex "+" and
// Offset 0.100000. Slot 2 has a DCS entry, giving Tone DTCS with DtcsCode 025 while the tone
// columns show 88.5. Rep 0 gives an empty Duplex and 0.000000. Name joins band, group letter and a
// two-digit channel number, as in CB-B-05.
TEST_F(ChirpCsvTest, ExportHoldsEveryDocumentedColumnInEveryRow) {
    Document& doc = ctx.doc;
    doc.ChCount(0, 2) = 0;
    AppendChannel(doc, 5, 0, 2, "27.0150");
    AppendChannel(doc, 12, 0, 2, "27.1150");
    AppendChannel(doc, 3, 0, 2, "26.9850");
    doc.ChannelData(0, 1, 2).Tsq = 9;  // 91.5
    doc.ChannelData(0, 1, 2).Rep = 1;
    doc.ChannelData(0, 2, 2).Tsq = 40;  // D025N
    doc.ChannelData(0, 2, 2).Rep = 2;
    doc.ChannelData(0, 3, 2).Tsq = 0;
    const auto rows = PlainRows(ExportChirpCsv(doc, 0, 2));
    // One header row plus the three channels.
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::string> header = {
        "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
        "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
        "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};
    EXPECT_EQ(rows[0], header);
    using R = std::vector<std::string>;
    const R expected[] = {
        {"5",    "CB-B-05", "27.015000", "+",   "0.100000",   "TSQL", "91.5",
         "91.5", "023",     "NN",        "023", "Tone->Tone", "FM",   "5.00",
         "",     "",        "",          "",    "",           "",     ""},
        {"12",   "CB-B-12", "27.115000", "-",   "0.100000",   "DTCS", "88.5",
         "88.5", "025",     "NN",        "025", "Tone->Tone", "FM",   "5.00",
         "",     "",        "",          "",    "",           "",     ""},
        {"3",    "CB-B-03", "26.985000", "",    "0.000000",   "",   "88.5",
         "88.5", "023",     "NN",        "023", "Tone->Tone", "FM", "5.00",
         "",     "",        "",          "",    "",           "",   ""},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(rows[i + 1], expected[i]);
    }
}

// The round trip runs through HF band 1. It exports group 5, imports the text into group 9 and
// expects the same Shown list, which covers Tsq values at both ends of the tone list and all three
// Rep values.
TEST_F(ChirpCsvTest, ExportThenImportGivesTheSameChannels) {
    Document& doc = ctx.doc;
    doc.ChCount(1, 5) = 0;
    const std::tuple<int, const char*, int, int> channels[] = {{40, "29.6900", 38, 2},
                                                               {1, "28.0000", 0, 0},
                                                               {17, "28.5550", 142, 1},
                                                               {2, "28.0050", 1, 0}};
    for (const auto& [chn, freq, tsq, rep] : channels) {
        AppendChannel(doc, chn, 1, 5, freq);
        // After AppendChannel the new channel is the group's last slot, which is ChCount.
        ChannelRec& rec = doc.ChannelData(1, doc.ChCount(1, 5), 5);
        rec.Tsq = static_cast<int16_t>(tsq);
        rec.Rep = static_cast<int16_t>(rep);
    }
    const auto exported = GroupShown(doc, 1, 5);
    const std::string csv = ExportChirpCsv(doc, 1, 5);
    ChirpImportSummary summary;
    ASSERT_TRUE(ImportChirpCsv(doc, csv, 1, 9, kEnglish, &summary).empty());
    EXPECT_EQ(GroupShown(doc, 1, 9), exported);
    // Name, Mode and TStep hold what we wrote ourselves: nothing to note.
    EXPECT_EQ(summary.dropped, std::vector<std::string>{});
    EXPECT_EQ(ChirpImportNotes(summary, kEnglish), std::vector<std::string>{});
}

// The CHIRP columns up to Mode. Tests build their rows against this header.
const std::string kToneHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode\n";

// The row with an empty Tone gives Off. Tone takes rToneFreq (71.9), TSQL takes cToneFreq (94.8),
// and DTCS takes DtcsCode 054 as D054N, ignoring RxDtcsCode 131. Duplex "-" and "+" become Rep 2
// and 1.
TEST_F(ChirpCsvTest, EachToneModeTakesItsOwnColumn) {
    // Every tone column holds another value, so that reading the wrong one shows.
    const std::string columns = ",71.9,94.8,054,NN,131,Tone->Tone,FM\n";
    const std::string csv = kToneHeader + "1,,27.0150,,0.000000," + columns +
                            "2,,27.0250,-,0.100000,Tone" + columns + "3,,27.0350,+,0.100000,TSQL" +
                            columns + "4,,27.0450,,0.000000,DTCS" + columns;
    ChirpImportSummary summary;
    ASSERT_TRUE(ImportChirpCsv(ctx.doc, csv, 0, 6, kEnglish, &summary).empty());
    const std::vector<Shown> expected = {{1, "27.0150", "Off", 0},
                                         {2, "27.0250", "71.9", 2},
                                         {3, "27.0350", "94.8", 1},
                                         {4, "27.0450", "D054N", 0}};
    EXPECT_EQ(GroupShown(ctx.doc, 0, 6), expected);
    // An access tone turned into tone squelch is said once, with its rows.
    EXPECT_EQ(summary.accessToneLines, std::vector<int>{3});
    const auto notes = ChirpImportNotes(summary, kEnglish);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("Tone mode Tone"), std::string::npos) << notes[0];
    EXPECT_NE(notes[0].find("these lines of the file: 3."), std::string::npos) << notes[0];
    EXPECT_NE(ChirpImportNotes(summary, kChinese)[0].find("文件中以下各行的亚音模式Tone"),
              std::string::npos);
}

// Because some Location is 0, every Location is shifted up by one: 0 becomes 1, 39 becomes 40, and
// 7 becomes 8. The summary marks the file as fromZero.
TEST_F(ChirpCsvTest, LocationsFromZeroAreNumberedFromOne) {
    const std::string csv = kToneHeader + "0,,27.0150,,,,,,,,,,\n" + "39,,27.0250,,,,,,,,,,\n" +
                            "7,,27.0350,,,,,,,,,,\n";
    ChirpImportSummary summary;
    ASSERT_TRUE(ImportChirpCsv(ctx.doc, csv, 0, 2, kEnglish, &summary).empty());
    const std::vector<Shown> expected = {
        {1, "27.0150", "Off", 0}, {40, "27.0250", "Off", 0}, {8, "27.0350", "Off", 0}};
    EXPECT_EQ(GroupShown(ctx.doc, 0, 2), expected);
    EXPECT_TRUE(summary.fromZero);
    EXPECT_EQ(ChirpImportNotes(summary, kEnglish),
              std::vector<std::string>{"The file numbers its Locations from 0: each became the "
                                       "channel one above it (Location 0 is channel 1)."});

    // A file from 0 has no room for Location 40.
    const ChannelArray before = ctx.doc.ChannelData;
    const auto errors = ImportChirpCsv(ctx.doc, csv + "40,,27.0450,,,,,,,,,,\n", 0, 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 5);
    EXPECT_EQ(errors[0].reason,
              "Location '40' is not a channel number from 0 to 39 (the file numbers from 0)");
    EXPECT_EQ(ctx.doc.ChannelData, before);
}

TEST_F(ChirpCsvTest, ACommentOverTwoLinesIsOneRow) {
    const std::string csv =
        "Location,Frequency,Comment\r\n"
        "1,27.0150,\"Club net\r\nSundays 8pm\"\r\n"
        "2,27.0250,\"He said \"\"hi\"\", twice\"\r\n"
        "3,27.999,\r\n";
    const auto errors = ImportChirpCsv(ctx.doc, csv, 0, 3);
    // The rows after the comment keep their lines: the third row is line 5.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 5);
    EXPECT_EQ(errors[0].reason,
              "frequency 27.999 is not on the 5 kHz channel step (nearest 28.0000)");

    ChirpImportSummary summary;
    // The last "3," in the text starts the final row, so cutting there drops only that row. The
    // header has no Name or Mode columns, so Comment is the only column reported as dropped.
    ASSERT_TRUE(
        ImportChirpCsv(ctx.doc, csv.substr(0, csv.rfind("3,")), 0, 3, kEnglish, &summary).empty());
    const std::vector<Shown> expected = {{1, "27.0150", "Off", 0}, {2, "27.0250", "Off", 0}};
    EXPECT_EQ(GroupShown(ctx.doc, 0, 3), expected);
    EXPECT_EQ(summary.dropped, std::vector<std::string>{"Comment"});
}

// ChirpFileError gives the whole-file error before any import, here in Chinese, with wholeFile
// set. A complete header with a valid row gives none.
TEST_F(ChirpCsvTest, AFileWithoutAFrequencyColumnIsNamedForIt) {
    const std::string csv = "Location,Name,Duplex\n1,A,\n";
    ASSERT_TRUE(IsChirpCsv(csv));
    const auto error = ChirpFileError(csv, kChinese);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->reason, "标题行缺少Frequency列");
    EXPECT_TRUE(error->wholeFile);
    EXPECT_FALSE(ChirpFileError(kToneHeader + "1,,27.0150,,,,,,,,,,\n").has_value());
}

// Band 1 is HF. Each reason repeats the frequency text as written (27.999999 is not rounded to
// 28.0000) beside the band limits.
TEST_F(ChirpCsvTest, OutOfBandValuesArePrintedAsGiven) {
    const auto errors =
        ImportChirpCsv(ctx.doc, "Location,Frequency\n1,27.999999\n2,29.700000\n", 1, 1);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].reason, "frequency 27.999999 is outside the HF band 28.0000 - 29.6950 MHz");
    EXPECT_EQ(errors[1].reason, "frequency 29.700000 is outside the HF band 28.0000 - 29.6950 MHz");
}

}  // namespace
}  // namespace halvoric::testing
