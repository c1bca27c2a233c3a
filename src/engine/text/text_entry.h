#pragma once

// A text shown on screen in both languages: slot 0 empty, 1 English, 2 Chinese.

#include <array>
#include <string>
#include <string_view>

namespace halvoric {

inline constexpr int kEnglish = 1;
inline constexpr int kChinese = 2;

struct TextEntry {
    std::array<std::string_view, 3> t;

    // The text for a language index; anything but 2 gives English.
    std::string_view operator()(int lang) const { return t[lang == kChinese ? 2 : 1]; }
    std::string str(int lang) const { return std::string((*this)(lang)); }
};

}  // namespace halvoric
