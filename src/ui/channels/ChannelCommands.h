#pragma once

// The channel grid's commands on several channels: their names, texts and
// keys, shared by the channel window (its actions and context menu) and the
// frame's Edit menu, which runs them on the active channel window.

#include <QKeySequence>
#include <array>

#include "engine/text/text_entry.h"
#include "engine/text/texts_bulk.h"
#include "engine/text/texts_plans.h"

namespace halvoric {

enum class ChannelCommand { Cut, Copy, Paste, Delete, SelectAll, Fill, FillFromPlan, EditSelected };

struct ChannelCommandInfo {
    ChannelCommand command;
    const char* actionName;  // the window's action; the Edit menu's is this and "Action"
    const TextEntry* text;
    QKeySequence::StandardKey key;  // UnknownKey: none
    bool separatorBefore;
};

inline constexpr std::array<ChannelCommandInfo, 8> kChannelCommands{{
    {ChannelCommand::Cut, "cutChannels", &texts::TxtMain_Cut, QKeySequence::Cut, false},
    {ChannelCommand::Copy, "copyChannels", &texts::TxtMain_Copy, QKeySequence::Copy, false},
    {ChannelCommand::Paste, "pasteChannels", &texts::TxtMain_Paste, QKeySequence::Paste, false},
    {ChannelCommand::Delete, "deleteChannels", &texts::TxtMain_Delete, QKeySequence::Delete, false},
    {ChannelCommand::SelectAll, "selectAllChannels", &texts::TxtMain_SelectAll,
     QKeySequence::SelectAll, false},
    {ChannelCommand::Fill, "fillFrequencies", &texts::TxtMain_Fill, QKeySequence::UnknownKey, true},
    {ChannelCommand::FillFromPlan, "fillFromPlan", &texts::TxtMain_FillFromPlan,
     QKeySequence::UnknownKey, false},
    {ChannelCommand::EditSelected, "editSelectedChannels", &texts::TxtMain_EditSelected,
     QKeySequence::UnknownKey, false},
}};

}  // namespace halvoric
