#pragma once

// Keeps an edit box from showing its right-click menu while a window owns it.

class QWidget;

namespace halvoric {

// The box gets Qt::NoContextMenu and swallows right-button presses; the previous
// policy is remembered on the box itself.
void SuppressContextMenu(QWidget* editBox);
// Puts back what SuppressContextMenu replaced; nothing when the box was not hooked.
void RestoreContextMenu(QWidget* editBox);

}  // namespace halvoric
