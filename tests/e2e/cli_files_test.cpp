// The command-line tool on files: new, info, dump, export/import, image, diff,
// and what it does with bad arguments and damaged files.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>

#include "e2e/cli_doc.h"
#include "e2e/cli_runner.h"
#include "engine/document/datafile.h"
#include "engine/link/image.h"
#include "engine/text/texts.h"

namespace halvoric::e2e {
namespace {

namespace fs = std::filesystem;

class CliFiles : public ScratchTest {};

TEST_F(CliFiles, NewWritesTheBuiltInDocumentThatInfoSummarises) {
    auto r = Cli({"new", "-o", path("d.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::file_size(path("d.dat")), kDataFileSize);
    EXPECT_EQ(fs::file_size(path("d.fre")), 24 * kChannelRecordSize);

    TestDoc expected;
    expected.builtIn();
    TestDoc written;
    ASSERT_TRUE(written.load(path("d.dat")));
    EXPECT_TRUE(CompareDocuments(expected.doc(), written.doc()).empty());

    r = Cli({"info", path("d.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    // info prints seven lines, and entries 0 and 3 of them are not checked here, so their wording
    // can change without failing this test.
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 7u) << r.out;
    EXPECT_EQ(lines[1], "Band: CB (25.6150 - 30.1050 MHz)");
    // rfind(prefix, 0) == 0 is a prefix test: the CB line must begin with groups A and B and name
    // L somewhere later, so any groups between them may vary.
    EXPECT_EQ(lines[2].rfind("CB groups in use: A (1 channel), B (1 channel)", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find("L (1 channel)"), std::string::npos);
    EXPECT_EQ(lines[4], "Weather channels in use: 1");
    EXPECT_EQ(lines[5], "  1: 155.00000 MHz, OFF, wide");
    EXPECT_EQ(lines[6], "Valid tone sequences: 1 2 3 4 5");
}

TEST_F(CliFiles, InfoListsOnlyGroupsInUseWithTheirCounts) {
    TestDoc d;
    d.varied();
    // Clearing one group's valid flag in band 1 removes that group from the HF line even though
    // the varied document may still hold channels for it.
    d.doc().RadioData.Opt.GroupValid(1, 2) = 0;
    // The built-in document already counts one weather channel as in use while it is OFF; this
    // adds a second record, switched on, at position 7.
    d.doc().RadioData.weather(7) = WxChRec{1, 162.55, 1, 0};
    // Recycle 0 drops sequence 2, so the valid list skips from 1 to 3.
    d.doc().RadioData.tone(2).Recycle = 0;
    d.save(path("v.dat"));
    auto r = Cli({"info", path("v.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("CB groups in use: A (3 channels), B (1 channel)"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("HF groups in use: A (1 channel), C (2 channels)"), std::string::npos)
        << r.out;
    // The trailing newline proves the count is the whole line and not the start of a longer
    // number.
    EXPECT_NE(r.out.find("Weather channels in use: 2\n"), std::string::npos);
    EXPECT_NE(r.out.find("  7: 162.55000 MHz, ON, narrow\n"), std::string::npos);
    EXPECT_NE(r.out.find("Valid tone sequences: 1 3 4 5\n"), std::string::npos);
}

TEST_F(CliFiles, DumpGivesEveryRecordByNameInRecordOrder) {
    TestDoc d;
    d.varied();
    d.doc().RadioData.weather(2) = WxChRec{1, 162.55, 1, 0};
    // 0.1 + 0.2 is not exactly 0.3 as a double, so the dump must print enough digits for the
    // parsed value to compare equal to the stored one.
    d.doc().RadioData.weather(3) = WxChRec{0, 0.1 + 0.2, 0, 1};
    // The explicit length 7 keeps the embedded NUL and the x after it; the stored field is eight
    // wide, so it reads back padded with one blank.
    d.doc().ChannelData(1, 1, 1).RxFreq = std::string("2\"8\\1\0x", 7);
    d.save(path("v.dat"));

    auto r = Cli({"dump", path("v.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    QJsonParseError error;
    const auto json = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject top = json.object();

    // Record order, which the parsed object cannot show.
    const char* const order[] = {"\"DataVersion\"", "\"CurBand\"", "\"CurGroup\"", "\"CurChannel\"",
                                 "\"ChCount\"",     "\"WxCh\"",    "\"Ident\"",    "\"Opt\"",
                                 "\"RBTone\"",      "\"EmgCh\"",   "\"Channels\""};
    // Each key must be found strictly after the previous one; starting at 0 works because the
    // opening brace always comes before the first key.
    std::size_t last = 0;
    for (const char* key : order) {
        const auto at = r.out.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key;
        last = at;
    }
    // The ordered list names all eleven members, so a count of 11 means the top object holds
    // nothing beyond them.
    EXPECT_EQ(top.size(), 11);
    EXPECT_LT(r.out.find("\"OptCode\""), r.out.find("\"GroupValid\""));
    EXPECT_LT(r.out.find("\"GroupEmgCh\""), r.out.find("\"Spare\""));

    EXPECT_EQ(top["DataVersion"].toString(), "V100");
    EXPECT_EQ(top["ChCount"].toArray()[0].toArray()[0].toInt(), 3);
    EXPECT_EQ(top["ChCount"].toArray()[1].toArray()[2].toInt(), 2);
    const QJsonArray weather = top["WxCh"].toArray();
    ASSERT_EQ(weather.size(), 32);
    EXPECT_EQ(weather[1].toObject()["FreqMHz"].toDouble(), 162.55);
    EXPECT_EQ(weather[2].toObject()["FreqMHz"].toDouble(), 0.1 + 0.2);
    // The raw text must use the short spelling 162.55 and be followed by a comma, so FreqMHz is
    // not the last member of its weather object.
    EXPECT_NE(r.out.find("\"FreqMHz\": 162.55,"), std::string::npos);
    // Member counts pin the shape of each record, so a field added to or dropped from the dump
    // fails here.
    EXPECT_EQ(top["Ident"].toObject().size(), 8);
    EXPECT_EQ(top["Ident"].toObject()["IdSwVersion"].toString(), "V1.00");
    const QJsonObject opt = top["Opt"].toObject();
    EXPECT_EQ(opt.size(), 27);
    EXPECT_EQ(opt["Spare"].toArray().size(), 24);
    EXPECT_EQ(opt["WorkChannel"].toArray()[0].toArray()[0].toInt(), 12);
    const QJsonArray tones = top["RBTone"].toArray();
    ASSERT_EQ(tones.size(), 8);
    const QJsonArray steps = tones[0].toObject()["Step"].toArray();
    ASSERT_EQ(steps.size(), 14);
    // Each tone step is written as a two-number array.
    EXPECT_EQ(steps[0].toArray(), (QJsonArray{210, 10}));

    const QJsonArray channels = top["Channels"].toArray();
    ASSERT_EQ(channels.size(), 2);
    // Channels is indexed by band, then group, then position in the group's list.
    const QJsonArray cbA = channels[0].toArray()[0].toArray();
    ASSERT_EQ(cbA.size(), 3);
    const QJsonObject c12 = cbA[1].toObject();
    EXPECT_EQ(c12.size(), 15);
    EXPECT_EQ(c12["ChNo"].toInt(), 12);
    // Text fields are printed at their full stored width, trailing blanks included.
    EXPECT_EQ(c12["RxFreq"].toString(), "271250  ");  // full width, blanks kept
    EXPECT_EQ(c12["Tsq"].toInt(), 40);
    EXPECT_EQ(c12["Reserved1"].toInt(), 7);
    EXPECT_EQ(cbA[0].toObject()["RxFreq"].toString(), "28015000");
    // A quote, a backslash and a NUL, escaped and read back as stored.
    EXPECT_EQ(channels[1].toArray()[0].toArray()[0].toObject()["RxFreq"].toString(),
              QString::fromStdString(std::string("2\"8\\1\0x ", 8)));
    EXPECT_NE(r.out.find("\"2\\\"8\\\\1\\u0000x \""), std::string::npos);
    // An empty emergency frequency is stored as eight blanks.
    EXPECT_EQ(top["EmgCh"].toArray()[1].toObject()["RxFreq"].toString(), "        ");
}

TEST_F(CliFiles, ExportThenImportGivesTheSameDocumentAndKeepsStoredForms) {
    TestDoc d;
    d.varied();
    // References to channels the group does not hold stay while its list stays.
    d.doc().RadioData.Opt.WorkChannel(1, 5) = 33;
    d.doc().RadioData.Opt.GroupEmgCh(0, 2) = -7;
    d.save(path("v.dat"));
    auto r = Cli({"export", path("v.dat"), "-o", path("c.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = Lines(ReadFile(path("c.csv")));
    ASSERT_EQ(rows.size(), 1u + 24 + 3 + 2);  // header, defaults, added channels, EMG
    EXPECT_EQ(rows[0], "Band,Group,Channel,Frequency,TSQ,REP,Public,Busy,HiCut,Roger");
    EXPECT_EQ(rows[1], "CB,A,1,28.0150,67.0,OFF,OFF,OFF,OFF,OFF");
    // TSQ can print as a code such as D025N, REP as '-', and Roger as a sequence number.
    EXPECT_EQ(rows[2], "CB,A,12,27.1250,D025N,-,ON,ON,ON,3");
    // Rows follow the stored list order, not channel number: channel 5 comes after channel 12 in
    // CB A.
    EXPECT_EQ(rows[3], "CB,A,5,26.9650,Off,OFF,OFF,OFF,OFF,OFF");
    // Each band's EMG row follows that band's group rows, so the CB EMG row sits before the first
    // HF row.
    EXPECT_EQ(rows[15], "CB,EMG,1,28.0150,67.0,OFF,ON,OFF,OFF,OFF");
    EXPECT_EQ(rows[19], "HF,C,40,29.6950,D754N,OFF,OFF,OFF,OFF,5");
    // An empty stored HF emergency frequency exports as an empty Frequency field, which the import
    // must take back unchanged.
    EXPECT_EQ(rows.back(), "HF,EMG,1,,67.0,OFF,ON,OFF,OFF,OFF");

    r = Cli({"import", path("c.csv"), "--into", path("v.dat"), "-o", path("out.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    // diff exits 0 when it finds no difference and 1 when it lists some, so 0 here means the round
    // trip lost nothing that diff compares.
    r = Cli({"diff", path("v.dat"), path("out.dat")});
    EXPECT_EQ(r.status, 0) << r.out;
    TestDoc back;
    ASSERT_TRUE(back.load(path("out.dat")));
    // diff skips some stored fields, as the later diff test shows for CurGroup, so the first
    // channel of each CB group is also compared as a whole record.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(back.doc().ChannelData(0, k, 1), d.doc().ChannelData(0, k, 1)) << k;
    }

    // A new document carries the band-plan word of the start-up range (HF)
    // while its band is CB; the import keeps it as it was.
    ASSERT_EQ(Cli({"new", "-o", path("n.dat")}).status, 0);
    ASSERT_EQ(Cli({"export", path("n.dat"), "-o", path("n.csv")}).status, 0);
    ASSERT_EQ(Cli({"import", path("n.csv"), "--into", path("n.dat"), "-o", path("n2.dat")}).status,
              0);
    r = Cli({"diff", path("n.dat"), path("n2.dat")});
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(CliFiles, ImportReplacesNamedGroupsOnlyAndRevalidatesTheirReferences) {
    TestDoc d;
    d.varied();
    d.save(path("v.dat"));
    // CRLF endings, a blank line and a quoted frequency must all be accepted; only CB A and the HF
    // EMG row are named.
    WriteFile(path("c.csv"),
              "Band,Group,Channel,Frequency,TSQ,REP,Public,Busy,HiCut,Roger\r\n"
              "CB,A,5,26.97,Off,OFF,OFF,OFF,OFF,OFF\r\n"
              "\r\n"
              "CB,A,7,\"27.0050\",67.0,+,OFF,ON,OFF,OFF\r\n"
              "HF,EMG,1,28.1000,Off,OFF,ON,OFF,OFF,2\r\n");
    auto r = Cli({"import", path("c.csv"), "--into", path("v.dat"), "-o", path("out.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    TestDoc out;
    ASSERT_TRUE(out.load(path("out.dat")));
    Document& o = out.doc();
    // CB group A is replaced by exactly the two listed rows, and its other channels are dropped.
    ASSERT_EQ(o.ChCount(0, 1), 2);
    const ChannelRec& c5 = o.ChannelData(0, 1, 1);
    EXPECT_EQ(c5.ChNo, 5);
    // 26.97 MHz is stored as 269700, in hundreds of hertz, padded with two blanks to the
    // eight-character field.
    EXPECT_EQ(c5.RxFreq.str(), "269700  ");
    EXPECT_EQ(c5.TxFreq.str(), "269650  ");  // a frequency edit leaves the transmit side
    const ChannelRec& c7 = o.ChannelData(0, 2, 1);
    EXPECT_EQ(c7.ChNo, 7);
    EXPECT_EQ(c7.RxFreq.str(), "270050  ");
    // A channel new to the group gets the same transmit and receive text.
    EXPECT_EQ(c7.TxFreq.str(), "270050  ");
    // TSQ 67.0 becomes code 1 and REP '+' becomes 1, and the reserved fields take the values that
    // an added channel is given.
    EXPECT_EQ(c7.Tsq, 1);
    EXPECT_EQ(c7.Rep, 1);
    EXPECT_EQ(c7.Busy, 1);
    EXPECT_EQ(c7.Reserved1, 7);
    EXPECT_EQ(c7.Reserved5, 1);
    // Work channel 12 is gone: the first channel in list order takes its place.
    EXPECT_EQ(o.RadioData.Opt.WorkChannel(0, 1), 5);
    // The group's emergency-channel reference is revalidated by the same rule as its work channel.
    EXPECT_EQ(o.RadioData.Opt.GroupEmgCh(0, 1), 5);
    // The HF EMG row replaces only the HF emergency record, and its Roger 2 becomes RogerTone 2.
    EXPECT_EQ(o.RadioData.EmgCh[1].RxFreq.str(), "281000  ");
    EXPECT_EQ(o.RadioData.EmgCh[1].RogerTone, 2);
    // Groups not named keep everything.
    EXPECT_EQ(o.ChCount(1, 3), 2);
    EXPECT_EQ(o.ChannelData(1, 2, 3), d.doc().ChannelData(1, 2, 3));
    EXPECT_EQ(o.RadioData.EmgCh[0], d.doc().RadioData.EmgCh[0]);
}

struct RejectCase {
    const char* rows;  // lines 2 and 3 of the file
    int line;
    // Text that must appear after that line's "file:line: " prefix.
    const char* reason;
};

// Parameterised over RejectCase; each case writes a fresh document with new before importing.
class CliImportRejects : public ScratchTest, public ::testing::WithParamInterface<RejectCase> {};

TEST_P(CliImportRejects, ReportsTheLineAndReasonAndWritesNothing) {
    const RejectCase& c = GetParam();
    ASSERT_EQ(Cli({"new", "-o", path("d.dat")}).status, 0);
    WriteFile(
        path("rows.csv"),
        std::string("Band,Group,Channel,Frequency,TSQ,REP,Public,Busy,HiCut,Roger\n") + c.rows);
    auto r = Cli({"import", path("rows.csv"), "--into", path("d.dat"), "-o", path("out.dat")});
    EXPECT_EQ(r.status, 2);
    // The reason is searched for only from the prefix onward, so it must belong to the reported
    // line or come after it.
    const std::string expected = path("rows.csv") + ":" + std::to_string(c.line) + ": ";
    const auto at = r.err.find(expected);
    ASSERT_NE(at, std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.reason, at), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing written"), std::string::npos);
    // A refused import creates neither the .dat nor its companion .fre.
    EXPECT_FALSE(fs::exists(path("out.dat")));
    EXPECT_FALSE(fs::exists(path("out.fre")));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CliImportRejects,
    ::testing::Values(
        RejectCase{
            "CB,A,2,27.0000,Off,OFF,OFF,OFF,OFF,OFF\nCB,A,3,31.0000,Off,OFF,OFF,OFF,OFF,OFF\n", 3,
            "outside the CB band 25.6150 - 30.1050 MHz"},
        RejectCase{"CB,A,3,27.1251,Off,OFF,OFF,OFF,OFF,OFF\n", 2, "not on the 5 kHz channel step"},
        RejectCase{"HF,A,3,27.1250,Off,OFF,OFF,OFF,OFF,OFF\n", 2, "outside the HF band"},
        RejectCase{"CB,A,3,27.1250,66.0,OFF,OFF,OFF,OFF,OFF\n", 2, "TSQ '66.0' is not in the list"},
        RejectCase{"CB,A,3,27.1250,Off,ON,OFF,OFF,OFF,OFF\n", 2, "REP 'ON' is not in the list"},
        RejectCase{"CB,A,3,27.1250,Off,OFF,OFF,OFF,OFF,6\n", 2, "sequence 6 is not valid"},
        RejectCase{"CB,A,3,27.1250,Off,OFF,OFF,OFF,OFF,9\n", 2, "Roger '9' is not OFF or 1..8"},
        RejectCase{"CB,A,41,27.1250,Off,OFF,OFF,OFF,OFF,OFF\n", 2, "channel '41'"},
        RejectCase{"UHF,A,3,27.1250,Off,OFF,OFF,OFF,OFF,OFF\n", 2, "band 'UHF'"},
        RejectCase{"CB,a,3,27.1250,Off,OFF,OFF,OFF,OFF,OFF\n", 2, "group 'a'"},
        RejectCase{"CB,A,3,,Off,OFF,OFF,OFF,OFF,OFF\n", 2, "frequency missing"},
        RejectCase{"CB,A,3,27.1250,Off,OFF,OFF,OFF,OFF\n", 2, "expected 10 fields, found 9"},
        RejectCase{
            "CB,B,3,27.1250,Off,OFF,OFF,OFF,OFF,OFF\nCB,B,3,27.1300,Off,OFF,OFF,OFF,OFF,OFF\n", 3,
            "listed twice (first on line 2)"},
        RejectCase{
            "HF,EMG,1,28.1000,Off,OFF,OFF,OFF,OFF,OFF\nHF,EMG,1,28.1000,Off,OFF,OFF,OFF,OFF,OFF\n",
            3, "second EMG row for HF"}));

TEST_F(CliFiles, ImportRefusalsSpeakTheLanguageAsked) {
    ASSERT_EQ(Cli({"new", "-o", path("d.dat")}).status, 0);
    WriteFile(path("rows.csv"),
              "Band,Group,Channel,Frequency,TSQ,REP,Public,Busy,HiCut,Roger\n"
              "HF,A,3,27.999999,Off,OFF,OFF,OFF,OFF,OFF\n"
              "CB,A,3,27.1250,66.0,OFF,OFF,OFF,OFF,OFF\n");
    // Standard error is compared whole: one line per refused row in file order, then a count line,
    // so any extra output fails.
    const std::pair<const char*, std::string> langs[] = {
        {"en", ":2: frequency 27.999999 is outside the HF band 28.0000 - 29.6950 MHz\n" +
                   path("rows.csv") + ":3: TSQ '66.0' is not in the list\n" +
                   "halvoric-cli import: 2 rows refused; nothing written\n"},
        {"zh", ":2: 频率27.999999超出HF频段28.0000 - 29.6950 MHz\n" + path("rows.csv") +
                   ":3: TSQ“66.0”不在列表中\n" +
                   "halvoric-cli import: 2行被拒绝；未写入任何内容\n"}};
    for (const auto& [lang, err] : langs) {
        SCOPED_TRACE(lang);
        auto r = Cli({"import", path("rows.csv"), "--into", path("d.dat"), "-o", path("out.dat"),
                      "--lang", lang});
        EXPECT_EQ(r.status, 2);
        // The path is prepended here because each language's text leaves it off the first line.
        EXPECT_EQ(r.err, path("rows.csv") + err);
        EXPECT_FALSE(fs::exists(path("out.dat")));
    }
}

TEST_F(CliFiles, ImportRefusesAFileWithoutItsHeader) {
    ASSERT_EQ(Cli({"new", "-o", path("d.dat")}).status, 0);
    WriteFile(path("rows.csv"), "CB,A,3,27.1250,Off,OFF,OFF,OFF,OFF,OFF\n");
    auto r = Cli({"import", path("rows.csv"), "--into", path("d.dat"), "-o", path("out.dat")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(":1: expected the header"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("halvoric-cli import: file refused; nothing written"), std::string::npos);
    EXPECT_FALSE(fs::exists(path("out.dat")));
}

TEST_F(CliFiles, ImageIsWhatAWriteSendsAndDecodesBackIntoTheBase) {
    TestDoc d;
    d.varied();
    d.save(path("v.dat"));
    auto r = Cli({"image", path("v.dat"), "-o", path("r.img")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string bytes = ReadFile(path("r.img"));
    ASSERT_EQ(bytes.size(), kImageSize);
    TestDoc loaded;
    ASSERT_TRUE(loaded.load(path("v.dat")));
    // The expected bytes are built the way a write builds them: a prepared image with the loaded
    // document encoded into it.
    RadioImage expected{};
    PrepareImage(expected);
    EncodeImage(loaded.doc(), expected);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(),
                           reinterpret_cast<const uint8_t*>(bytes.data())));
    // CB group A channel 12 at ((0 * 40) + 11) * 16: 27.1250 MHz in BCD.
    EXPECT_EQ(static_cast<uint8_t>(bytes[0xB0]), 0x50);
    EXPECT_EQ(static_cast<uint8_t>(bytes[0xB1]), 0x12);
    EXPECT_EQ(static_cast<uint8_t>(bytes[0xB2]), 0x27);

    // --base supplies the fields that the radio image does not carry.
    r = Cli({"image", "--decode", path("r.img"), "--base", path("v.dat"), "-o", path("o.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    TestDoc back;
    ASSERT_TRUE(back.load(path("o.dat")));
    // Channels come back in ascending number, which the modified test allows. The
    // radio holds six digits of each frequency and a read appends "00", so the stored
    // texts come back in their eight-digit form; a blank one reads as 00000000.
    const std::vector<Difference> expectedDiffs = {
        {"band 0 group 1 channel 5", "RxFreq", "269650", "26965000"},
        {"band 0 group 1 channel 12", "RxFreq", "271250", "27125000"},
        {"band 1 group 3 channel 40", "RxFreq", "296950", "29695000"},
        {"EmgCh band 1", "RxFreq", "", "00000000"},
    };
    // The differences come back in document order, so they are compared position by position.
    const auto diffs = CompareDocuments(loaded.doc(), back.doc());
    ASSERT_EQ(diffs.size(), expectedDiffs.size());
    for (std::size_t i = 0; i < diffs.size(); ++i) {
        EXPECT_EQ(diffs[i].where, expectedDiffs[i].where);
        EXPECT_EQ(diffs[i].field, expectedDiffs[i].field);
        EXPECT_EQ(diffs[i].a, expectedDiffs[i].a);
        EXPECT_EQ(diffs[i].b, expectedDiffs[i].b);
    }
    // Fields the radio does not hold stay with the record position.
    EXPECT_EQ(back.doc().ChannelData(0, 2, 1).ChNo, 5);
    EXPECT_EQ(back.doc().ChannelData(0, 3, 1).ChNo, 12);
    // Base position 3 held channel 5, so its transmit text 269650 stays there while ChNo, taken
    // from the image, now reads 12.
    EXPECT_EQ(back.doc().ChannelData(0, 3, 1).TxFreq.str(), "269650  ");
}

// "-o -" puts a text output on standard output, and a binary one too unless
// standard output is a terminal; every program tells its version.
TEST_F(CliFiles, DashOutputGoesToStandardOutputAndVersionsAreTold) {
    TestDoc d;
    d.varied();
    d.save(path("v.dat"));
    ASSERT_EQ(Cli({"export", path("v.dat"), "-o", path("c.csv")}).status, 0);
    RunResult r = Cli({"export", path("v.dat"), "-o", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, ReadFile(path("c.csv")));
    // No file named "-" appears in the working directory.
    EXPECT_FALSE(fs::exists("-"));

    ASSERT_EQ(Cli({"image", path("v.dat"), "-o", path("r.img")}).status, 0);
    r = Cli({"image", path("v.dat"), "-o", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, ReadFile(path("r.img")));

    ASSERT_EQ(Cli({"tone", path("v.dat"), "--seq", "1", "-o", path("t.wav")}).status, 0);
    r = Cli({"tone", path("v.dat"), "--seq", "1", "-o", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, ReadFile(path("t.wav")));
    // When a binary output goes to standard output, the summary line moves to standard error and
    // starts with the output name "-".
    EXPECT_EQ(r.err.rfind("-: ", 0), 0u) << "the summary goes to standard error: " << r.err;

    // On a terminal (script gives the tool one) a binary output is refused.
    r = RunProgram("/usr/bin/script",
                   {"-qec", CliPath() + " image " + path("v.dat") + " -o -", "/dev/null"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("will not write binary data to a terminal"), std::string::npos) << r.out;

    for (const auto& [program, name] :
         {std::pair(CliPath(), "halvoric-cli"), std::pair(SimPath(), "halvoric-sim"),
          std::pair(WindowedPath(), "halvoric")}) {
        // The offscreen platform lets the windowed program start without a display.
        r = RunProgram(program, {"--version"}, {"QT_QPA_PLATFORM=offscreen"});
        EXPECT_EQ(r.status, 0) << program << r.err;
        EXPECT_EQ(r.out, std::string(name) + " 1.0.0\n") << program;
    }
}

TEST_F(CliFiles, ImageDecodeWithoutBaseUsesTheBuiltInDocument) {
    ASSERT_EQ(Cli({"new", "-o", path("d.dat")}).status, 0);
    ASSERT_EQ(Cli({"image", path("d.dat"), "-o", path("r.img")}).status, 0);
    auto r = Cli({"image", "--decode", path("r.img"), "-o", path("o.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    // As after a read, the band-plan word now follows the band read (CB).
    r = Cli({"diff", path("d.dat"), path("o.dat")});
    // Status 1 because diff reports the band-plan change, and that change is the only line.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Radio band plan 28.0000 - 29.6950 MHz → 25.6150 - 30.1050 MHz\n");

    // One byte short of kImageSize: decode must refuse it by size and write no output.
    WriteFile(path("short.img"), std::string(kImageSize - 1, '\xFF'));
    r = Cli({"image", "--decode", path("short.img"), "-o", path("o2.dat")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Lines(r.err).at(0), "file error.");
    EXPECT_FALSE(fs::exists(path("o2.dat")));
}

TEST_F(CliFiles, DiffListsDifferencesAndSaysSoInItsStatus) {
    TestDoc a;
    a.varied();
    a.save(path("a.dat"));
    a.doc().ChannelData(0, 2, 1).RxFreq = "271300";
    const int monBefore = a.doc().RadioData.Opt.MonValue;
    a.doc().RadioData.Opt.MonValue = 9;
    a.doc().RadioData.CurGroup[0] = 4;  // not compared
    a.save(path("b.dat"));

    auto r = Cli({"diff", path("a.dat"), path("a.dat")});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.empty()) << r.out;
    r = Cli({"diff", path("a.dat"), path("b.dat")});
    EXPECT_EQ(r.status, 1);
    // The channel change is listed before the option change, and the CurGroup edit gives no line.
    EXPECT_EQ(Lines(r.out),
              (std::vector<std::string>{"CB A 12 frequency 27.1250 → 27.1300",
                                        "Options MON " + std::to_string(monBefore) + " → 9"}))
        << r.out;
}

TEST_F(CliFiles, AFrequencyBackFromTheImageIsNoDifference) {
    // set stores the channel window's form ("271250  "), a decoded image the
    // radio's ("27125000").
    auto roundTrip = [this](const std::string& from, const std::string& to) {
        ASSERT_EQ(Cli({"image", path(from), "-o", path("r.img")}).status, 0);
        const RunResult r =
            Cli({"image", "--decode", path("r.img"), "--base", path(from), "-o", path(to)});
        ASSERT_EQ(r.status, 0) << r.err;
    };
    ASSERT_EQ(Cli({"new", "-o", path("n.dat")}).status, 0);
    ASSERT_EQ(Cli({"set", path("n.dat"), "Ch.CB.A.1.Freq=27.125"}).status, 0);
    roundTrip("n.dat", "back.dat");
    // The band-plan word is set from the band read; the frequency is no line.
    auto r = Cli({"diff", path("n.dat"), path("back.dat")});
    EXPECT_EQ(r.out, "Radio band plan 28.0000 - 29.6950 MHz → 25.6150 - 30.1050 MHz\n");

    // This round trip starts from a file already in the radio's form, so neither a band-plan line
    // nor a frequency line remains.
    ASSERT_EQ(Cli({"set", path("back.dat"), "Ch.CB.A.1.Freq=27.135"}).status, 0);
    roundTrip("back.dat", "again.dat");
    r = Cli({"diff", path("back.dat"), path("again.dat")});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
    // Across the two forms the real change 27.1250 → 27.1350 is still reported, as the first line.
    r = Cli({"diff", path("n.dat"), path("again.dat")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Lines(r.out).at(0), "CB A 1 frequency 27.1250 → 27.1350");
}

TEST_F(CliFiles, AMissingFileIsNamedWithTheReason) {
    TestDoc a;
    a.varied();
    a.save(path("a.dat"));
    const std::string missing = path("missing.dat");
    // First line "file error.", then the quoted path with the system's reason; the Chinese text
    // changes the punctuation but keeps the system's English reason.
    const std::string english = "file error.\n\"" + missing + "\": No such file or directory\n";
    const std::string chinese = "文件错误。\n“" + missing + "”：No such file or directory\n";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"diff", path("a.dat"), missing}, english},
        {{"diff", missing, path("a.dat"), "--lang", "zh"}, chinese},
        {{"info", missing}, english},
        {{"print", missing, "-o", path("c.pdf")}, english},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args[0]);
        const RunResult r = Cli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, message);
        // A failure writes nothing to standard output.
        EXPECT_EQ(r.out, "");
    }
}

struct DamageCase {
    // Suffix of the generated test name.
    const char* name;
    // Damages the document at the given .dat path in place.
    void (*damage)(const std::string& dat);
    const char* firstLine;  // first line printed on standard error
};

// offset must not exceed the file size, or std::string::replace throws out_of_range; bytes that
// run past the end make the file longer.
void Patch(const std::string& p, std::size_t offset, const std::string& bytes) {
    std::string data = ReadFile(p);
    data.replace(offset, bytes.size(), bytes);
    WriteFile(p, data);
}

class CliDamagedFiles : public ScratchTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(CliDamagedFiles, AreRefusedWithTheProgramsMessage) {
    const DamageCase& c = GetParam();
    ASSERT_EQ(Cli({"new", "-o", path("d.dat")}).status, 0);
    c.damage(path("d.dat"));
    // All three reading commands must fail the same way, with status 2 and nothing on standard
    // output.
    for (const char* command : {"info", "dump", "export"}) {
        std::vector<std::string> args{command, path("d.dat")};
        if (std::string(command) == "export") {
            args.insert(args.end(), {"-o", path("c.csv")});
        }
        auto r = Cli(args);
        EXPECT_EQ(r.status, 2) << command;
        EXPECT_TRUE(r.out.empty()) << command;
        ASSERT_FALSE(r.err.empty()) << command;
        EXPECT_EQ(Lines(r.err)[0], c.firstLine) << command;
    }
    // export writes no CSV when its input is damaged.
    EXPECT_FALSE(fs::exists(path("c.csv")));
}

// The first four bytes are the version text: a malformed or empty one gives "Unknown version", a
// well-formed other one the incompatible question, and the right version at the wrong length the
// "does not exist" message.
INSTANTIATE_TEST_SUITE_P(
    Files, CliDamagedFiles,
    ::testing::Values(
        DamageCase{"OneByteTooLong", [](const std::string& p) { WriteFile(p, ReadFile(p) + "x"); },
                   "Fail to start the software. This version does not exist."},
        DamageCase{"Truncated",
                   [](const std::string& p) { WriteFile(p, ReadFile(p).substr(0, 600)); },
                   "Fail to start the software. This version does not exist."},
        DamageCase{"NotAVersion", [](const std::string& p) { Patch(p, 0, "X100"); },
                   "Unknown version Of DataFile!"},
        DamageCase{"LowerCaseVersion", [](const std::string& p) { Patch(p, 0, "v100"); },
                   "Unknown version Of DataFile!"},
        DamageCase{"OtherVersion", [](const std::string& p) { Patch(p, 0, "V101"); },
                   "incompatible version. It may cause unknown error.To start the "
                   "corresponding software version, or not?"},
        DamageCase{"Missing", [](const std::string& p) { fs::remove(p); }, "file error."},
        DamageCase{"CountOutOfRange",
                   [](const std::string& p) { Patch(p, 58, std::string("\x29\x00", 2)); },
                   "file error."},
        DamageCase{"ChannelFileMissing",
                   [](const std::string& p) { fs::remove(ChannelFileName(p)); }, "file error."},
        DamageCase{"ChannelFileShort",
                   [](const std::string& p) {
                       const std::string fre = ChannelFileName(p);
                       // The .fre is cut to 23 records, one fewer than new writes.
                       WriteFile(fre, ReadFile(fre).substr(0, 23 * kChannelRecordSize));
                   },
                   "file error."},
        DamageCase{"Garbage",
                   [](const std::string& p) {
                       // Right version and exact size, so only the content checks can refuse this
                       // file.
                       WriteFile(p, "V100" + std::string(kDataFileSize - 4, '\xA5'));
                   },
                   "file error."},
        DamageCase{"Empty", [](const std::string& p) { WriteFile(p, ""); },
                   "Unknown version Of DataFile!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliFiles, AnOtherVersionIsAnsweredNoAndMessagesFollowTheLanguage) {
    ASSERT_EQ(Cli({"new", "-o", path("d.dat")}).status, 0);
    Patch(path("d.dat"), 0, "V101");
    auto r = Cli({"info", path("d.dat")});
    EXPECT_EQ(r.status, 2);
    // A version other than V100 raises a yes/no question that the tool answers No by itself,
    // ending with status 2.
    EXPECT_NE(r.err.find("DataFile version is V1.01\nprogramming software is V1.00\n  -> No"),
              std::string::npos)
        << r.err;
    // --lang is also taken before the command name.
    r = Cli({"--lang", "zh", "info", path("missing.dat")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), texts::MsgFileError.str(kChinese) + "\n");
}

TEST_F(CliFiles, BadArgumentsEndWithStatusTwo) {
    // Each case must fail with status 2 and a message, and none may write a file, which the empty
    // scratch folder checked afterwards confirms.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"new"},
        {"new", "-o"},
        {"new", "-o", path("x.bin")},
        {"info"},
        {"info", "a.dat", "b.dat"},
        {"dump", "--port", "x", "a.dat"},
        {"--lang", "fr", "new", "-o", path("y.dat")},
        {"import", "c.csv", "-o", path("z.dat")},
        {"write", "--count", "0", "a.dat"},
        {"read", "--port", "/dev/null", "-o", path("r.dat"), "--retries", "x"},
    };
    for (const auto& args : cases) {
        auto r = Cli(args);
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
        EXPECT_FALSE(r.err.empty()) << ::testing::PrintToString(args);
    }
    EXPECT_TRUE(fs::is_empty(dir_));
    // --help after a command exits 0 and prints that command's usage on standard output.
    auto help = Cli({"import", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--into FILE.dat -o OUT.dat"), std::string::npos);
}

TEST_F(CliFiles, WithoutAVersionTableTheToolSaysSoOnceAndRefusesEveryFile) {
    // An install tree without Version.ini: the tool alone in its program folder.
    fs::create_directories(dir_ / "root" / "V100");
    // The copy runs from a folder with no Version.ini beside it.
    const auto cli = dir_ / "root" / "V100" / "halvoric-cli";
    fs::copy_file(CliPath(), cli);
    auto r = RunProgram(cli.string(), {"new", "-o", path("d.dat")});
    // new still succeeds and warns exactly once on standard error.
    EXPECT_EQ(r.status, 0);
    const auto lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find("Version.ini"), std::string::npos);
    r = RunProgram(cli.string(), {"info", path("d.dat")});
    EXPECT_EQ(r.status, 2);
    // Without the table even V100 is not recognised, so the file the copy just wrote gets the
    // incompatible-version message.
    EXPECT_NE(r.err.find("incompatible version."), std::string::npos) << r.err;
}

}  // namespace
}  // namespace halvoric::e2e
