/*
 * Exercises saving and opening a data file together with its companion channel file through a full
 * document context. The DataFileTest fixture can fill every block of the document with non-default
 * values, and it checks that a refused open leaves the document, its modified state and the
 * program launcher untouched. The tests cover exact file sizes and byte layout, the messages for
 * bad version text, wrong size, out-of-range values and missing or unreadable files, and the
 * prompt that can start another program version. They also check that a failed save leaves the
 * disk and the modified flag as they were, that template loads fail without messages, and how
 * channel file names and version texts are checked.
 */
#include <cerrno>
#include <filesystem>

#include "engine/document/document_fixture.h"
#include "engine/document/file_io.h"
#include "engine/document/helpers.h"
#include "engine/rules/channel_lists.h"
#include "engine/text/texts.h"

namespace halvoric::testing {
namespace {

namespace fs = std::filesystem;

// Everything a refused load must leave untouched.
struct Snapshot {
    // The radio record and the file copy the document compares against; both must survive a
    // refused load.
    RadioDataRec radio;
    RadioDataRec file;
    std::array<ChannelRec, kChannelRecords> channels;
    std::array<ChannelRec, kChannelRecords> fileChannels;
    bool isNewDoc;
    std::string modelName;
    std::string rangeText;
    // The defaulted comparison compares every member, so a change to any of them makes a
    // refused-load check fail.
    bool operator==(const Snapshot&) const = default;

    // Members are listed in declaration order, as the aggregate initialisation requires.
    static Snapshot of(const Document& d) {
        return {d.RadioData, d.FileData,  d.ChannelData.rec, d.FileChannelData.rec,
                d.IsNewDoc,  d.ModelName, d.FreqRangeText};
    }
};

class DataFileTest : public CoreTest {
protected:
    // A document that differs from the defaults in every block of the record.
    void editDocument() {
        // Touches the current band and group, the channel tables, weather, options, spare words,
        // tone steps, emergency channels and the range text, so a block that fails to save or
        // reload shows up in the comparisons.
        Document& d = ctx.doc;
        d.RadioData.CurBand = 1;
        d.RadioData.CurGroup = {4, 13};
        d.RadioData.CurChannel(1, 3) = 17;
        // Two channels appended to band 0 group 3 land in slots 2 and 3, after the channel the
        // group already holds.
        AppendChannel(d, 12, 0, 3, "27.1250");
        AppendChannel(d, 5, 0, 3, "26.9650");
        d.ChannelData(0, 3, 3).RogerTone = 3;
        d.ChannelData(0, 3, 3).Tsq = 142;
        // Emptying band 1 group 12 removes its record from the channel file, which the size check
        // in the save test counts.
        d.RadioData.ChCount(1, 12) = 0;
        d.RadioData.weather(5) = {1, 162.55, 1, 0};
        d.RadioData.Opt.WorkGroupCB = 256;
        d.RadioData.Opt.MonValue = 32;
        d.RadioData.Opt.Spare[3] = 77;
        d.RadioData.tone(7).Step[13] = {300, 99};
        d.RadioData.EmgCh[1].Public = 0;
        // The HF range text matches CurBand 1, so the range text that opening sets from the file's
        // band agrees with the document.
        d.FreqRangeText = std::string(kHfRangeText);
    }

    // Records the document and its modified flag before the open, then requires the expected
    // result, the given first message, an unchanged document and no started program. The ASSERT
    // returns from this helper only, so a case without a message skips its own remaining checks
    // while the caller's loop goes on.
    void expectRefused(LoadResult expected, const std::string& message, const std::string& label) {
        const Snapshot before = Snapshot::of(ctx.doc);
        const bool modifiedBefore = IsModified(ctx.doc);
        // Clearing first makes front() the message from this open, not one left over from an
        // earlier case.
        prompter.shown.clear();
        EXPECT_EQ(OpenDataFile(ctx), expected) << label;
        ASSERT_FALSE(prompter.shown.empty()) << label;
        EXPECT_EQ(prompter.shown.front().text, message) << label;
        EXPECT_TRUE(Snapshot::of(ctx.doc) == before) << label << ": document changed";
        EXPECT_EQ(IsModified(ctx.doc), modifiedBefore) << label;
        EXPECT_TRUE(launcher.started.empty()) << label;
    }

