#pragma once

// The program's own toolbar and window icons, drawn at run time.

#include <QIcon>
#include <QString>

namespace halvoric {

// Icon of a toolbar button by its key ("新建", "ReadRadio", ...); the key
// "删除" is the navigation panel's close button. Unknown keys give a blank icon.
QIcon ToolbarIcon(const QString& key);
// The program icon: a small radio.
QIcon ProgramIcon();

}  // namespace halvoric
