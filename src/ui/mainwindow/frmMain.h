#pragma once

// The frame window: menus, toolbar, status bar, navigation tree with its
// splitter, the tiled background and the MDI area of the editor windows. It
// dispatches commands; the document commands live in core/lifecycle and the
// radio commands in RadioController.

#include <functional>
#include <memory>

#include <QImage>
#include <QMainWindow>
#include <QTimer>

#include "engine/document/lifecycle.h"
#include "ui/mainwindow/DocumentHistory.h"
#include "ui/progress/RadioController.h"
#include "ui/mainwindow/AboutWindow.h"
#include "ui/mainwindow/PortWindow.h"

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace halvoric {

// Window positions are kept in twips; 15 twips make one device-independent pixel.
inline constexpr int kTwipsPerPixel = 15;

class frmMain : public QMainWindow, public DocumentWindows, public DocumentListener {
    Q_OBJECT
public:
    // The outside pieces a test replaces.
    struct Options {
        PortLister ports = SystemPortLister();
        PortDescriber describePort = SystemPortDescriber();
        SysInfoFinder sysInfo = SystemInfoFinder();
        // The radio port; none leaves every radio command unable to open it.
        std::function<std::unique_ptr<PortBackend>()> makePort;
        // Offers the batch write (menu and toolbar) for fleet programming.
        bool batchWrite = false;
    };

    frmMain(Context& ctx, Options options, QWidget* parent = nullptr);
    explicit frmMain(Context& ctx) : frmMain(ctx, Options{}) {}
    ~frmMain() override;

    // Public methods other windows use.
    void Change_Language() override;
    void LoadBKPic();
    void LoadNewDoc();
    void ReadRMGDataFromRadio();

    // DocumentWindows
    void CloseChildWindows() override;
    void ShowChannelWindow() override;
    void ApplyMainTexts() override;
    void SetMainCaption(const std::string& caption) override;
    void Cascade() override;

    void documentSaved() override;
    void documentReplaced() override;
    void documentOpened(const std::string& path) override;

    // File comforts: the recent files (newest first), opening a dropped
    // file, channels as CSV.
    static QStringList RecentFiles();
    void openRecent(int index);
    void importCsv();
    void exportCsv();

    // DocumentListener: the channel window switched the band; an editor
    // changed the document.
    void captionChanged() override;
    void documentEdited(const std::string& what, const std::string& control) override;

    DocumentHistory& history() { return *history_; }

    void BuildTree();
    // Re-labels everything and reopens the channel window after a language change.
    void Form_Activate();
    // A toolbar button by its key; unknown keys do nothing.
    void tbToolBar_ButtonClick(const QString& key);
    // Puts values still being typed in the editor windows into the document.
    void commitPendingEdits();
    void TreeView1_NodeClick(const QString& key);
    // Splitter, x relative to the handle in pixels.
    void CommandMove_MouseDown() { moveTree_ = true; }
    void CommandMove_MouseMove(int x);
    void CommandMove_MouseUp() { moveTree_ = false; }

    // Opens (or focuses) an editor child window by its window name.
    void showEditor(const QString& name);
    // The tree's nodes of the editor windows.
    struct EditorNode {
        const char* key;
        const char* window;
    };
    static constexpr EditorNode kEditorNodes[] = {
        {"N1", "frmCommChInfo"}, {"N13", "FrmTVCH"}, {"N2", "OptionsWindow"}, {"N12", "RogerBeepWindow"}};

    QMdiArea* mdiArea() const { return mdi_; }
    RadioController& radio() { return *radio_; }
    // True while the background shows the picture (false: plain background).
    bool hasBackgroundPicture() const { return hasPicture_; }
    // The window position as stored, in twips.
    static QRect StoredGeometryTwips();
    // Where a tree node keeps its key ("N1", ...).
    static constexpr int kNodeKeyRole = Qt::UserRole;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildPanel();
    void buildStatusBar();
    QMenu* topMenu(const char* name, bool visible = true);
    QAction* item(QMenu* menu, const char* name, bool visible = true);
    void separator(QMenu* menu, const char* name, bool visible = true);
    QAction* action(const char* name) const;
    void restoreGeometryFromSettings();
    void storeGeometryToSettings();
    void updateStatusPanels();
    void updateClock();

    // The next replacement of the document is an undo step named after this
    // command.
    void replacingBy(const char* actionName);
    void historyRestored(bool whole);
    // Every open editor shows the document again.
    void refreshEditors();
    void buildFileComforts(QMenu* file, QAction* before);
    void rememberRecent(const QString& path);
    // A short note in the status bar of what a command did.
    void announce(const QString& text);
    void showRecentFiles();
    void updateUndoTexts();
    // The Window menu lists the open editors, the active one checked, and the
    // tree highlights the active one.
    void updateWindowList();
    void editorActivated(QMdiSubWindow* sub);

    void mnuFileNew_Click();
    void mnuReadFromRadio_Click();
    void mnuWriteToRadio_Click();
    void TimerWrite_Timer();
    void mnuMWriteToRadio_Click();
    void mnuComm_Click();
    void mnuLanguage_Click();
    void mnuHelpAbout_Click();

    Context& ctx_;
    Options options_;
    std::unique_ptr<RadioController> radio_;
    std::unique_ptr<DocumentHistory> history_;
    QString replacingBy_;
    QMdiArea* mdi_ = nullptr;
    QWidget* Picture1_ = nullptr;
    QFrame* Frame1_ = nullptr;
    QLabel* Label1_ = nullptr;
    QToolBar* Toolbar1_ = nullptr;
    QTreeWidget* TreeView1_ = nullptr;
    QPushButton* CommandMove_ = nullptr;
    QToolBar* tbToolBar_ = nullptr;
    QList<QAction*> windowEntries_;
    QTimer TimerWrite_;
    QTimer clock_;
    bool moveTree_ = false;
    bool hasPicture_ = false;
    QString bkPath_;
    QImage bkSource_;
};

}  // namespace halvoric
