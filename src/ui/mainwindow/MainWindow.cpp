#include "ui/mainwindow/MainWindow.h"

#include <QCloseEvent>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>

#include "engine/document/context.h"
#include "engine/document/helpers.h"
#include "engine/rules/channel_values.h"
#include "engine/text/messages.h"
#include "engine/text/texts.h"
#include "ui/channels/ChannelWindow.h"
#include "ui/common/WindowHelpers.h"
#include "ui/mainwindow/LanguageWindow.h"
#include "ui/mainwindow/RadioHistoryCommands.h"
#include "ui/mainwindow/ToolbarIcons.h"
#include "ui/options/OptionsWindow.h"
#include "ui/progress/LockWaitDialog.h"
#include "ui/rogerbeep/RogerBeepWindow.h"
#include "ui/weather/WeatherWindow.h"

namespace halvoric {

MainWindow::MainWindow(Context& ctx, Options options, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), options_(std::move(options)) {
    setObjectName("MainWindow");
    setWindowIcon(ProgramIcon());
    restoreGeometryFromSettings();

    mdi_ = new QMdiArea;
    mdi_->setObjectName("mdiArea");
    // A child window larger than the area stays reachable.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    radio_ = std::make_unique<RadioController>(ctx_, *this, this);
    if (options_.makePort) {
        radio_->setBackend(options_.makePort());
    }

    buildMenus();
    buildToolbar();
    buildPanel();
    buildStatusBar();

    // The panel keeps its width as the window grows; the area takes the rest.
    splitter_ = new QSplitter(Qt::Horizontal);
    splitter_->setObjectName("navigationSplitter");
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(navigationPanel_);
    splitter_->addWidget(mdi_);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({kNavigationPanelWidth, std::max(1, width() - kNavigationPanelWidth)});
    setCentralWidget(splitter_);

    writeDelay_.setObjectName("writeDelay");
    writeDelay_.setSingleShot(true);
    writeDelay_.setInterval(20);
    connect(&writeDelay_, &QTimer::timeout, this, [this] { radio_->writeToRadio(); });
    clock_.setInterval(1000);
    connect(&clock_, &QTimer::timeout, this, &MainWindow::updateClock);
    clock_.start();

    ctx_.doc.addListener(this);
    loadNewDocument();
    // The document the program starts with is where undo stops.
    history_ = std::make_unique<DocumentHistory>(ctx_);
    ctx_.journal = history_.get();
    connect(&history_->stack(), &QUndoStack::indexChanged, this, &MainWindow::updateUndoTexts);
    connect(history_.get(), &DocumentHistory::aboutToRestore, this, &MainWindow::historyRestoring);
    connect(history_.get(), &DocumentHistory::restored, this, &MainWindow::historyRestored);
    updateUndoTexts();
    radioHistory_ = new RadioHistoryCommands(ctx_, *this);
    new LockWaitDialog(ctx_, this);
    // Said once the window is up, so that the user sees what it is about.
    if (!ctx_.settings.problem.empty()) {
        QTimer::singleShot(0, this,
                           [this] { ctx_.prompter->show(ctx_.settings.problem, Icon::Warning); });
    }
    if (const auto& bad = ctx_.settings.badComPort) {
        QTimer::singleShot(0, this, [this, value = *bad] {
            ctx_.prompter->show(
                ComPortOutOfRangeMessage(ctx_.lang(), value, ctx_.settings.settingsPath),
                Icon::Warning);
        });
    }
}

MainWindow::~MainWindow() {
    ctx_.doc.removeListener(this);
    ctx_.journal = nullptr;
    // Child windows talk to the document; they go before the frame does.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        delete sub;
    }
}

void MainWindow::showEditor(const QString& name) {
    ShowChildWindow(mdi_, name, [&]() -> QWidget* {
        if (name == "ChannelWindow") {
            return new ChannelWindow(ctx_);
        }
        if (name == "OptionsWindow") {
            return new OptionsWindow(ctx_);
        }
        if (name == "RogerBeepWindow") {
            return new RogerBeepWindow(ctx_);
        }
        return new WeatherWindow(ctx_);
    });
}

void MainWindow::loadNewDocument() {
    LoadNewDoc(ctx_, *this);
}

void MainWindow::showChannelWindow() {
    showEditor("ChannelWindow");
}

void MainWindow::showCaption() {
    setWindowTitle(q(MainCaption(ctx_)));
}

void MainWindow::captionChanged() {
    showCaption();
    updateStatusPanels();
}

void MainWindow::commitPendingEdits() {
    CommitPendingEdits(mdi_);
}

