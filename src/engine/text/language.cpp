#include "engine/text/language.h"

#include "engine/text/text_entry.h"

namespace halvoric {

int LanguageFromLocaleName(const std::string& localeName) {
    const std::string base = localeName.substr(0, localeName.find_first_of(".@"));
    return base == "zh_CN" ? kChinese : kEnglish;
}

int NormalizeLanguage(int lang) {
    return lang == kChinese ? kChinese : kEnglish;
}

void InitLanguageTexts() {}

}  // namespace halvoric
