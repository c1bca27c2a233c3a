#pragma once

// Every on-screen text of the program in both languages (slot 1 English, slot 2 Chinese).
//
// Naming: message boxes start with Msg, other texts with Txt; a caption of one control is
// Txt<Window>_<control> (for example TxtMain_mnuFile). Call texts::X(lang) for a language.

#include "text/text_entry.h"

namespace halvoric::texts {

// Message boxes and standard buttons.
inline constexpr TextEntry MsgClearAll{{"", "All data will be cleared.", "所有数据将被清空。"}};
inline constexpr TextEntry MsgFileError{{"", "file error.", "文件错误。"}};
inline constexpr TextEntry MsgCannotOpenPort{
    {"", "Cannot Open Communication Port.", "无法打开通信端口。"}};
inline constexpr TextEntry MsgReadConfirm{{"", "Read data from radio.\r\nDo you wish continue?",
                                           "从对讲机读取数据。\r\n是否继续？"}};
inline constexpr TextEntry MsgWriteConfirm{{"", "Write data to radio.\r\nDo you wish continue?",
                                            "向对讲机写入数据。\r\n是否继续？"}};
inline constexpr TextEntry MsgSaveChanges{
    {"", "File has been modify,save it now?", "当前文件已被修改，是否现在保存？"}};
inline constexpr TextEntry MsgOverwrite{
    {"", "file will be Overwrite,Continue?", "文件将被覆盖，是否继续？"}};
inline constexpr TextEntry MsgCheckConnection{
    {"", "Check Connection. Retry or Cancel?", "检测连接。重试或取消？"}};
inline constexpr TextEntry MsgReadDone{{"", "Read Data Completed.", "读取数据完成。"}};
inline constexpr TextEntry MsgWriteDone{{"", "Write Data Completed.", "写入数据完成。"}};
inline constexpr TextEntry MsgModelWrong{{"", "Model type is wrong.", "机型类型错误。"}};
inline constexpr TextEntry MsgFreqOutOfRange{
    {"", "Frequency is out of range.", "频率超出范围。"}};
inline constexpr TextEntry TxtDataFile{{"", "Data File", "数据文件"}};
inline constexpr TextEntry TxtOK{{"", "&OK", "确定(&O)"}};
inline constexpr TextEntry TxtCancel{{"", "&Cancel", "取消(&C)"}};

// Version management.
inline constexpr TextEntry TxtFirmwareVersionIs{{"", "Firmware version is", "固件版本为"}};
inline constexpr TextEntry TxtSoftwareVersionIs{{"", "programming software is", "写频软件版本为"}};
inline constexpr TextEntry TxtDataFileVersionIs{{"", "DataFile version is", "数据文件版本为"}};
inline constexpr TextEntry MsgIncompatibleVersion{
    {"",
     "incompatible version. It may cause unknown error.To start the corresponding software "
     "version, or not?",
     "版本不兼容，有可能引起未知错误，是否启动对应版本软件？"}};
inline constexpr TextEntry MsgVersionNotFound{
    {"", "Fail to start the software. This version does not exist.",
     "未能启动，不存在此版本软件！"}};
inline constexpr TextEntry MsgUnknownDataVersion{
    {"", "Unknown version Of DataFile!", "未能识别的数据版本!"}};

}  // namespace halvoric::texts
