/*
 * Builds the main frame and routes its commands. Menus, toolbar actions and panels are created
 * with object names and empty texts. ApplyMainTexts later fills every caption by looking those
 * names up, so a name in a table must match one created in buildMenus or buildToolbar. Most
 * document and radio commands first commit values still being typed in the editors, then call a
 * document function, the RadioController or a dialog. Commands that replace the document first
 * record their caption through replacingBy. The DocumentListener callbacks pass saves,
 * replacements and edits to DocumentHistory, whose undo stack drives the Undo and Redo captions.
 */
#include "ui/mainwindow/frmMain.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include "engine/document/context.h"
#include "engine/document/helpers.h"
#include "engine/text/texts.h"
#include "ui/channels/frmCommChInfo.h"
#include "ui/broadcast/FrmTVCH.h"
#include "ui/options/OptionsWindow.h"
#include "ui/mainwindow/LanguageWindow.h"
#include "ui/mainwindow/qt_translations.h"
#include "ui/mainwindow/toolbar_icons.h"
#include "ui/mainwindow/window_helpers.h"
#include "ui/rogerbeep/RogerBeepWindow.h"

namespace halvoric {

namespace {


// Menu captions from the text tables; mnuToneTips takes a numbered text instead.
struct MenuText {
    // Object name of a QMenu or QAction created in buildMenus; ApplyMainTexts tries it as a menu
    // first, then as an action.
    const char* name;
    // Per-language text, called with the current language index.
    const TextEntry* text;
};
// ApplyMainTexts skips names found neither as a menu nor as an action. Undo and Redo are left out
// because updateUndoTexts sets their captions from the undo stack.
const MenuText kMenuTexts[] = {
    {"mnuFile", &texts::TxtMain_mnuFile},
    {"mnuFileNew", &texts::TxtMain_mnuFileNew},
    {"mnuImportCsv", &texts::TxtMain_mnuImportCsv},
    {"mnuExportCsv", &texts::TxtMain_mnuExportCsv},
    {"mnuFileOpen", &texts::TxtMain_mnuFileOpen},
    {"mnuFileSave", &texts::TxtMain_mnuFileSave},
    {"mnuFileSaveAs", &texts::TxtMain_mnuFileSaveAs},
    {"mnuFilePrint", &texts::TxtMain_mnuFilePrint},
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
    {"mnuHelpAbout", &texts::TxtMain_mnuHelpAbout},
};

// Toolbar buttons by position: key, the menu command whose caption is the
// tooltip (none for separators), visible.
struct ToolButton {
    // Key kept in the action's data and passed to ToolbarIcon; tbToolBar_ButtonClick and the
    // tooltip loop in ApplyMainTexts match on it. Null marks a separator.
    const char* key;
    // Object name of the menu action whose caption becomes the button's tooltip and text.
    const char* menu;
    bool visible;
};
// Positions count separators too and become the object names tbToolBar_1 to tbToolBar_13. The
// batch-write button is eleventh, so it is tbToolBar_11, the name the constructor shows it by;
// inserting or removing an entry shifts that name.
const ToolButton kToolButtons[] = {
    {"新建", "mnuFileNew", true},
    {"打开", "mnuFileOpen", true},
    {"保存", "mnuFileSave", true},
    {nullptr, nullptr, true},
    {"打印", "mnuFilePrint", true},
    {nullptr, nullptr, true},
    {"ReadRadio", "mnuReadFromRadio", true},
    {"CommSet", "mnuComm", true},
    {"WriteRadio", "mnuWriteToRadio", true},
    {nullptr, nullptr, true},
    {"MWriteRadio", "mnuMWriteToRadio", false},
    {nullptr, nullptr, true},
    {"About", "mnuHelpAbout", true},
};

// Tree items keep their node key in this data role, the same one the panel code in
// frmMain_frame.cpp reads.
constexpr int kKeyRole = frmMain::kNodeKeyRole;
// Floor of the frame's minimum width; ApplyMainTexts raises it to the menu bar's width when the
// translated menus need more.
constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 480;

}  // namespace

frmMain::frmMain(Context& ctx, Options options, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), options_(std::move(options)) {
    setObjectName("frmMain");
    setWindowIcon(ProgramIcon());
    moveTree_ = false;
    // Position and size come from settings before any child is built; restoreGeometryFromSettings
    // converts them from twips.
    restoreGeometryFromSettings();

    // Created before buildMenus, which connects the Window menu's tiling and the activation signal
    // to this area.
    mdi_ = new QMdiArea;
    mdi_->setObjectName("mdiArea");
    // A child window larger than the area stays reachable.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without makePort no backend is set, and the radio commands then have no port to open.
    radio_ = std::make_unique<RadioController>(ctx_, *this, this);
    if (options_.makePort) {
        radio_->setBackend(options_.makePort());
    }

    // The panel and status bar must exist before ApplyMainTexts, which writes to Label1_ and
    // dereferences status labels it finds by name.
    buildMenus();
    buildToolbar();
    buildPanel();
    buildStatusBar();

    // The navigation panel sits on the left at its fixed width, and the MDI area takes all the
    // remaining width (stretch 1).
    auto* central = new QWidget;
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(Picture1_);
    row->addWidget(mdi_, 1);
    setCentralWidget(central);

    TimerWrite_.setObjectName("TimerWrite");
    // One-shot 20 ms timer. mnuWriteToRadio_Click only starts it, so the write begins from the
    // event loop after the click handler has returned. A second start within 20 ms restarts the
    // wait and gives one write.
    TimerWrite_.setSingleShot(true);
    TimerWrite_.setInterval(20);
    connect(&TimerWrite_, &QTimer::timeout, this, &frmMain::TimerWrite_Timer);
    // Ticks once per second to refresh the date and time panels.
    clock_.setInterval(1000);
    connect(&clock_, &QTimer::timeout, this, &frmMain::updateClock);
    clock_.start();

    // Fleet programming shows the batch command that is otherwise hidden.
    if (options_.batchWrite) {
        action("mnuMWriteToRadio")->setVisible(true);
        action("tbToolBar_11")->setVisible(true);
    }

    // Registers for captionChanged and documentEdited; the destructor unregisters before anything
    // else.
    ctx_.doc.addListener(this);
    // Captions come before the tree, because BuildTree copies menu captions and Label1_'s text.
    ApplyMainTexts();
    BuildTree();
    LoadNewDoc();
    // The document the program starts with is where undo stops.
    history_ = std::make_unique<DocumentHistory>(ctx_);
    // Every push, undo or redo moves the index, which refreshes the Undo/Redo captions and their
    // enabled state.
    connect(&history_->stack(), &QUndoStack::indexChanged, this, &frmMain::updateUndoTexts);
    // Restoring a whole document closes and reopens the windows; any other step only reloads the
    // open editors.
    connect(history_.get(), &DocumentHistory::restored, this, &frmMain::historyRestored);
    updateUndoTexts();
}

// Removing the listener first keeps document notifications away from a frame that is being torn
// down.
frmMain::~frmMain() {
    ctx_.doc.removeListener(this);
    // Child windows talk to the document; they go before the frame does.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        delete sub;
    }
}

