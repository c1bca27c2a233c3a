// The File menu's comforts: recent files, a dropped data file, the dialogs
// starting in the document's folder, and channels as CSV with undo.

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>
#include <fstream>

#include "engine/document/csv.h"
#include "engine/document/datafile.h"
#include "engine/rules/channel_lists.h"
#include "engine/text/texts.h"
#include "ui/channels/ChannelWindow.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

class FilesTest : public MainWindowTest {
protected:
    // Saves the document under name (Save As), returning the full path.
    std::string saveAs(const std::string& name) {
        const std::string path = (root / name).string();
        prompter.files = {path};
        action("saveAsAction")->trigger();
        EXPECT_EQ(ctx.doc.CurFileName, path);
        return path;
    }
    void open(const std::string& path) {
        prompter.files = {path};
        action("openAction")->trigger();
        ASSERT_EQ(ctx.doc.CurFileName, path);
    }
    // The visible recent entries as the menu shows them.
    QStringList recentShown() const {
        QStringList shown;
        for (int i = 1; i <= 8; ++i) {
            QAction* a =
                action(QStringLiteral("recentFileAction_%1").arg(i).toLatin1().constData());
            if (a->isVisible()) {
                shown << a->text();
            }
        }
        return shown;
    }
    QString entry(int n, const std::string& path) const {
        return QStringLiteral("&%1 %2").arg(n).arg(QString::fromStdString(path));
    }
};

TEST_F(FilesTest, RecentFilesNewestFirstEightAtMostAndAMissingOneGoes) {
    start();
    std::vector<std::string> paths;
    for (int i = 1; i <= 9; ++i) {
        paths.push_back(saveAs("doc" + std::to_string(i) + ".dat"));
    }
    // Save As puts the file on the list as Open does.
    ASSERT_EQ(recentShown().size(), 8);
    EXPECT_EQ(recentShown()[0], entry(1, paths[8]));
    EXPECT_EQ(recentShown()[7], entry(8, paths[1]));
    for (const std::string& p : paths) {
        open(p);
    }
    open(paths[2]);  // again: moves to the top, no duplicate
    const QStringList shown = recentShown();
    ASSERT_EQ(shown.size(), 8);
    EXPECT_EQ(shown[0], entry(1, paths[2]));
    EXPECT_EQ(shown[1], entry(2, paths[8]));
    EXPECT_EQ(shown[7], entry(8, paths[1]));
    EXPECT_FALSE(shown.join('|').contains(QString::fromStdString(paths[0])));

    // Opening from the list, with the save question of Open.
    ctx.doc.RadioData.Opt.BeepTone ^= 1;
    prompter.answers = {Answer::No};
    action("recentFileAction_2")->trigger();
    EXPECT_EQ(ctx.doc.CurFileName, paths[8]);
    EXPECT_EQ(prompter.shown.back().text, texts::MsgSaveChanges.str(kEnglish));

    // A file that is gone is dropped from the list with a message.
    fs::remove(paths[7]);
    const int at = static_cast<int>(recentShown().indexOf(entry(3, paths[7]))) + 1;
    ASSERT_EQ(at, 3);
    action("recentFileAction_3")->trigger();
    EXPECT_EQ(ctx.doc.CurFileName, paths[8]) << "the document stays";
    EXPECT_EQ(prompter.shown.back().text,
              "\"" + paths[7] + "\" no longer exists and is removed from the recent files.");
    EXPECT_EQ(recentShown().size(), 7);
    EXPECT_FALSE(recentShown().join('|').contains(QString::fromStdString(paths[7])));
}

TEST_F(FilesTest, DroppedDataFileOpensAndDialogsStartInItsFolder) {
    start();
    fs::create_directories(root / "radios");
    const std::string path = saveAs("radios/van.dat");
    saveAs("other.dat");

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(win.get(), &enter);
    EXPECT_TRUE(enter.isAccepted()) << "a data file is taken";
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(win.get(), &drop);
    EXPECT_EQ(ctx.doc.CurFileName, path);
    EXPECT_EQ(recentShown().value(0), entry(1, path));

    prompter.dialogs.clear();
    action("openAction")->trigger();  // cancelled: no file scripted
    ASSERT_EQ(prompter.dialogs.size(), 1u);
    EXPECT_EQ(prompter.dialogs[0].presetFileName, (root / "radios").string() + "/");
}

