// The radio history: each kept operation as a data file pair and an image,
// named by date, operation and model, an index of them, and how far it is
// pruned.

#include "engine/document/radio_history.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <set>

#include "engine/document/document_fixture.h"
#include "engine/document/pair_save.h"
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

    // Every name in the folder, sorted.
    static std::vector<std::string> Folder(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(folder)) {
            names.push_back(item.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // What a history folder must hold: the index and, for each listed entry,
    // its data file, channel file and an image that matches its checksum.
    void expectWholeEntries(RadioHistory& h) {
        std::vector<std::string> expected{"index.json"};
        for (const HistoryEntry& e : h.entries()) {
            const std::string base = e.file.substr(0, e.file.size() - 4);
            for (const char* ext : {".dat", ".fre", ".img"}) {
                expected.push_back(base + ext);
            }
            char sum[20];
            std::snprintf(sum, sizeof sum, "%016llx",
                          static_cast<unsigned long long>(Checksum(ReadBytes(h.imagePath(e)))));
            EXPECT_EQ(e.checksum, sum) << e.file;
            Context loaded;
            ScriptedPrompter quiet;
            loaded.prompter = &quiet;
            loaded.versions = ctx.versions;
            EXPECT_TRUE(LoadHistoryEntry(loaded, h.dataPath(e))) << e.file;
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Folder(h.folder()), expected);
    }

    std::vector<uint8_t> image = std::vector<uint8_t>(16384);
};

// The lock of the history folder, as another program holds it: a descriptor
// of its own, which flock treats as another holder.
class HeldLock {
public:
    explicit HeldLock(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0) << folder;
    }
    ~HeldLock() { ::close(fd_); }

private:
    int fd_;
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
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(Checksum(image)));
        return std::string(buf);
    }());

    // Opened, the entry is the document kept, untitled but named by the entry.
    const Document kept = ctx.doc;
    InitAll(ctx);
    ctx.doc.CurFileName = path("mine.dat");
    ASSERT_TRUE(LoadHistoryEntry(ctx, h.dataPath(e)));
    EXPECT_EQ(ctx.doc.RadioData.Opt, kept.RadioData.Opt);
    EXPECT_EQ(ctx.doc.ChannelData(0, ctx.doc.ChCount(0, 1), 1).ChNo, 12);
    EXPECT_EQ(ctx.doc.CurFileName, e.file);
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
        {"write", "Halvori"}, {"read", "Halvori"}, {"read", "Halvori"},  {"read", "Other"},
        {"write", "Halvori"}, {"write", "Other"},  {"write", "Halvori"}, {"write", "Halvori"},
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
    EXPECT_EQ(std::distance(fs::directory_iterator(path("history")), fs::directory_iterator{}), 16);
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
    EXPECT_TRUE(ParseHistoryIndex(std::string([&] {
        auto b = ReadBytes(path("history/index.json"));
        return std::string(b.begin(), b.end());
    }())));
    EXPECT_EQ(h.entries().size(), 2u);
}

