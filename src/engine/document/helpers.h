#pragma once

// Small shared conversions: numbers from text, list selection, paths.
// All number parsing and formatting uses "." as decimal separator.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvoric {

// Numeric text: optional blanks, optional sign, digits with at most one ".",
// optional blanks. Returns the value, or nothing when the text is not numeric.
std::optional<double> ParseNumber(const std::string& text);
bool IsNumeric(const std::string& text);

// The text as a 16-bit integer (rounded half to even) when numeric, else def.
int16_t IntOrDefault(const std::string& text, int16_t def);
// The value when it is 0 or 1, else def.
int16_t CheckValue(int value, int16_t def);
// Without the blanks and tabs at either end.
std::string Trim(const std::string& text);
// In lower case (ASCII letters only).
std::string Lower(std::string text);
// Without trailing blanks, then cut before the first NUL.
std::string TrimAtNul(const std::string& text);
// Two upper-case hexadecimal digits.
std::string HexByte(uint8_t b);
// A program text with its first "%1" and "%2" replaced.
std::string FillText(std::string_view text, const std::string& first,
                     const std::string& second = {});

// List helpers over the entries of a drop-down list.
// The first entry equal to text; the first entry when none is; "" for an empty list.
std::string FindListText(const std::vector<std::string>& list, const std::string& text);
// Entry i; the first entry for an index outside the list; "" for an empty list.
std::string ListTextAt(const std::vector<std::string>& list, int i);

// Paths: both "/" and "\" separate folders.
// The part after the last separator; the whole text when it has none.
std::string FileNameOf(const std::string& path);
// The text before the last separator when that separator is at position 2 or
// later; otherwise the path unchanged.
std::string ParentFolder(const std::string& path);

}  // namespace halvoric
