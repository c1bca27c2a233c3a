// The frame window: start-up, menus, toolbar, tree, status bar, background,
// the document commands from its menus, Exit, and the language switch.

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <fstream>
#include <iterator>

#include "engine/document/datafile.h"
#include "engine/document/settings.h"
#include "engine/text/texts.h"
#include "ui/mainwindow/LanguageWindow.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

// Falls back to "<missing name>" when no label has that object name, so a failed lookup shows up
// in the mismatch message instead of dereferencing null.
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
    // On a first run the system locale decides the language, whatever the file says: en_US with
    // "2" gives English and zh_CN with "1" gives Chinese; otherwise the file decides, so en_US
    // with "2" gives Chinese.
    const Case cases[] = {
        {"en_US", true, "2", "VEX-Halvoric[28.0000 - 29.6950 MHz][File Name:new.dat]", "COM1"},
        {"zh_CN", true, "1", "VEX-Halvoric[28.0000 - 29.6950 MHz][文件名:new.dat]", "通信口1"},
        {"en_US", false, "2", "VEX-Halvoric[28.0000 - 29.6950 MHz][文件名:new.dat]", "通信口1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.systemLocale + std::string(c.firstRun ? " first run" : ""));
        freshContext();
        // Both keys are written before start, which reads them.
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
        // The stored value is LangIdx in digits, for example "2" once Chinese is chosen, as the
        // language tests below also expect.
        EXPECT_EQ(ini(settingsFile(), "CurrentLanguage"), std::to_string(ctx.doc.LangIdx));
        // The version table came first: a data file of this version opens.
        EXPECT_TRUE(ctx.versions.IsCompatibleVersion("V100", "V100"));
    }
}

// Every command of the menus and the toolbar, in order; "-" a separator.
std::vector<QString> Entries(const QWidget* holder) {
    std::vector<QString> out;
    for (QAction* a : holder->actions()) {
        // Hidden actions are left out, and a submenu entry is listed by its menu's title.
        if (a->isVisible()) {
            out.push_back(a->isSeparator() ? QString("-")
                          : a->menu()      ? a->menu()->title()
                                           : a->text());
        }
    }
    return out;
}

