#pragma once

// The texts of the radio history and of the differences between two
// documents, in both languages.

#include "engine/text/text_entry.h"

namespace halvoric::texts {

// One line per difference; %1 the place ("CB A 5", "Options"), %2 the field,
// %3 the value before and %4 after.
inline constexpr TextEntry TxtDiffChanged{{"", "%1 %2 %3 → %4", "%1 %2 %3 → %4"}};
// %2 the values of what was added or removed.
inline constexpr TextEntry TxtDiffAdded{{"", "%1 added: %2", "%1 已添加：%2"}};
inline constexpr TextEntry TxtDiffRemoved{{"", "%1 removed: %2", "%1 已删除：%2"}};

inline constexpr TextEntry TxtDiffOptions{{"", "Options", "可选功能"}};
inline constexpr TextEntry TxtDiffRadio{{"", "Radio", "对讲机"}};
inline constexpr TextEntry TxtDiffWeather{{"", "Weather %1", "气象信道 %1"}};
inline constexpr TextEntry TxtDiffRoger{{"", "Roger beep %1", "RB音 %1"}};
inline constexpr TextEntry TxtDiffRogerStep{{"", "Roger beep %1 step %2", "RB音 %1 第%2步"}};

// Field names.
inline constexpr TextEntry TxtDiffFrequency{{"", "frequency", "频率"}};
inline constexpr TextEntry TxtDiffValid{{"", "valid", "有效"}};
inline constexpr TextEntry TxtDiffChannels{{"", "channels", "信道数"}};
inline constexpr TextEntry TxtDiffGroupValid{{"", "group valid", "组有效"}};
inline constexpr TextEntry TxtDiffWorkChannel{{"", "work channel", "当前工作信道"}};
inline constexpr TextEntry TxtDiffEmergencyChannel{{"", "EMG channel", "紧急信道"}};
inline constexpr TextEntry TxtDiffWorkGroup{{"", "work group", "工作组"}};
inline constexpr TextEntry TxtDiffModel{{"", "model", "机型"}};
inline constexpr TextEntry TxtDiffFirmware{{"", "firmware", "固件版本"}};
inline constexpr TextEntry TxtDiffDate{{"", "date", "日期"}};
inline constexpr TextEntry TxtDiffBandPlan{{"", "band plan", "频段"}};
inline constexpr TextEntry TxtDiffTypeCode{{"", "type code", "类型码"}};
inline constexpr TextEntry TxtDiffTag{{"", "tag", "标记"}};
inline constexpr TextEntry TxtDiffOptionCode{{"", "option code", "选项码"}};
inline constexpr TextEntry TxtDiffCurrentWeather{{"", "current weather channel", "当前气象信道"}};
inline constexpr TextEntry TxtDiffPublic{{"", "Public", "公共信道"}};
inline constexpr TextEntry TxtDiffPublicBusy{{"", "Public Busy", "公共信道 Busy"}};
inline constexpr TextEntry TxtDiffPublicHiCut{{"", "Public HI-CUT", "公共信道 HI-CUT"}};
inline constexpr TextEntry TxtDiffPublicRoger{{"", "Public Roger", "公共信道 Roger"}};
inline constexpr TextEntry TxtDiffBattMin{{"", "battery Min[V]", "电池 Min[V]"}};
inline constexpr TextEntry TxtDiffBattMax{{"", "battery Max[V]", "电池 Max[V]"}};
inline constexpr TextEntry TxtDiffSwrThreshold{{"", "SWR Max", "驻波 Max"}};
inline constexpr TextEntry TxtDiffOnOff{{"", "OFF/ON", "关/开"}};
inline constexpr TextEntry TxtDiffBandwidth{{"", "W/N", "带宽"}};
inline constexpr TextEntry TxtDiffRepeatCount{{"", "Recycle Times", "循环次数"}};
inline constexpr TextEntry TxtDiffInterval{{"", "Inter Time[ms]", "间隔时间[ms]"}};
inline constexpr TextEntry TxtDiffTone{{"", "tone", "音调"}};
inline constexpr TextEntry TxtDiffLength{{"", "length", "时长"}};

// Menus, windows and status lines of the history and the Compare window.
inline constexpr TextEntry TxtMain_RadioHistory{{"", "Radio &History...", "对讲机历史(&H)..."}};
inline constexpr TextEntry TxtMain_CompareWith{{"", "Co&mpare With...", "比较(&M)..."}};
inline constexpr TextEntry TxtHistoryCaption{{"", "Radio History", "对讲机历史"}};
inline constexpr TextEntry TxtHistoryDate{{"", "Date", "日期"}};
inline constexpr TextEntry TxtHistoryOperation{{"", "Operation", "操作"}};
inline constexpr TextEntry TxtHistoryModel{{"", "Model", "机型"}};
inline constexpr TextEntry TxtHistoryFirmware{{"", "Firmware", "固件版本"}};
inline constexpr TextEntry TxtHistoryGroups{{"", "Groups in use", "使用中的组"}};
inline constexpr TextEntry TxtHistoryRead{{"", "read", "读取"}};
inline constexpr TextEntry TxtHistoryWrite{{"", "write", "写入"}};
inline constexpr TextEntry TxtHistoryOpen{{"", "&Open", "打开(&O)"}};
inline constexpr TextEntry TxtHistoryCompare{{"", "&Compare", "比较(&C)"}};
inline constexpr TextEntry TxtHistoryClose{{"", "Close", "关闭"}};
inline constexpr TextEntry TxtHistoryKeep{
    {"", "Keep every read and write in the history", "保存每次读取和写入到历史"}};
inline constexpr TextEntry TxtHistoryEmpty{
    {"", "No read or write has been kept yet.", "尚未保存任何读取或写入。"}};
// %1 the reason.
inline constexpr TextEntry TxtHistoryNotKept{
    {"", "The radio history could not be kept: %1", "无法保存对讲机历史：%1"}};
inline constexpr TextEntry TxtHistoryKept{
    {"", "Kept in the radio history: %1", "已保存到对讲机历史：%1"}};
// %1 the entry ("2026-12-13 14:05:31 read Halvori").
inline constexpr TextEntry TxtHistoryOpened{
    {"", "Opened from the radio history: %1", "已从对讲机历史打开：%1"}};
inline constexpr TextEntry TxtCompareCaption{{"", "Compare", "比较"}};
inline constexpr TextEntry TxtCompareAFile{{"", "A &File...", "文件(&F)..."}};
inline constexpr TextEntry TxtCompareAnEntry{
    {"", "A Radio &History Entry...", "对讲机历史记录(&H)..."}};
// %1 the other document; the lines read from it to the current one.
inline constexpr TextEntry TxtCompareHeading{
    {"", "From %1 to the current document:", "从 %1 到当前文档："}};
inline constexpr TextEntry TxtCompareSame{{"", "No differences.", "没有差异。"}};
// %1 the number of differences.
inline constexpr TextEntry TxtCompareCount{{"", "%1 differences", "%1 处差异"}};

}  // namespace halvoric::texts
