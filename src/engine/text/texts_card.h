#pragma once

// The texts of the printed channel card and its menu commands, in both languages.

#include <array>

#include "engine/text/texts.h"

namespace halvoric::texts {

inline constexpr TextEntry TxtMain_FilePrintPreview{{"", "Print Pre&view...", "打印预览(&V)..."}};
inline constexpr TextEntry TxtCardTitle{{"", "Channel Card", "信道卡"}};
// %1 the data file's name.
inline constexpr TextEntry TxtCardFile{{"", "File: %1", "文件：%1"}};
// %1 the date and time.
inline constexpr TextEntry TxtCardPrinted{{"", "Printed: %1", "打印时间：%1"}};
// %1 the band ("CB", "HF"), %2 the group letter.
inline constexpr TextEntry TxtCardGroup{{"", "%1 Group %2", "%1 %2组"}};
// A group the radio does not use; %1 the group's title.
inline constexpr TextEntry TxtCardGroupOff{{"", "%1 (switched off)", "%1（已关闭）"}};
// A table that goes on from the page before; %1 its title.
inline constexpr TextEntry TxtCardContinued{{"", "%1 (continued)", "%1（续）"}};
// %1 this page, %2 the number of pages.
inline constexpr TextEntry TxtCardPage{{"", "Page %1 of %2", "第 %1 页，共 %2 页"}};
inline constexpr TextEntry TxtCardMarks{
    {"", "* marks the work channel of a group and the current weather channel.",
     "* 表示组的工作信道和当前气象信道。"}};
inline constexpr TextEntry TxtCardPublicMarks{
    {"",
     "A public channel shows in italics the BUSY, HI-CUT and Roger of the public channel "
     "settings, which the radio uses for it.",
     "公共信道以斜体显示公共信道设置中的 BUSY、HI-CUT 和 Roger，对讲机使用这些设置。"}};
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
    NamedEntry{"TxtMain_FilePrintPreview", &TxtMain_FilePrintPreview},
    NamedEntry{"TxtCardTitle", &TxtCardTitle},
    NamedEntry{"TxtCardFile", &TxtCardFile},
    NamedEntry{"TxtCardPrinted", &TxtCardPrinted},
    NamedEntry{"TxtCardGroup", &TxtCardGroup},
    NamedEntry{"TxtCardGroupOff", &TxtCardGroupOff},
    NamedEntry{"TxtCardContinued", &TxtCardContinued},
    NamedEntry{"TxtCardPage", &TxtCardPage},
    NamedEntry{"TxtCardMarks", &TxtCardMarks},
    NamedEntry{"TxtCardPublicMarks", &TxtCardPublicMarks},
    NamedEntry{"TxtCardNoChannels", &TxtCardNoChannels},
    NamedEntry{"TxtCardEmergency", &TxtCardEmergency},
    NamedEntry{"TxtCardWeather", &TxtCardWeather},
    NamedEntry{"TxtCardNoWeather", &TxtCardNoWeather},
    NamedEntry{"TxtCardOptions", &TxtCardOptions},
    NamedEntry{"TxtCardSwrLimit", &TxtCardSwrLimit},
    NamedEntry{"TxtCardBand", &TxtCardBand},
};

}  // namespace halvoric::texts
