// The frame window: start-up, menus, toolbar, tree, status bar, background,
// the document commands from its menus, Exit, and the language switch.

#include <fstream>
#include <iterator>

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

#include "engine/document/datafile.h"
#include "engine/document/settings.h"
#include "ui/mainwindow/main_fixture.h"
#include "engine/text/texts.h"
#include "ui/mainwindow/LanguageWindow.h"

namespace halvoric::testing {
namespace {

QString label(const MainWindow& w, const char* name) {
    auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QString("<missing %1>").arg(name);
}

std::string ini(const std::string& file, const char* key) {
    return ReadIniKey(file, "language", key).value_or("<none>");
}

TEST_F(MainWindowTest, StartUpReadsTheSettingsAndOpensTheDocumentInTheChannelWindow) {
    struct Case {
        const char* systemLocale;
        bool firstRun;
        const char* language;  // CurrentLanguage in the file
        std::string caption;
        const char* portPanel;
    };
    const Case cases[] = {
        {"en_US", true, "2", "VEX-Halvoric[28.0000 - 29.6950 MHz][File Name:new.dat]", "COM1"},
        {"zh_CN", true, "1", "VEX-Halvoric[28.0000 - 29.6950 MHz][文件名:new.dat]", "通信口1"},
        {"en_US", false, "2", "VEX-Halvoric[28.0000 - 29.6950 MHz][文件名:new.dat]", "通信口1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.systemLocale + std::string(c.firstRun ? " first run" : ""));
        freshContext();
        WriteIniKey(settingsFile(), "language", "IsFirstRun", c.firstRun ? "1" : "0");
        WriteIniKey(settingsFile(), "language", "CurrentLanguage", c.language);
        MainWindow& w = start(c.systemLocale);

        EXPECT_EQ(w.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(childWindows(), std::vector<std::string>{"ChannelWindow"});
        EXPECT_FALSE(IsModified(ctx.doc));
        EXPECT_TRUE(ctx.doc.IsNewDoc);
        EXPECT_EQ(label(w, "statusRadio"), "VEX-Halvoric[28.0000 - 29.6950 MHz]");
        EXPECT_EQ(label(w, "statusPort"), QString::fromUtf8(c.portPanel));
        EXPECT_FALSE(label(w, "statusDate").isEmpty()) << "date";
        EXPECT_FALSE(label(w, "statusTime").isEmpty()) << "time";
        // The settings file is written back at start; a first run is over.
        EXPECT_EQ(ini(settingsFile(), "IsFirstRun"), "0");
        EXPECT_EQ(ini(settingsFile(), "CurrentLanguage"), std::to_string(ctx.doc.LangIdx));
        // The version table came first: a data file of this version opens.
        EXPECT_TRUE(ctx.versions.IsCompatibleVersion("V100", "V100"));
    }
}

TEST_F(MainWindowTest, MenusShowTheirCaptionsShortcutsAndChecksAndHideWhatIsNotReachable) {
    MainWindow& w = start();
    struct Item {
        const char* name;
        bool visible;
        const char* text;  // "" for separators and hidden items
    };
    const Item items[] = {
        {"mnuFileNew", true, "&New"},
        {"mnuFileOpen", true, "&Open"},
        {"mnuFileSave", true, "&Save"},
        {"mnuFileSaveAs", true, "Save &As"},
        {"mnuFileBar0", true, ""},
        {"mnuFilePrint", true, "&Print"},
        {"mnuFilePrintPreview", true, "Print Pre&view..."},
        {"mnuFileExit", true, "E&xit"},
        {"mnuChannelInfo", true, "&Channel Information"},
        {"mnuTVChannel", true, "&Weather Channel"},
        {"mnuOptFeature", true, "&Option Features"},
        {"mnuToneTips", true, ""},
        {"mnuDTMF", false, ""},
        {"mnuEMG", false, ""},
        {"mnuReadFromRadio", true, "&Read from Radio"},
        {"mnuWriteToRadio", true, "&Write to Radio"},
        {"mnuTest", false, ""},
        {"mnuMWriteToRadio", false, ""},
        {"mnuComm", true, "&Communication Port"},
        {"mnuLanguage", true, "&Language Setup"},
        {"MnuInitial", true, "&Initial Setting"},
        {"mnuTreeView", true, "Tree &View"},
        {"mnuViewToolbar", true, "&Toolbar"},
        {"mnuViewStatusBar", true, "&Status Bar"},
        {"mnuWindowCascade", true, "&Cascade"},
        {"mnuWindowTileHorizontal", false, ""},
        {"mnuCloseAll", true, "Close All &Windows"},
        {"mnuHelpTopic", true, "&User Guide"},
        {"mnuHelpAbout", true, "&About VEX_Halvoric"},
    };
    for (const Item& i : items) {
        SCOPED_TRACE(i.name);
        QAction* a = action(i.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->isVisible(), i.visible);
        if (*i.text) {
            EXPECT_EQ(a->text(), QString::fromUtf8(i.text));
        }
    }
    for (const char* top : {"mnuModel", "MnuBand", "mnuTools"}) {
        EXPECT_FALSE(w.findChild<QMenu*>(top)->menuAction()->isVisible()) << top;
    }
    EXPECT_EQ(w.findChild<QMenu*>("mnuFile")->title(), "&File");
    EXPECT_EQ(action("mnuFileNew")->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(action("mnuFileOpen")->shortcut(), QKeySequence("Ctrl+O"));
    for (const char* toggle : {"mnuTreeView", "mnuViewToolbar", "mnuViewStatusBar"}) {
        EXPECT_TRUE(action(toggle)->isCheckable() && action(toggle)->isChecked()) << toggle;
    }

    // Toolbar: keyed buttons with the menu captions as tooltips, without the
    // accelerator marker that only a menu uses; the batch button hidden.
    const std::pair<const char*, const char*> tips[] = {
        {"newTool", "New"},        {"openTool", "Open"},
        {"saveTool", "Save"},       {"printTool", "Print"},
        {"readTool", "Read from Radio"}, {"portTool", "Communication Port"},
        {"writeTool", "Write to Radio"},  {"aboutTool", "About VEX_Halvoric"},
    };
    for (const auto& [name, tip] : tips) {
        EXPECT_EQ(action(name)->toolTip(), tip) << name;
        EXPECT_FALSE(action(name)->icon().isNull()) << name;
    }
    EXPECT_FALSE(action("batchWriteTool")->isVisible());
}

TEST_F(MainWindowTest, BatchWriteIsOfferedOnlyWhenAskedFor) {
    for (bool batch : {false, true}) {
        freshContext();
        start("en_US", batch);
        EXPECT_EQ(action("mnuMWriteToRadio")->isVisible(), batch);
        EXPECT_EQ(action("batchWriteTool")->isVisible(), batch);
    }
    EXPECT_EQ(action("mnuMWriteToRadio")->text(), QString::fromUtf8("向多台对讲机写入数据(&M)"));
}

TEST_F(MainWindowTest, TreeNodesOpenTheirWindowsOnceAndViewTogglesFollowTheirChecks) {
    MainWindow& w = start();
    auto* tree = w.findChild<QTreeWidget*>("navigationTree");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), "VEX-Halvoric");
    EXPECT_TRUE(root->isExpanded());
    std::vector<std::pair<QString, QString>> nodes;
    for (int i = 0; i < root->childCount(); ++i) {
        nodes.emplace_back(root->child(i)->data(0, Qt::UserRole).toString(), root->child(i)->text(0));
    }
    const std::vector<std::pair<QString, QString>> expected{
        {"N1", "Channel Information"},
        {"N13", "Weather Channel"},
        {"N2", "Option Features"},
        {"N12", QString::fromStdString(std::string(texts::NumberedText(12014, kEnglish)))},
    };
    EXPECT_EQ(nodes, expected);

    w.openNode("N2");
    w.openNode("N2");
    w.openNode("N0");
    EXPECT_EQ(childWindows(), (std::vector<std::string>{"ChannelWindow", "OptionsWindow"}));
    action("mnuCloseAll")->trigger();
    EXPECT_TRUE(waitFor([&] { return childWindows().empty(); }));

    QWidget* panel = w.findChild<QWidget*>("navigationPanel");
    action("mnuViewToolbar")->trigger();
    action("mnuViewStatusBar")->trigger();
    EXPECT_FALSE(w.findChild<QWidget*>("toolBar")->isVisible());
    EXPECT_FALSE(w.findChild<QWidget*>("statusBar")->isVisible());
    // The panel's own close button hides it and clears the tree view check.
    w.findChild<QAction*>("hideNavigation")->trigger();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(action("mnuTreeView")->isChecked());
    action("mnuTreeView")->trigger();
    EXPECT_TRUE(panel->isVisible());
}

// A right click on the toolbar or the menu bar offers one switch, View ->
// Toolbar itself, so the toolbar and the View menu's check never disagree.
TEST_F(MainWindowTest, ToolbarsContextMenuIsTheViewMenusToolbarCommand) {
    MainWindow& w = start();
    auto* bar = w.findChild<QToolBar*>("toolBar");
    QAction* viewToolbar = action("mnuViewToolbar");
    // A right click on an empty spot of `on`, through the window as the
    // system delivers it: the menu it opens, if any.
    const auto rightClick = [&](QWidget* on) -> QMenu* {
        const QPoint at = on->mapTo(&w, QPoint(on->width() - 4, on->height() / 2));
        QTest::mouseClick(w.windowHandle(), Qt::RightButton, {}, at);
        QMenu* menu = nullptr;
        waitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); },
                2000);
        return menu;
    };

