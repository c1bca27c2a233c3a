// The radio history: each kept operation as a data file pair and an image,
// named by date, operation and model, an index of them, and how far it is
// pruned.

#include <cstdlib>
#include <ctime>

#include "engine/document/pair_save.h"
#include "engine/document/radio_history.h"
#include "engine/document/document_fixture.h"
#include "engine/rules/channel_lists.h"

namespace halvoric::testing {
namespace {

namespace fs = std::filesystem;

class RadioHistoryTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Names carry local time; the tests fix it.
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        for (std::size_t i = 0; i < image.size(); ++i) {
            image[i] = static_cast<uint8_t>(i * 7);
        }
    }

    // 2026-12-13 14:05:31 UTC plus seconds.
    static std::time_t At(int seconds) { return 1797170731 + seconds; }

    HistoryKeepResult keep(RadioHistory& h, const std::string& op, const std::string& model,
                           int seconds, int limit = kDefaultHistoryKeep) {
        return h.keep({op, model, "V100", At(seconds)}, ctx.doc, image, limit, kEnglish);
    }

    static std::vector<std::string> Files(const std::vector<HistoryEntry>& entries) {
        std::vector<std::string> out;
        for (const HistoryEntry& e : entries) {
            out.push_back(e.file);
        }
        return out;
    }

    std::vector<uint8_t> image = std::vector<uint8_t>(16384);
};

TEST_F(RadioHistoryTest, AKeptReadIsAPairAnImageAndAnIndexEntry) {
    AppendChannel(ctx.doc, 12, 0, 1, "27.1250");
    ctx.doc.RadioData.Opt.GroupValid(1, 3) = 1;
    RadioHistory h(path("data/history"));
    const HistoryKeepResult r = keep(h, "read", "Halvori", 0);
    ASSERT_TRUE(r.kept) << r.problem;
    EXPECT_EQ(r.file, "2026-12-13_14-05-31_read_Halvori.dat");
    EXPECT_EQ(ReadBytes(path("data/history/2026-12-13_14-05-31_read_Halvori.img")), image);
    EXPECT_TRUE(fs::exists(path("data/history/2026-12-13_14-05-31_read_Halvori.fre")));
    EXPECT_TRUE(fs::exists(path("data/history/index.json")));

    const auto entries = h.entries();
    ASSERT_EQ(entries.size(), 1u);
    const HistoryEntry& e = entries[0];
    EXPECT_EQ(e.date, "2026-12-13 14:05:31");
    EXPECT_EQ(e.operation, "read");
    EXPECT_EQ(e.model, "Halvori");
    EXPECT_EQ(e.firmware, "V100");
    EXPECT_EQ(e.groups, GroupsInUse(ctx.doc));
    EXPECT_NE(e.groups.find("HF"), std::string::npos) << e.groups;
    EXPECT_EQ(e.checksum, [&] {
        char buf[20];
        std::snprintf(buf, sizeof buf, "%016llx",
                      static_cast<unsigned long long>(Checksum(image)));
        return std::string(buf);
    }());

    // Opened, the entry is the document kept, untitled.
    const Document kept = ctx.doc;
    InitAll(ctx);
    ctx.doc.CurFileName = path("mine.dat");
    ASSERT_TRUE(LoadHistoryEntry(ctx, h.dataPath(e)));
    EXPECT_EQ(ctx.doc.RadioData.Opt, kept.RadioData.Opt);
    EXPECT_EQ(ctx.doc.ChannelData(0, ctx.doc.ChCount(0, 1), 1).ChNo, 12);
    EXPECT_EQ(ctx.doc.CurFileName, "new.dat");
    EXPECT_TRUE(ctx.doc.IsNewDoc);
}

TEST_F(RadioHistoryTest, NewestFirstWithinOneSecondToo) {
    RadioHistory h(path("history"));
    ASSERT_TRUE(keep(h, "read", "Halvori", 0).kept);
    ASSERT_TRUE(keep(h, "write", "Halvori", 60).kept);
    ASSERT_TRUE(keep(h, "write", "Halvori", 60).kept);
    ASSERT_TRUE(keep(h, "read", "Other radio/2", 61).kept);
    EXPECT_EQ(Files(h.entries()), (std::vector<std::string>{
                                      "2026-12-13_14-06-32_read_Other-radio-2.dat",
                                      "2026-12-13_14-06-31_write_Halvori-2.dat",
                                      "2026-12-13_14-06-31_write_Halvori.dat",
                                      "2026-12-13_14-05-31_read_Halvori.dat",
                                  }));
}

