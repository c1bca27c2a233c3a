// The radio history and diff of halvoric-cli: reads and writes against
// halvoric-sim over a real pseudo-terminal keep what the radio held, history
// lists and hands it back, and diff names exactly the fields that differ.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/cli_doc.h"
#include "e2e/cli_runner.h"
#include "e2e/sim_process.h"
#include "engine/document/datafile.h"
#include "engine/link/image.h"
#include "engine/rules/channel_lists.h"

namespace halvoric::e2e {
namespace {

namespace fs = std::filesystem;

// Each test starts with radio.img holding the varied document encoded as a radio image, for the
// simulator to serve.
class CliHistory : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        TestDoc radio;
        radio.varied();
        RadioImage image{};
        PrepareImage(image);
        EncodeImage(radio.doc(), image);
        // The bytes are kept so that a kept history entry can be compared with what the radio
        // held.
        radioImage.assign(image.begin(), image.end());
        WriteFile(path("radio.img"), radioImage);
        // Where the tool keeps its history inside the scratch folder; a later test blocks it by
        // making path("data") a plain file.
        history = path("data/VEX_Halvoric/VEX_Halvoric/history");
    }

    // The kept files of one kind, by name.
    std::vector<fs::path> kept(const std::string& extension) const {
        std::vector<fs::path> out;
        // With the error_code overload a missing history folder yields an empty list instead of
        // throwing.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(history, ec)) {
            if (e.path().extension() == extension) {
                out.push_back(e.path());
            }
        }
        // Sorting by name makes the order independent of directory iteration.
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string radioImage;
    std::string history;
};

