// The document commands against real files, a scripted prompter and a
// listener that records what it was told happened to the document.

#include "engine/document/lifecycle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/document/context.h"
#include "engine/document/datafile.h"
#include "engine/document/defaults.h"
#include "engine/document/helpers.h"
#include "engine/document/strict_prompter.h"
#include "engine/text/texts.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric {
namespace {

namespace fs = std::filesystem;

// Gives each Replacement the short word used in the recorded calls; the final return is reached
// only for a value that is none of the six listed.
const char* NameOf(Replacement how) {
    switch (how) {
        case Replacement::New:
            return "new";
        case Replacement::Open:
            return "open";
        case Replacement::InitialSetting:
            return "initial";
        case Replacement::Read:
            return "read";
        case Replacement::HistoryEntry:
            return "history";
        case Replacement::Restored:
            return "restored";
    }
    return "?";
}

// What the document commands told, in order; "replaced new" and the like
// name the replacement.
struct RecordingEvents : DocumentEvents {
    // Filled in the order the callbacks arrive; tests clear it before the step they check and
    // compare the whole vector, so both order and absence count.
    std::vector<std::string> calls;
    void documentReplacing() override { calls.push_back("replacing"); }
    void documentReplaced(Replacement how) override {
        calls.push_back(std::string("replaced ") + NameOf(how));
    }
    void documentKept(Replacement how) override {
        calls.push_back(std::string("kept ") + NameOf(how));
    }
    void documentSaved() override { calls.push_back("saved"); }
    void documentOpened(const std::string& path) override { calls.push_back("opened " + path); }
    void languageChanged() override { calls.push_back("language"); }
};

// Each test gets its own empty folder, a context with freshly initialised defaults, a strict
// prompter whose queued answers and files the test sets and whose shown messages and dialogs it
// inspects, and a recorder for the events.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing::FreshTestFolder("halvoric_lifecycle_");
        ctx.prompter = &prompter;
        ctx.paths = MakePaths(build::kProgramDir, "halvoric");
        // Start-up loads the version table first; without it no data file is compatible.
        ctx.versions.LoadVersionTable(ctx.paths.installRoot);
        InitAll(ctx);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Every file a test names lives in the fresh folder, so TearDown removes all of them.
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // Toggles the lowest bit, so two calls in a row give back the value before them.
    void modify() { ctx.doc.RadioData.Opt.BeepTone ^= 1; }
    // A saved file holding the current document with BeepTone flipped; the
    // document itself is left untitled and unmodified, as after start-up.
    std::string savedOther(const std::string& name) {
        // Flip, save under the given name, flip back, then take the restored state as the file
        // image: the file on disk differs from the document only in BeepTone, and the document
        // counts as unmodified.
        modify();
        ctx.doc.CurFileName = path(name);
        EXPECT_TRUE(SaveDataFile(ctx));
        modify();
        CopyToFileImage(ctx);
        ctx.doc.CurFileName = "new.dat";
        ctx.doc.IsNewDoc = true;
        return path(name);
    }

    fs::path dir;
    Context ctx;
    ::halvoric::test::StrictPrompter prompter;
    RecordingEvents w;
};

TEST_F(LifecycleTest, CaptionNamesTitleRangeAndFileInEachLanguage) {
    ctx.doc.CurFileName = "/data/radios/base.dat";
    ctx.doc.FreqRangeText = "28.0000 - 29.6950 MHz";
    EXPECT_EQ(MainCaption(ctx), "VEX-Halvoric[28.0000 - 29.6950 MHz][File Name:base.dat]");
    ctx.doc.LangIdx = kChinese;
    EXPECT_EQ(MainCaption(ctx), "VEX-Halvoric[28.0000 - 29.6950 MHz][文件名:base.dat]");
    EXPECT_EQ(DataFileFilter(ctx), "数据文件 (*.dat)|*.dat");
}

TEST_F(LifecycleTest, FileNewAsksAndOnlyOkReplacesTheDocument) {
    struct Case {
        Answer answer;
        bool replaced;
    };
    // Cancel must leave the modified document and send no event; Ok replaces it with a new one
    // that is no longer modified.
    for (Case c : {Case{Answer::Cancel, false}, Case{Answer::Ok, true}}) {
        modify();
        w.calls.clear();
        prompter.answers = {c.answer};
        FileNew(ctx, w);
        ASSERT_FALSE(prompter.shown.empty());
        EXPECT_EQ(prompter.shown.back().text, texts::MsgClearAll.str(kEnglish));
        EXPECT_EQ(prompter.shown.back().buttons, Buttons::OkCancel);
        EXPECT_EQ(IsModified(ctx.doc), !c.replaced);
        if (c.replaced) {
            EXPECT_EQ(w.calls, (std::vector<std::string>{"replacing", "replaced new"}));
        } else {
            EXPECT_TRUE(w.calls.empty());
        }
    }
}

