#pragma once

// When a roger-beep sequence may be referred to, and keeping references valid.

#include <cstdint>

namespace halvoric {

struct Document;

int16_t ValidSequenceOrZero(const Document& doc, int n);
int16_t CountValidSequences(const Document& doc);
// Every channel and PubRoger that refers to an invalid sequence becomes 0; the
// open windows are told (ShowRB).
void RevalidateRogerRefs(Document& doc);

}  // namespace halvoric
