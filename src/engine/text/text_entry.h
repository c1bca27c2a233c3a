#pragma once

// A text shown on screen in both languages: slot 0 empty, 1 English, 2 Chinese.

#include <array>
#include <initializer_list>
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

// The pattern with %1, %2, ... (up to %9) replaced by the arguments, so that
// each language can place them where its grammar wants them.
inline std::string FillArgs(std::string_view pattern, std::initializer_list<std::string> args) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto n = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && n < args.size()) {
            out += *(args.begin() + n);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace halvoric
