// File > Import and Export with CHIRP-format files: the band and group window
// answered with keys inside its own event loop, the report of refused rows,
// the note on dropped columns and the undo step.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "engine/document/chirp_csv.h"
#include "engine/rules/channel_lists.h"
#include "engine/text/text_entry.h"
#include "ui/exchange/ChirpGroupDialog.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

// Test files for CHIRP import are read from the chirp folder of the test data directory.
std::string ChirpFile(const std::string& name) {
    return std::string(build::kTestDataDir) + "/chirp/" + name;
}

// answerGroupWindow must be called before the action is triggered. Its callback runs when the
// modal window opens, inside the window's own event loop, and the test reads the recorded fields
// once the action returns.
class ChirpFilesTest : public MainWindowTest {
protected:
    // Answers the band and group window when it opens: what it showed
    // first, then the band and group picked with the keyboard, then Enter
    // (or Escape).
    void answerGroupWindow(int bandDowns, int groupDowns, bool accept = true) {
        // Title and choice are recorded before any key is pressed, so shownChoice is the dialog's
        // preselection, a band index and a group counted from 1.
        whenModalOpens([=, this](QWidget* modal) {
            auto* dialog = qobject_cast<ChirpGroupDialog*>(modal);
            // Any other modal window is failed and closed, so the test cannot hang waiting on it.
            if (dialog == nullptr) {
                ADD_FAILURE() << "not the group window: " << modal->objectName().toStdString();
                modal->close();
                return;
            }
            shownTitle = dialog->windowTitle();
            shownChoice = {dialog->band(), dialog->group()};
            auto* band = dialog->findChild<QComboBox*>("bandChoice");
            auto* group = dialog->findChild<QComboBox*>("groupChoice");
            for (int i = 0; i < bandDowns; ++i) {
                QTest::keyClick(band, Qt::Key_Down);
            }
            for (int i = 0; i < groupDowns; ++i) {
                QTest::keyClick(group, Qt::Key_Down);
            }
            QTest::keyClick(dialog, accept ? Qt::Key_Return : Qt::Key_Escape);
        });
    }

    QString shownTitle;
    std::pair<int, int> shownChoice{-1, -1};
};

// With CB group B preselected as (0, 2), one Down on each list gives HF group C, which is band 1,
// group 3.
TEST_F(ChirpFilesTest, ImportAsksForTheGroupThenFillsItAsOneUndoStep) {
    start();
    ctx.doc.RadioData.CurBand = 0;
    ctx.doc.RadioData.CurGroup[0] = 2;
    const ChannelArray before = ctx.doc.ChannelData;
    // From CB B preselected: one down to HF, one down to group C.
    answerGroupWindow(1, 1);
    prompter.files = {ChirpFile("hf_repeaters_crlf.csv")};
    action("importCsvAction")->trigger();
    EXPECT_EQ(shownTitle, "Import CHIRP Channels");
    EXPECT_EQ(shownChoice, std::pair(0, 2));
    ASSERT_EQ(ctx.doc.ChCount(1, 3), 6);
    EXPECT_EQ(ctx.doc.ChannelData(1, 2, 3).ChNo, 2);
    EXPECT_EQ(ctx.doc.ChannelData(1, 2, 3).Tsq, 8);  // 88.5
    EXPECT_EQ(ctx.doc.ChannelData(1, 2, 3).Rep, 2);
    // The notes in one box: the access tone of line 3, then the dropped columns.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].icon, Icon::Information);
    const std::string& notes = prompter.shown[0].text;
    EXPECT_EQ(notes.rfind("Tone mode Tone", 0), 0u) << notes;
    EXPECT_NE(notes.find("these lines of the file: 3. "), std::string::npos) << notes;
    EXPECT_NE(notes.find("\r\n\r\nThe radio has no place for these columns; they were not "
                         "imported: Name, Power, Comment, Skip, Mode."),
              std::string::npos)
        << notes;
    EXPECT_EQ(win->statusBar()->currentMessage(), "6 channels imported into HF C");
    // One undo restores the whole channel table, so the import was recorded as a single step.
    action("undoAction")->trigger();
    EXPECT_TRUE(ctx.doc.ChannelData == before);
}

