// The frame's menus and toolbar, their texts in the program's language and
// the navigation tree of the editors.

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>

#include "engine/document/context.h"
#include "engine/text/texts.h"
#include "engine/text/texts_card.h"
#include "ui/channels/ChannelWindow.h"
#include "ui/common/WindowHelpers.h"
#include "ui/mainwindow/GuideWindow.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/QtTranslations.h"
#include "ui/mainwindow/ToolbarIcons.h"
#include "ui/print/CardPrinter.h"

namespace halvoric {

namespace {

constexpr int kKeyRole = MainWindow::kNodeKeyRole;
constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 480;

QAction* checkedToggle(QAction* a) {
    a->setCheckable(true);
    a->setChecked(true);
    return a;
}

}  // namespace

QMenu* MainWindow::addMenu(const char* name, const TextEntry& title) {
    QMenu* menu = menuBar()->addMenu(QString());
    menu->setObjectName(name);
    captions_.push_back({menu->menuAction(), &title});
    return menu;
}

QAction* MainWindow::addCommand(QMenu* menu, const char* name, const TextEntry* text) {
    auto* a = new QAction(this);
    a->setObjectName(name);
    if (menu != nullptr) {
        menu->addAction(a);
    }
    if (text != nullptr) {
        captions_.push_back({a, text});
    }
    return a;
}

void MainWindow::buildMenus() {
    buildFileMenu();
    buildEditMenu();
    buildProgramMenu();
    buildSettingsMenu();
    buildViewMenu();
    buildWindowMenu();
    buildHelpMenu();
}

void MainWindow::buildFileMenu() {
    MainWindowActions& a = actions_;
    QMenu* file = a.fileMenu = addMenu("fileMenu", texts::TxtMain_File);
    a.newDocument = addCommand(file, "newAction", &texts::TxtMain_FileNew);
    a.newDocument->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(a.newDocument, &QAction::triggered, this, &MainWindow::newDocument);
    a.newWithoutAsking = addCommand(nullptr, "newWithoutAskingAction", &texts::TxtMain_FileNew);
    connect(a.newWithoutAsking, &QAction::triggered, this, [this] {
        commitPendingEdits();
        loadNewDocument();
    });
    a.openDocument = addCommand(file, "openAction", &texts::TxtMain_FileOpen);
    a.openDocument->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(a.openDocument, &QAction::triggered, this, &MainWindow::openDocument);
    a.saveDocument = addCommand(file, "saveAction", &texts::TxtMain_FileSave);
    connect(a.saveDocument, &QAction::triggered, this, &MainWindow::saveDocument);
    a.saveAs = addCommand(file, "saveAsAction", &texts::TxtMain_FileSaveAs);
    connect(a.saveAs, &QAction::triggered, this, [this] {
        commitPendingEdits();
        FileSaveAs(ctx_, *this);
    });
    a.fileCommandsEnd = file->addSeparator();
    a.print = addCommand(file, "printAction", &texts::TxtMain_FilePrint);
    a.print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(a.print, &QAction::triggered, this, [this] {
        commitPendingEdits();
        PrintCardWithDialog(ctx_, this);
    });
    a.printPreview = addCommand(file, "printPreviewAction", &texts::TxtMain_FilePrintPreview);
    connect(a.printPreview, &QAction::triggered, this, [this] {
        commitPendingEdits();
        PreviewCard(ctx_, this);
    });
    file->addSeparator();
    a.exit = addCommand(file, "exitAction", &texts::TxtMain_FileExit);
    connect(a.exit, &QAction::triggered, this, &QWidget::close);
    buildFileComforts(file, a.exit);
}

void MainWindow::buildEditMenu() {
    MainWindowActions& a = actions_;
    QMenu* edit = a.editMenu = addMenu("editMenu", texts::TxtMain_Edit);
    // Undo and redo name their step; updateUndoTexts captions them.
    a.undo = addCommand(edit, "undoAction", nullptr);
    a.undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    connect(a.undo, &QAction::triggered, this, [this] {
        commitPendingEdits();
        history_->stack().undo();
    });
    a.redo = addCommand(edit, "redoAction", nullptr);
    a.redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(a.redo, &QAction::triggered, this, [this] {
        commitPendingEdits();
        history_->stack().redo();
    });
    edit->addSeparator();
    for (std::size_t i = 0; i < kChannelCommands.size(); ++i) {
        const ChannelCommandInfo& info = kChannelCommands[i];
        if (info.separatorBefore) {
            edit->addSeparator();
        }
        // Captioned with its key by applyTexts.
        QAction* entry = addCommand(edit, nullptr, nullptr);
        entry->setObjectName(QString::fromLatin1(info.actionName) + "Action");
        entry->setEnabled(false);
        connect(entry, &QAction::triggered, this, [this, c = info.command] {
            if (ChannelWindow* window = activeChannelWindow()) {
                window->command(c)->trigger();
            }
        });
        a.channelCommands[i] = entry;
    }
    edit->addSeparator();
    a.channels = addCommand(edit, "channelsAction", &texts::TxtMain_Channels);
    connect(a.channels, &QAction::triggered, this, [this] { showEditor("ChannelWindow"); });
    edit->addSeparator();
    a.weather = addCommand(edit, "weatherAction", &texts::TxtMain_WeatherChannels);
    connect(a.weather, &QAction::triggered, this, [this] { showEditor("WeatherWindow"); });
    a.options = addCommand(edit, "optionsAction", &texts::TxtMain_Options);
    connect(a.options, &QAction::triggered, this, [this] { showEditor("OptionsWindow"); });
    // Captioned by a numbered text in applyTexts.
    a.rogerBeep = addCommand(edit, "rogerBeepAction", nullptr);
    connect(a.rogerBeep, &QAction::triggered, this, [this] { showEditor("RogerBeepWindow"); });
}

void MainWindow::buildProgramMenu() {
    MainWindowActions& a = actions_;
    QMenu* program = a.programMenu = addMenu("programMenu", texts::TxtMain_Program);
    a.readFromRadio = addCommand(program, "readFromRadioAction", &texts::TxtMain_ReadFromRadio);
    connect(a.readFromRadio, &QAction::triggered, this, &MainWindow::readFromRadio);
    a.writeToRadio = addCommand(program, "writeToRadioAction", &texts::TxtMain_WriteToRadio);
    connect(a.writeToRadio, &QAction::triggered, this, &MainWindow::writeToRadio);
    // Fleet programming is offered only when asked for at start.
    if (options_.batchWrite) {
        a.batchWrite = addCommand(program, "batchWriteAction", &texts::TxtMain_BatchWriteToRadio);
        connect(a.batchWrite, &QAction::triggered, this, &MainWindow::batchWrite);
    }
}

void MainWindow::buildSettingsMenu() {
    MainWindowActions& a = actions_;
    QMenu* settings = a.settingsMenu = addMenu("settingsMenu", texts::TxtMain_Setup);
    a.choosePort = addCommand(settings, "portAction", &texts::TxtMain_CommunicationPort);
    connect(a.choosePort, &QAction::triggered, this, &MainWindow::choosePort);
    a.chooseLanguage = addCommand(settings, "languageAction", &texts::TxtMain_Language);
    connect(a.chooseLanguage, &QAction::triggered, this, &MainWindow::chooseLanguage);
    a.initialSetting = addCommand(settings, "initialSettingAction", &texts::TxtMain_InitialSetting);
    connect(a.initialSetting, &QAction::triggered, this, [this] {
        commitPendingEdits();
        InitialSetting(ctx_, *this);
    });
}

void MainWindow::buildViewMenu() {
    MainWindowActions& a = actions_;
    QMenu* view = a.viewMenu = addMenu("viewMenu", texts::TxtMain_View);
    a.showNavigation =
        checkedToggle(addCommand(view, "navigationPanelAction", &texts::TxtMain_TreeView));
    connect(a.showNavigation, &QAction::toggled, this,
            [this](bool on) { navigationPanel_->setVisible(on); });
    view->addSeparator();
    a.showToolBar = checkedToggle(addCommand(view, "toolBarAction", &texts::TxtMain_ViewToolbar));
    connect(a.showToolBar, &QAction::toggled, this, [this](bool on) { toolBar_->setVisible(on); });
    a.showStatusBar =
        checkedToggle(addCommand(view, "statusBarAction", &texts::TxtMain_ViewStatusBar));
    connect(a.showStatusBar, &QAction::toggled, this,
            [this](bool on) { statusBar()->setVisible(on); });
}

void MainWindow::buildWindowMenu() {
    MainWindowActions& a = actions_;
    QMenu* window = a.windowMenu = addMenu("windowMenu", texts::TxtMain_Window);
    a.cascade = addCommand(window, "cascadeAction", &texts::TxtMain_WindowCascade);
    connect(a.cascade, &QAction::triggered, mdi_, &QMdiArea::cascadeSubWindows);
    window->addSeparator();
    a.closeAll = addCommand(window, "closeAllAction", &texts::TxtMain_CloseAll);
    connect(a.closeAll, &QAction::triggered, this, [this] { CloseChildWindows(mdi_); });
    a.windowListStart = window->addSeparator();
    a.windowListStart->setVisible(false);
    connect(window, &QMenu::aboutToShow, this, &MainWindow::updateWindowList);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &MainWindow::editorActivated);
}

