#pragma once

// How a roger-beep sequence sounds: 16-bit mono PCM made a few milliseconds
// at a time, as the sound card plays it and the command-line tool writes it.

#include <cstdint>
#include <optional>
#include <vector>

namespace halvoric {

struct ToneSeqRec;

// Peak of a tone: half of full scale leaves room for the ramps and the speaker.
inline constexpr int kToneAmplitude = 16384;
// Fade in where sound starts and out where it stops (before a silence, at the
// end, at Stop), so that nothing clicks.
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
// A frequency the rate can carry as a tone: 50 Hz and more, below half the rate.
bool Sounds(int hz, int sampleRate);

// One playback of a sequence. The steps are read anew as they come, a ramp
// before they sound, so edits reach the steps not yet made; the number of
// plays and the pause are fixed when the playback starts. Consecutive
// sounding steps join: the phase runs on and only where sound starts or
// stops is there a ramp, so two steps of one frequency sound as one tone.
class ToneStream {
public:
    ToneStream(const ToneSeqRec& seq, int32_t repeatCount, int32_t intervalMs, int sampleRate);

    // Appends at most maxSamples of the playback; false once it is over
    // (nothing is appended then).
    bool next(std::vector<int16_t>& out, int64_t maxSamples);
    // What sounds fades out within one ramp, then the playback ends.
    void requestStop() { stopRequested_ = true; }
    bool ended() const { return ended_; }
    int sampleRate() const { return rate_; }
    int64_t playsDone() const { return cursor_.plays; }
    // Samples of one ramp at this rate.
    int64_t rampSamples() const { return ramp_; }

private:
    // Where the playback stands in the sequence.
    struct Cursor {
        int step = 0;         // next step to look at, 0..13; 14 = the pause is due
        int32_t counter = 0;  // the play counter, wrapping as the radio's does
        int64_t plays = 0;
        int64_t elapsedMs = 0;  // where the last segment taken ends
        int64_t playStartMs = 0;
        bool ended = false;
    };
    // A step or pause with at least one sample; hz 0 for a pause.
    struct Segment {
        int hz = 0;
        int64_t begin = 0;
        int64_t end = 0;
    };

    // The next segment from the steps as they are now; nothing at the end.
    std::optional<Segment> advance(Cursor& c) const;
    bool enterNext();
    void latchFollowing();
    void render(int64_t count, std::vector<int16_t>& out);
    int64_t fadeOut(int64_t room, std::vector<int16_t>& out);
    double phaseAt(int64_t p) const;
    bool sounding() const { return seg_ && Sounds(seg_->hz, rate_); }

    const ToneSeqRec& seq_;
    int32_t repeatCount_;
    int32_t intervalMs_;
    int rate_;
    int64_t ramp_;
    Cursor cursor_;
    std::optional<Segment> seg_;
    // The segment after the current one, taken a ramp before the current one
    // ends so that the ramp-out knows whether sound goes on.
    bool latched_ = false;
    Cursor latchedCursor_;
    std::optional<Segment> latchedSeg_;
    bool endsRun_ = false;
    int64_t pos_ = 0;
    int64_t runStart_ = 0;
    int64_t rampIn_ = 0;
    int64_t rampOut_ = 0;
    double phaseBase_ = 0;
    int64_t phasePos_ = 0;
    double lastGain_ = 0;
    int64_t fadeDone_ = 0;
    bool stopRequested_ = false;
    bool ended_ = false;
};

// Every sample of a playback that ends (the caller caps an endless Recycle).
std::vector<int16_t> RenderSequence(const ToneSeqRec& seq, int32_t repeatCount, int32_t intervalMs,
                                    int sampleRate);

}  // namespace halvoric
