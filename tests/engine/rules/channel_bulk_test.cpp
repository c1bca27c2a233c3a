#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/document/model.h"
#include "engine/rules/channel_bulk.h"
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
    std::pair<RadioDataRec, ChannelArray> stored() const { return {doc.RadioData, doc.ChannelData}; }
    Document doc;
};

TEST_F(ChannelBulkTest, CopyKeepsEmptyRowsInPlaceAndPastesBackIntoAnotherGroup) {
    const std::string text = CopyChannels(doc, 0, 1, {2, 3, 4});
    EXPECT_EQ(text,
              "Channel\tFrequency\tTSQ\tREP\tPublic\tBusy\tHiCut\tRoger\n"
              "2\t27.0150\t100.0\tOFF\tOFF\tON\tOFF\tOFF\n"
              "3\t27.0250\t67.0\tOFF\tOFF\tOFF\tOFF\tOFF\n"
              "4\t\t\t\t\t\t\t\n");

    int pasted = -1;
    int last = -1;
    EXPECT_FALSE(PasteChannels(doc, 0, 2, 10, text, kEnglish, &pasted, &last));
    EXPECT_EQ(pasted, 2);
    EXPECT_EQ(last, 11) << "the empty row 12 took nothing";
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
        {"Frequency\tRoger\n27.105\t7\n", 1, 1, 1, "roger-beep sequence 7 is not valid"},
        {"TSQ\n\n100.0\n", 4, 2, 5, "frequency missing"},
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

    EXPECT_EQ(DeleteChannels(doc, 0, kEmgGroup, {1}, &kept), 0);
}

}  // namespace
