#pragma once

// The frame window: menus, toolbar, status bar, the navigation panel beside
// the MDI area of the editor windows, and the tiled background. It dispatches
// commands; the document commands live in the engine's lifecycle and the
// radio commands in RadioController.

#include <QImage>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "engine/document/lifecycle.h"
#include "ui/mainwindow/AboutWindow.h"
#include "ui/mainwindow/DocumentHistory.h"
#include "ui/mainwindow/MainWindowActions.h"
#include "ui/mainwindow/PortWindow.h"
#include "ui/progress/RadioController.h"

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace halvoric {

class ChannelWindow;
class RadioHistoryCommands;
struct CsvImportSummary;
struct TextEntry;

class MainWindow : public QMainWindow, public DocumentEvents, public DocumentListener {
    Q_OBJECT
public:
    // The outside pieces a test replaces.
    struct Options {
        PortLister ports = SystemPortLister();
        PortDescriber describePort = SystemPortDescriber();
        // The radio port; none leaves every radio command unable to open it.
        std::function<std::unique_ptr<PortBackend>()> makePort;
        // Offers the batch write (menu and toolbar) for fleet programming.
        bool batchWrite = false;
    };

    MainWindow(Context& ctx, Options options, QWidget* parent = nullptr);
    explicit MainWindow(Context& ctx) : MainWindow(ctx, Options{}) {}
    ~MainWindow() override;

    // DocumentEvents: what happened to the document decides the windows.
    void documentReplacing() override;
    void documentReplaced(Replacement how) override;
    void documentKept(Replacement how) override;
    void documentSaved() override;
    void documentOpened(const std::string& path) override;
    void languageChanged() override;

    // Loads and shows the channel window (or brings it to the front).
    void showChannelWindow();

    // DocumentListener: the channel window switched the band; an editor
    // changed the document.
    void captionChanged() override;

    void loadNewDocument();

    // File comforts: the recent files (newest first), opening a dropped
    // file, channels as CSV.
    static QStringList recentFiles();
    void openRecent(int index);
    void importCsv();
    void showImportedGroup(const CsvImportSummary& summary);
    void exportCsv();

    DocumentHistory& history() { return *history_; }
    const MainWindowActions& actions() const { return actions_; }

    void buildTree();
    // Re-labels everything and reopens the channel window once the language
    // chosen differs from the one shown.
    void applyChosenLanguage();
    // Puts values still being typed in the editor windows into the document.
    void commitPendingEdits();
    // Where the channel window looks next: the band (with its range) and its
    // group. Not an edit.
    void lookAt(int band, int group);
    // Opens the editor of a navigation node by its key ("N1", ...).
    void openNode(const QString& key);

    // Opens (or focuses) an editor child window by its window name.
    void showEditor(const QString& name);
    // The tree's nodes of the editor windows.
    struct EditorNode {
        const char* key;
        const char* window;
    };
    static constexpr EditorNode kEditorNodes[] = {{"N1", "ChannelWindow"},
                                                  {"N13", "WeatherWindow"},
                                                  {"N2", "OptionsWindow"},
                                                  {"N12", "RogerBeepWindow"}};

    QMdiArea* mdiArea() const { return mdi_; }
    RadioController& radio() { return *radio_; }
    // True while the background shows the picture (false: plain background).
    bool hasBackgroundPicture() const { return hasPicture_; }
    // Where a tree node keeps its key ("N1", ...).
    static constexpr int kNodeKeyRole = Qt::UserRole;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    // The menu of a right click on the toolbar or the menu bar.
    QMenu* createPopupMenu() override;

private:
    static constexpr int kNavigationPanelWidth = 220;

    // A menu of the menu bar, or a command (in a menu, or none for the
    // toolbar's own), captioned from the text table by applyTexts; no text
    // for those captioned otherwise.
    QMenu* addMenu(const char* name, const TextEntry& title);
    QAction* addCommand(QMenu* menu, const char* name, const TextEntry* text);
    void buildMenus();
    void buildFileMenu();
    void buildEditMenu();
    void buildProgramMenu();
    void buildSettingsMenu();
    void buildViewMenu();
    void buildWindowMenu();
    void buildHelpMenu();
    void buildToolbar();
    void buildPanel();
    void buildStatusBar();
    void restoreGeometryFromSettings();
    void storeGeometryToSettings();
    void updateStatusPanels();
    void updateClock();
    void updateBackground();

    // Every child window closed, the texts, tree and caption in the current
    // language, the channel window open and the windows cascaded: how the
    // frame shows a document that replaced another, or a new language.
    void showDocumentAfresh();
    // The menu texts, the caption, then the navigation tree.
    void relabel();
    void applyTexts();
    void showCaption();
    // The undo step's name of a replacement: the command that made it.
    QString replacementName(Replacement how) const;
    void historyRestoring(bool whole);
    void historyRestored(bool whole);
    // Every open editor shows the document again.
    void refreshEditors();
    void buildFileComforts(QMenu* file, QAction* before);
    void rememberRecent(const QString& path);
    // A short note in the status bar of what a command did; details as its
    // tooltip while it shows.
    void announce(const QString& text, const QString& details = {});
    void showRecentFiles();
    void updateUndoTexts();
    // The Window menu lists the open editors, the active one checked, and the
    // tree highlights the active one.
    void updateWindowList();
    void editorActivated(QMdiSubWindow* sub);
    // The Edit menu's channel commands run on the channel window in front and
    // are enabled as its own are.
    ChannelWindow* activeChannelWindow() const;
    void followChannelCommands();

    void newDocument();
    void openDocument();
    void saveDocument();
    void readFromRadio();
    void writeToRadio();
    void batchWrite();
    void choosePort();
    void chooseLanguage();
    void showAbout();

    Context& ctx_;
    Options options_;
    std::unique_ptr<RadioController> radio_;
    std::unique_ptr<DocumentHistory> history_;
    RadioHistoryCommands* radioHistory_ = nullptr;
    MainWindowActions actions_;
    struct Caption {
        QAction* action;
        const TextEntry* text;
    };
    std::vector<Caption> captions_;
    QMdiArea* mdi_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QWidget* navigationPanel_ = nullptr;
    QFrame* navigationFrame_ = nullptr;
    QLabel* navigationTitle_ = nullptr;
    QToolBar* navigationToolBar_ = nullptr;
    QTreeWidget* navigationTree_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QLabel* statusNote_ = nullptr;
    QLabel* statusRadio_ = nullptr;
    QLabel* statusPort_ = nullptr;
    QLabel* statusDate_ = nullptr;
    QLabel* statusTime_ = nullptr;
    QList<QAction*> windowEntries_;
    std::vector<QMetaObject::Connection> channelCommandLinks_;
    // A write starts once the menu that asked for it has closed.
    QTimer writeDelay_;
    QTimer clock_;
    bool hasPicture_ = false;
    QString backgroundPath_;
    QImage backgroundSource_;
};

}  // namespace halvoric