// A titled document stays titled through LoadNewDoc, so the next Save goes to the overwrite
// question instead of the save dialog.
TEST_F(LifecycleTest, NewOnATitledDocumentKeepsItsNameAndSaveAsksToOverwriteIt) {
    ctx.doc.CurFileName = path("mine.dat");
    ctx.doc.IsNewDoc = false;
    LoadNewDoc(ctx, w);
    EXPECT_EQ(ctx.doc.CurFileName, path("mine.dat"));
    EXPECT_FALSE(ctx.doc.IsNewDoc);

    prompter.answers = {Answer::Cancel};
    EXPECT_FALSE(FileSave(ctx, w));
    ASSERT_EQ(prompter.shown.size(), 1u);
    // The question quotes only the file name, without its folder.
    EXPECT_EQ(prompter.shown[0].text, "\"mine.dat\"file will be Overwrite,Continue?");
    EXPECT_EQ(prompter.shown[0].icon, Icon::Question);
    // Cancel at the overwrite question must write nothing.
    EXPECT_FALSE(fs::exists(path("mine.dat")));

    prompter.answers = {Answer::Ok};
    w.calls.clear();
    EXPECT_TRUE(FileSave(ctx, w));
    EXPECT_TRUE(fs::exists(path("mine.dat")));
    EXPECT_EQ(w.calls, std::vector<std::string>{"saved"});
    EXPECT_NE(MainCaption(ctx).find("[File Name:mine.dat]"), std::string::npos);
}

TEST_F(LifecycleTest, SaveOfAnUntitledDocumentOpensTheSaveDialog) {
    // A queued empty optional makes the save dialog return no file, as when it is cancelled.
    prompter.files = {std::nullopt};
    EXPECT_FALSE(FileSave(ctx, w));
    ASSERT_EQ(prompter.dialogs.size(), 1u);
    EXPECT_TRUE(prompter.dialogs[0].save);
    // The dialog is offered the untitled document's default name.
    EXPECT_EQ(prompter.dialogs[0].presetFileName, "new.dat");
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(ctx.doc.IsNewDoc);

    prompter.files = {path("chosen.dat")};
    EXPECT_TRUE(FileSave(ctx, w));
    EXPECT_FALSE(ctx.doc.IsNewDoc);
    EXPECT_EQ(ctx.doc.CurFileName, path("chosen.dat"));
    // Saving also writes the channel file beside the data file, with the same stem and the .fre
    // extension.
    EXPECT_TRUE(fs::exists(path("chosen.fre")));
}

TEST_F(LifecycleTest, OpenWithoutChangesAsksNothingAndLoadsTheFile) {
    // savedOther leaves the document unmodified, so Open goes straight to its dialog without the
    // save question.
    const std::string other = savedOther("other.dat");
    prompter.files = {other};
    FileOpen(ctx, w);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(ctx.doc.CurFileName, other);
    EXPECT_FALSE(ctx.doc.IsNewDoc);
    EXPECT_EQ(ctx.doc.PrevFileName, "new.dat");
    // Replacing is told before the file is read, and the path is told before the replacement
    // itself.
    EXPECT_EQ(w.calls, (std::vector<std::string>{"replacing", "opened " + other, "replaced open"}));
}

