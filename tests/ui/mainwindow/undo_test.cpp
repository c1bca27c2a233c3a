// Undo and redo in the main window: edits in the editor windows, a slip that
// removes a channel, and the commands that replace the whole document.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <functional>

#include "engine/document/datafile.h"
#include "engine/document/document_state.h"
#include "engine/link/image.h"
#include "engine/text/texts.h"
#include "ui/common/WindowHelpers.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

// Drives the main window's channel grid and editor windows with simulated keys and clicks and
// checks the undo history. Each user edit pushes one named step onto win->history(); undo and redo
// put ctx.doc back, and the grid or open editor shows the restored values. Whole-document commands
// (New, Read from Radio, Open) are steps too, and they carry the file name and modified state with
// them. UndoTest adds helpers on top of MainWindowTest: grid access by 1-based channel row, typing
// through the grid's in-place editor, lookup of a channel of the current band, and the undo and
// redo actions. Every test calls startActive() first.
class UndoTest : public MainWindowTest {
protected:
    QTableView* grid() const { return inWindow<QTableView>("ChannelWindow", "channelGrid"); }
    void setCurrentCell(int row, int col) const {
        grid()->setCurrentIndex(grid()->model()->index(row, col));
    }

    // Row is the 1-based channel number, so model row row-1 in column 0 is edited. Return opens
    // the in-place editor, which must be a visible QLineEdit set as the index widget. The old text
    // is cleared with select-all and Backspace, and a second Return commits the edit. For example,
    // typeInto(6, "28.065") edits model row 5.
    void typeInto(int row, const QString& text) {
        QTableView* g = grid();
        setCurrentCell(row - 1, 0);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Return);
        auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(g->currentIndex()));
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisible());
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Reads column 0 of model row row-1, using the same 1-based numbering as typeInto.
    std::string cell(int row) const {
        return grid()->model()->index(row - 1, 0).data().toString().toStdString();
    }
    // A channel of group A of the band on screen (the template's: HF).
    const ChannelRec* channel(int chn) const {
        const int band = ctx.doc.CurBand();
        // A non-positive slot means the channel is not stored in the band. The tests use the null
        // result to see that a channel has been removed.
        const int slot = FindChannelSlot(ctx.doc, chn, band, 1);
        return slot > 0 ? &ctx.doc.ChannelData(band, slot, 1) : nullptr;
    }
    void undo() { action("undoAction")->trigger(); }
    void redo() { action("redoAction")->trigger(); }
    QString undoText() const { return action("undoAction")->text(); }
    // The number of commands on the history stack. Tests compare it before and after an action to
    // check that the action made exactly one step.
    int steps() { return win->history().stack().count(); }
};