TEST_F(FilesTest, CsvImportRefusesWithTheLineOrIsOneUndoStep) {
    start();
    const std::string csv = (root / "channels.csv").string();
    prompter.files = {csv};
    action("exportCsvAction")->trigger();
    ASSERT_TRUE(fs::exists(csv));
    const Document before = ctx.doc;

    {
        std::ofstream bad(csv, std::ios::app);
        bad << "HF,A,7,99.9999,0,0,0,0,0,0\n";
    }
    prompter.files = {csv};
    action("importCsvAction")->trigger();
    EXPECT_TRUE(ctx.doc.ChannelData == before.ChannelData) << "nothing imported";
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().text.rfind("Line ", 0), 0u) << prompter.shown.back().text;
    EXPECT_NE(prompter.shown.back().text.find("Nothing was imported."), std::string::npos);
    EXPECT_FALSE(win->history().stack().canUndo());

    Document edited = ctx.doc;
    AppendChannel(edited, 7, 1, 1, "28.2050");
    {
        std::ofstream good(csv, std::ios::trunc);
        good << ExportCsv(edited);
    }
    prompter.files = {csv};
    action("importCsvAction")->trigger();
    EXPECT_FALSE(ctx.doc.ChannelData == before.ChannelData);
    EXPECT_EQ(action("undoAction")->text(), "&Undo Import Channels from CSV");
    action("undoAction")->trigger();
    EXPECT_TRUE(ctx.doc.ChannelData == before.ChannelData);
    EXPECT_TRUE(ctx.doc.RadioData == before.RadioData);
}

// The status bar says what Save As, Export and Import did, in the window's
// language; a refused import gives its reason in that language too.
TEST_F(FilesTest, FileCommandsSayWhatTheyDidInTheWindowsLanguage) {
    start();
    QStatusBar* bar = win->statusBar();
    saveAs("mine.dat");
    EXPECT_EQ(bar->currentMessage(), "Saved mine.dat");

    const std::string csv = (root / "channels.csv").string();
    prompter.files = {csv};
    action("exportCsvAction")->trigger();
    int rows = -1;  // the header is not a channel
    {
        std::ifstream in(csv);
        for (std::string line; std::getline(in, line);) {
            ++rows;
        }
    }
    ASSERT_GT(rows, 0);
    EXPECT_EQ(bar->currentMessage(),
              QStringLiteral("%1 channels exported to channels.csv").arg(rows));

    {
        std::ofstream out(csv, std::ios::trunc);
        out << kCsvHeader << "\n"
            << "CB,B,1,27.0650,Off,OFF,OFF,OFF,OFF,OFF\n"
            << "HF,C,2,29.6000,Off,OFF,OFF,OFF,OFF,OFF\n"
            << "CB,A,1,26.9650,Off,OFF,OFF,OFF,OFF,OFF\n"
            << "CB,A,2,26.9750,Off,OFF,OFF,OFF,OFF,OFF\n";
    }
    prompter.files = {csv};
    action("importCsvAction")->trigger();
    EXPECT_EQ(bar->currentMessage(), "4 channels imported into CB A, B, HF C");

    ctx.doc.LangIdx = kChinese;
    {
        std::ofstream out(csv, std::ios::app);
        out << "HF,A,7,99.9999,Off,OFF,OFF,OFF,OFF,OFF\n";
    }
    prompter.files = {csv};
    action("importCsvAction")->trigger();
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().text,
              "CSV文件第6行：频率99.9999超出HF频段28.0000 - 29.6950 MHz\r\n未导入任何数据。");

    saveAs("mine2.dat");
    EXPECT_EQ(bar->currentMessage(), QString::fromUtf8("已保存 mine2.dat"));
}

