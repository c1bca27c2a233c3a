// The main window's file comforts beyond the document commands: the recent
// files of the File menu, a data file dropped on the window, and the
// channels as CSV in the format of the command-line tool.

#include <algorithm>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>

#include "engine/document/chirp_csv.h"
#include "engine/document/context.h"
#include "engine/document/csv.h"
#include "engine/document/helpers.h"
#include "engine/document/pair_save.h"
#include "engine/rules/channel_values.h"
#include "engine/text/texts.h"
#include "engine/text/texts_chirp.h"
#include "ui/exchange/ChirpFiles.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/window_helpers.h"

namespace halvoric {

namespace {

constexpr int kRecentCount = 8;
const char* const kRecentKey = "Settings/RecentFiles";

// A local data file among the dropped URLs, or "".
QString DroppedDataFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
        return {};
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && url.toLocalFile().endsWith(".dat", Qt::CaseInsensitive)) {
            return url.toLocalFile();
        }
    }
    return {};
}

// "CB A, B; HF EMG": the groups by band, in order.
std::string GroupsText(std::vector<std::pair<int, int>> groups) {
    std::sort(groups.begin(), groups.end());
    std::string out;
    int band = -1;
    for (const auto& [b, group] : groups) {
        if (b != band) {
            out += std::string(out.empty() ? "" : "; ") + (b == 0 ? "CB " : "HF ");
            band = b;
        } else {
            out += ", ";
        }
        out += group == kEmgGroup ? std::string("EMG") : GroupLetter(group);
    }
    return out;
}

}  // namespace

QStringList MainWindow::RecentFiles() {
    QSettings s("VEX_Halvoric", "VEX_Halvoric");
    return s.value(kRecentKey).toStringList().mid(0, kRecentCount);
}

void MainWindow::buildFileComforts(QMenu* file, QAction* before) {
    QAction* importCsv = new QAction(file);
    importCsv->setObjectName("mnuImportCsv");
    connect(importCsv, &QAction::triggered, this, &MainWindow::importCsv);
    QAction* exportCsv = new QAction(file);
    exportCsv->setObjectName("mnuExportCsv");
    connect(exportCsv, &QAction::triggered, this, &MainWindow::exportCsv);
    file->insertActions(before, {importCsv, exportCsv});
    file->insertSeparator(before)->setObjectName("mnuFileBarCsv");
    for (int i = 0; i < kRecentCount; ++i) {
        auto* recent = new QAction(file);
        recent->setObjectName(QStringLiteral("mnuRecent_%1").arg(i + 1));
        recent->setVisible(false);
        connect(recent, &QAction::triggered, this, [this, i] { openRecent(i); });
        file->insertAction(before, recent);
    }
    QAction* bar = file->insertSeparator(before);
    bar->setObjectName("mnuFileBarRecent");
    bar->setVisible(false);
    setAcceptDrops(true);
}

void MainWindow::showRecentFiles() {
    const QStringList files = RecentFiles();
    for (int i = 0; i < kRecentCount; ++i) {
        QAction* recent = action(QStringLiteral("mnuRecent_%1").arg(i + 1).toLatin1().constData());
        if (recent == nullptr) {
            return;
        }
        recent->setVisible(i < files.size());
        if (i < files.size()) {
            QString path = files[i];
            recent->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(path.replace("&", "&&")));
        }
    }
    action("mnuFileBarRecent")->setVisible(!files.isEmpty());
}

void MainWindow::rememberRecent(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    QStringList files = RecentFiles();
    files.removeAll(full);
    files.prepend(full);
    QSettings s("VEX_Halvoric", "VEX_Halvoric");
    s.setValue(kRecentKey, files.mid(0, kRecentCount));
    showRecentFiles();
}

void MainWindow::documentOpened(const std::string& path) {
    rememberRecent(QString::fromStdString(path));
}

