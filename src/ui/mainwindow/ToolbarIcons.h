#pragma once

// The program's own toolbar and window icons, drawn at run time.

#include <QIcon>
#include <QString>

namespace halvoric {

// What a toolbar button shows; ClosePanel is the navigation panel's close button.
enum class ToolbarSymbol {
    NewDocument,
    OpenDocument,
    SaveDocument,
    Print,
    ReadFromRadio,
    WriteToRadio,
    BatchWrite,
    Port,
    About,
    ClosePanel,
};

// The desktop theme's icon where it has one for the symbol, else ours.
QIcon ToolbarIcon(ToolbarSymbol symbol);
// The program icon: a small radio.
QIcon ProgramIcon();

}  // namespace halvoric
