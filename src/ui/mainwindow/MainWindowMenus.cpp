// The frame's menus and toolbar, their texts in the program's language, the
// navigation tree of the editors and the dispatch of their commands.

#include <algorithm>

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include "engine/document/context.h"
#include "engine/text/texts.h"
#include "engine/text/texts_card.h"
#include "ui/channels/ChannelWindow.h"
#include "ui/channels/ChannelCommands.h"
#include "ui/mainwindow/GuideWindow.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/QtTranslations.h"
#include "ui/mainwindow/ToolbarIcons.h"
#include "ui/common/WindowHelpers.h"
#include "ui/print/CardPrinter.h"

namespace halvoric {

namespace {


// Menu captions from the text tables; mnuToneTips takes a numbered text instead.
struct MenuText {
    const char* name;
    const TextEntry* text;
};
const MenuText kMenuTexts[] = {
    {"mnuFile", &texts::TxtMain_mnuFile},
    {"mnuFileNew", &texts::TxtMain_mnuFileNew},
    {"mnuImportCsv", &texts::TxtMain_mnuImportCsv},
    {"mnuExportCsv", &texts::TxtMain_mnuExportCsv},
    {"mnuFileOpen", &texts::TxtMain_mnuFileOpen},
    {"mnuFileSave", &texts::TxtMain_mnuFileSave},
    {"mnuFileSaveAs", &texts::TxtMain_mnuFileSaveAs},
    {"mnuFilePrint", &texts::TxtMain_mnuFilePrint},
    {"mnuFilePrintPreview", &texts::TxtMain_mnuFilePrintPreview},
    {"mnuFileExit", &texts::TxtMain_mnuFileExit},
    {"mnuEdit", &texts::TxtMain_mnuEdit},
    {"mnuChannelInfo", &texts::TxtMain_mnuChannelInfo},
    {"mnuOptFeature", &texts::TxtMain_mnuOptFeature},
    {"mnuTVChannel", &texts::TxtMain_mnuTVChannel},
    {"mnuProgram", &texts::TxtMain_mnuProgram},
    {"mnuReadFromRadio", &texts::TxtMain_mnuReadFromRadio},
    {"mnuWriteToRadio", &texts::TxtMain_mnuWriteToRadio},
    {"mnuMWriteToRadio", &texts::TxtMain_mnuMWriteToRadio},
    {"mnuSet", &texts::TxtMain_mnuSet},
    {"mnuComm", &texts::TxtMain_mnuComm},
    {"mnuLanguage", &texts::TxtMain_mnuLanguage},
    {"MnuInitial", &texts::TxtMain_MnuInitial},
    {"mnuView", &texts::TxtMain_mnuView},
    {"mnuTreeView", &texts::TxtMain_mnuTreeView},
    {"mnuViewToolbar", &texts::TxtMain_mnuViewToolbar},
    {"mnuViewStatusBar", &texts::TxtMain_mnuViewStatusBar},
    {"mnuWindow", &texts::TxtMain_mnuWindow},
    {"mnuWindowCascade", &texts::TxtMain_mnuWindowCascade},
    {"mnuCloseAll", &texts::TxtMain_mnuCloseAll},
    {"mnuHelp", &texts::TxtMain_mnuHelp},
    {"mnuHelpTopic", &texts::TxtMain_mnuHelpTopic},
    {"mnuHelpAbout", &texts::TxtMain_mnuHelpAbout},
};

// Toolbar buttons by position: key, the menu command whose caption is the
// tooltip (none for separators), visible.
struct ToolButton {
    const char* key;
    const char* menu;
    const char* name;
    bool visible;
};
const ToolButton kToolButtons[] = {
    {"新建", "mnuFileNew", "newTool", true},
    {"打开", "mnuFileOpen", "openTool", true},
    {"保存", "mnuFileSave", "saveTool", true},
    {nullptr, nullptr, "toolSeparator", true},
    {"打印", "mnuFilePrint", "printTool", true},
    {nullptr, nullptr, "toolSeparator", true},
    {"ReadRadio", "mnuReadFromRadio", "readTool", true},
    {"CommSet", "mnuComm", "portTool", true},
    {"WriteRadio", "mnuWriteToRadio", "writeTool", true},
    {nullptr, nullptr, "toolSeparator", true},
    {"MWriteRadio", "mnuMWriteToRadio", "batchWriteTool", false},
    {nullptr, nullptr, "toolSeparator", true},
    {"About", "mnuHelpAbout", "aboutTool", true},
};

constexpr int kKeyRole = MainWindow::kNodeKeyRole;
constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 480;

}  // namespace

QMenu* MainWindow::topMenu(const char* name, bool visible) {
    QMenu* m = menuBar()->addMenu(QString());
    m->setObjectName(name);
    m->menuAction()->setVisible(visible);
    return m;
}

QAction* MainWindow::item(QMenu* menu, const char* name, bool visible) {
    QAction* a = menu->addAction(QString());
    a->setObjectName(name);
    a->setVisible(visible);
    return a;
}

void MainWindow::separator(QMenu* menu, const char* name, bool visible) {
    QAction* a = menu->addSeparator();
    a->setObjectName(name);
    a->setVisible(visible);
}

QAction* MainWindow::action(const char* name) const { return findChild<QAction*>(name); }

void MainWindow::buildMenus() {
    QMenu* file = topMenu("mnuFile");
    QAction* a = item(file, "mnuFileNew");
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(a, &QAction::triggered, this, &MainWindow::newDocument);
    a = item(file, "mnuFileOpen");
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(a, &QAction::triggered, this, &MainWindow::openDocument);
    connect(item(file, "mnuFileSave"), &QAction::triggered, this, &MainWindow::saveDocument);
    connect(item(file, "mnuFileSaveAs"), &QAction::triggered, this, [this] {
        commitPendingEdits();
        FileSaveAs(ctx_, *this);
    });
    separator(file, "mnuFileBar0");
    QAction* print = item(file, "mnuFilePrint");
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(print, &QAction::triggered, this, [this] {
        commitPendingEdits();
        PrintCardWithDialog(ctx_, this);
    });
    connect(item(file, "mnuFilePrintPreview"), &QAction::triggered, this, [this] {
        commitPendingEdits();
        PreviewCard(ctx_, this);
    });
    separator(file, "mnuFileBar1");
    QAction* exit = item(file, "mnuFileExit");
    connect(exit, &QAction::triggered, this, &QWidget::close);
    buildFileComforts(file, exit);

    item(topMenu("mnuModel", false), "mnuModelInfo");
    QMenu* band = topMenu("MnuBand", false);
    item(band, "MnuCheckRadioBand");
    item(band, "MnuFrequencyCheck");

    QMenu* edit = topMenu("mnuEdit");
    QAction* undo = item(edit, "mnuUndo");
    undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    connect(undo, &QAction::triggered, this, [this] {
        commitPendingEdits();
        history_->stack().undo();
    });
    QAction* redo = item(edit, "mnuRedo");
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(redo, &QAction::triggered, this, [this] {
        commitPendingEdits();
        history_->stack().redo();
    });
    separator(edit, "mnuEditBarUndo");
    for (const ChannelCommandInfo& info : kChannelCommands) {
        if (info.separatorBefore) {
            separator(edit, "mnuEditBarFill");
        }
        QAction* a = item(edit, info.menuName);
        a->setEnabled(false);
        const ChannelCommand c = info.command;
        connect(a, &QAction::triggered, this, [this, c] {
            if (ChannelWindow* window = activeChannelWindow()) {
                window->command(c)->trigger();
            }
        });
    }
    separator(edit, "mnuEditBarChannels");
    connect(item(edit, "mnuChannelInfo"), &QAction::triggered, this,
            [this] { showEditor("ChannelWindow"); });
    separator(edit, "mnuEditBar0");
    connect(item(edit, "mnuTVChannel"), &QAction::triggered, this,
            [this] { showEditor("WeatherWindow"); });
    connect(item(edit, "mnuOptFeature"), &QAction::triggered, this,
            [this] { showEditor("OptionsWindow"); });
    connect(item(edit, "mnuToneTips"), &QAction::triggered, this,
            [this] { showEditor("RogerBeepWindow"); });
    for (const char* hidden : {"mnuKeyAssignm", "mnuScanInfo"}) {
        item(edit, hidden, false);
    }
    separator(edit, "mnuEditBar1", false);
    item(edit, "mnuDTMF", false);
    separator(edit, "mnuEditBar2", false);
    for (const char* hidden : {"mnuFleetSync", "mnuTestFre", "mnuEmbeddedMsg"}) {
        item(edit, hidden, false);
    }
    connect(item(edit, "mnuEMG", false), &QAction::triggered, this,
            &MainWindow::readEmergencyChannelsFromRadio);

    QMenu* program = topMenu("mnuProgram");
    connect(item(program, "mnuReadFromRadio"), &QAction::triggered, this,
            &MainWindow::readFromRadio);
    connect(item(program, "mnuWriteToRadio"), &QAction::triggered, this,
            &MainWindow::writeToRadio);
    item(program, "mnuTest", false);
    connect(item(program, "mnuMWriteToRadio", false), &QAction::triggered, this,
            &MainWindow::batchWrite);

    QMenu* tools = topMenu("mnuTools", false);
    connect(item(tools, "mnuRadioInfo"), &QAction::triggered, this,
            [this] { radio_->identifyRadio(); });
    item(tools, "mnuSetRadioInfo");

    QMenu* set = topMenu("mnuSet");
    connect(item(set, "mnuComm"), &QAction::triggered, this, &MainWindow::choosePort);
    connect(item(set, "mnuLanguage"), &QAction::triggered, this, &MainWindow::chooseLanguage);
    connect(item(set, "MnuInitial"), &QAction::triggered, this, [this] {
        commitPendingEdits();
        InitialSetting(ctx_, *this);
    });
    // Its two band items are hidden, which leaves the command itself clickable.
    for (const char* hidden : {"MnuInitialBand1", "MnuInitialBand2"}) {
        auto* a = new QAction(this);
        a->setObjectName(hidden);
        a->setVisible(false);
    }

    QMenu* view = topMenu("mnuView");
    QAction* tree = item(view, "mnuTreeView");
    tree->setCheckable(true);
    tree->setChecked(true);
    connect(tree, &QAction::toggled, this, [this](bool on) { navigationPanel_->setVisible(on); });
    separator(view, "mnuViewBar0");
    QAction* bar = item(view, "mnuViewToolbar");
    bar->setCheckable(true);
    bar->setChecked(true);
    connect(bar, &QAction::toggled, this, [this](bool on) { toolBar_->setVisible(on); });
    QAction* status = item(view, "mnuViewStatusBar");
    status->setCheckable(true);
    status->setChecked(true);
    connect(status, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });

