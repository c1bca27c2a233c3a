#include "engine/rules/roger_rules.h"

#include <algorithm>

#include "engine/document/model.h"

namespace halvoric {

int16_t ValidSequenceOrZero(const Document& doc, int n) {
    if (n < 1 || n > kToneSeqs) {
        return 0;
    }
    const ToneSeqRec& seq = doc.RadioData.tone(n);
    if (seq.Recycle < 1) {
        return 0;
    }
    const bool sounds = std::any_of(seq.Step.begin(), seq.Step.end(),
                                    [](const ToneStep& s) { return s.LenCode > 0; });
    return sounds ? static_cast<int16_t>(n) : 0;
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

void RevalidateRogerRefs(Document& doc) {
    for (int band = 0; band < kBands; ++band) {
        for (int group = 1; group <= kGroups; ++group) {
            // A count from a damaged file must not walk past the group's 40 slots.
            const int used = std::clamp<int>(doc.ChCount(band, group), 0, kSlots);
            for (int slot = 1; slot <= used; ++slot) {
                ChannelRec& ch = doc.ChannelData(band, slot, group);
                ch.RogerTone = ValidSequenceOrZero(doc, ch.RogerTone);
            }
        }
    }
    doc.RadioData.Opt.PubRoger = ValidSequenceOrZero(doc, doc.RadioData.Opt.PubRoger);
    doc.notify([](DocumentListener& l) { l.rogerRefsChanged(); });
}

}  // namespace halvoric
