// The optional features window driven with keys and the mouse: what it shows
// for stored values, what each control stores, the text box rules, the roger
// list and the commit of a value still being typed before a write.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <memory>

#include "engine/document/strict_prompter.h"
#include "engine/document/context.h"
#include "engine/document/defaults.h"
#include "engine/document/prompter.h"
#include "engine/rules/roger_rules.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/options/FrmOptFeatures.h"

namespace halvoric::testing {
namespace {

// Tests FrmOptFeatures built directly on a Context filled with built-in defaults, plus two tests
// that open it through the frmMain menu. SetUp destroys any window, replaces the context, installs
// a StrictPrompter, makes only roger sequences 1 and 3 valid and sets the battery limits, so every
// test starts from known values. Helpers find children by object name, pick list entries with the
// arrow keys, and type into boxes and leave them with Tab. Every stored value is read back from
// ctx.doc.RadioData.Opt. The window is reset before ctx is reassigned, so no window outlives the
// context it was built from.
class OptFeaturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The window goes first: AWriteCommitsTheValueStillBeingTyped calls SetUp again inside its
        // loop, when a window may still exist.
        win.reset();
        ctx = Context{};
        InitBuiltInDefaults(ctx.doc);
        ctx.prompter = &prompter;
        // Valid roger sequences: 1 and 3 only.
        for (int s = 1; s <= kToneSeqs; ++s) {
            // A nonzero Recycle is what makes a sequence valid for the roger list. Setting it to 0
            // takes a sequence out of the list, as RogerListHoldsTheValidSequencesAndFollowsThem
            // shows.
            ctx.doc.RadioData.tone(s).Recycle = (s == 1 || s == 3) ? 1 : 0;
        }
        // The limits are stored in tenths of a volt: 90 is shown as "9.0" and 170 as "17.0".
        opt().BattVoltMin = 90;
        opt().BattVoltMax = 170;
    }
    void TearDown() override { win.reset(); }

    OptionRec& opt() { return ctx.doc.RadioData.Opt; }