    QMenu* menu = rightClick(bar);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions(), QList<QAction*>{viewToolbar});
    EXPECT_EQ(viewToolbar->text(), "&Toolbar");
    EXPECT_TRUE(viewToolbar->isChecked());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(viewToolbar).center());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(viewToolbar->isChecked()) << "View -> Toolbar follows";

    viewToolbar->trigger();
    EXPECT_TRUE(bar->isVisible());
    menu = rightClick(w.menuBar());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions(), QList<QAction*>{viewToolbar});
    EXPECT_TRUE(viewToolbar->isChecked());
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_TRUE(waitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_TRUE(bar->isVisible());
}

// The Window menu lists the open editors with the active one checked, an
// entry chosen by its number activates that window, and the tree's highlight
// follows whichever editor is active.
TEST_F(MainWindowTest, WindowMenuListsTheEditorsAndTheTreeFollowsTheActiveOne) {
    MainWindow& w = start();
    auto* tree = w.findChild<QTreeWidget*>("navigationTree");
    QTreeWidgetItem* root = tree->topLevelItem(0);
    auto clickNode = [&](int index) {
        QTreeWidgetItem* node = root->child(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(node).center());
    };
    clickNode(2);  // Option Features
    clickNode(1);  // Weather Channel
    EXPECT_EQ(tree->currentItem(), root->child(1));

    QMenu* menu = w.findChild<QMenu*>("mnuWindow");
    auto entries = [&] {
        std::vector<std::pair<QString, bool>> shown;
        for (QAction* a : menu->actions()) {
            if (a->objectName().startsWith("mnuWindowEntry_")) {
                shown.emplace_back(a->text(), a->isChecked());
            }
        }
        return shown;
    };
    menu->popup(w.mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
    EXPECT_EQ(entries(), (std::vector<std::pair<QString, bool>>{
                             {"&1 Channel Information", false},
                             {"&2 Optional Features", false},
                             {"&3 Weather Channel", true}}));
    QTest::keyClick(menu, Qt::Key_2);
    EXPECT_TRUE(waitFor([&] {
        return w.mdiArea()->activeSubWindow() != nullptr &&
               w.mdiArea()->activeSubWindow()->widget()->objectName() == "OptionsWindow";
    }));
    EXPECT_EQ(tree->currentItem(), root->child(2));

    w.mdiArea()->activeSubWindow()->close();
    EXPECT_TRUE(waitFor([&] { return entries().size() == 2; }));
    const auto left = entries();
    EXPECT_EQ(left[0].first, "&1 Channel Information");
    EXPECT_EQ(left[1].first, "&2 Weather Channel");
}

TEST_F(MainWindowTest, SplitterKeepsThePanelBetweenItsLimits) {
    MainWindow& w = start();
    QWidget* panel = w.findChild<QWidget*>("navigationPanel");
    const int before = panel->width();
    w.resizePanelBy(40);
    EXPECT_EQ(panel->width(), before) << "moving without the button pressed";
    w.beginPanelResize();
    w.resizePanelBy(40);
    EXPECT_EQ(panel->width(), before + 40);
    w.resizePanelBy(-(before + 40 - 19));  // 19 px are 285 twips, below 300
    EXPECT_EQ(panel->width(), before + 40);
    w.resizePanelBy(w.width() * 2);
    EXPECT_EQ(panel->width(), before + 40);
    w.endPanelResize();
}

TEST_F(MainWindowTest, BackgroundIsThePictureOfTheLanguageOrPlainWithoutIt) {
    MainWindow& w = start();
    EXPECT_TRUE(w.hasBackgroundPicture());
    freshContext();
    fs::remove(root / "V100" / "PIC" / "BK_1.jpg");
    EXPECT_FALSE(start().hasBackgroundPicture());
}

TEST_F(MainWindowTest, NewFromTheToolbarAsksNothingAndFromTheMenuAsksFirst) {
    start();
    struct Case {
        const char* command;
        std::vector<Answer> answers;
        size_t questions;
        bool replaced;
    };
    const Case cases[] = {
        {"newTool", {}, 0, true},
        {"mnuFileNew", {Answer::Cancel}, 1, false},
        {"mnuFileNew", {Answer::Ok}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        if (!IsModified(ctx.doc)) {
            modify();
        }
        action("mnuOptFeature")->trigger();
        prompter.shown.clear();
        prompter.answers.assign(c.answers.begin(), c.answers.end());
        action(c.command)->trigger();
        EXPECT_EQ(prompter.shown.size(), c.questions);
        EXPECT_EQ(IsModified(ctx.doc), !c.replaced);
        if (c.replaced) {
            EXPECT_TRUE(waitFor([&] {
                return childWindows() == std::vector<std::string>{"ChannelWindow"};
            }));
        }
    }
}

// Exit with unsaved changes: the window closes only when nothing is lost, and
// only then is its position stored.
TEST_F(MainWindowTest, ExitKeepsTheProgramOpenUnlessTheChangesAreSafe) {
    MainWindow& w = start();
    const fs::path saved = root / "kept.dat";
    struct Case {
        const char* name;
        Answer answer;
        std::optional<std::string> dialog;
        bool closes;
    };
    const Case cases[] = {
        {"cancel", Answer::Cancel, std::nullopt, false},
        {"yes, save dialog cancelled", Answer::Yes, std::nullopt, false},
        {"yes, saved through the dialog", Answer::Yes, saved.string(), true},
    };
    modify();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.answers = {c.answer};
        prompter.files = {c.dialog};
        prompter.dialogs.clear();
        action("mnuFileExit")->trigger();
        EXPECT_EQ(w.isVisible(), !c.closes);
        EXPECT_EQ(QSettings("VEX_Halvoric", "VEX_Halvoric").contains("Settings/MainWidth"),
                  c.closes);
        if (c.answer == Answer::Yes) {
            ASSERT_EQ(prompter.dialogs.size(), 1u) << "an untitled document goes through Save As";
            EXPECT_TRUE(prompter.dialogs[0].save);
        }
    }
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_FALSE(fs::exists("new.dat"));
    EXPECT_EQ(MainWindow::StoredGeometryTwips().width(), w.width() * kTwipsPerPixel);
}

TEST_F(MainWindowTest, StoredPositionIsRestoredInTwips) {
    {
        QSettings s("VEX_Halvoric", "VEX_Halvoric");
        s.setValue("Settings/MainLeft", "1500");
        s.setValue("Settings/MainTop", "750");
        s.setValue("Settings/MainWidth", "15000");
        s.setValue("Settings/MainHeight", "11250");
    }
    MainWindow& w = start();
    EXPECT_EQ(w.pos(), QPoint(100, 50));
    EXPECT_EQ(w.size(), QSize(1000, 750));
}

// Language Setup on a Chinese system, from English: the main window re-labels
// itself, closes every child window and reopens only the channel window.
TEST_F(MainWindowTest, LanguageSwitchRelabelsAndReopensOnlyTheChannelWindow) {
    WriteIniKey(settingsFile(), "language", "IsFirstRun", "0");
    WriteIniKey(settingsFile(), "language", "CurrentLanguage", "1");
    MainWindow& w = start("zh_CN");
    action("mnuOptFeature")->trigger();
    action("mnuTVChannel")->trigger();
    ASSERT_EQ(childWindows().size(), 3u);

    std::vector<QString> offered;
    whenModalOpens([&](QWidget* modal) {
        auto* window = qobject_cast<LanguageWindow*>(modal);
        ASSERT_NE(window, nullptr);
        for (int i = 0; i < part<QComboBox>(window, "languageList")->count(); ++i) {
            offered.push_back(part<QComboBox>(window, "languageList")->itemText(i));
        }
        part<QComboBox>(window, "languageList")->setCurrentText("Chinese");
        part<QPushButton>(window, "okButton")->click();
    });
    action("mnuLanguage")->trigger();

    EXPECT_EQ(offered, (std::vector<QString>{"English", "Chinese"}));
    EXPECT_EQ(ctx.doc.LangIdx, kChinese);
    EXPECT_EQ(ctx.doc.AppliedLangIdx, kChinese);
    EXPECT_EQ(ini(settingsFile(), "CurrentLanguage"), "2");
    EXPECT_TRUE(waitFor([&] { return childWindows() == std::vector<std::string>{"ChannelWindow"}; }));
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("VEX-Halvoric[28.0000 - 29.6950 MHz][文件名:new.dat]"));
    EXPECT_EQ(w.findChild<QMenu*>("mnuFile")->title(), QString::fromUtf8("文件(&F)"));
    EXPECT_EQ(action("mnuReadFromRadio")->text(), QString::fromUtf8("从对讲机读取数据(&R)"));
    EXPECT_EQ(action("readTool")->toolTip(), QString::fromUtf8("从对讲机读取数据"));
    QTreeWidgetItem* root = w.findChild<QTreeWidget*>("navigationTree")->topLevelItem(0);
    EXPECT_EQ(root->child(0)->text(0), QString::fromUtf8("信道信息"));
    EXPECT_EQ(root->child(1)->text(0), QString::fromUtf8("气象信道"));
    EXPECT_EQ(root->child(3)->text(0), QString::fromUtf8("RB音"));
    EXPECT_EQ(label(w, "statusPort"), QString::fromUtf8("通信口1"));

    // Becoming active again with nothing changed leaves the windows alone.
    action("mnuOptFeature")->trigger();
    w.applyChosenLanguage();
    EXPECT_EQ(childWindows().size(), 2u);
}

