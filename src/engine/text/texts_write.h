#pragma once

// The texts of a write to the radio that cannot carry every stored value, in
// both languages.

#include <array>

#include "engine/text/texts.h"

namespace halvoric::texts {

// %1 one line per value: where, what is stored and what the radio gets.
inline constexpr TextEntry MsgStoredNotHeld{
    {"", "The radio cannot hold these stored values; a write gives it:\r\n%1\r\nWrite anyway?",
     "对讲机无法保存以下存储值，写入后对讲机得到：\r\n%1\r\n仍然写入吗？"}};
// %1 how many more values there are than the message lists.
inline constexpr TextEntry TxtStoredNotHeldMore{{"", "... and %1 more", "……另有%1项"}};
// The tooltip of a list's stored entry; %1 what the radio gets.
inline constexpr TextEntry TxtStoredNotHeldTip{
    {"", "The radio cannot hold this value: a write gives it %1.",
     "对讲机无法保存此数值：写入后为 %1。"}};

// Every entry above with its name, for walking them.
inline constexpr std::array WriteEntries{
    NamedEntry{"MsgStoredNotHeld", &MsgStoredNotHeld},
    NamedEntry{"TxtStoredNotHeldMore", &TxtStoredNotHeldMore},
    NamedEntry{"TxtStoredNotHeldTip", &TxtStoredNotHeldTip},
};

}  // namespace halvoric::texts
