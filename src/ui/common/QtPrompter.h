#pragma once

// The prompter of the windowed program: message boxes and the data file
// dialog. The only place that shows a QMessageBox.

#include <QPointer>
#include <QWidget>

#include "engine/document/prompter.h"

namespace halvoric {

struct Context;

// Set on a window that a radio operation closes by itself (the progress
// windows): no box is parented to it.
inline constexpr char kClosedByOperation[] = "halvoricClosedByOperation";

class QtPrompter : public Prompter {
public:
    explicit QtPrompter(const Context& ctx) : ctx_(ctx) {}

    // Boxes and dialogs are parented to the active modal window (unless an
    // operation closes it), else to this.
    void setParentWindow(QWidget* w) { parent_ = w; }

    Answer ask(const Prompt& prompt) override;
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;

private:
    QWidget* dialogParent() const;

    const Context& ctx_;
    QPointer<QWidget> parent_;
};

// "Data File (*.dat)|*.dat" -> "Data File (*.dat)".
QString QtFileFilter(const std::string& filter);

}  // namespace halvoric
