// The options, weather and roger-beep windows over a document whose edits go
// through the undo history: each control's change is one step named in the
// document's language, and showing the document is never a step.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/document/context.h"
#include "engine/document/defaults.h"
#include "engine/document/document_state.h"
#include "engine/document/strict_prompter.h"
#include "ui/mainwindow/DocumentHistory.h"
#include "ui/mainwindow/main_fixture.h"
#include "ui/options/OptionsWindow.h"
#include "ui/rogerbeep/RogerBeepWindow.h"
#include "ui/rogerbeep/roger_beep_fixture.h"
#include "ui/weather/WeatherWindow.h"

namespace halvoric::testing {
namespace {

class EditorStepsTest : public ::testing::Test {
protected:
    void SetUp() override { fresh(kEnglish); }
    void TearDown() override { window.reset(); }

    // A new document in lang, weather channels 2 and 3 in use, with its history.
    void fresh(int lang) {
        window.reset();
        history.reset();
        ctx = Context{};
        InitBuiltInDefaults(ctx.doc);
        ctx.doc.LangIdx = static_cast<int16_t>(lang);
        ctx.doc.RadioData.weather(2) = WxChRec{1, 162.4, 0, 0};
        ctx.doc.RadioData.weather(3) = WxChRec{1, 162.5, 0, 0};
        ctx.prompter = &prompter;
        history = std::make_unique<DocumentHistory>(ctx);
        ctx.journal = history.get();
    }

    template <typename W, typename... Args>
    W& open(Args&&... args) {
        auto made = std::make_unique<W>(ctx, std::forward<Args>(args)...);
        W& w = *made;
        window = std::move(made);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return w;
    }
    RogerBeepWindow& openRogerBeep() { return open<RogerBeepWindow>(std::make_unique<FakeSink>()); }

