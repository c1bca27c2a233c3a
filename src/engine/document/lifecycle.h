#pragma once

// The document commands of the File menu, the main window's unload question and
// the caption that names the document. Questions and dialogs go through the
// prompter; what happened to the document is told through DocumentEvents.

#include <string>

namespace halvoric {

struct Context;

// How the document came to be replaced.
enum class Replacement {
    New,             // New, the toolbar's New, the start-up document
    Open,            // a data file: the dialog, a recent file, a dropped file
    InitialSetting,  // the initial-settings template
    Read,            // a read from the radio
    HistoryEntry,    // an entry of the radio history
    Restored,        // undo or redo put a whole document back
};

// What happened to the document, told to whoever shows it. The frame window
// decides from these which windows to close, reopen and relabel; the engine
// moves no window. Tests record them.
class DocumentEvents {
public:
    virtual ~DocumentEvents() = default;
    // The document is about to be replaced: whatever shows it lets go now, so
    // that nothing still held on screen lands in the next one.
    virtual void documentReplacing() {}
    virtual void documentReplaced(Replacement /*how*/) {}
    // A replacement that was announced did not happen (the file could not be
    // read): the document is as it was.
    virtual void documentKept(Replacement /*how*/) {}
    // The document was written to its file.
    virtual void documentSaved() {}
    // A data file was opened (before documentReplaced).
    virtual void documentOpened(const std::string& /*path*/) {}
    // The language chosen became the one the program shows.
    virtual void languageChanged() {}
};

// AppTitle[FreqRangeText][File Name:name]
std::string MainCaption(const Context& ctx);
// "Data File (*.dat)|*.dat" in the current language.
std::string DataFileFilter(const Context& ctx);

// Clear question, then LoadNewDoc on OK.
void FileNew(Context& ctx, DocumentEvents& events);
// New document from the template; file name and IsNewDoc stay as they are.
void LoadNewDoc(Context& ctx, DocumentEvents& events);
// Save question when modified, then OpenDocument. A save that fails or is
// cancelled stops the command, so unsaved changes are never thrown away.
void FileOpen(Context& ctx, DocumentEvents& events);
// Open dialog, then OpenDocumentFile. The dialog starts in the folder of
// the current file.
void OpenDocument(Context& ctx, DocumentEvents& events);
// FileOpen without the dialog: a recent file, a dropped file.
void FileOpenPath(Context& ctx, DocumentEvents& events, const std::string& path);
// The data file load. A failed load keeps the previous file name, so a
// later Save cannot write the old document over the file that could not be
// read. True when loaded.
bool OpenDocumentFile(Context& ctx, DocumentEvents& events, const std::string& path);
// Save As for an untitled document, else overwrite question and save. True
// when the document was written.
bool FileSave(Context& ctx, DocumentEvents& events);
// Save dialog preset with CurFileName, then save; ".dat" is added to a name
// without it. True when written.
bool FileSaveAs(Context& ctx, DocumentEvents& events);
// Writes CurFileName, asking first when another program changed the file
// since it was opened or saved here; tells documentSaved on success.
bool SaveDocument(Context& ctx, DocumentEvents& events);
// The main window is about to unload, or the document to be replaced: true
// when it may go. Unsaved changes are asked about; an untitled document is
// saved through the Save As dialog, and a cancelled dialog or a failed save
// keeps the document.
bool MayCloseDocument(Context& ctx, DocumentEvents& events);
// Initial-settings template, no question; file name and IsNewDoc stay.
void InitialSetting(Context& ctx, DocumentEvents& events);
// Save question when modified, then the kept entry of the radio history as an
// untitled document (LoadHistoryEntry). True when it was loaded.
bool OpenHistoryEntry(Context& ctx, DocumentEvents& events, const std::string& dataPath);
// The frame is active again: a language chosen meanwhile becomes the applied
// one. True (and languageChanged told) when it differs from the one shown.
bool ApplyChosenLanguage(Context& ctx, DocumentEvents& events);

}  // namespace halvoric