// Two programs that finish an operation in the same second: each keep holds
// the history locked, so each gets a name of its own and keeps its own image.
TEST_F(RadioHistoryTest, TwoProgramsKeepingInTheSameSecondKeepEveryImage) {
    RadioHistory h(path("history"));
    constexpr int kRounds = 12;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (uint8_t program = 1; program <= 2; ++program) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(start[1]);
            char go = 0;
            [[maybe_unused]] const auto n = ::read(start[0], &go, 1);  // both start together
            for (uint8_t round = 0; round < kRounds; ++round) {
                image[0] = program;
                image[1] = round;
                if (!keep(h, "read", "Halvori", 0).kept) {
                    ::_exit(3);
                }
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    const auto entries = h.entries();
    ASSERT_EQ(entries.size(), 2u * kRounds);
    std::set<std::pair<int, int>> images;
    for (const HistoryEntry& e : entries) {
        EXPECT_EQ(e.file.rfind("2026-12-13_14-05-31_read_Halvori", 0), 0u) << e.file;
        const auto bytes = ReadBytes(h.imagePath(e));
        ASSERT_EQ(bytes.size(), image.size()) << e.file;
        images.insert({bytes[0], bytes[1]});
    }
    EXPECT_EQ(images.size(), 2u * kRounds);
    expectWholeEntries(h);
}

// Held by another program past the wait, the history is not kept at all (a
// keep without the lock could take the name another keep is writing), and
// the reason says so; the next keep goes through.
TEST_F(RadioHistoryTest, AKeepNeverGoesOnWithoutTheLock) {
    RadioHistory h(path("data/history"));
    ASSERT_TRUE(keep(h, "read", "Halvori", 0).kept);
    const auto before = Folder(h.folder());
    SetLockWaitLimit(std::chrono::milliseconds(100));
    {
        const HeldLock other(path("data"));
        const HistoryKeepResult r = keep(h, "read", "Halvori", 0);
        EXPECT_FALSE(r.kept);
        EXPECT_EQ(r.problem, "The radio history could not be kept: Another program is using \"" +
                                 h.folder() + "\"; try again later.");
        EXPECT_EQ(Folder(h.folder()), before);
    }
    SetLockWaitLimit(std::chrono::seconds(10));
    ASSERT_TRUE(keep(h, "read", "Halvori", 0).kept);
    EXPECT_EQ(h.entries().size(), 2u);
}

// A program killed at each step of its keep: whatever it left, the history
// lists only whole entries, and the next keep indexes the killed one when all
// its files made it into the folder (the data file goes last) and removes
// every other file it left. Pruning killed halfway is finished too.
TEST_F(RadioHistoryTest, KeepsKilledAtEachStepAreSettledByTheNext) {
    static int killAt = 0;
    static int steps = 0;
    bool sawIndexed = false;
    bool sawRecovered = false;
    bool sawRemoved = false;
    for (killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed at step " + std::to_string(killAt));
        const std::string folder = path("history" + std::to_string(killAt));
        RadioHistory h(folder);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(keep(h, "write", "Halvori", i, 3).kept);
        }
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            steps = 0;
            SetSaveStepHook([](int) {
                if (++steps == killAt) {
                    ::raise(SIGKILL);
                }
            });
            image[0] = 0xAB;
            ::_exit(keep(h, "write", "Halvori", 3, 3).kept ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        const std::string killed = "2026-12-13_14-05-34_write_Halvori";
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
            break;
        }
        // Listed now or not, every entry listed is whole.
        const auto listed = Files(h.entries());
        const bool inIndex = std::count(listed.begin(), listed.end(), killed + ".dat") == 1;
        const bool inFolder = fs::exists(folder + "/" + killed + ".dat");
        EXPECT_TRUE(!inIndex || inFolder);
        if (inFolder) {
            EXPECT_EQ(ReadBytes(folder + "/" + killed + ".img")[0], 0xAB);
        }

        ASSERT_TRUE(keep(h, "write", "Halvori", 4, 3).kept);
        const std::vector<std::string> expected =
            inFolder
                ? std::vector<std::string>{"2026-12-13_14-05-35_write_Halvori.dat", killed + ".dat",
                                           "2026-12-13_14-05-33_write_Halvori.dat"}
                : std::vector<std::string>{"2026-12-13_14-05-35_write_Halvori.dat",
                                           "2026-12-13_14-05-33_write_Halvori.dat",
                                           "2026-12-13_14-05-32_write_Halvori.dat"};
        EXPECT_EQ(Files(h.entries()), expected);
        expectWholeEntries(h);
        sawIndexed = sawIndexed || inIndex;
        sawRecovered = sawRecovered || (inFolder && !inIndex);
        sawRemoved = sawRemoved || !inFolder;
    }
    EXPECT_TRUE(sawIndexed);
    EXPECT_TRUE(sawRecovered);
    EXPECT_TRUE(sawRemoved);
}

