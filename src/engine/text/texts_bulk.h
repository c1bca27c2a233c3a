#pragma once

// The texts of editing several channels at once in the channel grid, in both languages.

#include <array>
#include <string>

#include "engine/text/texts.h"

namespace halvoric::texts {

// The text one for a count of 1, else many with %1 the count.
inline std::string CountedText(const TextEntry& many, const TextEntry& one, int count, int lang) {
    return count == 1 ? one.str(lang) : FillArgs(many(lang), {std::to_string(count)});
}

// The grid's commands, in the context menu and the Edit menu.
inline constexpr TextEntry TxtMain_Cut{{"", "Cu&t", "剪切(&T)"}};
inline constexpr TextEntry TxtMain_Copy{{"", "&Copy", "复制(&C)"}};
inline constexpr TextEntry TxtMain_Paste{{"", "&Paste", "粘贴(&P)"}};
inline constexpr TextEntry TxtMain_Delete{{"", "&Delete", "删除(&D)"}};
inline constexpr TextEntry TxtMain_SelectAll{{"", "Select &All", "全选(&A)"}};
inline constexpr TextEntry TxtMain_Fill{{"", "&Fill Frequencies...", "填充频率(&F)..."}};
inline constexpr TextEntry TxtMain_EditSelected{{"", "&Edit Selected...", "编辑所选信道(&E)..."}};

// Undo steps; %1 how many, the second form for one.
inline constexpr TextEntry TxtStepCut{{"", "Cut %1 channels", "剪切 %1 个信道"}};
inline constexpr TextEntry TxtStepCutOne{{"", "Cut 1 channel", "剪切 1 个信道"}};
inline constexpr TextEntry TxtStepPaste{{"", "Paste %1 channels", "粘贴 %1 个信道"}};
inline constexpr TextEntry TxtStepPasteOne{{"", "Paste 1 channel", "粘贴 1 个信道"}};
inline constexpr TextEntry TxtStepDelete{{"", "Delete %1 channels", "删除 %1 个信道"}};
inline constexpr TextEntry TxtStepDeleteOne{{"", "Delete 1 channel", "删除 1 个信道"}};
inline constexpr TextEntry TxtStepFill{{"", "Fill %1 frequencies", "填充 %1 个频率"}};
inline constexpr TextEntry TxtStepFillOne{{"", "Fill 1 frequency", "填充 1 个频率"}};
inline constexpr TextEntry TxtStepEdit{{"", "Edit %1 channels", "编辑 %1 个信道"}};
inline constexpr TextEntry TxtStepEditOne{{"", "Edit 1 channel", "编辑 1 个信道"}};

// %1 the row of the clipboard, %2 the channel it was for, %3 why.
inline constexpr TextEntry MsgPasteRefused{
    {"", "Row %1 of the clipboard, for channel %2: %3\r\nNothing was pasted.",
     "剪贴板第%1行（信道%2）：%3\r\n未粘贴任何数据。"}};
// %1 the last channel of the group.
inline constexpr TextEntry TxtPastePastEnd{
    {"", "the group ends at channel %1", "该组最后一个信道是%1"}};
inline constexpr TextEntry MsgPasteNothing{
    {"", "The clipboard holds no channels to paste.", "剪贴板中没有可粘贴的信道。"}};
// %1 the channel, %2 why.
inline constexpr TextEntry MsgFillRefused{
    {"", "Channel %1: %2\r\nNo frequency was changed.", "信道%1：%2\r\n未更改任何频率。"}};
// The band's last channel stays when the others of a selection go.
inline constexpr TextEntry MsgLastChannelKept{
    {"", "Channel %1 is the last channel of the band and stays.",
     "信道%1是该频段的最后一个信道，予以保留。"}};

// The fill window.
inline constexpr TextEntry TxtFillTitle{{"", "Fill Frequencies", "填充频率"}};
// %1 how many channels.
inline constexpr TextEntry TxtFillPrompt{
    {"", "Give the %1 selected channels frequencies from a start, a step apart.",
     "从起始频率开始，按步进为所选的 %1 个信道设置频率。"}};
inline constexpr TextEntry TxtFillPromptOne{
    {"", "Give the selected channel a frequency.", "为所选的信道设置频率。"}};
inline constexpr TextEntry TxtFillStart{{"", "&Start frequency [MHz]:", "起始频率[MHz](&S)："}};
inline constexpr TextEntry TxtFillStep{{"", "S&tep [kHz]:", "步进[kHz](&T)："}};

// The window that sets several channels at once.
// %1 how many channels.
inline constexpr TextEntry TxtEditSelectedTitle{{"", "Edit %1 Channels", "编辑 %1 个信道"}};
inline constexpr TextEntry TxtEditSelectedTitleOne{{"", "Edit 1 Channel", "编辑 1 个信道"}};
inline constexpr TextEntry TxtEditSelectedPrompt{
    {"", "Tick each setting to give every selected channel; the others stay as they are.",
     "勾选要应用到所有所选信道的设置，未勾选的设置保持不变。"}};

// Every entry above with its name, for walking them.
inline constexpr std::array BulkEntries{
    NamedEntry{"TxtMain_Cut", &TxtMain_Cut},
    NamedEntry{"TxtMain_Copy", &TxtMain_Copy},
    NamedEntry{"TxtMain_Paste", &TxtMain_Paste},
    NamedEntry{"TxtMain_Delete", &TxtMain_Delete},
    NamedEntry{"TxtMain_SelectAll", &TxtMain_SelectAll},
    NamedEntry{"TxtMain_Fill", &TxtMain_Fill},
    NamedEntry{"TxtMain_EditSelected", &TxtMain_EditSelected},
    NamedEntry{"TxtStepCut", &TxtStepCut},
    NamedEntry{"TxtStepCutOne", &TxtStepCutOne},
    NamedEntry{"TxtStepPaste", &TxtStepPaste},
    NamedEntry{"TxtStepPasteOne", &TxtStepPasteOne},
    NamedEntry{"TxtStepDelete", &TxtStepDelete},
    NamedEntry{"TxtStepDeleteOne", &TxtStepDeleteOne},
    NamedEntry{"TxtStepFill", &TxtStepFill},
    NamedEntry{"TxtStepFillOne", &TxtStepFillOne},
    NamedEntry{"TxtStepEdit", &TxtStepEdit},
    NamedEntry{"TxtStepEditOne", &TxtStepEditOne},
    NamedEntry{"MsgPasteRefused", &MsgPasteRefused},
    NamedEntry{"TxtPastePastEnd", &TxtPastePastEnd},
    NamedEntry{"MsgPasteNothing", &MsgPasteNothing},
    NamedEntry{"MsgFillRefused", &MsgFillRefused},
    NamedEntry{"MsgLastChannelKept", &MsgLastChannelKept},
    NamedEntry{"TxtFillTitle", &TxtFillTitle},
    NamedEntry{"TxtFillPrompt", &TxtFillPrompt},
    NamedEntry{"TxtFillPromptOne", &TxtFillPromptOne},
    NamedEntry{"TxtFillStart", &TxtFillStart},
    NamedEntry{"TxtFillStep", &TxtFillStep},
    NamedEntry{"TxtEditSelectedTitle", &TxtEditSelectedTitle},
    NamedEntry{"TxtEditSelectedTitleOne", &TxtEditSelectedTitleOne},
    NamedEntry{"TxtEditSelectedPrompt", &TxtEditSelectedPrompt},
};

}  // namespace halvoric::texts
