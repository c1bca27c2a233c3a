#pragma once

// Why a file pair could not be used as it stood, beyond the texts of
// "file error.": one file under two names, a missing folder, and what a
// cut-short save left that a load works around. In both languages.

#include "engine/text/texts.h"

namespace halvoric::texts {

// %2 the file %1 turned out to be.
inline constexpr TextEntry TxtFileSame{
    {"", "\"%1\" is the same file as \"%2\".", "“%1”与“%2”是同一个文件。"}};
inline constexpr TextEntry TxtFileNoFolder{
    {"", "The folder \"%1\" does not exist.", "文件夹“%1”不存在。"}};
// A cut-short save whose files were replaced since by another program; %1 the
// data file.
inline constexpr TextEntry MsgStaleSaveLoaded{
    {"",
     "A save of \"%1\" was cut short, and its files have since been replaced by another "
     "program; the file is loaded as it is now. Saving the document again sets the files of "
     "the cut-short save aside.",
     "“%1”的一次保存被中断，其文件此后已被其他程序替换；已按当前内容载入。"
     "再次保存文档会将被中断保存的文件移到一旁。"}};
// A record of a save that this program cannot read; %1 the data file.
inline constexpr TextEntry MsgDamagedMarkerLoaded{
    {"",
     "The record of a save of \"%1\" is damaged; the file is loaded as it is. Saving the "
     "document again sets the record aside.",
     "“%1”的保存记录已损坏；已按当前内容载入。再次保存文档会将该记录移到一旁。"}};

}  // namespace halvoric::texts
