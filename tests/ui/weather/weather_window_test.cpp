// The weather channel window driven with keys and the mouse: the grid, its
// cell editors and their commit triggers, the raster and range of the
// frequencies, and the current weather channel.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

#include "engine/document/context.h"
#include "engine/document/defaults.h"
#include "engine/document/prompter.h"
#include "engine/document/strict_prompter.h"
#include "engine/text/text_entry.h"
#include "ui/common/CellGridView.h"
#include "ui/editor_window_fixture.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/weather/WeatherWindow.h"

namespace halvoric::testing {
namespace {

// Channels 2 (162.40000, ON, Narrow) and 5 (162.55000, OFF, Wide) in use, 5 current.
class WeatherWindowTest : public EditorWindowTest<WeatherWindow> {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        // All 32 channels are cleared first, so any row not set below is unused.
        for (int n = 1; n <= kWeatherChannels; ++n) {
            rd().weather(n) = WxChRec{0, 0.0, 0, 0};
        }
        rd().weather(2) = WxChRec{1, 162.4, 1, 0};
        rd().weather(5) = WxChRec{1, 162.55, 0, 1};
        // CurWxCh is 0-based: 4 is channel 5; later, channel 2 stores 1 and channel 20 stores 19.
        rd().Opt.CurWxCh = 4;
    }
    RadioDataRec& rd() { return ctx.doc.RadioData; }

    WeatherWindow& open(int lang = kEnglish) {
        ctx.doc.LangIdx = static_cast<int16_t>(lang);
        return EditorWindowTest::open();
    }
    QTableView* grid() const { return child<QTableView>("channelGrid"); }
    // row is the 1-based channel number and the model row is row - 1, so at(2, 0) is channel 2's
    // frequency cell.
    QModelIndex at(int row, int col) const { return grid()->model()->index(row - 1, col); }
    // Takes a 0-based row and adds 1 for at(): setCurrentCell(1, 2) is channel 2's bandwidth cell,
    // and setCurrentCell(7, 2) is channel 8's.
    void setCurrentCell(int row, int col) const { grid()->setCurrentIndex(at(row + 1, col)); }
    // The editor open over the current cell, or null.
    QWidget* openEditor() const { return grid()->indexWidget(grid()->currentIndex()); }
    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(openEditor()); }
    // An editor counts only if one exists over the current cell, has the given object name and is
    // visible.
    bool editing(const char* name) const {
        return openEditor() != nullptr && openEditor()->objectName() == name &&
               openEditor()->isVisible();
    }
    bool editingFrequency() const { return editing("frequencyEditor"); }
    QComboBox* list(const char* name) const {
        // Null unless the named editor is the one open, so a test can ASSERT the list it expects.
        return editing(name) ? qobject_cast<QComboBox*>(openEditor()) : nullptr;
    }
    QString header(int col) const {
        return grid()->model()->headerData(col, Qt::Horizontal).toString();
    }
    QComboBox* current() const { return child<QComboBox>("currentChannel"); }
    std::string cell(int row, int col) const {
        return at(row, col).data().toString().toStdString();
    }
    std::vector<std::string> currentList() const {
        std::vector<std::string> out;
        for (int i = 0; i < current()->count(); ++i) {
            out.push_back(current()->itemText(i).toStdString());
        }
        return out;
    }
    QPoint centreOf(int row, int col) const {
        // Scrolling first keeps rows below the visible area, such as channel 20, clickable at
        // their centre.
        grid()->scrollTo(at(row, col));
        return grid()->visualRect(at(row, col)).center();
    }
    // A real double-click: press and release, then the second press.
    void doubleClick(int row, int col) {
        const QPoint at = centreOf(row, col);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at);
    }
    // Double-click on the frequency cell, type over it, Enter.
    void typeInto(int row, const QString& text) {
        doubleClick(row, 0);
        ASSERT_TRUE(editingFrequency());
        QLineEdit* box = editor();
        // Select-all and Delete empty the box, so "" clears the channel and any other text
        // replaces the old value.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        // Return must commit and close the editor.
        EXPECT_FALSE(editingFrequency());
    }
};

