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

#include "engine/document/context.h"
#include "engine/document/defaults.h"
#include "engine/document/prompter.h"
#include "engine/document/strict_prompter.h"
#include "engine/rules/roger_rules.h"
#include "engine/text/text_entry.h"
#include "ui/editor_window_fixture.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/options/OptionsWindow.h"

namespace halvoric::testing {
namespace {

// Fixture for the options window tests: each test starts from a document where the roger validity
// and the battery limits are known, then opens the window in the chosen language and drives it.
class OptionsWindowTest : public EditorWindowTest<OptionsWindow> {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        // Valid roger sequences: 1 and 3 only.
        for (int s = 1; s <= kToneSeqs; ++s) {
            ctx.doc.RadioData.tone(s).Recycle = (s == 1 || s == 3) ? 1 : 0;
        }
        // The battery limits are held in tenths of a volt, so 90 and 170 show as 9.0 and 17.0, as
        // the first test expects.
        opt().BattVoltMin = 90;
        opt().BattVoltMax = 170;
    }
    // Returns a reference into the document, so every value the window stores is seen here at once
    // without reading it back.
    OptionRec& opt() { return ctx.doc.RadioData.Opt; }

    // The language index is set before the base open, so the window builds its texts in that
    // language.
    OptionsWindow& open(int lang = kEnglish) {
        ctx.doc.LangIdx = static_cast<int16_t>(lang);
        return EditorWindowTest::open();
    }

    QLineEdit* box(const char* name) const { return child<QLineEdit>(name); }
    std::string text(const char* name) const { return box(name)->text().toStdString(); }
    // Collects every item of the named list in order, including any entry added for a stored
    // value, so whole lists can be compared at once.
    std::vector<std::string> entries(const char* name) const {
        std::vector<std::string> out;
        for (int i = 0; i < combo(name)->count(); ++i) {
            out.push_back(combo(name)->itemText(i).toStdString());
        }
        return out;
    }

    // Clicks into the box, types over what it selected, leaves it with Tab.
    void typeInto(const char* name, const QString& typed) {
        QLineEdit* b = box(name);
        QTest::mouseClick(b, Qt::LeftButton);
        // An ASSERT in a void helper returns only from the helper, so a failed focus check leaves
        // the calling test running with its later expectations.
        ASSERT_TRUE(b->hasFocus());
        // Select all and Delete empty the box, wherever the click left the cursor, before the new
        // text is typed.
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, typed);
        // Tab takes focus out of the box, which is the commit path these tests check.
        QTest::keyClick(b, Qt::Key_Tab);
        EXPECT_FALSE(b->hasFocus());
    }

    // The frame active with the options window open in it; a click into the
    // SWR threshold box and typed over what it showed. The box, or null.
    QLineEdit* typeIntoThresholdInFrame(MainWindow& main, const QString& typed) {
        main.show();
        // If the frame never becomes active, the helper gives null and callers stop with
        // ASSERT_NE.
        if (!QTest::qWaitForWindowActive(&main)) {
            return nullptr;
        }
        main.findChild<QAction*>("optionsAction")->trigger();
        auto* threshold = main.findChild<QLineEdit*>("swrMax");
        if (threshold != nullptr) {
            QTest::mouseClick(threshold, Qt::LeftButton);
            // Typing replaces the selection, and no Tab or Enter follows, so the value stays typed
            // but not committed; the focus and write tests rely on that.
            threshold->selectAll();
            QTest::keyClicks(threshold, typed);
        }
        return threshold;
    }
};

