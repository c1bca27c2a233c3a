#pragma once

// The texts of channels exchanged with CHIRP-format CSV files, in both languages.

#include <array>

#include "engine/text/texts.h"

namespace halvoric::texts {

inline constexpr TextEntry TxtChirpFile{{"", "CHIRP CSV File", "CHIRP CSV文件"}};
// The band and group window of a CHIRP import or export.
inline constexpr TextEntry TxtChirpImportTitle{
    {"", "Import CHIRP Channels", "导入CHIRP信道"}};
inline constexpr TextEntry TxtChirpExportTitle{
    {"", "Export CHIRP Channels", "导出CHIRP信道"}};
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
    {"", "Location '%1' is not a channel number from 1 to 40",
     "位置“%1”不是1到40之间的信道号"}};
inline constexpr TextEntry TxtChirpToneMode{
    {"", "tone mode '%1' is not one the radio has (none, Tone, TSQL, DTCS)",
     "电台没有亚音模式“%1”（只有无、Tone、TSQL、DTCS）"}};
inline constexpr TextEntry TxtChirpTone{
    {"", "CTCSS tone '%1' is not one of the radio's 38 tones", "CTCSS亚音“%1”不在电台的38个亚音中"}};
inline constexpr TextEntry TxtChirpDcs{
    {"", "DCS code '%1' is not one of the radio's 104 codes", "DCS码“%1”不在电台的104个代码中"}};
inline constexpr TextEntry TxtChirpPolarity{
    {"", "DCS polarity '%1' is not normal (NN)", "DCS极性“%1”不是正常极性（NN）"}};
inline constexpr TextEntry TxtChirpDuplex{
    {"", "Duplex '%1' is not one the radio has (none, +, -)",
     "电台没有双工方式“%1”（只有无、+、-）"}};
inline constexpr TextEntry TxtChirpNoRows{{"", "the file lists no channels", "文件中没有信道"}};

// %1 the number of refused rows, %2 one line per row.
inline constexpr TextEntry MsgChirpRefused{
    {"", "%1 rows of the CHIRP file cannot be imported:\r\n%2\r\nNothing was imported.",
     "CHIRP文件有%1行无法导入：\r\n%2\r\n未导入任何数据。"}};
// %1 the line, %2 why.
inline constexpr TextEntry TxtChirpRowRefused{{"", "Line %1: %2", "第%1行：%2"}};
// %1 how many more rows were refused than the box lists.
inline constexpr TextEntry TxtChirpMoreRows{
    {"", "... and %1 more rows", "……另有%1行"}};
// %1 the columns, as "Name, Mode".
inline constexpr TextEntry MsgChirpDropped{
    {"", "The radio has no place for these columns; they were not imported: %1.",
     "电台没有对应的设置，以下列未导入：%1。"}};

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
};

}  // namespace halvoric::texts
