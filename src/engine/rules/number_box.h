#pragma once

// The key rule of the windows' number boxes (frequency editors, SWR and
// voltage boxes): what a keystroke may put into the box.

#include <string>

namespace halvoric {

// Whether the box takes a key of this character code: cut, paste and copy
// (24, 22, 3) and codes above 127 are refused, other control codes and 127
// pass, of the printable ones only "0".."9" and ".".
bool NumberBoxTakesKey(char32_t code);
// What typing `typed` key by key leaves in an empty box.
std::string TypedIntoNumberBox(const std::string& typed);

}  // namespace halvoric