    QMenu* window = topMenu("mnuWindow");
    connect(item(window, "mnuWindowCascade"), &QAction::triggered, mdi_,
            &QMdiArea::cascadeSubWindows);
    for (const char* tile : {"mnuWindowTileHorizontal", "mnuWindowTileVertical"}) {
        connect(item(window, tile, false), &QAction::triggered, mdi_,
                &QMdiArea::tileSubWindows);
    }
    item(window, "mnuWindowArrangeIcons", false);
    separator(window, "mnuWindowBar0");
    connect(item(window, "mnuCloseAll"), &QAction::triggered, this,
            [this] { CloseChildWindows(mdi_); });
    separator(window, "mnuWindowBar1", false);
    connect(window, &QMenu::aboutToShow, this, &MainWindow::updateWindowList);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &MainWindow::editorActivated);

    QMenu* help = topMenu("mnuHelp");
    connect(item(help, "mnuHelpTopic"), &QAction::triggered, this,
            [this] { ShowGuide(ctx_, this); });
    separator(help, "mnuHelpBar0");
    connect(item(help, "mnuHelpAbout"), &QAction::triggered, this,
            &MainWindow::showAbout);
}

void MainWindow::buildToolbar() {
    toolBar_ = addToolBar(QString());
    toolBar_->setObjectName("toolBar");
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(24, 24));
    for (const ToolButton& b : kToolButtons) {
        QAction* a = nullptr;
        if (!b.key) {
            a = toolBar_->addSeparator();
        } else {
            const QString key = QString::fromUtf8(b.key);
            a = toolBar_->addAction(ToolbarIcon(key), QString());
            a->setData(key);
            connect(a, &QAction::triggered, this, [this, key] { onToolClicked(key); });
        }
        a->setObjectName(b.name);
        a->setVisible(b.visible);
    }
}

