#pragma once

// The texts of a radio operation that ends the hard way (the cable pulled
// out, a write stopped half way) and of port numbers out of range, in both
// languages.

#include <array>

#include "engine/text/texts.h"

namespace halvoric::texts {

// The device under an open port went away (a USB cable or adapter pulled
// out); the reason and what to do follow on their own lines.
inline constexpr TextEntry MsgPortLost{
    {"", "The cable or adapter was disconnected.", "编程线或转换器已断开。"}};
inline constexpr TextEntry TxtPortLostAdviceWindow{
    {"",
     "Plug it in again, choose the port again under Setup → Communication Port and start "
     "the operation again.",
     "请重新插好，在“设置 → 通讯端口”中重新选择端口，然后重新开始操作。"}};
inline constexpr TextEntry TxtPortLostAdviceCli{
    {"", "Plug it in again and run the command again, naming the port with --port.",
     "请重新插好，然后用 --port 指定端口重新运行命令。"}};
// %1 radios written, %2 radios in the batch.
inline constexpr TextEntry TxtBatchRadiosWritten{
    {"", "%1 of %2 radios were written completely.", "共 %2 台对讲机，已完整写入 %1 台。"}};
// %1 is the percentage the write had reached.
inline constexpr TextEntry MsgWriteStopped{
    {"",
     "The write stopped at %1 %. The radio holds part of the new configuration: write it again "
     "before using the radio.",
     "写入在 %1% 时中断。对讲机中只有部分新配置：使用对讲机前请重新写入。"}};
// %1 the value, %2 the settings file, %3 the highest port number, %4 the
// port used instead.
inline constexpr TextEntry MsgComPortOutOfRange{
    {"", "comPort=%1 in %2 is not a port number from 1 to %3; COM%4 is used instead.",
     "%2 中的 comPort=%1 不是 1 至 %3 之间的端口号；改用 COM%4。"}};
// %1 the name typed, %2 the highest port number.
inline constexpr TextEntry MsgComNameOutOfRange{
    {"", "%1 is not a port from COM1 to COM%2.", "%1 不是 COM1 至 COM%2 之间的端口。"}};
// What the system says of a port that fails, in our words; the system's own
// text follows in brackets.
inline constexpr TextEntry TxtPortErrorNotFound{{"", "the port does not exist", "端口不存在"}};
inline constexpr TextEntry TxtPortErrorPermission{
    {"", "no permission to use the port, or another program has it open",
     "无权使用该端口，或端口已被其他程序占用"}};
inline constexpr TextEntry TxtPortErrorGone{{"", "the device was removed", "设备已被移除"}};
inline constexpr TextEntry TxtPortErrorOther{{"", "the port failed", "端口出错"}};

inline constexpr std::array LinkEntries{
    NamedEntry{"MsgPortLost", &MsgPortLost},
    NamedEntry{"TxtPortLostAdviceWindow", &TxtPortLostAdviceWindow},
    NamedEntry{"TxtPortLostAdviceCli", &TxtPortLostAdviceCli},
    NamedEntry{"TxtBatchRadiosWritten", &TxtBatchRadiosWritten},
    NamedEntry{"MsgWriteStopped", &MsgWriteStopped},
    NamedEntry{"MsgComPortOutOfRange", &MsgComPortOutOfRange},
    NamedEntry{"MsgComNameOutOfRange", &MsgComNameOutOfRange},
    NamedEntry{"TxtPortErrorNotFound", &TxtPortErrorNotFound},
    NamedEntry{"TxtPortErrorPermission", &TxtPortErrorPermission},
    NamedEntry{"TxtPortErrorGone", &TxtPortErrorGone},
    NamedEntry{"TxtPortErrorOther", &TxtPortErrorOther},
};

}  // namespace halvoric::texts