    std::vector<uint8_t> savedBytes;
};

TEST_F(DataFileTest, SaveAndOpenGiveBackTheDocument) {
    editDocument();
    saveAs("trip.dat");
    EXPECT_FALSE(ctx.doc.IsNewDoc);
    EXPECT_FALSE(IsModified(ctx.doc));
    // Each channel record is 42 bytes.
    EXPECT_EQ(fs::file_size(path("trip.dat")), kDataFileSize);
    // 24 groups of one channel, one group emptied, one group with two more.
    EXPECT_EQ(fs::file_size(path("trip.fre")), 42u * (24 - 1 + 2));

    const RadioDataRec saved = ctx.doc.RadioData;
    const ChannelArray savedChannels = ctx.doc.ChannelData;

    // Resetting before the open means every matching value must come from the files, not from what
    // stayed in memory.
    InitAll(ctx);
    ctx.doc.CurFileName = path("trip.dat");
    ASSERT_EQ(OpenDataFile(ctx), LoadResult::Ok);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(ctx.doc.RadioData == saved);
    for (int band = 0; band < kBands; ++band) {
        for (int group = 1; group <= kGroups; ++group) {
            // Only the first ChCount slots of each group are stored, so slots past the count are
            // not compared.
            for (int slot = 1; slot <= saved.ChCount(band, group); ++slot) {
                EXPECT_EQ(ctx.doc.ChannelData(band, slot, group), savedChannels(band, slot, group))
                    << band << "/" << group << "/" << slot;
            }
        }
    }
    // The second appended channel, slot 3 of band 0 group 3, comes back with its receive text in
    // the eight-character stored form.
    EXPECT_EQ(ctx.doc.ChannelData(0, 3, 3).RxFreq.str(), "269650  ");
    EXPECT_EQ(ctx.doc.FreqRangeText, kHfRangeText);
    EXPECT_DOUBLE_EQ(ctx.doc.FreqHighMHz, 29.695);
    EXPECT_EQ(ctx.doc.ModelName, "Halvori");
    EXPECT_EQ(ctx.doc.DataVersionStr, "V100");
    EXPECT_FALSE(ctx.doc.IsNewDoc);
    EXPECT_FALSE(IsModified(ctx.doc));
}

// The document is switched to band 1 with the HF range after saving, so only the file's band 0 can
// restore the CB range.
TEST_F(DataFileTest, OpeningABandZeroFileSetsTheCbRange) {
    ctx.doc.RadioData.CurBand = 0;
    saveAs("cb.dat");
    ctx.doc.RadioData.CurBand = 1;
    ctx.doc.FreqRangeText = std::string(kHfRangeText);
    ctx.doc.CurFileName = path("cb.dat");
    ASSERT_EQ(OpenDataFile(ctx), LoadResult::Ok);
    EXPECT_EQ(ctx.doc.FreqRangeText, kCbRangeText);
    EXPECT_DOUBLE_EQ(ctx.doc.FreqLowMHz, 25.615);
}

TEST_F(DataFileTest, SavingOverLongerFilesLeavesExactSizes) {
    // The old files are longer than the new ones, so the save must truncate rather than overwrite
    // in place.
    WriteBytes(path("over.dat"), std::vector<uint8_t>(5000, 0xAA));
    WriteBytes(path("over.fre"), std::vector<uint8_t>(42 * 960, 0xBB));
    saveAs("over.dat");
    EXPECT_EQ(fs::file_size(path("over.dat")), kDataFileSize);
    // The channel file is replaced as a whole, so it holds exactly the used records.
    EXPECT_EQ(fs::file_size(path("over.fre")), 42u * 24);
    ctx.doc.CurFileName = path("over.dat");
    // Opening also checks that nothing from the old, longer contents is left behind.
    EXPECT_EQ(OpenDataFile(ctx), LoadResult::Ok);
}

// With every count at zero, the open needs no channel file at all and shows no message.
TEST_F(DataFileTest, DocumentWithoutChannelsWritesAnEmptyChannelFileAndOpensWithoutOne) {
    ctx.doc.RadioData.ChCount.w.fill(0);
    saveAs("empty.dat");
    EXPECT_EQ(fs::file_size(path("empty.fre")), 0u);
    fs::remove(path("empty.fre"));
    ctx.doc.CurFileName = path("empty.dat");
    EXPECT_EQ(OpenDataFile(ctx), LoadResult::Ok);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(DataFileTest, SavedBytesFollowTheLayout) {
    saveAs("layout.dat");
    const auto bytes = ReadBytes(path("layout.dat"));
    ASSERT_EQ(bytes.size(), kDataFileSize);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "V100");
    // IdModel: the model name and a NUL that falls outside the seven characters.
    EXPECT_EQ(std::string(bytes.begin() + 554, bytes.begin() + 561), "Halvori");
    // Low byte plus high byte shifted by eight rebuilds the little-endian word.
    EXPECT_EQ(bytes[561] | (bytes[562] << 8), 248);
    EXPECT_EQ(std::string(bytes.begin() + 565, bytes.begin() + 573), "20240131");
    EXPECT_EQ(std::string(bytes.begin() + 578, bytes.begin() + 584), "Halvor");
    EXPECT_EQ(bytes[586], 'C');
    const auto fre = ReadBytes(path("layout.fre"));
    // A default document holds one channel in each of the 24 groups.
    ASSERT_EQ(fre.size(), 42u * 24);
    // First record: band 0 group 1, then band 0 group 2 ("28145000").
    EXPECT_EQ(std::string(fre.begin() + 4, fre.begin() + 12), "28015000");
    EXPECT_EQ(std::string(fre.begin() + 42 + 4, fre.begin() + 42 + 12), "28145000");
}

TEST_F(DataFileTest, RefusedFilesShowTheirMessageAndLoadNothing) {
    saveAs("good.dat");
    const auto good = ReadBytes(path("good.dat"));
    const auto goodChannels = ReadBytes(path("good.fre"));
    editDocument();  // the working document differs from the files from here on

    // Each case starts from a fresh copy of the good file and changes only what its lambda
    // touches.
    auto variant = [&](auto change) {
        auto bytes = good;
        change(bytes);
        return bytes;
    };
    // Writes a little-endian word, so a negative value such as -1 becomes 0xFF 0xFF.
    auto put16 = [](std::vector<uint8_t>& b, std::size_t off, int v) {
        b[off] = static_cast<uint8_t>(v & 0xFF);
        b[off + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    };
    const std::string fileError = texts::MsgFileError(kEnglish).data();
    const std::string unknown = texts::MsgUnknownDataVersion(kEnglish).data();
    const std::string notFound = texts::MsgVersionNotFound(kEnglish).data();

    struct Case {
        std::string label;
        std::vector<uint8_t> data;
        LoadResult result;
        std::string message;
    };
    // The empty file is refused for its version text rather than its size, so the version check
    // runs before the size check. A size off by one byte, with good version text, gives the
    // version-not-found message. Word 58 + 2*5 is ChCount for band 1 group 3; counts must lie
    // within 0 to 40, CurBand within 0 to 1 and CurGroup within 1 to 13. Raising the first count
    // to 2 asks for 25 records while the channel file holds 24.
    const Case cases[] = {
        {"lower-case v", variant([](auto& b) { b[0] = 'v'; }), LoadResult::UnknownVersion, unknown},
        {"letters after V", variant([](auto& b) { b[3] = 'X'; }), LoadResult::UnknownVersion,
         unknown},
        {"empty file", {}, LoadResult::UnknownVersion, unknown},
        {"one byte too many", variant([](auto& b) { b.push_back(0); }), LoadResult::WrongSize,
         notFound},
        {"one byte short", variant([](auto& b) { b.pop_back(); }), LoadResult::WrongSize, notFound},
        {"ChCount 41", variant([&](auto& b) { put16(b, 58 + 2 * 5, 41); }), LoadResult::FileError,
         fileError},
        {"ChCount -1", variant([&](auto& b) { put16(b, 58 + 2 * 23, -1); }), LoadResult::FileError,
         fileError},
        {"CurBand 2", variant([&](auto& b) { put16(b, 4, 2); }), LoadResult::FileError, fileError},
        {"CurBand -1", variant([&](auto& b) { put16(b, 4, -1); }), LoadResult::FileError,
         fileError},
        {"CurGroup 0", variant([&](auto& b) { put16(b, 6, 0); }), LoadResult::FileError, fileError},
        {"CurGroup 14", variant([&](auto& b) { put16(b, 8, 14); }), LoadResult::FileError,
         fileError},
        {"more channels counted than stored", variant([&](auto& b) { put16(b, 58, 2); }),
         LoadResult::FileError, fileError},
    };
    for (const auto& c : cases) {
        WriteBytes(path("bad.dat"), c.data);
        // The channel file is rewritten for every case, so only the data file differs from a good
        // pair.
        WriteBytes(path("bad.fre"), goodChannels);
        ctx.doc.CurFileName = path("bad.dat");
        expectRefused(c.result, c.message, c.label);
    }

    // From here on the data file is good, and each refusal comes from the channel file or the
    // path.
    WriteBytes(path("bad.dat"), good);
    fs::remove(path("bad.fre"));
    // A missing file is named, with what the system said.
    auto missing = [](const std::string& file) {
        // The message names the path and carries the system's text for ENOENT.
        return FileErrorMessage({FileProblem::Kind::System, file, ENOENT}, kEnglish);
    };
    expectRefused(LoadResult::FileError, missing(path("bad.fre")), "channel file missing");

    // A channel file one byte short gives the generic file error rather than naming the file.
    WriteBytes(path("bad.fre"), std::vector<uint8_t>(goodChannels.begin(), goodChannels.end() - 1));
    expectRefused(LoadResult::FileError, fileError, "channel file one byte short");

    ctx.doc.CurFileName = path("nowhere.dat");
    expectRefused(LoadResult::FileError, missing(path("nowhere.dat")), "no such file");
    // A failed open must not create the file it looked for.
    EXPECT_FALSE(fs::exists(path("nowhere.dat")));

    // A folder with a data file name is refused as not a regular file.
    fs::create_directories(path("folder.dat"));
    ctx.doc.CurFileName = path("folder.dat");
    expectRefused(LoadResult::FileError,
                  FileErrorMessage({FileProblem::Kind::NotRegular, path("folder.dat")}, kEnglish),
                  "a folder");
}

TEST_F(DataFileTest, ValuesTheEditorsCannotShowAreKept) {
    // These values pass the load checks (CurGroup 13 is the upper bound) but are not shown by the
    // editors; they must come back from the file unchanged, CurChannel included, since it is not
    // range-checked.
    ctx.doc.RadioData.Opt.WorkGroupCB = 256;
    ctx.doc.RadioData.CurGroup = {13, 12};
    ctx.doc.RadioData.CurChannel(0, 1) = 999;
    ctx.doc.RadioData.Opt.PubRoger = 42;
    saveAs("odd.dat");
    InitAll(ctx);
    ctx.doc.CurFileName = path("odd.dat");
    ASSERT_EQ(OpenDataFile(ctx), LoadResult::Ok);
    EXPECT_EQ(ctx.doc.RadioData.Opt.WorkGroupCB, 256);
    EXPECT_EQ(ctx.doc.RadioData.CurGroup[0], 13);
    EXPECT_EQ(ctx.doc.RadioData.CurChannel(0, 1), 999);
    EXPECT_EQ(ctx.doc.RadioData.Opt.PubRoger, 42);
}

TEST_F(DataFileTest, ChineseMessagesFollowTheLanguage) {
    // Only the fixed text follows the language; the path is quoted and the system's error text
    // stays as the system gives it.
    ctx.doc.LangIdx = kChinese;
    ctx.doc.CurFileName = path("missing.dat");
    EXPECT_EQ(OpenDataFile(ctx), LoadResult::FileError);
    ASSERT_EQ(prompter.texts().size(), 1u);
    EXPECT_EQ(prompter.texts()[0],
              "文件错误。\r\n“" + path("missing.dat") + "”：No such file or directory");
}

TEST_F(DataFileTest, IncompatibleVersionAsksAndMayStartTheMatchingProgram) {
    saveAs("v101.dat");
    auto bytes = ReadBytes(path("v101.dat"));
    // Changing the fourth character turns the version text into V101, which is still valid text
    // but does not match the running program.
    bytes[3] = '1';
    WriteBytes(path("v101.dat"), bytes);
    const std::string question =
        ctx.versions.BuildIncompatibleMessage("V100", "V101", VersionOrigin::DataFile, kEnglish);
    editDocument();
    const Snapshot before = Snapshot::of(ctx.doc);
    ctx.doc.CurFileName = path("v101.dat");

    // No: nothing else happens.
    prompter.answers = {Answer::No};
    EXPECT_EQ(OpenDataFile(ctx), LoadResult::IncompatibleVersion);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, question);
    EXPECT_EQ(prompter.shown[0].buttons, Buttons::YesNo);
    EXPECT_TRUE(launcher.started.empty());

    // Yes without a pair for V101: the version does not exist.
    prompter.shown.clear();
    // Yes with no table entry for V101 adds a second message and starts nothing.
    prompter.answers = {Answer::Yes};
    EXPECT_EQ(OpenDataFile(ctx), LoadResult::IncompatibleVersion);
    ASSERT_EQ(prompter.texts().size(), 2u);
    EXPECT_EQ(prompter.texts()[1], texts::MsgVersionNotFound(kEnglish));
    EXPECT_TRUE(launcher.started.empty());

    // Yes with a pair: the sibling program starts and this one ends.
    WriteText(root + "/Version.ini",
              "[Version]\nFirmVersionCount=2\n[Firm]\nFirm0=V100V100\nFirm1=V101V101\n");
    ctx.versions.LoadVersionTable(ctx.paths.installRoot);
    prompter.shown.clear();
    prompter.answers = {Answer::Yes};
    EXPECT_EQ(OpenDataFile(ctx), LoadResult::IncompatibleVersion);
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0], root + "/V101/halvoric");
    EXPECT_EQ(launcher.exits, 1);
    EXPECT_TRUE(Snapshot::of(ctx.doc) == before);
}