TEST_F(ChirpFilesTest, RefusedRowsAreAllReportedAndACancelledWindowImportsNothing) {
    start();
    ctx.doc.LangIdx = kChinese;
    ctx.doc.RadioData.CurBand = 0;
    ctx.doc.RadioData.CurGroup[0] = 1;
    const ChannelArray before = ctx.doc.ChannelData;
    answerGroupWindow(0, 0);
    prompter.files = {ChirpFile("refused_rows.csv")};
    action("importCsvAction")->trigger();
    EXPECT_EQ(shownTitle, QString::fromUtf8("导入CHIRP信道"));
    EXPECT_TRUE(ctx.doc.ChannelData == before);
    ASSERT_EQ(prompter.shown.size(), 1u);
    const std::string& report = prompter.shown[0].text;
    EXPECT_EQ(prompter.shown[0].icon, Icon::Error);
    EXPECT_EQ(report.rfind("CHIRP文件有11行无法导入：\r\n第2行：位置“-1”", 0), 0u) << report;
    for (int line = 2; line <= 13; ++line) {
        EXPECT_EQ(report.find("第" + std::to_string(line) + "行：") != std::string::npos, line != 3)
            << line;
    }
    EXPECT_FALSE(win->history().stack().canUndo());

    // Escape closes the group window. Nothing is imported and no further message is shown, so the
    // count stays at 1.
    answerGroupWindow(0, 0, false);
    prompter.files = {ChirpFile("cb_club_dcs.csv")};
    action("importCsvAction")->trigger();
    EXPECT_TRUE(ctx.doc.ChannelData == before);
    EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(ChirpFilesTest, AReportOfManyRowsListsTwentyAndCountsTheRest) {
    start();
    const std::string path = (root / "many.csv").string();
    {
        std::ofstream out(path);
        out << "Location,Frequency\n";
        for (int i = 0; i < 25; ++i) {
            out << "99,27.0050\n";
        }
    }
    answerGroupWindow(0, 0);
    prompter.files = {path};
    action("importCsvAction")->trigger();
    ASSERT_EQ(prompter.shown.size(), 1u);
    const std::string& report = prompter.shown[0].text;
    EXPECT_EQ(report.rfind("25 rows of the CHIRP file cannot be imported:\r\n", 0), 0u);
    EXPECT_NE(report.find("Line 21: Location '99'"), std::string::npos);
    EXPECT_EQ(report.find("Line 22:"), std::string::npos);
    EXPECT_NE(report.find("\r\n... and 5 more rows\r\n"), std::string::npos) << report;
}

TEST_F(ChirpFilesTest, AFileWithoutFrequenciesIsRefusedBeforeAGroupIsAsked) {
    start();
    const std::string path = (root / "nofreq.csv").string();
    {
        std::ofstream out(path);
        out << "Location,Name,Comment\n1,RPT,\"Sundays\n8pm\"\n";
    }
    // Closes the group window should it open, so that the test ends either way.
    bool asked = false;
    // A timer polling every 5 ms closes any modal window that opens and records that it did, so
    // the test ends even if the group window appears.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            asked = true;
            modal->close();
        }
    });
    poll.start(5);
    prompter.files = {path};
    action("importCsvAction")->trigger();
    EXPECT_FALSE(asked);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text,
              "Line 1 of the CHIRP file: the header has no Frequency column\r\nNothing was "
              "imported.");
    EXPECT_FALSE(win->history().stack().canUndo());
}

// HF B is emptied and then given channels 9 and 3. From the preselection (1, 1), one Down on the
// group list chooses group 2.
TEST_F(ChirpFilesTest, ExportWritesTheChosenGroupWhenTheChirpFilterIsPicked) {
    start();
    ctx.doc.RadioData.CurBand = 1;
    ctx.doc.RadioData.CurGroup[1] = 1;
    ctx.doc.ChCount(1, 2) = 0;
    AppendChannel(ctx.doc, 9, 1, 2, "28.3050");
    AppendChannel(ctx.doc, 3, 1, 2, "28.1000");
    const std::string path = (root / "hf-b.csv").string();
    answerGroupWindow(0, 1);
    prompter.files = {path};
    // Filter 1 is the second entry of the filter string, the CHIRP format, which is the one that
    // asks for a group.
    prompter.chosenFilters = {1};
    action("exportCsvAction")->trigger();
    EXPECT_EQ(shownTitle, "Export CHIRP Channels");
    EXPECT_EQ(shownChoice, std::pair(1, 1));
    ASSERT_EQ(prompter.dialogs.size(), 1u);
    EXPECT_EQ(prompter.dialogs[0].filter, "CSV File (*.csv)|*.csv|CHIRP CSV File (*.csv)|*.csv");
    std::ifstream in(path, std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    // The file must match ExportChirpCsv for HF B byte for byte, so it is read in binary mode.
    EXPECT_EQ(written.str(), ExportChirpCsv(ctx.doc, 1, 2));
    EXPECT_NE(written.str().find("\r\n9,HF-B-09,28.305000,"), std::string::npos);
    EXPECT_EQ(win->statusBar()->currentMessage(), "2 channels exported to hf-b.csv");

    // The first filter keeps our own format, with no group to ask for.
    prompter.files = {path};
    // The second export queues no filter and answers no group window, and the file written must
    // start with the program's own CSV header.
    action("exportCsvAction")->trigger();
    std::ifstream own(path);
    std::string header;
    std::getline(own, header);
    EXPECT_EQ(header, kCsvHeader);
}

}  // namespace
}  // namespace halvoric::testing
