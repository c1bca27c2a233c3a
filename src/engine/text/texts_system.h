#pragma once

// The texts of the About window's system information, in both languages.

#include <array>

#include "engine/text/texts.h"

namespace halvoric::texts {

inline constexpr TextEntry TxtSystemInfo_Caption{{"", "System Information", "系统信息"}};
// %1 the system's name and version.
inline constexpr TextEntry TxtSystemInfo_Product{{"", "System: %1", "系统：%1"}};
// %1 the kernel's type, %2 its version.
inline constexpr TextEntry TxtSystemInfo_Kernel{{"", "Kernel: %1 %2", "内核：%1 %2"}};
// %1 the processor architecture ("x86_64", "arm64").
inline constexpr TextEntry TxtSystemInfo_Cpu{{"", "CPU architecture: %1", "处理器架构：%1"}};
// %1 the version of Qt the program runs on.
inline constexpr TextEntry TxtSystemInfo_Qt{{"", "Qt version: %1", "Qt 版本：%1"}};
// %1 the serial ports found, separated by commas.
inline constexpr TextEntry TxtSystemInfo_Ports{{"", "Serial ports: %1", "串口：%1"}};
inline constexpr TextEntry TxtSystemInfo_NoPorts{{"", "none", "无"}};
inline constexpr TextEntry TxtSystemInfo_Copy{{"", "&Copy", "复制(&C)"}};

// Every entry above with its name, for walking them.
inline constexpr std::array SystemInfoEntries{
    NamedEntry{"TxtSystemInfo_Caption", &TxtSystemInfo_Caption},
    NamedEntry{"TxtSystemInfo_Product", &TxtSystemInfo_Product},
    NamedEntry{"TxtSystemInfo_Kernel", &TxtSystemInfo_Kernel},
    NamedEntry{"TxtSystemInfo_Cpu", &TxtSystemInfo_Cpu},
    NamedEntry{"TxtSystemInfo_Qt", &TxtSystemInfo_Qt},
    NamedEntry{"TxtSystemInfo_Ports", &TxtSystemInfo_Ports},
    NamedEntry{"TxtSystemInfo_NoPorts", &TxtSystemInfo_NoPorts},
    NamedEntry{"TxtSystemInfo_Copy", &TxtSystemInfo_Copy},
};

}  // namespace halvoric::texts
