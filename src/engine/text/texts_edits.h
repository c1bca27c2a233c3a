#pragma once

// Why an edit of the document was refused, in both languages; the windows
// grey out what these refuse, the command line says it. Also the names of
// edits' undo steps that no window label gives.

#include <array>

#include "engine/text/texts.h"

namespace halvoric::texts {

// %1 the band.
inline constexpr TextEntry TxtBandKeepsGroup{
    {"", "the %1 band keeps at least one group in use", "%1频段至少保留一个使用中的组"}};
// %1 the field (Busy, HiCut, Roger).
inline constexpr TextEntry TxtPublicHasNo{
    {"", "%1 cannot be set while Public is ON", "公共信道开启时不能设置%1"}};
// %1 the channel ("CB A 6").
inline constexpr TextEntry TxtNoSuchChannel{{"", "channel %1 does not exist", "信道%1不存在"}};
// %1 the value, %2 the group letter.
inline constexpr TextEntry TxtNotChannelOfGroup{
    {"", "\"%1\" is not a channel of group %2", "“%1”不是%2组的信道"}};
// %1 the group letter.
inline constexpr TextEntry TxtGroupNotInUse{{"", "group %1 is not in use", "%1组未使用"}};
inline constexpr TextEntry TxtGroupFull{{"", "the group has no free slot", "该组没有空位"}};
// %1 the value, %2 the entries.
inline constexpr TextEntry TxtNotInList{
    {"", "\"%1\" is not in the list (%2)", "“%1”不在列表中（%2）"}};

inline constexpr TextEntry TxtExpectsOnOff{{"", "expects on or off", "应为 on 或 off"}};

// %1 the value.
inline constexpr TextEntry TxtNotWeatherChannel{
    {"", "\"%1\" is not a channel in use", "“%1”不是使用中的信道"}};
// %1 the sequence.
inline constexpr TextEntry TxtLastValidSequence{
    {"", "refused: it would switch off sequence %1, the last valid roger-beep sequence",
     "已拒绝：这会关闭最后一个有效的尾音序列%1"}};
// %1 the sequence, %2 the step.
inline constexpr TextEntry TxtNoSuchToneStep{
    {"", "sequence %1 has no step %2", "序列%1没有第%2步"}};

// The undo step of a channel import, named as its menu command.
inline constexpr TextEntry TxtStepImportCsv{{"", "Import Channels from CSV", "从CSV导入信道"}};

// Every entry above with its name, for walking them.
inline constexpr std::array EditEntries{
    NamedEntry{"TxtBandKeepsGroup", &TxtBandKeepsGroup},
    NamedEntry{"TxtPublicHasNo", &TxtPublicHasNo},
    NamedEntry{"TxtNoSuchChannel", &TxtNoSuchChannel},
    NamedEntry{"TxtNotChannelOfGroup", &TxtNotChannelOfGroup},
    NamedEntry{"TxtGroupNotInUse", &TxtGroupNotInUse},
    NamedEntry{"TxtGroupFull", &TxtGroupFull},
    NamedEntry{"TxtNotInList", &TxtNotInList},
    NamedEntry{"TxtExpectsOnOff", &TxtExpectsOnOff},
    NamedEntry{"TxtNotWeatherChannel", &TxtNotWeatherChannel},
    NamedEntry{"TxtLastValidSequence", &TxtLastValidSequence},
    NamedEntry{"TxtNoSuchToneStep", &TxtNoSuchToneStep},
    NamedEntry{"TxtStepImportCsv", &TxtStepImportCsv},
};

}  // namespace halvoric::texts