// Top menus get an empty title here, and ApplyMainTexts sets it through kMenuTexts by object name.
// Hiding the menu's action removes it from the menu bar, but findChild still reaches it.
QMenu* frmMain::topMenu(const char* name, bool visible) {
    QMenu* m = menuBar()->addMenu(QString());
    m->setObjectName(name);
    m->menuAction()->setVisible(visible);
    return m;
}

// Items follow the same pattern: the object name now, the caption later.
QAction* frmMain::item(QMenu* menu, const char* name, bool visible) {
    QAction* a = menu->addAction(QString());
    a->setObjectName(name);
    a->setVisible(visible);
    return a;
}

void frmMain::separator(QMenu* menu, const char* name, bool visible) {
    QAction* a = menu->addSeparator();
    a->setObjectName(name);
    a->setVisible(visible);
}

// Searches all descendants, including toolbar actions and actions owned by the frame that sit in
// no menu. It returns null for an unknown name, and most callers dereference the result, so the
// name must exist.
QAction* frmMain::action(const char* name) const { return findChild<QAction*>(name); }

// Hidden entries are still created, so lookups by name, such as the batch-write one in the
// constructor, find them.
void frmMain::buildMenus() {
    QMenu* file = topMenu("mnuFile");
    QAction* a = item(file, "mnuFileNew");
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(a, &QAction::triggered, this, &frmMain::mnuFileNew_Click);
    a = item(file, "mnuFileOpen");
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // Open commits typed values and names the coming replacement before FileOpen runs, so undoing
    // the open carries this command's caption.
    connect(a, &QAction::triggered, this, [this] {
        commitPendingEdits();
        replacingBy("mnuFileOpen");
        FileOpen(ctx_, *this);
    });
    connect(item(file, "mnuFileSave"), &QAction::triggered, this, [this] {
        commitPendingEdits();
        FileSave(ctx_, *this);
    });
    connect(item(file, "mnuFileSaveAs"), &QAction::triggered, this, [this] {
        commitPendingEdits();
        FileSaveAs(ctx_, *this);
    });
    separator(file, "mnuFileBar0");
    item(file, "mnuFilePrint", false);
    separator(file, "mnuFileBar1", false);
    QAction* exit = item(file, "mnuFileExit");
    // Goes through closeEvent, so exiting can be refused just like closing the window.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    buildFileComforts(file, exit);

    item(topMenu("mnuModel", false), "mnuModelInfo");
    QMenu* band = topMenu("MnuBand", false);
    item(band, "MnuCheckRadioBand");
    item(band, "MnuFrequencyCheck");

    QMenu* edit = topMenu("mnuEdit");
    QAction* undo = item(edit, "mnuUndo");
    undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    // Committing first brings a value still being typed into the document before the stack steps,
    // so undo starts from what the user sees.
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
    connect(item(edit, "mnuChannelInfo"), &QAction::triggered, this,
            [this] { showEditor("frmCommChInfo"); });
    separator(edit, "mnuEditBar0");
    connect(item(edit, "mnuTVChannel"), &QAction::triggered, this,
            [this] { showEditor("FrmTVCH"); });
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
            &frmMain::ReadRMGDataFromRadio);

    QMenu* program = topMenu("mnuProgram");
    connect(item(program, "mnuReadFromRadio"), &QAction::triggered, this,
            &frmMain::mnuReadFromRadio_Click);
    connect(item(program, "mnuWriteToRadio"), &QAction::triggered, this,
            &frmMain::mnuWriteToRadio_Click);
    item(program, "mnuTest", false);
    connect(item(program, "mnuMWriteToRadio", false), &QAction::triggered, this,
            &frmMain::mnuMWriteToRadio_Click);

    QMenu* tools = topMenu("mnuTools", false);
    connect(item(tools, "mnuRadioInfo"), &QAction::triggered, this,
            [this] { radio_->RadioInfo(); });
    item(tools, "mnuSetRadioInfo");

    QMenu* set = topMenu("mnuSet");
    connect(item(set, "mnuComm"), &QAction::triggered, this, &frmMain::mnuComm_Click);
    connect(item(set, "mnuLanguage"), &QAction::triggered, this, &frmMain::mnuLanguage_Click);
    connect(item(set, "MnuInitial"), &QAction::triggered, this, [this] {
        commitPendingEdits();
        replacingBy("MnuInitial");
        InitialSetting(ctx_, *this);
    });
    // Its two band items are hidden, which leaves the command itself clickable.
    for (const char* hidden : {"MnuInitialBand1", "MnuInitialBand2"}) {
        // Owned by the frame but added to no menu; they exist only to be found by name.
        auto* a = new QAction(this);
        a->setObjectName(hidden);
        a->setVisible(false);
    }

    QMenu* view = topMenu("mnuView");
    QAction* tree = item(view, "mnuTreeView");
    tree->setCheckable(true);
    tree->setChecked(true);
    // The panel's own hide button unchecks this action, so both ways of hiding the panel pass
    // through this toggle.
    connect(tree, &QAction::toggled, this, [this](bool on) { Picture1_->setVisible(on); });
    separator(view, "mnuViewBar0");
    QAction* bar = item(view, "mnuViewToolbar");
    bar->setCheckable(true);
    bar->setChecked(true);
    connect(bar, &QAction::toggled, this, [this](bool on) { tbToolBar_->setVisible(on); });
    QAction* status = item(view, "mnuViewStatusBar");
    status->setCheckable(true);
    status->setChecked(true);
    connect(status, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });

    QMenu* window = topMenu("mnuWindow");
    connect(item(window, "mnuWindowCascade"), &QAction::triggered, this, &frmMain::Cascade);
    for (const char* tile : {"mnuWindowTileHorizontal", "mnuWindowTileVertical"}) {
        // Both hidden tile commands call the same tileSubWindows.
        connect(item(window, tile, false), &QAction::triggered, mdi_,
                &QMdiArea::tileSubWindows);
    }
    item(window, "mnuWindowArrangeIcons", false);
    separator(window, "mnuWindowBar0");
    connect(item(window, "mnuCloseAll"), &QAction::triggered, this,
            [this] { CloseAll(*this); });
    separator(window, "mnuWindowBar1", false);
    // The open-window list is rebuilt each time the menu opens and each time another editor
    // becomes active.
    connect(window, &QMenu::aboutToShow, this, &frmMain::updateWindowList);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &frmMain::editorActivated);

    QMenu* help = topMenu("mnuHelp");
    item(help, "mnuHelpTopic", false);
    separator(help, "mnuHelpBar0", false);
    connect(item(help, "mnuHelpAbout"), &QAction::triggered, this,
            &frmMain::mnuHelpAbout_Click);
}

