#pragma once

// The texts of the printed channel card and its menu commands, in both languages.

#include <array>

#include "engine/text/texts.h"

namespace halvoric::texts {

inline constexpr TextEntry TxtMain_mnuFilePrintPreview{
    {"", "Print Pre&view...", "打印预览(&V)..."}};
inline constexpr TextEntry TxtCardTitle{{"", "Channel Card", "信道卡"}};
// %1 the data file's name.
inline constexpr TextEntry TxtCardFile{{"", "File: %1", "文件：%1"}};
// %1 the date and time.
inline constexpr TextEntry TxtCardPrinted{{"", "Printed: %1", "打印时间：%1"}};
// %1 the group letter.
inline constexpr TextEntry TxtCardGroup{{"", "Group %1", "%1组"}};
inline constexpr TextEntry TxtCardMarks{
    {"", "* marks the work channel of a group and the current weather channel.",
     "* 表示组的工作信道和当前气象信道。"}};
inline constexpr TextEntry TxtCardNoChannels{{"", "No channels.", "没有信道。"}};
inline constexpr TextEntry TxtCardEmergency{{"", "Emergency Channels", "紧急信道"}};
inline constexpr TextEntry TxtCardWeather{{"", "Weather Channels", "气象信道"}};
inline constexpr TextEntry TxtCardNoWeather{
    {"", "No weather channels in use.", "没有使用中的气象信道。"}};
inline constexpr TextEntry TxtCardOptions{{"", "Main Options", "主要选项"}};
inline constexpr TextEntry TxtCardSwrLimit{{"", "SWR limit", "驻波门限"}};
inline constexpr TextEntry TxtCardBand{{"", "Band", "频段"}};

// Every entry above with its name, for walking them.
inline constexpr std::array CardEntries{
    NamedEntry{"TxtMain_mnuFilePrintPreview", &TxtMain_mnuFilePrintPreview},
    NamedEntry{"TxtCardTitle", &TxtCardTitle},
    NamedEntry{"TxtCardFile", &TxtCardFile},
    NamedEntry{"TxtCardPrinted", &TxtCardPrinted},
    NamedEntry{"TxtCardGroup", &TxtCardGroup},
    NamedEntry{"TxtCardMarks", &TxtCardMarks},
    NamedEntry{"TxtCardNoChannels", &TxtCardNoChannels},
    NamedEntry{"TxtCardEmergency", &TxtCardEmergency},
    NamedEntry{"TxtCardWeather", &TxtCardWeather},
    NamedEntry{"TxtCardNoWeather", &TxtCardNoWeather},
    NamedEntry{"TxtCardOptions", &TxtCardOptions},
    NamedEntry{"TxtCardSwrLimit", &TxtCardSwrLimit},
    NamedEntry{"TxtCardBand", &TxtCardBand},
};

}  // namespace halvoric::texts
