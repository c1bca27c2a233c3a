// Channel plans: the plans that come with the program against the public
// listings, plan files with bad lines, and filling a group from a plan.

#include "engine/rules/channel_plans.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "build_paths.h"
#include "engine/document/defaults.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edits.h"

using namespace halvoric;

namespace channel_plans_test {

namespace fs = std::filesystem;

// Band indices as passed to FillFromPlan, FindChannel and ChCount; the channel_values tests use 0
// for the CB band and 1 for HF in the same way.
constexpr int CB = 0;
constexpr int HF = 1;

// Reads only the plans directory under the build's data directory, with English texts; every test
// and fixture loads its own copy of the library.
PlanLibrary BuiltInPlans() {
    return LoadPlans({std::string(build::kDataDir) + "/plans"}, kEnglish);
}

// Looks a plan up by name and throws when it is absent, so a missing plan fails the test with its
// name rather than dereferencing a null pointer.
const ChannelPlan& Plan(const PlanLibrary& library, const std::string& name) {
    const ChannelPlan* plan = library.find(name);
    if (plan == nullptr) {
        throw std::runtime_error("no plan " + name);
    }
    return *plan;
}

TEST(ChannelPlans, BuiltInPlansHoldTheFrequenciesOfThePublicListings) {
    const PlanLibrary library = BuiltInPlans();
    // The message after << is only built when the expectation fails, that is only when the list is
    // not empty, so front() always has a problem to show.
    EXPECT_TRUE(library.problems.empty())
        << library.problems.front().file << ": " << library.problems.front().reason;
    // One expected channel: plan name, channel label, exact frequency in hertz and the
    // repeater-shift text; the CB plans are expected to store an empty shift.
    struct Case {
        const char* plan;
        const char* label;
        long long hz;
        const char* rep;
    };
    // First and last channels, the steps of 20 kHz after 3, 7, 11, 15, 19 and
    // 22, and channels 23, 24, 25 out of order.
    const Case cases[] = {
        {"CB 40", "1", 26965000, ""},         {"CB 40", "3", 26985000, ""},
        {"CB 40", "4", 27005000, ""},         {"CB 40", "7", 27035000, ""},
        {"CB 40", "8", 27055000, ""},         {"CB 40", "11", 27085000, ""},
        {"CB 40", "12", 27105000, ""},        {"CB 40", "15", 27135000, ""},
        {"CB 40", "16", 27155000, ""},        {"CB 40", "19", 27185000, ""},
        {"CB 40", "20", 27205000, ""},        {"CB 40", "22", 27225000, ""},
        {"CB 40", "23", 27255000, ""},        {"CB 40", "24", 27235000, ""},
        {"CB 40", "25", 27245000, ""},        {"CB 40", "26", 27265000, ""},
        {"CB 40", "40", 27405000, ""},        {"CB 40 low", "C-1", 26515000, ""},
        {"CB 40 low", "C-23", 26805000, ""},  {"CB 40 low", "C-24", 26785000, ""},
        {"CB 40 low", "C-40", 26955000, ""},  {"CB 40 high", "E-1", 27415000, ""},
        {"CB 40 high", "E-19", 27635000, ""}, {"CB 40 high", "E-25", 27695000, ""},
        {"CB 40 high", "E-40", 27855000, ""}, {"CB DE 41-80", "41", 26565000, ""},
        {"CB DE 41-80", "80", 26955000, ""},  {"CB 40 PL", "1", 26960000, ""},
        {"CB 40 PL", "9", 27060000, ""},      {"CB 40 PL", "19", 27180000, ""},
        {"CB 40 PL", "28", 27280000, ""},     {"CB 40 PL", "40", 27400000, ""},
        {"10m FM", "S1", 29520000, "OFF"},    {"10m FM", "S4", 29580000, "OFF"},
        {"10m FM", "CALL", 29600000, "OFF"},  {"10m FM", "RPT 1", 29620000, "-"},
        {"10m FM", "RPT 4", 29680000, "-"},   {"UK 27/81", "1", 27601250, ""},
        {"UK 27/81", "40", 27991250, ""},
    };
    for (const Case& c : cases) {
        // Tags any failure inside this iteration with the plan and label it came from.
        SCOPED_TRACE(std::string(c.plan) + " " + c.label);
        const ChannelPlan& plan = Plan(library, c.plan);
        // find gives the index of the label in plan.channels, or no value when the plan has no
        // such label.
        const auto at = plan.find(c.label);
        // An ASSERT ends the whole test, so *at is never read for a label that is missing.
        ASSERT_TRUE(at.has_value());
        EXPECT_EQ(plan.channels[*at].hz, c.hz);
        EXPECT_EQ(plan.channels[*at].rep, c.rep);
    }
    // Name, channel count and band text of each plan; the 10-metre plan lies at 29.52 to 29.68
    // MHz, inside both the CB range 25.6150 - 30.1050 and the HF range 28.0000 - 29.6950, and its
    // band text names both.
    const std::tuple<const char*, std::size_t, const char*> shapes[] = {
        {"CB 40", 40, "CB"},       {"CB 40 low", 40, "CB"}, {"CB 40 high", 40, "CB"},
        {"CB DE 41-80", 40, "CB"}, {"CB 40 PL", 40, "CB"},  {"10m FM", 9, "CB HF"},
    };
    for (const auto& [name, count, bands] : shapes) {
        const ChannelPlan& plan = Plan(library, name);
        EXPECT_EQ(plan.channels.size(), count) << name;
        EXPECT_EQ(PlanBandsText(plan), bands) << name;
        // No value means every channel of the plan can be stored; otherwise the text names the
        // first channel that cannot.
        EXPECT_EQ(PlanNotProgrammable(plan, kEnglish), std::nullopt) << name;
        // Every one of these plans must cite where its frequencies come from; the check only looks
        // for "http" anywhere in the source text.
        EXPECT_NE(plan.source.find("http"), std::string::npos) << name << " cites no source";
    }
    // Counted from the CB lower limit 25.6150, channel 1 at 27.60125 MHz lies 1986.25 kHz up,
    // 397.25 steps of 5 kHz, so the plan loads but cannot be programmed.
    EXPECT_EQ(PlanNotProgrammable(Plan(library, "UK 27/81"), kEnglish),
              "channel 1 (27.60125 MHz) is not on the radio's 5 kHz step");
}

TEST(ChannelPlans, ABadLineIsReportedByFileAndLineAndLeftOut) {
    // The process id keeps concurrent runs of the test apart, and remove_all clears whatever an
    // earlier run with the same id left behind.
    const fs::path dir =
        fs::temp_directory_path() / ("halvoric_plans_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "club.plan") << "# our club\n"
                                        "Name: CB 40\n"
                                        "Source: the club's sheet\n"
                                        "Channel,MHz,REP,TSQ\n"
                                        "A1,27.0150,,67.0\n"
                                        "A2,27.O250\n"    // 6: a letter O for a zero
                                        "A3,27.0350,x\n"  // 7: no shift
                                        "A1,27.0450\n"    // 8: twice
                                        "A4,27.0550,-,D023N\n"
                                        "A5,27.0650,+,77\n";
    std::ofstream(dir / "noname.plan") << "Channel,MHz,REP,TSQ\n1,27.005\n";
    // Directories are read in the order given: the club's "CB 40" comes after the built-in one of
    // the same name, replaces it, and the replacement is itself reported.
    const PlanLibrary library =
        LoadPlans({std::string(build::kDataDir) + "/plans", dir.string()}, kEnglish);
    // The directory can go before the checks because the library holds the loaded plans and the
    // problems keep their file paths as text.
    fs::remove_all(dir);

    const ChannelPlan& club = Plan(library, "CB 40");
    // Only A1, A4 and A5 remain: A2 and A3 fail to read, and the second A1 is dropped while the
    // first one stays.
    ASSERT_EQ(club.channels.size(), 3u) << "the club's plan replaces the one that came with it";
    EXPECT_EQ(club.channels[0].tsq, "67.0");
    EXPECT_EQ(club.channels[1].label, "A4");
    EXPECT_EQ(club.channels[1].tsq, "D023N");
    // A tone written as 77 is kept as "77.0".
    EXPECT_EQ(club.channels[2].tsq, "77.0");

    std::vector<std::string> problems;
    for (const PlanProblem& p : library.problems) {
        // Only the file name is kept so the expected texts do not depend on where the temporary
        // directory is.
        problems.push_back(fs::path(p.file).filename().string() + ":" + std::to_string(p.line) +
                           ": " + p.reason);
    }
    // The vector comparison is exact, so the order matters too: club.plan's line problems in line
    // order, then its replacement note, then noname.plan.
    const std::vector<std::string> expected = {
        "club.plan:6: \"27.O250\" is no frequency in MHz",
        "club.plan:7: \"x\" is not in the list (OFF, +, -)",
        "club.plan:8: channel A1 is listed twice",
        "club.plan:0: replaces the plan CB 40 of " + std::string(build::kDataDir) +
            "/plans/cb40.plan",
        "noname.plan:0: the file names no plan (a line \"Name: ...\")",
    };
    EXPECT_EQ(problems, expected);
}

TEST(ChannelPlans, PlanLabelOfAStoredFrequency) {
    const PlanLibrary library = BuiltInPlans();
    const ChannelPlan& cb40 = Plan(library, "CB 40");
    // The stored field may be six digits padded with spaces or all eight digits; 27.185 MHz is
    // channel 19 either way, 27.195 MHz falls between channels, and a blank or erased field
    // matches no channel, each giving an empty label.
    const std::pair<const char*, const char*> cases[] = {
        {"271850  ", "19"}, {"27185000", "19"}, {"272550  ", "23"},
        {"271950  ", ""},   {"        ", ""},   {"FFFFFFFF", ""},
    };
    for (const auto& [stored, label] : cases) {
        EXPECT_EQ(PlanLabelOf(cb40, stored), label) << stored;
    }
}

class FillFromPlanTest : public ::testing::Test {
protected:
    void SetUp() override { InitBuiltInDefaults(doc); }
    std::string shown(int band, int group, int chn) const {
        const ChannelRec* rec = FindChannel(doc, band, group, chn);
        return rec != nullptr ? FreqFromStored(doc, rec->RxFreq.str()) : "<none>";
    }
    Document doc;
    // gtest builds a new fixture for each test, so every test starts from the default document and
    // a freshly loaded library.
    const PlanLibrary library = BuiltInPlans();
};

TEST_F(FillFromPlanTest, AWholeGroupTakesThePlanRowByRow) {
    const ChannelPlan& cb40 = Plan(library, "CB 40");
    // Arguments are band, group, plan, first and last plan label and first row; empty labels take
    // the whole plan, here into CB group B from row 1.
    const EditOutcome out = FillFromPlan(doc, CB, 2, cb40, "", "", 1);
    ASSERT_FALSE(out.refused()) << *out.refusal;
    EXPECT_TRUE(out.changed);
    EXPECT_EQ(out.step, "Fill CB B from CB 40");
    // The 40 plan channels fill all kSlots rows of group B, row n taking plan channel n.
    ASSERT_EQ(doc.ChCount(CB, 2), kSlots);
    for (int row = 1; row <= kSlots; ++row) {
        const PlanChannel& channel = cb40.channels[static_cast<std::size_t>(row - 1)];
        // Reading the shown four-decimal text back must give the plan's hertz exactly, and the
        // stored field must map back to the same plan label.
        EXPECT_EQ(ParseHz(shown(CB, 2, row)), channel.hz) << row;
        EXPECT_EQ(PlanLabelOf(cb40, FindChannel(doc, CB, 2, row)->RxFreq.str()), channel.label);
    }
    // Rows follow plan order, not frequency order: channel 23 lies above 24 in frequency and still
    // takes row 23.
    EXPECT_EQ(shown(CB, 2, 23), "27.2550");
    EXPECT_EQ(shown(CB, 2, 24), "27.2350");

    // The 10-metre plan from row 3 on HF: the repeater outputs get REP -.
    const ChannelPlan& fm = Plan(library, "10m FM");
    // CALL to RPT 2 is three plan channels, rows 3 to 5; CALL has shift OFF, stored as 0, and the
    // repeater output RPT 2 has "-", stored as 2, its place in the list OFF, +, -.
    const EditOutcome hf = FillFromPlan(doc, HF, 1, fm, "CALL", "RPT 2", 3);
    ASSERT_FALSE(hf.refused()) << *hf.refusal;
    EXPECT_EQ(hf.step, "Fill HF A from 10m FM");
    EXPECT_EQ(shown(HF, 1, 3), "29.6000");
    EXPECT_EQ(FindChannel(doc, HF, 1, 3)->Rep, 0);
    EXPECT_EQ(shown(HF, 1, 5), "29.6400");
    EXPECT_EQ(FindChannel(doc, HF, 1, 5)->Rep, 2);
    // Only three rows are written, so row 6 is left without a channel.
    EXPECT_EQ(shown(HF, 1, 6), "<none>");

    doc.LangIdx = kChinese;
    // The step name follows the document's language; "9" to "9" fills a single row.
    EXPECT_EQ(FillFromPlan(doc, CB, 3, cb40, "9", "9", 1).step, "从CB 40填充CB C");
}

TEST_F(FillFromPlanTest, ARefusalSaysWhyAndChangesNothing) {
    struct Case {
        int band;
        int group;
        const char* plan;
        const char* from;
        const char* to;
        int row;
        const char* refusal;
    };
    // Off the 5 kHz step, below the HF band, 40 rows from row 5 reaching row 44, a label the plan
    // lacks, labels in reverse plan order, and the emergency group.
    const Case cases[] = {
        {CB, 1, "UK 27/81", "", "", 1,
         "Plan channel 1 for row 1: frequency 27.60125 is not on the 5 kHz channel step (nearest "
         "27.6000)"},
        {HF, 1, "CB 40", "", "", 1,
         "Plan channel 1 for row 1: frequency 26.965 is outside the HF band 28.0000 - 29.6950 MHz"},
        {CB, 1, "CB 40", "1", "40", 5, "40 channels from row 5 go past row 40"},
        {CB, 1, "CB 40", "41", "", 1, "the plan CB 40 has no channel \"41\""},
        {CB, 1, "CB 40", "24", "23", 1, "channel 23 comes before 24 in the plan"},
        {CB, kEmergencyGroup, "CB 40", "", "", 1, "a plan fills one of the groups A to L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        // The radio record and a heap copy of the channel array are taken before each call, so a
        // refusal can be shown to leave both exactly as they were.
        const RadioDataRec radio = doc.RadioData;
        const auto channels = std::make_unique<ChannelArray>(doc.ChannelData);
        const EditOutcome out =
            FillFromPlan(doc, c.band, c.group, Plan(library, c.plan), c.from, c.to, c.row);
        ASSERT_TRUE(out.refused());
        // Only a substring is checked, so the refusal may carry more text around the reason.
        EXPECT_NE(out.refusal->find(c.refusal), std::string::npos) << *out.refusal;
        EXPECT_FALSE(out.changed);
        EXPECT_TRUE(doc.RadioData == radio);
        EXPECT_TRUE(doc.ChannelData == *channels);
    }
}

}  // namespace channel_plans_test
