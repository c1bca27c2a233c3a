#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/document/model.h"
#include "engine/rules/tone_synthesis.h"
#include "engine/rules/wav_writer.h"

using namespace halvoric;

namespace {

struct Sound {
    int hz;  // 0 = silence
    int ms;
};

ToneSeqRec Seq(std::vector<ToneStep> steps, int recycle, int interTime) {
    ToneSeqRec seq;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        seq.Step[i] = steps[i];
    }
    seq.Recycle = static_cast<int16_t>(recycle);
    seq.InterTime = static_cast<int16_t>(interTime);
    return seq;
}

std::vector<int16_t> Render(const ToneSeqRec& seq, int rate) {
    return RenderSequence(seq, seq.Recycle, seq.InterTime * 10, rate);
}

int ZeroCrossings(const std::vector<int16_t>& s, std::size_t from, std::size_t to) {
    int crossings = 0;
    int last = 0;
    for (std::size_t i = from; i < to; ++i) {
        const int sign = s[i] > 0 ? 1 : s[i] < 0 ? -1 : 0;
        if (sign != 0) {
            crossings += last != 0 && sign != last ? 1 : 0;
            last = sign;
        }
    }
    return crossings;
}

// Walks the samples along the expected sounds: silences are all zero, tones
// start and end on exactly their first and last sample and cross zero twice
// per period.
void ExpectSounds(const std::vector<int16_t>& s, const std::vector<Sound>& expected, int rate,
                  const std::string& label) {
    int64_t ms = 0;
    std::size_t pos = 0;
    for (const Sound& sound : expected) {
        ms += sound.ms;
        const auto end = static_cast<std::size_t>((ms * rate + 500) / 1000);
        ASSERT_LE(end, s.size()) << label;
        if (sound.hz == 0) {
            for (std::size_t i = pos; i < end; ++i) {
                ASSERT_EQ(s[i], 0) << label << " sample " << i;
            }
        } else {
            // The ramps: zero on the first and last sample, sounding within a millisecond.
            EXPECT_EQ(s[pos], 0) << label << " tone starts from zero at " << pos;
            EXPECT_EQ(s[end - 1], 0) << label << " tone ends on zero at " << end - 1;
            std::size_t first = pos;
            while (first < end && s[first] == 0) {
                ++first;
            }
            std::size_t last = end - 1;
            while (last > pos && s[last] == 0) {
                --last;
            }
            const auto ms1 = static_cast<std::size_t>(rate / 1000);
            EXPECT_LE(first, pos + ms1) << label << " tone sounds from its start";
            EXPECT_GE(last + ms1, end - 1) << label << " tone sounds to its end";
            const double expectedCrossings = 2.0 * sound.hz * sound.ms / 1000.0;
            EXPECT_NEAR(ZeroCrossings(s, pos, end), expectedCrossings, 2.0)
                << label << " " << sound.hz << " Hz";
            int peak = 0;
            for (std::size_t i = pos; i < end; ++i) {
                peak = std::max(peak, std::abs(int{s[i]}));
            }
            EXPECT_NEAR(peak, kToneAmplitude, kToneAmplitude / 50) << label;
        }
        pos = end;
    }
    EXPECT_EQ(pos, s.size()) << label << ": nothing after the last sound";
}

TEST(ToneSynthesis, LengthsAndFrequenciesAreSampleExactAtEveryRate) {
    struct Case {
        const char* name;
        ToneSeqRec seq;
        std::vector<Sound> sounds;
    };
    const Case cases[] = {
        {"two plays with pause",
         Seq({{100, 10}, {200, 5}}, 2, 30),
         {{1000, 100}, {2000, 50}, {0, 300}, {1000, 100}, {2000, 50}, {0, 300}}},
        {"length 0 skipped, None is silence",
         Seq({{50, 0}, {0, 50}, {255, 1}}, 1, 0),
         {{0, 500}, {2550, 10}}},
        {"below 50 Hz is silence",
         Seq({{4, 3}, {5, 20}, {0, 0}, {40, 1}}, 1, 1),
         {{0, 30}, {50, 200}, {400, 10}, {0, 10}}},
        {"steps spread over the fourteen",
         Seq({{0, 0},
              {73, 2},
              {0, 0},
              {0, 0},
              {0, 0},
              {0, 0},
              {0, 0},
              {0, 0},
              {0, 0},
              {0, 0},
              {0, 0},
              {0, 0},
              {0, 0},
              {181, 7}},
             3, 255),
         {{730, 20},
          {1810, 70},
          {0, 2550},
          {730, 20},
          {1810, 70},
          {0, 2550},
          {730, 20},
          {1810, 70},
          {0, 2550}}},
        {"Off plays nothing", Seq({{100, 10}}, 0, 10), {}},
    };
    for (const int rate : {48000, 44100, 22050, 8000}) {
        for (const Case& c : cases) {
            const std::string label = std::string(c.name) + " @" + std::to_string(rate);
            ExpectSounds(Render(c.seq, rate), c.sounds, rate, label);
        }
    }
}