void MainWindow::buildHelpMenu() {
    MainWindowActions& a = actions_;
    QMenu* help = a.helpMenu = addMenu("helpMenu", texts::TxtMain_Help);
    a.guide = addCommand(help, "guideAction", &texts::TxtMain_HelpTopic);
    connect(a.guide, &QAction::triggered, this, [this] { ShowGuide(ctx_, this); });
    help->addSeparator();
    a.about = addCommand(help, "aboutAction", &texts::TxtMain_HelpAbout);
    connect(a.about, &QAction::triggered, this, &MainWindow::showAbout);
}

void MainWindow::buildToolbar() {
    toolBar_ = addToolBar(QString());
    toolBar_->setObjectName("toolBar");
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(24, 24));
    const MainWindowActions& a = actions_;
    const std::pair<QAction*, ToolbarSymbol> buttons[] = {
        {a.newWithoutAsking, ToolbarSymbol::NewDocument},
        {a.openDocument, ToolbarSymbol::OpenDocument},
        {a.saveDocument, ToolbarSymbol::SaveDocument},
        {nullptr, {}},
        {a.printPreview, ToolbarSymbol::Print},
        {nullptr, {}},
        {a.readFromRadio, ToolbarSymbol::ReadFromRadio},
        {a.choosePort, ToolbarSymbol::Port},
        {a.writeToRadio, ToolbarSymbol::WriteToRadio},
        {nullptr, {}},
        {a.batchWrite, ToolbarSymbol::BatchWrite},
        {a.about, ToolbarSymbol::About},
    };
    for (const auto& [command, symbol] : buttons) {
        if (command == nullptr) {
            toolBar_->addSeparator();
        } else {
            command->setIcon(ToolbarIcon(symbol));
            toolBar_->addAction(command);
        }
    }
    // The batch button stands apart from About.
    if (a.batchWrite != nullptr) {
        toolBar_->insertSeparator(a.about);
    }
}