TEST_F(WeatherWindowTest, OpeningShowsTheChannelsAndChangesNothing) {
    for (int lang : {kEnglish, kChinese}) {
        SCOPED_TRACE(lang);
        // The copy proves that opening, the double-click and the click away commit nothing.
        const RadioDataRec before = rd();
        open(lang);
        EXPECT_EQ(rd(), before);
        EXPECT_EQ(win->windowTitle(), lang == kEnglish ? "Weather Channel" : "气象信道");
        EXPECT_EQ(child<QLabel>("currentChannelLabel")->text(),
                  lang == kEnglish ? "Current Weather Channel" : "当前气象信道");
        EXPECT_EQ(qobject_cast<CellGridView*>(grid())->rowHeaderTitle(),
                  lang == kEnglish ? "CH No." : "信道");
        EXPECT_EQ(header(0), lang == kEnglish ? "Frequency" : "频率");
        EXPECT_EQ(header(1), lang == kEnglish ? "OFF/ON" : "关/开");
        EXPECT_EQ(header(2), lang == kEnglish ? "W/N" : "带宽");
        EXPECT_EQ(grid()->model()->rowCount(), 32);
        EXPECT_FALSE(grid()->isColumnHidden(1));
        EXPECT_EQ(grid()->model()->headerData(31, Qt::Vertical).toString(), "32");
        // Frequencies show with five decimals; an unused channel shows empty cells.
        EXPECT_EQ(cell(2, 0), "162.40000");
        EXPECT_EQ(cell(2, 1), lang == kEnglish ? "ON" : "开");
        EXPECT_EQ(cell(2, 2), lang == kEnglish ? "Narrow" : "窄带");
        EXPECT_EQ(cell(5, 0), "162.55000");
        EXPECT_EQ(cell(5, 1), lang == kEnglish ? "OFF" : "关");
        EXPECT_EQ(cell(5, 2), lang == kEnglish ? "Wide" : "宽带");
        EXPECT_EQ(cell(3, 0), "");
        EXPECT_EQ(cell(3, 1), "");
        // Only channels in use are listed, and CurWxCh 4 shows as "5".
        EXPECT_EQ(currentList(), (std::vector<std::string>{"2", "5"}));
        EXPECT_EQ(current()->currentText(), "5");
        // The label stands right-aligned before its list, not cut.
        QWidget* label = child("currentChannelLabel");
        // Distance from the label's right edge to the list's left edge, which must be 0 to 12 px;
        // the label must be no narrower than its size hint, so its text is not cut.
        const int gap = current()->x() - (label->x() + label->width());
        EXPECT_GE(gap, 0);
        EXPECT_LE(gap, 12);
        EXPECT_GE(label->width(), label->sizeHint().width());
        doubleClick(2, 1);
        ASSERT_TRUE(editing("onOffEditor"));
        EXPECT_GE(grid()->columnWidth(1), openEditor()->sizeHint().width())
            << "room for the OFF/ON editor";
        // A click on another cell leaves the OFF/ON editor without a pick; the window is then
        // destroyed before the next language.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, centreOf(1, 0));
        win.reset();
        EXPECT_EQ(rd(), before);
    }
}

TEST_F(WeatherWindowTest, ACurrentChannelNotInUseShowsTheFirstInUseAndStaysUntilAnEdit) {
    // CurWxCh 9 is channel 10, not in use: the list shows channel 2 without storing it, and the
    // edit of channel 5 rebuilds the list, which then stores channel 2 as 1.
    rd().Opt.CurWxCh = 9;
    open();
    EXPECT_EQ(current()->currentText(), "2");
    EXPECT_EQ(rd().Opt.CurWxCh, 9);
    typeInto(5, "162.5");
    EXPECT_EQ(rd().Opt.CurWxCh, 1) << "the refreshed list stores what it shows";
}

