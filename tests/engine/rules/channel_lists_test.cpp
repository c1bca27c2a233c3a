/*
 * These tests check the channel-list rules of one band group as the grid uses them. Typing a
 * frequency into a row appends a channel, changes its receive frequency, or removes it, and the
 * group's work and emergency references follow. The fixture starts with the CB band and group A in
 * use, and type() goes through SetChannelFrequency on the group in shown. Warning notes from that
 * call are shown through a strict prompter, so an unexpected warning is noticed. A recording
 * listener checks which row and group notifications an open window would get, and the last tests
 * check that indexes outside 1..40 and damaged counts change nothing.
 */
#include "engine/rules/channel_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/document/model.h"
#include "engine/document/prompter.h"
#include "engine/document/strict_prompter.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edits.h"

using namespace halvoric;

namespace {

// Keeps every notification in arrival order, so a test can compare the exact sequence.
struct RecordingListener : DocumentListener {
    std::vector<int> rows;
    std::vector<std::pair<int, int>> groups;
    void channelRowChanged(int chn) override { rows.push_back(chn); }
    void groupRefsChanged(int band, int group) override { groups.emplace_back(band, group); }
};

// CB band, group A in use, editing group A.
class ChannelListTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.RadioData.CurBand = 0;
        SetBandRange(doc, 0);
        doc.RadioData.CurGroup[0] = 1;
        doc.RadioData.Opt.GroupValid(0, 1) = 1;
    }
    // Marks the group in use and appends each number with frequency "27.0", then n % 10, then
    // "50". For example, 7 gives "27.0750" and 12 gives "27.0250".
    void addChannels(int group, std::initializer_list<int> numbers) {
        doc.RadioData.Opt.GroupValid(0, group) = 1;
        for (int n : numbers) {
            AppendChannel(doc, n, 0, group, "27.0" + std::to_string(n % 10) + "50");
        }
    }
    // Channel numbers in slot order 1..ChCount, which is storage order and not sorted.
    std::vector<int> order(int group) const {
        std::vector<int> out;
        for (int k = 1; k <= doc.ChCount(0, group); ++k) {
            out.push_back(doc.ChannelData(0, k, group).ChNo);
        }
        return out;
    }
    // Returns a reference, so tests can set the work channel directly.
    int16_t& work(int group) { return doc.RadioData.Opt.WorkChannel(0, group); }
    // Types text into the frequency cell of channel chn of the CB group on
    // show, and shows the warnings as the grid does.
    void type(int chn, const std::string& text) {
        // Only Warning notes become prompts. Any other kind of note is dropped, as the grid drops
        // it.
        for (const EditNote& note : SetChannelFrequency(doc, 0, shown, chn, text).notes) {
            if (note.kind == NoteKind::Warning) {
                prompter.ask({note.text, Buttons::Ok, Icon::Warning});
            }
        }
    }

    Document doc;
    int shown = 1;
    ::halvoric::test::StrictPrompter prompter;
};

TEST_F(ChannelListTest, ClearingAChannelKeepsOrMovesTheWorkChannel) {
    addChannels(1, {3, 7});
    work(1) = 7;
    // Clearing the work channel 7 leaves only 3, and the work channel moves to it. The second half
    // mirrors this with 3 cleared and 7 taking over, and neither clearing shows a warning.
    type(7, "");
    EXPECT_EQ(order(1), std::vector<int>{3});
    EXPECT_EQ(work(1), 3);

    addChannels(1, {7});
    work(1) = 3;
    type(3, "");
    EXPECT_EQ(order(1), std::vector<int>{7});
    EXPECT_EQ(work(1), 7);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ChannelListTest, TypingIntoAnEmptyRowAppendsANewChannel) {
    addChannels(1, {3, 7});
    work(1) = 7;
    doc.RadioData.Opt.GroupEmgCh(0, 1) = 0;
    type(12, "27.1250");
    EXPECT_EQ(order(1), (std::vector<int>{3, 7, 12}));
    const ChannelRec& ch = doc.ChannelData(0, 3, 1);
    // The receive and transmit frequencies are both stored as the digits without the point, padded
    // with spaces to eight characters. The new channel takes slot 3, after 3 and 7.
    EXPECT_EQ(ch.RxFreq.str(), "271250  ");
    EXPECT_EQ(ch.TxFreq.str(), "271250  ");
    EXPECT_EQ(ch.ChValid, 1);
    EXPECT_EQ(ch.Tsq, 1);
    EXPECT_EQ(ch.Public, 0);
    EXPECT_EQ(ch.RogerTone, 0);
    EXPECT_EQ(ch.Reserved1, 7);
    EXPECT_EQ(ch.Reserved2, 7);
    EXPECT_EQ(ch.Reserved5, 1);
    EXPECT_EQ(work(1), 7);
    EXPECT_EQ(doc.RadioData.Opt.GroupEmgCh(0, 1), 3);  // 0 moves to the first in list order
}