void MainWindow::newDocument() {
    commitPendingEdits();
    FileNew(ctx_, *this);
}

void MainWindow::openDocument() {
    commitPendingEdits();
    FileOpen(ctx_, *this);
}

void MainWindow::saveDocument() {
    commitPendingEdits();
    FileSave(ctx_, *this);
}

void MainWindow::readFromRadio() {
    commitPendingEdits();
    radio_->readFromRadio();
}

void MainWindow::documentSaved() {
    if (history_) {
        history_->resync();
    }
    rememberRecent(QString::fromStdString(ctx_.doc.CurFileName));
    announce(q(FillArgs(texts::TxtStatusSaved(ctx_.lang()), {FileNameOf(ctx_.doc.CurFileName)})));
    showCaption();
}

void MainWindow::documentReplacing() {
    // A window that closes puts what is typed in it into the document going.
    CloseChildWindows(mdi_);
}

void MainWindow::documentReplaced(Replacement how) {
    // Undo and redo move along the steps there are.
    if (history_ && how != Replacement::Restored) {
        history_->replaced(replacementName(how));
    }
    showDocumentAfresh();
    // Said once as the document arrives; the grid shows such a field as the
    // band's lowest frequency and keeps it as it is.
    if (how != Replacement::Restored && HoldsFrequencyThatIsNoNumber(ctx_.doc)) {
        ctx_.prompter->ask({std::string(texts::MsgNotIsNumeric), Buttons::Ok, Icon::None});
    }
}

void MainWindow::documentKept(Replacement how) {
    // A failed Open leaves the area empty; a history entry that cannot be
    // read goes back to the document kept.
    if (how == Replacement::HistoryEntry) {
        showChannelWindow();
        mdi_->cascadeSubWindows();
    }
}

void MainWindow::languageChanged() {
    showDocumentAfresh();
}

void MainWindow::showDocumentAfresh() {
    CloseChildWindows(mdi_);
    relabel();
    showChannelWindow();
    mdi_->cascadeSubWindows();
}

QString MainWindow::replacementName(Replacement how) const {
    const QAction* command = actions_.newDocument;
    switch (how) {
        case Replacement::New:
        case Replacement::Restored:
            break;
        case Replacement::Open:
            command = actions_.openDocument;
            break;
        case Replacement::InitialSetting:
            command = actions_.initialSetting;
            break;
        case Replacement::Read:
            command = actions_.readFromRadio;
            break;
        case Replacement::HistoryEntry:
            command = radioHistory_->historyAction();
            break;
    }
    return WithoutAccelerator(command->text()).remove("...");
}

void MainWindow::historyRestoring(bool whole) {
    if (whole) {
        documentReplacing();
    }
}

void MainWindow::historyRestored(bool whole) {
    if (whole) {
        documentReplaced(Replacement::Restored);
        return;
    }
    refreshEditors();
}

void MainWindow::refreshEditors() {
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        auto* editor = dynamic_cast<PendingEditWindow*>(sub->widget());
        if (editor && !editor->refreshFromDocument()) {
            // A window that cannot show the document again opens anew.
            const QString name = sub->widget()->objectName();
            sub->close();
            showEditor(name);
        }
    }
    captionChanged();
}

void MainWindow::writeToRadio() {
    commitPendingEdits();
    writeDelay_.start();
}

void MainWindow::batchWrite() {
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
        radio_->writeToRadios(input.intValue());
    }
}

void MainWindow::choosePort() {
    commitPendingEdits();
    PortWindow window(ctx_, options_.ports, this, options_.describePort);
    window.exec();
    updateStatusPanels();
}

void MainWindow::chooseLanguage() {
    LanguageWindow window(ctx_, this);
    window.exec();
    // The frame is active again once the modal window is gone.
    applyChosenLanguage();
}

void MainWindow::showAbout() {
    commitPendingEdits();
    AboutWindow about(ctx_.doc.LangIdx == kEnglish ? kEnglish : kChinese, options_.ports, this);
    about.exec();
}

void MainWindow::applyChosenLanguage() {
    ApplyChosenLanguage(ctx_, *this);
}

void MainWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        applyChosenLanguage();
    }
}

void MainWindow::closeEvent(QCloseEvent* e) {
    commitPendingEdits();
    // A read or write in progress ends through its own window first.
    if (radio_->progressWindow() || radio_->batchWindow() || !MayCloseDocument(ctx_, *this)) {
        e->ignore();
        return;
    }
    if (!isMinimized()) {
        storeGeometryToSettings();
    }
    e->accept();
}

}  // namespace halvoric
