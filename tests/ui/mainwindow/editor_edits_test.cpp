// The options, weather and roger-beep windows in the frame: their edits made
// with keys and clicks save the same file as the same edits given to
// halvoric-cli set, and undo shows the place it changed.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QTabBar>
#include <QTableView>
#include <fstream>
#include <sstream>

#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class EditorEditsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        startActive();
    }

    void pickText(const char* window, const char* name, const char* text) {
        pick(window, name, inWindow<QComboBox>(window, name)->findText(QString::fromUtf8(text)));
    }
    void typeInto(const char* name, const char* text) {
        auto* box = inWindow<QLineEdit>("OptionsWindow", name);
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    void clickTab(int index) {
        auto* tabs = inWindow<QTabBar>("RogerBeepWindow", "sequenceTabs");
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        ASSERT_EQ(tabs->currentIndex(), index);
    }
    QTableView* weatherGrid() const { return inWindow<QTableView>("WeatherWindow", "channelGrid"); }
    void editWeatherCell(int channel, int column, const std::function<void(QWidget*)>& type) {
        EditCell(weatherGrid(), channel - 1, column, type);
    }
    void saveAs(const fs::path& file) {
        prompter.files = {file.string()};
        action("saveAsAction")->trigger();
        ASSERT_TRUE(fs::exists(file)) << file;
    }
    int steps() { return win->history().stack().count(); }
};

TEST_F(EditorEditsTest, EditsInTheWindowsAndTheSameKeysOfSetSaveTheSameFile) {
    const fs::path startFile = root / "start.dat";
    saveAs(startFile);
    const bool beepWasOn = ctx.doc.RadioData.Opt.BeepTone == 1;

    struct Row {
        const char* window;  // the menu command that opens it
        std::function<void()> edit;
        std::string key;
    };
    const std::vector<Row> rows{
        {"optionsAction",
         [&] {
             auto* beep = inWindow<QCheckBox>("OptionsWindow", "beepTone");
             beep->setFocus();
             QTest::keyClick(beep, Qt::Key_Space);
         },
         std::string("Opt.BeepTone=") + (beepWasOn ? "off" : "on")},
        {"optionsAction", [&] { pick("OptionsWindow", "timeOutTimer", 4); }, "Opt.TotIndex=120s"},
        {"optionsAction", [&] { pick("OptionsWindow", "monitorLevel", 9); }, "Opt.MonValue=10"},
        {"optionsAction", [&] { pick("OptionsWindow", "publicRoger", 1); }, "Opt.PubRoger=1"},
        {"optionsAction", [&] { typeInto("swrMax", "25"); }, "Opt.SwrThreshold=25"},
        {"optionsAction", [&] { typeInto("batteryMax", "9.46"); }, "Opt.BattVoltMax=9.46"},
        {"weatherAction",
         [&] {
             editWeatherCell(4, 0, [](QWidget* e) {
                 QTest::keyClicks(e, "155.123");
                 QTest::keyClick(e, Qt::Key_Return);
             });
         },
         "WxCh.4.FreqMHz=155.123"},
        {"weatherAction",
         [&] { editWeatherCell(4, 1, [](QWidget* e) { QTest::keyClick(e, Qt::Key_Down); }); },
         "WxCh.4.OnOff=ON"},
        {"weatherAction",
         [&] { editWeatherCell(4, 2, [](QWidget* e) { QTest::keyClick(e, Qt::Key_Up); }); },
         "WxCh.4.Wide=Narrow"},
        {"weatherAction", [&] { pickText("WeatherWindow", "currentChannel", "4"); },
         "Opt.CurWxCh=4"},
        {"rogerBeepAction", [&] { pick("RogerBeepWindow", "repeatCount", 3); },
         "RBTone.1.Recycle=3"},
        {"rogerBeepAction",
         [&] {
             clickTab(1);
             pick("RogerBeepWindow", "stepFrequency_3", 61);
         },
         "RBTone.2.Step.3.Freq=1000"},
        {"rogerBeepAction", [&] { pick("RogerBeepWindow", "stepLength_14", 5); },
         "RBTone.2.Step.14.Len=50"},
    };
    QStringList arguments{"set", QString::fromStdString(startFile.string()), "-o",
                          QString::fromStdString((root / "cli.dat").string())};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        action(row.window)->trigger();
        const int before = steps();
        row.edit();
        EXPECT_EQ(steps(), before + 1) << "the window changed the document";
        arguments << QString::fromStdString(row.key);
    }
    saveAs(root / "window.dat");

    QProcess cli;
    cli.start(QString::fromUtf8(build::kProgramDir) + "/halvoric-cli", arguments);
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const std::string fromWindow = ReadBytes(root / "window.dat");
    EXPECT_NE(fromWindow, ReadBytes(startFile));
    EXPECT_EQ(fromWindow, ReadBytes(root / "cli.dat"));
}

TEST_F(EditorEditsTest, UndoAndRedoShowTheSequenceAndTheWeatherRowTheyChange) {
    action("rogerBeepAction")->trigger();
    clickTab(5);
    const int16_t repeatCount = ctx.doc.RadioData.tone(6).Recycle;
    pick("RogerBeepWindow", "repeatCount", repeatCount == 2 ? 3 : 2);
    clickTab(0);
    action("undoAction")->trigger();
    EXPECT_EQ(ctx.doc.RadioData.tone(6).Recycle, repeatCount);
    auto* tabs = inWindow<QTabBar>("RogerBeepWindow", "sequenceTabs");
    EXPECT_EQ(tabs->currentIndex(), 5);
    EXPECT_EQ(inWindow<QComboBox>("RogerBeepWindow", "repeatCount")->currentIndex(), repeatCount);
    clickTab(0);
    action("redoAction")->trigger();
    EXPECT_EQ(tabs->currentIndex(), 5);

    action("weatherAction")->trigger();
    editWeatherCell(30, 0, [](QWidget* e) {
        QTest::keyClicks(e, "160");
        QTest::keyClick(e, Qt::Key_Return);
    });
    ASSERT_EQ(ctx.doc.RadioData.weather(30).Used, 1);
    QTableView* grid = weatherGrid();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    grid->scrollToTop();
    action("undoAction")->trigger();
    EXPECT_EQ(ctx.doc.RadioData.weather(30).Used, 0);
    EXPECT_EQ(grid->currentIndex().row(), 29);
    EXPECT_TRUE(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex())));
}

}  // namespace
}  // namespace halvoric::testing