TEST_F(CliHistory, AReadAndAWriteAreKeptListedAndHandedBack) {
    SimProcess sim({"--image", path("radio.img")});
    // An empty device name means the simulator did not get a pseudo-terminal.
    ASSERT_FALSE(sim.device().empty());
    RunResult r = Cli({"read", "--port", sim.device(), "-o", path("out.dat")});
    ASSERT_EQ(r.status, 0) << r.err;

    // The entry holds exactly what the radio held, and the index names the model.
    const auto images = kept(".img");
    ASSERT_EQ(images.size(), 1u);
    // The kept image is byte for byte the image the simulator served.
    EXPECT_EQ(ReadFile(images[0]), radioImage);
    const std::string name = images[0].stem().string();
    EXPECT_NE(name.find("_read_Halvori"), std::string::npos) << name;
    EXPECT_TRUE(fs::exists(history + "/" + name + ".dat"));
    EXPECT_TRUE(fs::exists(history + "/" + name + ".fre"));
    const std::string index = ReadFile(history + "/index.json");
    EXPECT_NE(index.find("\"model\": \"Halvori\""), std::string::npos) << index;
    EXPECT_NE(index.find("\"operation\": \"read\""), std::string::npos) << index;

    r = Cli({"history", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"number\": 1, \"date\": "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"operation\": \"read\", \"model\": \"Halvori\""), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\"image\": \"" + images[0].string() + "\""), std::string::npos) << r.out;

    // Not kept when asked not to.
    r = Cli({"read", "--port", sim.device(), "-o", path("again.dat"), "--no-history"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kept(".img").size(), 1u);

    // A write is kept too, and lists first.
    r = Cli({"write", "--port", sim.device(), path("out.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kept(".img").size(), 2u);
    r = Cli({"history"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    // Entries are numbered from 1, newest first, so the write is entry 1.
    EXPECT_EQ(lines[0].rfind("1  ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("  write  Halvori  "), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("  read  Halvori  "), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("CB A"), std::string::npos) << lines[1];

    // Entry 2, the read, saved elsewhere is the document the read saved.
    r = Cli({"history", "--open", "2", "-o", path("back.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    r = Cli({"diff", path("out.dat"), path("back.dat")});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
    // A number beyond the list is refused and nothing is written.
    r = Cli({"history", "--open", "3", "-o", path("none.dat")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "halvoric-cli history: there is no entry 3 (the history holds 2)\n");
    EXPECT_FALSE(fs::exists(path("none.dat")));
    // -o without --open is refused.
    r = Cli({"history", "-o", path("none.dat")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "halvoric-cli history: -o saves an entry named by --open N (try --help)\n");
}

TEST_F(CliHistory, AHistoryThatCannotBeKeptDoesNotFailTheRead) {
    // A plain file where the data folder belongs makes keeping history fail; the read must still
    // succeed, warn, and leave that file untouched.
    WriteFile(path("data"), "a file where the data folder would be");
    SimProcess sim({"--image", path("radio.img")});
    ASSERT_FALSE(sim.device().empty());
    const RunResult r = Cli({"read", "--port", sim.device(), "-o", path("out.dat")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(path("out.dat")));
    EXPECT_NE(r.err.find("halvoric-cli: The radio history could not be kept: "), std::string::npos)
        << r.err;
    EXPECT_EQ(ReadFile(path("data")), "a file where the data folder would be");
}

// An index copied from elsewhere or damaged names files outside the history:
// history neither lists nor opens them.
TEST_F(CliHistory, AnIndexNamingFilesElsewhereListsAndOpensNothing) {
    // The document sits outside the history folder, and the entry written at 720 reaches it
    // through a symlink inside the folder.
    TestDoc victim;
    victim.varied();
    victim.save(path("victim.dat"));
    fs::create_directories(history);
    fs::create_symlink(path("victim.dat"), history + "/2026-12-13_14-05-31_read_Halvori.dat");
    std::string index = "{\n  \"entries\": [";
    // The first entry climbs out of the folder by a relative path, and the second is the symlink
    // whose target lies outside it.
    const char* files[] = {"../../../../victim.dat", "2026-12-13_14-05-31_read_Halvori.dat"};
    for (const char* file : files) {
        // Every entry but the first is preceded by a comma, so the JSON stays valid.
        index += std::string(file == files[0] ? "\n" : ",\n") + "    {\"file\": \"" + file +
                 "\", \"date\": \"2026-12-13 14:05:31\", \"operation\": \"read\", "
                 "\"model\": \"Halvori\", \"firmware\": \"V100\", \"groups\": \"\", "
                 "\"checksum\": \"\"}";
    }
    index += "\n  ]\n}\n";
    WriteFile(history + "/index.json", index);
    // The relative path does reach a real file, so refusing it is not because the file is missing.
    ASSERT_TRUE(fs::exists(history + "/../../../../victim.dat"));

    RunResult r = Cli({"history"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Both entries are dropped, so the list is empty and holds 0.
    EXPECT_EQ(r.out, "");
    r = Cli({"history", "--open", "1", "-o", path("out.dat")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "halvoric-cli history: there is no entry 1 (the history holds 0)\n");
    EXPECT_FALSE(fs::exists(path("out.dat")));
    EXPECT_TRUE(fs::exists(path("victim.dat")));
}

TEST_F(CliHistory, DiffPrintsExactlyTheFieldsThatDiffer) {
    TestDoc a;
    a.varied();
    // TotIndex 2 and 4 are printed as 60s and 120s.
    a.doc().RadioData.Opt.TotIndex = 2;
    a.doc().RadioData.weather(3) = {1, 162.4, 1, 1};
    a.save(path("a.dat"));
    // Position 1 of CB A holds channel 12 in the varied document.
    SetChannelRxFreq(a.doc().ChannelData(0, 2, 1), 1, "27.1350");
    a.doc().RadioData.Opt.TotIndex = 4;
    // Channel 12 is appended to CB B with default settings, so the diff shows a whole added
    // record.
    AppendChannel(a.doc(), 12, 0, 2, "27.1250");
    a.doc().RadioData.weather(3).OnOff = 0;
    a.save(path("b.dat"));

    RunResult r = Cli({"diff", path("a.dat"), path("b.dat")});
    EXPECT_EQ(r.status, 1) << r.err;
    // Channels come first, then options, then weather.
    const std::vector<std::string> expected{
        "CB A 12 frequency 27.1250 → 27.1350",
        "CB B 12 added: 27.1250, TSQ 67.0, REP OFF, Public OFF, BUSY OFF, HI-CUT OFF, Roger OFF",
        "Options TOT 60s → 120s",
        "Weather 3 OFF/ON ON → OFF",
    };
    EXPECT_EQ(Lines(r.out), expected);

    r = Cli({"diff", path("a.dat"), path("b.dat"), "--json"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("{\"where\": \"CB A 12\", \"field\": \"frequency\", \"change\": "
                         "\"changed\", \"before\": \"27.1250\", \"after\": \"27.1350\""),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("{\"where\": \"CB B 12\", \"field\": \"\", \"change\": \"added\", "
                         "\"before\": \"\", \"after\": \"27.1250, TSQ 67.0, REP OFF,"),
              std::string::npos)
        << r.out;
    // Six lines in all for the four differences.
    EXPECT_EQ(Lines(r.out).size(), 6u) << r.out;

    // Swapping the files turns added into deleted; zh translates the words and ON/OFF but keeps
    // the field labels.
    r = Cli({"diff", path("b.dat"), path("a.dat"), "--lang", "zh"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Lines(r.out).at(1),
              "CB B 12 已删除：27.1250, TSQ 67.0, REP 关, Public 关, BUSY 关, HI-CUT 关, Roger 关");
    EXPECT_EQ(Lines(r.out).at(3), "气象信道 3 关/开 关 → 开");

    r = Cli({"diff", path("a.dat"), path("a.dat"), "--json"});
    EXPECT_EQ(r.status, 0);
    // No difference prints an empty JSON array with status 0.
    EXPECT_EQ(r.out, "[]\n");
}

}  // namespace
}  // namespace halvoric::e2e