// Chinese chosen in the settings file of an English system: the window still
// offers Chinese, preselected, and OK alone keeps it; the keyboard picks
// English as before.
TEST_F(MainWindowTest, LanguageWindowAlwaysOffersAndKeepsTheCurrentLanguage) {
    WriteIniKey(settingsFile(), "language", "IsFirstRun", "0");
    WriteIniKey(settingsFile(), "language", "CurrentLanguage", "2");
    start("en_US");
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    ASSERT_EQ(ctx.doc.LangIdx, kChinese);
    action("mnuOptFeature")->trigger();
    ASSERT_EQ(childWindows().size(), 2u);

    std::vector<QString> offered;
    QString preselected;
    whenModalOpens([&](QWidget* modal) {
        auto* list = part<QComboBox>(modal, "languageList");
        for (int i = 0; i < list->count(); ++i) {
            offered.push_back(list->itemText(i));
        }
        preselected = list->currentText();
        QTest::keyClick(part<QPushButton>(modal, "okButton"), Qt::Key_Space);
    });
    action("mnuLanguage")->trigger();
    EXPECT_EQ(offered,
              (std::vector<QString>{QString::fromUtf8("英语"), QString::fromUtf8("中文")}));
    EXPECT_EQ(preselected, QString::fromUtf8("中文"));
    EXPECT_EQ(ctx.doc.LangIdx, kChinese);
    EXPECT_EQ(ini(settingsFile(), "CurrentLanguage"), "2");
    win->applyChosenLanguage();
    EXPECT_EQ(childWindows().size(), 2u) << "nothing changed, nothing reopened";
    EXPECT_EQ(action("mnuReadFromRadio")->text(), QString::fromUtf8("从对讲机读取数据(&R)"));

    whenModalOpens([](QWidget* modal) {
        auto* list = part<QComboBox>(modal, "languageList");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(part<QPushButton>(modal, "okButton"), Qt::Key_Space);
    });
    action("mnuLanguage")->trigger();
    EXPECT_EQ(ctx.doc.LangIdx, kEnglish);
    EXPECT_EQ(ini(settingsFile(), "CurrentLanguage"), "1");
}

