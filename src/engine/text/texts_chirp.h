#pragma once

// The texts of channels exchanged with CSV files, ours and CHIRP's, in both
// languages: refusals, notes and what an import reports.

#include <array>

#include "engine/text/texts.h"

namespace halvoric::texts {

inline constexpr TextEntry TxtChirpFile{{"", "CHIRP CSV File", "CHIRP CSV文件"}};
// The band and group window of a CHIRP import or export.
inline constexpr TextEntry TxtChirpImportTitle{{"", "Import CHIRP Channels", "导入CHIRP信道"}};
inline constexpr TextEntry TxtChirpExportTitle{{"", "Export CHIRP Channels", "导出CHIRP信道"}};
inline constexpr TextEntry TxtChirpImportPrompt{
    {"", "The file has no band or group. Its channels replace those of:",
     "该文件没有频段和组。其信道将替换："}};
inline constexpr TextEntry TxtChirpExportPrompt{
    {"", "A CHIRP file holds one group. Export the channels of:",
     "CHIRP文件只保存一个组。导出以下组的信道："}};
inline constexpr TextEntry TxtChirpBand{{"", "Band", "频段"}};
inline constexpr TextEntry TxtChirpGroup{{"", "Group", "组"}};

// Why a CHIRP row cannot be imported; %1 the value.
inline constexpr TextEntry TxtChirpMissingColumn{
    {"", "the header has no %1 column", "标题行缺少%1列"}};
inline constexpr TextEntry TxtChirpLocation{
    {"", "Location '%1' is not a channel number from 1 to 40", "位置“%1”不是1到40之间的信道号"}};
inline constexpr TextEntry TxtChirpToneMode{
    {"", "tone mode '%1' is not one the radio has (none, Tone, TSQL, DTCS)",
     "电台没有亚音模式“%1”（只有无、Tone、TSQL、DTCS）"}};
inline constexpr TextEntry TxtChirpTone{{"", "CTCSS tone '%1' is not one of the radio's 38 tones",
                                         "CTCSS亚音“%1”不在电台的38个亚音中"}};
inline constexpr TextEntry TxtChirpDcs{
    {"", "DCS code '%1' is not one of the radio's 104 codes", "DCS码“%1”不在电台的104个代码中"}};
inline constexpr TextEntry TxtChirpPolarity{
    {"", "DCS polarity '%1' is not normal (NN)", "DCS极性“%1”不是正常极性（NN）"}};
inline constexpr TextEntry TxtChirpDuplex{{"", "Duplex '%1' is not one the radio has (none, +, -)",
                                           "电台没有双工方式“%1”（只有无、+、-）"}};
inline constexpr TextEntry TxtChirpNoRows{{"", "the file lists no channels", "文件中没有信道"}};

inline constexpr TextEntry TxtChirpLocationFromZero{
    {"", "Location '%1' is not a channel number from 0 to 39 (the file numbers from 0)",
     "位置“%1”不是0到39之间的信道号（文件从0开始编号）"}};
inline constexpr TextEntry TxtCsvOpenQuote{
    {"", "a quoted field opened on this line is not closed", "此行开始的带引号字段没有结束"}};

// %1 the number of refused rows, %2 one line per row.
inline constexpr TextEntry MsgChirpRefused{
    {"", "%1 rows of the CHIRP file cannot be imported:\r\n%2\r\nNothing was imported.",
     "CHIRP文件有%1行无法导入：\r\n%2\r\n未导入任何数据。"}};
inline constexpr TextEntry MsgCsvRowsRefused{
    {"", "%1 rows of the CSV file cannot be imported:\r\n%2\r\nNothing was imported.",
     "CSV文件有%1行无法导入：\r\n%2\r\n未导入任何数据。"}};
// One refusal: %1 the line, %2 why.
inline constexpr TextEntry MsgChirpOneRefused{
    {"", "Line %1 of the CHIRP file: %2\r\nNothing was imported.",
     "CHIRP文件第%1行：%2\r\n未导入任何数据。"}};
// %1 the line, %2 why.
inline constexpr TextEntry TxtChirpRowRefused{{"", "Line %1: %2", "第%1行：%2"}};
// %1 how many more rows were refused than the box lists.
inline constexpr TextEntry TxtChirpMoreRows{{"", "... and %1 more rows", "……另有%1行"}};
// %1 the columns, as "Name, Mode".
inline constexpr TextEntry MsgChirpDropped{
    {"", "The radio has no place for these columns; they were not imported: %1.",
     "电台没有对应的设置，以下列未导入：%1。"}};

// %1 the lines of the file.
inline constexpr TextEntry MsgChirpAccessTone{
    {"",
     "Tone mode Tone (a tone sent to open a repeater, the receiver open) became the "
     "channel's tone squelch on these lines of the file: %1. The radio sends and listens "
     "for the same tone, so these channels hear only stations that send it.",
     "文件中以下各行的亚音模式Tone（为打开中继而发射的亚音，接收不静噪）已成为信道的亚音静噪：%1。"
     "电台收发同一个亚音，因此这些信道只能听到发送该亚音的电台。"}};
inline constexpr TextEntry MsgChirpFromZero{
    {"",
     "The file numbers its Locations from 0: each became the channel one above it "
     "(Location 0 is channel 1).",
     "文件的位置从0开始编号：每个位置都导入为比它大1的信道（位置0为信道1）。"}};
// %1 the groups ("CB C, HF A"), %2 where a group is switched on.
inline constexpr TextEntry MsgImportGroupsOff{
    {"",
     "Switched off, so the radio does not use their channels: %1. Switch a group on with "
     "%2.",
     "以下组已关闭，电台不使用其信道：%1。请用%2打开组。"}};
inline constexpr TextEntry TxtGroupOnInWindow{
    {"", "Group Valid in the Channel Information window", "信道信息窗口中的“组有效”"}};
// The status bar's addition when a group that got rows is off; %1 the groups.
inline constexpr TextEntry TxtStatusImportedOff{{"", " (switched off: %1)", "（已关闭：%1）"}};
// The closing line of the command-line import; %1 the number of rows.
inline constexpr TextEntry TxtImportRowRefused{
    {"", "1 row refused; nothing written", "1行被拒绝；未写入任何内容"}};
inline constexpr TextEntry TxtImportRowsRefused{
    {"", "%1 rows refused; nothing written", "%1行被拒绝；未写入任何内容"}};
inline constexpr TextEntry TxtImportFileRefused{
    {"", "file refused; nothing written", "文件被拒绝；未写入任何内容"}};

// Every entry above with its name, for walking them.
inline constexpr std::array ChirpEntries{
    NamedEntry{"TxtChirpFile", &TxtChirpFile},
    NamedEntry{"TxtChirpImportTitle", &TxtChirpImportTitle},
    NamedEntry{"TxtChirpExportTitle", &TxtChirpExportTitle},
    NamedEntry{"TxtChirpImportPrompt", &TxtChirpImportPrompt},
    NamedEntry{"TxtChirpExportPrompt", &TxtChirpExportPrompt},
    NamedEntry{"TxtChirpBand", &TxtChirpBand},
    NamedEntry{"TxtChirpGroup", &TxtChirpGroup},
    NamedEntry{"TxtChirpMissingColumn", &TxtChirpMissingColumn},
    NamedEntry{"TxtChirpLocation", &TxtChirpLocation},
    NamedEntry{"TxtChirpToneMode", &TxtChirpToneMode},
    NamedEntry{"TxtChirpTone", &TxtChirpTone},
    NamedEntry{"TxtChirpDcs", &TxtChirpDcs},
    NamedEntry{"TxtChirpPolarity", &TxtChirpPolarity},
    NamedEntry{"TxtChirpDuplex", &TxtChirpDuplex},
    NamedEntry{"TxtChirpNoRows", &TxtChirpNoRows},
    NamedEntry{"MsgChirpRefused", &MsgChirpRefused},
    NamedEntry{"TxtChirpRowRefused", &TxtChirpRowRefused},
    NamedEntry{"TxtChirpMoreRows", &TxtChirpMoreRows},
    NamedEntry{"MsgChirpDropped", &MsgChirpDropped},
    NamedEntry{"TxtChirpLocationFromZero", &TxtChirpLocationFromZero},
    NamedEntry{"TxtCsvOpenQuote", &TxtCsvOpenQuote},
    NamedEntry{"MsgCsvRowsRefused", &MsgCsvRowsRefused},
    NamedEntry{"MsgChirpOneRefused", &MsgChirpOneRefused},
    NamedEntry{"MsgChirpAccessTone", &MsgChirpAccessTone},
    NamedEntry{"MsgChirpFromZero", &MsgChirpFromZero},
    NamedEntry{"MsgImportGroupsOff", &MsgImportGroupsOff},
    NamedEntry{"TxtGroupOnInWindow", &TxtGroupOnInWindow},
    NamedEntry{"TxtStatusImportedOff", &TxtStatusImportedOff},
    NamedEntry{"TxtImportRowRefused", &TxtImportRowRefused},
    NamedEntry{"TxtImportRowsRefused", &TxtImportRowsRefused},
    NamedEntry{"TxtImportFileRefused", &TxtImportFileRefused},
};

}  // namespace halvoric::texts