TEST_F(MainWindowTest, MenusShowTheirCaptionsShortcutsAndChecksAndNothingElse) {
    MainWindow& w = start();
    const MainWindowActions& a = w.actions();
    std::vector<QString> tops;
    for (QAction* top : w.menuBar()->actions()) {
        EXPECT_TRUE(top->isVisible()) << top->text().toStdString();
        tops.push_back(top->text());
    }
    EXPECT_EQ(tops, (std::vector<QString>{"&File", "&Edit", "&Program", "&Setup", "&View",
                                          "&Window", "&Help"}));
    // What a user sees of each menu, and no entry besides that stays hidden
    // (the recent files show once there are some, the windows once open).
    using Texts = std::vector<QString>;
    EXPECT_EQ(Entries(a.fileMenu),
              (Texts{"&New", "&Open", "&Save", "Save &As", "Radio &History...", "-", "&Print",
                     "Print Pre&view...", "-", "I&mport Channels from CSV...",
                     "Ex&port Channels to CSV...", "-", "E&xit"}));
    EXPECT_EQ(Entries(a.programMenu), (Texts{"&Read from Radio", "&Write to Radio"}));
    EXPECT_EQ(Entries(a.settingsMenu),
              (Texts{"&Communication Port", "&Language Setup", "&Initial Setting"}));
    EXPECT_EQ(Entries(a.viewMenu), (Texts{"Tree &View", "-", "&Toolbar", "&Status Bar"}));
    EXPECT_EQ(Entries(a.helpMenu), (Texts{"&User Guide", "-", "&About VEX_Halvoric"}));
    const Texts edit = Entries(a.editMenu);
    // Only the last seven entries of the Edit menu are compared; the entries before them are not
    // checked here.
    const Texts editorsPart(edit.end() - 7, edit.end());
    EXPECT_EQ(editorsPart, (Texts{"Co&mpare With...", "-", "&Channel Information", "-",
                                  "&Weather Channel", "&Option Features", a.rogerBeep->text()}));
    EXPECT_FALSE(a.rogerBeep->text().isEmpty());
    for (const QMenu* menu : {a.fileMenu, a.editMenu, a.programMenu, a.settingsMenu, a.viewMenu,
                              a.windowMenu, a.helpMenu}) {
        for (QAction* entry : menu->actions()) {
            // Recent-file entries, the end marker after them and the start of the window list may
            // be hidden until there is something to show; every other entry must be visible.
            const bool shownLater = a.recentFiles.contains(entry) || entry == a.recentFilesEnd ||
                                    entry == a.windowListStart;
            EXPECT_TRUE(entry->isVisible() || shownLater)
                << "hidden: " << entry->objectName().toStdString();
        }
    }
    // By default batch write exists neither as a member of the actions nor as a child action found
    // by name.
    EXPECT_EQ(a.batchWrite, nullptr);
    EXPECT_EQ(w.findChild<QAction*>("batchWriteAction"), nullptr);
    EXPECT_EQ(a.newDocument->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(a.openDocument->shortcut(), QKeySequence("Ctrl+O"));
    for (QAction* toggle : {a.showNavigation, a.showToolBar, a.showStatusBar}) {
        EXPECT_TRUE(toggle->isCheckable() && toggle->isChecked()) << toggle->text().toStdString();
    }

    // Toolbar: the menus' own commands, New and the print preview of their own;
    // tooltips without the accelerator marker that only a menu uses.
    auto* bar = w.findChild<QToolBar*>("toolBar");
    // The toolbar's New is newWithoutAsking, not the menu's newDocument; each tooltip is the
    // caption without its accelerator marker.
    const std::vector<std::pair<QAction*, QString>> buttons = {
        {a.newWithoutAsking, "New"},
        {a.openDocument, "Open"},
        {a.saveDocument, "Save"},
        {a.printPreview, "Print Preview"},
        {a.readFromRadio, "Read from Radio"},
        {a.choosePort, "Communication Port"},
        {a.writeToRadio, "Write to Radio"},
        {a.about, "About VEX_Halvoric"},
    };
    std::vector<std::pair<QAction*, QString>> shown;
    for (QAction* button : bar->actions()) {
        if (!button->isSeparator()) {
            EXPECT_FALSE(button->icon().isNull()) << button->toolTip().toStdString();
            shown.emplace_back(button, button->toolTip());
        }
    }
    // Comparing the action pointers as well as the tooltips shows the toolbar uses the menus' own
    // QAction objects.
    EXPECT_EQ(shown, buttons);
}

TEST_F(MainWindowTest, BatchWriteIsOfferedOnlyWhenAskedFor) {
    for (bool batch : {false, true}) {
        freshContext();
        // The second argument asks for batch write; only then must the command exist, sit in the
        // Program menu and have a toolbar button.
        MainWindow& w = start("en_US", batch);
        QAction* command = w.actions().batchWrite;
        EXPECT_EQ(command != nullptr, batch);
        if (batch) {
            EXPECT_TRUE(command->isVisible());
            EXPECT_TRUE(w.actions().programMenu->actions().contains(command));
            EXPECT_NE(w.findChild<QToolBar*>("toolBar")->widgetForAction(command), nullptr);
            // The expected caption is the Chinese one, even though this window starts with an
            // English system locale.
            EXPECT_EQ(command->text(), QString::fromUtf8("向多台对讲机写入数据(&M)"));
        }
    }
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
        // Each node carries its id in Qt::UserRole, which is what openNode takes.
        nodes.emplace_back(root->child(i)->data(0, Qt::UserRole).toString(),
                           root->child(i)->text(0));
    }
    const std::vector<std::pair<QString, QString>> expected{
        {"N1", "Channel Information"},
        {"N13", "Weather Channel"},
        {"N2", "Option Features"},
        {"N12", QString::fromStdString(std::string(texts::NumberedText(12014, kEnglish)))},
    };
    EXPECT_EQ(nodes, expected);

    // Opening N2 twice still yields a single OptionsWindow, and N0, which is not among the tree's
    // nodes, adds no window.
    w.openNode("N2");
    w.openNode("N2");
    w.openNode("N0");
    EXPECT_EQ(childWindows(), (std::vector<std::string>{"ChannelWindow", "OptionsWindow"}));
    // Closing all windows is waited for rather than checked at once.
    action("closeAllAction")->trigger();
    EXPECT_TRUE(waitFor([&] { return childWindows().empty(); }));

    QWidget* panel = w.findChild<QWidget*>("navigationPanel");
    action("toolBarAction")->trigger();
    action("statusBarAction")->trigger();
    EXPECT_FALSE(w.findChild<QWidget*>("toolBar")->isVisible());
    EXPECT_FALSE(w.findChild<QWidget*>("statusBar")->isVisible());
    // The panel's own close button hides it and clears the tree view check.
    w.findChild<QAction*>("hideNavigation")->trigger();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(action("navigationPanelAction")->isChecked());
    action("navigationPanelAction")->trigger();
    EXPECT_TRUE(panel->isVisible());
}