TEST_F(DataFileTest, FailedSaveChangesNothingOnDiskAndStaysModified) {
    saveAs("keep.dat");
    const auto oldData = ReadBytes(path("keep.dat"));
    const auto oldChannels = ReadBytes(path("keep.fre"));
    // IsNewDoc is set so the check below can see that a failed save does not clear it.
    ctx.doc.IsNewDoc = true;
    editDocument();
    ASSERT_TRUE(IsModified(ctx.doc));

    struct Case {
        std::string label;
        std::string target;
        std::string folder;        // the one named in the reason, if any
        std::string missing = "";  // the path named as missing, if any
    };
    // A folder where the channel file would go blocks replacing the channel file.
    fs::create_directories(path("blocked.fre"));  // the channel file cannot be replaced
    WriteBytes(path("blocked.dat"), oldData);
    // The data file cannot be replaced once its channel file already has been.
    fs::create_directories(path("stuck.dat"));
    WriteBytes(path("stuck.fre"), oldChannels);
    fs::create_directories(path("lone.dat"));  // and had no channel file before
    // A missing folder gives the ENOENT message for the data path; "ab" is too short to have a
    // channel name; a data path that already ends in fre maps to itself as its channel name. The
    // last two give the plain file error.
    const Case cases[] = {
        {"folder missing", path("no/such/folder/x.dat"), "", path("no/such/folder/x.dat")},
        {"channel file blocked", path("blocked.dat"), path("blocked.fre")},
        {"data file blocked", path("stuck.dat"), path("stuck.dat")},
        {"data file blocked, no channel file before", path("lone.dat"), path("lone.dat")},
        {"path too short for a channel file", "ab", ""},
        {"data path is its own channel path", path("same.fre"), ""},
    };
    for (const auto& c : cases) {
        prompter.shown.clear();
        ctx.doc.CurFileName = c.target;
        EXPECT_FALSE(SaveDataFile(ctx)) << c.label;
        // The order of the tests matters: a named missing path comes first, then an empty folder
        // selects the plain text, and otherwise the folder is named as not a regular file.
        const std::string expected =
            !c.missing.empty()
                ? FileErrorMessage({FileProblem::Kind::System, c.missing, ENOENT}, kEnglish)
            : c.folder.empty()
                ? "file error."
                : FileErrorMessage({FileProblem::Kind::NotRegular, c.folder}, kEnglish);
        EXPECT_EQ(prompter.texts(), std::vector<std::string>{expected}) << c.label;
        EXPECT_TRUE(ctx.doc.IsNewDoc) << c.label;
        EXPECT_TRUE(IsModified(ctx.doc)) << c.label;
    }
    EXPECT_FALSE(fs::exists(path("no")));
    EXPECT_FALSE(fs::exists("ab"));
    EXPECT_FALSE(fs::exists(path("same.fre")));
    EXPECT_EQ(ReadBytes(path("blocked.dat")), oldData);
    EXPECT_EQ(ReadBytes(path("stuck.fre")), oldChannels);
    EXPECT_EQ(ReadBytes(path("keep.dat")), oldData);
    EXPECT_EQ(ReadBytes(path("keep.fre")), oldChannels);
    // No temporary files are left behind.
    for (const auto& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "V100" || name == "Version.ini" || name == "keep.dat" ||
                    name == "keep.fre" || name == "blocked.dat" || name == "blocked.fre" ||
                    name == "stuck.dat" || name == "stuck.fre" || name == "lone.dat")
            << name;
    }
}

