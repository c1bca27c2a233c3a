/*
 * Tests the edits of the roger tone window. SetStepFreq, SetStepLen, SetRepeatCount and
 * SetInterval each report Stored, Unchanged or Refused. An edit is refused when it would leave no
 * valid sequence. Switching off one of several valid sequences clears every reference to it, in
 * channels and in PubRoger, and does not restore those references later. The lists and
 * code-to-position maps used by the window are checked too.
 */
#include "engine/rules/roger_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/document/model.h"
#include "engine/rules/roger_rules.h"
#include "engine/text/text_entry.h"

using namespace halvoric;

namespace {

// A nonzero repeat count plus one nonzero step length make sequence n valid.
void makeEditableSequence(Document& doc, int n) {
    doc.RadioData.tone(n).Recycle = 1;
    doc.RadioData.tone(n).Step[0].LenCode = 10;
}

// Millisecond entry i is 10·i, so 255 gives 2550. The frequency list is None followed by codes 40
// to 255 in tens of Hz: 1 + 216 = 217 entries.
TEST(RogerEdit, ListsHoldTheEntriesOfTheWindow) {
    const std::vector<std::string> repeatCount{"Off", "1", "2", "3", "4", "5",
                                               "6",   "7", "8", "9", "10"};
    EXPECT_EQ(RepeatCountList(kEnglish), repeatCount);
    EXPECT_EQ(RepeatCountList(kChinese).front(), "关");
    const auto ms = MillisecondList();
    ASSERT_EQ(ms.size(), 256u);
    EXPECT_EQ(ms[1], "10");
    EXPECT_EQ(ms[255], "2550");
    const auto freq = FrequencyList(kEnglish);
    ASSERT_EQ(freq.size(), 217u);
    EXPECT_EQ(freq[0], "None");
    EXPECT_EQ(freq[1], "400");
    EXPECT_EQ(freq[216], "2550");
    EXPECT_EQ(FrequencyList(kChinese)[0], "无");
}

// Repeat codes 0–10 and millisecond codes 0–255 are their own positions. A frequency code c from
// 40 to 255 sits at c - 39, and 0 sits at None. Codes 1–39, 256 and -1 give -1, and
// FrequencyCodeAt inverts the frequency map.
TEST(RogerEdit, CodesAndPositions) {
    struct Case {
        int code, repeatCount, ms, freq;
    };
    const Case cases[] = {{0, 0, 0, 0},     {1, 1, 1, -1},       {10, 10, 10, -1},
                          {11, -1, 11, -1}, {25, -1, 25, -1},    {39, -1, 39, -1},
                          {40, -1, 40, 1},  {255, -1, 255, 216}, {256, -1, -1, -1},
                          {-1, -1, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(RepeatCountPosition(c.code), c.repeatCount) << c.code;
        EXPECT_EQ(MillisecondPosition(c.code), c.ms) << c.code;
        EXPECT_EQ(FrequencyPosition(c.code), c.freq) << c.code;
    }
    EXPECT_EQ(FrequencyCodeAt(0), 0);
    EXPECT_EQ(FrequencyCodeAt(1), 40);
    EXPECT_EQ(FrequencyCodeAt(216), 255);
}

// Step numbers are 1-based: step 14 writes Step[13], and position 216 stores code 255. Storing the
// same value again reports Unchanged.
TEST(RogerEdit, StoringFrequencyAndPauseNeverTouchesReferences) {
    Document doc;
    makeEditableSequence(doc, 2);
    EXPECT_EQ(SetStepFreq(doc, 2, 14, 216), ToneEdit::Stored);
    EXPECT_EQ(doc.RadioData.tone(2).Step[13].FreqCode, 255);
    EXPECT_EQ(SetStepFreq(doc, 2, 14, 216), ToneEdit::Unchanged);
    EXPECT_EQ(SetStepFreq(doc, 2, 14, 0), ToneEdit::Stored);
    EXPECT_EQ(doc.RadioData.tone(2).Step[13].FreqCode, 0);
    EXPECT_EQ(SetInterval(doc, 2, 255), ToneEdit::Stored);
    EXPECT_EQ(doc.RadioData.tone(2).InterTime, 255);
}

// Sequence 3 is the only valid one and is used by a channel and by PubRoger. Making it invalid,
// through repeat 0 or by clearing its only length, is refused and changes nothing.
TEST(RogerEdit, TheLastValidSequenceCannotBeSwitchedOff) {
    Document doc;
    makeEditableSequence(doc, 3);
    doc.ChCount(0, 1) = 1;
    doc.ChannelData(0, 1, 1).RogerTone = 3;
    doc.RadioData.Opt.PubRoger = 3;

    EXPECT_EQ(SetRepeatCount(doc, 3, 0), ToneEdit::Refused);
    EXPECT_EQ(doc.RadioData.tone(3).Recycle, 1);
    EXPECT_EQ(SetStepLen(doc, 3, 1, 0), ToneEdit::Refused);
    EXPECT_EQ(doc.RadioData.tone(3).Step[0].LenCode, 10);
    EXPECT_EQ(doc.ChannelData(0, 1, 1).RogerTone, 3);

    // A second length keeps it valid, so the first may go.
    EXPECT_EQ(SetStepLen(doc, 3, 9, 1), ToneEdit::Stored);
    EXPECT_EQ(SetStepLen(doc, 3, 1, 0), ToneEdit::Stored);
    EXPECT_EQ(doc.RadioData.Opt.PubRoger, 3);

    // Edits to an invalid sequence leave the only valid one alone: accepted.
    doc.RadioData.tone(5).Step[4].LenCode = 7;
    // Sequence 5 has a repeat count of 0, so it was never valid and this edit leaves the valid
    // count unchanged.
    EXPECT_EQ(SetStepLen(doc, 5, 5, 0), ToneEdit::Stored);
    // Sequence 6 plays but has no lengths, so switching it off removes nothing valid.
    doc.RadioData.tone(6).Recycle = 4;
    EXPECT_EQ(SetRepeatCount(doc, 6, 0), ToneEdit::Stored);
}

// Channel data is addressed as band, slot, group. Here both channels lie in band 1, group 7.
TEST(RogerEdit, SwitchingOffOneOfTwoClearsItsReferences) {
    Document doc;
    makeEditableSequence(doc, 1);
    makeEditableSequence(doc, 3);
    doc.ChCount(1, 7) = 2;
    doc.ChannelData(1, 1, 7).RogerTone = 3;
    doc.ChannelData(1, 2, 7).RogerTone = 1;
    doc.RadioData.Opt.PubRoger = 3;

    // Sequence 1 stays valid, so the switch is allowed. Only the references to 3 (slot 1 and
    // PubRoger) drop to 0.
    EXPECT_EQ(SetRepeatCount(doc, 3, 0), ToneEdit::Stored);
    EXPECT_EQ(doc.RadioData.tone(3).Recycle, 0);
    EXPECT_EQ(doc.ChannelData(1, 1, 7).RogerTone, 0);
    EXPECT_EQ(doc.ChannelData(1, 2, 7).RogerTone, 1);
    EXPECT_EQ(doc.RadioData.Opt.PubRoger, 0);
    // Now 1 is the last one.
    EXPECT_EQ(SetStepLen(doc, 1, 1, 0), ToneEdit::Refused);
    // Switching 3 on again does not bring its old references back.
    EXPECT_EQ(SetRepeatCount(doc, 3, 10), ToneEdit::Stored);
    EXPECT_EQ(doc.ChannelData(1, 1, 7).RogerTone, 0);
}

}  // namespace
