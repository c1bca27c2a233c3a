#pragma once

// The document commands of the File menu, the main window's unload question and
// the caption that names the document. Questions and dialogs go through the
// prompter; the frame window is reached through DocumentWindows only.

#include <string>

namespace halvoric {

struct Context;

// What the document commands need from the frame window. The main window
// implements it; tests record the calls.
class DocumentWindows {
public:
    virtual ~DocumentWindows() = default;
    // Unloads every window except the main window.
    virtual void CloseChildWindows() = 0;
    // Loads and shows the channel information window (or focuses it).
    virtual void ShowChannelWindow() = 0;
    virtual void ApplyMainTexts() = 0;
    // ApplyMainTexts, then the navigation tree.
    virtual void Change_Language() = 0;
    virtual void SetMainCaption(const std::string& caption) = 0;
    virtual void Cascade() = 0;
    // The document was written to its file.
    virtual void documentSaved() {}
    // The document was replaced by a new, opened or initial one.
    virtual void documentReplaced() {}
    // A data file was opened (before documentReplaced).
    virtual void documentOpened(const std::string& /*path*/) {}
};

// AppTitle[FreqRangeText][File Name:name]
std::string MainCaption(const Context& ctx);
// "Data File (*.dat)|*.dat" in the current language.
std::string DataFileFilter(const Context& ctx);

// Clear question, then LoadNewDoc on OK.
void FileNew(Context& ctx, DocumentWindows& w);
// New document from the template; file name and IsNewDoc stay as they are.
void LoadNewDoc(Context& ctx, DocumentWindows& w);
// Save question when modified, then OpenDocument. A save that fails or is
// cancelled stops the command, so unsaved changes are never thrown away.
void FileOpen(Context& ctx, DocumentWindows& w);
// Open dialog, then OpenDocumentFile. The dialog starts in the folder of
// the current file.
void OpenDocument(Context& ctx, DocumentWindows& w);
// FileOpen without the dialog: a recent file, a dropped file.
void FileOpenPath(Context& ctx, DocumentWindows& w, const std::string& path);
// The data file load. A failed load keeps the previous file name, so a
// later Save cannot write the old document over the file that could not be
// read. True when loaded.
bool OpenDocumentFile(Context& ctx, DocumentWindows& w, const std::string& path);
// Save As for an untitled document, else overwrite question and save. True
// when the document was written.
bool FileSave(Context& ctx, DocumentWindows& w);
// Save dialog preset with CurFileName, then save; ".dat" is added to a name
// without it. True when written.
bool FileSaveAs(Context& ctx, DocumentWindows& w);
// Writes CurFileName, asking first when another program changed the file
// since it was opened or saved here; sets the caption on success.
bool SaveDocument(Context& ctx, DocumentWindows& w);
// The main window is about to unload, or the document to be replaced: true
// when it may go. Unsaved changes are asked about; an untitled document is
// saved through the Save As dialog, and a cancelled dialog or a failed save
// keeps the document.
bool CloseQuery(Context& ctx, DocumentWindows& w);
// Initial-settings template, no question, caption unchanged.
void InitialSetting(Context& ctx, DocumentWindows& w);
void CloseAll(DocumentWindows& w);

}  // namespace halvoric
