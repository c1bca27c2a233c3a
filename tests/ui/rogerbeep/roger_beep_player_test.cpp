// Play and Stop of the roger-beep window against a recording sink, with the
// event loop running as it does while a user listens.

#include <QMessageBox>
#include <algorithm>
#include <cstdio>

#include "engine/rules/tone_synthesis.h"
#include "engine/text/messages.h"
#include "engine/text/texts.h"
#include "ui/common/QtPrompter.h"
#include "ui/rogerbeep/roger_beep_fixture.h"

namespace halvoric::testing {
namespace {

// At the fake sink's 8000 Hz, one millisecond is 8 samples.
constexpr std::size_t kPerMs = 8;

// The samples of a playback as the sound card must get them.
std::vector<int16_t> playback(const ToneSeqRec& seq, int plays) {
    return RenderSequence(seq, plays, seq.InterTime * 10, 8000);
}

bool startsWith(const std::vector<int16_t>& all, const std::vector<int16_t>& part) {
    return part.size() <= all.size() && std::equal(part.begin(), part.end(), all.begin());
}

class TonePlayerTest : public RogerBeepWindowTest {
protected:
    void SetUp() override {
        RogerBeepWindowTest::SetUp();
        ToneSeqRec& s = seq1();
        s = ToneSeqRec{};
        s.Recycle = 2;
        s.InterTime = 3;
        s.Step[0] = {100, 10};  // 1000 Hz, 100 ms
        s.Step[1] = {0, 0};
        s.Step[2] = {200, 5};  // 2000 Hz, 50 ms
    }
    ToneSeqRec& seq1() { return ctx.doc.RadioData.tone(1); }
};

TEST_F(TonePlayerTest, PlaysEveryStepAndPauseWhileTheWindowStaysUsable) {
    open();
    const auto expected = playback(seq1(), 2);
    click("playButton");
    EXPECT_FALSE(button("playButton")->isEnabled());
    // The window answers while it plays: the user looks at another sequence.
    bool switched = false;
    ASSERT_TRUE(playUntilFinished([&] {
        if (!switched && sink->heard.size() > 50 * kPerMs) {
            selectTab(4);
            switched = true;
        }
    }));
    EXPECT_TRUE(switched);
    EXPECT_EQ(win->currentSequence(), 4);
    EXPECT_TRUE(button("playButton")->isEnabled());
    // Tone 100 ms, tone 50 ms, 30 ms pause, twice: sequence 1 all through.
    EXPECT_EQ(sink->heard.size(), 2 * 180 * kPerMs);
    EXPECT_EQ(sink->heard, expected);
    EXPECT_EQ(sink->starts, 1);
}

TEST_F(TonePlayerTest, StopIsHeardWithinFiftyMillisecondsWhereverItFalls) {
    // After the first step comes a long one: it must not sound after Stop.
    seq1().Step[2] = {200, 200};  // 2000 Hz, 2 s
    const auto whole = playback(seq1(), 2);
    // Stop pressed once this much has sounded (ms): 10 ms before the first
    // step's end, just after the second began, in the pause, in the first
    // step's ramp.
    for (const std::size_t at : {90u, 101u, 2110u, 1u}) {
        SCOPED_TRACE(at);
        open();
        click("playButton");
        std::size_t stoppedAt = 0;
        ASSERT_TRUE(playUntilFinished([&] {
            if (stoppedAt == 0 && sink->heard.size() >= at * kPerMs) {
                stoppedAt = sink->heard.size();
                click("stopButton");
                EXPECT_TRUE(button("playButton")->isEnabled()) << "Play is back at once";
            }
        }));
        ASSERT_GT(stoppedAt, 0u);
        const std::size_t after = sink->heard.size() - stoppedAt;
        std::printf("Stop at %zu ms: %zu samples (%.1f ms) sounded after it\n", at, after,
                    static_cast<double>(after) / kPerMs);
        EXPECT_LE(after, 50 * kPerMs);
        // What sounded is the playback up to the fade.
        const std::size_t fade =
            static_cast<std::size_t>(ToneStream(seq1(), 2, 30, 8000).rampSamples());
        ASSERT_GE(sink->heard.size(), fade);
        EXPECT_TRUE(
            startsWith(whole, std::vector<int16_t>(sink->heard.begin(),
                                                   sink->heard.end() - static_cast<long>(fade))));
        EXPECT_EQ(sink->heard.back(), 0);
        win.reset();
    }
}

TEST_F(TonePlayerTest, PlayRightAfterStopStartsAfreshAndKeepsPlayDisabled) {
    open();
    click("playButton");
    bool again = false;
    ASSERT_TRUE(playUntilFinished([&] {
        if (!again && !sink->heard.empty()) {
            again = true;
            click("stopButton");
            click("playButton");
            EXPECT_FALSE(button("playButton")->isEnabled());
        }
    }));
    EXPECT_TRUE(button("playButton")->isEnabled());
    EXPECT_EQ(sink->starts, 2);
    // A beginning of the first playback, cut off, then the whole second one.
    const auto play = playback(seq1(), 2);
    ASSERT_GT(sink->heard.size(), play.size());
    const std::size_t cut = sink->heard.size() - play.size();
    ASSERT_LT(cut, 100 * kPerMs);
    const std::vector<int16_t> first(sink->heard.begin(),
                                     sink->heard.begin() + static_cast<long>(cut));
    EXPECT_TRUE(startsWith(play, first));
    EXPECT_TRUE(std::equal(play.begin(), play.end(), sink->heard.begin() + static_cast<long>(cut)));
}

TEST_F(TonePlayerTest, ClosingSilencesAtOnce) {
    open();
    click("playButton");
    bool closed = false;
    ASSERT_TRUE(playUntilFinished([&] {
        if (!closed && sink->heard.size() > 20 * kPerMs) {
            closed = true;
            click("closeButton");
        }
    }));
    EXPECT_FALSE(win->isVisible());
    EXPECT_FALSE(sink->pulling());
    EXPECT_GE(sink->stops, 1);
    const std::size_t heard = sink->heard.size();
    EXPECT_FALSE(QTest::qWaitFor([&] { return sink->heard.size() != heard; }, 30))
        << "nothing is pulled after Close";
    EXPECT_LT(heard, 100 * kPerMs);
}

TEST_F(TonePlayerTest, EditsReachTheStepsNotYetPlayed) {
    open();
    click("playButton");
    bool edited = false;
    ASSERT_TRUE(playUntilFinished([&] {
        if (!edited && !sink->heard.empty()) {
            edited = true;
            pickText("stepFrequency_3", "800");  // the coming step
            pickText("repeatCount", "5");        // plays were fixed at Play
            pickText("interval", "100");         // and so was the pause
        }
    }));
    ToneSeqRec played = seq1();
    played.InterTime = 3;
    EXPECT_EQ(sink->heard, playback(played, 2));
    EXPECT_EQ(seq1().Step[2].FreqCode, 80);
}

TEST_F(TonePlayerTest, EndlessSequencePlaysUntilStop) {
    seq1().Recycle = 300;  // only from a data file
    seq1().InterTime = 0;
    open();
    click("playButton");
    const std::size_t threePlays = 3 * 150 * kPerMs;
    std::size_t stoppedAt = 0;
    ASSERT_TRUE(playUntilFinished([&] {
        if (stoppedAt == 0 && sink->heard.size() > threePlays + 10 * kPerMs) {
            stoppedAt = sink->heard.size();
            click("stopButton");
        }
    }));
    EXPECT_LE(sink->heard.size() - stoppedAt, 50 * kPerMs);
    EXPECT_TRUE(
        startsWith(playback(seq1(), 5),
                   std::vector<int16_t>(sink->heard.begin(),
                                        sink->heard.begin() + static_cast<long>(stoppedAt))));
}

TEST_F(TonePlayerTest, StoredCodesWithoutAnEntryArePlayedAsStored) {
    seq1().Step[0] = {25, 2};  // 250 Hz, shown "250 Hz (stored)"
    open();
    ASSERT_EQ(shown("stepFrequency_1"), "250 Hz (stored)");
    click("playButton");
    ASSERT_TRUE(playUntilFinished());
    EXPECT_EQ(sink->heard, playback(seq1(), 2));
}

TEST_F(TonePlayerTest, NothingToPlayAndOff) {
    open();
    // All lengths 0: Play does nothing at all.
    selectTab(6);
    ctx.doc.RadioData.tone(6) = ToneSeqRec{};
    click("playButton");
    EXPECT_EQ(sink->starts, 0);
    EXPECT_TRUE(button("playButton")->isEnabled());
    // Off with lengths: playable, nothing sounds, Play is back at once.
    ctx.doc.RadioData.tone(6).Step[3].LenCode = 4;
    ctx.doc.RadioData.tone(6).Recycle = 0;
    click("playButton");
    EXPECT_EQ(sink->starts, 0);
    EXPECT_TRUE(button("playButton")->isEnabled());
    EXPECT_FALSE(win->player().isPlaying());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(TonePlayerTest, NoSoundDeviceSaysSoAndChangesNothing) {
    for (int lang : {kEnglish, kChinese}) {
        ctx.doc.LangIdx = static_cast<int16_t>(lang);
        prompter.shown.clear();
        open();
        sink->device = false;
        const RadioDataRec before = ctx.doc.RadioData;
        click("playButton");
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text,
                  lang == kEnglish
                      ? "No sound output device was found. The roger beep cannot be played."
                      : "未找到声音输出设备，无法播放RB音。");
        EXPECT_EQ(sink->starts, 0);
        EXPECT_TRUE(button("playButton")->isEnabled());
        EXPECT_FALSE(win->player().isPlaying());
        EXPECT_TRUE(ctx.doc.RadioData == before);
        win.reset();
    }
}

TEST_F(TonePlayerTest, ADeviceThatWillNotOpenSaysWhyWhileNothingPlays) {
    for (int lang : {kEnglish, kChinese}) {
        ctx.doc.LangIdx = static_cast<int16_t>(lang);
        open();
        // The real message box, read for a while before OK.
        QtPrompter boxes(ctx);
        boxes.setParentWindow(win.get());
        ctx.prompter = &boxes;
        sink->failure = QStringLiteral("Test Output: the device could not be opened");
        const RadioDataRec before = ctx.doc.RadioData;
        QString text;
        bool playingUnderTheBox = true;
        QTimer person;
        QObject::connect(&person, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && text.isEmpty()) {
                text = box->text();
                playingUnderTheBox = win->player().isPlaying() || sink->pulling();
                QTimer::singleShot(300, box, [box] { box->button(QMessageBox::Ok)->click(); });
            }
        });
        person.start(10);
        click("playButton");
        ASSERT_TRUE(playUntilFinished());
        EXPECT_TRUE(QTest::qWaitFor([&] { return button("playButton")->isEnabled(); }));
        EXPECT_EQ(text.toStdString(),
                  MessageWithReason(texts::MsgNoSoundDevice, lang,
                                    "Test Output: the device could not be opened"));
        EXPECT_FALSE(playingUnderTheBox);
        EXPECT_TRUE(sink->heard.empty());
        EXPECT_TRUE(ctx.doc.RadioData == before);
        ctx.prompter = &prompter;
        win.reset();
    }
}

}  // namespace
}  // namespace halvoric::testing
