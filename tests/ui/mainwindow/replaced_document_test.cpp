// A document that replaces another, whichever command brought it, is shown the
// same way: every editor closed, the channel window open anew in front, the
// menus, tree and caption in the language in use, the windows cascaded.

#include <QPointer>
#include <QTreeWidget>

#include "engine/document/datafile.h"
#include "engine/text/texts.h"
#include "ui/mainwindow/RadioHistoryCommands.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

// Starts the program in a chosen language, opens four editors and saves named files, so a
// replacing command can be checked against a full set of windows.
class ReplacedDocumentTest : public MainWindowTest {
protected:
    // The program in Chinese, with a titled document and every editor open.
    void startInChinese() {
        // Written before start(), so the program comes up in Chinese without the first-run choice.
        // The ASSERT checks that the setting was used.
        WriteIniKey(settingsFile(), "language", "IsFirstRun", "0");
        WriteIniKey(settingsFile(), "language", "CurrentLanguage", "2");
        start();
        ASSERT_EQ(ctx.lang(), kChinese);
    }
    void openEveryEditor() {
        win->openNode("N12");
        for (const char* command : {"optionsAction", "weatherAction"}) {
            action(command)->trigger();
        }
        win->showChannelWindow();
        // The channel window plus the three editors opened above.
        ASSERT_EQ(childWindows().size(), 4u);
        // A QPointer becomes null when the subwindow is deleted, which the tests check after each
        // replacement.
        channelWindow = win->mdiArea()->currentSubWindow();
        ASSERT_EQ(channelWindow->widget()->objectName(), "ChannelWindow");
        // Moved away from (0,0), so a later cascade can be seen as the window returning there.
        channelWindow->move(120, 90);
    }
    std::string saved(const char* name) {
        const std::string path = (root / name).string();
        // The document keeps this name after the save, so a caller's next save without a name
        // change would overwrite it.
        ctx.doc.CurFileName = path;
        EXPECT_TRUE(SaveDataFile(ctx));
        return path;
    }

    QPointer<QMdiSubWindow> channelWindow;
};