// Values the lists hold no entry for are shown with a stored suffix in the open language, and
// neither opening nor closing the window changes the record.
TEST_F(OptionsWindowTest, OpeningChangesNothingAndShowsValuesWithoutAnEntryAsStored) {
    opt().MonValue = 40;
    opt().WxSqlLevel = 0;
    // 25 lies past the timer list's 21 entries (0 to 20); the expected text 750s equals 25 × 30 s,
    // the step that entry 1 shows as 30s.
    opt().TotIndex = 25;
    opt().PubBusy = 7;
    opt().PubHiCut = 1;
    opt().PubRoger = 2;  // sequence 2 is not valid
    opt().SwrProtect = 5;
    opt().ShowSqlLevel = 5;
    opt().Asq = 1;
    opt().SwrThreshold = 155;
    for (int lang : {kEnglish, kChinese}) {
        SCOPED_TRACE(lang);
        // A copy of the whole record, compared after opening and again after closing.
        const OptionRec before = opt();
        open(lang);
        EXPECT_EQ(opt(), before);
        const auto stored = [lang](const char* value) {
            return QString::fromUtf8(value) + (lang == kEnglish ? " (stored)" : "（存储值）");
        };
        EXPECT_EQ(combo("monitorLevel")->currentText(), stored("40"));
        EXPECT_EQ(combo("weatherSquelch")->currentText(), stored("0"));
        EXPECT_EQ(combo("timeOutTimer")->currentText(), stored("750s"));
        EXPECT_EQ(combo("publicBusy")->currentText(), stored("7"));
        // PubHiCut 1 has its own entry, so it shows plainly, with no stored suffix.
        EXPECT_EQ(combo("publicHiCut")->currentText(), lang == kEnglish ? "ON" : "开");
        EXPECT_EQ(combo("publicRoger")->currentText(), stored("2"));
        // The radio holds one bit of the busy switch: the tooltip says what it gets.
        const auto tip = [this](const char* name) {
            QComboBox* list = combo(name);
            return list->itemData(list->currentIndex(), Qt::ToolTipRole).toString();
        };
        EXPECT_EQ(tip("publicBusy"),
                  lang == kEnglish ? "The radio cannot hold this value: a write gives it ON."
                                   : QString::fromUtf8("对讲机无法保存此数值：写入后为 开。"));
        EXPECT_EQ(tip("monitorLevel"), "") << "no entry, but the radio holds 40";
        // A nonzero value does not mean checked for every switch: 5 shows SWR Protect checked but
        // Show SQL Level unchecked.
        EXPECT_TRUE(child<QCheckBox>("swrProtect")->isChecked());
        EXPECT_FALSE(child<QCheckBox>("showSqlLevel")->isChecked());
        EXPECT_TRUE(child<QCheckBox>("asq")->isChecked());
        // SwrThreshold is in tenths: 155 shows as 15.5.
        EXPECT_EQ(text("swrMax"), "15.5");
        EXPECT_EQ(text("batteryMin"), "9.0");
        EXPECT_EQ(text("batteryMax"), "17.0");
        EXPECT_FALSE(child<QCheckBox>("weatherSignalHold")->isVisible())
            << "weather signal hold is not offered";
        EXPECT_FALSE(combo("publicChannel")->isVisible());
        // Destroying the window is the close checked on the next line.
        win.reset();
        EXPECT_EQ(opt(), before) << "closing stores nothing either";
    }
}

// Undo and redo show the document again: every control changes under the
// window's own hand, and none of those changes may be stored as a pick or a click.
TEST_F(OptionsWindowTest, ShowingTheDocumentAgainStoresNothing) {
    // The switch starts at 0, so the box opens unchecked; the fields below change behind the
    // window's back, and the ASSERT shows it has not redrawn by itself.
    opt().SwrProtect = 0;
    open();
    opt().MonValue = 40;
    opt().TotIndex = 25;
    opt().PubBusy = 0;
    opt().PubHiCut = 1;
    opt().ShowSqlLevel = 5;
    opt().SwrProtect = 5;
    opt().Asq = 1;
    ASSERT_FALSE(child<QCheckBox>("swrProtect")->isChecked());
    const OptionRec before = opt();
    // The explicit refresh is the only thing that redraws the controls here; the record must come
    // out of it unchanged.
    ASSERT_TRUE(win->refreshFromDocument());
    EXPECT_EQ(opt(), before) << "a switch shown on for 5 would store 1";
    EXPECT_TRUE(child<QCheckBox>("swrProtect")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("showSqlLevel")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("asq")->isChecked());
    EXPECT_EQ(combo("publicHiCut")->currentText(), "ON");
    EXPECT_EQ(combo("monitorLevel")->currentText(), "40 (stored)");
    // The refresh raises no prompt either.
    EXPECT_TRUE(prompter.shown.empty());
}