// A settings file written by hand survives a start and a language change in
// the Language Setup window byte for byte, apart from the one value changed.
TEST_F(MainWindowTest, HandWrittenSettingsSurviveAStartAndALanguageChange) {
    const std::string mine =
        "; my radio shack\n\n[language]\nIsFirstRun=0\n# 1 English, 2 Chinese\n"
        "CurrentLanguage=1\ncomPort=1\ncomPort=9\nHandshaking=0\nStopBit=1\n";
    std::ofstream(settingsFile(), std::ios::binary | std::ios::trunc) << mine;
    start("zh_CN");
    const auto bytes = [this] {
        std::ifstream in(settingsFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(), mine) << "a start changes nothing";
    whenModalOpens([](QWidget* modal) {
        auto* window = qobject_cast<LanguageWindow*>(modal);
        ASSERT_NE(window, nullptr);
        part<QComboBox>(window, "languageList")->setCurrentText("Chinese");
        part<QPushButton>(window, "okButton")->click();
    });
    action("mnuLanguage")->trigger();
    EXPECT_EQ(bytes(),
              "; my radio shack\n\n[language]\nIsFirstRun=0\n# 1 English, 2 Chinese\n"
              "CurrentLanguage=2\ncomPort=1\ncomPort=9\nHandshaking=0\nStopBit=1\n");
}

}  // namespace
}  // namespace halvoric::testing