void MainWindow::openRecent(int index) {
    const QStringList files = RecentFiles();
    if (index < 0 || index >= files.size()) {
        return;
    }
    const QString path = files[index];
    commitPendingEdits();
    if (!QFileInfo::exists(path)) {
        QStringList rest = files;
        rest.removeAt(index);
        QSettings("VEX_Halvoric", "VEX_Halvoric").setValue(kRecentKey, rest);
        showRecentFiles();
        ctx_.prompter->show(q(texts::MsgRecentMissing.str(ctx_.lang())).arg(path).toStdString(),
                            Icon::Warning);
        return;
    }
    replacingBy("mnuFileOpen");
    FileOpenPath(ctx_, *this, path.toStdString());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* e) {
    if (!DroppedDataFile(e->mimeData()).isEmpty()) {
        e->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* e) {
    const QString path = DroppedDataFile(e->mimeData());
    if (path.isEmpty()) {
        return;
    }
    e->acceptProposedAction();
    commitPendingEdits();
    replacingBy("mnuFileOpen");
    FileOpenPath(ctx_, *this, path.toStdString());
}

void MainWindow::importCsv() {
    commitPendingEdits();
    const int lang = ctx_.lang();
    FileDialogRequest request;
    request.filter = texts::TxtCsvFile.str(lang) + " (*.csv)|*.csv";
    const auto chosen = ctx_.prompter->chooseFile(request);
    if (!chosen) {
        return;
    }
    QFile in(QString::fromStdString(*chosen));
    if (!in.open(QIODevice::ReadOnly)) {
        ctx_.prompter->show(texts::MsgFileError.str(lang), Icon::Error);
        return;
    }
    const QByteArray bytes = in.readAll();
    const std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    CsvImportSummary summary;
    if (IsChirpCsv(text)) {
        const auto imported = ImportChirpText(ctx_, this, text);
        if (!imported) {
            return;
        }
        summary = *imported;
    } else if (const auto errors = ImportCsv(ctx_.doc, text, lang, &summary); !errors.empty()) {
        ctx_.prompter->show(q(texts::MsgCsvRefused.str(lang))
                                .arg(errors.front().line)
                                .arg(q(errors.front().reason))
                                .toStdString(),
                            Icon::Error);
        return;
    }
    // Each import is a step of its own, never merged with the one before.
    static int imports = 0;
    history_->edited(WithoutAccelerator(action("mnuImportCsv")->text()).remove("..."),
                     QStringLiteral("import %1").arg(++imports));
    refreshEditors();
    announce(q(FillArgs(texts::TxtStatusImported(lang),
                        {std::to_string(summary.channels), GroupsText(summary.groups)})));
}

void MainWindow::exportCsv() {
    commitPendingEdits();
    const int lang = ctx_.lang();
    FileDialogRequest request;
    request.save = true;
    // Our own CSV first, then the CHIRP format.
    request.filter = texts::TxtCsvFile.str(lang) + " (*.csv)|*.csv|";
    request.filter += texts::TxtChirpFile.str(lang) + " (*.csv)|*.csv";
    int format = 0;
    request.chosenFilter = &format;
    const auto chosen = ctx_.prompter->chooseFile(request);
    if (!chosen) {
        return;
    }
    std::string csv;
    if (format == 1) {
        auto chirp = ExportChirpText(ctx_, this);
        if (!chirp) {
            return;
        }
        csv = std::move(*chirp);
    } else {
        csv = ExportCsv(ctx_.doc);
    }
    if (!ReplaceFileWhole(*chosen, std::vector<uint8_t>(csv.begin(), csv.end()))) {
        ctx_.prompter->show(texts::MsgFileError.str(lang), Icon::Error);
        return;
    }
    // One line per channel after the header.
    const auto rows = std::count(csv.begin(), csv.end(), '\n') - 1;
    announce(q(FillArgs(texts::TxtStatusExported(lang),
                        {std::to_string(rows), FileNameOf(*chosen)})));
}

void MainWindow::announce(const QString& text) {
    constexpr int kShownMs = 6000;
    statusBar()->showMessage(text, kShownMs);
}

}  // namespace halvoric
