#pragma once

// Language index helpers and the start-up hook for the text tables.

#include <string>

namespace halvoric {

// 2 (Chinese) for the locale name "zh_CN" (also with an encoding or modifier such as
// "zh_CN.UTF-8"), 1 (English) for everything else.
int LanguageFromLocaleName(const std::string& localeName);

// 1 or 2; any other value falls back to English.
int NormalizeLanguage(int lang);

// The tables are compile-time constants; this exists so start-up keeps its documented order.
void InitLanguageTexts();

}  // namespace halvoric
