/*
 * Decides which roger-beep sequences may be referred to and keeps references consistent with that
 * rule. IsValidSequence is the rule, and ValidSequenceOrZero maps a reference number to itself or
 * 0. CountValidSequences and SwitchesOffLastValidSequence build on these to refuse edits.
 * ForEachRogerRef visits the channels in use and PubRoger, and both counting and revalidation go
 * through it; revalidation rewrites the references and then notifies listeners.
 */
#include "engine/rules/roger_rules.h"

#include <algorithm>

#include "engine/document/model.h"

namespace halvoric {

bool IsValidSequence(const ToneSeqRec& seq) {
    // A Recycle of 0 is "Off", so such a sequence is invalid whatever its steps hold.
    return seq.Recycle >= 1 && std::any_of(seq.Step.begin(), seq.Step.end(),
                                           [](const ToneStep& s) { return s.LenCode > 0; });
}

int16_t ValidSequenceOrZero(const Document& doc, int n) {
    // References of 0, negative numbers and numbers above kToneSeqs all give 0, so revalidation
    // clears them.
    if (n < 1 || n > kToneSeqs) {
        return 0;
    }
    return IsValidSequence(doc.RadioData.tone(n)) ? static_cast<int16_t>(n) : 0;
}

int16_t CountValidSequences(const Document& doc) {
    int16_t count = 0;
    for (int n = 1; n <= kToneSeqs; ++n) {
        if (ValidSequenceOrZero(doc, n) > 0) {
            ++count;
        }
    }
    return count;
}

bool SwitchesOffLastValidSequence(const Document& doc, int n, const ToneSeqRec& after) {
    // When no sequence is valid at all, the count is 0 and this returns false, so such edits are
    // never refused.
    return CountValidSequences(doc) == 1 && ValidSequenceOrZero(doc, n) == n &&
           !IsValidSequence(after);
}

namespace {

// Every roger-beep reference: the channels in use of both bands and PubRoger.
// The emergency channels are not among them.
template <typename D, typename F>
void ForEachRogerRef(D& doc, F&& f) {
    for (int band = 0; band < kBands; ++band) {
        for (int group = 1; group <= kGroups; ++group) {
            // A count from a damaged file must not walk past the group's 40 slots.
            const int used = std::clamp<int>(doc.ChCount(band, group), 0, kSlots);
            // Slots count from 1, and only the first ChCount slots of a group are visited.
            for (int slot = 1; slot <= used; ++slot) {
                f(doc.ChannelData(band, slot, group).RogerTone);
            }
        }
    }
    f(doc.RadioData.Opt.PubRoger);
}

}  // namespace

int CountRogerRefs(const Document& doc, int n) {
    int count = 0;
    ForEachRogerRef(doc, [&](int16_t ref) { count += ref == n ? 1 : 0; });
    return count;
}

int RevalidateRogerRefs(Document& doc) {
    int cleared = 0;
    ForEachRogerRef(doc, [&](int16_t& ref) {
        // A reference of 0 stays 0 and is not counted as cleared.
        const int16_t valid = ValidSequenceOrZero(doc, ref);
        cleared += valid != ref ? 1 : 0;
        ref = valid;
    });
    // Listeners are notified even when no reference was cleared.
    doc.notify([](DocumentListener& l) { l.rogerRefsChanged(); });
    return cleared;
}

}  // namespace halvoric