TEST_F(UndoTest, GridEditIsUndoneAndRedoneAndNamedInTheMenu) {
    startActive();
    // A snapshot of the whole channel array, so the undo can be compared against every channel and
    // not just the edited one.
    const ChannelArray before = ctx.doc.ChannelData;
    // On a fresh window there is nothing to undo, and the action text carries no step name.
    EXPECT_FALSE(action("undoAction")->isEnabled());
    EXPECT_EQ(undoText(), "&Undo");

    typeInto(6, "28.065");
    ASSERT_NE(channel(6), nullptr);
    const ChannelArray after = ctx.doc.ChannelData;
    // The step name is built from band, group, channel number and field.
    EXPECT_EQ(undoText(), "&Undo HF A 6 frequency");
    EXPECT_EQ(action("undoAction")->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(action("redoAction")->shortcuts(),
              QList<QKeySequence>({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));

    undo();
    EXPECT_TRUE(ctx.doc.ChannelData == before);
    // After undo the grid is refreshed from the document, so channel 6's frequency cell is empty
    // again.
    EXPECT_EQ(cell(6), "") << "the grid shows the document again";
    EXPECT_EQ(action("redoAction")->text(), "&Redo HF A 6 frequency");
    // Undo back to the starting point also clears the modified state.
    EXPECT_FALSE(IsModified(ctx.doc));

    redo();
    EXPECT_TRUE(ctx.doc.ChannelData == after);
    // Redo shows the frequency with four decimals: 28.065 typed becomes "28.0650".
    EXPECT_EQ(cell(6), "28.0650");
}

TEST_F(UndoTest, SlipThatRemovesAChannelComesBackWholeInOneUndo) {
    startActive();
    setCurrentCell(0, 0);
    // TSQ and BUSY are set first so the channel carries non-default data that has to come back
    // intact.
    pick("ChannelWindow", "tsqList", 7);   // TSQ of channel 1
    pick("ChannelWindow", "busyList", 1);  // BUSY
    ASSERT_NE(channel(1), nullptr);
    const ChannelRec kept = *channel(1);
    const RadioDataRec radioBefore = ctx.doc.RadioData;
    const int stepsBefore = steps();

    // One step takes away the channel, its record and the radio data it touched.
    typeInto(1, "31");  // out of band: the channel goes
    ASSERT_EQ(channel(1), nullptr);
    EXPECT_EQ(steps(), stepsBefore + 1);

    undo();
    ASSERT_NE(channel(1), nullptr);
    EXPECT_TRUE(*channel(1) == kept);
    // After a single undo, the channel record and the radio data must both equal their copies from
    // before the edit.
    EXPECT_TRUE(ctx.doc.RadioData == radioBefore) << "group use and work channel too";
    EXPECT_NE(cell(1), "") << "the grid shows the channel again";
}

TEST_F(UndoTest, RepeatedChangesOfOneControlMakeOneStep) {
    startActive();
    setCurrentCell(0, 0);
    const int16_t tsq = channel(1)->Tsq;
    const int before = steps();
    // Three picks on the same combo in a row are merged into a single step. Undoing it returns the
    // value from before the first pick.
    pick("ChannelWindow", "tsqList", 3);
    pick("ChannelWindow", "tsqList", 9);
    pick("ChannelWindow", "tsqList", 12);
    EXPECT_EQ(steps(), before + 1);
    EXPECT_EQ(undoText(), "&Undo HF A 1 TSQ");
    undo();
    EXPECT_EQ(channel(1)->Tsq, tsq);
    // The combo index is compared with the Tsq value itself, which shows the window follows the
    // undo.
    EXPECT_EQ(inWindow<QComboBox>("ChannelWindow", "tsqList")->currentIndex(), tsq);
}

TEST_F(UndoTest, UndoToTheSavedStateLeavesTheDocumentUnmodified) {
    startActive();
    const std::string file = (root / "saved.dat").string();
    // The prompter is given the file name that Save As asks for. Saving marks this document state
    // as the saved one.
    prompter.files = {file};
    action("saveAsAction")->trigger();
    ASSERT_FALSE(IsModified(ctx.doc));
    typeInto(3, "28.105");
    EXPECT_TRUE(IsModified(ctx.doc));
    undo();
    // Undoing to the saved state clears the modified flag without a new save.
    EXPECT_FALSE(IsModified(ctx.doc));
    EXPECT_EQ(ctx.doc.CurFileName, file) << "an edit's undo keeps the file name";
    redo();
    EXPECT_TRUE(IsModified(ctx.doc));
}

TEST_F(UndoTest, ToolbarNewAndAReadAreUndoneWithTheirFileNameAndModifiedState) {
    startActive();
    const std::string file = (root / "mine.dat").string();
    prompter.files = {file};
    action("saveAsAction")->trigger();
    typeInto(4, "28.115");
    // A full copy of the document, with its file name and an unsaved edit, to compare against once
    // New is undone.
    const Document mine = ctx.doc;
    ASSERT_TRUE(IsModified(mine));

    // New replaces the whole document, so channel 4 is gone.
    action("newWithoutAskingAction")->trigger();  // New, asks nothing
    EXPECT_EQ(channel(4), nullptr);
    EXPECT_EQ(undoText(), "&Undo New");
    undo();
    EXPECT_TRUE(ctx.doc.ChannelData == mine.ChannelData);
    EXPECT_EQ(ctx.doc.CurFileName, file);
    // Undoing New brings back a document that came from a file, not a new one.
    EXPECT_FALSE(ctx.doc.IsNewDoc);
    EXPECT_TRUE(IsModified(ctx.doc)) << "the unsaved edit is unsaved again";
    EXPECT_NE(win->windowTitle().indexOf("mine.dat"), -1);

    // A completed read replaces the document too.
    const int16_t otherBeep = ctx.doc.RadioData.Opt.BeepTone ^ 1;
    // The read must leave a changed document under the name new.dat; the redo check below expects
    // BeepTone with its low bit flipped.
    ASSERT_TRUE(readChangedDocument());
    ASSERT_EQ(ctx.doc.CurFileName, "new.dat");
    EXPECT_EQ(undoText(), "&Undo Read from Radio");
    undo();
    EXPECT_TRUE(ctx.doc.RadioData == mine.RadioData);
    EXPECT_TRUE(ctx.doc.ChannelData == mine.ChannelData);
    EXPECT_EQ(ctx.doc.CurFileName, file);
    // Undoing the read leaves only the channel window open.
    EXPECT_EQ(childWindows(), std::vector<std::string>{"ChannelWindow"});
    redo();
    EXPECT_EQ(ctx.doc.RadioData.Opt.BeepTone, otherBeep);
    EXPECT_EQ(ctx.doc.CurFileName, "new.dat");
}

TEST_F(UndoTest, UndoAndRedoOfOpenWithTheFocusInTheSwrBoxPutBackEachDocumentExactly) {
    startActive();
    // The options are set to values the asserted New defaults don't have, so the opened file can
    // be told apart from the new document.
    ctx.doc.RadioData.Opt.SwrThreshold = 155;
    ctx.doc.RadioData.Opt.BattVoltMin = 123;
    const std::string file = (root / "other.dat").string();
    prompter.files = {file};
    action("saveAsAction")->trigger();
    action("newWithoutAskingAction")->trigger();  // New
    // The state right after New: this is what undoing Open must bring back.
    const DocumentState before = CaptureState(ctx.doc, true);
    ASSERT_NE(before.RadioData.Opt.SwrThreshold, 155);
    prompter.files = {file};
    action("openAction")->trigger();
    ASSERT_EQ(ctx.doc.CurFileName, file);
    const DocumentState opened = CaptureState(ctx.doc, true);
    // Only the working data and the file are compared, not the whole captured state.
    const auto same = [](const DocumentState& a, const DocumentState& b) {
        return a.sameWorking(b) && a.file == b.file;
    };

    // The focus rests in a box of the options window while the step is undone:
    // the window closes, and what it showed stays out of the document put back.
    for (const auto& [step, expected] : {std::pair{"undo", &before}, std::pair{"redo", &opened}}) {
        SCOPED_TRACE(step);
        // The options window is opened again on each pass. Both boxes are clicked in turn, so the
        // focus ends in the last one with nothing typed.
        action("optionsAction")->trigger();
        for (const char* box : {"swrMax", "batteryMin"}) {
            auto* text = inWindow<QLineEdit>("OptionsWindow", box);
            QTest::mouseClick(text, Qt::LeftButton);
            ASSERT_TRUE(text->hasFocus());
        }
        // The step name picks the action, so one loop checks both directions.
        std::string(step) == "undo" ? undo() : redo();
        // The document must equal the captured state exactly; nothing the options window showed
        // may be written into it as it closes.
        EXPECT_TRUE(same(CaptureState(ctx.doc, true), *expected));
        EXPECT_EQ(childWindows(), std::vector<std::string>{"ChannelWindow"});
    }
}

TEST_F(UndoTest, EditsInTheOtherEditorsAreStepsAndTheirWindowsFollow) {
    startActive();
    action("optionsAction")->trigger();
    auto* beep = inWindow<QCheckBox>("OptionsWindow", "beepTone");
    const int16_t was = ctx.doc.RadioData.Opt.BeepTone;
    // The click stores the new beep value at once and names the step after the control.
    beep->click();
    ASSERT_NE(ctx.doc.RadioData.Opt.BeepTone, was);
    EXPECT_EQ(undoText(), "&Undo Beep Tone");
    undo();
    EXPECT_EQ(ctx.doc.RadioData.Opt.BeepTone, was);
    // The checkbox follows the undo: it is checked exactly when the stored value is 1.
    EXPECT_EQ(beep->isChecked(), was == 1);

    action("rogerBeepAction")->trigger();
    const int16_t repeatCount = ctx.doc.RadioData.tone(1).Recycle;
    // Picks 4 when the current count is 3 and 3 otherwise, so the value always changes.
    pick("RogerBeepWindow", "repeatCount", repeatCount == 3 ? 4 : 3);
    ASSERT_NE(ctx.doc.RadioData.tone(1).Recycle, repeatCount);
    undo();
    EXPECT_EQ(ctx.doc.RadioData.tone(1).Recycle, repeatCount);
}

TEST_F(UndoTest, StepsOfTheOptionsWindowAreNamedByTheLabelOfTheirControl) {
    startActive();
    action("optionsAction")->trigger();
    const auto typeIn = [this](const char* name, const char* text) {
        auto* box = inWindow<QLineEdit>("OptionsWindow", name);
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    };
    // Each case pairs an edit with the undo text it should produce. Text boxes are left with Tab,
    // which commits their value.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { pick("OptionsWindow", "monitorLevel", 5); }, "&Undo MON"},
        {[&] { pick("OptionsWindow", "timeOutTimer", 3); }, "&Undo TOT"},
        {[&] { pick("OptionsWindow", "publicBusy", 1); }, "&Undo Public busy"},
        {[&] { pick("OptionsWindow", "publicHiCut", 1); }, "&Undo Public HI-CUT"},
        {[&] { typeIn("batteryMin", "12"); }, "&Undo Battery Voltage Protect min[V]"},
        {[&] { typeIn("swrMax", "5"); }, "&Undo SWR Protect max"},
    };
    for (const auto& [edit, name] : cases) {
        SCOPED_TRACE(name);
        const int before = steps();
        edit();
        // Each edit, whether a pick or a committed text box, adds exactly one step.
        EXPECT_EQ(steps(), before + 1);
        EXPECT_EQ(undoText(), QString::fromUtf8(name));
    }
}

TEST_F(UndoTest, StepsOfTheRogerBeepWindowAreNamedByTabAndField) {
    startActive();
    action("rogerBeepAction")->trigger();
    const int16_t repeatCount = ctx.doc.RadioData.tone(1).Recycle;
    pick("RogerBeepWindow", "repeatCount", repeatCount == 3 ? 4 : 3);
    // Steps in this window are named by tone sequence and field.
    EXPECT_EQ(undoText(), "&Undo RB Tone 1 recycle Times");

    auto* tabs = inWindow<QTabBar>("RogerBeepWindow", "sequenceTabs");
    // The click lands on the centre of the second tab, which shows sequence 2, as the later checks
    // on tone(2) show.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(tabs->currentIndex(), 1);
    // Step index 2 is the third step; its control is named stepFrequency_3, counting from 1.
    const int16_t freq = ctx.doc.RadioData.tone(2).Step[2].FreqCode;
    const int shown = inWindow<QComboBox>("RogerBeepWindow", "stepFrequency_3")->currentIndex();
    // Picks an entry other than the one shown, so the stored frequency code must change.
    pick("RogerBeepWindow", "stepFrequency_3", shown == 2 ? 3 : 2);
    ASSERT_NE(ctx.doc.RadioData.tone(2).Step[2].FreqCode, freq);
    EXPECT_EQ(undoText(), "&Undo RB Tone 2 Third Tone frequency[Hz]");
    undo();
    EXPECT_EQ(ctx.doc.RadioData.tone(2).Step[2].FreqCode, freq);
}

}  // namespace
}  // namespace halvoric::testing