    // LangIdx 1 gives the English texts and 2 the Chinese ones, as TextsFollowTheLanguage checks.
    // The helper waits until the window is active, so simulated keys and focus reach it.
    FrmOptFeatures& open(int lang = 1) {
        ctx.doc.LangIdx = static_cast<int16_t>(lang);
        win = std::make_unique<FrmOptFeatures>(ctx);
        win->show();
        win->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(win.get()));
        return *win;
    }

    template <typename T = QWidget>
    T* child(const char* name) const {
        auto* w = win->findChild<T*>(QString::fromLatin1(name));
        // A missing child is reported by name, but the null pointer is still returned to the
        // caller.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QComboBox* combo(const char* name) const { return child<QComboBox>(name); }
    QLineEdit* box(const char* name) const { return child<QLineEdit>(name); }
    std::string text(const char* name) const { return box(name)->text().toStdString(); }
    std::vector<std::string> entries(const char* name) const {
        std::vector<std::string> out;
        for (int i = 0; i < combo(name)->count(); ++i) {
            out.push_back(combo(name)->itemText(i).toStdString());
        }
        return out;
    }

    // The selector gets the focus and the arrow keys walk to the entry.
    void pick(const char* name, int index) {
        QComboBox* list = combo(name);
        list->setFocus();
        // The guard caps the presses at the entry count, so a list that doesn't move can't loop
        // forever; the check below then reports the failure.
        for (int guard = 0; list->currentIndex() != index && guard < list->count(); ++guard) {
            QTest::keyClick(list, list->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
        EXPECT_EQ(list->currentIndex(), index) << name;
    }

    // Clicks into the box, types over what it selected, leaves it with Tab.
    void typeInto(const char* name, const QString& typed) {
        QLineEdit* b = box(name);
        // The click gives the box focus; select-all and Delete empty it before typing. Tab commits
        // the value and must move the focus away.
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_TRUE(b->hasFocus());
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, typed);
        QTest::keyClick(b, Qt::Key_Tab);
        EXPECT_FALSE(b->hasFocus());
    }

    // The frame active with the options window open in it; a click into the
    // SWR threshold box and typed over what it showed. The box, or null.
    QLineEdit* typeIntoThresholdInFrame(frmMain& main, const QString& typed) {
        // Returns null if the frame never becomes active or the box isn't found. The menu action
        // opens the options window inside the frame. No Tab or Return follows the typing, so the
        // typed text stays uncommitted.
        main.show();
        if (!QTest::qWaitForWindowActive(&main)) {
            return nullptr;
        }
        main.findChild<QAction*>("mnuOptFeature")->trigger();
        auto* threshold = main.findChild<QLineEdit*>("Text2_0");
        if (threshold != nullptr) {
            QTest::mouseClick(threshold, Qt::LeftButton);
            threshold->selectAll();
            QTest::keyClicks(threshold, typed);
        }
        return threshold;
    }

    Context ctx;
    ::halvoric::test::StrictPrompter prompter;
    std::unique_ptr<FrmOptFeatures> win;
};

TEST_F(OptFeaturesTest, OpeningChangesNothingAndShowsValuesWithoutAnEntryAsStored) {
    // Values that have no entry of their own in their list: MonValue 40 is past the last entry
    // "32", TotIndex 25 is past the 21 entries, and PubRoger 2 is not a valid sequence. Each is
    // shown with the "stored" suffix.
    opt().MonValue = 40;
    opt().WxSqlLevel = 0;
    opt().TotIndex = 25;
    opt().PubBusy = 7;
    // PubHiCut 1 has an entry, so it is shown as plain "ON" with no suffix.
    opt().PubHiCut = 1;
    opt().PubRoger = 2;  // sequence 2 is not valid
    opt().SwrProtect = 5;
    opt().ShowSqlLevel = 5;
    opt().Asq = 1;
    // SwrThreshold is in tenths as well: 155 shows as "15.5".
    opt().SwrThreshold = 155;
    for (int lang : {1, 2}) {
        SCOPED_TRACE(lang);
        const OptionRec before = opt();
        open(lang);
        // Opening must not rewrite any field, not even values that have no list entry.
        EXPECT_EQ(opt(), before);
        const auto stored = [lang](const char* value) {
            return QString::fromUtf8(value) + (lang == 1 ? " (stored)" : "（存储值）");
        };
        EXPECT_EQ(combo("Combo1_8")->currentText(), stored("40"));
        EXPECT_EQ(combo("Combo1_24")->currentText(), stored("0"));
        EXPECT_EQ(combo("Combo1_9")->currentText(), stored("750s"));
        EXPECT_EQ(combo("Combo1_26")->currentText(), stored("7"));
        EXPECT_EQ(combo("Combo1_27")->currentText(), lang == 1 ? "ON" : "开");
        EXPECT_EQ(combo("Combo1_28")->currentText(), stored("2"));
        EXPECT_TRUE(child<QCheckBox>("Check1_3")->isChecked());
        EXPECT_FALSE(child<QCheckBox>("Check2_0")->isChecked());
        EXPECT_TRUE(child<QCheckBox>("Check2_6")->isChecked());
        EXPECT_EQ(text("Text2_0"), "15.5");
        EXPECT_EQ(text("Text2_1"), "9.0");
        EXPECT_EQ(text("Text2_2"), "17.0");
        EXPECT_FALSE(child<QCheckBox>("Check2_4")->isVisible()) << "TV signal hold is not offered";
        EXPECT_FALSE(combo("Combo1_25")->isVisible());
        // Destroying the window is the close here.
        win.reset();
        EXPECT_EQ(opt(), before) << "closing stores nothing either";
    }
}

TEST_F(OptFeaturesTest, AStoredValueStaysShownUntilAnotherEntryIsPickedTheFirstIncluded) {
    opt().MonValue = 40;
    opt().TotIndex = 25;
    opt().PubBusy = 7;
    opt().PubRoger = 2;
    open();
    // Each case gives a combo, the field it stores into, and the value its first entry stores: 1
    // for the monitor list, 0 for the others.
    const std::tuple<const char*, int16_t OptionRec::*, int16_t> cases[] = {
        {"Combo1_8", &OptionRec::MonValue, 1},
        {"Combo1_9", &OptionRec::TotIndex, 0},
        {"Combo1_26", &OptionRec::PubBusy, 0},
        {"Combo1_28", &OptionRec::PubRoger, 0},
    };
    for (const auto& [name, field, first] : cases) {
        SCOPED_TRACE(name);
        QComboBox* list = combo(name);
        const int16_t stored = opt().*field;
        // The stored value has its own extra entry. Once another entry is picked, that extra entry
        // goes and the count drops by one.
        const int entries = list->count() - 1;
        list->setFocus();
        // The stored entry sits at the bottom, so Down neither moves the list nor stores anything.
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(opt().*field, stored) << "nothing below the stored value";
        EXPECT_TRUE(list->currentText().endsWith(" (stored)"));
        // Home picks the first entry, which stores that entry's value and drops the extra entry.
        QTest::keyClick(list, Qt::Key_Home);
        EXPECT_EQ(opt().*field, first);
        EXPECT_EQ(list->count(), entries);
        EXPECT_FALSE(list->currentText().endsWith(" (stored)"));
    }
    // The roger list is rebuilt from the sequences: 0 now shows as OFF.
    ctx.doc.RadioData.tone(5).Recycle = 1;
    // Revalidation makes the open window rebuild its roger list; PubRoger is already 0 from the
    // loop, and 0 shows as OFF.
    RevalidateRogerRefs(ctx.doc);
    EXPECT_EQ(combo("Combo1_28")->currentText(), "OFF");
}

TEST_F(OptFeaturesTest, TextsFollowTheLanguage) {
    // Each control's expected English and Chinese text, keyed by object name.
    const std::pair<const char*, std::pair<const char*, const char*>> texts[] = {
        {"Check2_0", {"Show SQL Level", "显示SQL等级"}},
        {"Check2_7", {"Show VSWR Launch", "发射时显示驻波比大小"}},
        {"Check1_3", {"SWR Protect", "驻波保护"}},
        {"Label1_24", {"Weather SQL Level", "气象静噪等级"}},
        {"Label1_28", {"Roger", "Roger"}},
        {"Label3_1", {"Min[V]", "Min[V]"}},
        {"Label3_0", {"Max", "Max"}},
        {"CommandClose", {"&Close", "关闭(&C)"}},
    };
    for (int lang : {1, 2}) {
        open(lang);
        EXPECT_EQ(win->windowTitle(), lang == 1 ? "Optional Features" : "可选功能");
        EXPECT_EQ(child<QGroupBox>("Frame4")->title(), lang == 1 ? "Public" : "公共信道设置");
        EXPECT_EQ(child<QGroupBox>("Frame5")->title(),
                  lang == 1 ? "Battery Voltage Protect" : "电池电压保护");
        for (const auto& [name, both] : texts) {
            auto* w = child(name);
            // Labels and buttons keep their text in different classes, so the widget is tried as a
            // QLabel first and otherwise read as a button.
            const QString shown = qobject_cast<QLabel*>(w) != nullptr
                                      ? qobject_cast<QLabel*>(w)->text()
                                      : qobject_cast<QAbstractButton*>(w)->text();
            EXPECT_EQ(shown, QString::fromUtf8(lang == 1 ? both.first : both.second)) << name;
        }
        // Labels stand right-aligned before their selectors.
        for (const auto& [label, control] : {std::pair{"Label1_24", "Combo1_24"},
                                             {"Label1_27", "Combo1_27"},
                                             {"Label3_2", "Text2_2"},
                                             {"Label3_0", "Text2_0"}}) {
            QWidget* l = child(label);
            QWidget* c = child(control);
            // The gap is the distance in pixels from the label's right edge to the control's left
            // edge, in window coordinates. It must be between 0 and 12, and the label must be at
            // least as wide as its size hint.
            const int gap = c->mapTo(win.get(), QPoint()).x() -
                            (l->mapTo(win.get(), QPoint()).x() + l->width());
            EXPECT_GE(gap, 0) << label;
            EXPECT_LE(gap, 12) << label;
            EXPECT_GE(l->width(), l->sizeHint().width()) << label << " is not cut";
        }
        // One left edge for the selectors and boxes, inside the frames and out.
        const int left = child("Combo1_8")->mapTo(win.get(), QPoint()).x();
        for (const char* name : {"Combo1_24", "Combo1_9", "Combo1_26", "Combo1_28", "Text2_2"}) {
            EXPECT_EQ(child(name)->mapTo(win.get(), QPoint()).x(), left) << name;
        }
    }
    // The timeout list has 21 entries, the second of which reads "30s"; the monitor list ends at
    // "32".
    EXPECT_EQ(entries("Combo1_9").size(), 21U);
    EXPECT_EQ(entries("Combo1_9")[1], "30s");
    EXPECT_EQ(entries("Combo1_8").back(), "32");
}

TEST_F(OptFeaturesTest, ThresholdBoxClampsFallsBackAndStoresTenths) {
    // Each case gives the typed text, the shown text and the stored tenths. "25" is clamped to
    // 20.0 (200) and "1" is raised to 1.2 (12). A lone "." falls back to 20.0, and "7.25" rounds
    // to 7.3 (73).
    const std::tuple<const char*, const char*, int16_t> cases[] = {
        {"25", "20.0", 200}, {"1", "1.2", 12}, {".", "20.0", 200}, {"7.25", "7.3", 73}};
    open();
    for (const auto& [typed, shown, stored] : cases) {
        typeInto("Text2_0", QString::fromLatin1(typed));
        EXPECT_EQ(text("Text2_0"), shown) << typed;
        EXPECT_EQ(opt().SwrThreshold, stored) << typed;
    }
}

TEST_F(OptFeaturesTest, VoltageBoxesAreExchangedWhenMaxIsBelowMin) {
    open();
    // 15 is still below the maximum of 17, so only the minimum changes, to 150.
    typeInto("Text2_1", "15");
    EXPECT_EQ(text("Text2_1"), "15.0");
    EXPECT_EQ(opt().BattVoltMin, 150);
    EXPECT_EQ(opt().BattVoltMax, 170);

    // A maximum of 10 is below the minimum of 15, so the two boxes and fields are swapped: the
    // minimum becomes 10.0 and the maximum 15.0.
    typeInto("Text2_2", "10");
    EXPECT_EQ(text("Text2_1"), "10.0");
    EXPECT_EQ(text("Text2_2"), "15.0");
    EXPECT_EQ(opt().BattVoltMin, 100);
    EXPECT_EQ(opt().BattVoltMax, 150);

    // A maximum of 20 is clamped to 17.0. A lone "." in the minimum falls back to 9.0, which
    // brings the stored pair back to 90 and 170.
    typeInto("Text2_2", "20");
    EXPECT_EQ(text("Text2_2"), "17.0");
    typeInto("Text2_1", ".");
    EXPECT_EQ(text("Text2_1"), "9.0");
    EXPECT_EQ(opt().BattVoltMin, 90);
    EXPECT_EQ(opt().BattVoltMax, 170);
}

TEST_F(OptFeaturesTest, BoxesTakeOnlyDigitsAndThePointAndRefusePaste) {
    open();
    // The clipboard holds a valid number, so an empty box after pasting can only mean the paste
    // was refused.
    QApplication::clipboard()->setText(QStringLiteral("12.5"));
    for (const char* name : {"Text2_0", "Text2_1", "Text2_2"}) {
        SCOPED_TRACE(name);
        QLineEdit* b = box(name);
        b->setFocus();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        // Both paste shortcuts must be ignored. Of the typed characters only the digits and the
        // point are kept: "a-1+e,5 .x" leaves "15.".
        QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(b, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::keyClicks(b, "a-1+e,5 .x");
        EXPECT_EQ(b->text(), "15.");
        EXPECT_EQ(b->contextMenuPolicy(), Qt::NoContextMenu);
        // A middle-button paste is ignored too, and with no context menu there is no other way to
        // paste.
        QTest::mouseClick(b, Qt::MiddleButton);
        EXPECT_EQ(b->text(), "15.");
    }
}

TEST_F(OptFeaturesTest, EachControlStoresItsFieldWhenTheUserChangesIt) {
    opt().SwrProtect = 5;
    opt().ShowSqlLevel = 5;
    open();
    // Monitor entry 31 stores 32 and weather SQL entry 8 stores 9, which is the index plus one.
    // The timeout list stores the index itself (20), and the busy and HI-CUT lists store 1 and 0.
    pick("Combo1_8", 31);
    EXPECT_EQ(opt().MonValue, 32);
    pick("Combo1_24", 8);
    EXPECT_EQ(opt().WxSqlLevel, 9);
    pick("Combo1_9", 20);
    EXPECT_EQ(opt().TotIndex, 20);
    pick("Combo1_26", 1);
    EXPECT_EQ(opt().PubBusy, 1);
    pick("Combo1_27", 0);
    EXPECT_EQ(opt().PubHiCut, 0);

    // On the box itself: the control is wider than its caption.
    const auto onBox = [](QWidget* w) { return QPoint(8, w->height() / 2); };
    QTest::mouseClick(child("Check1_3"), Qt::LeftButton, {}, onBox(child("Check1_3")));
    EXPECT_EQ(opt().SwrProtect, 0) << "shown checked for 5, unchecked by the click";
    QTest::mouseClick(child("Check2_0"), Qt::LeftButton, {}, onBox(child("Check2_0")));
    EXPECT_EQ(opt().ShowSqlLevel, 1);
    // Space on a focused checkbox toggles it. Beep tone becomes 1 while TV signal hold, which is
    // not offered, stays 0.
    child("Check2_5")->setFocus();
    QTest::keyClick(child("Check2_5"), Qt::Key_Space);
    EXPECT_EQ(opt().BeepTone, 1);
    EXPECT_EQ(opt().TvSignalHold, 0);
}

TEST_F(OptFeaturesTest, RogerListHoldsTheValidSequencesAndFollowsThem) {
    opt().PubRoger = 3;
    open();
    // The list holds OFF followed by the valid sequences 1 and 3, and the stored 3 is shown as a
    // plain entry.
    EXPECT_EQ(entries("Combo1_28"), (std::vector<std::string>{"OFF", "1", "3"}));
    EXPECT_EQ(combo("Combo1_28")->currentText(), "3");

    // Sequence 5 becomes valid: the list grows, the shown entry stays.
    ctx.doc.RadioData.tone(5).Recycle = 1;
    RevalidateRogerRefs(ctx.doc);
    EXPECT_EQ(entries("Combo1_28"), (std::vector<std::string>{"OFF", "1", "3", "5"}));
    EXPECT_EQ(combo("Combo1_28")->currentText(), "3");
    EXPECT_EQ(opt().PubRoger, 3);

    // Sequence 3 loses its plays: the reference and the entry go.
    ctx.doc.RadioData.tone(3).Recycle = 0;
    RevalidateRogerRefs(ctx.doc);
    // Once sequence 3 is invalid, revalidation resets PubRoger to 0 and the list shows OFF.
    EXPECT_EQ(entries("Combo1_28"), (std::vector<std::string>{"OFF", "1", "5"}));
    EXPECT_EQ(combo("Combo1_28")->currentText(), "OFF");
    EXPECT_EQ(opt().PubRoger, 0);

    // After the window is destroyed, revalidation must not reach it. PubRoger 1 is valid, so it
    // stays.
    win.reset();
    opt().PubRoger = 1;
    RevalidateRogerRefs(ctx.doc);
    EXPECT_EQ(opt().PubRoger, 1) << "a closed window is no longer told";
}

TEST_F(OptFeaturesTest, PickingOffInTheRogerListStoresZeroInBothLanguages) {
    for (int lang : {1, 2}) {
        opt().PubRoger = 3;
        open(lang);
        // Entry 0 is OFF and stores 0; entry 1 is sequence 1 and stores 1, in either language.
        pick("Combo1_28", 0);
        EXPECT_EQ(combo("Combo1_28")->currentText(), lang == 1 ? "OFF" : "关");
        EXPECT_EQ(opt().PubRoger, 0);
        pick("Combo1_28", 1);
        EXPECT_EQ(opt().PubRoger, 1);
    }
}

TEST_F(OptFeaturesTest, FocusLeavingTheWindowKeepsWhatIsTypedUncommittedAndUnselected) {
    // A real frame, so focus can leave and come back through a menu, another window and a message
    // box.
    frmMain main(ctx);
    const int16_t stored = opt().SwrThreshold;
    // "1" stays typed and uncommitted; below, "5" is added to make 15.
    QLineEdit* threshold = typeIntoThresholdInFrame(main, "1");  // on the way to 15
    ASSERT_NE(threshold, nullptr);

    QWidget other;  // another program's window
    QMessageBox box(&main);
    // Each trip takes the focus away from the frame in a different way. On return, the box must
    // have the focus, keep "1" with no selection, and have stored nothing.
    const std::pair<const char*, std::function<void()>> trips[] = {
        {"a menu opened and closed",
         [&] {
             QMenuBar* bar = main.menuBar();
             QAction* file = main.findChild<QMenu*>("mnuFile")->menuAction();
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
             // Waits for the File menu's popup; the first Escape closes it and the second leaves
             // the menu bar.
             ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget(); }));
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
             QTest::keyClick(bar, Qt::Key_Escape);
         }},
        {"another window active and back",
         [&] {
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             other.hide();
         }},
        {"a message box shown and answered",
         [&] {
             box.open();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
             box.accept();
         }},
    };
    for (const auto& [name, trip] : trips) {
        SCOPED_TRACE(name);
        trip();
        // The frame is made active again before the checks, since a trip may leave another window
        // active.
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        ASSERT_TRUE(threshold->hasFocus());
        EXPECT_EQ(opt().SwrThreshold, stored) << "nothing stored";
        EXPECT_EQ(threshold->text(), "1");
        EXPECT_FALSE(threshold->hasSelectedText()) << "the next key goes on typing";
    }
    // Typing goes on where it stopped; Tab commits 15, which is stored as 150.
    QTest::keyClicks(threshold, "5");
    QTest::keyClick(threshold, Qt::Key_Tab);
    EXPECT_EQ(threshold->text(), "15.0");
    EXPECT_EQ(opt().SwrThreshold, 150);
}