QMenu* MainWindow::createPopupMenu() {
    // Qt's own entry would hide the toolbar behind View -> Toolbar's back;
    // the View menu's command is the one switch.
    auto* menu = new QMenu(this);
    menu->setObjectName("toolBarMenu");
    menu->addAction(action("mnuViewToolbar"));
    return menu;
}

void MainWindow::applyTexts() {
    const int lang = ctx_.lang();
    // Qt's own buttons and file dialogs follow the program's language.
    ApplyQtTranslations(lang);
    updateStatusPanels();
    updateBackground();
    showCaption();
    for (const MenuText& m : kMenuTexts) {
        const QString text = q((*m.text)(lang));
        if (auto* menu = findChild<QMenu*>(m.name)) {
            menu->setTitle(text);
        } else if (QAction* a = action(m.name)) {
            a->setText(text);
        }
    }
    action("mnuToneTips")->setText(q(texts::NumberedText(10221, lang)));
    // The keys work in the channel grid; the menu names them.
    for (const ChannelCommandInfo& info : kChannelCommands) {
        QString text = q((*info.text)(lang));
        if (info.key != QKeySequence::UnknownKey) {
            text += u'\t' + QKeySequence(info.key).toString(QKeySequence::NativeText);
        }
        action(info.menuName)->setText(text);
    }
    updateUndoTexts();
    showRecentFiles();
    // Small enough for a small screen, large enough for the menus on one line
    // and some of the area beside the tree.
    setMinimumSize(std::max(kMinimumWidth, menuBar()->sizeHint().width()), kMinimumHeight);
    navigationTitle_->setText(q(texts::TxtMain_TreeTitle(lang)));
    for (QAction* a : toolBar_->actions()) {
        const QString key = a->data().toString();
        for (const ToolButton& b : kToolButtons) {
            if (b.key && b.menu && key == QString::fromUtf8(b.key)) {
                a->setToolTip(WithoutAccelerator(action(b.menu)->text()));
                a->setText(a->toolTip());
            }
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
        {"N1", WithoutAccelerator(action("mnuChannelInfo")->text())},
        {"N13", WithoutAccelerator(action("mnuTVChannel")->text())},
        {"N2", WithoutAccelerator(action("mnuOptFeature")->text())},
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

void MainWindow::onToolClicked(const QString& key) {
    // Toolbar buttons and shortcuts take no focus, so the grid editor would
    // keep its typed frequency out of the document.
    commitPendingEdits();
    if (key == QString::fromUtf8("新建")) {
        loadNewDocument();
    } else if (key == QString::fromUtf8("打开")) {
        openDocument();
    } else if (key == QString::fromUtf8("保存")) {
        saveDocument();
    } else if (key == QString::fromUtf8("打印")) {
        PreviewCard(ctx_, this);
    } else if (key == "ReadRadio") {
        readFromRadio();
    } else if (key == "CommSet") {
        choosePort();
    } else if (key == "WriteRadio") {
        writeToRadio();
    } else if (key == "MWriteRadio") {
        batchWrite();
    } else if (key == "About") {
        showAbout();
    }
}

void MainWindow::updateUndoTexts() {
    if (!history_) {
        return;
    }
    const int lang = ctx_.lang();
    const QUndoStack& stack = history_->stack();
    QAction* undo = action("mnuUndo");
    QAction* redo = action("mnuRedo");
    undo->setEnabled(stack.canUndo());
    redo->setEnabled(stack.canRedo());
    undo->setText(stack.canUndo()
                      ? q(texts::TxtMain_mnuUndoStep(lang)).arg(stack.undoText())
                      : q(texts::TxtMain_mnuUndo(lang)));
    redo->setText(stack.canRedo()
                      ? q(texts::TxtMain_mnuRedoStep(lang)).arg(stack.redoText())
                      : q(texts::TxtMain_mnuRedo(lang)));
}

}  // namespace halvoric
