// Stored values the radio cannot hold: what a write gives it instead, the
// question before a write, and the write going on or not by the answer.

#include "engine/link/stored_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/link/image.h"
#include "engine/link/link_fixture.h"
#include "engine/text/texts.h"
#include "engine/text/texts_write.h"

namespace halvoric {
namespace {

// Reduces each difference to its text, in the order ValuesTheRadioCannotHold returns them, so a
// failed expectation prints readable lines.
std::vector<std::string> Lines(const std::vector<DocumentDifference>& values) {
    std::vector<std::string> out;
    for (const DocumentDifference& d : values) {
        out.push_back(d.text);
    }
    return out;
}

// An unaltered sample gives no differences, and writing it leaves its radio data as it was. An
// empty list of differences gives an empty question string.
TEST(StoredValues, EveryValueTheImageCarriesAsItStandsIsHeld) {
    // The sample uses every field the radio holds, at values it can hold.
    const Document sample = test::SampleDocument();
    EXPECT_EQ(Lines(ValuesTheRadioCannotHold(sample, kEnglish)), std::vector<std::string>{});
    EXPECT_TRUE(test::SameRadioData(WrittenDocument(sample), sample));
    EXPECT_EQ(StoredNotHeldQuestion({}, kEnglish), "");
}

TEST(StoredValues, ValuesOutOfTheRadiosRangeAreListedWithWhatItGets) {
    Document doc = test::SampleDocument();
    // LenCode 300 is listed as 3000 ms, and the value read back after a write is 44, listed as 440
    // ms. Step[2] is shown as "step 3" and tone(1) as "Roger beep 1".
    doc.RadioData.tone(1).Step[2].LenCode = 300;  // 3000 ms from a damaged file
    // The list shows InterTime 256 as 2560 ms and gives 0 for it.
    doc.RadioData.tone(2).InterTime = 256;
    ChannelRec& rec = doc.ChannelData(0, 1, 1);  // CB A 1
    rec.Rep = 5;
    rec.RogerTone = 260;
    doc.RadioData.EmgCh[1].Tsq = -1;
    // Unlike the other fields, the weather entry is listed as removed rather than given a
    // replacement value.
    doc.RadioData.weather(4).FreqMHz = 1500.0;  // eight digits cannot carry it
    doc.RadioData.Opt.MonValue = 300;
    // Not values a user stores: a channel without a frequency, a work channel out of use.
    doc.RadioData.EmgCh[0].RxFreq = std::string();
    doc.RadioData.Opt.WorkChannel(0, 2) = 0;

    const std::vector<std::string> want = {
        "CB A 1 REP 5 → +",
        "CB A 1 Roger 260 → 4",
        "HF EMG TSQ -1 → Off",
        "Options MON 300 → 44",
        "Weather 4 removed: 1500.00000, OFF/ON OFF, W/N Narrow",
        "Roger beep 1 step 3 length 3000 ms → 440 ms",
        "Roger beep 2 Inter Time[ms] 2560 ms → 0",
    };
    // The check does not depend on order. Each wanted line must be found somewhere in got, and the
    // size comparison then rules out any extra line.
    const std::vector<std::string> got = Lines(ValuesTheRadioCannotHold(doc, kEnglish));
    for (const std::string& line : want) {
        EXPECT_NE(std::find(got.begin(), got.end(), line), got.end())
            << line << " in " << ::testing::PrintToString(got);
    }
    EXPECT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);

    // In Chinese the lines and the question are Chinese.
    const std::string question =
        StoredNotHeldQuestion(ValuesTheRadioCannotHold(doc, kChinese), kChinese);
    EXPECT_NE(question.find("RB音 1 第3步 时长 3000 ms → 440 ms"), std::string::npos) << question;
    // rfind with position 0 only matches at the start, so this checks that the question begins
    // with the Chinese heading.
    EXPECT_EQ(question.rfind("对讲机无法保存以下存储值", 0), 0u) << question;
}

// With 28 values the question shows values[0] through values[19], then "... and 8 more" (28 - 20)
// and the closing question, each separated by CRLF.
TEST(StoredValues, TheQuestionListsTwentyValuesAndCountsTheRest) {
    Document doc = test::SampleDocument();
    for (int s = 0; s < kToneSteps; ++s) {
        doc.RadioData.tone(1).Step[static_cast<std::size_t>(s)].LenCode = 300;
        doc.RadioData.tone(3).Step[static_cast<std::size_t>(s)].FreqCode = 1000;
    }
    const auto values = ValuesTheRadioCannotHold(doc, kEnglish);
    ASSERT_EQ(values.size(), 28u);
    const std::string question = StoredNotHeldQuestion(values, kEnglish);
    EXPECT_NE(question.find(values[19].text + "\r\n... and 8 more\r\nWrite anyway?"),
              std::string::npos)
        << question;
    // values[20] must not appear, so the cut falls exactly after the twentieth value.
    EXPECT_EQ(question.find(values[20].text), std::string::npos);
}

TEST(StoredValues, TheTipOfAStoredEntryTellsWhatTheRadioGets) {
    // A value the radio does not hold gives a sentence naming what a write gives it. A held value
    // gives an empty tip in any language.
    EXPECT_EQ(NotHeldTip(false, "440 ms", kEnglish),
              "The radio cannot hold this value: a write gives it 440 ms.");
    EXPECT_EQ(NotHeldTip(false, "440 ms", kChinese), "对讲机无法保存此数值：写入后为 440 ms。");
    EXPECT_EQ(NotHeldTip(true, "150", kEnglish), "") << "held: the tip says nothing";
}

class StoredValuesWriteTest : public test::LinkTest {
protected:
    // Every write in this fixture starts with one value the radio does not hold, so the list of
    // such values is shown before anything else.
    StoredValuesWriteTest() {
        ctx.doc = test::SampleDocument();
        ctx.doc.RadioData.tone(1).Step[2].LenCode = 300;
    }
};

// A cancel at the list sends no bytes and never opens the port, and the radio memory stays equal
// to its copy. The question therefore comes before the port is touched.
TEST_F(StoredValuesWriteTest, CancelAtTheListLeavesThePortAndTheRadioAlone) {
    const RadioImage untouched = radio.memory;
    prompter.answers = {Answer::Cancel};
    link.startWrite();
    ASSERT_TRUE(host.run());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].buttons, Buttons::OkCancel);
    EXPECT_NE(prompter.shown[0].text.find("Roger beep 1 step 3 length 3000 ms → 440 ms"),
              std::string::npos);
    EXPECT_EQ(host.sent.size(), 0u);
    EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "open"), 0);
    EXPECT_TRUE(radio.memory == untouched);
}

TEST_F(StoredValuesWriteTest, OkAtTheListWritesWhatTheListSaid) {
    // The first Ok answers the list and the second answers the normal write confirmation, which
    // the prompter shows as its second text.
    prompter.answers = {Answer::Ok, Answer::Ok};
    link.startWrite();
    ASSERT_TRUE(host.run());
    EXPECT_TRUE(host.endedOk);
    ASSERT_EQ(prompter.texts().size(), 3u);
    EXPECT_EQ(prompter.texts()[1], texts::MsgWriteConfirm.str(kEnglish));
    Document back = ctx.doc;
    // Decodes the radio's memory into a copy of the document. The step now holds 44, the 440 ms
    // value the list promised.
    DecodeImage(back, radio.memory);
    EXPECT_EQ(back.RadioData.tone(1).Step[2].LenCode, 44);
}

}  // namespace
}  // namespace halvoric