TEST_F(RadioHistoryTest, PruningKeepsTheNewestAndTheFirstReadOfEachModel) {
    RadioHistory h(path("history"));
    const std::pair<const char*, const char*> ops[] = {
        {"write", "Halvori"}, {"read", "Halvori"}, {"read", "Halvori"}, {"read", "Other"},
        {"write", "Halvori"}, {"write", "Other"}, {"write", "Halvori"}, {"write", "Halvori"},
    };
    for (std::size_t i = 0; i < std::size(ops); ++i) {
        ASSERT_TRUE(keep(h, ops[i].first, ops[i].second, static_cast<int>(i), 3).kept);
    }
    EXPECT_EQ(Files(h.entries()), (std::vector<std::string>{
                                      "2026-12-13_14-05-38_write_Halvori.dat",
                                      "2026-12-13_14-05-37_write_Halvori.dat",
                                      "2026-12-13_14-05-36_write_Other.dat",
                                      "2026-12-13_14-05-34_read_Other.dat",
                                      "2026-12-13_14-05-32_read_Halvori.dat",
                                  }));
    // What was pruned is gone from the folder: 5 entries of 3 files and the index.
    EXPECT_FALSE(fs::exists(path("history/2026-12-13_14-05-33_read_Halvori.img")));
    EXPECT_FALSE(fs::exists(path("history/2026-12-13_14-05-31_write_Halvori.dat")));
    EXPECT_EQ(std::distance(fs::directory_iterator(path("history")), fs::directory_iterator{}),
              16);
}

TEST_F(RadioHistoryTest, AFolderThatCannotBeUsedFailsQuietlyAndKeepsWhatWasThere) {
    WriteText(path("blocked"), "a file where the folder would be");
    for (const std::string& folder : {path("blocked"), path("blocked/history"), std::string()}) {
        RadioHistory h(folder);
        HistoryKeepResult r;
        EXPECT_NO_THROW(r = keep(h, "read", "Halvori", 0)) << folder;
        EXPECT_FALSE(r.kept) << folder;
        EXPECT_EQ(r.problem.rfind("The radio history could not be kept: ", 0), 0u) << r.problem;
        EXPECT_TRUE(h.entries().empty());
    }
    EXPECT_EQ(ReadBytes(path("blocked")).size(), 32u);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(RadioHistoryTest, ADamagedIndexIsRebuiltFromTheKeptFiles) {
    RadioHistory h(path("history"));
    ctx.doc.RadioData.Opt.GroupValid(1, 3) = 1;
    ASSERT_TRUE(keep(h, "read", "Halvori", 0).kept);
    const auto before = h.entries();
    WriteText(path("history/index.json"), "{\"entries\": [ {\"file\": ");
    auto rebuilt = h.entries();
    ASSERT_EQ(rebuilt.size(), 1u);
    EXPECT_EQ(rebuilt[0].file, before[0].file);
    EXPECT_EQ(rebuilt[0].date, before[0].date);
    EXPECT_EQ(rebuilt[0].model, "Halvori");
    EXPECT_EQ(rebuilt[0].groups, before[0].groups);
    EXPECT_EQ(rebuilt[0].checksum, before[0].checksum);
    // The next operation writes a whole index again.
    ASSERT_TRUE(keep(h, "write", "Halvori", 5).kept);
    EXPECT_TRUE(ParseHistoryIndex(std::string(
        [&] { auto b = ReadBytes(path("history/index.json")); return std::string(b.begin(), b.end()); }())));
    EXPECT_EQ(h.entries().size(), 2u);
}

TEST_F(RadioHistoryTest, GroupsInUseReadAsLettersAndRanges) {
    const struct {
        std::vector<int> cb;
        std::vector<int> hf;
        const char* shown;
    } cases[] = {
        {{}, {}, ""},
        {{1, 2}, {}, "CB A B"},
        {{1, 2, 3, 4, 6}, {1}, "CB A-D F; HF A"},
        {{}, {10, 11, 12}, "HF J-L"},
    };
    for (const auto& c : cases) {
        Document d;
        d.RadioData.Opt.GroupValid.w.fill(0);
        for (int g : c.cb) {
            d.RadioData.Opt.GroupValid(0, g) = 1;
        }
        for (int g : c.hf) {
            d.RadioData.Opt.GroupValid(1, g) = 1;
        }
        EXPECT_EQ(GroupsInUse(d), c.shown);
    }
}

TEST_F(RadioHistoryTest, SettingsTurnItOffAndSetTheLimit) {
    const struct {
        const char* ini;
        bool enabled;
        int keep;
    } cases[] = {
        {"[language]\ncomPort=1\n", true, kDefaultHistoryKeep},
        {"[history]\nenabled=0\nkeep=5\n", false, 5},
        {"[history]\nenabled=1\nkeep=none\n", true, kDefaultHistoryKeep},
        {"[history]\nkeep=0\n", true, kDefaultHistoryKeep},
    };
    for (const auto& c : cases) {
        WriteText(path("mysetup.ini"), c.ini);
        const HistorySettings s = ReadHistorySettings(path("mysetup.ini"));
        EXPECT_EQ(s.enabled, c.enabled) << c.ini;
        EXPECT_EQ(s.keep, c.keep) << c.ini;
    }
    WriteText(path("mysetup.ini"), "[language]\ncomPort=3\n");
    ASSERT_TRUE(WriteHistoryEnabled(path("mysetup.ini"), false));
    EXPECT_FALSE(ReadHistorySettings(path("mysetup.ini")).enabled);
    EXPECT_EQ(ReadIniKey(path("mysetup.ini"), "language", "comPort"), "3");
    EXPECT_EQ(HistoryFolderFrom("/x/data", "/home/u"), "/x/data/VEX_Halvoric/VEX_Halvoric/history");
    EXPECT_EQ(HistoryFolderFrom(nullptr, "/home/u"),
              "/home/u/.local/share/VEX_Halvoric/VEX_Halvoric/history");
}

}  // namespace
}  // namespace halvoric::testing
