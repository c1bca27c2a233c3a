#include "engine/document/lifecycle.h"

#include "engine/document/context.h"
#include "engine/document/datafile.h"
#include "engine/document/defaults.h"
#include "engine/document/helpers.h"
#include "engine/rules/edits.h"
#include "engine/text/texts.h"

namespace halvoric {

namespace {

FileDialogRequest dialogRequest(const Context& ctx, bool save) {
    FileDialogRequest request;
    request.save = save;
    request.filter = DataFileFilter(ctx);
    if (save) {
        request.presetFileName = ctx.doc.CurFileName;
    } else if (!ctx.doc.IsNewDoc &&
               ctx.doc.CurFileName.find_first_of("/\\") != std::string::npos) {
        // The dialog starts where the document came from.
        request.presetFileName = ParentFolder(ctx.doc.CurFileName) + "/";
    }
    return request;
}

// Saves before the document is replaced or the program ends. An untitled
// document has no real file yet, so it goes through the dialog rather than
// landing as "new.dat" in whatever the current directory happens to be.
bool saveBeforeLeaving(Context& ctx, DocumentWindows& w) {
    if (ctx.doc.IsNewDoc) {
        return FileSaveAs(ctx, w);
    }
    return SaveDocument(ctx, w);
}

Answer askSaveChanges(Context& ctx) {
    return ctx.prompter->ask(
        {texts::MsgSaveChanges.str(ctx.lang()), Buttons::YesNoCancel, Icon::Warning});
}

}  // namespace

std::string MainCaption(const Context& ctx) {
    const Document& d = ctx.doc;
    return d.AppTitle + "[" + d.FreqRangeText + "][" + texts::TxtFileName.str(ctx.lang()) + ":" +
           FileNameOf(d.CurFileName) + "]";
}

std::string DataFileFilter(const Context& ctx) {
    return texts::TxtDataFile.str(ctx.lang()) + " (*.dat)|*.dat";
}

void FileNew(Context& ctx, DocumentWindows& w) {
    Answer a = ctx.prompter->ask(
        {texts::MsgClearAll.str(ctx.lang()), Buttons::OkCancel, Icon::Warning});
    if (a == Answer::Ok) {
        LoadNewDoc(ctx, w);
    }
}

void LoadNewDoc(Context& ctx, DocumentWindows& w) {
    w.CloseChildWindows();
    LoadNewTemplate(ctx);
    SettleReferences(ctx.doc);
    w.documentReplaced();
    w.ApplyMainTexts();
    w.ShowChannelWindow();
    w.SetMainCaption(MainCaption(ctx));
    w.Cascade();
}

void FileOpen(Context& ctx, DocumentWindows& w) {
    if (CloseQuery(ctx, w)) {
        OpenDocument(ctx, w);
    }
}

void FileOpenPath(Context& ctx, DocumentWindows& w, const std::string& path) {
    if (CloseQuery(ctx, w)) {
        OpenDocumentFile(ctx, w, path);
    }
}

void OpenDocument(Context& ctx, DocumentWindows& w) {
    if (auto chosen = ctx.prompter->chooseFile(dialogRequest(ctx, false))) {
        OpenDocumentFile(ctx, w, *chosen);
    }
}

bool OpenDocumentFile(Context& ctx, DocumentWindows& w, const std::string& path) {
    const std::string previous = ctx.doc.CurFileName;
    ctx.doc.PrevFileName = previous;
    ctx.doc.CurFileName = path;
    w.CloseChildWindows();
    if (OpenDataFile(ctx) != LoadResult::Ok) {
        ctx.doc.CurFileName = previous;
        return false;
    }
    SettleReferences(ctx.doc);
    w.documentOpened(path);
    w.documentReplaced();
    w.ShowChannelWindow();
    w.SetMainCaption(MainCaption(ctx));
    w.Change_Language();
    w.Cascade();
    return true;
}

bool FileSave(Context& ctx, DocumentWindows& w) {
    if (ctx.doc.IsNewDoc) {
        return FileSaveAs(ctx, w);
    }
    std::string text = "\"" + FileNameOf(ctx.doc.CurFileName) + "\"" +
                       texts::MsgOverwrite.str(ctx.lang());
    if (ctx.prompter->ask({text, Buttons::OkCancel, Icon::Question}) != Answer::Ok) {
        return false;
    }
    return SaveDocument(ctx, w);
}

bool FileSaveAs(Context& ctx, DocumentWindows& w) {
    auto chosen = ctx.prompter->chooseFile(dialogRequest(ctx, true));
    if (!chosen) {
        return false;
    }
    // The channel file's name is made from the data file's extension.
    ctx.doc.CurFileName = HasDataFileExtension(*chosen) ? *chosen : *chosen + ".dat";
    return SaveDocument(ctx, w);
}

bool SaveDocument(Context& ctx, DocumentWindows& w) {
    if (!SaveDataFile(ctx, SaveCheck::AskWhenChanged)) {
        return false;
    }
    w.documentSaved();
    w.SetMainCaption(MainCaption(ctx));
    return true;
}

bool CloseQuery(Context& ctx, DocumentWindows& w) {
    if (!IsModified(ctx.doc)) {
        return true;
    }
    switch (askSaveChanges(ctx)) {
    case Answer::Yes:
        return saveBeforeLeaving(ctx, w);
    case Answer::No:
        return true;
    default:
        return false;
    }
}

void InitialSetting(Context& ctx, DocumentWindows& w) {
    w.CloseChildWindows();
    LoadInitTemplate(ctx);
    SettleReferences(ctx.doc);
    w.documentReplaced();
    w.ShowChannelWindow();
    w.Cascade();
}

void CloseAll(DocumentWindows& w) { w.CloseChildWindows(); }

}  // namespace halvoric