// Each answer to the save question of Open, with the document modified and titled.
TEST_F(LifecycleTest, OpenWithChangesFollowsTheAnswer) {
    // Cancel neither saves nor opens; No opens without saving; Yes writes current.dat and then
    // opens.
    struct Case {
        Answer answer;
        bool saved;
        bool opened;
    };
    for (Case c : {Case{Answer::Cancel, false, false}, Case{Answer::No, false, true},
                   Case{Answer::Yes, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        const std::string other = savedOther("other.dat");
        ctx.doc.CurFileName = path("current.dat");
        ctx.doc.IsNewDoc = false;
        // current.dat is removed first, so its presence afterwards shows whether this answer
        // saved.
        fs::remove(path("current.dat"));
        modify();
        prompter.shown.clear();
        prompter.answers = {c.answer};
        prompter.files = {other};
        FileOpen(ctx, w);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, texts::MsgSaveChanges.str(kEnglish));
        EXPECT_EQ(prompter.shown[0].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(fs::exists(path("current.dat")), c.saved);
        EXPECT_EQ(ctx.doc.CurFileName, c.opened ? other : path("current.dat"));
        // The queued file is used up only when the open dialog ran; it is cleared below so the
        // next case starts empty.
        EXPECT_EQ(prompter.files.empty(), c.opened);
        prompter.files.clear();
    }
}

TEST_F(LifecycleTest, OpenStopsWhenTheSaveBeforeItFails) {
    prompter.files = {savedOther("other.dat")};
    // The folder does not exist, so the save after Yes fails.
    ctx.doc.CurFileName = path("missing-folder/current.dat");
    ctx.doc.IsNewDoc = false;
    modify();
    prompter.answers = {Answer::Yes};
    FileOpen(ctx, w);
    ASSERT_EQ(prompter.texts().size(), 2u);
    EXPECT_EQ(prompter.texts()[0], texts::MsgSaveChanges.str(kEnglish));
    // rfind from position 0 checks that the second message begins with the file error text; the
    // rest names the file and the reason.
    EXPECT_EQ(prompter.texts()[1].rfind(texts::MsgFileError.str(kEnglish), 0), 0u)
        << prompter.texts()[1];
    EXPECT_TRUE(prompter.dialogs.empty()) << "the open dialog must not follow a failed save";
    EXPECT_TRUE(IsModified(ctx.doc));
    EXPECT_EQ(ctx.doc.CurFileName, path("missing-folder/current.dat"));
}

// Yes on an untitled document goes through the save dialog; cancelling it must leave the changes
// and write no new.dat.
TEST_F(LifecycleTest, OpenOfAnUntitledModifiedDocumentSavesThroughTheDialog) {
    modify();
    prompter.answers = {Answer::Yes};
    prompter.files = {std::nullopt};
    FileOpen(ctx, w);
    ASSERT_EQ(prompter.dialogs.size(), 1u);
    EXPECT_TRUE(prompter.dialogs[0].save);
    EXPECT_TRUE(IsModified(ctx.doc));
    EXPECT_FALSE(fs::exists("new.dat"));
}

TEST_F(LifecycleTest, AFailedOpenKeepsThePreviousFileName) {
    ctx.doc.CurFileName = path("current.dat");
    ctx.doc.IsNewDoc = false;
    prompter.files = {path("does-not-exist.dat")};
    // OpenDocument asks no save question and goes straight to the open dialog.
    OpenDocument(ctx, w);
    // The window names the file and says why.
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{texts::MsgFileError.str(kEnglish) +
                                                         "\r\n\"" + path("does-not-exist.dat") +
                                                         "\": No such file or directory"});
    EXPECT_EQ(ctx.doc.CurFileName, path("current.dat"));
    // Replacing has already been told when the read fails, so the listener is then told the
    // document was kept.
    EXPECT_EQ(w.calls, (std::vector<std::string>{"replacing", "kept open"}));
}

// A cancelled dialog sends no event at all, not even replacing, unlike a failed read.
TEST_F(LifecycleTest, CancelledOpenDialogChangesNothing) {
    prompter.files = {std::nullopt};
    OpenDocument(ctx, w);
    EXPECT_EQ(ctx.doc.CurFileName, "new.dat");
    EXPECT_TRUE(w.calls.empty());
}

// The unload question: every answer, titled and untitled, with saves that work and fail.
TEST_F(LifecycleTest, MayCloseDocumentFollowsTheAnswerAndNeverLosesChanges) {
    struct Case {
        const char* name;
        bool titled;
        std::string file;  // CurFileName when titled
        Answer answer;
        std::optional<std::string> dialog;  // answer of the save dialog, if one opens
        bool mayClose;
        bool dialogOpened;
    };
    const Case cases[] = {
        {"cancel", true, "a.dat", Answer::Cancel, std::nullopt, false, false},
        {"no", true, "a.dat", Answer::No, std::nullopt, true, false},
        {"yes titled", true, "a.dat", Answer::Yes, std::nullopt, true, false},
        {"yes titled save fails", true, "missing/a.dat", Answer::Yes, std::nullopt, false, false},
        {"yes untitled dialog cancelled", false, "", Answer::Yes, std::nullopt, false, true},
        {"yes untitled saved", false, "", Answer::Yes, "b.dat", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the defaults, so modify always leaves the document changed and no
        // earlier case's state carries over.
        InitAll(ctx);
        ctx.doc.IsNewDoc = !c.titled;
        ctx.doc.CurFileName = c.titled ? path(c.file) : "new.dat";
        modify();
        prompter.shown.clear();
        prompter.dialogs.clear();
        prompter.answers = {c.answer};
        // Only untitled cases with Yes use the queued dialog answer; titled cases leave it unused.
        prompter.files = {c.dialog ? std::optional<std::string>(path(*c.dialog)) : std::nullopt};
        EXPECT_EQ(MayCloseDocument(ctx, w), c.mayClose);
        // The first message is always the save question; a failed save adds a file error after it.
        EXPECT_EQ(prompter.shown.front().text, texts::MsgSaveChanges.str(kEnglish));
        EXPECT_EQ(!prompter.dialogs.empty(), c.dialogOpened);
        if (c.answer == Answer::Yes && c.mayClose) {
            EXPECT_FALSE(IsModified(ctx.doc)) << "the changes were saved";
        }
        if (!c.mayClose) {
            EXPECT_TRUE(IsModified(ctx.doc));
        }
        EXPECT_FALSE(fs::exists("new.dat"));
    }
    // With no changes the document may close and nothing is asked.
    InitAll(ctx);
    prompter.shown.clear();
    EXPECT_TRUE(MayCloseDocument(ctx, w));
    EXPECT_TRUE(prompter.shown.empty()) << "nothing to ask without changes";
}

TEST_F(LifecycleTest, SaveAsGivesANameWithoutDatTheExtension) {
    struct Case {
        const char* chosen;
        const char* data;
        const char* channels;
    };
    // A name without extension gets .dat; an upper-case .DAT is kept and the channel file becomes
    // .FRE; another extension stays in the name and .dat is added after it.
    for (const Case& c :
         {Case{"plain", "plain.dat", "plain.fre"}, Case{"LOUD.DAT", "LOUD.DAT", "LOUD.FRE"},
          Case{"v2.radio", "v2.radio.dat", "v2.radio.fre"}}) {
        prompter.files = {path(c.chosen)};
        ASSERT_TRUE(FileSaveAs(ctx, w)) << c.chosen;
        EXPECT_EQ(ctx.doc.CurFileName, path(c.data));
        EXPECT_TRUE(fs::exists(path(c.data))) << c.data;
        EXPECT_TRUE(fs::exists(path(c.channels))) << c.channels;
    }
}

// Another program saves the file the window holds: the next save asks before
// it overwrites that change, as text editors do.
TEST_F(LifecycleTest, ASaveAsksBeforeOverwritingWhatAnotherProgramSaved) {
    const std::string file = savedOther("shared.dat");
    prompter.files = {file};
    FileOpen(ctx, w);
    ASSERT_EQ(ctx.doc.CurFileName, file);
    // The texts expected when the file is asked about: the overwrite question first, then the
    // changed-on-disk question when another program's change is seen.
    const std::string overwrite = "\"shared.dat\"" + texts::MsgOverwrite.str(kEnglish);
    const std::string changed = FillText(texts::MsgChangedOnDisk(kEnglish), "shared.dat");
    // What another program does to the file in between.
    const auto elsewhere = [&](int monValue) {
        Context other;
        other.versions = ctx.versions;
        other.doc = ctx.doc;
        other.doc.RadioData.Opt.MonValue = static_cast<int16_t>(monValue);
        ASSERT_TRUE(SaveDataFile(other));
    };
    // Reads back MonValue from the file as a fresh context loads it.
    const auto onDisk = [&] {
        Context other;
        other.versions = ctx.versions;
        other.doc.CurFileName = file;
        EXPECT_EQ(OpenDataFile(other), LoadResult::Ok);
        return other.doc.RadioData.Opt.MonValue;
    };
    struct Case {
        const char* label;
        std::function<void()> between;
        Answer answer;  // to the question, when there is one
        bool asked;
        bool saved;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, Answer::Yes, false, true},
        {"saved again as it was", [&] { elsewhere(ctx.doc.FileData.Opt.MonValue); }, Answer::Yes,
         false, true},
        {"changed, keep the other program's", [&] { elsewhere(21); }, Answer::No, true, false},
        {"changed, overwrite it", [&] { elsewhere(22); }, Answer::Yes, true, true},
        {"removed",
         [&] {
             fs::remove(file);
             fs::remove(path("shared.fre"));
         },
         Answer::Yes, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case's own value, 30 plus its index, differs from 21, 22 and every other case, so
        // the file shows which save reached it.
        const auto mine = static_cast<int16_t>(30 + (&c - cases));
        ctx.doc.RadioData.Opt.MonValue = mine;
        c.between();
        // The value on disk before this save, or 0 when the file was removed.
        const int16_t before = fs::exists(file) ? onDisk() : 0;
        prompter.shown.clear();
        // Ok answers the overwrite question; the case's answer is used only when the
        // changed-on-disk question follows.
        prompter.answers = {Answer::Ok, c.answer};
        EXPECT_EQ(FileSave(ctx, w), c.saved);
        const std::vector<std::string> asked = {overwrite, changed};
        EXPECT_EQ(prompter.texts(), c.asked ? asked : std::vector<std::string>{overwrite});
        EXPECT_EQ(onDisk(), c.saved ? mine : before);
        EXPECT_EQ(IsModified(ctx.doc), !c.saved);
        // After No the other program's change stays, so the next save must ask again and can then
        // overwrite it.
        if (!c.saved) {
            // Asked again at the next save: the change is still there.
            prompter.shown.clear();
            prompter.answers = {Answer::Ok, Answer::Yes};
            EXPECT_TRUE(FileSave(ctx, w));
            EXPECT_EQ(prompter.texts(), (std::vector<std::string>{overwrite, changed}));
            EXPECT_EQ(onDisk(), mine);
        }
    }
}

// Even with changes, InitialSetting asks nothing, replaces the document and leaves it unmodified.
TEST_F(LifecycleTest, InitialSettingAsksNothingAndLeavesTheCaption) {
    modify();
    InitialSetting(ctx, w);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(IsModified(ctx.doc));
    EXPECT_EQ(w.calls, (std::vector<std::string>{"replacing", "replaced initial"}));
}

// A kept entry of the radio history: after the save question, announced like
// any replacement; one that cannot be read keeps the document and says so.
TEST_F(LifecycleTest, AHistoryEntryReplacesTheDocumentOrIsKeptWhenItCannotBeRead) {
    const std::string entry = savedOther("20260101-120000-read.dat");
    struct Case {
        const char* name;
        std::string path;
        bool modified;
        Answer answer;  // to the save question, when modified
        bool opened;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"readable", entry, false, Answer::No, true, {"replacing", "replaced history"}},
        {"modified, changes dropped",
         entry,
         true,
         Answer::No,
         true,
         {"replacing", "replaced history"}},
        {"modified, Cancel", entry, true, Answer::Cancel, false, {}},
        {"missing", path("gone.dat"), false, Answer::No, false, {"replacing", "kept history"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the defaults, with a titled, saved-looking current document.
        InitAll(ctx);
        ctx.doc.CurFileName = path("current.dat");
        ctx.doc.IsNewDoc = false;
        // The entry was saved with BeepTone flipped, so after opening it BeepTone must be this
        // value with the lowest bit flipped.
        const int16_t freshBeep = ctx.doc.RadioData.Opt.BeepTone;
        if (c.modified) {
            // The change is made to MonValue, so the BeepTone check on the opened entry is not
            // disturbed.
            ctx.doc.RadioData.Opt.MonValue += 1;
        }
        const auto before = ctx.doc.RadioData;
        prompter.shown.clear();
        prompter.answers = {c.answer};
        w.calls.clear();
        EXPECT_EQ(OpenHistoryEntry(ctx, w, c.path), c.opened);
        EXPECT_EQ(w.calls, c.calls);
        // One message when the save question is asked, or when the entry cannot be read; none for
        // an unmodified document whose entry opens.
        EXPECT_EQ(prompter.shown.size(), c.modified || !c.opened ? 1u : 0u);
        if (c.opened) {
            // An opened entry becomes untitled under the entry's file name without its folder, so
            // a later Save asks where to put it.
            EXPECT_EQ(ctx.doc.CurFileName, "20260101-120000-read.dat");
            EXPECT_TRUE(ctx.doc.IsNewDoc);
            EXPECT_EQ(ctx.doc.RadioData.Opt.BeepTone, freshBeep ^ 1) << "the entry's document";
        } else {
            EXPECT_EQ(ctx.doc.CurFileName, path("current.dat"));
            EXPECT_TRUE(ctx.doc.RadioData == before);
        }
    }
}

TEST_F(LifecycleTest, AChosenLanguageIsToldOnceWhenItDiffersFromTheOneShown) {
    ctx.doc.LangIdx = kEnglish;
    ctx.doc.AppliedLangIdx = kEnglish;
    EXPECT_FALSE(ApplyChosenLanguage(ctx, w));
    EXPECT_TRUE(w.calls.empty());

    ctx.doc.LangIdx = kChinese;
    // Only a change from the applied language returns true and tells the listener; the applied
    // language then follows, so a second call returns false and tells nothing.
    EXPECT_TRUE(ApplyChosenLanguage(ctx, w));
    EXPECT_EQ(ctx.doc.AppliedLangIdx, kChinese);
    EXPECT_FALSE(ApplyChosenLanguage(ctx, w));
    EXPECT_EQ(w.calls, std::vector<std::string>{"language"});
}

}  // namespace
}  // namespace halvoric