// Each keyed button stores its key in data() and gets its caption later in ApplyMainTexts. The
// click handler captures the key by value.
void frmMain::buildToolbar() {
    tbToolBar_ = addToolBar(QString());
    tbToolBar_->setObjectName("tbToolBar");
    tbToolBar_->setMovable(false);
    tbToolBar_->setIconSize(QSize(24, 24));
    // Counts separators as well, which gives the 1-based names that kToolButtons relies on.
    int position = 0;
    for (const ToolButton& b : kToolButtons) {
        ++position;
        QAction* a = nullptr;
        if (!b.key) {
            a = tbToolBar_->addSeparator();
        } else {
            const QString key = QString::fromUtf8(b.key);
            a = tbToolBar_->addAction(ToolbarIcon(key), QString());
            a->setData(key);
            connect(a, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
        }
        a->setObjectName(QString("tbToolBar_%1").arg(position));
        a->setVisible(b.visible);
    }
}

// Relabels everything for ctx_.lang(). Menu texts must be set before the toolbar loop, which
// copies them as tooltips. They must also be set before the minimum width is taken from the menu
// bar's size hint.
void frmMain::ApplyMainTexts() {
    const int lang = ctx_.lang();
    // Qt's own buttons and file dialogs follow the program's language.
    ApplyQtTranslations(lang);
    updateStatusPanels();
    // The background picture depends on the language index, so it is recomposed here.
    LoadBKPic();
    SetMainCaption(MainCaption(ctx_));
    // A name that matches neither a menu nor an action is skipped.
    for (const MenuText& m : kMenuTexts) {
        const QString text = q((*m.text)(lang));
        if (auto* menu = findChild<QMenu*>(m.name)) {
            menu->setTitle(text);
        } else if (QAction* a = action(m.name)) {
            a->setText(text);
        }
    }
    // mnuToneTips has no table entry; its caption is numbered text 10221.
    action("mnuToneTips")->setText(q(texts::NumberedText(10221, lang)));
    updateUndoTexts();
    showRecentFiles();
    // Small enough for a small screen, large enough for the menus on one line
    // and some of the area beside the tree.
    setMinimumSize(std::max(kMinimumWidth, menuBar()->sizeHint().width()), kMinimumHeight);
    Label1_->setText(q(texts::TxtMain_TreeTitle(lang)));
    // Separators carry no key and match nothing. A keyed button takes its menu command's caption
    // as both tooltip and text.
    for (QAction* a : tbToolBar_->actions()) {
        const QString key = a->data().toString();
        for (const ToolButton& b : kToolButtons) {
            if (b.key && b.menu && key == QString::fromUtf8(b.key)) {
                a->setToolTip(WithoutAccelerator(action(b.menu)->text()));
                a->setText(a->toolTip());
            }
        }
    }
}

// Texts first, then the tree, whose labels copy the new menu captions.
void frmMain::Change_Language() {
    ApplyMainTexts();
    BuildTree();
}

// Rebuilt from scratch on each language change. The root's key, N0, is not in kEditorNodes, so
// clicking the root opens nothing.
void frmMain::BuildTree() {
    TreeView1_->clear();
    auto* root = new QTreeWidgetItem(TreeView1_, {Label1_->text()});
    root->setData(0, kKeyRole, "N0");
    // Each child's caption is its Edit menu command's caption, except N12, which uses numbered
    // text 12014. The keys must match kEditorNodes.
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
    // clear() dropped the selection, so the active editor's node is highlighted again.
    editorActivated(mdi_->activeSubWindow());
}

// Looks the key up in kEditorNodes; an unknown key, such as the root's N0, does nothing.
void frmMain::TreeView1_NodeClick(const QString& key) {
    for (const EditorNode& node : kEditorNodes) {
        if (key == node.key) {
            showEditor(node.window);
        }
    }
}

void frmMain::tbToolBar_ButtonClick(const QString& key) {
    // Toolbar buttons and shortcuts take no focus, so the grid editor would
    // keep its typed frequency out of the document.
    commitPendingEdits();
    // Same commands as the menus. Save calls no replacingBy because it keeps the same document.
    if (key == QString::fromUtf8("新建")) {
        replacingBy("mnuFileNew");
        LoadNewDoc();
    } else if (key == QString::fromUtf8("打开")) {
        replacingBy("mnuFileOpen");
        FileOpen(ctx_, *this);
    } else if (key == QString::fromUtf8("保存")) {
        FileSave(ctx_, *this);
    } else if (key == "ReadRadio") {
        mnuReadFromRadio_Click();
    } else if (key == "CommSet") {
        mnuComm_Click();
    } else if (key == "WriteRadio") {
        mnuWriteToRadio_Click();
    } else if (key == "MWriteRadio") {
        mnuMWriteToRadio_Click();
    } else if (key == "About") {
        mnuHelpAbout_Click();
    }
}

// Any name other than the first three builds an FrmTVCH, so callers pass one of the four window
// names in kEditorNodes.
void frmMain::showEditor(const QString& name) {
    ShowChildWindow(mdi_, name, [&]() -> QWidget* {
        if (name == "frmCommChInfo") {
            return new frmCommChInfo(ctx_);
        }
        if (name == "OptionsWindow") {
            return new OptionsWindow(ctx_);
        }
        if (name == "RogerBeepWindow") {
            return new RogerBeepWindow(ctx_);
        }
        return new FrmTVCH(ctx_);
    });
}

// The free function of the same name takes this frame as its DocumentWindows.
void frmMain::LoadNewDoc() { halvoric::LoadNewDoc(ctx_, *this); }

void frmMain::CloseChildWindows() { halvoric::CloseChildWindows(mdi_); }

void frmMain::ShowChannelWindow() { showEditor("frmCommChInfo"); }

void frmMain::SetMainCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void frmMain::Cascade() { mdi_->cascadeSubWindows(); }

// Status panel 2 shows the frequency-range text, so it is refreshed along with the caption.
void frmMain::captionChanged() {
    SetMainCaption(MainCaption(ctx_));
    updateStatusPanels();
}

void frmMain::ReadRMGDataFromRadio() { radio_->ReadRMGDataFromRadio(); }

void frmMain::commitPendingEdits() { CommitPendingEdits(mdi_); }

// Names the replacement before FileNew, so its undo step carries the New command's caption.
void frmMain::mnuFileNew_Click() {
    commitPendingEdits();
    replacingBy("mnuFileNew");
    FileNew(ctx_, *this);
}

// A read replaces the document, so it too is named as an undo step before it starts.
void frmMain::mnuReadFromRadio_Click() {
    commitPendingEdits();
    replacingBy("mnuReadFromRadio");
    radio_->ReadFromRadio();
}

// Stores the action's caption in the current language, and documentReplaced hands it to the
// history. It must run before the call that replaces the document.
void frmMain::replacingBy(const char* actionName) {
    replacingBy_ = WithoutAccelerator(action(actionName)->text());
}

// history_ stays null until the end of the constructor, hence the guard here and in the other two
// callbacks.
void frmMain::documentSaved() {
    if (history_) {
        history_->resync();
    }
    rememberRecent(QString::fromStdString(ctx_.doc.CurFileName));
    // Status note: the saved-message text with the file's name filled in.
    announce(q(FillArgs(texts::TxtStatusSaved(ctx_.lang()), {FileNameOf(ctx_.doc.CurFileName)})));
}

void frmMain::documentReplaced() {
    if (history_) {
        history_->replaced(replacingBy_);
    }
}

void frmMain::documentEdited(const std::string& what, const std::string& control) {
    if (history_) {
        history_->edited(QString::fromStdString(what), QString::fromStdString(control));
    }
}

// whole is true when the step swapped in an entire document; any other step only reloads the open
// editors.
void frmMain::historyRestored(bool whole) {
    if (whole) {
        // As after a load: every window shows the other document.
        CloseChildWindows();
        ShowChannelWindow();
        SetMainCaption(MainCaption(ctx_));
        Change_Language();
        Cascade();
        return;
    }
    refreshEditors();
}

// Windows that are not a PendingEditWindow are left alone. The object name is read before close so
// that the same editor can be reopened.
void frmMain::refreshEditors() {
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        auto* editor = dynamic_cast<PendingEditWindow*>(sub->widget());
        if (editor && !editor->refreshFromDocument()) {
            // A window that cannot show the document again opens anew.
            const QString name = sub->widget()->objectName();
            sub->close();
            showEditor(name);
        }
    }
    // Runs once after the loop, so the caption and status panels follow the restored document.
    captionChanged();
}