// A right click on the toolbar or the menu bar offers one switch, View ->
// Toolbar itself, so the toolbar and the View menu's check never disagree.
TEST_F(MainWindowTest, ToolbarsContextMenuIsTheViewMenusToolbarCommand) {
    MainWindow& w = start();
    auto* bar = w.findChild<QToolBar*>("toolBar");
    QAction* viewToolbar = action("toolBarAction");
    // A right click on an empty spot of `on`, through the window as the
    // system delivers it: the menu it opens, if any.
    const auto rightClick = [&](QWidget* on) -> QMenu* {
        // A point 4 px inside the right edge at half height, mapped into window coordinates, lands
        // on an empty spot of the bar.
        const QPoint at = on->mapTo(&w, QPoint(on->width() - 4, on->height() / 2));
        // Sent to the window handle so Qt routes the click to the widget under the point, as it
        // does for a real mouse.
        QTest::mouseClick(w.windowHandle(), Qt::RightButton, {}, at);
        QMenu* menu = nullptr;
        // Waits up to 2000 ms for a QMenu to become the active popup; null if none opens.
        waitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); },
                2000);
        return menu;
    };

    QMenu* menu = rightClick(bar);
    ASSERT_NE(menu, nullptr);
    // The popup holds exactly one entry, the View menu's own Toolbar action, so both stay in step.
    ASSERT_EQ(menu->actions(), QList<QAction*>{viewToolbar});
    EXPECT_EQ(viewToolbar->text(), "&Toolbar");
    EXPECT_TRUE(viewToolbar->isChecked());
    // Clicking that entry both hides the bar and clears the View check.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(viewToolbar).center());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(viewToolbar->isChecked()) << "View -> Toolbar follows";

    viewToolbar->trigger();
    EXPECT_TRUE(bar->isVisible());
    menu = rightClick(w.menuBar());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions(), QList<QAction*>{viewToolbar});
    EXPECT_TRUE(viewToolbar->isChecked());
    // Escape closes the popup without toggling anything, so the bar stays shown.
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
    // Child indexes follow the tree's order: 0 channels, 1 weather, 2 options.
    auto clickNode = [&](int index) {
        QTreeWidgetItem* node = root->child(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(node).center());
    };
    clickNode(2);  // Option Features
    clickNode(1);  // Weather Channel
    EXPECT_EQ(tree->currentItem(), root->child(1));

    QMenu* menu = w.findChild<QMenu*>("windowMenu");
    auto entries = [&] {
        std::vector<std::pair<QString, bool>> shown;
        for (QAction* a : menu->actions()) {
            // Only entries whose object name starts with "windowEntry_" are window-list entries;
            // the fixed commands are skipped.
            if (a->objectName().startsWith("windowEntry_")) {
                shown.emplace_back(a->text(), a->isChecked());
            }
        }
        return shown;
    };
    // The menu is shown first so the number key below reaches it.
    menu->popup(w.mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
    // Windows are numbered in the order they were opened: channel at start, options, then weather,
    // which is active and therefore checked.
    EXPECT_EQ(entries(), (std::vector<std::pair<QString, bool>>{{"&1 Channel Information", false},
                                                                {"&2 Optional Features", false},
                                                                {"&3 Weather Channel", true}}));
    QTest::keyClick(menu, Qt::Key_2);
    EXPECT_TRUE(waitFor([&] {
        return w.mdiArea()->activeSubWindow() != nullptr &&
               w.mdiArea()->activeSubWindow()->widget()->objectName() == "OptionsWindow";
    }));
    // Activating the options window by its number moves the tree's current item to the options
    // node.
    EXPECT_EQ(tree->currentItem(), root->child(2));

    w.mdiArea()->activeSubWindow()->close();
    // Closing the active window renumbers the rest, so weather moves from 3 to 2.
    EXPECT_TRUE(waitFor([&] { return entries().size() == 2; }));
    const auto left = entries();
    EXPECT_EQ(left[0].first, "&1 Channel Information");
    EXPECT_EQ(left[1].first, "&2 Weather Channel");
}