// A stored value without an entry stays shown while the keys move nowhere, and picking any real
// entry, the first one too, drops the stored entry from the list.
TEST_F(OptionsWindowTest, AStoredValueStaysShownUntilAnotherEntryIsPickedTheFirstIncluded) {
    opt().MonValue = 40;
    opt().TotIndex = 25;
    opt().PubBusy = 7;
    opt().PubRoger = 2;
    open();
    // Control name, the field it writes, and the value the first entry stores; the monitor level's
    // first entry stores 1, as picking index 31 stores 32 in a later test.
    const std::tuple<const char*, int16_t OptionRec::*, int16_t> cases[] = {
        {"monitorLevel", &OptionRec::MonValue, 1},
        {"timeOutTimer", &OptionRec::TotIndex, 0},
        {"publicBusy", &OptionRec::PubBusy, 0},
        {"publicRoger", &OptionRec::PubRoger, 0},
    };
    for (const auto& [name, field, first] : cases) {
        SCOPED_TRACE(name);
        QComboBox* list = combo(name);
        const int16_t stored = opt().*field;
        // One item is the stored entry, so after a real pick the list should be one shorter.
        const int entries = list->count() - 1;
        list->setFocus();
        // Down changes neither the field nor the shown entry, which puts the stored entry at the
        // end of the list.
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(opt().*field, stored) << "nothing below the stored value";
        EXPECT_TRUE(list->currentText().endsWith(" (stored)"));
        // Home picks item 0, which stores its value and removes the stored entry.
        QTest::keyClick(list, Qt::Key_Home);
        EXPECT_EQ(opt().*field, first);
        EXPECT_EQ(list->count(), entries);
        EXPECT_FALSE(list->currentText().endsWith(" (stored)"));
    }
    // The roger list is rebuilt from the sequences: 0 now shows as OFF.
    ctx.doc.RadioData.tone(5).Recycle = 1;
    // Revalidation reaches the open window, which rebuilds the roger list; PubRoger is now 0 and
    // shows as OFF.
    RevalidateRogerRefs(ctx.doc);
    EXPECT_EQ(combo("publicRoger")->currentText(), "OFF");
}

TEST_F(OptionsWindowTest, TextsFollowTheLanguage) {
    // Object name with its expected English and Chinese text; each named widget is a label or a
    // button.
    const std::pair<const char*, std::pair<const char*, const char*>> texts[] = {
        {"showSqlLevel", {"Show SQL Level", "显示SQL等级"}},
        {"showSwrOnTransmit", {"Show VSWR Launch", "发射时显示驻波比大小"}},
        {"swrProtect", {"SWR Protect", "驻波保护"}},
        {"weatherSquelchLabel", {"Weather SQL Level", "气象静噪等级"}},
        {"publicRogerLabel", {"Roger", "Roger"}},
        {"batteryMinLabel", {"Min[V]", "Min[V]"}},
        {"swrMaxLabel", {"Max", "Max"}},
        {"closeButton", {"&Close", "关闭(&C)"}},
    };
    for (int lang : {kEnglish, kChinese}) {
        open(lang);
        EXPECT_EQ(win->windowTitle(), lang == kEnglish ? "Optional Features" : "可选功能");
        EXPECT_EQ(child<QGroupBox>("publicGroup")->title(),
                  lang == kEnglish ? "Public" : "公共信道设置");
        EXPECT_EQ(child<QGroupBox>("batteryGroup")->title(),
                  lang == kEnglish ? "Battery Voltage Protect" : "电池电压保护");
        for (const auto& [name, both] : texts) {
            auto* w = child(name);
            const QString shown = qobject_cast<QLabel*>(w) != nullptr
                                      ? qobject_cast<QLabel*>(w)->text()
                                      : qobject_cast<QAbstractButton*>(w)->text();
            EXPECT_EQ(shown, QString::fromUtf8(lang == kEnglish ? both.first : both.second))
                << name;
        }
        // Labels stand right-aligned before their selectors.
        for (const auto& [label, control] : {std::pair{"weatherSquelchLabel", "weatherSquelch"},
                                             {"publicHiCutLabel", "publicHiCut"},
                                             {"batteryMaxLabel", "batteryMax"},
                                             {"swrMaxLabel", "swrMax"}}) {
            QWidget* l = child(label);
            QWidget* c = child(control);
            // Distance from the label's right edge to the control's left edge in window
            // coordinates: a label at x 10 that is 80 wide, before a control at x 95, gives 5.
            const int gap = c->mapTo(win.get(), QPoint()).x() -
                            (l->mapTo(win.get(), QPoint()).x() + l->width());
            EXPECT_GE(gap, 0) << label;
            EXPECT_LE(gap, 12) << label;
            EXPECT_GE(l->width(), l->sizeHint().width()) << label << " is not cut";
        }
        // One left edge for the selectors and boxes, inside the frames and out.
        const int left = child("monitorLevel")->mapTo(win.get(), QPoint()).x();
        for (const char* name :
             {"weatherSquelch", "timeOutTimer", "publicBusy", "publicRoger", "batteryMax"}) {
            EXPECT_EQ(child(name)->mapTo(win.get(), QPoint()).x(), left) << name;
        }
    }
    // These list checks run after the loop, on the window last opened, which is the Chinese one.
    EXPECT_EQ(entries("timeOutTimer").size(), 21U);
    EXPECT_EQ(entries("timeOutTimer")[1], "30s");
    EXPECT_EQ(entries("monitorLevel").back(), "32");
}

