// The main window's file comforts beyond the document commands: the recent
// files of the File menu, a data file dropped on the window, and the
// channels as CSV in the format of the command-line tool.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <algorithm>

#include "engine/document/chirp_csv.h"
#include "engine/document/context.h"
#include "engine/document/csv.h"
#include "engine/document/helpers.h"
#include "engine/document/import_report.h"
#include "engine/document/pair_save.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edit_journal.h"
#include "engine/text/texts.h"
#include "engine/text/texts_chirp.h"
#include "ui/common/WindowHelpers.h"
#include "ui/exchange/ChirpFiles.h"
#include "ui/mainwindow/MainWindow.h"

namespace halvoric {

namespace {

// Eight menu entries are built once, and both the stored list and the list read back are cut to
// this count, so entry i always maps to stored index i.
constexpr int kRecentCount = 8;
// Stored in the same QSettings store and "Settings" group that also keeps the window position.
const char* const kRecentKey = "Settings/RecentFiles";

// A local data file among the dropped URLs, or "".
QString DroppedDataFile(const QMimeData* data) {
    // Null data or data without URLs yields the empty string, which both drag handlers treat as a
    // refusal.
    if (data == nullptr || !data->hasUrls()) {
        return {};
    }
    // The first local URL ending in ".dat" (in any case) wins; remote URLs and any later files are
    // ignored.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && url.toLocalFile().endsWith(".dat", Qt::CaseInsensitive)) {
            return url.toLocalFile();
        }
    }
    return {};
}

}  // namespace

// Read afresh on every call rather than cached; a missing key gives an empty list, and mid(0, 8)
// trims a longer stored list.
QStringList MainWindow::recentFiles() {
    QSettings s("VEX_Halvoric", "VEX_Halvoric");
    return s.value(kRecentKey).toStringList().mid(0, kRecentCount);
}

// Inserts, in order before `before`: import, export, a separator, eight hidden recent entries,
// then a hidden separator; drops are enabled here too.
void MainWindow::buildFileComforts(QMenu* file, QAction* before) {
    MainWindowActions& a = actions_;
    a.importCsv = addCommand(nullptr, "importCsvAction", &texts::TxtMain_ImportCsv);
    connect(a.importCsv, &QAction::triggered, this, &MainWindow::importCsv);
    a.exportCsv = addCommand(nullptr, "exportCsvAction", &texts::TxtMain_ExportCsv);
    connect(a.exportCsv, &QAction::triggered, this, &MainWindow::exportCsv);
    file->insertActions(before, {a.importCsv, a.exportCsv});
    file->insertSeparator(before);
    for (int i = 0; i < kRecentCount; ++i) {
        // No name and no text entry: these captions are set by showRecentFiles, not by applyTexts.
        QAction* recent = addCommand(nullptr, nullptr, nullptr);
        recent->setObjectName(QStringLiteral("recentFileAction_%1").arg(i + 1));
        recent->setVisible(false);
        // Captures the index, not a path, so a click opens whatever the list holds at that
        // position when clicked.
        connect(recent, &QAction::triggered, this, [this, i] { openRecent(i); });
        file->insertAction(before, recent);
        a.recentFiles.append(recent);
    }
    a.recentFilesEnd = file->insertSeparator(before);
    a.recentFilesEnd->setVisible(false);
    setAcceptDrops(true);
}

// With three stored files, entries 1 to 3 show "&1 path" to "&3 path" and 4 to 8 are hidden; "&"
// is doubled so a path like "a&b" shows the ampersand instead of making "b" a mnemonic.
void MainWindow::showRecentFiles() {
    const QStringList files = recentFiles();
    for (int i = 0; i < actions_.recentFiles.size(); ++i) {
        QAction* recent = actions_.recentFiles[i];
        recent->setVisible(i < files.size());
        if (i < files.size()) {
            QString path = files[i];
            recent->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(path.replace("&", "&&")));
        }
    }
    actions_.recentFilesEnd->setVisible(!files.isEmpty());
}

// The absolute path makes relative and absolute forms one entry; removeAll then prepend moves a
// known file to the front, e.g. [A,B,C] with B becomes [B,A,C], and the cut to eight drops the
// oldest.
void MainWindow::rememberRecent(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    QStringList files = recentFiles();
    files.removeAll(full);
    files.prepend(full);
    QSettings s("VEX_Halvoric", "VEX_Halvoric");
    s.setValue(kRecentKey, files.mid(0, kRecentCount));
    showRecentFiles();
}

// Every open reported by the document lifecycle lands at the top of the recent list.
void MainWindow::documentOpened(const std::string& path) {
    rememberRecent(QString::fromStdString(path));
}