// A press on the splitter's handle, a move by dx and the release, as the mouse does.
void DragHandle(QSplitterHandle* handle, int dx) {
    const QPoint from = handle->rect().center();
    const QPoint to = from + QPoint(dx, 0);
    // Events go straight to the handle with local and global positions; press and move carry the
    // left button as held, the release carries none.
    const auto send = [handle](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent e(type, at, handle->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(handle, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

TEST_F(MainWindowTest, SplitterKeepsThePanelBetweenItsLimits) {
    MainWindow& w = start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* splitter = w.findChild<QSplitter*>("navigationSplitter");
    QWidget* panel = w.findChild<QWidget*>("navigationPanel");
    QWidget* area = w.mdiArea();
    ASSERT_EQ(splitter->widget(0), panel);
    // The panel starts at 220 px; a 40 px drag makes it 260.
    EXPECT_EQ(panel->width(), 220);
    QSplitterHandle* handle = splitter->handle(1);
    DragHandle(handle, 40);
    EXPECT_EQ(panel->width(), 260);
    // Growing the window leaves the panel as wide as it was.
    w.resize(w.width() + 100, w.height());
    // A zero wait lets the resize be laid out before the panel is measured.
    QTest::qWait(0);
    EXPECT_EQ(panel->width(), 260);
    // Narrower than 300 twips (20 px) it does not go, nor does it hide.
    DragHandle(handle, -400);
    EXPECT_EQ(panel->width(), 20);
    EXPECT_TRUE(panel->isVisible());
    // Nor wider than the window leaves the area.
    DragHandle(handle, w.width() * 2);
    EXPECT_GE(area->width(), area->minimumSizeHint().width());
    EXPECT_TRUE(area->isVisible());
    EXPECT_LT(panel->width(), splitter->width());
}

TEST_F(MainWindowTest, BackgroundIsThePictureOfTheLanguageOrPlainWithoutIt) {
    MainWindow& w = start();
    EXPECT_TRUE(w.hasBackgroundPicture());
    freshContext();
    // With this picture file removed before a second start, the new window has no background
    // picture.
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
        {"newWithoutAskingAction", {}, 0, true},
        {"newAction", {Answer::Cancel}, 1, false},
        {"newAction", {Answer::Ok}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A replaced document comes back unmodified, so the next case needs fresh unsaved changes
        // before it can ask anything.
        if (!IsModified(ctx.doc)) {
            modify();
        }
        // An extra child window, so a replace shows as only ChannelWindow remaining.
        action("optionsAction")->trigger();
        prompter.shown.clear();
        prompter.answers.assign(c.answers.begin(), c.answers.end());
        action(c.command)->trigger();
        EXPECT_EQ(prompter.shown.size(), c.questions);
        EXPECT_EQ(IsModified(ctx.doc), !c.replaced);
        if (c.replaced) {
            EXPECT_TRUE(waitFor(
                [&] { return childWindows() == std::vector<std::string>{"ChannelWindow"}; }));
        }
    }
}

// Exit with unsaved changes: the window closes only when nothing is lost, and
// only then is its position stored.
TEST_F(MainWindowTest, ExitKeepsTheProgramOpenUnlessTheChangesAreSafe) {
    // The cases run in order on one window: the first two must leave it open with its changes,
    // only the third saves and closes it.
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
        // A nullopt file answer stands for a cancelled save dialog.
        prompter.files = {c.dialog};
        prompter.dialogs.clear();
        action("exitAction")->trigger();
        EXPECT_EQ(w.isVisible(), !c.closes);
        // The stored width appears only once the window has actually closed.
        EXPECT_EQ(QSettings("VEX_Halvoric", "VEX_Halvoric").contains("Settings/MainWidth"),
                  c.closes);
        if (c.answer == Answer::Yes) {
            ASSERT_EQ(prompter.dialogs.size(), 1u) << "an untitled document goes through Save As";
            EXPECT_TRUE(prompter.dialogs[0].save);
        }
    }
    EXPECT_TRUE(fs::exists(saved));
    // The untitled name is never written as a file in the working directory.
    EXPECT_FALSE(fs::exists("new.dat"));
    // The settings file keeps the position in twips, 15 to a pixel.
    EXPECT_EQ(QSettings("VEX_Halvoric", "VEX_Halvoric").value("Settings/MainWidth").toInt(),
              w.width() * 15);
}

TEST_F(MainWindowTest, StoredPositionIsRestoredInTwips) {
    {
        // The block ends before start, so this QSettings object is destroyed and its values are
        // written before the window reads them.
        QSettings s("VEX_Halvoric", "VEX_Halvoric");
        s.setValue("Settings/MainLeft", "1500");
        s.setValue("Settings/MainTop", "750");
        s.setValue("Settings/MainWidth", "15000");
        s.setValue("Settings/MainHeight", "11250");
    }
    MainWindow& w = start();
    // 1500 / 15 = 100 and 750 / 15 = 50 give the position; 15000 / 15 = 1000 and 11250 / 15 = 750
    // give the size.
    EXPECT_EQ(w.pos(), QPoint(100, 50));
    EXPECT_EQ(w.size(), QSize(1000, 750));
}

// Language Setup on a Chinese system, from English: the main window re-labels
// itself, closes every child window and reopens only the channel window.
TEST_F(MainWindowTest, LanguageSwitchRelabelsAndReopensOnlyTheChannelWindow) {
    // Not a first run, with "1", so the zh_CN start is in English.
    WriteIniKey(settingsFile(), "language", "IsFirstRun", "0");
    WriteIniKey(settingsFile(), "language", "CurrentLanguage", "1");
    MainWindow& w = start("zh_CN");
    action("optionsAction")->trigger();
    action("weatherAction")->trigger();
    // Three children: the channel window opened at start, options and weather.
    ASSERT_EQ(childWindows().size(), 3u);

    std::vector<QString> offered;
    // Registered before the trigger because the Language Setup window is modal and blocks until it
    // is answered.
    whenModalOpens([&](QWidget* modal) {
        auto* window = qobject_cast<LanguageWindow*>(modal);
        ASSERT_NE(window, nullptr);
        for (int i = 0; i < part<QComboBox>(window, "languageList")->count(); ++i) {
            offered.push_back(part<QComboBox>(window, "languageList")->itemText(i));
        }
        part<QComboBox>(window, "languageList")->setCurrentText("Chinese");
        part<QPushButton>(window, "okButton")->click();
    });
    action("languageAction")->trigger();

    EXPECT_EQ(offered, (std::vector<QString>{"English", "Chinese"}));
    EXPECT_EQ(ctx.doc.LangIdx, kChinese);
    EXPECT_EQ(ctx.doc.AppliedLangIdx, kChinese);
    // Choosing Chinese stores "2".
    EXPECT_EQ(ini(settingsFile(), "CurrentLanguage"), "2");
    EXPECT_TRUE(
        waitFor([&] { return childWindows() == std::vector<std::string>{"ChannelWindow"}; }));
    EXPECT_EQ(w.windowTitle(),
              QString::fromUtf8("VEX-Halvoric[28.0000 - 29.6950 MHz][文件名:new.dat]"));
    EXPECT_EQ(w.findChild<QMenu*>("fileMenu")->title(), QString::fromUtf8("文件(&F)"));
    EXPECT_EQ(action("readFromRadioAction")->text(), QString::fromUtf8("从对讲机读取数据(&R)"));
    EXPECT_EQ(action("readFromRadioAction")->toolTip(), QString::fromUtf8("从对讲机读取数据"));
    QTreeWidgetItem* root = w.findChild<QTreeWidget*>("navigationTree")->topLevelItem(0);
    EXPECT_EQ(root->child(0)->text(0), QString::fromUtf8("信道信息"));
    EXPECT_EQ(root->child(1)->text(0), QString::fromUtf8("气象信道"));
    EXPECT_EQ(root->child(3)->text(0), QString::fromUtf8("RB音"));
    EXPECT_EQ(label(w, "statusPort"), QString::fromUtf8("通信口1"));

    // Becoming active again with nothing changed leaves the windows alone.
    action("optionsAction")->trigger();
    // With the language unchanged, applying it again leaves both open windows in place.
    w.applyChosenLanguage();
    EXPECT_EQ(childWindows().size(), 2u);
}

// Chinese chosen in the settings file of an English system: the window still
// offers Chinese, preselected, and OK alone keeps it; the keyboard picks
// English as before.
TEST_F(MainWindowTest, LanguageWindowAlwaysOffersAndKeepsTheCurrentLanguage) {
    WriteIniKey(settingsFile(), "language", "IsFirstRun", "0");
    // "2" in the file of an English system, not a first run, so the program starts in Chinese.
    WriteIniKey(settingsFile(), "language", "CurrentLanguage", "2");
    start("en_US");
    // The main window is made active before the dialogs are driven from the keyboard.
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    ASSERT_EQ(ctx.doc.LangIdx, kChinese);
    action("optionsAction")->trigger();
    ASSERT_EQ(childWindows().size(), 2u);

    std::vector<QString> offered;
    QString preselected;
    whenModalOpens([&](QWidget* modal) {
        auto* list = part<QComboBox>(modal, "languageList");
        for (int i = 0; i < list->count(); ++i) {
            offered.push_back(list->itemText(i));
        }
        preselected = list->currentText();
        // Space on the focused OK button presses it, with the preselected entry left as it was.
        QTest::keyClick(part<QPushButton>(modal, "okButton"), Qt::Key_Space);
    });
    action("languageAction")->trigger();
    EXPECT_EQ(offered,
              (std::vector<QString>{QString::fromUtf8("英语"), QString::fromUtf8("中文")}));
    EXPECT_EQ(preselected, QString::fromUtf8("中文"));
    EXPECT_EQ(ctx.doc.LangIdx, kChinese);
    EXPECT_EQ(ini(settingsFile(), "CurrentLanguage"), "2");
    win->applyChosenLanguage();
    EXPECT_EQ(childWindows().size(), 2u) << "nothing changed, nothing reopened";
    EXPECT_EQ(action("readFromRadioAction")->text(), QString::fromUtf8("从对讲机读取数据(&R)"));

    whenModalOpens([](QWidget* modal) {
        auto* list = part<QComboBox>(modal, "languageList");
        list->setFocus();
        // Up moves the selection from 中文 at index 1 to 英语 at index 0, so English is chosen.
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(part<QPushButton>(modal, "okButton"), Qt::Key_Space);
    });
    action("languageAction")->trigger();
    EXPECT_EQ(ctx.doc.LangIdx, kEnglish);
    EXPECT_EQ(ini(settingsFile(), "CurrentLanguage"), "1");
}

// A settings file written by hand survives a start and a language change in
// the Language Setup window byte for byte, apart from the one value changed.
TEST_F(MainWindowTest, HandWrittenSettingsSurviveAStartAndALanguageChange) {
    // A comment line, a blank line and a duplicated comPort key test that the file is rewritten by
    // editing in place, not by regenerating it.
    const std::string mine =
        "; my radio shack\n\n[language]\nIsFirstRun=0\n# 1 English, 2 Chinese\n"
        "CurrentLanguage=1\ncomPort=1\ncomPort=9\nHandshaking=0\nStopBit=1\n";
    std::ofstream(settingsFile(), std::ios::binary | std::ios::trunc) << mine;
    start("zh_CN");
    const auto bytes = [this] {
        std::ifstream in(settingsFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // A start must not touch a file that already has IsFirstRun=0.
    EXPECT_EQ(bytes(), mine) << "a start changes nothing";
    whenModalOpens([](QWidget* modal) {
        auto* window = qobject_cast<LanguageWindow*>(modal);
        ASSERT_NE(window, nullptr);
        part<QComboBox>(window, "languageList")->setCurrentText("Chinese");
        part<QPushButton>(window, "okButton")->click();
    });
    action("languageAction")->trigger();
    // The language change alters only CurrentLanguage, from 1 to 2; every other byte stays.
    EXPECT_EQ(bytes(),
              "; my radio shack\n\n[language]\nIsFirstRun=0\n# 1 English, 2 Chinese\n"
              "CurrentLanguage=2\ncomPort=1\ncomPort=9\nHandshaking=0\nStopBit=1\n");
}

}  // namespace
}  // namespace halvoric::testing