TEST_F(OptionsWindowTest, ThresholdBoxClampsFallsBackAndStoresTenths) {
    const std::tuple<const char*, const char*, int16_t> cases[] = {
        {"25", "20.0", 200}, {"1", "1.2", 12}, {".", "20.0", 200}, {"7.25", "7.3", 73}};
    open();
    for (const auto& [typed, shown, stored] : cases) {
        typeInto("swrMax", QString::fromLatin1(typed));
        EXPECT_EQ(text("swrMax"), shown) << typed;
        EXPECT_EQ(opt().SwrThreshold, stored) << typed;
    }
}

TEST_F(OptionsWindowTest, ClampingBoxesShowTheRangeTheyClampToAsATooltip) {
    struct Case {
        const char* box;
        const char* low;
        const char* high;
    };
    const Case cases[] = {
        {"swrMax", "1.2", "20.0"}, {"batteryMin", "9.0", "17.0"}, {"batteryMax", "9.0", "17.0"}};
    // Indexed as tips[lang - 1], so this relies on kEnglish and kChinese being 1 and 2.
    const QString tips[] = {
        QStringLiteral("From %1 to %2; a value outside is taken as the nearer limit"),
        QStringLiteral("%1 至 %2；超出范围的值取较近的界限")};
    for (int lang : {kEnglish, kChinese}) {
        SCOPED_TRACE(lang);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.box);
            // typeInto writes the battery fields, so they are reset before each case and the
            // window is opened again.
            opt().BattVoltMin = 90;
            opt().BattVoltMax = 170;
            open(lang);
            EXPECT_EQ(box(c.box)->toolTip(), tips[lang - 1].arg(c.low, c.high));
            // The tip tells what the box does with a value beyond either end.
            typeInto(c.box, "99");
            EXPECT_EQ(text(c.box), c.high);
            typeInto(c.box, "0.1");
            EXPECT_EQ(text(c.box), c.low);
        }
    }
}

TEST_F(OptionsWindowTest, VoltageBoxesAreExchangedWhenMaxIsBelowMin) {
    open();
    // 15 lies inside 9.0 to 17.0, so only the minimum changes.
    typeInto("batteryMin", "15");
    EXPECT_EQ(text("batteryMin"), "15.0");
    EXPECT_EQ(opt().BattVoltMin, 150);
    EXPECT_EQ(opt().BattVoltMax, 170);

    // A maximum of 10 below the minimum of 15 makes the boxes exchange: minimum 10.0, maximum
    // 15.0.
    typeInto("batteryMax", "10");
    EXPECT_EQ(text("batteryMin"), "10.0");
    EXPECT_EQ(text("batteryMax"), "15.0");
    EXPECT_EQ(opt().BattVoltMin, 100);
    EXPECT_EQ(opt().BattVoltMax, 150);

    // 20 clamps to 17.0; a lone point in the minimum box falls back to 9.0, its low end, unlike
    // the threshold box, which falls back to its high end.
    typeInto("batteryMax", "20");
    EXPECT_EQ(text("batteryMax"), "17.0");
    typeInto("batteryMin", ".");
    EXPECT_EQ(text("batteryMin"), "9.0");
    EXPECT_EQ(opt().BattVoltMin, 90);
    EXPECT_EQ(opt().BattVoltMax, 170);
}

TEST_F(OptionsWindowTest, BoxesTakeOnlyDigitsAndThePointAndRefusePaste) {
    open();
    // Text that would pass the box's filter, so an empty box after the paste keys shows the paste
    // itself was refused.
    QApplication::clipboard()->setText(QStringLiteral("12.5"));
    for (const char* name : {"swrMax", "batteryMin", "batteryMax"}) {
        SCOPED_TRACE(name);
        QLineEdit* b = box(name);
        b->setFocus();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        // Ctrl+V and Shift+Insert are the two paste shortcuts.
        QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(b, Qt::Key_Insert, Qt::ShiftModifier);
        // Only 1, 5 and the point get through this sequence, giving 15.; letters, signs, the comma
        // and the space are refused.
        QTest::keyClicks(b, "a-1+e,5 .x");
        EXPECT_EQ(b->text(), "15.");
        EXPECT_EQ(b->contextMenuPolicy(), Qt::NoContextMenu);
        // A middle click is the selection paste on many desktops.
        QTest::mouseClick(b, Qt::MiddleButton);
        EXPECT_EQ(b->text(), "15.");
    }
}