TEST_F(ReplacedDocumentTest, EveryReplacementClosesReopensRelabelsAndCascades) {
    startInChinese();
    const std::string first = saved("first.dat");
    // Makes second.dat, and the entry saved after it, differ from first.dat.
    ctx.doc.RadioData.Opt.BeepTone ^= 1;
    const std::string second = saved("second.dat");
    const std::string entry = saved("20260101-120000-read.dat");
    prompter.files = {first};
    // Opening first.dat gives a titled document and an Open step that the cases below build on.
    action("openAction")->trigger();
    ASSERT_EQ(ctx.doc.CurFileName, first);

    struct Case {
        const char* name;
        std::function<void()> replace;
        const char* fileShown;
    };
    // The cases run in order: the undo and redo act on the Open case just before them.
    const Case cases[] = {
        {"Open",
         [&] {
             prompter.files = {second};
             action("openAction")->trigger();
         },
         "second.dat"},
        {"undo of the Open", [&] { action("undoAction")->trigger(); }, "first.dat"},
        {"redo of the Open", [&] { action("redoAction")->trigger(); }, "second.dat"},
        {"a read", [&] { ASSERT_TRUE(readChangedDocument()); }, "new.dat"},
        {"New from the toolbar", [&] { action("newWithoutAskingAction")->trigger(); }, "new.dat"},
        {"Initial Setting", [&] { action("initialSettingAction")->trigger(); }, "new.dat"},
        {"a history entry",
         [&] {
             win->findChild<RadioHistoryCommands*>()->openEntry(QString::fromStdString(entry),
                                                                "entry");
         },
         "20260101-120000-read.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openEveryEditor();
        // Cleared so each case sees only its own prompts.
        prompter.shown.clear();
        c.replace();
        EXPECT_TRUE(channelWindow.isNull() || channelWindow->isHidden())
            << "the channel window was closed";
        EXPECT_EQ(childWindows(), std::vector<std::string>{"ChannelWindow"});
        QMdiSubWindow* front = win->mdiArea()->currentSubWindow();
        ASSERT_NE(front, nullptr);
        EXPECT_EQ(front->widget()->objectName(), "ChannelWindow");
        // The cascade puts the front window at (0,0). It was moved to (120,90) before the
        // replacement.
        EXPECT_EQ(front->pos(), QPoint(0, 0)) << "cascaded";
        // Untitled documents show new.dat. A history entry shows its own file name.
        EXPECT_EQ(win->windowTitle(),
                  QString::fromUtf8("VEX-Halvoric[28.0000 - 29.6950 MHz][文件名:%1]")
                      .arg(QString::fromLatin1(c.fileShown)));
        EXPECT_EQ(action("openAction")->text(), QString::fromUtf8("打开(&O)"));
        QTreeWidgetItem* root = win->findChild<QTreeWidget*>("navigationTree")->topLevelItem(0);
        EXPECT_EQ(root->child(0)->text(0), QString::fromUtf8("信道信息"));
    }
}

// The undo step of a replacement is named by the command that made it.
TEST_F(ReplacedDocumentTest, AReplacementIsUndoneUnderTheNameOfItsCommand) {
    start();
    modify();  // unlike either template
    const std::string file = saved("mine.dat");
    struct Case {
        const char* name;
        std::function<void()> replace;
        const char* undo;
    };
    const Case cases[] = {
        {"Open",
         [&] {
             prompter.answers = {Answer::No};
             prompter.files = {file};
             action("openAction")->trigger();
         },
         "&Undo Open"},
        {"Initial Setting", [&] { action("initialSettingAction")->trigger(); },
         "&Undo Initial Setting"},
        {"a history entry",
         [&] {
             prompter.answers = {Answer::No};
             win->findChild<RadioHistoryCommands*>()->openEntry(QString::fromStdString(file),
                                                                "entry");
         },
         "&Undo Radio History"},
        {"a read", [&] { ASSERT_TRUE(readChangedDocument()); }, "&Undo Read from Radio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an unsaved change. That is why Open and the history entry each get
        // a No to the save question.
        modify();
        c.replace();
        // The undo action's text names the step that the replacement made.
        EXPECT_EQ(action("undoAction")->text().toStdString(), c.undo);
    }
}

// A file that cannot be read replaces nothing: Open leaves the area empty, as
// its windows were closed before the load; a history entry goes back to the
// document kept in the channel window.
TEST_F(ReplacedDocumentTest, AFileThatCannotBeReadKeepsTheDocument) {
    start();
    const std::string kept = saved("kept.dat");
    const std::string missing = (root / "missing.dat").string();
    struct Case {
        const char* name;
        std::function<void()> replace;
        std::vector<std::string> windows;
    };
    const Case cases[] = {
        {"Open",
         [&] {
             prompter.files = {missing};
             action("openAction")->trigger();
         },
         {}},
        {"a history entry",
         [&] {
             win->findChild<RadioHistoryCommands*>()->openEntry(QString::fromStdString(missing),
                                                                "entry");
         },
         {"ChannelWindow"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openEveryEditor();
        prompter.shown.clear();
        c.replace();
        // rfind(prefix, 0) == 0 checks that the one message starts with the file-error text.
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text.rfind(texts::MsgFileError.str(kEnglish), 0), 0u)
            << prompter.shown[0].text;
        // The document is kept as saved, still named and unmodified.
        EXPECT_EQ(ctx.doc.CurFileName, kept);
        EXPECT_FALSE(IsModified(ctx.doc));
        // Open had closed its windows before the failed load and leaves none. A history entry
        // keeps the channel window.
        EXPECT_EQ(childWindows(), c.windows);
        EXPECT_NE(win->windowTitle().indexOf("kept.dat"), -1);
        // A failed replacement adds no undo step.
        EXPECT_EQ(action("undoAction")->isEnabled(), false) << "no step";
    }
}

}  // namespace
}  // namespace halvoric::testing