TEST(ToneSynthesis, PlayabilityAndEndlessRepeats) {
    EXPECT_FALSE(IsPlayable(Seq({}, 1, 0)));
    EXPECT_TRUE(IsPlayable(Seq({{0, 0}, {0, 1}}, 1, 0)));
    EXPECT_TRUE(IsPlayable(Seq({{100, 1}}, 0, 0))) << "Off still counts as playable";
    EXPECT_EQ(SequenceLengthMs(Seq({{1, 10}, {1, -4}, {1, 255}}, 1, 0)), 2650);
    EXPECT_FALSE(RepeatsWithoutEnd(256));
    EXPECT_TRUE(RepeatsWithoutEnd(257));

    const ToneSeqRec seq = Seq({{100, 1}}, 256, 0);
    ToneStream ends(seq, 256, 0, 8000);
    std::vector<int16_t> out;
    while (ends.next(out)) {
    }
    EXPECT_EQ(ends.playsDone(), 256);

    ToneStream endless(seq, 300, 0, 8000);
    for (int i = 0; i < 2 * 1000; ++i) {
        out.clear();
        ASSERT_TRUE(endless.next(out)) << i;
    }
    EXPECT_EQ(endless.playsDone(), 1000);
    endless.requestStop();
    EXPECT_FALSE(endless.next(out));
}

TEST(ToneSynthesis, StopEndsBeforeTheNextStepAndNoPauseFollows) {
    const ToneSeqRec seq = Seq({{100, 2}, {150, 2}, {200, 2}}, 1, 50);
    ToneStream stream(seq, 1, 500, 8000);
    std::vector<int16_t> out;
    ASSERT_TRUE(stream.next(out));
    ASSERT_TRUE(stream.next(out));
    stream.requestStop();
    EXPECT_FALSE(stream.next(out));
    EXPECT_TRUE(stream.ended());
    ExpectSounds(out, {{1000, 20}, {1500, 20}}, 8000, "stopped");
}

TEST(ToneSynthesis, EditsReachTheStepsNotYetMade) {
    ToneSeqRec seq = Seq({{100, 2}, {150, 2}}, 2, 1);
    ToneStream stream(seq, 2, 10, 8000);
    std::vector<int16_t> out;
    ASSERT_TRUE(stream.next(out));
    seq.Step[1] = {200, 3};
    seq.Recycle = 1;      // taken when playback started
    seq.InterTime = 100;  // likewise
    while (stream.next(out)) {
    }
    ExpectSounds(out, {{1000, 20}, {2000, 30}, {0, 10}, {1000, 20}, {2000, 30}, {0, 10}}, 8000,
                 "edited");
}

TEST(ToneSynthesis, APlayThatTakesNoTimeEndsThePlayback) {
    ToneSeqRec seq = Seq({{100, 1}}, 300, 0);
    ToneStream stream(seq, 300, 0, 8000);
    std::vector<int16_t> out;
    ASSERT_TRUE(stream.next(out));
    seq.Step[0].LenCode = 0;
    int chunks = 0;
    while (stream.next(out) && chunks < 10) {
        ++chunks;
    }
    EXPECT_TRUE(stream.ended());
}

TEST(ToneSynthesis, FrequenciesTheRateCannotCarryStaySilent) {
    std::vector<int16_t> out;
    RenderTone(4000, 80, 8000, out);
    RenderTone(5000, 80, 8000, out);
    EXPECT_EQ(out, std::vector<int16_t>(160, 0));
}

TEST(WavWriter, HeaderDescribesMonoSixteenBitPcm) {
    const std::string h = WavHeader(8000, 3);
    const std::string expected(
        "RIFF\x2A\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00"
        "\x40\x1F\x00\x00\x80\x3E\x00\x00\x02\x00\x10\x00"
        "data\x06\x00\x00\x00",
        44);
    EXPECT_EQ(h, expected);
    std::string pcm;
    AppendPcm({1, -2, 0x1234}, pcm);
    EXPECT_EQ(pcm, std::string("\x01\x00\xFE\xFF\x34\x12", 6));
}

}  // namespace
