#pragma once

// How a roger-beep sequence sounds: 16-bit mono PCM made step by step, as the
// sound card plays it and the command-line tool writes it.

#include <cstdint>
#include <vector>

namespace halvoric {

struct ToneSeqRec;

// Peak of a tone: half of full scale leaves room for the ramps and the speaker.
inline constexpr int kToneAmplitude = 16384;
// Fade in and out at both ends of every tone, so that no step clicks.
inline constexpr int kToneRampMicros = 1000;
// Below this a step is silence.
inline constexpr int kLowestToneHz = 50;
// The play counter wraps after this many plays; a larger Recycle never ends.
inline constexpr int32_t kPlayCounterLimit = 256;

// Sum of the step lengths in milliseconds (a negative code counts as 0).
int32_t SequenceLengthMs(const ToneSeqRec& seq);
// Something to play: at least 5 ms of steps.
bool IsPlayable(const ToneSeqRec& seq);
// The play counter never reaches this Recycle.
bool RepeatsWithoutEnd(int32_t repeatCount);

// The sample at which `ms` milliseconds after the start begin (rounded).
int64_t SamplesAt(int64_t ms, int sampleRate);

// Appends `count` samples of a tone at hz, or of silence when hz is below
// 50 Hz or too high for the sample rate. Tones start at phase 0 and ramp in
// and out inside their own length.
void RenderTone(int hz, int64_t count, int sampleRate, std::vector<int16_t>& out);

// One playback of a sequence, made one step (or pause) at a time. The steps
// are read anew before each step, so edits reach the steps not yet made;
// the number of plays and the pause are fixed when the playback starts.
class ToneStream {
public:
    ToneStream(const ToneSeqRec& seq, int32_t repeatCount, int32_t intervalMs, int sampleRate);

    // Appends the next step or pause; false once the playback is over.
    bool next(std::vector<int16_t>& out);
    // The playback ends before the next step or pause.
    void requestStop() { stopRequested_ = true; }
    bool ended() const { return ended_; }
    int sampleRate() const { return rate_; }
    int64_t playsDone() const { return playsDone_; }

private:
    void append(int hz, int32_t ms, std::vector<int16_t>& out);

    const ToneSeqRec& seq_;
    int32_t repeatCount_;
    int32_t intervalMs_;
    int rate_;
    int step_ = 0;         // next step to look at, 0..13; 14 = the pause is due
    int32_t counter_ = 0;  // the play counter, wrapping as the radio's does
    int64_t playsDone_ = 0;
    int64_t elapsedMs_ = 0;
    int64_t elapsedSamples_ = 0;
    int64_t playStartSamples_ = 0;
    bool stopRequested_ = false;
    bool ended_ = false;
};

// Every sample of a playback that ends (the caller caps an endless Recycle).
std::vector<int16_t> RenderSequence(const ToneSeqRec& seq, int32_t repeatCount, int32_t intervalMs,
                                    int sampleRate);

}  // namespace halvoric
