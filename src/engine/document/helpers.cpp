#include "engine/document/helpers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace halvoric {

std::optional<double> ParseNumber(const std::string& text) {
    std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t end = text.find_last_not_of(' ') + 1;
    bool negative = false;
    if (text[begin] == '+' || text[begin] == '-') {
        negative = text[begin] == '-';
        ++begin;
    }
    int digits = 0;
    int points = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || points > 1) {
        return std::nullopt;
    }
    // from_chars never consults the locale, so "." is the separator everywhere.
    double value = 0.0;
    const std::string body = text.substr(begin, end - begin);
    const std::string padded = body.front() == '.' ? "0" + body : body;
    const auto [ptr, ec] = std::from_chars(padded.data(), padded.data() + padded.size(), value);
    if (ec != std::errc() || ptr != padded.data() + padded.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

bool IsNumeric(const std::string& text) {
    return ParseNumber(text).has_value();
}

int16_t IntOrDefault(const std::string& text, int16_t def) {
    const auto value = ParseNumber(text);
    if (!value) {
        return def;
    }
    // nearbyint under the default rounding mode sends halves to the even neighbour.
    const double rounded = std::nearbyint(*value);
    if (rounded < std::numeric_limits<int16_t>::min() ||
        rounded > std::numeric_limits<int16_t>::max()) {
        return def;
    }
    return static_cast<int16_t>(rounded);
}

int16_t CheckValue(int value, int16_t def) {
    return (value == 0 || value == 1) ? static_cast<int16_t>(value) : def;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Lower(std::string text) {
    for (auto& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string TrimAtNul(const std::string& text) {
    std::string s = text;
    const auto last = s.find_last_not_of(' ');
    s.erase(last == std::string::npos ? 0 : last + 1);
    const auto nul = s.find('\0');
    if (nul != std::string::npos) {
        s.erase(nul);
    }
    return s;
}

std::string HexByte(uint8_t b) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[b >> 4], kDigits[b & 0x0F]};
}

std::string FillText(std::string_view text, const std::string& first, const std::string& second) {
    std::string out;
    bool done[2] = {false, false};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int n = text[i] == '%' && i + 1 < text.size() ? text[i + 1] - '1' : -1;
        if ((n == 0 || n == 1) && !done[n]) {
            // In one pass, so that a "%2" inside the first value stays as it is.
            out += n == 0 ? first : second;
            done[n] = true;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string FindListText(const std::vector<std::string>& list, const std::string& text) {
    if (list.empty()) {
        return {};
    }
    for (const auto& entry : list) {
        if (entry == text) {
            return entry;
        }
    }
    return list.front();
}

std::string ListTextAt(const std::vector<std::string>& list, int i) {
    if (list.empty()) {
        return {};
    }
    if (i < 0 || i >= static_cast<int>(list.size())) {
        return list.front();
    }
    return list[static_cast<std::size_t>(i)];
}

std::string FileNameOf(const std::string& path) {
    const auto sep = path.find_last_of("/\\");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string ParentFolder(const std::string& path) {
    const auto sep = path.find_last_of("/\\");
    // A separator in the first position is the root (or a drive-less path): keep it.
    if (sep == std::string::npos || sep < 1) {
        return path;
    }
    return path.substr(0, sep);
}

}  // namespace halvoric