TEST_F(OptionsWindowTest, EachControlStoresItsFieldWhenTheUserChangesIt) {
    opt().SwrProtect = 5;
    opt().ShowSqlLevel = 5;
    open();
    // List indexes and stored values differ per control: monitor index 31 stores 32 and weather
    // index 8 stores 9, while the timer, busy and hi-cut lists store their index.
    pick("monitorLevel", 31);
    EXPECT_EQ(opt().MonValue, 32);
    pick("weatherSquelch", 8);
    EXPECT_EQ(opt().WxSqlLevel, 9);
    pick("timeOutTimer", 20);
    EXPECT_EQ(opt().TotIndex, 20);
    pick("publicBusy", 1);
    EXPECT_EQ(opt().PubBusy, 1);
    pick("publicHiCut", 0);
    EXPECT_EQ(opt().PubHiCut, 0);

    // On the box itself: the control is wider than its caption.
    const auto onBox = [](QWidget* w) { return QPoint(8, w->height() / 2); };
    // The click lands 8 pixels from the left edge, on the check mark rather than the caption.
    QTest::mouseClick(child("swrProtect"), Qt::LeftButton, {}, onBox(child("swrProtect")));
    EXPECT_EQ(opt().SwrProtect, 0) << "shown checked for 5, unchecked by the click";
    QTest::mouseClick(child("showSqlLevel"), Qt::LeftButton, {}, onBox(child("showSqlLevel")));
    EXPECT_EQ(opt().ShowSqlLevel, 1);
    // Space toggles the focused box; TvSignalHold staying 0 shows that no other field was written.
    child("beepTone")->setFocus();
    QTest::keyClick(child("beepTone"), Qt::Key_Space);
    EXPECT_EQ(opt().BeepTone, 1);
    EXPECT_EQ(opt().TvSignalHold, 0);
}

TEST_F(OptionsWindowTest, RogerListHoldsTheValidSequencesAndFollowsThem) {
    opt().PubRoger = 3;
    open();
    // OFF comes first, then the valid sequences in order.
    EXPECT_EQ(entries("publicRoger"), (std::vector<std::string>{"OFF", "1", "3"}));
    EXPECT_EQ(combo("publicRoger")->currentText(), "3");

    // Sequence 5 becomes valid: the list grows, the shown entry stays.
    ctx.doc.RadioData.tone(5).Recycle = 1;
    RevalidateRogerRefs(ctx.doc);
    EXPECT_EQ(entries("publicRoger"), (std::vector<std::string>{"OFF", "1", "3", "5"}));
    EXPECT_EQ(combo("publicRoger")->currentText(), "3");
    EXPECT_EQ(opt().PubRoger, 3);

    // Sequence 3 loses its plays: the reference and the entry go.
    ctx.doc.RadioData.tone(3).Recycle = 0;
    RevalidateRogerRefs(ctx.doc);
    EXPECT_EQ(entries("publicRoger"), (std::vector<std::string>{"OFF", "1", "5"}));
    EXPECT_EQ(combo("publicRoger")->currentText(), "OFF");
    EXPECT_EQ(opt().PubRoger, 0);

    win.reset();
    opt().PubRoger = 1;
    RevalidateRogerRefs(ctx.doc);
    // Sequence 1 is valid, so revalidation would keep 1 anyway; the check is that nothing reaches
    // a destroyed window.
    EXPECT_EQ(opt().PubRoger, 1) << "a closed window is no longer told";
}

TEST_F(OptionsWindowTest, PickingOffInTheRogerListStoresZeroInBothLanguages) {
    for (int lang : {kEnglish, kChinese}) {
        opt().PubRoger = 3;
        open(lang);
        pick("publicRoger", 0);
        EXPECT_EQ(combo("publicRoger")->currentText(), lang == kEnglish ? "OFF" : "关");
        EXPECT_EQ(opt().PubRoger, 0);
        // Entry 1 is sequence 1, the first valid one.
        pick("publicRoger", 1);
        EXPECT_EQ(opt().PubRoger, 1);
    }
}

