// Channel plans in the channel window: Fill from Channel Plan driven with the
// keys (one undo step, named), a refused fill, and the plan column whose plan
// is kept in the settings.

#include <QComboBox>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>

#include "build_paths.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edits.h"
#include "ui/common/WindowHelpers.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

// The plan files are copied into root/V100/plans before start(). Each test then reaches the CB
// band, group A, using only keys.
class ChannelPlansWindowTest : public MainWindowTest {
protected:
    void open() {
        fs::copy(fs::path(build::kProgramDir) / "plans", root / "V100" / "plans",
                 fs::copy_options::recursive);
        start();
        // Waits until the main window is active again. It is also called after each modal dialog
        // closes.
        reactivate();
        QMdiSubWindow* sub = FindChildWindow(win->mdiArea(), QStringLiteral("ChannelWindow"));
        ASSERT_NE(sub, nullptr);
        window = sub->widget();
        grid = part<QTableView>(window, "channelGrid");
        // The CB band, group A, chosen with the keys.
        walkTo(part<QComboBox>(window, "bandList"), 0);
        walkTo(part<QComboBox>(window, "groupList"), 0);
    }
    void reactivate() {
        win->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    }
    // The list gets the focus and the arrow keys walk to the entry.
    static void walkTo(QComboBox* list, int index) {
        list->setFocus();
        // The guard caps the presses at the list's entry count. A missing entry (findText gives
        // -1) ends the loop, because every press is Up, and fails the assert rather than looping
        // forever.
        for (int guard = 0; list->currentIndex() != index && guard < list->count(); ++guard) {
            QTest::keyClick(list, list->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
        ASSERT_EQ(list->currentIndex(), index) << list->objectName().toStdString();
    }
    static void walkTo(QComboBox* list, const QString& text) { walkTo(list, list->findText(text)); }
    void click(int row) {
        // Rows count from 1, so the click goes to model row row - 1, column 0.
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    // Lists every occupied slot of band 0 in the group as "channel=frequency", for example
    // "23=27.2550", so whole groups can be compared before and after.
    std::vector<std::string> channels(int group = 1) const {
        std::vector<std::string> out;
        for (int chn = 1; chn <= kSlots; ++chn) {
            if (const ChannelRec* rec = FindChannel(ctx.doc, 0, group, chn)) {
                out.push_back(std::to_string(chn) + "=" +
                              FreqFromStored(ctx.doc, rec->RxFreq.str()));
            }
        }
        return out;
    }
    std::string undoText() const { return action("undoAction")->text().toStdString(); }

    QWidget* window = nullptr;
    QTableView* grid = nullptr;
};

TEST_F(ChannelPlansWindowTest, AGroupFilledFromAPlanWithTheKeysIsOneNamedUndoStep) {
    open();
    const std::vector<std::string> before = channels();
    // The undo stack size is kept to check that the fill adds exactly one step.
    const int steps = win->history().stack().count();
    // Row 3 becomes the current row and thus the fill's starting row in the dialog.
    click(3);
    ASSERT_TRUE(action("fillFromPlanAction")->isEnabled());
    whenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Fill from Channel Plan -- CB A");
        walkTo(part<QComboBox>(dialog, "fillPlan"), "CB 40");
        // From the current row, as many as fit: 1 to 38 in rows 3 to 40.
        auto* firstRow = part<QSpinBox>(dialog, "fillFirstRow");
        auto* preview = part<QTableWidget>(dialog, "fillPreview");
        // Starting at row 3, 40 - 3 + 1 = 38 rows fit, so 38 preview rows and "38" in the end
        // list.
        EXPECT_EQ(firstRow->value(), 3);
        EXPECT_EQ(part<QComboBox>(dialog, "fillTo")->currentText(), "38");
        EXPECT_EQ(preview->rowCount(), 38);
        // Row 1 instead: the whole plan, 23, 24, 25 in its order.
        firstRow->setFocus();
        // Ctrl+A selects the spin box text so that typing "1" replaces the 3.
        QTest::keyClick(firstRow, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(firstRow, "1");
        EXPECT_EQ(part<QComboBox>(dialog, "fillTo")->currentText(), "40");
        ASSERT_EQ(preview->rowCount(), 40);
        // Preview rows 22 to 24 are rows 23 to 25 with plan channels 23 to 25. Channel 24 (27.235)
        // sits below channel 23 (27.255) in frequency, so the fill keeps the plan's order.
        for (int r : {22, 23, 24}) {
            EXPECT_EQ(preview->item(r, 0)->text(), QString::number(r + 1));
            EXPECT_EQ(preview->item(r, 1)->text(), QString::number(r + 1));
        }
        EXPECT_EQ(preview->item(22, 2)->text(), "27.255");
        EXPECT_EQ(preview->item(23, 2)->text(), "27.235");
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    action("fillFromPlanAction")->trigger();
    reactivate();

    const std::vector<std::string> filled = channels();
    ASSERT_EQ(filled.size(), 40u);
    EXPECT_EQ(filled[22], "23=27.2550");
    EXPECT_EQ(filled[23], "24=27.2350");
    // Row 19 shows the plan value without any refresh.
    EXPECT_EQ(grid->model()->index(18, 0).data().toString(), "27.1850") << "shown at once";
    EXPECT_EQ(win->history().stack().count(), steps + 1);
    EXPECT_EQ(undoText(), "&Undo Fill CB A from CB 40");
    action("undoAction")->trigger();
    EXPECT_EQ(channels(), before);
    action("redoAction")->trigger();
    EXPECT_EQ(channels(), filled);
}

// The fill is accepted in the dialog and refused only afterwards: 27.60125 is off the 5 kHz step.
// The prompter reports this and no undo step appears.
TEST_F(ChannelPlansWindowTest, AFillTheBandCannotTakeIsRefusedAndChangesNothing) {
    open();
    const std::vector<std::string> before = channels();
    // The current undo text is kept to prove the refused fill adds no step.
    const std::string step = undoText();
    whenModalOpens([](QWidget* dialog) {
        auto* plans = part<QComboBox>(dialog, "fillPlan");
        walkTo(plans, "UK 27/81");
        // The dialog says so before OK, and the preview gives the reason per row.
        EXPECT_TRUE(part<QLabel>(dialog, "fillPlanNote")->text().contains("cannot be programmed"));
        EXPECT_TRUE(part<QTableWidget>(dialog, "fillPreview")
                        ->item(0, 3)
                        ->text()
                        .contains("not on the 5 kHz channel step"));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    action("fillFromPlanAction")->trigger();
    reactivate();
    EXPECT_EQ(prompter.texts(),
              std::vector<std::string>{
                  "Plan channel 1 for row 1: frequency 27.60125 is not on the 5 kHz channel step "
                  "(nearest 27.6000)\r\nNothing was changed."});
    EXPECT_EQ(channels(), before);
    EXPECT_EQ(undoText(), step);
}

TEST_F(ChannelPlansWindowTest, ThePlanColumnNamesEachFrequencyAndItsPlanIsKept) {
    open();
    // The frequencies are set through the engine, so the plan column is checked against stored
    // values, not typing.
    for (const auto& [row, text] :
         {std::pair{1, "27.1850"}, std::pair{2, "27.2550"}, std::pair{3, "27.1950"}}) {
        const EditOutcome out = SetChannelFrequency(ctx.doc, 0, 1, row, text);
        ASSERT_FALSE(out.refused());
    }
    auto* list = part<QComboBox>(window, "planColumnList");
    EXPECT_EQ(list->currentText(), "none");
    EXPECT_TRUE(grid->isColumnHidden(1));
    walkTo(list, "CB 40");
    EXPECT_FALSE(grid->isColumnHidden(1));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "CB 40");
    // 27.1850 is CB 40 channel 19 and 27.2550 is channel 23.
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "19");
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), "23");
    EXPECT_EQ(grid->model()->index(2, 1).data().toString(), "") << "27.195 is no CB 40 channel";
    EXPECT_EQ(grid->model()->flags(grid->model()->index(0, 1)), Qt::NoItemFlags) << "read-only";
    // The chosen plan is stored in the settings under Channels/plan.
    EXPECT_EQ(QSettings("VEX_Halvoric", "VEX_Halvoric").value("Channels/plan").toString(), "CB 40");
    EXPECT_EQ(win->history().stack().count(), 0) << "choosing what to show is no undo step";

    // A channel window opened again shows the plan kept, in Chinese too.
    ctx.doc.LangIdx = kChinese;
    win->applyChosenLanguage();
    // The sub-window is looked up again after the language change instead of reusing window.
    QMdiSubWindow* sub = FindChildWindow(win->mdiArea(), QStringLiteral("ChannelWindow"));
    ASSERT_NE(sub, nullptr);
    auto* again = part<QComboBox>(sub->widget(), "planColumnList");
    EXPECT_EQ(again->currentText(), "CB 40");
    EXPECT_EQ(again->itemText(0), "无");
    // Index 0 is "none": choosing it hides the column again and stores an empty plan name.
    walkTo(again, 0);
    EXPECT_TRUE(part<QTableView>(sub->widget(), "channelGrid")->isColumnHidden(1));
    EXPECT_EQ(QSettings("VEX_Halvoric", "VEX_Halvoric").value("Channels/plan").toString(), "");
}

}  // namespace
}  // namespace halvoric::testing
