// halvoric-cli with CHIRP-format files: import into a named group, export of
// one group, and the round trip between the two.

#include <filesystem>

#include "e2e/cli_doc.h"
#include "e2e/cli_runner.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"

namespace halvoric::e2e {
namespace {

namespace fs = std::filesystem;

std::string ChirpFile(const std::string& name) {
    return std::string(build::kTestDataDir) + "/chirp/" + name;
}

// "29.6200 88.5 -" per channel of a group, in list order.
std::vector<std::string> GroupLines(const Document& doc, int band, int group) {
    std::vector<std::string> out;
    for (int k = 1; k <= doc.ChCount(band, group); ++k) {
        const ChannelRec& rec = doc.ChannelData(band, k, group);
        out.push_back(std::to_string(rec.ChNo) + " " + FreqFromStored(doc, rec.RxFreq.str()) +
                      " " + ToneSquelchList()[static_cast<std::size_t>(rec.Tsq)] + " " +
                      RepeaterList(kEnglish)[static_cast<std::size_t>(rec.Rep)]);
    }
    return out;
}

class CliChirp : public ScratchTest {};

TEST_F(CliChirp, ImportFillsTheNamedGroupAndNotesTheDroppedColumns) {
    TestDoc d;
    d.varied();
    d.save(path("v.dat"));
    auto r = Cli({"import", ChirpFile("hf_repeaters_crlf.csv"), "--band", "HF", "--group", "C",
                  "--into", path("v.dat"), "-o", path("out.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err,
              "The radio has no place for these columns; they were not imported: Name, Mode, "
              "TStep, Power, Comment, Skip.\n");
    TestDoc out;
    ASSERT_TRUE(out.load(path("out.dat")));
    const std::vector<std::string> expected = {"1 29.6000 Off OFF",   "2 29.6200 88.5 -",
                                               "3 29.6400 100.0 -",   "4 29.6600 D023N +",
                                               "7 28.2000 Off OFF",   "5 29.6800 250.3 -"};
    EXPECT_EQ(GroupLines(out.doc(), 1, 3), expected);
    EXPECT_EQ(GroupLines(out.doc(), 0, 1), GroupLines(d.doc(), 0, 1));
}

TEST_F(CliChirp, RefusedRowsAreListedInTheChosenLanguageAndNothingIsWritten) {
    TestDoc d;
    d.varied();
    d.save(path("v.dat"));
    const std::pair<const char*, const char*> langs[] = {
        {"en", "refused_rows.csv:4: Duplex 'split' is not one the radio has (none, +, -)"},
        {"zh", "refused_rows.csv:4: 电台没有双工方式“split”（只有无、+、-）"}};
    for (const auto& [lang, line4] : langs) {
        SCOPED_TRACE(lang);
        auto r = Cli({"import", ChirpFile("refused_rows.csv"), "--band", "CB", "--group", "A",
                      "--into", path("v.dat"), "-o", path("out.dat"), "--lang", lang});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(line4), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("11 rows refused; nothing written"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(path("out.dat")));
    }
}

TEST_F(CliChirp, BandAndGroupAreAskedForAndCheckedAsTheFileNeedsThem) {
    TestDoc d;
    d.varied();
    d.save(path("v.dat"));
    WriteFile(path("own.csv"), "Band,Group,Channel,Frequency,TSQ,REP,Public,Busy,HiCut,Roger\n");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"import", ChirpFile("cb_club_dcs.csv"), "--band", "CB"}, "give --band CB|HF and --group"},
        {{"import", ChirpFile("cb_club_dcs.csv"), "--band", "VHF", "--group", "A"},
         "--band takes CB or HF"},
        {{"import", ChirpFile("cb_club_dcs.csv"), "--band", "CB", "--group", "EMG"},
         "--group takes A..L"},
        {{"import", path("own.csv"), "--band", "CB"}, "--band and --group go with CHIRP files"},
        {{"export", path("v.dat"), "--group", "B"}, "--band and --group go with CHIRP files"},
        {{"export", path("v.dat"), "--format", "xls"}, "--format takes csv or chirp"},
    };
    for (auto [args, message] : cases) {
        SCOPED_TRACE(message);
        if (args[0] == "import") {
            args.insert(args.end(), {"--into", path("v.dat"), "-o", path("out.dat")});
        } else {
            args.insert(args.end(), {"-o", path("out.csv")});
        }
        auto r = Cli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(path("out.dat")));
        EXPECT_FALSE(fs::exists(path("out.csv")));
    }
}

TEST_F(CliChirp, ExportedGroupImportsBackToTheSameChannels) {
    TestDoc d;
    d.varied();
    d.doc().RadioData.CurBand = 0;
    d.doc().RadioData.CurGroup[0] = 1;
    d.save(path("v.dat"));
    // Without --band and --group: the current group, CB A.
    auto r = Cli({"export", path("v.dat"), "--format", "chirp", "-o", path("a.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(ReadFile(path("a.csv")));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2],
              "12,CB-A-12,27.125000,-,0.000000,DTCS,88.5,88.5,025,NN,025,Tone->Tone,FM,5.00,,,,,,,\r");

    r = Cli({"import", path("a.csv"), "--band", "CB", "--group", "K", "--into", path("v.dat"),
             "-o", path("out.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    TestDoc out;
    ASSERT_TRUE(out.load(path("out.dat")));
    EXPECT_EQ(GroupLines(out.doc(), 0, 11), GroupLines(d.doc(), 0, 1));

    r = Cli({"export", path("v.dat"), "--format", "chirp", "--band", "HF", "--group", "C", "-o",
             path("c.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(ReadFile(path("c.csv")).find("\r\n40,HF-C-40,29.695000,,0.000000,DTCS,88.5,88.5,754,"),
              std::string::npos);
}

}  // namespace
}  // namespace halvoric::e2e