TEST_F(FilesTest, ARefusedCsvImportListsEveryRowUpToTwenty) {
    start();
    const std::string csv = (root / "channels.csv").string();
    prompter.files = {csv};
    action("exportCsvAction")->trigger();
    int lines = 0;
    {
        std::ifstream in(csv);
        for (std::string line; std::getline(in, line);) {
            ++lines;
        }
    }
    {
        std::ofstream bad(csv, std::ios::app);
        for (int i = 0; i < 25; ++i) {
            bad << "HF,A," << (i + 1) << ",27.0000,Off,OFF,OFF,OFF,OFF,OFF\n";
        }
    }
    const ChannelArray before = ctx.doc.ChannelData;
    prompter.files = {csv};
    action("importCsvAction")->trigger();
    EXPECT_TRUE(ctx.doc.ChannelData == before);
    ASSERT_FALSE(prompter.shown.empty());
    const std::string& report = prompter.shown.back().text;
    EXPECT_EQ(
        report.rfind("25 rows of the CSV file cannot be imported:\r\nLine " +
                         std::to_string(lines + 1) + ": frequency 27.0000 is outside the HF band",
                     0),
        0u)
        << report;
    EXPECT_NE(report.find("Line " + std::to_string(lines + 20) + ": "), std::string::npos);
    EXPECT_EQ(report.find("Line " + std::to_string(lines + 21) + ": "), std::string::npos);
    EXPECT_NE(report.find("... and 5 more rows\r\n\r\nNothing was imported."), std::string::npos)
        << report;
}

// The status line says the groups in short and all of them in its tooltip,
// the channel window shows a group that got rows, and a group that is
// switched off is named with where to switch it on.
TEST_F(FilesTest, AnImportShowsItsGroupAndNamesOneSwitchedOff) {
    start();
    ctx.doc.RadioData.Opt.GroupValid(0, 3) = 0;
    win->showChannelWindow();
    auto* channels = qobject_cast<ChannelWindow*>(win->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(channels, nullptr);
    auto* bandList = channels->findChild<QComboBox*>("bandList");
    auto* groupList = channels->findChild<QComboBox*>("groupList");
    // The user shows HF B, a group the file does not name.
    QTest::keyClick(bandList, Qt::Key_End);
    QTest::keyClick(groupList, Qt::Key_B);
    ASSERT_EQ(ctx.doc.RadioData.CurGroup[1], 2);
    const std::string csv = (root / "groups.csv").string();
    {
        std::ofstream out(csv, std::ios::trunc);
        out << kCsvHeader << "\n"
            << "CB,B,1,27.0650,Off,OFF,OFF,OFF,OFF,OFF\n"
            << "CB,B,2,27.0750,Off,OFF,OFF,OFF,OFF,OFF\n"
            << "HF,A,2,29.6000,Off,OFF,OFF,OFF,OFF,OFF\n"
            << "CB,A,1,26.9650,Off,OFF,OFF,OFF,OFF,OFF\n"
            << "CB,C,2,26.9750,Off,OFF,OFF,OFF,OFF,OFF\n";
    }
    prompter.files = {csv};
    action("importCsvAction")->trigger();
    QStatusBar* bar = win->statusBar();
    EXPECT_EQ(bar->currentMessage(),
              QString::fromUtf8("5 channels imported into CB A\u2013C, HF A (switched off: CB C)"));
    EXPECT_EQ(bar->toolTip().toStdString(),
              "CB A (1), B (2), C (1); HF A (1)\nSwitched off, so the radio does not use their "
              "channels: CB C. Switch a group on with Group Valid in the Channel Information "
              "window.");
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().icon, Icon::Information);
    EXPECT_NE(prompter.shown.back().text.find("CB C. Switch a group on with Group Valid"),
              std::string::npos);
    EXPECT_EQ(ctx.doc.RadioData.Opt.GroupValid(0, 3), 0);

    EXPECT_EQ(win->mdiArea()->activeSubWindow()->widget(), channels);
    EXPECT_EQ(bandList->currentIndex(), 0);
    EXPECT_EQ(groupList->currentText(), "B") << "the first group the file names";

    // The tooltip goes with its message.
    bar->clearMessage();
    EXPECT_TRUE(bar->toolTip().isEmpty());

    // Undo takes the shown group back with the channels.
    action("undoAction")->trigger();
    EXPECT_EQ(bandList->currentIndex(), 1);
    EXPECT_EQ(groupList->currentText(), "B");
}

}  // namespace
}  // namespace halvoric::testing
