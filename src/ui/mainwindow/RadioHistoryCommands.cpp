#include "ui/mainwindow/RadioHistoryCommands.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QStandardPaths>
#include <QStatusBar>
#include <ctime>

#include "engine/document/datafile.h"
#include "engine/document/helpers.h"
#include "engine/document/lifecycle.h"
#include "engine/document/radio_history.h"
#include "engine/rules/channel_values.h"
#include "engine/text/history_texts.h"
#include "ui/common/WindowHelpers.h"
#include "ui/mainwindow/CompareWindow.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RadioHistoryWindow.h"

namespace halvoric {

namespace {

constexpr int kNoteShownMs = 10000;

}  // namespace

RadioHistoryCommands::RadioHistoryCommands(Context& ctx, MainWindow& main)
    : QObject(&main), ctx_(ctx), main_(main) {
    const MainWindowActions& actions = main.actions();
    QMenu* file = actions.fileMenu;
    historyAction_ = new QAction(file);
    historyAction_->setObjectName("radioHistoryAction");
    file->insertAction(actions.fileCommandsEnd, historyAction_);
    connect(historyAction_, &QAction::triggered, this, &RadioHistoryCommands::showHistory);

    QMenu* edit = actions.editMenu;
    compareMenu_ = new QMenu(edit);
    compareMenu_->setObjectName("compareMenu");
    compareFile_ = compareMenu_->addAction(QString());
    compareFile_->setObjectName("compareWithFileAction");
    compareEntry_ = compareMenu_->addAction(QString());
    compareEntry_->setObjectName("compareWithHistoryAction");
    edit->insertMenu(actions.channels, compareMenu_);
    edit->insertSeparator(actions.channels);
    connect(compareFile_, &QAction::triggered, this, &RadioHistoryCommands::compareWithFile);
    connect(compareEntry_, &QAction::triggered, this, &RadioHistoryCommands::showHistory);

    // The frame re-labels its own menus; ours follow the language when shown.
    for (QMenu* menu : {file, edit}) {
        connect(menu, &QMenu::aboutToShow, this, &RadioHistoryCommands::applyTexts);
    }
    applyTexts();
    // Kept at completion, not when its message is dismissed: a program ended
    // while the message is open has kept the operation.
    connect(&main.radio(), &QtLinkHost::completed, this, &RadioHistoryCommands::keepOperation);
}

QString RadioHistoryCommands::folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/history";
}

void RadioHistoryCommands::applyTexts() {
    const int lang = ctx_.lang();
    historyAction_->setText(q(texts::TxtMain_RadioHistory(lang)));
    compareMenu_->setTitle(q(texts::TxtMain_CompareWith(lang)));
    compareFile_->setText(q(texts::TxtCompareAFile(lang)));
    compareEntry_->setText(q(texts::TxtCompareAnEntry(lang)));
}

void RadioHistoryCommands::keepOperation(LinkOperation op) {
    const HistorySettings settings = ReadHistorySettings(ctx_.settings.settingsPath);
    if (!settings.enabled) {
        return;
    }
    const RadioLink& link = main_.radio().link();
    RadioHistory history(folder().toStdString());
    const HistoryKeepResult r =
        history.keep({op == LinkOperation::Read ? "read" : "write", link.RadioModelText,
                      ctx_.doc.DataVersionStr, std::time(nullptr)},
                     ctx_.doc, link.image(), settings.keep, ctx_.lang());
    const std::string note =
        r.kept ? FillArgs(texts::TxtHistoryKept(ctx_.lang()), {r.file}) : r.problem;
    main_.statusBar()->showMessage(q(note), kNoteShownMs);
    if (historyWindow_) {
        historyWindow_->reload();
    }
}

void RadioHistoryCommands::showHistory() {
    if (!historyWindow_) {
        historyWindow_ = new RadioHistoryWindow(ctx_, folder(), &main_);
        historyWindow_->setAttribute(Qt::WA_DeleteOnClose);
        connect(historyWindow_, &RadioHistoryWindow::openRequested, this,
                &RadioHistoryCommands::openEntry);
        connect(historyWindow_, &RadioHistoryWindow::compareRequested, this,
                &RadioHistoryCommands::compareWithEntry);
    }
    historyWindow_->show();
    historyWindow_->raise();
    historyWindow_->activateWindow();
}

bool RadioHistoryCommands::loadOther(const std::string& path, Document& out) {
    Context other;
    other.prompter = ctx_.prompter;
    other.launcher = ctx_.launcher;
    other.versions = ctx_.versions;
    other.paths = ctx_.paths;
    other.doc.LangIdx = ctx_.doc.LangIdx;
    other.doc.CurFileName = path;
    if (OpenDataFile(other) != LoadResult::Ok) {
        return false;
    }
    out.RadioData = other.doc.RadioData;
    out.ChannelData = other.doc.ChannelData;
    return true;
}

void RadioHistoryCommands::compareWithFile() {
    main_.commitPendingEdits();
    FileDialogRequest request;
    request.filter = DataFileFilter(ctx_);
    const auto chosen = ctx_.prompter->chooseFile(request);
    Document other;
    if (chosen && loadOther(*chosen, other)) {
        showCompare(other, QString::fromStdString(FileNameOf(*chosen)));
    }
}

void RadioHistoryCommands::compareWithEntry(const QString& dataPath, const QString& label) {
    main_.commitPendingEdits();
    Document other;
    if (loadOther(dataPath.toStdString(), other)) {
        showCompare(other, label);
    }
}

CompareWindow* RadioHistoryCommands::showCompare(const Document& other, const QString& label) {
    auto* window = new CompareWindow(ctx_, other, label, &main_);
    connect(window, &CompareWindow::channelChosen, this, &RadioHistoryCommands::showChannel);
    window->show();
    window->raise();
    return window;
}

void RadioHistoryCommands::openEntry(const QString& dataPath, const QString& label) {
    main_.commitPendingEdits();
    if (OpenHistoryEntry(ctx_, main_, dataPath.toStdString())) {
        main_.statusBar()->showMessage(
            q(FillArgs(texts::TxtHistoryOpened(ctx_.lang()), {label.toStdString()})), kNoteShownMs);
    }
}

void RadioHistoryCommands::showChannel(int band, int group, int channel) {
    main_.commitPendingEdits();
    main_.lookAt(band, group);
    if (group <= kGroups && channel >= 1 && channel <= kSlots) {
        ctx_.doc.RadioData.CurChannel(band, group) = static_cast<int16_t>(channel);
    }
    main_.showChannelWindow();
    // An open channel window shows the place it was left at; it follows.
    if (QMdiSubWindow* sub = main_.mdiArea()->activeSubWindow()) {
        if (auto* editor = dynamic_cast<PendingEditWindow*>(sub->widget())) {
            editor->refreshFromDocument();
        }
    }
    main_.activateWindow();
}

}  // namespace halvoric