void MainWindow::openRecent(int index) {
    const QStringList files = recentFiles();
    // The stored list can have shrunk since the menu was shown, so a stale index does nothing.
    if (index < 0 || index >= files.size()) {
        return;
    }
    const QString path = files[index];
    // Values still being typed reach the document before any open can replace it.
    commitPendingEdits();
    // A vanished file is dropped from the stored list and the menu, the user is warned, and no
    // open is attempted.
    if (!QFileInfo::exists(path)) {
        QStringList rest = files;
        rest.removeAt(index);
        QSettings("VEX_Halvoric", "VEX_Halvoric").setValue(kRecentKey, rest);
        showRecentFiles();
        ctx_.prompter->show(q(texts::MsgRecentMissing.str(ctx_.lang())).arg(path).toStdString(),
                            Icon::Warning);
        return;
    }
    FileOpenPath(ctx_, *this, path.toStdString());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* e) {
    if (!DroppedDataFile(e->mimeData()).isEmpty()) {
        // Left unaccepted, the drag shows no drop, so only a .dat file can be dropped.
        e->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* e) {
    const QString path = DroppedDataFile(e->mimeData());
    if (path.isEmpty()) {
        return;
    }
    // Same first-.dat rule as dragEnterEvent, applied to the drop's own data.
    e->acceptProposedAction();
    commitPendingEdits();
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
    // The file's content, not its extension, picks the format; a CHIRP file also needs a target
    // band and group, and cancelling that choice ends the import before any edit.
    const bool chirp = IsChirpCsv(text);
    std::pair<int, int> target;
    if (chirp) {
        const auto group = ChirpImportGroup(ctx_, this, text);
        if (!group) {
            return;
        }
        target = *group;
    }
    ChirpImportSummary summary;
    std::vector<CsvError> errors;
    // Both importers run inside one ApplyEdit; a refused outcome produces a message built from the
    // errors they collected.
    const EditOutcome outcome = ApplyEdit(ctx_, [&](Document& doc) {
        EditOutcome out =
            chirp ? ImportChannelsChirp(doc, text, target.first, target.second, &errors, &summary)
                  : ImportChannelsCsv(doc, text, &errors, &summary);
        // Within the step, so that undo and redo show where the channels went.
        if (!out.refused()) {
            showImportedGroup(summary);
        }
        return out;
    });
    if (outcome.refused()) {
        ctx_.prompter->show(RefusedImportMessage(errors, chirp, lang), Icon::Error);
        return;
    }
    // CHIRP notes and the switched-off note are gathered so the user sees a single dialog.
    std::vector<std::string> notes;
    if (chirp) {
        notes = ChirpImportNotes(summary, lang);
    }
    // Editors are refreshed after the edit so they show the imported rows.
    refreshEditors();
    showChannelWindow();
    const Document& doc = ctx_.doc;
    // The short status gives the channel count and groups, with the switched-off groups appended
    // when there are any.
    std::string status =
        FillArgs(texts::TxtStatusImported(lang),
                 {std::to_string(summary.channels), ImportedGroupsShort(summary.groups)});
    if (const auto off = SwitchedOffGroups(doc, summary); !off.empty()) {
        status += FillArgs(texts::TxtStatusImportedOff(lang), {ImportedGroupsShort(off)});
    }
    const std::string offNote =
        SwitchedOffNote(doc, summary, texts::TxtGroupOnInWindow.str(lang), lang);
    // The full group list, plus the switched-off note on its own line, becomes the tooltip of the
    // status note.
    announce(q(status), q(ImportedGroupsFull(summary.groups) +
                          (offNote.empty() ? std::string() : "\n" + offNote)));
    if (!offNote.empty()) {
        notes.push_back(offNote);
    }
    if (!notes.empty()) {
        std::string text;
        for (const std::string& note : notes) {
            // A blank line separates notes; none comes before the first.
            text += (text.empty() ? "" : "\r\n\r\n") + note;
        }
        ctx_.prompter->show(text, Icon::Information);
    }
}

// The channel window shows a group that got rows: the one it shows when that
// is one of them, otherwise the first the file names.
void MainWindow::showImportedGroup(const CsvImportSummary& summary) {
    Document& doc = ctx_.doc;
    RadioDataRec& r = doc.RadioData;
    // True when some imported group is the current band together with that band's current group.
    const bool shown =
        std::any_of(summary.groups.begin(), summary.groups.end(), [&](const ImportedGroup& g) {
            return g.band == r.CurBand && g.group == r.CurGroup[static_cast<std::size_t>(g.band)];
        });
    // With no imported groups there is nothing to move to, so the view stays.
    if (shown || summary.groups.empty()) {
        return;
    }
    lookAt(summary.groups.front().band, summary.groups.front().group);
}

// Writes the view fields directly, outside the edit history; only a band change resets the range
// and the caption, while the band's group is set every time.
void MainWindow::lookAt(int band, int group) {
    RadioDataRec& r = ctx_.doc.RadioData;
    if (r.CurBand != band) {
        r.CurBand = static_cast<int16_t>(band);
        SetBandRange(ctx_.doc, band);
        captionChanged();
    }
    r.CurGroup[static_cast<std::size_t>(band)] = static_cast<int16_t>(group);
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
        // The CHIRP export can be cancelled, in which case nothing is written.
        auto chirp = ExportChirpText(ctx_, this);
        if (!chirp) {
            return;
        }
        csv = std::move(*chirp);
    } else {
        csv = ExportCsv(ctx_.doc);
    }
    // A failed write shows the file error, and no status note follows.
    if (!ReplaceFileWhole(*chosen, std::vector<uint8_t>(csv.begin(), csv.end()))) {
        ctx_.prompter->show(texts::MsgFileError.str(lang), Icon::Error);
        return;
    }
    // One line per channel after the header.
    const auto rows = std::count(csv.begin(), csv.end(), '\n') - 1;
    // A header and three channel lines, each ending in '\n', hold four newlines, so three rows are
    // reported.
    announce(
        q(FillArgs(texts::TxtStatusExported(lang), {std::to_string(rows), FileNameOf(*chosen)})));
}

void MainWindow::announce(const QString& text, const QString& details) {
    constexpr int kShownMs = 6000;
    // The tooltip is set after showMessage because the messageChanged handler clears it; the
    // reverse order would wipe the details at once.
    statusBar()->showMessage(text, kShownMs);
    // Cleared with the message (buildStatusBar).
    statusBar()->setToolTip(details);
}

}  // namespace halvoric