TEST_F(ChannelListTest, TypingOverAChannelChangesOnlyItsReceiveFrequency) {
    addChannels(1, {3});
    const std::string tx = doc.ChannelData(0, 1, 1).TxFreq.str();
    // "27.12" is stored as "271200  ", and only the receive frequency changes. The transmit
    // frequency keeps the value it had when the channel was appended.
    type(3, "27.12");
    EXPECT_EQ(doc.ChannelData(0, 1, 1).RxFreq.str(), "271200  ");
    EXPECT_EQ(doc.ChannelData(0, 1, 1).TxFreq.str(), tx);
    EXPECT_EQ(doc.ChannelData(0, 1, 1).RxFreq.str(), "271200  ");
    EXPECT_EQ(order(1), std::vector<int>{3});
}

TEST_F(ChannelListTest, OutOfBandEntryWarnsAndRemovesTheChannel) {
    addChannels(1, {3, 7});
    // An entry outside the band gives one warning and removes channel 3, leaving 7.
    type(3, "31.0000");
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"Frequency is out of range."});
    EXPECT_EQ(order(1), std::vector<int>{7});
}

TEST_F(ChannelListTest, TheBandsLastChannelCannotBeRemoved) {
    addChannels(1, {5});
    const ChannelRec before = doc.ChannelData(0, 1, 1);
    // A sole channel typed out of band still warns once. Its record stays byte-for-byte the same,
    // and the group stays in use.
    type(5, "31.0000");
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(order(1), std::vector<int>{5});
    EXPECT_EQ(doc.ChannelData(0, 1, 1), before);
    EXPECT_EQ(doc.RadioData.Opt.GroupValid(0, 1), 1);

    // Channels of the other band or of groups out of use do not count.
    doc.RadioData.Opt.GroupValid(1, 1) = 1;
    AppendChannel(doc, 1, 1, 1, "28.0150");
    addChannels(2, {1});
    doc.RadioData.Opt.GroupValid(0, 2) = 0;
    // Clearing channel 5 still keeps it. The HF channel is in the other band and group B is out of
    // use, so neither counts as another channel.
    type(5, "");
    EXPECT_EQ(order(1), std::vector<int>{5});
}

TEST_F(ChannelListTest, AGroupLosingItsLastChannelGoesOutOfUse) {
    addChannels(1, {1, 2});
    addChannels(2, {4});
    shown = 2;
    work(2) = 4;
    // Emptying group B sets its count to 0, marks it out of use and clears its work channel to 0.
    // Group A stays as it was.
    type(4, "");
    EXPECT_EQ(doc.ChCount(0, 2), 0);
    EXPECT_EQ(doc.RadioData.Opt.GroupValid(0, 2), 0);
    EXPECT_EQ(work(2), 0);
    EXPECT_EQ(order(1), (std::vector<int>{1, 2}));
}

TEST_F(ChannelListTest, ChannelFortyDoesNotKeepAnotherGroupAlive) {
    addChannels(1, {40});
    addChannels(2, {4});
    shown = 2;
    // Clearing 4 is refused because channel 40 in group A is not counted for group B. From group
    // A's side, group B's channel 4 does count, giving 1.
    type(4, "");
    EXPECT_EQ(order(2), std::vector<int>{4});
    EXPECT_EQ(CountOtherChannels(doc, 0, 2, 4), 0);
    EXPECT_EQ(CountOtherChannels(doc, 0, 1, 40), 1);
}

TEST_F(ChannelListTest, EmergencyGroupEditsTheBandsEmergencyRecord) {
    // The initial "27.065" is stored as "27065   ", with no digits added, whereas a typed
    // "27.1250" is stored as "271250  ".
    InitEmergencyChannel(doc, 0, "27.065");
    const ChannelRec& emergency = doc.RadioData.EmgCh[0];
    EXPECT_EQ(emergency.ChNo, 1);
    EXPECT_EQ(emergency.Public, 1);
    EXPECT_EQ(emergency.RxFreq.str(), "27065   ");
    shown = kEmergencyGroup;
    type(1, "27.1250");
    EXPECT_EQ(emergency.RxFreq.str(), "271250  ");
    EXPECT_EQ(emergency.TxFreq.str(), "27065   ");
    // Clearing the emergency channel blanks its receive frequency to eight spaces but keeps
    // ChValid at 1. The HF emergency record stays invalid.
    type(1, "");
    EXPECT_EQ(emergency.ChValid, 1);
    EXPECT_EQ(emergency.RxFreq.str(), "        ");
    EXPECT_EQ(doc.RadioData.EmgCh[1].ChValid, 0);
}

