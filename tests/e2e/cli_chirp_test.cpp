// halvoric-cli with CHIRP-format files: import into a named group, export of
// one group, and the round trip between the two.

#include <filesystem>
#include <tuple>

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
        out.push_back(std::to_string(rec.ChNo) + " " + FreqFromStored(doc, rec.RxFreq.str()) + " " +
                      ToneSquelchList()[static_cast<std::size_t>(rec.Tsq)] + " " +
                      RepeaterList(kEnglish)[static_cast<std::size_t>(rec.Rep)]);
    }
    return out;
}

class CliChirp : public ScratchTest {};

constexpr const char* kChirpHeaderForTest =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity";

TEST_F(CliChirp, ImportFillsTheNamedGroupAndNotesTheDroppedColumns) {
    TestDoc d;
    d.varied();
    d.save(path("v.dat"));
    auto r = Cli({"import", ChirpFile("hf_repeaters_crlf.csv"), "--band", "HF", "--group", "C",
                  "--into", path("v.dat"), "-o", path("out.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto notes = Lines(r.err);
    ASSERT_EQ(notes.size(), 2u) << r.err;
    EXPECT_EQ(notes[0].rfind("Tone mode Tone", 0), 0u);
    EXPECT_NE(notes[0].find("these lines of the file: 3."), std::string::npos);
    EXPECT_EQ(notes[1],
              "The radio has no place for these columns; they were not imported: Name, Power, "
              "Comment, Skip, Mode.");
    TestDoc out;
    ASSERT_TRUE(out.load(path("out.dat")));
    const std::vector<std::string> expected = {"1 29.6000 Off OFF", "2 29.6200 88.5 -",
                                               "3 29.6400 100.0 -", "4 29.6600 D023N +",
                                               "7 28.2000 Off OFF", "5 29.6800 250.3 -"};
    EXPECT_EQ(GroupLines(out.doc(), 1, 3), expected);
    EXPECT_EQ(GroupLines(out.doc(), 0, 1), GroupLines(d.doc(), 0, 1));
}

TEST_F(CliChirp, RefusedRowsAreListedInTheChosenLanguageAndNothingIsWritten) {
    TestDoc d;
    d.varied();
    d.save(path("v.dat"));
    const std::tuple<const char*, const char*, const char*> langs[] = {
        {"en", "refused_rows.csv:4: Duplex 'split' is not one the radio has (none, +, -)",
         "halvoric-cli import: 11 rows refused; nothing written\n"},
        {"zh", "refused_rows.csv:4: 电台没有双工方式“split”（只有无、+、-）",
         "halvoric-cli import: 11行被拒绝；未写入任何内容\n"}};
    for (const auto& [lang, line4, closing] : langs) {
        SCOPED_TRACE(lang);
        auto r = Cli({"import", ChirpFile("refused_rows.csv"), "--band", "CB", "--group", "A",
                      "--into", path("v.dat"), "-o", path("out.dat"), "--lang", lang});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(line4), std::string::npos) << r.err;
        EXPECT_TRUE(r.err.ends_with(closing)) << r.err;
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
    EXPECT_EQ(
        lines[2],
        "12,CB-A-12,27.125000,-,0.100000,DTCS,88.5,88.5,025,NN,025,Tone->Tone,FM,5.00,,,,,,,\r");

    r = Cli({"import", path("a.csv"), "--band", "CB", "--group", "K", "--into", path("v.dat"), "-o",
             path("out.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("no place for these columns"), std::string::npos) << r.err;
    TestDoc out;
    ASSERT_TRUE(out.load(path("out.dat")));
    EXPECT_EQ(GroupLines(out.doc(), 0, 11), GroupLines(d.doc(), 0, 1));

    r = Cli({"export", path("v.dat"), "--format", "chirp", "--band", "HF", "--group", "C", "-o",
             path("c.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(
        ReadFile(path("c.csv")).find("\r\n40,HF-C-40,29.695000,,0.000000,DTCS,88.5,88.5,754,"),
        std::string::npos);
}

TEST_F(CliChirp, AFileNoGroupCouldTakeIsRefusedForWhatItLacks) {
    TestDoc d;
    d.varied();
    d.save(path("v.dat"));
    WriteFile(path("nofreq.csv"), "Location,Name,Duplex\r\n1,RPT,-\r\n");
    WriteFile(path("empty.csv"), std::string(kChirpHeaderForTest) + "\r\n");
    const std::tuple<std::string, std::vector<std::string>, std::string> cases[] = {
        {"nofreq.csv", {}, ":1: the header has no Frequency column\n"},
        {"nofreq.csv",
         {"--band", "HF", "--group", "C"},
         ":1: the header has no Frequency column\n"},
        {"empty.csv", {"--band", "HF", "--group", "C"}, ":1: the file lists no channels\n"},
    };
    for (const auto& [file, options, reason] : cases) {
        SCOPED_TRACE(file + " " + std::to_string(options.size()));
        std::vector<std::string> args = {"import",      path(file), "--into",
                                         path("v.dat"), "-o",       path("out.dat")};
        args.insert(args.end(), options.begin(), options.end());
        auto r = Cli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err,
                  path(file) + reason + "halvoric-cli import: file refused; nothing written\n");
        EXPECT_FALSE(fs::exists(path("out.dat")));
    }
}

TEST_F(CliChirp, AGroupSwitchedOffIsNamedWithTheCommandThatSwitchesItOn) {
    TestDoc d;
    d.varied();
    d.doc().RadioData.Opt.GroupValid(1, 3) = 0;
    d.save(path("v.dat"));
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        auto r = Cli({"import", ChirpFile("cb_club_dcs.csv"), "--band", "HF", "--group", "C",
                      "--into", path("v.dat"), "-o", path("out.dat"), "--lang", lang});
        ASSERT_EQ(r.status, 2) << "CB frequencies in HF: " << r.err;
        r = Cli({"import", ChirpFile("hf_repeaters_crlf.csv"), "--band", "HF", "--group", "C",
                 "--into", path("v.dat"), "-o", path("out.dat"), "--lang", lang});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string how = "halvoric-cli set " + path("out.dat") + " Group.HF.C.Valid=on";
        const std::string note =
            std::string(lang) == "en"
                ? "Switched off, so the radio does not use their channels: HF C. Switch a group "
                  "on with " +
                      how + "."
                : "以下组已关闭，电台不使用其信道：HF C。请用" + how + "打开组。";
        EXPECT_NE(r.err.find(note + "\n"), std::string::npos) << r.err;
        TestDoc out;
        ASSERT_TRUE(out.load(path("out.dat")));
        EXPECT_EQ(out.doc().RadioData.Opt.GroupValid(1, 3), 0);
        EXPECT_EQ(out.doc().ChCount(1, 3), 6);
        fs::remove(path("out.dat"));
    }
}

}  // namespace
}  // namespace halvoric::e2e
