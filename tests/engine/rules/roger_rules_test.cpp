/*
 * Tests which tone sequences count as valid and RevalidateRogerRefs. That call resets to 0 each
 * used channel's RogerTone and PubRoger whenever they name a sequence that is not valid, and it
 * returns how many it reset. Listeners get a single rogerRefsChanged per call. It reads channel
 * counts per band and group, and it must stay inside the group even when a count is damaged.
 */
#include "engine/rules/roger_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/document/model.h"

using namespace halvoric;

namespace {

// The length sits in the last step, Step[13], so validity has to look past the first step.
void makeValid(Document& doc, int n) {
    doc.RadioData.tone(n).Recycle = 1;
    doc.RadioData.tone(n).Step[13].LenCode = 5;
}

// ValidSequenceOrZero returns n for a valid sequence and 0 otherwise. Lengths without plays (2)
// and plays without lengths (3) are invalid, while silence with a length (4) is valid. A negative
// repeat count (5) or a negative length (6) is invalid, and 0, 9 and -1 give 0. Only 1 and 4
// count, so the total is 2.
TEST(RogerRules, ValiditySequenceByRepeatCountAndLength) {
    Document doc;
    makeValid(doc, 1);
    doc.RadioData.tone(2).Recycle = 0;  // lengths, but no plays
    doc.RadioData.tone(2).Step[0].LenCode = 10;
    doc.RadioData.tone(3).Recycle = 3;  // plays, all lengths 0
    doc.RadioData.tone(3).Step[0].FreqCode = 100;
    doc.RadioData.tone(4).Recycle = 1;  // silence only, still valid
    doc.RadioData.tone(4).Step[6].LenCode = 1;
    doc.RadioData.tone(5).Recycle = -1;
    doc.RadioData.tone(5).Step[0].LenCode = 1;
    doc.RadioData.tone(6).Recycle = 10;
    doc.RadioData.tone(6).Step[2].LenCode = -4;

    const std::pair<int, int> cases[] = {{1, 1}, {2, 0}, {3, 0}, {4, 4}, {5, 0},
                                         {6, 0}, {0, 0}, {9, 0}, {-1, 0}};
    for (const auto& [n, result] : cases) {
        EXPECT_EQ(ValidSequenceOrZero(doc, n), result) << n;
    }
    EXPECT_EQ(CountValidSequences(doc), 2);

    doc.RadioData.tone(2).Recycle = 1;
    EXPECT_EQ(ValidSequenceOrZero(doc, 2), 2);
    EXPECT_EQ(CountValidSequences(doc), 3);
}

// Counts notifications so the test can require exactly one per revalidation.
struct CountingListener : DocumentListener {
    int roger = 0;
    void rogerRefsChanged() override { ++roger; }
};

TEST(RogerRules, RevalidationClearsEveryReferenceToAnInvalidSequence) {
    Document doc;
    makeValid(doc, 1);
    makeValid(doc, 3);
    struct Ref {
        int band, group, slot, tone;
    };
    // Each group's count is raised to cover its slot, so every reference lies in a used slot.
    const Ref refs[] = {{0, 1, 1, 3}, {0, 1, 2, 1}, {0, 12, 40, 3}, {1, 5, 1, 3}, {1, 5, 2, 7}};
    for (const auto& r : refs) {
        doc.ChCount(r.band, r.group) =
            static_cast<int16_t>(std::max<int>(doc.ChCount(r.band, r.group), r.slot));
        doc.ChannelData(r.band, r.slot, r.group).RogerTone = static_cast<int16_t>(r.tone);
    }
    doc.ChannelData(1, 3, 5).RogerTone = 3;  // beyond the used slots: left alone
    doc.RadioData.Opt.PubRoger = 3;
    // The emergency channel's RogerTone must still be 3 afterwards.
    doc.RadioData.EmgCh[0].RogerTone = 3;
    CountingListener listener;
    doc.addListener(&listener);

    // Clearing the only length makes 3 invalid. The resets are three channels naming 3, one naming
    // 7 and PubRoger, which makes 5.
    doc.RadioData.tone(3).Step[13].LenCode = 0;
    EXPECT_EQ(RevalidateRogerRefs(doc), 5) << "three channels of 3, one of 7, PubRoger";

    EXPECT_EQ(doc.ChannelData(0, 1, 1).RogerTone, 0);
    EXPECT_EQ(doc.ChannelData(0, 2, 1).RogerTone, 1);
    EXPECT_EQ(doc.ChannelData(0, 40, 12).RogerTone, 0);
    EXPECT_EQ(doc.ChannelData(1, 1, 5).RogerTone, 0);
    EXPECT_EQ(doc.ChannelData(1, 2, 5).RogerTone, 0);  // 7 was never valid
    EXPECT_EQ(doc.ChannelData(1, 3, 5).RogerTone, 3);
    EXPECT_EQ(doc.RadioData.Opt.PubRoger, 0);
    EXPECT_EQ(doc.RadioData.EmgCh[0].RogerTone, 3);
    EXPECT_EQ(listener.roger, 1);
    doc.removeListener(&listener);
}

TEST(RogerRules, DamagedChannelCountStaysInsideTheGroup) {
    Document doc;
    makeValid(doc, 2);
    // A count of 500 must reach no further than slot 40 of group 1. The negative count of group 12
    // goes through the same call.
    doc.ChCount(0, 1) = 500;
    doc.ChCount(1, 12) = -3;
    // Slot 41 of group 1 would be slot 1 of group 2, which is not in use.
    doc.ChannelData(0, 1, 2).RogerTone = 6;
    doc.ChannelData(0, 40, 1).RogerTone = 6;
    RevalidateRogerRefs(doc);
    EXPECT_EQ(doc.ChannelData(0, 40, 1).RogerTone, 0);
    EXPECT_EQ(doc.ChannelData(0, 1, 2).RogerTone, 6);
}

}  // namespace
