/*
 * Tests how roger tone sequences become samples. RenderSequence makes a whole playback at once,
 * and ToneStream hands out the same samples in pieces while it honours stop requests, edits to
 * steps not yet made and endless repeats. Sounds decides which frequencies a rate can carry, and
 * WavHeader with AppendPcm writes the output bytes. Frequency codes count tens of Hz and length
 * codes tens of ms, so {100, 10} is 1000 Hz for 100 ms. The helpers Seq, Render, ExpectSounds and
 * Drain build sequences and check the samples against the expected sounds.
 */
#include "engine/rules/tone_synthesis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/document/model.h"
#include "engine/rules/wav_writer.h"

using namespace halvoric;

namespace {

// One expected stretch of output.
struct Sound {
    int hz;  // 0 = silence
    int ms;
};

// Steps beyond those given keep their default values.
ToneSeqRec Seq(std::vector<ToneStep> steps, int repeatCount, int interval) {
    ToneSeqRec seq;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        seq.Step[i] = steps[i];
    }
    seq.Recycle = static_cast<int16_t>(repeatCount);
    seq.InterTime = static_cast<int16_t>(interval);
    return seq;
}

// InterTime counts tens of ms, so interval 30 becomes a 300 ms pause.
std::vector<int16_t> Render(const ToneSeqRec& seq, int rate) {
    return RenderSequence(seq, seq.Recycle, seq.InterTime * 10, rate);
}

// Zero samples are skipped, so a sine touching zero counts once as it changes sign.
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

// Walks the samples along the expected sounds: silences are all zero; a
// tone starts from zero after a silence and ends on zero before one; where
// one tone follows another the sine runs on at full strength, its phase
// carried over; tones cross zero twice per period.
void ExpectSounds(const std::vector<int16_t>& s, const std::vector<Sound>& expected, int rate,
                  const std::string& label) {
    constexpr double kTwoPi = 2 * 3.14159265358979323846;
    int64_t ms = 0;
    std::size_t pos = 0;
    double phase = 0;  // of the sound at pos, counted from where it started
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const Sound& sound = expected[k];
        const bool afterSilence = k == 0 || expected[k - 1].hz == 0;
        const bool beforeSilence = k + 1 == expected.size() || expected[k + 1].hz == 0;
        ms += sound.ms;
        // Ends come from the running total of milliseconds and are rounded to the nearest sample,
        // so rounding errors do not add up. For example, 30 ms at 22050 Hz gives (661500 + 500) /
        // 1000 = 662.
        const auto end = static_cast<std::size_t>((ms * rate + 500) / 1000);
        ASSERT_LE(end, s.size()) << label;
        if (sound.hz == 0) {
            for (std::size_t i = pos; i < end; ++i) {
                ASSERT_EQ(s[i], 0) << label << " sample " << i;
            }
            pos = end;
            continue;
        }
        // One millisecond of samples (48 at 48 kHz, 8 at 8 kHz) is the allowance for a ramp at a
        // tone's start or end.
        const auto ms1 = static_cast<std::size_t>(rate / 1000);
        if (afterSilence) {
            phase = 0;
            EXPECT_EQ(s[pos], 0) << label << " tone starts from zero at " << pos;
            std::size_t first = pos;
            while (first < end && s[first] == 0) {
                ++first;
            }
            EXPECT_LE(first, pos + ms1) << label << " tone sounds from its start";
        }
        if (beforeSilence) {
            EXPECT_EQ(s[end - 1], 0) << label << " tone ends on zero at " << end - 1;
            std::size_t last = end - 1;
            while (last > pos && s[last] == 0) {
                --last;
            }
            EXPECT_GE(last + ms1, end - 1) << label << " tone sounds to its end";
        }
        const double step = kTwoPi * sound.hz / rate;
        for (std::size_t i = pos; i < end; ++i) {
            // Only the millisecond at a join with another tone is held to the sine; the phase must
            // run on there without a ramp.
            const bool joinsBefore = !afterSilence && i < pos + ms1;
            const bool joinsAfter = !beforeSilence && i + ms1 >= end;
            if (joinsBefore || joinsAfter) {
                const double sine = kToneAmplitude * std::sin(phase + step * double(i - pos));
                ASSERT_NEAR(s[i], sine, 2.0) << label << " " << sound.hz << " Hz at " << i;
            }
        }
        // The phase reached at the end becomes the start of the next tone.
        phase = std::fmod(phase + step * double(end - pos), kTwoPi);
        // 1000 Hz for 100 ms crosses zero 200 times, with a tolerance of 2.
        const double expectedCrossings = 2.0 * sound.hz * sound.ms / 1000.0;
        EXPECT_NEAR(ZeroCrossings(s, pos, end), expectedCrossings, 2.0)
            << label << " " << sound.hz << " Hz";
        int peak = 0;
        for (std::size_t i = pos; i < end; ++i) {
            peak = std::max(peak, std::abs(int{s[i]}));
        }
        // The peak must lie within 2% of kToneAmplitude.
        EXPECT_NEAR(peak, kToneAmplitude, kToneAmplitude / 50) << label;
        pos = end;
    }
    EXPECT_EQ(pos, s.size()) << label << ": nothing after the last sound";
}

