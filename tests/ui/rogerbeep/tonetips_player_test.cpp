// Play and Stop of the roger-beep window against a recording sink, with the
// event loop running as it does while a user listens.

#include "engine/rules/tone_synthesis.h"
#include "ui/rogerbeep/tonetips_fixture.h"

namespace halvoric::testing {
namespace {

// At the fake sink's 8000 Hz, one millisecond is 8 samples.
constexpr std::size_t kPerMs = 8;

// The samples of one tone (or silence) as the sound card must get it.
std::vector<int16_t> tone(int hz, int ms) {
    std::vector<int16_t> out;
    RenderTone(hz, ms * static_cast<int>(kPerMs), 8000, out);
    return out;
}

std::vector<int16_t> concat(std::initializer_list<std::vector<int16_t>> parts) {
    std::vector<int16_t> out;
    for (const auto& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

class TonePlayerTest : public ToneTipsTest {
protected:
    void SetUp() override {
        ToneTipsTest::SetUp();
        ToneSeqRec& s = ctx.doc.RadioData.tone(1);
        s = ToneSeqRec{};
        s.Recycle = 2;
        s.InterTime = 3;
        s.Step[0] = {100, 10};  // 1000 Hz, 100 ms
        s.Step[1] = {0, 0};
        s.Step[2] = {200, 5};  // 2000 Hz, 50 ms
    }
};

TEST_F(TonePlayerTest, PlaysEveryStepAndPauseWhileTheWindowStaysUsable) {
    open();
    click("Command1_0");
    EXPECT_FALSE(button("Command1_0")->isEnabled());
    // The window answers while it plays: the user looks at another sequence.
    bool switched = false;
    ASSERT_TRUE(playUntilFinished([&] {
        if (!switched && sink->heard.size() > 50 * kPerMs) {
            selectTab(4);
            switched = true;
        }
    }));
    EXPECT_TRUE(switched);
    EXPECT_EQ(win->CurrentSeq(), 4);
    EXPECT_TRUE(button("Command1_0")->isEnabled());
    // Tone 100 ms, tone 50 ms, 30 ms pause, twice: sequence 1 all through.
    const auto play = concat({tone(1000, 100), tone(2000, 50), tone(0, 30)});
    EXPECT_EQ(sink->heard, concat({play, play}));
    EXPECT_EQ(sink->starts, 1);
}

TEST_F(TonePlayerTest, StopLetsTheSoundingStepFinishAndNothingFollows) {
    ToneSeqRec& s = ctx.doc.RadioData.tone(1);
    s.Step[1] = {150, 5};
    open();
    click("Command1_0");
    // Pressed while the second step sounds.
    ASSERT_TRUE(playUntilFinished([&] {
        if (sink->heard.size() > 120 * kPerMs && button("Command1_0")->isEnabled() == false) {
            click("Command2_0");
        }
    }));
    EXPECT_TRUE(button("Command1_0")->isEnabled());
    EXPECT_EQ(sink->heard, concat({tone(1000, 100), tone(1500, 50)}));
}

TEST_F(TonePlayerTest, PlayRightAfterStopStartsAfreshAndKeepsPlayDisabled) {
    open();
    click("Command1_0");
    bool again = false;
    ASSERT_TRUE(playUntilFinished([&] {
        if (!again && !sink->heard.empty()) {
            again = true;
            click("Command2_0");  // the first step still sounds out
            click("Command1_0");
            EXPECT_FALSE(button("Command1_0")->isEnabled());
        }
    }));
    EXPECT_TRUE(button("Command1_0")->isEnabled());
    EXPECT_EQ(sink->starts, 2);
    // A beginning of the first step, cut off, then the whole second playback.
    const auto play = concat({tone(1000, 100), tone(2000, 50), tone(0, 30)});
    ASSERT_GT(sink->heard.size(), 2 * play.size());
    const std::size_t cut = sink->heard.size() - 2 * play.size();
    ASSERT_LT(cut, 100 * kPerMs);
    const auto step = tone(1000, 100);
    EXPECT_EQ(sink->heard,
              concat({std::vector<int16_t>(step.begin(), step.begin() + static_cast<long>(cut)),
                      play, play}));
}

TEST_F(TonePlayerTest, ClosingSilencesAtOnce) {
    open();
    click("Command1_0");
    bool closed = false;
    ASSERT_TRUE(playUntilFinished([&] {
        if (!closed && sink->heard.size() > 20 * kPerMs) {
            closed = true;
            click("CommandClose");
        }
    }));
    EXPECT_FALSE(win->isVisible());
    EXPECT_FALSE(sink->pulling());
    EXPECT_GE(sink->stops, 1);
    const std::size_t heard = sink->heard.size();
    QTest::qWait(30);
    EXPECT_EQ(sink->heard.size(), heard) << "nothing is pulled after Close";
    EXPECT_LT(heard, 100 * kPerMs);
}

TEST_F(TonePlayerTest, EditsReachTheStepsNotYetPlayed) {
    open();
    click("Command1_0");
    bool edited = false;
    ASSERT_TRUE(playUntilFinished([&] {
        if (!edited && !sink->heard.empty()) {
            edited = true;
            pickText("Combo3_2", "800");  // the coming step
            pickText("Combo1_0", "5");    // plays were fixed at Play
            pickText("Combo2_0", "100");  // and so was the pause
        }
    }));
    const auto play = concat({tone(1000, 100), tone(800, 50), tone(0, 30)});
    EXPECT_EQ(sink->heard, concat({play, play}));
    EXPECT_EQ(ctx.doc.RadioData.tone(1).Step[2].FreqCode, 80);
}

TEST_F(TonePlayerTest, EndlessSequencePlaysUntilStop) {
    ctx.doc.RadioData.tone(1).Recycle = 300;  // only from a data file
    ctx.doc.RadioData.tone(1).InterTime = 0;
    open();
    click("Command1_0");
    const std::size_t onePlay = 150 * kPerMs;
    ASSERT_TRUE(playUntilFinished([&] {
        if (sink->heard.size() > 3 * onePlay + 10 * kPerMs) {
            click("Command2_0");
        }
    }));
    const auto play = concat({tone(1000, 100), tone(2000, 50)});
    EXPECT_EQ(sink->heard, concat({play, play, play, tone(1000, 100)}));
}

TEST_F(TonePlayerTest, NothingToPlayAndOff) {
    open();
    // All lengths 0: Play does nothing at all.
    selectTab(6);
    ctx.doc.RadioData.tone(6) = ToneSeqRec{};
    click("Command1_0");
    EXPECT_EQ(sink->starts, 0);
    EXPECT_TRUE(button("Command1_0")->isEnabled());
    // Off with lengths: playable, nothing sounds, Play is back at once.
    ctx.doc.RadioData.tone(6).Step[3].LenCode = 4;
    ctx.doc.RadioData.tone(6).Recycle = 0;
    click("Command1_0");
    EXPECT_EQ(sink->starts, 0);
    EXPECT_TRUE(button("Command1_0")->isEnabled());
    EXPECT_FALSE(win->player().isPlaying());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(TonePlayerTest, NoSoundDeviceSaysSoAndChangesNothing) {
    for (int lang : {1, 2}) {
        ctx.doc.LangIdx = static_cast<int16_t>(lang);
        prompter.shown.clear();
        open();
        sink->device = false;
        const RadioDataRec before = ctx.doc.RadioData;
        click("Command1_0");
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text,
                  lang == 1 ? "No sound output device was found. The roger beep cannot be played."
                            : "未找到声音输出设备，无法播放RB音。");
        EXPECT_EQ(sink->starts, 0);
        EXPECT_TRUE(button("Command1_0")->isEnabled());
        EXPECT_FALSE(win->player().isPlaying());
        EXPECT_TRUE(ctx.doc.RadioData == before);
        win.reset();
    }
}

}  // namespace
}  // namespace halvoric::testing
