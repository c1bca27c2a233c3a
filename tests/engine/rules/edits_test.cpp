// The edits a person makes, each with every consequence it has, whoever calls it.

#include "engine/rules/edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/document/defaults.h"
#include "engine/document/model.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edit_journal.h"

using namespace halvoric;

namespace {

constexpr int CB = 0;
constexpr int HF = 1;
// Group numbers, which GroupLetter shows as A, B and C.
constexpr int A = 1;
constexpr int B = 2;
constexpr int C = 3;

// CB: group A holds 3 and 7 (work channel 7), B holds 1, C is out of use and
// empty, the others are out of use; the work group is A. HF: group A holds 1.
class EditsTest : public ::testing::Test {
protected:
    // InitBuiltInDefaults comes first so that every explicit SetUp call restarts from the same
    // document; then every group of both bands is taken out of use and emptied before the layout
    // is built.
    void SetUp() override {
        InitBuiltInDefaults(doc);
        for (int band : {CB, HF}) {
            for (int g = 1; g <= kGroups; ++g) {
                opt().GroupValid(band, g) = 0;
                doc.ChCount(band, g) = 0;
            }
        }
        use(CB, A, {3, 7});
        use(CB, B, {1});
        use(HF, A, {1});
        // The references are set only once the channels they name exist.
        opt().WorkChannel(CB, A) = 7;
        opt().GroupEmgCh(CB, A) = 3;
        opt().WorkGroupCB = A;
        opt().WorkGroupHF = A;
    }
    // Marks the group in use and appends each channel at "27.0" + last digit + "50", so 3 is at
    // 27.0350, 7 at 27.0750 and 1 at 27.0150; RevalidateGroupRefs then points the group's
    // references at those channels.
    void use(int band, int group, std::initializer_list<int> numbers) {
        opt().GroupValid(band, group) = 1;
        for (int n : numbers) {
            AppendChannel(doc, n, band, group, "27.0" + std::to_string(n % 10) + "50");
        }
        RevalidateGroupRefs(doc, band, group);
    }
    OptionRec& opt() { return doc.RadioData.Opt; }
    // Channel numbers in record order 1 to ChCount.
    std::vector<int> channels(int band, int group) {
        std::vector<int> out;
        for (int k = 1; k <= doc.ChCount(band, group); ++k) {
            out.push_back(doc.ChannelData(band, k, group).ChNo);
        }
        return out;
    }