TEST_F(ChannelListTest, AnOpenWindowIsToldOfTheRowAndTheGroupReferences) {
    RecordingListener listener;
    addChannels(1, {3});
    // This edit happens before the listener is added, so it reports nothing.
    type(9, "27.2");

    doc.addListener(&listener);
    type(10, "27.2");
    type(3, "27.3");
    // Appending 10 reports row 10 and group (0, 1). Changing the frequency of existing channel 3
    // reports only its row.
    EXPECT_EQ(listener.rows, (std::vector<int>{10, 3}));
    EXPECT_EQ(listener.groups, (std::vector<std::pair<int, int>>{{0, 1}}));
    doc.removeListener(&listener);
}

TEST_F(ChannelListTest, IndexesOutsideTheArraysChangeNothing) {
    for (int n = 1; n <= kSlots; ++n) {
        AppendChannel(doc, n, 0, 1, "27.0");
    }
    const ChannelRec neighbour = doc.ChannelData(0, 1, 2);
    // With all 40 slots of group A full, appending 41 is ignored, and slot 1 of group 2 next to it
    // is unchanged.
    AppendChannel(doc, 41, 0, 1, "27.0");
    EXPECT_EQ(doc.ChCount(0, 1), kSlots);
    EXPECT_EQ(doc.ChannelData(0, 1, 2), neighbour);

    // A band index of 2, group 13, and slots 0 and 41 are all ignored without changing the count.
    AppendChannel(doc, 1, 2, 1, "27.0");
    AppendChannel(doc, 1, 0, 13, "27.0");
    DeleteChannelAt(doc, 0, 0, 1);
    DeleteChannelAt(doc, 41, 0, 1);
    EXPECT_EQ(doc.ChCount(0, 1), kSlots);

    // A damaged count is never walked past slot 40.
    doc.ChCount(0, 3) = 300;
    EXPECT_LE(CountChannels(doc, 0, 3), kSlots);
    EXPECT_EQ(FillChannelList(doc, 0, 3).size(), static_cast<std::size_t>(kSlots));

    // Rows outside 1..40 never create a channel.
    doc.ChCount(0, 2) = 0;
    shown = 2;
    type(41, "27.1");
    type(0, "27.1");
    EXPECT_EQ(doc.ChCount(0, 2), 0);
}

TEST_F(ChannelListTest, KeepOrFirstChannelFollowsListOrder) {
    addChannels(1, {9, 2, 45, 5});
    // Expected results, with list order 9, 2, 45, 5: 0, a missing 7 and -1 each give the first
    // channel 9. The present 5 and 45 are kept, and 50 gives 45. CountChannels still counts 3, so
    // 45 is stored but not counted.
    const std::pair<int, int> cases[] = {{0, 9}, {5, 5}, {7, 9}, {45, 45}, {50, 45}, {-1, 9}};
    for (const auto& [ref, kept] : cases) {
        EXPECT_EQ(KeepOrFirstChannel(doc, 0, 1, ref), kept) << ref;
    }
    EXPECT_EQ(KeepOrFirstChannel(doc, 0, 2, 3), 0);
    addChannels(2, {4});
    // Group B holds channel 4, but reference 41 gives 0 there, and an empty group also gives 0.
    EXPECT_EQ(KeepOrFirstChannel(doc, 0, 2, 41), 0);
    EXPECT_EQ(CountChannels(doc, 0, 1), 3);
}

TEST_F(ChannelListTest, FillChannelListSortsByNumber) {
    addChannels(1, {9, 2, 5, 10});
    // The names sort by number, so "10" follows "9" instead of coming before "2". The stored order
    // is left untouched, and an empty group gives an empty list.
    EXPECT_EQ(FillChannelList(doc, 0, 1), (std::vector<std::string>{"2", "5", "9", "10"}));
    EXPECT_EQ(order(1), (std::vector<int>{9, 2, 5, 10}));
    EXPECT_TRUE(FillChannelList(doc, 0, 2).empty());
}

}  // namespace