// What earlier programs left in the folder: staged files of a cut-short save,
// an image without its data file, a whole entry the index lacks. The next
// keep indexes the whole one and removes the rest; files of other naming and
// links are left alone.
TEST_F(RadioHistoryTest, LeftoversOfEarlierKeepsAreIndexedOrRemoved) {
    RadioHistory h(path("history"));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(keep(h, "read", "Halvori", i).kept);
    }
    // The middle entry out of the index: what a keep killed at its index leaves.
    std::vector<HistoryEntry> entries = h.entries();
    const HistoryEntry unindexed = entries.at(1);
    entries.erase(entries.begin() + 1);
    std::reverse(entries.begin(), entries.end());
    WriteText(path("history/index.json"), FormatHistoryIndex(entries));
    const std::string lost = "2026-12-13_14-05-40_read_Halvori";
    for (const std::string& leftover : std::vector<std::string>{
             lost + ".img", lost + ".fre", lost + ".dat.halvoric-data", lost + ".img.halvoric-data",
             lost + ".fre.halvoric-channels", lost + ".dat.halvoric-commit",
             "2026-12-13_14-05-41_read_Halvori.fre", unindexed.file + ".halvoric-commit"}) {
        WriteText(path("history/" + leftover), "left over");
    }
    WriteText(path("history/.keeping/" + lost + ".dat"), "half");
    WriteText(path("history/notes.txt"), "mine");
    WriteText(path("outside.img"), "not ours");
    const std::string link = path("history/2026-12-13_14-05-50_read_X.img");
    fs::create_symlink(path("outside.img"), link);
    EXPECT_EQ(h.entries().size(), 2u);

    ASSERT_TRUE(keep(h, "read", "Halvori", 10).kept);
    const auto now = h.entries();
    EXPECT_EQ(Files(now), (std::vector<std::string>{
                              "2026-12-13_14-05-41_read_Halvori.dat",
                              "2026-12-13_14-05-33_read_Halvori.dat",
                              "2026-12-13_14-05-32_read_Halvori.dat",
                              "2026-12-13_14-05-31_read_Halvori.dat",
                          }));
    // Indexed from its files, it reads as it was kept.
    EXPECT_EQ(now.at(2), unindexed);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::exists(path("history/notes.txt")));
    fs::remove(link);
    fs::remove(path("history/notes.txt"));
    expectWholeEntries(h);
    EXPECT_EQ(ReadBytes(path("outside.img")).size(), 8u);
}

// An index is not trusted to name files: an entry naming a path, a file
// outside the folder or a link out of it is not listed, not opened and not
// removed when the history is pruned.
TEST_F(RadioHistoryTest, ACraftedIndexReachesNothingOutsideTheFolder) {
    RadioHistory h(path("data/history"));
    ASSERT_TRUE(keep(h, "read", "Halvori", 0).kept);
    const HistoryEntry own = h.entries().at(0);
    const std::string victim = path("victim");
    for (const char* ext : {".dat", ".fre", ".img"}) {
        fs::copy_file(h.folder() + "/" + own.file.substr(0, own.file.size() - 4) + ext,
                      victim + ext);
    }
    const std::string linked = "2026-12-13_14-04-00_read_Halvori";
    for (const char* ext : {".dat", ".fre", ".img"}) {
        fs::create_symlink(victim + ext, h.folder() + "/" + linked + ext);
    }
    std::vector<HistoryEntry> crafted;
    for (const std::string& file : std::vector<std::string>{
             "../../victim.dat", std::string("../../../../../../") + victim + ".dat",
             victim + ".dat", "2026-12-13_14-03-00_read_Halvori/../../../victim.dat",
             "2026-12-13_14-03-00_read_..dat", linked + ".dat",
             std::string("2026-12-13_14-03-01_read_Halvori.dat\\0/../../../victim.dat"),
             std::string("index.json")}) {
        HistoryEntry e = own;
        e.file = file;
        e.operation = "write";  // nothing protects it from pruning
        crafted.push_back(e);
    }
    crafted.push_back(own);
    std::string text = FormatHistoryIndex(crafted);
    // JsonText escapes the backslash; the index says NUL.
    for (std::size_t at; (at = text.find("\\\\0")) != std::string::npos;) {
        text.replace(at, 3, "\\u0000");
    }
    WriteText(h.folder() + "/index.json", text);
    ASSERT_TRUE(ParseHistoryIndex(text));
    EXPECT_EQ(ParseHistoryIndex(text)->size(), crafted.size());

    EXPECT_EQ(Files(h.entries()), std::vector<std::string>{own.file});
    // Pruned down to one: the crafted entries are older than every kept one.
    ASSERT_TRUE(keep(h, "write", "Halvori", 5, 1).kept);
    ASSERT_TRUE(keep(h, "write", "Halvori", 6, 1).kept);
    EXPECT_EQ(Files(h.entries()),
              (std::vector<std::string>{"2026-12-13_14-05-37_write_Halvori.dat", own.file}));
    for (const char* ext : {".dat", ".fre", ".img"}) {
        EXPECT_TRUE(fs::is_regular_file(victim + ext)) << ext;
        EXPECT_TRUE(fs::is_symlink(h.folder() + "/" + linked + ext)) << ext;
    }
    EXPECT_EQ(ReadBytes(victim + ".img"), image);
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
