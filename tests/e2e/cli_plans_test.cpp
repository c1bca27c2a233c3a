// The command-line tool and channel plans: plans lists them (the user's own
// with their bad lines), fill puts one into a group of a data file, export
// names the plan channel of each frequency.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <sstream>

#include "e2e/cli_doc.h"
#include "e2e/cli_runner.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"

namespace halvoric::e2e {
namespace {

namespace fs = std::filesystem;

class CliPlans : public ScratchTest {
protected:
    // The user's own plans, where the tool looks for them ($XDG_DATA_HOME).
    fs::path ownPlans() const {
        const fs::path dir = fs::path(path("data")) / "VEX_Halvoric" / "VEX_Halvoric" / "plans";
        fs::create_directories(dir);
        return dir;
    }
    std::string shown(TestDoc& d, int band, int group, int chn) {
        const ChannelRec* rec = FindChannel(d.doc(), band, group, chn);
        return rec != nullptr ? FreqFromStored(d.doc(), rec->RxFreq.str()) : "<none>";
    }
};

TEST_F(CliPlans, FillPutsThePlanIntoTheGroupAndTheFileReadsBack) {
    ASSERT_EQ(Cli({"new", "-o", path("d.dat")}).status, 0);
    auto r = Cli({"fill", path("d.dat"), "--plan", "CB 40", "--band", "CB", "--group", "C", "-o",
                  path("c.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    r = Cli({"fill", path("c.dat"), "--plan", "cb 40 low", "--band", "CB", "--group", "D",
             "--channels", "C-22-C-25", "--row", "7", "-o", path("cd.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    r = Cli({"fill", path("cd.dat"), "--plan", "10m FM", "--band", "HF", "--group", "B", "-o",
             path("out.dat")});
    ASSERT_EQ(r.status, 0) << r.err;

    TestDoc d;
    ASSERT_TRUE(d.load(path("out.dat")));
    ASSERT_EQ(d.doc().ChCount(0, 3), 40);
    const std::tuple<int, int, int, const char*> cases[] = {
        {0, 3, 1, "26.9650"},  {0, 3, 3, "26.9850"},  {0, 3, 4, "27.0050"},  {0, 3, 19, "27.1850"},
        {0, 3, 22, "27.2250"}, {0, 3, 23, "27.2550"}, {0, 3, 24, "27.2350"}, {0, 3, 25, "27.2450"},
        {0, 3, 40, "27.4050"}, {0, 4, 6, "<none>"},   {0, 4, 7, "26.7750"},  {0, 4, 8, "26.8050"},
        {0, 4, 9, "26.7850"},  {0, 4, 10, "26.7950"}, {0, 4, 11, "<none>"},  {1, 2, 5, "29.6000"},
        {1, 2, 9, "29.6800"},
    };
    for (const auto& [band, group, chn, freq] : cases) {
        EXPECT_EQ(shown(d, band, group, chn), freq) << band << " " << group << " " << chn;
    }
    EXPECT_EQ(FindChannel(d.doc(), 1, 2, 9)->Rep, 2) << "a repeater output gets REP -";
    EXPECT_EQ(FindChannel(d.doc(), 1, 2, 1)->Rep, 0);
}

TEST_F(CliPlans, ARefusedFillSaysWhyAndWritesNothing) {
    ASSERT_EQ(Cli({"new", "-o", path("d.dat")}).status, 0);
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--plan", "UK 27/81", "--band", "CB", "--group", "A"},
         "Plan channel 1 for row 1: frequency 27.60125 is not on the 5 kHz channel step"},
        {{"--plan", "CB 40", "--band", "HF", "--group", "A"}, "outside the HF band"},
        {{"--plan", "CB 40", "--band", "CB", "--group", "A", "--row", "2", "--channels", "1-40"},
         "40 channels from row 2 go past row 40"},
        {{"--plan", "CB 99", "--band", "CB", "--group", "A"}, "there is no plan \"CB 99\""},
        {{"--plan", "CB 40", "--band", "CB", "--group", "M"}, "--group takes A..L"},
        {{"--plan", "CB 40", "--band", "CB", "--group", "A", "--channels", "3-99"},
         "has no channel \"3-99\""},
    };
    for (const auto& [options, message] : cases) {
        std::vector<std::string> args = {"fill", path("d.dat"), "-o", path("out.dat")};
        args.insert(args.end(), options.begin(), options.end());
        const auto r = Cli(args);
        EXPECT_EQ(r.status, 2) << message;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(path("out.dat"))) << message;
    }
}

TEST_F(CliPlans, PlansListsTheUsersOwnAndReportsTheirBadLines) {
    WriteFile(ownPlans() / "club.plan",
              "Name: Club\nDescription: our channels\nSource: the club sheet\n"
              "Channel,MHz,REP,TSQ\nK1,27.1850\nK2,27.1X50\nK3,27.2050,-,88.5\n");
    auto r = Cli({"plans"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("club.plan:6: \"27.1X50\" is no frequency in MHz"), std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("Club\n  our channels\n  2 channels K1 .. K3, band CB\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("UK 27/81\n"), std::string::npos);
    EXPECT_NE(r.out.find("cannot be programmed: channel 1 (27.60125 MHz) is not on the radio's "
                         "5 kHz step"),
              std::string::npos)
        << r.out;

    r = Cli({"plans", "--names"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto names = Lines(r.out);
    EXPECT_EQ(names.size(), 8u) << r.out;
    EXPECT_NE(std::find(names.begin(), names.end(), "Club"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "CB 40"), names.end());

    r = Cli({"plans", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    int programmable = 0;
    for (const QJsonValue& plan : json["plans"].toArray()) {
        programmable += plan["programmable"].toBool() ? 1 : 0;
        if (plan["name"].toString() == "10m FM") {
            EXPECT_EQ(plan["bands"].toString(), "CB HF");
            EXPECT_EQ(plan["channels"].toInt(), 9);
        }
    }
    EXPECT_EQ(programmable, 7) << "all but UK 27/81";
    ASSERT_EQ(json["problems"].toArray().size(), 1);
    EXPECT_EQ(json["problems"][0]["line"].toInt(), 6);

    // The user's plan fills as the ones that came with the program do.
    ASSERT_EQ(Cli({"new", "-o", path("d.dat")}).status, 0);
    r = Cli({"fill", path("d.dat"), "--plan", "Club", "--band", "CB", "--group", "A", "--row", "38",
             "-o", path("out.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    TestDoc d;
    ASSERT_TRUE(d.load(path("out.dat")));
    EXPECT_EQ(shown(d, 0, 1, 39), "27.2050");
    EXPECT_EQ(FindChannel(d.doc(), 0, 1, 39)->Tsq, 8) << "88.5 Hz";
}

TEST_F(CliPlans, ExportNamesThePlanChannelOfEachFrequency) {
    ASSERT_EQ(Cli({"new", "-o", path("d.dat")}).status, 0);
    ASSERT_EQ(Cli({"fill", path("d.dat"), "--plan", "CB 40", "--band", "CB", "--group", "A",
                   "--channels", "19-20", "-o", path("f.dat")})
                  .status,
              0);
    const auto r = Cli({"export", path("f.dat"), "--plan", "CB 40", "-o", path("f.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(ReadFile(path("f.csv")));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Band,Group,Channel,Frequency,TSQ,REP,Public,Busy,HiCut,Roger,Plan");
    EXPECT_EQ(lines[1], "CB,A,1,27.1850,67.0,OFF,OFF,OFF,OFF,OFF,19");
    EXPECT_EQ(lines[2], "CB,A,2,27.2050,67.0,OFF,OFF,OFF,OFF,OFF,20");
    // A frequency of no plan channel leaves the cell empty.
    EXPECT_EQ(lines[3].substr(lines[3].size() - 4), "OFF,") << lines[3];
}

TEST_F(CliPlans, TheCardPrintsThePlanChannelBesideEachFrequency) {
    ASSERT_EQ(Cli({"new", "-o", path("d.dat")}).status, 0);
    ASSERT_EQ(Cli({"fill", path("d.dat"), "--plan", "CB 40", "--band", "CB", "--group", "A",
                   "--channels", "22-25", "-o", path("f.dat")})
                  .status,
              0);
    for (const char* lang : {"en", "zh"}) {
        const auto r = Cli(
            {"print", path("f.dat"), "--plan", "CB 40", "--lang", lang, "-o", path("card.pdf")});
        ASSERT_EQ(r.status, 0) << r.err;
        const RunResult text = RunProgram("/usr/bin/pdftotext", {"-layout", path("card.pdf"), "-"});
        ASSERT_EQ(text.status, 0) << text.err;
        // Each row ends in its plan channel: 23, 24, 25 out of frequency order.
        for (const auto& [freq, label] : {std::pair{"27.2250", "22"}, std::pair{"27.2550", "23"},
                                          std::pair{"27.2350", "24"}, std::pair{"27.2450", "25"}}) {
            bool found = false;
            for (const std::string& line : Lines(text.out)) {
                std::istringstream words(line);
                std::string word;
                std::string last;
                bool hasFreq = false;
                while (words >> word) {
                    hasFreq = hasFreq || word == freq;
                    last = word;
                }
                found = found || (hasFreq && last == label);
            }
            EXPECT_TRUE(found) << lang << " " << freq << "\n" << text.out;
        }
        EXPECT_NE(text.out.find("CB 40"), std::string::npos) << "the column is headed by the plan";
    }
    const auto r = Cli({"print", path("f.dat"), "--plan", "nope", "-o", path("x.pdf")});
    EXPECT_EQ(r.status, 2);
    EXPECT_FALSE(fs::exists(path("x.pdf")));
}

}  // namespace
}  // namespace halvoric::e2e
