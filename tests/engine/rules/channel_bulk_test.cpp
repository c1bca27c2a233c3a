#include "engine/rules/channel_bulk.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/document/model.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"
#include "engine/text/text_entry.h"

using namespace halvoric;

namespace {

// CB group A holds channels 1..3 (27.0050, 27.0150, 27.0250); HF group A
// holds one channel, so CB is the band whose last channel can go.
class ChannelBulkTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int band : {0, 1}) {
            SetBandRange(doc, band);
            doc.RadioData.Opt.GroupValid(band, 1) = 1;
        }
        SetBandRange(doc, 0);
        for (int n = 1; n <= 3; ++n) {
            AppendChannel(doc, n, 0, 1, "27.0" + std::to_string(n - 1) + "50");
        }
        AppendChannel(doc, 1, 1, 1, "28.0000");
        doc.ChannelData(0, 2, 1).Tsq = 12;  // "100.0"
        doc.ChannelData(0, 2, 1).Busy = 1;
    }
    const ChannelRec* channel(int chn, int group = 1, int band = 0) const {
        const int slot = FindChannelSlot(doc, chn, band, group);
        return slot > 0 ? &doc.ChannelData(band, slot, group) : nullptr;
    }
    std::string freq(int chn, int group = 1) const {
        const ChannelRec* rec = channel(chn, group);
        return rec != nullptr ? FreqFromStored(doc, rec->RxFreq.str()) : "<none>";
    }
    std::pair<RadioDataRec, ChannelArray> stored() const {
        return {doc.RadioData, doc.ChannelData};
    }
    Document doc;
};

TEST_F(ChannelBulkTest, CopyKeepsEmptyRowsInPlaceAndPastesBackIntoAnotherGroup) {
    const std::string text = CopyChannels(doc, 0, 1, {2, 3, 4});
    EXPECT_EQ(text,
              "Channel\tFrequency\tTSQ\tREP\tPublic\tBusy\tHiCut\tRoger\n"
              "2\t27.0150\t100.0\tOFF\tOFF\tON\tOFF\tOFF\n"
              "3\t27.0250\t67.0\tOFF\tOFF\tOFF\tOFF\tOFF\n"
              "4\t\t\t\t\t\t\t\n");

    std::vector<int> pasted;
    EXPECT_FALSE(PasteChannels(doc, 0, 2, 10, text, kEnglish, &pasted));
    EXPECT_EQ(pasted, (std::vector<int>{10, 11})) << "the empty row 12 took nothing";
    ASSERT_NE(channel(10, 2), nullptr);
    EXPECT_EQ(freq(10, 2), "27.0150");
    EXPECT_EQ(channel(10, 2)->Tsq, 12);
    EXPECT_EQ(channel(10, 2)->Busy, 1);
    EXPECT_EQ(freq(11, 2), "27.0250");
    EXPECT_EQ(channel(12, 2), nullptr) << "an empty row creates nothing";
    // The new channels are found by the group's references.
    EXPECT_EQ(doc.RadioData.Opt.WorkChannel(0, 2), 10);
}

TEST_F(ChannelBulkTest, PasteTakesPlainFrequenciesSpreadsheetValuesAndChineseEntries) {
    // A column of frequencies creates channels 3..5 as typed ones and
    // changes only the frequency of the existing channel 3.
    doc.ChannelData(0, 3, 1).Tsq = 20;
    EXPECT_FALSE(PasteChannels(doc, 0, 1, 3, "27.105\r\n27.115\r\n27.125\r\n\r\n", kEnglish));
    EXPECT_EQ(freq(3), "27.1050");
    EXPECT_EQ(channel(3)->Tsq, 20);
    EXPECT_EQ(freq(5), "27.1250");
    EXPECT_EQ(channel(5)->Tsq, TypedChannel(5, "").Tsq);

    // A header of only some columns, in another order; values as a
    // spreadsheet or the Chinese window shows them.
    EXPECT_FALSE(PasteChannels(doc, 0, 1, 1, "Busy\tTSQ\n开\t67\n\td023n\n", kChinese));
    EXPECT_EQ(channel(1)->Busy, 1);
    EXPECT_EQ(channel(1)->Tsq, 1);
    EXPECT_EQ(channel(2)->Tsq, 39);
    EXPECT_EQ(freq(1), "27.0050");
}

TEST_F(ChannelBulkTest, ARefusedPasteNamesItsFirstBadRowAndChangesNothing) {
    struct Case {
        const char* text;
        int start;
        int row;
        int chn;
        const char* reason;
    };
    const Case cases[] = {
        {"27.105\n31.000\n45.000\n", 1, 2, 2, "outside the CB band"},
        {"27.105\n27.107\n", 1, 2, 2, "not on the 5 kHz channel step"},
        {"27.105\n27.115\n", 40, 2, 41, "the group ends at channel 40"},
        {"1\t27.105\tOFF\t*\tOFF\tOFF\tOFF\tOFF\n", 1, 1, 1, "REP '*' is not in the list"},
        // Rows count the lines as a spreadsheet numbers them: the header is line 1.
        {"Frequency\tRoger\n27.105\t7\n", 1, 2, 1, "roger-beep sequence 7 is not valid"},
        {"TSQ\n\n100.0\n", 4, 3, 5, "frequency missing"},
        {"27.105\t88.6\n", 1, 1, 1, "TSQ '88.6' is not in the list"},
    };
    for (const Case& c : cases) {
        const auto before = stored();
        const auto refusal = PasteChannels(doc, 0, 1, c.start, c.text, kEnglish);
        ASSERT_TRUE(refusal) << c.text;
        EXPECT_EQ(refusal->row, c.row) << c.text;
        EXPECT_EQ(refusal->chn, c.chn) << c.text;
        EXPECT_NE(refusal->reason.find(c.reason), std::string::npos) << refusal->reason;
        EXPECT_TRUE(stored() == before) << c.text;
    }
}