    template <typename T = QWidget>
    T* child(const char* name) const {
        auto* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // The keys a person presses.
    void toggle(const char* name) {
        auto* box = child<QCheckBox>(name);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
    void pickAnother(const char* name) {
        auto* list = child<QComboBox>(name);
        list->setFocus();
        QTest::keyClick(list, list->currentIndex() == 1 ? Qt::Key_Up : Qt::Key_Down);
    }
    void typeInto(const char* name, const char* text) {
        auto* box = child<QLineEdit>(name);
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    void clickTab(int index) {
        auto* tabs = child<QTabBar>("sequenceTabs");
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        ASSERT_EQ(tabs->currentIndex(), index);
    }
    void editWeatherCell(int channel, int column, const std::function<void(QWidget*)>& type) {
        EditCell(child<QTableView>("channelGrid"), channel - 1, column, type);
    }

    std::string lastStep() const { return history->stack().undoText().toStdString(); }
    int steps() const { return history->stack().count(); }

    struct Case {
        std::function<void()> edit;
        const char* english;
        const char* chinese;
    };
    // Each case's edit in each language is one step of that name.
    template <typename Open>
    void expectSteps(const Open& openWindow, const std::vector<Case>& cases) {
        for (const int lang : {kEnglish, kChinese}) {
            fresh(lang);
            openWindow();
            for (const Case& c : cases) {
                const char* name = lang == kEnglish ? c.english : c.chinese;
                SCOPED_TRACE(name);
                const int before = steps();
                c.edit();
                EXPECT_EQ(steps(), before + 1);
                EXPECT_EQ(lastStep(), name);
            }
        }
    }

    Context ctx;
    ::halvoric::test::StrictPrompter prompter;
    std::unique_ptr<DocumentHistory> history;
    std::unique_ptr<QWidget> window;
};

TEST_F(EditorStepsTest, EachControlOfTheOptionsWindowNamesItsStepInBothLanguages) {
    const std::vector<Case> cases{
        {[&] { toggle("showSqlLevel"); }, "Show SQL Level", "显示SQL等级"},
        {[&] { toggle("showVolLevel"); }, "Show VOL Level", "显示VOL等级"},
        {[&] { toggle("showMicLevel"); }, "Show MIC Level", "显示MIC等级"},
        {[&] { toggle("extensionBand"); }, "Extension Band", "扩展频段"},
        {[&] { toggle("beepTone"); }, "Beep Tone", "Beep音"},
        {[&] { toggle("asq"); }, "ASQ", "ASQ"},
        {[&] { toggle("showSwrOnTransmit"); }, "Show VSWR Launch", "发射时显示驻波比大小"},
        {[&] { toggle("swrProtect"); }, "SWR Protect", "驻波保护"},
        {[&] { pickAnother("monitorLevel"); }, "MON", "MON"},
        {[&] { pickAnother("weatherSquelch"); }, "Weather SQL Level", "气象静噪等级"},
        {[&] { pickAnother("timeOutTimer"); }, "TOT", "TOT"},
        {[&] { pickAnother("publicBusy"); }, "Public busy", "公共信道设置 Busy"},
        {[&] { pickAnother("publicHiCut"); }, "Public HI-CUT", "公共信道设置 HI-CUT"},
        {[&] { pickAnother("publicRoger"); }, "Public roger", "公共信道设置 Roger"},
        {[&] { typeInto("batteryMin", "10.5"); }, "Battery Voltage Protect min[V]",
         "电池电压保护 Min[V]"},
        {[&] { typeInto("batteryMax", "15.5"); }, "Battery Voltage Protect max[V]",
         "电池电压保护 Max[V]"},
        {[&] { typeInto("swrMax", "7.5"); }, "SWR Protect max", "驻波保护 Max"},
    };
    expectSteps([&] { open<OptionsWindow>(); }, cases);
}

TEST_F(EditorStepsTest, EachFieldOfTheWeatherWindowNamesItsStepInBothLanguages) {
    const auto typeFrequency = [](QWidget* editor) {
        QTest::keyClicks(editor, "155");
        QTest::keyClick(editor, Qt::Key_Return);
    };
    const auto nextEntry = [](QWidget* editor) { QTest::keyClick(editor, Qt::Key_Down); };
    const std::vector<Case> cases{
        {[&] { editWeatherCell(2, 0, typeFrequency); }, "Weather Channel 2 frequency",
         "气象信道 2 频率"},
        {[&] { editWeatherCell(3, 1, nextEntry); }, "Weather Channel 3 OFF/ON", "气象信道 3 关/开"},
        {[&] { editWeatherCell(3, 2, nextEntry); }, "Weather Channel 3 W/N", "气象信道 3 带宽"},
        {[&] { pickAnother("currentChannel"); }, "Weather current channel", "气象当前信道"},
    };
    expectSteps([&] { open<WeatherWindow>(); }, cases);
}

TEST_F(EditorStepsTest, EachFieldOfTheRogerBeepWindowNamesItsStepInBothLanguages) {
    const std::vector<Case> cases{
        {[&] { pickAnother("repeatCount"); }, "RB Tone 1 recycle Times", "RB音 1 循环次数"},
        {[&] { pickAnother("interval"); }, "RB Tone 1 inter Time[ms]", "RB音 1 间隔时间[ms]"},
        {[&] {
             clickTab(1);
             pickAnother("stepFrequency_3");
         },
         "RB Tone 2 Third Tone frequency[Hz]", "RB音 2 第三个音 频率[Hz]"},
        {[&] { pickAnother("stepLength_14"); }, "RB Tone 2 Fourteenth Tone tone Long[ms]",
         "RB音 2 第十四个音 音长[ms]"},
    };
    expectSteps([&] { openRogerBeep(); }, cases);
}

TEST_F(EditorStepsTest, ChangingOneFieldAgainStaysOneStepAndAnotherPlaceMakesANewOne) {
    open<OptionsWindow>();
    pickAnother("timeOutTimer");
    pickAnother("timeOutTimer");
    pickAnother("timeOutTimer");
    EXPECT_EQ(steps(), 1);
    pickAnother("monitorLevel");
    EXPECT_EQ(steps(), 2);

    fresh(kEnglish);
    openRogerBeep();
    pickAnother("stepFrequency_3");
    pickAnother("stepFrequency_3");
    EXPECT_EQ(steps(), 1);
    pickAnother("stepFrequency_4");
    clickTab(2);
    pickAnother("stepFrequency_4");
    EXPECT_EQ(steps(), 3) << "the same field of another step or sequence is a step of its own";
}

// Values the lists have no entry for, a current weather channel not in use,
// roger-beep codes without an entry: all shown as they are, none written.
TEST_F(EditorStepsTest, OpeningRefillingAndLookingAroundLeaveTheDocumentAsItWas) {
    const auto oddDocument = [this] {
        OptionRec& opt = ctx.doc.RadioData.Opt;
        opt.MonValue = 40;
        opt.WxSqlLevel = 0;
        opt.TotIndex = 25;
        opt.PubBusy = 7;
        opt.PubRoger = 2;
        opt.SwrThreshold = 999;
        opt.BattVoltMin = 180;
        opt.BattVoltMax = 20;
        opt.CurWxCh = 9;
        ctx.doc.RadioData.weather(3).OnOff = 5;
        ctx.doc.RadioData.weather(3).Wide = 7;
        for (int s = 1; s <= kToneSeqs; ++s) {
            ToneSeqRec& seq = ctx.doc.RadioData.tone(s);
            seq.Recycle = static_cast<int16_t>(s == 2 ? 0 : 30);
            seq.InterTime = 300;
            seq.Step[2].FreqCode = 7;
        }
    };
    const std::pair<const char*, std::function<void()>> windows[] = {
        {"options", [&] { open<OptionsWindow>(); }},
        {"weather",
         [&] {
             open<WeatherWindow>();
             auto* grid = child<QTableView>("channelGrid");
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                               grid->visualRect(grid->model()->index(2, 1)).center());
             QTest::keyClick(grid, Qt::Key_Down);
         }},
        {"roger beep",
         [&] {
             openRogerBeep();
             clickTab(1);
             clickTab(7);
             clickTab(0);
         }},
    };
    for (const int lang : {kEnglish, kChinese}) {
        for (const auto& [name, look] : windows) {
            SCOPED_TRACE(std::string(name) + (lang == kChinese ? " in Chinese" : ""));
            fresh(lang);
            oddDocument();
            const DocumentState before = CaptureState(ctx.doc, true);
            look();
            dynamic_cast<PendingEditWindow&>(*window).refreshFromDocument();
            dynamic_cast<PendingEditWindow&>(*window).commitPendingEdit();
            EXPECT_TRUE(CaptureState(ctx.doc, true).sameWorking(before));
            EXPECT_EQ(steps(), 0);
        }
    }
}

}  // namespace
}  // namespace halvoric::testing
