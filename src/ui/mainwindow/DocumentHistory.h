#pragma once

// Undo and redo over the whole document. The document is small, so a step
// holds it as it was before and after. Editor windows apply their edits
// through the history (ApplyEdit); the main window reports replacements (New,
// Open, a read) and saves. An edit that changed nothing, or only what is
// shown (band, group, current channel), makes no step.

#include <QObject>
#include <QString>
#include <QUndoStack>

#include "engine/document/document_state.h"
#include "engine/rules/edit_journal.h"

namespace halvoric {

struct Context;

class DocumentHistory : public QObject, public EditJournal {
    Q_OBJECT
public:
    explicit DocumentHistory(Context& ctx, QObject* parent = nullptr);

    QUndoStack& stack() { return stack_; }

    // An editor's edit: one step named by the edit when it changed the document.
    EditOutcome record(const Edit& edit) override;
    // The whole document was replaced; undo brings back the previous one
    // with its file name and modified state.
    void replaced(const QString& what);
    // The document changed without being a step (saved): take it as it is.
    void resync();

    // True while a step is being put back.
    bool restoring() const { return restoring_; }

signals:
    // The document is about to be put back; whole: its file part too.
    void aboutToRestore(bool whole);
    // The document was put back; whole: its file part too (reopen windows).
    void restored(bool whole);

private:
    friend class HistoryStep;
    void restore(const DocumentState& state);

    Context& ctx_;
    QUndoStack stack_;
    DocumentState last_;
    bool restoring_ = false;
};

}  // namespace halvoric
