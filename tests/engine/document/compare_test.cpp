/*
 * Checks CompareDocuments and IsModified against a document's file image. The fixture builds a
 * default document, fills weather entry 4 and copies everything into FileData and FileChannelData.
 * Each case restores the working document from that image, applies one edit, and compares it with
 * fileSide(), a Document built from the image. Edits that should not count (slot order, TxFreq,
 * reserved words, current position, unused entries, slots above the count) must leave both checks
 * clean. Edits that count must make IsModified true and produce a first difference naming the
 * expected field.
 */
#include <functional>

#include "engine/document/document_fixture.h"
#include "engine/rules/channel_lists.h"

namespace halvoric::testing {
namespace {

// A default document whose group (0, 2) holds channels 3, 7 and 9, saved as its own image.
class CompareTest : public CoreTest {
protected:
    // The first default channel stays in slot 1 and is renumbered to 3, while 7 and 9 go into
    // slots 2 and 3. Weather entry 4 is set before the copy, so the image holds a used entry for
    // the weather cases to change.
    void SetUp() override {
        CoreTest::SetUp();
        AppendChannel(ctx.doc, 7, 0, 2, "27.0050");
        AppendChannel(ctx.doc, 9, 0, 2, "27.0150");
        ctx.doc.ChannelData(0, 1, 2).ChNo = 3;
        ctx.doc.RadioData.weather(4) = {1, 162.4, 1, 1};
        CopyToFileImage(ctx);
        ASSERT_FALSE(IsModified(ctx.doc));
    }

    using Edit = std::function<void(Document&)>;
    struct Case {
        std::string label;
        Edit edit;
        std::string field = {};  // first difference expected; "" for none
    };

    // CopyFromFileImage undoes the previous case's edit, so edits never pile up. IsModified and
    // CompareDocuments are required to agree. Each failure message reads diffs.front() only when
    // that assertion has failed, which is when diffs is not empty.
    void check(const Case& c) {
        CopyFromFileImage(ctx);
        c.edit(ctx.doc);
        const auto diffs = CompareDocuments(ctx.doc, fileSide());
        if (c.field.empty()) {
            EXPECT_FALSE(IsModified(ctx.doc)) << c.label;
            EXPECT_TRUE(diffs.empty())
                << c.label << ": " << diffs.front().where << " " << diffs.front().field;
        } else {
            EXPECT_TRUE(IsModified(ctx.doc)) << c.label;
            ASSERT_FALSE(diffs.empty()) << c.label;
            EXPECT_EQ(diffs.front().field, c.field) << c.label;
        }
    }

