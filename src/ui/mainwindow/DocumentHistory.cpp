#include "ui/mainwindow/DocumentHistory.h"

#include <QHash>

#include "engine/document/context.h"

namespace halvoric {

namespace {

// Enough for a long session; each step holds two copies of a 45 kB document
// at most.
constexpr int kUndoLimit = 200;
constexpr int kReplacementId = -1;

}  // namespace

class HistoryStep : public QUndoCommand {
public:
    HistoryStep(DocumentHistory& history, const QString& text, const QString& control,
                DocumentState before, DocumentState after)
        : QUndoCommand(text),
          history_(history),
          control_(control),
          before_(std::move(before)),
          after_(std::move(after)) {}

    void undo() override { history_.restore(before_); }
    void redo() override {
        // Pushing runs redo: the change is already in the document.
        if (pushed_) {
            history_.restore(after_);
        }
        pushed_ = true;
    }
    int id() const override {
        return control_.isEmpty() ? kReplacementId : static_cast<int>(qHash(control_) & 0x7FFFFFFF);
    }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const HistoryStep*>(other);
        if (next->control_ != control_ || control_.isEmpty()) {
            return false;
        }
        after_ = next->after_;
        setObsolete(after_.sameContent(before_));
        return true;
    }

private:
    DocumentHistory& history_;
    QString control_;
    DocumentState before_;
    DocumentState after_;
    bool pushed_ = false;
};

DocumentHistory::DocumentHistory(Context& ctx, QObject* parent)
    : QObject(parent), ctx_(ctx), last_(CaptureState(ctx.doc, true)) {
    stack_.setUndoLimit(kUndoLimit);
}

EditOutcome DocumentHistory::record(const Edit& edit) {
    if (restoring_) {
        return edit(ctx_.doc);
    }
    DocumentState before = CaptureState(ctx_.doc, false);
    EditOutcome outcome = edit(ctx_.doc);
    DocumentState after = CaptureState(ctx_.doc, false);
    last_ = CaptureState(ctx_.doc, true);
    if (!after.sameContent(before)) {
        const QString name = QString::fromStdString(outcome.step);
        stack_.push(new HistoryStep(*this, name, outcome.joinsSameStep ? name : QString(),
                                    std::move(before), std::move(after)));
    }
    return outcome;
}

void DocumentHistory::replaced(const QString& what) {
    if (restoring_) {
        return;
    }
    DocumentState now = CaptureState(ctx_.doc, true);
    if (now.sameWorking(last_) && now.file == last_.file) {
        return;
    }
    DocumentState before = std::move(last_);
    last_ = now;
    stack_.push(new HistoryStep(*this, what, QString(), std::move(before), std::move(now)));
}

void DocumentHistory::resync() {
    last_ = CaptureState(ctx_.doc, true);
}

void DocumentHistory::restore(const DocumentState& state) {
    restoring_ = true;
    emit aboutToRestore(state.file.has_value());
    RestoreState(ctx_.doc, state);
    emit restored(state.file.has_value());
    // The windows may settle what they show (a work group) while they refill.
    last_ = CaptureState(ctx_.doc, true);
    restoring_ = false;
}

}  // namespace halvoric