TEST_F(OptFeaturesTest, EnterCommitsAndTabSelectsAll) {
    open();
    QLineEdit* min = box("Text2_1");
    QTest::mouseClick(min, Qt::LeftButton);
    min->selectAll();
    QTest::keyClicks(min, "12");
    QTest::keyClick(min, Qt::Key_Return);
    EXPECT_EQ(opt().BattVoltMin, 120);
    EXPECT_EQ(min->text(), "12.0");
    EXPECT_TRUE(min->hasFocus());
    QTest::keyClick(min, Qt::Key_Tab);
    EXPECT_TRUE(box("Text2_2")->hasFocus());
    EXPECT_EQ(box("Text2_2")->selectedText(), box("Text2_2")->text());
}

TEST_F(OptFeaturesTest, AWriteCommitsTheValueStillBeingTyped) {
    // Toolbar buttons and shortcuts take no focus; the command itself must commit.
    for (const char* command : {"mnuWriteToRadio", "tbToolBar_9", "mnuFileSave"}) {
        SCOPED_TRACE(command);
        // SetUp runs again on each pass to reset the context and the prompter, since one test body
        // covers three commands.
        SetUp();
        frmMain main(ctx);
        QLineEdit* threshold = typeIntoThresholdInFrame(main, "25");
        ASSERT_NE(threshold, nullptr);
        // 25 is clamped to 200 on commit, so the field must not already hold 200.
        ASSERT_NE(opt().SwrThreshold, 200);

        main.findChild<QAction*>(command)->trigger();

        // The command committed the typed value: 25 was clamped to 20.0 and stored as 200.
        EXPECT_EQ(opt().SwrThreshold, 200);
        EXPECT_EQ(threshold->text(), "20.0");
    }
}

}  // namespace
}  // namespace halvoric::testing