TEST_F(OptionsWindowTest, FocusLeavingTheWindowKeepsWhatIsTypedUncommittedAndUnselected) {
    MainWindow main(ctx);
    // Taken before typing, to show that none of the trips below commits anything.
    const int16_t stored = opt().SwrThreshold;
    QLineEdit* threshold = typeIntoThresholdInFrame(main, "1");  // on the way to 15
    ASSERT_NE(threshold, nullptr);

    QWidget other;  // another program's window
    QMessageBox box(&main);
    // Each trip takes activation away from the frame in its own way; an ASSERT inside a lambda
    // returns only from that lambda.
    const std::pair<const char*, std::function<void()>> trips[] = {
        {"a menu opened and closed",
         [&] {
             QMenuBar* bar = main.menuBar();
             QAction* file = main.findChild<QMenu*>("fileMenu")->menuAction();
             // A click on the File title opens its menu as a popup.
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
             ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget(); }));
             // The first Escape closes the popup, the second leaves the menu bar.
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
             QTest::keyClick(bar, Qt::Key_Escape);
         }},
        {"another window active and back",
         [&] {
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             // Hidden again so the frame can take activation back.
             other.hide();
         }},
        {"a message box shown and answered",
         [&] {
             // open() shows the box without blocking, so the test can wait for it and answer it.
             box.open();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
             box.accept();
         }},
    };
    for (const auto& [name, trip] : trips) {
        SCOPED_TRACE(name);
        trip();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        ASSERT_TRUE(threshold->hasFocus());
        EXPECT_EQ(opt().SwrThreshold, stored) << "nothing stored";
        EXPECT_EQ(threshold->text(), "1");
        EXPECT_FALSE(threshold->hasSelectedText()) << "the next key goes on typing";
    }
    // Typing goes on from "1" to "15"; Tab commits it as 15.0, stored as 150.
    QTest::keyClicks(threshold, "5");
    QTest::keyClick(threshold, Qt::Key_Tab);
    EXPECT_EQ(threshold->text(), "15.0");
    EXPECT_EQ(opt().SwrThreshold, 150);
}

TEST_F(OptionsWindowTest, EnterCommitsAndTabSelectsAll) {
    open();
    QLineEdit* min = box("batteryMin");
    QTest::mouseClick(min, Qt::LeftButton);
    min->selectAll();
    QTest::keyClicks(min, "12");
    // Return commits the value, 12 to 12.0 and 120, and keeps focus in the box.
    QTest::keyClick(min, Qt::Key_Return);
    EXPECT_EQ(opt().BattVoltMin, 120);
    EXPECT_EQ(min->text(), "12.0");
    EXPECT_TRUE(min->hasFocus());
    QTest::keyClick(min, Qt::Key_Tab);
    EXPECT_TRUE(box("batteryMax")->hasFocus());
    // Arriving by Tab selects the whole text, so typing replaces it.
    EXPECT_EQ(box("batteryMax")->selectedText(), box("batteryMax")->text());
}

TEST_F(OptionsWindowTest, AWriteCommitsTheValueStillBeingTyped) {
    // Toolbar buttons and shortcuts take no focus; the command itself must commit.
    for (const auto& [command, onToolbar] :
         {std::pair{"writeToRadioAction", false}, std::pair{"writeToRadioAction", true},
          std::pair{"saveAction", false}}) {
        SCOPED_TRACE(command);
        SCOPED_TRACE(onToolbar ? "toolbar" : "menu");
        // SetUp runs again so each round starts from the same document and a fresh window; the
        // frame built below is destroyed at the end of the round.
        SetUp();
        MainWindow main(ctx);
        // 25 exceeds the 20.0 limit, so a commit shows 20.0 and stores 200.
        QLineEdit* threshold = typeIntoThresholdInFrame(main, "25");
        ASSERT_NE(threshold, nullptr);
        // The threshold must not already be 200, so the expectation can pass only through a
        // commit.
        ASSERT_NE(opt().SwrThreshold, 200);

        // Runs the command from the menu or the toolbar; neither takes focus from the box.
        RunCommand(main, command, onToolbar);

        EXPECT_EQ(opt().SwrThreshold, 200);
        EXPECT_EQ(threshold->text(), "20.0");
    }
}

}  // namespace
}  // namespace halvoric::testing