// Everything a stream gives, asked for `chunk` samples at a time.
std::vector<int16_t> Drain(ToneStream& stream, int64_t chunk) {
    std::vector<int16_t> out;
    std::vector<int16_t> part;
    // next returns false once nothing is left. Each part must stay within the chunk asked for.
    while (stream.next(part, chunk)) {
        EXPECT_LE(static_cast<int64_t>(part.size()), chunk);
        out.insert(out.end(), part.begin(), part.end());
        part.clear();
    }
    return out;
}

// In "below 50 Hz", code 4 (40 Hz) plays as 30 ms of silence, and the zero-length step vanishes.
// Interval 1 adds a 10 ms pause. Off (repeat 0) renders no samples.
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
        {"no pause: the next play joins on",
         Seq({{100, 3}, {150, 2}}, 2, 0),
         {{1000, 30}, {1500, 20}, {1000, 30}, {1500, 20}}},
        {"Off plays nothing", Seq({{100, 10}}, 0, 10), {}},
    };
    for (const int rate : {48000, 44100, 22050, 8000}) {
        for (const Case& c : cases) {
            const std::string label = std::string(c.name) + " @" + std::to_string(rate);
            ExpectSounds(Render(c.seq, rate), c.sounds, rate, label);
            // However the sink asks for them, the samples are the same.
            ToneStream stream(c.seq, c.seq.Recycle, c.seq.InterTime * 10, rate);
            // Chunks of 37 samples split steps at arbitrary points, yet the drained stream must
            // match the whole render.
            EXPECT_EQ(Drain(stream, 37), Render(c.seq, rate)) << label;
        }
    }
}

// Equal frequencies in adjacent steps merge into one 150 ms tone, even across a step of length 0.
// A 10 ms silence between them changes the length.
TEST(ToneSynthesis, ConsecutiveStepsOfOneFrequencySoundAsOneTone) {
    for (const int rate : {48000, 44100, 8000}) {
        SCOPED_TRACE(rate);
        const std::vector<int16_t> one = Render(Seq({{100, 15}, {0, 4}}, 2, 0), rate);
        EXPECT_EQ(Render(Seq({{100, 10}, {100, 5}, {0, 4}}, 2, 0), rate), one);
        EXPECT_EQ(Render(Seq({{100, 10}, {70, 0}, {100, 5}, {0, 4}}, 2, 0), rate), one)
            << "a step of no length between them changes nothing";
        EXPECT_NE(Render(Seq({{100, 10}, {0, 1}, {100, 5}, {0, 4}}, 2, 0), rate).size(),
                  one.size());
    }
}

// A step of silence with a length is enough to be playable. The lengths 10 and 255 make 2650 ms,
// with -4 counted as nothing. Repeat counts up to 256 end, and 257 repeats without end.
TEST(ToneSynthesis, PlayabilityAndEndlessRepeats) {
    EXPECT_FALSE(IsPlayable(Seq({}, 1, 0)));
    EXPECT_TRUE(IsPlayable(Seq({{0, 0}, {0, 1}}, 1, 0)));
    EXPECT_TRUE(IsPlayable(Seq({{100, 1}}, 0, 0))) << "Off still counts as playable";
    EXPECT_EQ(SequenceLengthMs(Seq({{1, 10}, {1, -4}, {1, 255}}, 1, 0)), 2650);
    EXPECT_FALSE(RepeatsWithoutEnd(256));
    EXPECT_TRUE(RepeatsWithoutEnd(257));

    const ToneSeqRec seq = Seq({{100, 1}}, 256, 0);
    ToneStream ends(seq, 256, 0, 8000);
    // 256 plays of 10 ms at 8000 Hz give 256 × 80 samples.
    EXPECT_EQ(Drain(ends, 500).size(), 256u * 80u);
    EXPECT_EQ(ends.playsDone(), 256);

    // With 300 repeats the stream never ends on its own. After 1000 plays it still runs, and after
    // a stop at most one ramp follows.
    ToneStream endless(seq, 300, 0, 8000);
    std::vector<int16_t> out;
    for (int i = 0; i < 1000; ++i) {
        out.clear();
        ASSERT_TRUE(endless.next(out, 80)) << i;
    }
    EXPECT_FALSE(endless.ended());
    EXPECT_GE(endless.playsDone(), 999);
    endless.requestStop();
    out.clear();
    while (endless.next(out, 80)) {
    }
    EXPECT_LE(static_cast<int64_t>(out.size()), endless.rampSamples());
    EXPECT_TRUE(endless.ended());
}