TEST_F(ChannelBulkTest, PasteMapsHeaderlessColumnsAndKeepsTheGapsOfACopy) {
    // Headerless: a first field that is a channel number starts the copy's
    // columns; a frequency starts Frequency..Roger, as a spreadsheet's
    // columns without the number copy.
    struct Case {
        const char* text;
        int start;
        std::vector<int> pasted;
        std::vector<std::pair<int, std::string>> freqs;
        int tsqOfFirst;
    };
    const Case cases[] = {
        {"27.7200\t88.5\n", 5, {5}, {{5, "27.7200"}}, 8},
        {"27.105\t关\t+\n27.115\tOff\t-\n", 2, {2, 3}, {{2, "27.1050"}, {3, "27.1150"}}, 0},
        {"7\t27.205\t88.5\n", 1, {1}, {{1, "27.2050"}}, 8},
        // Copied channels 1 and 3 land on 4 and 6, channel 5 untouched.
        {"Channel\tFrequency\n1\t27.305\n3\t27.315\n",
         4,
         {4, 6},
         {{4, "27.3050"}, {5, "<none>"}, {6, "27.3150"}},
         0},
        // The same without a header, from the channel numbers too.
        {"10\t27.405\n13\t27.415\n", 20, {20, 23}, {{20, "27.4050"}, {23, "27.4150"}}, 0},
        // Numbers not ascending give no offsets: one channel per line.
        {"9\t27.505\n2\t27.515\n", 30, {30, 31}, {{30, "27.5050"}, {31, "27.5150"}}, 0},
    };
    for (const Case& c : cases) {
        Document fresh = doc;
        std::swap(doc, fresh);
        std::vector<int> pasted;
        const auto refusal = PasteChannels(doc, 0, 1, c.start, c.text, kEnglish, &pasted);
        EXPECT_FALSE(refusal) << c.text << ": " << (refusal ? refusal->reason : "");
        EXPECT_EQ(pasted, c.pasted) << c.text;
        for (const auto& [chn, f] : c.freqs) {
            EXPECT_EQ(freq(chn), f) << c.text << " channel " << chn;
        }
        if (const ChannelRec* first = channel(c.start); first != nullptr && c.tsqOfFirst > 0) {
            EXPECT_EQ(first->Tsq, c.tsqOfFirst) << c.text;
        }
        std::swap(doc, fresh);
    }
    // 关 as TSQ is OFF, as in the other columns.
    EXPECT_FALSE(PasteChannels(doc, 0, 1, 2, "27.105\t关\t+\n", kChinese));
    EXPECT_EQ(channel(2)->Tsq, 0);
    EXPECT_EQ(channel(2)->Rep, 1);
}

TEST_F(ChannelBulkTest, FillCountsWithoutDriftAndRefusesAWholeRunOffTheBand) {
    std::vector<int> all;
    for (int n = 1; n <= kSlots; ++n) {
        all.push_back(n);
    }
    EXPECT_FALSE(FillFrequencies(doc, 0, 1, all, 26.965, 10, kEnglish));
    EXPECT_EQ(CountChannels(doc, 0, 1), 40);
    EXPECT_EQ(freq(1), "26.9650");
    EXPECT_EQ(freq(40), "27.3550");
    EXPECT_EQ(channel(2)->Busy, 1) << "a fill changes frequencies only";

    const auto before = stored();
    const auto refusal = FillFrequencies(doc, 0, 1, all, 29.9, 10, kEnglish);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->chn, 22);  // 30.1100 is past the band's 30.1050
    EXPECT_TRUE(stored() == before);
    EXPECT_TRUE(FillFrequencies(doc, 0, 1, {1, 2}, 27.0, 2.5, kEnglish));
    EXPECT_TRUE(stored() == before);
}

TEST_F(ChannelBulkTest, EditSetsOnlyTheGivenFieldsOfExistingChannels) {
    ChannelSettings settings;
    settings.tsq = 39;
    settings.busy = 1;
    EXPECT_EQ(EditChannels(doc, 0, 1, {1, 3, 7}, settings), 2);
    for (int chn : {1, 3}) {
        EXPECT_EQ(channel(chn)->Tsq, 39);
        EXPECT_EQ(channel(chn)->Busy, 1);
        EXPECT_EQ(channel(chn)->HiCut, 0);
    }
    EXPECT_EQ(channel(2)->Tsq, 12);
    EXPECT_EQ(channel(7), nullptr);

    // A channel made public keeps its busy lock-out as it was.
    settings.isPublic = 1;
    settings.busy = 0;
    EXPECT_EQ(EditChannels(doc, 0, 1, {2, 3}, settings), 2);
    EXPECT_EQ(channel(2)->Public, 1);
    EXPECT_EQ(channel(2)->Busy, 1);
}

TEST_F(ChannelBulkTest, DeleteKeepsTheBandsLastChannelAndNeverTheEmergencyOne) {
    int kept = -1;
    EXPECT_EQ(DeleteChannels(doc, 0, 1, {2, 5}, &kept), 1);
    EXPECT_EQ(kept, 0);
    EXPECT_EQ(channel(2), nullptr);

    EXPECT_EQ(DeleteChannels(doc, 0, 1, {1, 3}, &kept), 1);
    EXPECT_EQ(kept, 3);
    EXPECT_NE(channel(3), nullptr);
    EXPECT_EQ(doc.RadioData.Opt.GroupValid(0, 1), 1);

    EXPECT_EQ(DeleteChannels(doc, 0, kEmergencyGroup, {1}, &kept), 0);
}

}  // namespace