TEST_F(DataFileTest, TemplateLoadRefusesSilentlyAndKeepsTheDocument) {
    editDocument();
    saveAs("tpl.dat");
    auto bytes = ReadBytes(path("tpl.dat"));
    // Byte 58 is the low byte of ChCount for band 0 group 1; 99 is above the allowed 40.
    bytes[58] = 99;  // ChCount outside the model
    WriteBytes(path("tpl_bad.dat"), bytes);
    WriteBytes(path("tpl_bad.fre"), ReadBytes(path("tpl.fre")));

    InitAll(ctx);
    // An unsaved edit shows that a failed template load neither reverts nor changes the working
    // record.
    ctx.doc.RadioData.Opt.MonValue = 9;  // an unsaved edit
    const RadioDataRec radio = ctx.doc.RadioData;
    for (const std::string& bad : {path("tpl_bad.dat"), path("absent.dat")}) {
        EXPECT_FALSE(LoadTemplateFile(ctx, bad)) << bad;
        EXPECT_TRUE(ctx.doc.RadioData == radio) << bad;
        EXPECT_FALSE(IsModified(ctx.doc)) << bad;  // the image follows the document
    }
    // Template loads report failure only through their return value, never with a message.
    EXPECT_TRUE(prompter.shown.empty());

    // A good template with another version text and extra bytes loads without checks.
    bytes = ReadBytes(path("tpl.dat"));
    // "Vx00" is not valid version text and the file is one byte too long, yet the template still
    // loads.
    bytes[1] = 'x';
    bytes.push_back(0);
    WriteBytes(path("tpl_any.dat"), bytes);
    WriteBytes(path("tpl_any.fre"), ReadBytes(path("tpl.fre")));
    EXPECT_TRUE(LoadTemplateFile(ctx, path("tpl_any.dat")));
    EXPECT_EQ(ctx.doc.RadioData.Opt.WorkGroupCB, 256);
    // Slot 2 of band 0 group 3 is the first channel editDocument appended.
    EXPECT_EQ(ctx.doc.ChannelData(0, 2, 3).ChNo, 12);
    // A successful template load also leaves the document unmodified.
    EXPECT_FALSE(IsModified(ctx.doc));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST(DataFileNames, ChannelFileNameAndVersionText) {
    // The last three characters are replaced by "fre", with no dot required: "abc" becomes "fre",
    // and a name shorter than three characters gives an empty name.
    EXPECT_EQ(ChannelFileName("/x/a.dat"), "/x/a.fre");
    EXPECT_EQ(ChannelFileName("abc"), "fre");
    EXPECT_EQ(ChannelFileName("ab"), "");
    // The channel file follows the data file's case, letter by letter.
    EXPECT_EQ(ChannelFileName("/X/RADIO.DAT"), "/X/RADIO.FRE");
    EXPECT_EQ(ChannelFileName("radio.Dat"), "radio.Fre");
    // The name must end in ".dat" in any letter case; "dat" alone has no dot and fails.
    for (const char* name : {"a.dat", "A.DAT", "b.Dat", "/x.y/.dat"}) {
        EXPECT_TRUE(HasDataFileExtension(name)) << name;
    }
    for (const char* name : {"a.dat.bak", "adat", "a.da", "a", "a.fre", "dat"}) {
        EXPECT_FALSE(HasDataFileExtension(name)) << name;
    }

    struct Case {
        std::string text;
        bool ok;
    };
    // Valid text is "V" followed by three characters ending in a digit, as "V1.0" and "V-12" show;
    // trailing spaces or a NUL after them are accepted, but a fifth digit, a short text, or NULs
    // inside the first four characters are not.
    const Case cases[] = {
        {"V100", true},   {"V100   ", true}, {std::string("V100\0", 5), true},
        {"V1.0", true},   {"V-12", true},    {"v100", false},
        {"X100", false},  {"V10A", false},   {"V10", false},
        {"V1000", false}, {"", false},       {std::string("V1\0\0", 4), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsVersionText(c.text), c.ok) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace halvoric::testing
