// The same channel edits made in the channel window, with keys and clicks,
// and with halvoric-cli set on the same file give the same saved files.

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "e2e/cli_runner.h"
#include "engine/document/datafile.h"
#include "engine/rules/channel_values.h"
#include "ui/common/WindowHelpers.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

// Bytes 10 to 57 of the data file: each group's row opened last, where the
// window was looking (the command line opens no row).
constexpr std::size_t kRowsOpenedFrom = 10;
// The end is exclusive: FirstDifference skips each byte with from <= i < end, so 10 and 58 leave
// out the 48 bytes 10 through 57.
constexpr std::size_t kRowsOpenedEnd = 58;

// Where two files first differ, or "" when they are the same but for the
// bytes from..end.
std::string FirstDifference(const std::string& a, const std::string& b, std::size_t from = 0,
                            std::size_t end = 0) {
    // Files of different size are reported at once, before the byte loop could read past the
    // shorter one.
    if (a.size() != b.size()) {
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // With the default end of 0, i >= end holds for every i, so a call without bounds compares
        // all bytes; with 10 and 58, a difference at byte 30 is ignored but one at byte 58 is
        // reported.
        if ((i < from || i >= end) && a[i] != b[i]) {
            return "byte " + std::to_string(i);
        }
    }
    // The empty string means no reported difference, which the test expects with EXPECT_EQ against
    // "".
    return {};
}

// Each test starts from a file saved by the window in SetUp; cases reopen that file, edit through
// the window, save it, and compare with the command line's output from the same start file.
class WindowAndSetTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        startActive();
        // The prompter answers the Save As file dialog with this path.
        startFile = (root / "start.dat").string();
        prompter.files = {startFile};
        action("saveAsAction")->trigger();
        ASSERT_TRUE(fs::exists(startFile));
        // The band and each band's group at save time are kept so lookBackAtTheStart can put the
        // window back on them before every later save.
        startBand = ctx.doc.RadioData.CurBand;
        startGroups = {ctx.doc.RadioData.CurGroup[0], ctx.doc.RadioData.CurGroup[1]};
    }

    QWidget* channels() const {
        QMdiSubWindow* sub = FindChildWindow(win->mdiArea(), QStringLiteral("ChannelWindow"));
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void;
        // callers get nullptr instead.
        EXPECT_NE(sub, nullptr);
        return sub != nullptr ? sub->widget() : nullptr;
    }
    QTableView* grid() const { return part<QTableView>(channels(), "channelGrid"); }

    // The list gets the focus and the arrow keys walk to the entry.
    void choose(const char* name, const QString& entry,
                Qt::MatchFlags match = Qt::MatchExactly | Qt::MatchCaseSensitive) {
        auto* list = part<QComboBox>(channels(), name);
        ASSERT_NE(list, nullptr);
        const int index = list->findText(entry, match);
        ASSERT_GE(index, 0) << name << " " << entry.toStdString();
        list->setFocus();
        // The guard bounds the walk by the entry count, so a key that does not move the index
        // cannot loop forever; the ASSERT below then reports the failure.
        for (int guard = 0; list->currentIndex() != index && guard < list->count(); ++guard) {
            QTest::keyClick(list, list->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
        ASSERT_EQ(list->currentIndex(), index) << name;
    }
    void lookAt(const char* band, const char* group) {
        choose("bandList", QString::fromLatin1(band), Qt::MatchStartsWith);
        choose("groupList", QString::fromLatin1(group));
    }
    void clickRow(int row) {
        QTableView* g = grid();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(row - 1, 0)).center());
    }
    // Enter on the row's frequency cell, the text typed over it, Enter.
    void typeInto(int row, const QString& text) {
        clickRow(row);
        QTableView* g = grid();
        QTest::keyClick(g, Qt::Key_Return);
        // Return on the cell opens an editor at the current index; no editor means the cell did
        // not enter editing.
        auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(g->currentIndex()));
        ASSERT_NE(editor, nullptr);
        // Select all and Backspace clear the old text first, so typing "" leaves the cell empty,
        // which the cases use to empty a channel.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Back to the band and groups the file was saved with, as the band's
    // frequency range and each band's group are saved with it.
    void lookBackAtTheStart() {
        // The other band is visited first and the start band last, so the window ends on the saved
        // band; for startBand 1 the order is band 0, then band 1.
        for (const int band : {1 - startBand, startBand}) {
            // Band 0 is chosen as "CB" and any other as "HF", matched by prefix.
            choose("bandList", QString::fromLatin1(band == 0 ? "CB" : "HF"), Qt::MatchStartsWith);
            choose("groupList", QString::fromStdString(GroupLetter(startGroups[band])));
        }
    }

    // The data file and its channel file, one after the other.
    static std::string Saved(const fs::path& data) {
        // The two files are joined only to tell, in one comparison, whether either changed from
        // the start file.
        return e2e::ReadFile(data) + e2e::ReadFile(ChannelFileName(data.string()));
    }

    std::string startFile;
    int startBand = 0;
    std::array<int, 2> startGroups{};
};

