#pragma once

// The texts of channel plans (reading plan files, filling a group from a
// plan, the plan column of the channel grid), in both languages.

#include <array>

#include "engine/text/texts.h"

namespace halvoric::texts {

// Why a plan file, or a line of it, was left out.
inline constexpr TextEntry TxtPlanNoName{
    {"", "the file names no plan (a line \"Name: ...\")", "文件未给出信道表名称（“Name: ...”行）"}};
inline constexpr TextEntry TxtPlanNoChannels{{"", "the plan lists no channel", "信道表中没有信道"}};
// %1 the header.
inline constexpr TextEntry TxtPlanHeader{{"", "expected the header %1", "应为表头 %1"}};
inline constexpr TextEntry TxtPlanUnknownLine{
    {"", "\"%1\" is neither a \"Key: value\" line nor the channel header",
     "“%1”既不是“Key: value”行，也不是信道表头"}};
inline constexpr TextEntry TxtPlanRowFields{
    {"", "expected a channel, a frequency in MHz and optionally REP and TSQ",
     "应为信道、以MHz为单位的频率，以及可选的REP和TSQ"}};
// %1 the text.
inline constexpr TextEntry TxtPlanBadFreq{
    {"", "\"%1\" is no frequency in MHz", "“%1”不是以MHz为单位的频率"}};
// %1 the channel label.
inline constexpr TextEntry TxtPlanLabelTwice{{"", "channel %1 is listed twice", "信道%1重复列出"}};
// %1 the plan, %2 the file that first gave it.
inline constexpr TextEntry TxtPlanReplaces{
    {"", "replaces the plan %1 of %2", "替换%2中的信道表%1"}};

// Why a plan cannot be put into this radio; %1 the channel, %2 its frequency.
inline constexpr TextEntry TxtPlanOffStep{{"",
                                           "channel %1 (%2 MHz) is not on the radio's 5 kHz step",
                                           "信道%1（%2 MHz）不在本机的5 kHz步进上"}};
inline constexpr TextEntry TxtPlanOutsideBands{
    {"", "channel %1 (%2 MHz) is outside both bands", "信道%1（%2 MHz）超出两个频段"}};
// %1 why.
inline constexpr TextEntry TxtPlanCannotProgram{{"", "cannot be programmed: %1", "无法写入：%1"}};

// Filling a group from a plan. %1 the group ("CB A"), %2 the plan.
inline constexpr TextEntry TxtStepFillFromPlan{{"", "Fill %1 from %2", "从%2填充%1"}};
// %1 the plan channel, %2 the row, %3 why.
inline constexpr TextEntry MsgPlanFillRefused{
    {"", "Plan channel %1 for row %2: %3\r\nNothing was changed.",
     "信道表信道%1（第%2行）：%3\r\n未更改任何数据。"}};
// %1 the plan, %2 the label.
inline constexpr TextEntry TxtPlanNoSuchChannel{
    {"", "the plan %1 has no channel \"%2\"", "信道表%1中没有信道“%2”"}};
// %1 the first, %2 the last channel.
inline constexpr TextEntry TxtPlanRangeBackwards{
    {"", "channel %2 comes before %1 in the plan", "在信道表中信道%2位于%1之前"}};
// %1 how many channels, %2 the first row.
inline constexpr TextEntry TxtPlanPastLastRow{
    {"", "%1 channels from row %2 go past row 40", "从第%2行开始的%1个信道超出第40行"}};
inline constexpr TextEntry TxtPlanGroupOnly{
    {"", "a plan fills one of the groups A to L", "信道表只能填充A至L组"}};
// %1 the plan.
inline constexpr TextEntry TxtPlanUnknown{{"", "there is no plan %1", "没有信道表%1"}};

// The window: the Edit menu and grid command, the dialog, the plan column.
inline constexpr TextEntry TxtMain_FillFromPlan{
    {"", "Fill from Channel &Plan...", "从信道表填充(&P)..."}};
inline constexpr TextEntry TxtPlanFillTitle{{"", "Fill from Channel Plan", "从信道表填充"}};
inline constexpr TextEntry TxtPlanChoice{{"", "&Plan:", "信道表(&P)："}};
inline constexpr TextEntry TxtPlanFrom{{"", "&From channel:", "起始信道(&F)："}};
inline constexpr TextEntry TxtPlanTo{{"", "&To channel:", "结束信道(&T)："}};
inline constexpr TextEntry TxtPlanFirstRow{{"", "First &row:", "起始行(&R)："}};
inline constexpr TextEntry TxtPlanPreviewRow{{"", "Row", "行"}};
inline constexpr TextEntry TxtPlanPreviewChannel{{"", "Plan channel", "信道表信道"}};
inline constexpr TextEntry TxtPlanPreviewNow{{"", "Now", "当前"}};
inline constexpr TextEntry TxtPlanLeftOut{{"", "Left out:", "已略去："}};
inline constexpr TextEntry TxtPlanColumnChoice{{"", "Plan &column:", "信道表列(&C)："}};
inline constexpr TextEntry TxtPlanNone{{"", "none", "无"}};
inline constexpr TextEntry TxtPlanColumn{{"", "Plan", "信道表"}};

// Every entry above with its name, for walking them.
inline constexpr std::array PlanEntries{
    NamedEntry{"TxtPlanNoName", &TxtPlanNoName},
    NamedEntry{"TxtPlanNoChannels", &TxtPlanNoChannels},
    NamedEntry{"TxtPlanHeader", &TxtPlanHeader},
    NamedEntry{"TxtPlanUnknownLine", &TxtPlanUnknownLine},
    NamedEntry{"TxtPlanRowFields", &TxtPlanRowFields},
    NamedEntry{"TxtPlanBadFreq", &TxtPlanBadFreq},
    NamedEntry{"TxtPlanLabelTwice", &TxtPlanLabelTwice},
    NamedEntry{"TxtPlanReplaces", &TxtPlanReplaces},
    NamedEntry{"TxtPlanOffStep", &TxtPlanOffStep},
    NamedEntry{"TxtPlanOutsideBands", &TxtPlanOutsideBands},
    NamedEntry{"TxtPlanCannotProgram", &TxtPlanCannotProgram},
    NamedEntry{"TxtStepFillFromPlan", &TxtStepFillFromPlan},
    NamedEntry{"MsgPlanFillRefused", &MsgPlanFillRefused},
    NamedEntry{"TxtPlanNoSuchChannel", &TxtPlanNoSuchChannel},
    NamedEntry{"TxtPlanRangeBackwards", &TxtPlanRangeBackwards},
    NamedEntry{"TxtPlanPastLastRow", &TxtPlanPastLastRow},
    NamedEntry{"TxtPlanGroupOnly", &TxtPlanGroupOnly},
    NamedEntry{"TxtPlanUnknown", &TxtPlanUnknown},
    NamedEntry{"TxtMain_FillFromPlan", &TxtMain_FillFromPlan},
    NamedEntry{"TxtPlanFillTitle", &TxtPlanFillTitle},
    NamedEntry{"TxtPlanChoice", &TxtPlanChoice},
    NamedEntry{"TxtPlanFrom", &TxtPlanFrom},
    NamedEntry{"TxtPlanTo", &TxtPlanTo},
    NamedEntry{"TxtPlanFirstRow", &TxtPlanFirstRow},
    NamedEntry{"TxtPlanPreviewRow", &TxtPlanPreviewRow},
    NamedEntry{"TxtPlanPreviewChannel", &TxtPlanPreviewChannel},
    NamedEntry{"TxtPlanPreviewNow", &TxtPlanPreviewNow},
    NamedEntry{"TxtPlanLeftOut", &TxtPlanLeftOut},
    NamedEntry{"TxtPlanColumnChoice", &TxtPlanColumnChoice},
    NamedEntry{"TxtPlanNone", &TxtPlanNone},
    NamedEntry{"TxtPlanColumn", &TxtPlanColumn},
};

}  // namespace halvoric::texts
