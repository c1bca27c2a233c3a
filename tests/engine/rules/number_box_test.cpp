/*
 * Checks the key filter of numeric boxes: NumberBoxTakesKey judges one key code, and
 * TypedIntoNumberBox applies the same choice to a whole typed string.
 */
#include "engine/rules/number_box.h"

#include <gtest/gtest.h>

using namespace halvoric;

namespace {

// Digits, the point and the control codes 8, 13, 127 and 1 pass, while 24, 22, 3, signs, exponent
// letters, separators and anything from 128 up are refused.
TEST(NumberBox, TakesDigitsThePointAndEditingKeysOnly) {
    const std::pair<char32_t, bool> cases[] = {
        {U'0', true},  {U'9', true},  {U'.', true},  {8, true},    {13, true},     {127, true},
        {1, true},     {24, false},   {22, false},   {3, false},   {U'-', false},  {U'+', false},
        {U'e', false}, {U' ', false}, {U',', false}, {128, false}, {U'关', false},
    };
    for (const auto& [code, taken] : cases) {
        EXPECT_EQ(NumberBoxTakesKey(code), taken) << static_cast<unsigned>(code);
    }
}

// Refused characters are dropped rather than failing the string, so "-15" and "1e5" both become
// "15" and "abc" becomes empty.
TEST(NumberBox, TypingLeavesOnlyWhatTheBoxTakes) {
    const std::pair<const char*, const char*> cases[] = {
        {"162.4333", "162.4333"}, {"-15", "15"}, {"1e5", "15"}, {" 12,5 ", "125"}, {"abc", ""},
        {"关12", "12"},           {"", ""},
    };
    for (const auto& [typed, box] : cases) {
        EXPECT_EQ(TypedIntoNumberBox(typed), box) << typed;
    }
}

}  // namespace