TEST_F(WindowAndSetTest, TheWindowAndSetSaveTheSameFiles) {
    // Each case pairs a window edit with the set keys expected to make the same change.
    struct Case {
        const char* what;
        std::function<void()> inWindow;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"a frequency typed into an empty row",
         [&] {
             lookAt("CB", "A");
             typeInto(5, "26.965");
         },
         {"Ch.CB.A.5.Freq=26.965"}},
        {"a frequency changed",
         [&] {
             lookAt("HF", "C");
             typeInto(1, "28.305");
         },
         {"Ch.HF.C.1.Freq=28.305"}},
        {"the only channel of the work group emptied",
         [&] {
             lookAt("CB", "A");
             typeInto(1, "");
         },
         {"Ch.CB.A.1.Freq="}},
        {"the work group switched off",
         [&] {
             lookAt("HF", "A");
             choose("groupSwitch", QStringLiteral("OFF"));
         },
         {"Group.HF.A.Valid=off"}},
        {"a group emptied, switched on again with its default channel, that one changed",
         [&] {
             lookAt("CB", "L");
             typeInto(1, "");
             choose("groupSwitch", QStringLiteral("ON"));
             typeInto(1, "27.5");
         },
         {"Ch.CB.L.1.Freq=", "Group.CB.L.Valid=on", "Ch.CB.L.1.Freq=27.5"}},
        {"a second channel made the work channel",
         [&] {
             lookAt("CB", "C");
             typeInto(3, "27.105");
             choose("workChannel", QStringLiteral("3"));
         },
         {"Ch.CB.C.3.Freq=27.105", "Group.CB.C.WorkCh=3"}},
        {"a channel's details",
         [&] {
             lookAt("HF", "B");
             clickRow(1);
             choose("tsqList", QStringLiteral("D023N"));
             choose("repeaterList", QStringLiteral("+"));
             choose("busyList", QStringLiteral("ON"));
             choose("hiCutList", QStringLiteral("ON"));
             choose("rogerList", QStringLiteral("2"));
             choose("publicList", QStringLiteral("ON"));
         },
         {"Ch.HF.B.1.TSQ=D023N", "Ch.HF.B.1.REP=+", "Ch.HF.B.1.Busy=ON", "Ch.HF.B.1.HiCut=ON",
          "Ch.HF.B.1.Roger=2", "Ch.HF.B.1.Public=ON"}},
        {"the emergency frequency emptied",
         [&] {
             lookAt("HF", "EMG");
             typeInto(1, "");
         },
         {"Ch.HF.EMG.Freq="}},
        {"an emergency frequency typed",
         [&] {
             lookAt("CB", "EMG");
             typeInto(1, "26.5");
         },
         {"Ch.CB.EMG.Freq=26.5"}},
    };
    // n numbers the saved files so each case writes its own pair.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        prompter.files = {startFile};
        // Reopening the start file before each case keeps edits from piling up, matching the
        // command line, which always starts from startFile.
        action("openAction")->trigger();
        ASSERT_EQ(ctx.doc.CurFileName, startFile);
        const int stepsBefore = win->history().stack().count();
        c.inWindow();
        // A grown undo stack shows the window actions changed the document rather than only moving
        // the view.
        EXPECT_GT(win->history().stack().count(), stepsBefore) << "an edit, not a look";
        // The view is restored because band and groups are saved in the data file and the command
        // line leaves them as they were.
        lookBackAtTheStart();
        const fs::path byWindow = root / ("window" + std::to_string(n) + ".dat");
        prompter.files = {byWindow.string()};
        action("saveAsAction")->trigger();
        ASSERT_TRUE(fs::exists(byWindow));

        const fs::path bySet = root / ("set" + std::to_string(n) + ".dat");
        // The command line reads startFile, writes bySet, and applies the case's keys in order.
        std::vector<std::string> args = {"set", startFile, "-o", bySet.string()};
        args.insert(args.end(), c.keys.begin(), c.keys.end());
        const e2e::RunResult r = e2e::Cli(args);
        ASSERT_EQ(r.status, 0) << r.err;

        // Only the data file skips the rows-opened bytes; the channel file is compared in full.
        EXPECT_EQ(FirstDifference(e2e::ReadFile(byWindow), e2e::ReadFile(bySet), kRowsOpenedFrom,
                                  kRowsOpenedEnd),
                  "")
            << "data file";
        EXPECT_EQ(FirstDifference(e2e::ReadFile(ChannelFileName(byWindow.string())),
                                  e2e::ReadFile(ChannelFileName(bySet.string()))),
                  "")
            << "channel file";
        // Guards against both outputs matching because neither edit took effect.
        EXPECT_FALSE(Saved(bySet) == Saved(startFile)) << "the edit reached the files";
    }
    // No message box appeared in any case.
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace halvoric::testing
