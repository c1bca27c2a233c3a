#include "engine/rules/number_box.h"

namespace halvoric {

bool NumberBoxTakesKey(char32_t code) {
    if (code == 24 || code == 22 || code == 3 || code > 127) {
        return false;
    }
    if (code < 32 || code == 127) {
        return true;
    }
    return (code >= U'0' && code <= U'9') || code == U'.';
}

std::string TypedIntoNumberBox(const std::string& typed) {
    std::string box;
    for (const char c : typed) {
        const auto code = static_cast<unsigned char>(c);
        // Control keys edit rather than type; nothing else of them reaches the text.
        if (code >= 32 && code != 127 && NumberBoxTakesKey(code)) {
            box.push_back(c);
        }
    }
    return box;
}

}  // namespace halvoric
