#include "engine/document/lifecycle.h"

#include "engine/document/context.h"
#include "engine/document/datafile.h"
#include "engine/document/defaults.h"
#include "engine/document/helpers.h"
#include "engine/document/radio_history.h"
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
    } else if (!ctx.doc.IsNewDoc && ctx.doc.CurFileName.find_first_of("/\\") != std::string::npos) {
        // The dialog starts where the document came from.
        request.presetFileName = ParentFolder(ctx.doc.CurFileName) + "/";
    }
    return request;
}

// Saves before the document is replaced or the program ends. An untitled
// document has no real file yet, so it goes through the dialog rather than
// landing as "new.dat" in whatever the current directory happens to be.
bool saveBeforeLeaving(Context& ctx, DocumentEvents& events) {
    if (ctx.doc.IsNewDoc) {
        return FileSaveAs(ctx, events);
    }
    return SaveDocument(ctx, events);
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

void FileNew(Context& ctx, DocumentEvents& events) {
    Answer a =
        ctx.prompter->ask({texts::MsgClearAll.str(ctx.lang()), Buttons::OkCancel, Icon::Warning});
    if (a == Answer::Ok) {
        LoadNewDoc(ctx, events);
    }
}

void LoadNewDoc(Context& ctx, DocumentEvents& events) {
    events.documentReplacing();
    LoadNewTemplate(ctx);
    SettleReferences(ctx.doc);
    events.documentReplaced(Replacement::New);
}

void FileOpen(Context& ctx, DocumentEvents& events) {
    if (MayCloseDocument(ctx, events)) {
        OpenDocument(ctx, events);
    }
}

void FileOpenPath(Context& ctx, DocumentEvents& events, const std::string& path) {
    if (MayCloseDocument(ctx, events)) {
        OpenDocumentFile(ctx, events, path);
    }
}

void OpenDocument(Context& ctx, DocumentEvents& events) {
    if (auto chosen = ctx.prompter->chooseFile(dialogRequest(ctx, false))) {
        OpenDocumentFile(ctx, events, *chosen);
    }
}

bool OpenDocumentFile(Context& ctx, DocumentEvents& events, const std::string& path) {
    const std::string previous = ctx.doc.CurFileName;
    ctx.doc.PrevFileName = previous;
    ctx.doc.CurFileName = path;
    events.documentReplacing();
    if (OpenDataFile(ctx) != LoadResult::Ok) {
        ctx.doc.CurFileName = previous;
        events.documentKept(Replacement::Open);
        return false;
    }
    SettleReferences(ctx.doc);
    events.documentOpened(path);
    events.documentReplaced(Replacement::Open);
    return true;
}

bool FileSave(Context& ctx, DocumentEvents& events) {
    if (ctx.doc.IsNewDoc) {
        return FileSaveAs(ctx, events);
    }
    std::string text =
        "\"" + FileNameOf(ctx.doc.CurFileName) + "\"" + texts::MsgOverwrite.str(ctx.lang());
    if (ctx.prompter->ask({text, Buttons::OkCancel, Icon::Question}) != Answer::Ok) {
        return false;
    }
    return SaveDocument(ctx, events);
}

bool FileSaveAs(Context& ctx, DocumentEvents& events) {
    auto chosen = ctx.prompter->chooseFile(dialogRequest(ctx, true));
    if (!chosen) {
        return false;
    }
    // The channel file's name is made from the data file's extension.
    ctx.doc.CurFileName = HasDataFileExtension(*chosen) ? *chosen : *chosen + ".dat";
    return SaveDocument(ctx, events);
}

bool SaveDocument(Context& ctx, DocumentEvents& events) {
    if (!SaveDataFile(ctx, SaveCheck::AskWhenChanged)) {
        return false;
    }
    events.documentSaved();
    return true;
}

bool MayCloseDocument(Context& ctx, DocumentEvents& events) {
    if (!IsModified(ctx.doc)) {
        return true;
    }
    switch (askSaveChanges(ctx)) {
        case Answer::Yes:
            return saveBeforeLeaving(ctx, events);
        case Answer::No:
            return true;
        default:
            return false;
    }
}

void InitialSetting(Context& ctx, DocumentEvents& events) {
    events.documentReplacing();
    LoadInitTemplate(ctx);
    SettleReferences(ctx.doc);
    events.documentReplaced(Replacement::InitialSetting);
}

bool OpenHistoryEntry(Context& ctx, DocumentEvents& events, const std::string& dataPath) {
    if (!MayCloseDocument(ctx, events)) {
        return false;
    }
    events.documentReplacing();
    if (!LoadHistoryEntry(ctx, dataPath)) {
        events.documentKept(Replacement::HistoryEntry);
        return false;
    }
    events.documentReplaced(Replacement::HistoryEntry);
    return true;
}

bool ApplyChosenLanguage(Context& ctx, DocumentEvents& events) {
    Document& d = ctx.doc;
    if (d.LangIdx == d.AppliedLangIdx) {
        return false;
    }
    d.AppliedLangIdx = d.LangIdx;
    events.languageChanged();
    return true;
}

}  // namespace halvoric