TEST_F(WeatherWindowTest, TypedFrequenciesAreClampedAndPutOnTheRaster) {
    struct Case {
        const char* typed;
        const char* shown;
        double stored;
    };
    // 140 rises to 150 and 999 falls to 170; 162.4333 becomes 162.43 while 162.5375 is kept as
    // typed.
    const Case cases[] = {
        {"162.4333", "162.43000", 162.43}, {"162.5375", "162.53750", 162.5375},
        {"140", "150.00000", 150.0},       {"999", "170.00000", 170.0},
        {"162.5", "162.50000", 162.5},
    };
    open();
    for (const Case& c : cases) {
        typeInto(5, QString::fromLatin1(c.typed));
        EXPECT_EQ(cell(5, 0), c.shown) << c.typed;
        EXPECT_DOUBLE_EQ(rd().weather(5).FreqMHz, c.stored) << c.typed;
        EXPECT_EQ(rd().weather(5).Wide, 1) << "an edit keeps the bandwidth";
    }
}

TEST_F(WeatherWindowTest, ANewRowStartsOffAndWideAndJoinsTheList) {
    open();
    // A new channel is Used, OFF and Wide; it joins the list in channel order, while the current
    // channel and CurWxCh stay.
    typeInto(9, "162.45");
    EXPECT_EQ(rd().weather(9), (WxChRec{1, 162.45, 0, 1}));
    EXPECT_EQ(cell(9, 0), "162.45000");
    EXPECT_EQ(cell(9, 2), "Wide");
    EXPECT_EQ(currentList(), (std::vector<std::string>{"2", "5", "9"}));
    EXPECT_EQ(current()->currentText(), "5");
    EXPECT_EQ(rd().Opt.CurWxCh, 4);
}

TEST_F(WeatherWindowTest, ClearingTheCurrentChannelMakesTheFirstInUseCurrent) {
    open();
    // Empty text clears only Used; the current channel 5 is gone, so channel 2 becomes current and
    // is stored as 1.
    typeInto(5, "");
    EXPECT_EQ(rd().weather(5).Used, 0);
    EXPECT_DOUBLE_EQ(rd().weather(5).FreqMHz, 162.55) << "the other fields keep their values";
    EXPECT_EQ(cell(5, 0), "");
    EXPECT_EQ(cell(5, 2), "");
    EXPECT_EQ(currentList(), std::vector<std::string>{"2"});
    EXPECT_EQ(current()->currentText(), "2");
    EXPECT_EQ(rd().Opt.CurWxCh, 1);

    // No channel left: the list is empty and the current channel is kept.
    typeInto(2, "");
    // With no channel in use, the list has no current index and CurWxCh keeps 1.
    EXPECT_TRUE(currentList().empty());
    EXPECT_EQ(current()->currentIndex(), -1);
    EXPECT_EQ(rd().Opt.CurWxCh, 1);

    // The first new channel in an empty list becomes current.
    typeInto(20, "155");
    // Channel 20 is stored 0-based as 19.
    EXPECT_EQ(current()->currentText(), "20");
    EXPECT_EQ(rd().Opt.CurWxCh, 19);
}

TEST_F(WeatherWindowTest, PickingACurrentChannelStoresIt) {
    open();
    current()->setFocus();
    // Up from "5" reaches "2", and the pick stores 1 at once.
    QTest::keyClick(current(), Qt::Key_Up);
    EXPECT_EQ(current()->currentText(), "2");
    EXPECT_EQ(rd().Opt.CurWxCh, 1);
}

