#pragma once

// The frame's commands. One action per command: the menus and the toolbar
// share it. Actions exist only for what the frame shows.

#include <QList>
#include <array>

#include "ui/channels/ChannelCommands.h"

class QAction;
class QMenu;

namespace halvoric {

struct MainWindowActions {
    QMenu* fileMenu = nullptr;
    QAction* newDocument = nullptr;
    // The toolbar's New: a fresh document without the question whether to.
    QAction* newWithoutAsking = nullptr;
    QAction* openDocument = nullptr;
    QAction* saveDocument = nullptr;
    QAction* saveAs = nullptr;
    // Where the commands on the file as a whole end.
    QAction* fileCommandsEnd = nullptr;
    QAction* print = nullptr;
    // The toolbar's print button opens the preview.
    QAction* printPreview = nullptr;
    QAction* importCsv = nullptr;
    QAction* exportCsv = nullptr;
    QList<QAction*> recentFiles;
    QAction* recentFilesEnd = nullptr;
    QAction* exit = nullptr;

    QMenu* editMenu = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    // The active channel window's commands, in the order of kChannelCommands.
    std::array<QAction*, kChannelCommands.size()> channelCommands{};
    QAction* channels = nullptr;
    QAction* weather = nullptr;
    QAction* options = nullptr;
    QAction* rogerBeep = nullptr;

    QMenu* programMenu = nullptr;
    QAction* readFromRadio = nullptr;
    QAction* writeToRadio = nullptr;
    // Only where fleet programming is offered (--batch-write); null otherwise.
    QAction* batchWrite = nullptr;

    QMenu* settingsMenu = nullptr;
    QAction* choosePort = nullptr;
    QAction* chooseLanguage = nullptr;
    QAction* initialSetting = nullptr;

    QMenu* viewMenu = nullptr;
    QAction* showNavigation = nullptr;
    QAction* showToolBar = nullptr;
    QAction* showStatusBar = nullptr;

    QMenu* windowMenu = nullptr;
    QAction* cascade = nullptr;
    QAction* closeAll = nullptr;
    // Above the list of open windows; shown while there is one.
    QAction* windowListStart = nullptr;

    QMenu* helpMenu = nullptr;
    QAction* guide = nullptr;
    QAction* about = nullptr;
};

}  // namespace halvoric