// At 8000 Hz each 20 ms step is 160 samples, so the steps end at 160, 320 and 480, and the 500 ms
// pause follows.
TEST(ToneSynthesis, StopFadesOutWithinOneRampWhereverItFalls) {
    const ToneSeqRec seq = Seq({{100, 2}, {150, 2}, {200, 2}}, 1, 50);
    const int rate = 8000;
    const std::vector<int16_t> whole = Render(seq, rate);
    // Samples made before Stop: in a ramp-in, mid-tone, on a step's last
    // samples, exactly between two steps, in the pause.
    for (const int64_t at : {int64_t{3}, int64_t{100}, int64_t{318}, int64_t{320}, int64_t{600}}) {
        SCOPED_TRACE(at);
        ToneStream stream(seq, 1, 500, rate);
        std::vector<int16_t> before;
        ASSERT_TRUE(stream.next(before, at));
        ASSERT_EQ(static_cast<int64_t>(before.size()), at);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), whole.begin()));
        stream.requestStop();
        std::vector<int16_t> after;
        while (stream.next(after, 1000)) {
        }
        EXPECT_TRUE(stream.ended());
        EXPECT_LE(static_cast<int64_t>(after.size()), stream.rampSamples());
        if (!after.empty()) {
            EXPECT_EQ(after.back(), 0) << "the fade ends on silence";
            // Under a falling raised cosine.
            const double ramp = static_cast<double>(stream.rampSamples());
            for (std::size_t i = 0; i < after.size(); ++i) {
                // The falling raised cosine runs from 1 to 0 over rampSamples. Each sample must
                // stay under it, allowing 1 for rounding.
                const double envelope =
                    0.5 * (1 + std::cos(3.14159265358979 * double(i + 1) / ramp));
                EXPECT_LE(std::abs(after[i]), kToneAmplitude * envelope + 1) << i;
            }
        }
        // From 480 on, playback sits in the pause, so a stop adds no samples.
        EXPECT_EQ(at >= 480, after.empty()) << "nothing to fade in the pause";
    }
}

TEST(ToneSynthesis, LongStepsAreMadeOnlyAsFarAsAsked) {
    // A damaged file's length: 327.67 s, 15.7 million samples at 48 kHz.
    const ToneSeqRec seq = Seq({{100, 32767}}, 1, 0);
    // next appends to out, so out grows by exactly 480 samples each call, far short of the step's
    // length.
    ToneStream stream(seq, 1, 0, 48000);
    std::vector<int16_t> out;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(stream.next(out, 480));
        ASSERT_EQ(out.size(), 480u * static_cast<std::size_t>(i + 1));
    }
    EXPECT_FALSE(stream.ended());
}

// The stream was built with 2 plays and a 10 ms pause, and these stay in force. The changed second
// step (2000 Hz, 30 ms) shows up in both plays.
TEST(ToneSynthesis, EditsReachTheStepsNotYetMade) {
    ToneSeqRec seq = Seq({{100, 2}, {150, 2}}, 2, 1);
    ToneStream stream(seq, 2, 10, 8000);
    std::vector<int16_t> out;
    // 80 samples at 8000 Hz are 10 ms, half of the first 20 ms step.
    ASSERT_TRUE(stream.next(out, 80));  // half way through the first step
    seq.Step[1] = {200, 3};
    seq.Recycle = 1;      // taken when playback started
    seq.InterTime = 100;  // likewise
    while (stream.next(out, 80)) {
    }
    ExpectSounds(out, {{1000, 20}, {2000, 30}, {0, 10}, {1000, 20}, {2000, 30}, {0, 10}}, 8000,
                 "edited");
}

// Once the only step has length 0, a play lasts no time. The stream finishes the step already
// sounding (80 samples) and ends instead of looping through the 300 repeats.
TEST(ToneSynthesis, APlayThatTakesNoTimeEndsThePlayback) {
    ToneSeqRec seq = Seq({{100, 1}}, 300, 0);
    ToneStream stream(seq, 300, 0, 8000);
    std::vector<int16_t> out;
    ASSERT_TRUE(stream.next(out, 40));
    seq.Step[0].LenCode = 0;
    int chunks = 0;
    while (stream.next(out, 40) && chunks < 10) {
        ++chunks;
    }
    EXPECT_TRUE(stream.ended());
    EXPECT_EQ(out.size(), 80u) << "the step already sounding plays out";
}

// Sounds needs at least 50 Hz and less than half the rate, so 4000 Hz at 8000 Hz is silent. Codes
// 400 and 500 therefore render 200 ms of zeros: 1600 samples.
TEST(ToneSynthesis, FrequenciesTheRateCannotCarryStaySilent) {
    EXPECT_TRUE(Sounds(50, 8000));
    EXPECT_FALSE(Sounds(40, 8000));
    EXPECT_TRUE(Sounds(3990, 8000));
    EXPECT_FALSE(Sounds(4000, 8000));
    EXPECT_EQ(Render(Seq({{400, 10}, {500, 10}}, 1, 0), 8000), std::vector<int16_t>(1600, 0));
}

// The header for 8000 Hz and 3 samples must match the 44 expected bytes exactly. AppendPcm turns
// the three samples into six bytes.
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
