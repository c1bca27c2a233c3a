#pragma once

// Helpers the windows share: captioning controls by object name, the child
// windows of the frame's MDI area.

#include <QMdiArea>
#include <QString>
#include <QWidget>
#include <functional>
#include <string_view>

class QDialog;
class QDialogButtonBox;
class QEvent;
class QKeyEvent;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;

namespace halvoric {

struct Context;

// Our texts are UTF-8.
inline QString q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A menu caption as plain text for places that have no accelerators (tree
// nodes, tooltips): "&Channel Information" -> "Channel Information",
// "信道信息(&C)" -> "信道信息", "&&" -> "&".
QString WithoutAccelerator(const QString& caption);

// The small setup windows: a label before its selector, and the two buttons
// right-aligned below.
void LayOutSelectorWindow(QWidget* window, QWidget* label, QWidget* selector, QPushButton* ok,
                          QPushButton* cancel);

// A control of a window, with the object name tests and the undo steps find it by.
template <typename T>
T* NewNamed(QWidget* parent, const QString& name) {
    auto* w = new T(parent);
    w->setObjectName(name);
    return w;
}

// Keeps a control's place while it is hidden, so its neighbours do not move
// when it shows or goes.
inline void KeepPlaceWhenHidden(QWidget* w) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

// OK and Cancel in the program's language, accepting and rejecting the dialog.
QDialogButtonBox* OkCancelButtons(QDialog* dialog, int lang);

// The number boxes of the editors (frequencies, thresholds, voltages): only
// digits, the point and editing keys; no cut, copy or paste from the keyboard,
// no middle-button paste, no drops, no context menu.
void MakeNumberBox(QLineEdit* box);
// True for a key press the box must not see.
bool NumberBoxRefusesKey(const QKeyEvent* e);
// True for a mouse event on the box that would paste the selection.
bool IsSelectionPaste(const QEvent* e);
// True when the focus goes to, or comes back from, somewhere outside the
// window's controls: the menu bar, a popup, another window or program, a
// message box. The user has not left the control for another one.
bool FocusFromOrToOutside(Qt::FocusReason reason);

// An editor window that can hold a value still being typed. Commands that use
// the document (save, read, write, language) first have it put in.
class PendingEditWindow {
public:
    virtual ~PendingEditWindow() = default;
    virtual void commitPendingEdit() = 0;
    // Shows the document again after undo or redo; like every fill, it stores
    // nothing (handlers answer only the user's picks). False: the window is
    // reopened instead.
    virtual bool refreshFromDocument() { return false; }
};

// For the window's destructor: its controls lose the focus as they go, and
// nothing may then call back into the half-destroyed window.
void DisconnectControls(QWidget* window);

// Closes an editor window: its child window in the frame, or itself alone.
void CloseEditorWindow(QWidget* editor);

// Puts every open editor's pending value into the document.
void CommitPendingEdits(QMdiArea* area);

// Closes every child window of the area. Windows that refuse to close stay.
void CloseChildWindows(QMdiArea* area);
// The open child window whose content carries this object name, or null.
QMdiSubWindow* FindChildWindow(QMdiArea* area, const QString& name);
// Focuses the child window of that name when it is open (no rearranging);
// otherwise creates it with make(), shows it and cascades all child windows.
QMdiSubWindow* ShowChildWindow(QMdiArea* area, const QString& name,
                               const std::function<QWidget*()>& make);

}  // namespace halvoric
