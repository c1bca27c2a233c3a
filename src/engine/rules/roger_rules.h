#pragma once

// When a roger-beep sequence may be referred to, and keeping references valid.

#include <cstdint>

namespace halvoric {

struct Document;
struct ToneSeqRec;

// At least one play and at least one step with a length.
bool IsValidSequence(const ToneSeqRec& seq);
int16_t ValidSequenceOrZero(const Document& doc, int n);
int16_t CountValidSequences(const Document& doc);
// True when replacing sequence n by `after` would leave no valid sequence at all.
bool SwitchesOffLastValidSequence(const Document& doc, int n, const ToneSeqRec& after);
// How many channels in use and PubRoger refer to sequence n.
int CountRogerRefs(const Document& doc, int n);
// Every channel and PubRoger that refers to an invalid sequence becomes 0; the
// open windows are told (ShowRB). Returns how many references became 0.
int RevalidateRogerRefs(Document& doc);

}  // namespace halvoric
