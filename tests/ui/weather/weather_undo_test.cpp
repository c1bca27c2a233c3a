// Edits in the weather window are undo steps named by the field as the window
// labels it, after the channel.

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "ui/mainwindow/main_fixture.h"
#include "ui/weather/WeatherWindow.h"

namespace halvoric::testing {
namespace {

// Fixture that starts the main window, opens the weather window and keeps its grid and
// current-channel list. Channels 2 and 3 are put in use directly in the document;
// history().resync() and refreshFromDocument() then run before any test edit, so the window shows
// them. editCell takes a 1-based channel row and passes EditCell the 0-based model row. undoText
// reads the undo action's text, which names the latest step.
class WeatherUndoTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        startActive();
        action("weatherAction")->trigger();
        auto* weather = win->findChild<WeatherWindow*>("WeatherWindow");
        ASSERT_NE(weather, nullptr);
        grid = weather->findChild<QTableView*>("channelGrid");
        current = weather->findChild<QComboBox*>("currentChannel");
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(current, nullptr);
        ctx.doc.RadioData.weather(2) = WxChRec{1, 162.4, 0, 0};
        ctx.doc.RadioData.weather(3) = WxChRec{1, 162.5, 0, 0};
        win->history().resync();
        weather->refreshFromDocument();
    }

    // Enter on the cell of channel `row`, then the keys a person types in its editor.
    void editCell(int row, int col, const std::function<void(QWidget*)>& type) {
        EditCell(grid, row - 1, col, type);
    }
    QString undoText() const { return action("undoAction")->text(); }

    QTableView* grid = nullptr;
    QComboBox* current = nullptr;
};

TEST_F(WeatherUndoTest, StepsAreNamedAfterTheChannelAndTheField) {
    struct Case {
        int col;
        std::function<void(QWidget*)> type;
        const char* step;
        std::function<bool()> changed;
    };
    const Case cases[] = {
        {0,
         [](QWidget* e) {
             QTest::keyClicks(e, "155");
             QTest::keyClick(e, Qt::Key_Return);
         },
         "&Undo Weather Channel 2 frequency",
         [this] { return ctx.doc.RadioData.weather(2).FreqMHz == 155.0; }},
        {1, [](QWidget* e) { QTest::keyClick(e, Qt::Key_Down); }, "&Undo Weather Channel 2 OFF/ON",
         [this] { return ctx.doc.RadioData.weather(2).OnOff == 1; }},
        {2, [](QWidget* e) { QTest::keyClick(e, Qt::Key_Down); }, "&Undo Weather Channel 2 W/N",
         [this] { return ctx.doc.RadioData.weather(2).Wide == 1; }},
    };
    // Every case edits channel 2, checks that the document changed, reads the undo text with its &
    // mnemonic, then undoes and expects the whole record back, so each case starts from the same
    // record.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const WxChRec before = ctx.doc.RadioData.weather(2);
        editCell(2, c.col, c.type);
        EXPECT_TRUE(c.changed());
        EXPECT_EQ(undoText().toStdString(), c.step);
        action("undoAction")->trigger();
        EXPECT_EQ(ctx.doc.RadioData.weather(2), before);
    }
}

TEST_F(WeatherUndoTest, TheCurrentChannelListIsAStepOfItsOwn) {
    // CurWxCh is 0-based: 1 shows as "2", and Down to "3" stores 2.
    ASSERT_EQ(current->currentText(), "2");
    current->setFocus();
    QTest::keyClick(current, Qt::Key_Down);
    ASSERT_EQ(ctx.doc.RadioData.Opt.CurWxCh, 2);
    EXPECT_EQ(undoText().toStdString(), "&Undo Weather current channel");
    action("undoAction")->trigger();
    EXPECT_EQ(ctx.doc.RadioData.Opt.CurWxCh, 1);
    EXPECT_EQ(current->currentText(), "2") << "the list shows the document again";
}

}  // namespace
}  // namespace halvoric::testing
