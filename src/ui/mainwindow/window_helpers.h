#pragma once

// Helpers the windows share: captioning controls by object name, the child
// windows of the frame's MDI area.

#include <functional>

#include <QMdiArea>
#include <QString>
#include <QWidget>

#include "engine/text/captions.h"

class QMdiSubWindow;
class QPushButton;

namespace halvoric {

// Finds controls by object name below a window (buttons, labels, group boxes,
// actions) for the caption routines of the text tables.
class WidgetCaptions : public CaptionTarget {
public:
    explicit WidgetCaptions(QWidget* window) : window_(window) {}
    bool setControlCaption(const std::string& objectName, const std::string& text) override;

private:
    QWidget* window_;
};

// The small setup windows: a label before its selector, and the two buttons
// right-aligned below.
void LayOutSelectorWindow(QWidget* window, QWidget* label, QWidget* selector, QPushButton* ok,
                          QPushButton* cancel);

// Keeps a window's change handlers inert (its EventsEnabled flag false)
// while the window itself fills its controls; the flag is restored after.
class EventsOff {
public:
    explicit EventsOff(bool& enabled) : enabled_(enabled), saved_(enabled) { enabled_ = false; }
    ~EventsOff() { enabled_ = saved_; }
    EventsOff(const EventsOff&) = delete;
    EventsOff& operator=(const EventsOff&) = delete;

private:
    bool& enabled_;
    bool saved_;
};

// An editor window that can hold a value still being typed. Commands that use
// the document (save, read, write, language) first have it put in.
class PendingEditWindow {
public:
    virtual ~PendingEditWindow() = default;
    virtual void commitPendingEdit() = 0;
};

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