QMenu* MainWindow::createPopupMenu() {
    // Qt's own entry would hide the toolbar behind View -> Toolbar's back;
    // the View menu's command is the one switch.
    auto* menu = new QMenu(this);
    menu->setObjectName("toolBarMenu");
    menu->addAction(actions_.showToolBar);
    return menu;
}

void MainWindow::applyTexts() {
    const int lang = ctx_.lang();
    // Qt's own buttons and file dialogs follow the program's language.
    ApplyQtTranslations(lang);
    updateStatusPanels();
    updateBackground();
    showCaption();
    for (const auto& [a, text] : captions_) {
        a->setText(q((*text)(lang)));
    }
    actions_.rogerBeep->setText(q(texts::NumberedText(10221, lang)));
    // The keys work in the channel grid; the menu names them.
    for (std::size_t i = 0; i < kChannelCommands.size(); ++i) {
        const ChannelCommandInfo& info = kChannelCommands[i];
        QString text = q((*info.text)(lang));
        if (info.key != QKeySequence::UnknownKey) {
            text += u'\t' + QKeySequence(info.key).toString(QKeySequence::NativeText);
        }
        actions_.channelCommands[i]->setText(text);
    }
    updateUndoTexts();
    showRecentFiles();
    // Small enough for a small screen, large enough for the menus on one line
    // and some of the area beside the tree.
    setMinimumSize(std::max(kMinimumWidth, menuBar()->sizeHint().width()), kMinimumHeight);
    navigationTitle_->setText(q(texts::TxtMain_TreeTitle(lang)));
    // A tooltip has no accelerator and no "..." of a command that asks more.
    for (QAction* button : toolBar_->actions()) {
        if (!button->isSeparator()) {
            button->setToolTip(WithoutAccelerator(button->text()).remove("..."));
        }
    }
}

void MainWindow::relabel() {
    applyTexts();
    buildTree();
}

void MainWindow::buildTree() {
    navigationTree_->clear();
    auto* root = new QTreeWidgetItem(navigationTree_, {navigationTitle_->text()});
    root->setData(0, kKeyRole, "N0");
    const std::pair<const char*, QString> children[] = {
        {"N1", WithoutAccelerator(actions_.channels->text())},
        {"N13", WithoutAccelerator(actions_.weather->text())},
        {"N2", WithoutAccelerator(actions_.options->text())},
        {"N12", WithoutAccelerator(q(texts::NumberedText(12014, ctx_.lang())))},
    };
    for (const auto& [key, text] : children) {
        auto* node = new QTreeWidgetItem(root, {text});
        node->setData(0, kKeyRole, QString(key));
    }
    root->setExpanded(true);
    editorActivated(mdi_->activeSubWindow());
}

void MainWindow::openNode(const QString& key) {
    for (const EditorNode& node : kEditorNodes) {
        if (key == node.key) {
            showEditor(node.window);
        }
    }
}

void MainWindow::updateUndoTexts() {
    if (!history_) {
        return;
    }
    const int lang = ctx_.lang();
    const QUndoStack& stack = history_->stack();
    QAction* undo = actions_.undo;
    QAction* redo = actions_.redo;
    undo->setEnabled(stack.canUndo());
    redo->setEnabled(stack.canRedo());
    undo->setText(stack.canUndo() ? q(texts::TxtMain_UndoStep(lang)).arg(stack.undoText())
                                  : q(texts::TxtMain_Undo(lang)));
    redo->setText(stack.canRedo() ? q(texts::TxtMain_RedoStep(lang)).arg(stack.redoText())
                                  : q(texts::TxtMain_Redo(lang)));
}

}  // namespace halvoric