    Document doc;
};

TEST_F(EditsTest, AWorkGroupOutOfUseGivesWayToTheFirstGroupInUse) {
    struct Case {
        const char* what;
        std::function<EditOutcome(Document&)> edit;
        int workGroup;
        int groupValidA;
    };
    // Each case names the edit, the CB work group expected afterwards and whether group A is still
    // in use; B is the only other group in use on CB.
    const Case cases[] = {
        {"switched off", [](Document& d) { return SetGroupInUse(d, CB, A, false); }, B, 0},
        {"another group switched off", [](Document& d) { return SetGroupInUse(d, CB, B, false); },
         A, 1},
        {"emptied cell by cell",
         [](Document& d) {
             SetChannelFrequency(d, CB, A, 3, "");
             return SetChannelFrequency(d, CB, A, 7, "");
         },
         B, 0},
        {"emptied by a delete",
         [](Document& d) {
             return RemoveChannels(d, CB, A, {3, 7});
         },
         B, 0},
        {"emptied by typing out of band",
         [](Document& d) {
             // Typed text outside the band empties the cell, so two such entries leave group A
             // with no channels.
             SetChannelFrequency(d, CB, A, 3, "31");
             return SetChannelFrequency(d, CB, A, 7, "31");
         },
         B, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's own SetUp only ran once before the body, so every case starts over from
        // the layout.
        SetUp();
        const EditOutcome outcome = c.edit(doc);
        EXPECT_FALSE(outcome.refused());
        EXPECT_TRUE(outcome.changed);
        EXPECT_EQ(opt().WorkGroupCB, c.workGroup);
        EXPECT_EQ(opt().GroupValid(CB, A), c.groupValidA);
        EXPECT_EQ(opt().WorkGroupHF, A) << "the other band is left alone";
    }
}

// With HF holding one group and one channel, switching the group off is refused and the document
// is left as it was.
TEST_F(EditsTest, TheBandKeepsOneGroupInUseAndItsLastChannel) {
    // HF has one group with one channel.
    const RadioDataRec before = doc.RadioData;
    const EditOutcome off = SetGroupInUse(doc, HF, A, false);
    EXPECT_EQ(off.refusal, "the HF band keeps at least one group in use");
    EXPECT_EQ(doc.RadioData, before);
    doc.LangIdx = kChinese;
    EXPECT_EQ(SetGroupInUse(doc, HF, A, false).refusal, "HF频段至少保留一个使用中的组");

    for (int lang : {kEnglish, kChinese}) {
        doc.LangIdx = static_cast<int16_t>(lang);
        // Emptying the band's last channel is no refusal: the channel stays, nothing changes, and
        // a single information note in the document's language says why.
        const EditOutcome kept = SetChannelFrequency(doc, HF, A, 1, "", FrequencyEntry::Exact);
        EXPECT_FALSE(kept.refused());
        EXPECT_FALSE(kept.changed);
        ASSERT_EQ(kept.notes.size(), 1U);
        EXPECT_EQ(kept.notes[0].kind, NoteKind::Information);
        EXPECT_EQ(kept.notes[0].text, lang == kEnglish
                                          ? "Channel 1 is the last channel of the band and stays."
                                          : "信道1是该频段的最后一个信道，予以保留。");
        EXPECT_EQ(channels(HF, A), std::vector<int>{1});
    }
}

TEST_F(EditsTest, ChannelReferencesFollowTheChannelsOfTheGroup) {
    // The work channel 7 goes: the first in list order takes its place; the
    // emergency channel 3 stays.
    EXPECT_TRUE(SetChannelFrequency(doc, CB, A, 7, "").changed);
    EXPECT_EQ(opt().WorkChannel(CB, A), 3);
    EXPECT_EQ(opt().GroupEmgCh(CB, A), 3);

    // A group switched on without channels gets channel 1 at its default
    // frequency, and its references point at it.
    opt().WorkChannel(CB, C) = 9;
    EXPECT_TRUE(SetGroupInUse(doc, CB, C, true).changed);
    EXPECT_EQ(channels(CB, C), std::vector<int>{1});
    // The new channel holds its frequency in the full eight-digit form.
    EXPECT_EQ(doc.ChannelData(CB, 1, C).RxFreq.str(), "28115000");
    EXPECT_EQ(opt().WorkChannel(CB, C), 1);

    EXPECT_TRUE(SetWorkChannel(doc, CB, A, "3").refusal == std::nullopt);
    // A refusal is returned as text, and an accepted edit has no refusal at all.
    EXPECT_EQ(SetWorkChannel(doc, CB, A, "7").refusal, "\"7\" is not a channel of group A");
    EXPECT_TRUE(SetGroupEmergencyChannel(doc, CB, C, "1").refusal == std::nullopt);
    EXPECT_EQ(SetWorkGroup(doc, CB, 5).refusal, "group E is not in use");
    EXPECT_TRUE(SetWorkGroup(doc, CB, C).changed);
    EXPECT_EQ(opt().WorkGroupCB, C);
}

TEST_F(EditsTest, EmptyingTheEmergencyChannelKeepsItsRecord) {
    for (FrequencyEntry entry : {FrequencyEntry::Typed, FrequencyEntry::Exact}) {
        // The emergency record is set up afresh for each entry kind before its receive frequency
        // is emptied.
        InitEmergencyChannel(doc, HF, "28.3050");
        const EditOutcome outcome = SetChannelFrequency(doc, HF, kEmergencyGroup, 1, "", entry);
        EXPECT_FALSE(outcome.refused());
        EXPECT_TRUE(outcome.changed);
        const ChannelRec& emergency = doc.RadioData.EmgCh[HF];
        // Emptying the frequency keeps the record valid and blanks only RxFreq to eight spaces;
        // TxFreq keeps its value.
        EXPECT_EQ(emergency.ChValid, 1);
        EXPECT_EQ(emergency.RxFreq.str(), "        ");
        EXPECT_EQ(emergency.TxFreq.str(), "283050  ") << "only the receive frequency is typed";
    }
}

TEST_F(EditsTest, FrequenciesInTheBandAndOnTheStep) {
    struct Case {
        int band;
        const char* text;
        FrequencyEntry entry;
        // Channel 3 starts at "270350  " in both bands, so that text after a refusal means nothing
        // was changed.
        const char* stored;   // channel 3 of group A afterwards, "" when removed
        const char* refusal;  // English
        const char* chinese;  // the refusal or the note in Chinese
    };
    const Case cases[] = {
        {CB, "27.1234", FrequencyEntry::Typed, "271250  ", nullptr, nullptr},
        {CB, "27.1234", FrequencyEntry::Exact, "270350  ",
         "frequency 27.1234 is not on the 5 kHz channel step (nearest 27.1250)",
         "频率27.1234不在5 kHz信道步进上（最接近的是27.1250）"},
        {CB, "31", FrequencyEntry::Exact, "270350  ",
         "frequency 31 is outside the CB band 25.6150 - 30.1050 MHz",
         "频率31超出CB频段25.6150 - 30.1050 MHz"},
        {CB, "30.1050", FrequencyEntry::Exact, "301050  ", nullptr, nullptr},
        {CB, "12.5.1", FrequencyEntry::Exact, "270350  ", "frequency '12.5.1' is not a number",
         "频率“12.5.1”不是数字"},
        // The grid warns and takes an entry it cannot use as an emptied cell.
        {CB, "31", FrequencyEntry::Typed, "", nullptr, "频率超出范围。"},
        {CB, "12.5.1", FrequencyEntry::Typed, "", nullptr, "频率超出范围。"},
        // Counted from each band's own lower limit.
        {HF, "28.0025", FrequencyEntry::Typed, "280000  ", nullptr, nullptr},
        {HF, "28.0026", FrequencyEntry::Typed, "280050  ", nullptr, nullptr},
        {HF, "27.5", FrequencyEntry::Exact, "",
         "frequency 27.5 is outside the HF band 28.0000 - 29.6950 MHz", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.band == CB ? " CB" : " HF"));
        for (int lang : {kEnglish, kChinese}) {
            SetUp();
            if (c.band == HF) {
                // HF group A holds only channel 1, so HF cases edit channel 3 in group B.
                use(HF, B, {3});
            }
            const int group = c.band == CB ? A : B;
            doc.LangIdx = static_cast<int16_t>(lang);
            const EditOutcome outcome = SetChannelFrequency(doc, c.band, group, 3, c.text, c.entry);
            // For refused cases only the refusal and changed are checked: the English text always,
            // the Chinese text only where the case gives one.
            if (c.refusal != nullptr) {
                ASSERT_TRUE(outcome.refused());
                if (lang == kEnglish) {
                    EXPECT_EQ(*outcome.refusal, c.refusal);
                } else if (c.chinese != nullptr) {
                    EXPECT_EQ(*outcome.refusal, c.chinese);
                }
                EXPECT_FALSE(outcome.changed);
                continue;
            }
            EXPECT_FALSE(outcome.refused()) << *outcome.refusal;
            const ChannelRec* rec = FindChannel(doc, c.band, group, 3);
            // An empty stored text means the cell was emptied: the channel is gone and one warning
            // was given.
            if (std::string(c.stored).empty()) {
                EXPECT_EQ(rec, nullptr);
                ASSERT_EQ(outcome.notes.size(), 1U);
                EXPECT_EQ(outcome.notes[0].kind, NoteKind::Warning);
                EXPECT_EQ(outcome.notes[0].text,
                          lang == kEnglish ? "Frequency is out of range." : c.chinese);
            } else {
                ASSERT_NE(rec, nullptr);
                EXPECT_EQ(rec->RxFreq.str(), c.stored);
                EXPECT_TRUE(outcome.notes.empty());
            }
        }
    }
}

TEST_F(EditsTest, APublicChannelHasNoBusyHighCutOrRoger) {
    // Public is switched on first; after that each of the three fields is refused in both
    // languages and the record stays as it was.
    ASSERT_FALSE(SetChannelDetail(doc, CB, A, 3, ChannelField::Public, "ON").refused());
    const ChannelRec before = *FindChannel(doc, CB, A, 3);
    const std::pair<ChannelField, const char*> refused[] = {{ChannelField::Busy, "Busy"},
                                                            {ChannelField::HiCut, "HiCut"},
                                                            {ChannelField::Roger, "Roger"}};
    for (const auto& [field, name] : refused) {
        doc.LangIdx = kEnglish;
        EXPECT_EQ(SetChannelDetail(doc, CB, A, 3, field, "OFF").refusal,
                  std::string(name) + " cannot be set while Public is ON");
        doc.LangIdx = kChinese;
        EXPECT_EQ(SetChannelDetail(doc, CB, A, 3, field, "OFF").refusal,
                  std::string("公共信道开启时不能设置") + name);
    }
    EXPECT_EQ(*FindChannel(doc, CB, A, 3), before);

    // Either language's entry is understood, whatever the document's language.
    doc.LangIdx = kEnglish;
    // "关" and "开" are taken as off and on even with the document in English.
    EXPECT_TRUE(SetChannelDetail(doc, CB, A, 3, ChannelField::Public, "关").changed);
    EXPECT_TRUE(SetChannelDetail(doc, CB, A, 3, ChannelField::Busy, "开").changed);
    EXPECT_TRUE(SetChannelDetail(doc, CB, A, 3, ChannelField::Tsq, "D023N").changed);
    EXPECT_TRUE(SetChannelDetail(doc, CB, A, 3, ChannelField::Rep, "-").changed);
    const ChannelRec& rec = *FindChannel(doc, CB, A, 3);
    EXPECT_EQ(rec.Public, 0);
    EXPECT_EQ(rec.Busy, 1);
    // The tone-squelch field stores the list position, 39 for "D023N", and the shift stores 2 for
    // "-", its place in OFF, +, -.
    EXPECT_EQ(rec.Tsq, 39);
    EXPECT_EQ(rec.Rep, 2);
    // Setting the value a field already holds is accepted but reports no change.
    EXPECT_FALSE(SetChannelDetail(doc, CB, A, 3, ChannelField::Rep, "-").changed)
        << "the value it already had";
    EXPECT_EQ(SetChannelDetail(doc, CB, A, 3, ChannelField::Rep, "x").refusal,
              "\"x\" is not in the list (OFF, +, -)");
    EXPECT_EQ(SetChannelDetail(doc, CB, A, 5, ChannelField::Rep, "+").refusal,
              "channel CB A 5 does not exist");
}

TEST_F(EditsTest, TheRogerListNamesSequencesByNumber) {
    // Sequence 2 invalid: the list is OFF, 1, 3, ... and "3" stores 3, not its position.
    doc.RadioData.tone(2).Recycle = 0;
    ASSERT_TRUE(SetChannelDetail(doc, CB, A, 3, ChannelField::Roger, "3").changed);
    EXPECT_EQ(FindChannel(doc, CB, A, 3)->RogerTone, 3);
    ASSERT_TRUE(SetChannelDetail(doc, CB, A, 3, ChannelField::Roger, "OFF").changed);
    EXPECT_EQ(FindChannel(doc, CB, A, 3)->RogerTone, 0);
    EXPECT_TRUE(SetChannelDetail(doc, CB, A, 3, ChannelField::Roger, "2").refused());
}

TEST_F(EditsTest, EnterOnAnEmptyRowChangesNothing) {
    const RadioDataRec before = doc.RadioData;
    // Channel 12 does not exist in group A, so an empty entry there is no edit at all.
    const EditOutcome outcome = SetChannelFrequency(doc, CB, A, 12, "");
    EXPECT_FALSE(outcome.changed);
    EXPECT_TRUE(outcome.notes.empty());
    EXPECT_FALSE(outcome.refused());
    EXPECT_EQ(doc.RadioData, before);
}

TEST_F(EditsTest, ADocumentThatArrivesIsSettled) {
    // An erased radio: work group 256; a work channel and an emergency channel
    // that are none of the group's channels.
    opt().WorkGroupCB = 256;
    opt().GroupValid(HF, A) = 0;
    use(HF, C, {1});
    opt().WorkGroupHF = A;
    // Group B now holds 1, 9 and 5 in record order; 12 is none of them and is moved to 1, while 5
    // is one of them and stays.
    AppendChannel(doc, 9, CB, B, "27.0950");
    AppendChannel(doc, 5, CB, B, "27.0550");
    opt().WorkChannel(CB, B) = 12;
    opt().GroupEmgCh(CB, B) = 5;
    opt().WorkChannel(CB, 6) = 4;  // a group without channels keeps what it has
    // SettleReferences reports whether it changed anything; a second call on the settled document
    // returns false and leaves it equal.
    EXPECT_TRUE(SettleReferences(doc));
    EXPECT_EQ(opt().WorkGroupCB, A);
    EXPECT_EQ(opt().WorkGroupHF, C);
    EXPECT_EQ(opt().WorkChannel(CB, B), 1) << "the lowest channel, as its list shows first";
    EXPECT_EQ(opt().GroupEmgCh(CB, B), 5);
    EXPECT_EQ(opt().WorkChannel(CB, 6), 4);
    const RadioDataRec settled = doc.RadioData;
    EXPECT_FALSE(SettleReferences(doc));
    EXPECT_EQ(doc.RadioData, settled);

    // The built-in document is settled as it is.
    Document fresh;
    InitBuiltInDefaults(fresh);
    EXPECT_FALSE(SettleReferences(fresh));
}

TEST_F(EditsTest, BulkCommandsSayWhatTheyRefuseAndKeep) {
    int removed = -1;
    // HF: the band's one channel stays.
    EditOutcome kept = RemoveChannels(doc, HF, A, {1}, &removed);
    EXPECT_EQ(removed, 0);
    EXPECT_FALSE(kept.changed);
    ASSERT_EQ(kept.notes.size(), 1U);
    EXPECT_EQ(kept.notes[0].text, "Channel 1 is the last channel of the band and stays.");

    // A paste from row 40 puts its second line on channel 41, past the group, so the whole paste
    // is refused; the reasons end with "\r\n" and a closing sentence.
    const EditOutcome past = PasteChannelText(doc, CB, A, 40, "27.0000\n27.0050\n");
    EXPECT_EQ(past.refusal,
              "Row 2 of the clipboard, for channel 41: the group ends at channel 40\r\n"
              "Nothing was pasted.");
    const EditOutcome nothing = PasteChannelText(doc, CB, A, 1, "\n\n");
    EXPECT_FALSE(nothing.changed);
    ASSERT_EQ(nothing.notes.size(), 1U);
    EXPECT_EQ(nothing.notes[0].text, "The clipboard holds no channels to paste.");
    std::vector<int> pasted;
    // Group C is out of use, and pasting into it is still accepted; the pasted channel numbers
    // come back through the pointer.
    EXPECT_TRUE(PasteChannelText(doc, CB, C, 1, "27.0000\n27.0050\n", &pasted).changed);
    EXPECT_EQ(pasted, (std::vector<int>{1, 2}));

    // Channel 3 takes 30.105 MHz and channel 7 30.105 plus 5 kHz, 30.1100, which is above the
    // band, so no frequency at all is changed.
    const EditOutcome fill = FillChannelFrequencies(doc, CB, A, {3, 7}, 30.105, 5.0);
    EXPECT_EQ(fill.refusal,
              "Channel 7: frequency 30.1100 is outside the CB band "
              "25.6150 - 30.1050 MHz\r\nNo frequency was changed.");
}

TEST_F(EditsTest, OptionsByFieldWithTheirControlsRules) {
    struct Case {
        OptionField field;
        const char* text;
        int16_t stored;
        const char* shown;  // what a box shows, "" for the others
    };
    // Each option reads its own text: on/off in either language, list entries such as "60s" stored
    // by their position, and SwrThreshold and BattVoltMin stored in tenths, where shown is the
    // text the box displays after the edit.
    const Case cases[] = {
        {OptionField::Asq, "on", 1, ""},
        {OptionField::Asq, "关", 0, ""},
        {OptionField::SwrProtect, "OFF", 0, ""},
        {OptionField::TimeOutTimer, "60s", 2, ""},
        {OptionField::TimeOutTimer, "关", 0, ""},
        {OptionField::Monitor, "32", 32, ""},
        {OptionField::PublicRoger, "3", 3, ""},
        {OptionField::PublicRoger, "OFF", 0, ""},
        {OptionField::PublicHiCut, "开", 1, ""},
        {OptionField::SwrThreshold, "25", 200, "20.0"},
        {OptionField::SwrThreshold, "", 200, "20.0"},
        {OptionField::BattVoltMin, "12.34", 123, "12.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(InfoOf(c.field).name) + " " + c.text);
        const EditOutcome outcome = SetOption(doc, c.field, c.text);
        ASSERT_FALSE(outcome.refused()) << *outcome.refusal;
        // member is a pointer to the option's field in OptionRec, so the check reads exactly the
        // field the table names.
        EXPECT_EQ(opt().*InfoOf(c.field).member, c.stored);
        EXPECT_EQ(outcome.shown.value_or(""), c.shown);
    }
    // The timer already holds off from the earlier case, so the same entry reports no change.
    EXPECT_FALSE(SetOption(doc, OptionField::TimeOutTimer, "关").changed);
    EXPECT_EQ(SetOption(doc, OptionField::Asq, "yes").refusal, "expects on or off");
    doc.LangIdx = kChinese;
    EXPECT_EQ(SetOption(doc, OptionField::Asq, "yes").refusal, "应为 on 或 off");
    EXPECT_EQ(SetOption(doc, OptionField::WeatherSquelch, "0").refusal,
              "“0”不在列表中（1, 2, 3, 4, 5, 6, 7, 8, 9）");
    // Every option of the table is a field of its own.
    for (const OptionInfo& info : OptionTable()) {
        EXPECT_EQ(&InfoOf(info.field), &info);
    }
}

TEST_F(EditsTest, WeatherChannelsAndRogerSequencesByTheirListEntries) {
    // Giving a weather channel a frequency marks it used; "Narrow" stores Wide as 0.
    ASSERT_FALSE(SetWeatherChannel(doc, 5, WeatherField::Frequency, "162.4").refused());
    EXPECT_EQ(doc.RadioData.weather(5).Used, 1);
    EXPECT_TRUE(SetWeatherChannel(doc, 5, WeatherField::Bandwidth, "Narrow").changed);
    EXPECT_EQ(doc.RadioData.weather(5).Wide, 0);
    EXPECT_EQ(SetWeatherChannel(doc, 33, WeatherField::OnOff, "ON").refusal,
              "\"33\" is not a channel in use");
    EXPECT_FALSE(SetCurrentWeatherChannel(doc, "5").refused());
    // Emptying the frequency frees the channel, even with it set as the current weather channel,
    // and the box shows an empty text.
    const EditOutcome gone = SetWeatherChannel(doc, 5, WeatherField::Frequency, "");
    EXPECT_TRUE(gone.changed);
    EXPECT_EQ(gone.shown, "");
    EXPECT_EQ(doc.RadioData.weather(5).Used, 0);

    // Steps are counted from 1, so step 3 is Step[2]; "2550" is stored as 255, and step 0
    // addresses the sequence's own repeat count.
    EXPECT_TRUE(SetRogerValue(doc, 1, 3, RogerField::StepFrequency, "2550").changed);
    EXPECT_EQ(doc.RadioData.tone(1).Step[2].FreqCode, 255);
    EXPECT_TRUE(SetRogerValue(doc, 1, 0, RogerField::RepeatCount, "5").changed);
    EXPECT_EQ(doc.RadioData.tone(1).Recycle, 5);
    // Only sequence 2 valid: switching it off is refused, in either language.
    for (int s = 1; s <= kToneSeqs; ++s) {
        if (s != 2) {
            doc.RadioData.tone(s).Recycle = 0;
        }
    }
    const RadioDataRec before = doc.RadioData;
    EXPECT_EQ(SetRogerValue(doc, 2, 0, RogerField::RepeatCount, "Off").refusal,
              "refused: it would switch off sequence 2, the last valid roger-beep sequence");
    doc.LangIdx = kChinese;
    EXPECT_EQ(SetRogerValue(doc, 2, 0, RogerField::RepeatCount, "关").refusal,
              "已拒绝：这会关闭最后一个有效的尾音序列2");
    EXPECT_EQ(doc.RadioData, before);
}

TEST(StepNameTest, FieldAfterItsPlace) {
    // The place comes first and the field after it; "Frequency" comes out as "frequency" while
    // "TSQ" keeps its capitals, and an empty place leaves the field name alone.
    EXPECT_EQ(StepName("Frequency", "CB A 6", kEnglish), "CB A 6 frequency");
    EXPECT_EQ(StepName("TSQ", "CB A 6", kEnglish), "CB A 6 TSQ");
    EXPECT_EQ(StepName("Options: TOT", "", kEnglish), "Options: TOT");
    EXPECT_EQ(StepName("频率", "CB A 6", kChinese), "CB A 6 频率");
}

}  // namespace