    // The file image as a working document of its own.
    Document fileSide() const {
        // Apart from the two copied parts, this document keeps its defaults.
        Document other;
        other.RadioData = ctx.doc.FileData;
        other.ChannelData = ctx.doc.FileChannelData;
        return other;
    }
};

// Swapping slots 1 and 3 does not count, so channels are matched by number, not slot. Slot 30 lies
// above the group's count of 3 and is ignored. Weather entry 9 is unused, so its frequency is
// ignored.
TEST_F(CompareTest, ChangesThatDoNotCount) {
    const Case cases[] = {
        {"channels reordered",
         [](Document& d) { std::swap(d.ChannelData(0, 1, 2), d.ChannelData(0, 3, 2)); }},
        {"TxFreq", [](Document& d) { d.ChannelData(0, 2, 2).TxFreq = "99999999"; }},
        {"reserved words",
         [](Document& d) {
             d.ChannelData(0, 1, 1).Reserved1 = 1;
             d.ChannelData(0, 1, 1).Reserved5 = 9;
             d.RadioData.EmgCh[0].Reserved3 = 4;
         }},
        {"band, groups and rows",
         [](Document& d) {
             d.RadioData.CurBand = 1;
             d.RadioData.CurGroup = {5, 13};
             d.RadioData.CurChannel(1, 7) = 33;
             d.RadioData.DataVersion = "V999";
         }},
        {"spare option words", [](Document& d) { d.RadioData.Opt.Spare[0] = 5; }},
        {"unused weather entry", [](Document& d) { d.RadioData.weather(9).FreqMHz = 1.0; }},
        {"stale slot above the count", [](Document& d) { d.ChannelData(0, 30, 2).Tsq = 5; }},
    };
    for (const auto& c : cases) {
        check(c);
    }
}

// A weather frequency 1e-7 away still counts, and so does a Used of 2 on an unused entry.
// Renumbering a channel reports the field "channel", while dropping the last one reports ChCount.
TEST_F(CompareTest, ChangesThatCount) {
    const Case cases[] = {
        {"RxFreq", [](Document& d) { d.ChannelData(0, 2, 2).RxFreq = "270100"; }, "RxFreq"},
        {"RogerTone", [](Document& d) { d.ChannelData(0, 2, 2).RogerTone = 2; }, "RogerTone"},
        {"Rep", [](Document& d) { d.ChannelData(1, 1, 12).Rep = 1; }, "Rep"},
        {"HiCut", [](Document& d) { d.ChannelData(0, 1, 2).HiCut = 1; }, "HiCut"},
        {"ChValid", [](Document& d) { d.ChannelData(0, 1, 2).ChValid = 0; }, "ChValid"},
        {"Public", [](Document& d) { d.ChannelData(0, 1, 2).Public = 1; }, "Public"},
        {"Tsq", [](Document& d) { d.ChannelData(0, 1, 2).Tsq = 40; }, "Tsq"},
        {"Busy", [](Document& d) { d.ChannelData(0, 1, 2).Busy = 1; }, "Busy"},
        {"channel renumbered", [](Document& d) { d.ChannelData(0, 2, 2).ChNo = 8; }, "channel"},
        {"channel removed", [](Document& d) { d.RadioData.ChCount(0, 2) = 2; }, "ChCount"},
        {"emergency channel", [](Document& d) { d.RadioData.EmgCh[1].RxFreq = "2700"; }, "RxFreq"},
        {"identity date", [](Document& d) { d.RadioData.Ident.IdDate = "19991231"; }, "IdDate"},
        {"identity band", [](Document& d) { d.RadioData.Ident.IdBandSel = 0; }, "IdBandSel"},
        {"group valid", [](Document& d) { d.RadioData.Opt.GroupValid(1, 12) = 0; }, "GroupValid"},
        {"work channel", [](Document& d) { d.RadioData.Opt.WorkChannel(0, 2) = 7; }, "WorkChannel"},
        {"work group", [](Document& d) { d.RadioData.Opt.WorkGroupHF = 3; }, "WorkGroupHF"},
        {"last option word", [](Document& d) { d.RadioData.Opt.SwrThreshold = 1; }, "SwrThreshold"},
        {"weather frequency", [](Document& d) { d.RadioData.weather(4).FreqMHz = 162.4000001; },
         "FreqMHz"},
        {"weather wide", [](Document& d) { d.RadioData.weather(4).Wide = 0; }, "Wide"},
        {"weather entry dropped", [](Document& d) { d.RadioData.weather(4).Used = 0; }, "Used"},
        {"weather Used neither 0 nor 1", [](Document& d) { d.RadioData.weather(9).Used = 2; },
         "Used"},
        {"tone interval", [](Document& d) { d.RadioData.tone(8).InterTime = 5; }, "InterTime"},
        {"tone step", [](Document& d) { d.RadioData.tone(1).Step[13].LenCode = 1; }, "LenCode"},
    };
    for (const auto& c : cases) {
        check(c);
    }
}

// Differences come in document order: channels, then options, then tones. "where" names a channel
// by its number, so slot 3 is reported as channel 9, with frequencies as stored. b's empty group
// (1, 5) gives two entries: the count (1 vs 0) and channel 1 present only in a, shown as "(none)".
// Five in all.
TEST_F(CompareTest, DiffCollectsEveryDifferenceInOrder) {
    Document a = fileSide();
    Document b = fileSide();
    EXPECT_TRUE(CompareDocuments(a, b).empty());

    a.ChannelData(0, 3, 2).RxFreq = "270200";
    a.RadioData.Opt.MonValue = 12;
    a.RadioData.tone(2).Recycle = 0;
    b.RadioData.ChCount(1, 5) = 0;
    const auto diffs = CompareDocuments(a, b);
    ASSERT_EQ(diffs.size(), 5u);
    EXPECT_EQ(diffs[0].where, "band 0 group 2 channel 9");
    EXPECT_EQ(diffs[0].field, "RxFreq");
    EXPECT_EQ(diffs[0].a, "270200");
    EXPECT_EQ(diffs[0].b, "270150");
    EXPECT_EQ(diffs[1].where, "band 1 group 5");
    EXPECT_EQ(diffs[1].field, "ChCount");
    EXPECT_EQ(diffs[1].a, "1");
    EXPECT_EQ(diffs[1].b, "0");
    EXPECT_EQ(diffs[2].where, "band 1 group 5 channel 1");
    EXPECT_EQ(diffs[2].a, "1");
    EXPECT_EQ(diffs[2].b, "(none)");
    EXPECT_EQ(diffs[3].field, "MonValue");
    EXPECT_EQ(diffs[4].where, "RBTone 2");
    EXPECT_EQ(diffs[4].field, "Recycle");
}

}  // namespace
}  // namespace halvoric::testing