TEST_F(WeatherWindowTest, TheKeyboardOpensTheEditorsAndABandwidthPickCommitsAtOnce) {
    open();
    ASSERT_TRUE(grid()->hasFocus()) << "the window opens ready for the keyboard";
    // Channel 2's bandwidth cell: F2 opens its list with the focus, on the Narrow entry.
    setCurrentCell(1, 2);
    QTest::keyClick(grid(), Qt::Key_F2);
    QComboBox* bandwidth = list("bandwidthEditor");
    ASSERT_NE(bandwidth, nullptr);
    EXPECT_TRUE(bandwidth->hasFocus());
    EXPECT_EQ(bandwidth->currentText(), "Narrow") << "the editor starts on the cell's entry";
    // Down picks Wide, which commits and closes the editor at once and returns the focus to the
    // grid.
    QTest::keyClick(bandwidth, Qt::Key_Down);
    EXPECT_FALSE(editing("bandwidthEditor"));
    EXPECT_EQ(rd().weather(2).Wide, 1);
    EXPECT_EQ(cell(2, 2), "Wide");
    EXPECT_TRUE(grid()->hasFocus());

    // Enter on a frequency cell, then Enter in the editor.
    setCurrentCell(1, 0);
    // Return opens the frequency editor with its text all selected, so typing replaces it; keypad
    // Enter commits like Return.
    QTest::keyClick(grid(), Qt::Key_Return);
    ASSERT_TRUE(editingFrequency());
    QLineEdit* box = editor();
    EXPECT_EQ(box->selectedText(), "162.40000");
    QTest::keyClicks(box, "165");
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_DOUBLE_EQ(rd().weather(2).FreqMHz, 165.0);
    EXPECT_TRUE(grid()->hasFocus());
    EXPECT_EQ(grid()->currentIndex(), at(2, 0)) << "Enter puts the value in and stays";

    // A row not in use stores the pick and keeps showing empty cells.
    setCurrentCell(7, 2);
    // Channel 8 is unused: the pick stores Wide 1 while Used stays 0, so the cell still shows
    // nothing.
    QTest::keyClick(grid(), Qt::Key_Return);
    bandwidth = list("bandwidthEditor");
    ASSERT_NE(bandwidth, nullptr);
    EXPECT_EQ(bandwidth->currentText(), "Narrow") << "an empty cell starts on the first entry";
    QTest::keyClick(bandwidth, Qt::Key_Down);
    EXPECT_EQ(rd().weather(8).Wide, 1);
    EXPECT_EQ(rd().weather(8).Used, 0);
    EXPECT_EQ(cell(8, 2), "");
}

TEST_F(WeatherWindowTest, AChannelIsSwitchedOnAndOffByKeyboardAndMouse) {
    open();
    // The keyboard walks from the first frequency cell to channel 5's OFF/ON cell.
    ASSERT_TRUE(grid()->hasFocus());
    // Four Downs from channel 1 reach channel 5, and Right moves to its OFF/ON column.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(grid(), Qt::Key_Down);
    }
    QTest::keyClick(grid(), Qt::Key_Right);
    ASSERT_EQ(grid()->currentIndex().column(), 1);
    QTest::keyClick(grid(), Qt::Key_F2);
    QComboBox* onOff = list("onOffEditor");
    ASSERT_NE(onOff, nullptr);
    EXPECT_EQ(onOff->currentText(), "OFF") << "the editor starts on the cell's entry";
    // Down from OFF picks ON and commits at once, like the bandwidth list.
    QTest::keyClick(onOff, Qt::Key_Down);
    EXPECT_FALSE(editing("onOffEditor"));
    EXPECT_EQ(rd().weather(5).OnOff, 1);
    EXPECT_EQ(cell(5, 1), "ON");
    EXPECT_TRUE(grid()->hasFocus());

    // A double-click opens it too; Up switches channel 2 off.
    doubleClick(2, 1);
    // Up from ON picks OFF for channel 2, and its Wide 0 is left alone.
    onOff = list("onOffEditor");
    ASSERT_NE(onOff, nullptr);
    EXPECT_EQ(onOff->currentText(), "ON");
    QTest::keyClick(onOff, Qt::Key_Up);
    EXPECT_EQ(rd().weather(2).OnOff, 0);
    EXPECT_EQ(cell(2, 1), "OFF");
    EXPECT_EQ(rd().weather(2).Wide, 0) << "the other fields stay";
}