// ApplyMainTexts calls this during the constructor before the history exists, hence the early
// return. When a step is available, the caption is the step template with its lowest placeholder
// filled by the stack's step text. Otherwise the action shows the plain caption and is disabled.
void frmMain::updateUndoTexts() {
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

// Commits now, but the write itself waits for TimerWrite_.
void frmMain::mnuWriteToRadio_Click() {
    commitPendingEdits();
    TimerWrite_.start();
}

// Runs when TimerWrite_ fires, 20 ms after its last start.
void frmMain::TimerWrite_Timer() { radio_->WriteToRadio(); }

// Asks how many radios to write, from 1 to 9999 with a default of 1, using localized buttons;
// Cancel writes nothing.
void frmMain::mnuMWriteToRadio_Click() {
    commitPendingEdits();
    const int lang = ctx_.lang();
    QInputDialog input(this);
    input.setObjectName("BatchSet");
    input.setWindowTitle(q(texts::TxtBatchSet(lang)));
    input.setLabelText(q(texts::TxtRadioCount(lang)));
    input.setInputMode(QInputDialog::IntInput);
    input.setIntRange(1, 9999);
    input.setIntValue(1);
    input.setOkButtonText(q(texts::TxtOK(lang)));
    input.setCancelButtonText(q(texts::TxtCancel(lang)));
    if (input.exec() == QDialog::Accepted) {
        radio_->MWriteToRadio(input.intValue());
    }
}

// The status panels are refreshed whether or not the dialog was accepted, since the port panel
// shows the current port.
void frmMain::mnuComm_Click() {
    PortWindow window(ctx_, options_.ports, this, options_.describePort);
    window.exec();
    updateStatusPanels();
}

void frmMain::mnuLanguage_Click() {
    LanguageWindow window(ctx_, this);
    window.exec();
    // The frame is active again once the modal window is gone.
    Form_Activate();
}

// Any language other than English opens the Chinese window.
void frmMain::mnuHelpAbout_Click() {
    AboutWindow about(ctx_, ctx_.doc.LangIdx == kEnglish ? kEnglish : kChinese, options_.sysInfo,
                      this);
    about.exec();
}

// AppliedLangIdx remembers the last language applied, and while it equals LangIdx every activation
// returns at once. For example, LangIdx 1 with AppliedLangIdx 0 records 1, relabels, closes all
// editors, reopens the channel window and cascades; the next activation then does nothing.
void frmMain::Form_Activate() {
    Document& d = ctx_.doc;
    if (d.LangIdx == d.AppliedLangIdx) {
        return;
    }
    d.AppliedLangIdx = d.LangIdx;
    Change_Language();
    CloseAll(*this);
    ShowChannelWindow();
    Cascade();
}

// Each time the frame becomes active, a language chosen elsewhere is applied.
void frmMain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        Form_Activate();
    }
}

// Commits first, so CloseQuery works on a document that includes values still being typed.
void frmMain::closeEvent(QCloseEvent* e) {
    commitPendingEdits();
    // A read or write in progress ends through its own window first.
    if (radio_->progressWindow() || radio_->batchWindow() || !CloseQuery(ctx_, *this)) {
        e->ignore();
        return;
    }
    // A minimized frame's position and size are not written, so the last stored ones remain.
    if (!isMinimized()) {
        storeGeometryToSettings();
    }
    e->accept();
}

}  // namespace halvoric