TEST_F(WeatherWindowTest, StoredSwitchAndBandwidthWithoutAnEntryShowAsThemselves) {
    // OnOff 4 and Wide 9 have no list entry, so each shows as a "(stored)" entry, and both columns
    // must be wider than that text.
    rd().weather(5).OnOff = 4;
    rd().weather(5).Wide = 9;
    open();
    EXPECT_EQ(cell(5, 1), "4 (stored)");
    EXPECT_EQ(cell(5, 2), "9 (stored)");
    for (int col : {1, 2}) {
        EXPECT_GT(grid()->columnWidth(col), grid()->fontMetrics().horizontalAdvance("4 (stored)"))
            << "shown whole";
    }
    doubleClick(5, 2);
    QComboBox* bandwidth = list("bandwidthEditor");
    ASSERT_NE(bandwidth, nullptr);
    EXPECT_EQ(bandwidth->currentText(), "9 (stored)");
    // Leaving the editor without a pick keeps the stored value.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, centreOf(1, 0));
    // A click on another cell closes the editor with no pick, so the stored 9 stays.
    EXPECT_FALSE(editing("bandwidthEditor"));
    EXPECT_EQ(rd().weather(5).Wide, 9);
    EXPECT_EQ(cell(5, 2), "9 (stored)");

    // The first entry can be picked.
    doubleClick(5, 2);
    bandwidth = list("bandwidthEditor");
    ASSERT_NE(bandwidth, nullptr);
    // Home picks the first entry, Narrow (0); the list then has 2 entries, the stored one gone.
    QTest::keyClick(bandwidth, Qt::Key_Home);
    EXPECT_EQ(rd().weather(5).Wide, 0);
    EXPECT_EQ(cell(5, 2), "Narrow");
    EXPECT_EQ(bandwidth->count(), 2);

    doubleClick(5, 1);
    QComboBox* onOff = list("onOffEditor");
    ASSERT_NE(onOff, nullptr);
    EXPECT_EQ(onOff->currentText(), "4 (stored)");
    // Up from the stored entry lands on ON, so the stored entry sits right after ON; the pick
    // stores 1.
    QTest::keyClick(onOff, Qt::Key_Up);
    EXPECT_EQ(rd().weather(5).OnOff, 1);
    EXPECT_EQ(cell(5, 1), "ON");
}

// A click on a channel number makes its row current; a double-click on
// either header opens nothing.
TEST_F(WeatherWindowTest, DoubleClickOnTheHeadersOpensNothing) {
    open();
    // A double-click on the Frequency header must open no editor.
    QTest::mouseDClick(grid()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                       QPoint(grid()->columnViewportPosition(0) + 10, 5));
    QHeaderView* numbers = grid()->verticalHeader();
    ASSERT_TRUE(numbers->isVisible());
    // Centre of section 2 of the number header, the row of channel 3; the click makes that row
    // current.
    const QPoint number(numbers->width() / 2,
                        numbers->sectionViewportPosition(2) + numbers->sectionSize(2) / 2);
    QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {}, number);
    EXPECT_EQ(grid()->currentIndex(), at(3, 0)) << "the row of the number clicked";
    QTest::mouseDClick(numbers->viewport(), Qt::LeftButton, {}, number);
    // The double-click on the number opened nothing: no index widget, and no stray line edit or
    // combo box child.
    EXPECT_EQ(openEditor(), nullptr);
    EXPECT_EQ(grid()->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(grid()->findChild<QComboBox*>(), nullptr);
    // A double-click on a cell still opens an editor afterwards.
    doubleClick(3, 2);
    EXPECT_TRUE(editing("bandwidthEditor"));
}

TEST_F(WeatherWindowTest, APendingFrequencyIsCommittedByEveryTrigger) {
    // Each trigger gets a fresh fixture; 162.4333 is typed into unused channel 12 without Enter,
    // and the trigger alone must commit it as 162.43, as a new Used, OFF, Wide channel that joins
    // the list.
    const std::pair<const char*, std::function<void()>> triggers[] = {
        {"Enter", [this] { QTest::keyClick(editor(), Qt::Key_Return); }},
        {"a click on the grid",
         [this] { QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, centreOf(10, 2)); }},
        {"a click on the header",
         [this] {
             QTest::mouseClick(grid()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                               QPoint(5, 5));
         }},
        {"a click on a channel number",
         [this] {
             QHeaderView* numbers = grid()->verticalHeader();
             QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {},
                               QPoint(5, numbers->sectionViewportPosition(9) + 3));
         }},
        {"the current-channel list gets the focus", [this] { current()->setFocus(); }},
        {"commitPendingEdit", [this] { win->commitPendingEdit(); }},
        {"the window closes", [this] { win->close(); }},
    };
    for (const auto& [name, trigger] : triggers) {
        SCOPED_TRACE(name);
        // SetUp again resets the document, so every trigger starts from the same channels.
        SetUp();
        open();
        doubleClick(12, 0);
        ASSERT_TRUE(editingFrequency());
        QTest::keyClicks(editor(), "162.4333");
        // Typing alone has stored nothing yet.
        ASSERT_EQ(rd().weather(12).Used, 0);

        trigger();

        EXPECT_FALSE(editingFrequency());
        EXPECT_EQ(rd().weather(12), (WxChRec{1, 162.43, 0, 1}));
        EXPECT_EQ(cell(12, 0), "162.43000");
        EXPECT_EQ(currentList(), (std::vector<std::string>{"2", "5", "12"}));
    }
}

TEST_F(WeatherWindowTest, TheEditorTakesOnlyDigitsAndThePointAndRefusesPaste) {
    open();
    // Both paste shortcuts are tried with "150" on the clipboard; of the typed mix only digits and
    // the point are kept, giving "160.5".
    QApplication::clipboard()->setText(QStringLiteral("150"));
    doubleClick(9, 0);
    ASSERT_TRUE(editingFrequency());
    QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor(), Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClicks(editor(), "1a6-0,.e5");
    EXPECT_EQ(editor()->text(), "160.5");
    EXPECT_EQ(editor()->contextMenuPolicy(), Qt::NoContextMenu);
}

// The box clamps what is typed; its tooltip says to what.
TEST_F(WeatherWindowTest, TheFrequencyEditorShowsItsRangeAsATooltip) {
    // The tooltip gives the range with five decimals and says a value outside it goes to the
    // nearer limit, in each language.
    const std::pair<int, const char*> cases[] = {
        {1, "150.00000 - 170.00000 MHz; a frequency outside is set to the nearer limit"},
        {2, "150.00000 - 170.00000 MHz；超出范围的频率取较近的界限"}};
    for (const auto& [lang, tip] : cases) {
        SCOPED_TRACE(lang);
        open(lang);
        doubleClick(3, 0);
        ASSERT_TRUE(editingFrequency());
        EXPECT_EQ(editor()->toolTip(), QString::fromUtf8(tip));
    }
}

// Rows, columns, headers and edits checked by Qt's own model tester.
TEST_F(WeatherWindowTest, TheModelKeepsQtsRules) {
    open();
    // Fatal mode aborts at the first broken rule while rows are added and cleared and the language
    // is switched.
    QAbstractItemModelTester tester(grid()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    typeInto(9, "162.45");
    typeInto(2, "");
    // After the language switch, a refresh relabels the cells: channel 9's Wide reads 宽带.
    ctx.doc.LangIdx = kChinese;
    win->refreshFromDocument();
    EXPECT_EQ(cell(9, 2), "宽带");
    EXPECT_EQ(grid()->model()->columnCount(), 3) << "the number is the row header's";
    EXPECT_EQ(grid()->model()->headerData(3, Qt::Vertical).toString(), "4");
}

TEST_F(WeatherWindowTest, AWriteCommitsTheFrequencyStillBeingTyped) {
    // Runs once from the menu and once from the toolbar, each on a fresh fixture and a real
    // MainWindow.
    for (bool onToolbar : {false, true}) {
        SCOPED_TRACE(onToolbar ? "toolbar" : "menu");
        SetUp();
        MainWindow main(ctx);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        main.findChild<QAction*>("weatherAction")->trigger();
        auto* weather = main.findChild<WeatherWindow*>("WeatherWindow");
        ASSERT_NE(weather, nullptr);
        auto* table = weather->findChild<QTableView*>("channelGrid");
        // Model row 6 is channel 7; "999" is then typed without Enter.
        table->setCurrentIndex(table->model()->index(6, 0));
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Return);
        auto* text1 = qobject_cast<QLineEdit*>(table->indexWidget(table->currentIndex()));
        ASSERT_NE(text1, nullptr);
        QTest::keyClicks(text1, "999");
        ASSERT_EQ(rd().weather(7).Used, 0);

        // The write must first commit the open editor: channel 7 becomes Used, OFF and Wide at
        // 170.0, 999 clamped to the upper limit.
        RunCommand(main, "writeToRadioAction", onToolbar);

        EXPECT_EQ(table->indexWidget(table->currentIndex()), nullptr) << "the editor is closed";
        EXPECT_EQ(rd().weather(7), (WxChRec{1, 170.0, 0, 1}));
    }
}

}  // namespace
}  // namespace halvoric::testing
