/*
 * Renders a roger-beep sequence as 16-bit PCM. advance walks a Cursor through the steps and then
 * the pause, producing segments whose bounds lie on a sample grid. next drives the stream:
 * enterNext moves to the following segment, render writes the samples of the current one, and
 * fadeOut runs after a stop. A ramp before a segment ends, latchFollowing reads the segment that
 * follows, so render knows whether to ramp out; enterNext then takes that latched segment and
 * carries the phase across a sounding join. seq_ is held by reference, so the record must outlive
 * the stream.
 */
#include "engine/rules/tone_synthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/document/model.h"

namespace halvoric {

namespace {

// Raised cosine from 0 (x = 0) to 1 (x = 1).
double rise(double x) {
    // Halfway gives rise(0.5) = 0.5, and both ends are flat.
    return 0.5 * (1.0 - std::cos(std::numbers::pi * x));
}

}  // namespace

int32_t SequenceLengthMs(const ToneSeqRec& seq) {
    int32_t total = 0;
    for (const ToneStep& s : seq.Step) {
        // A LenCode of 30 adds 300 ms.
        total += std::max<int32_t>(s.LenCode, 0) * 10;
    }
    return total;
}

bool IsPlayable(const ToneSeqRec& seq) {
    return SequenceLengthMs(seq) >= 5;
}

bool RepeatsWithoutEnd(int32_t repeatCount) {
    // The counter runs 1..256 and then wraps to 0, so a Recycle of 256 ends but 257 is never
    // reached.
    return repeatCount > kPlayCounterLimit;
}

int64_t SamplesAt(int64_t ms, int sampleRate) {
    // For 3 ms at 44100 Hz: (132300 + 500) / 1000 = 132 samples. The + 500 rounds half up for
    // non-negative values.
    return (ms * sampleRate + 500) / 1000;
}

bool Sounds(int hz, int sampleRate) {
    // At 8000 Hz, 4000 Hz does not sound because it is not below half the rate. The 2LL keeps the
    // doubling in 64 bits.
    return hz >= kLowestToneHz && 2LL * hz < sampleRate;
}

// At 44100 Hz a 1000 µs ramp is 44 samples, and the ramp is never less than 1. A negative interval
// counts as 0.
ToneStream::ToneStream(const ToneSeqRec& seq, int32_t repeatCount, int32_t intervalMs,
                       int sampleRate)
    : seq_(seq),
      repeatCount_(repeatCount),
      intervalMs_(std::max<int32_t>(intervalMs, 0)),
      rate_(sampleRate),
      ramp_(std::max<int64_t>(1, static_cast<int64_t>(sampleRate) * kToneRampMicros / 1000000)),
      // "Off" plays nothing.
      ended_(repeatCount <= 0 || sampleRate <= 0) {}

std::optional<ToneStream::Segment> ToneStream::advance(Cursor& c) const {
    while (!c.ended) {
        // Step boundaries sit on the rounded millisecond grid of the whole
        // playback, so no rate drifts from the stated lengths.
        const int64_t begin = SamplesAt(c.elapsedMs, rate_);
        if (c.step < kToneSteps) {
            const ToneStep& s = seq_.Step[static_cast<std::size_t>(c.step++)];
            // A step of zero or negative length adds no time and gives no segment.
            if (s.LenCode <= 0) {
                continue;
            }
            c.elapsedMs += s.LenCode * 10;
            const int64_t end = SamplesAt(c.elapsedMs, rate_);
            // A segment that rounds to no samples is skipped, but its time still moves the grid
            // on.
            if (end > begin) {
                return Segment{s.FreqCode * 10, begin, end};
            }
            continue;
        }
        // The pause follows every play, the last one included; the segment is still returned after
        // ended is set.
        c.elapsedMs += intervalMs_;
        ++c.plays;
        // A play that lasted no time at all would repeat without end in no time.
        const bool empty = c.elapsedMs == c.playStartMs;
        c.playStartMs = c.elapsedMs;
        c.step = 0;
        if (++c.counter > kPlayCounterLimit) {
            c.counter = 0;
        }
        c.ended = c.counter >= repeatCount_ || empty;
        const int64_t end = SamplesAt(c.elapsedMs, rate_);
        // With an interval of 0 there is no pause segment; the loop goes on, or returns nothing if
        // the playback ended.
        if (end > begin) {
            return Segment{0, begin, end};
        }
    }
    return std::nullopt;
}

bool ToneStream::enterNext() {
    // Both values are taken before seg_ is replaced. A run goes on only when the current segment
    // sounds and the latch found sounding sound after it.
    const bool runGoesOn = sounding() && !endsRun_;
    const int previousHz = seg_ ? seg_->hz : 0;
    // The phase the sound has reached where the next segment begins.
    const double carried = runGoesOn ? std::fmod(phaseAt(seg_->end), 2.0 * std::numbers::pi) : 0.0;
    // A latched segment is used as it was taken, so each step is read once per play.
    if (latched_) {
        cursor_ = latchedCursor_;
        seg_ = latchedSeg_;
        latched_ = false;
    } else {
        seg_ = advance(cursor_);
    }
    if (!seg_) {
        return false;
    }
    const int64_t length = seg_->end - seg_->begin;
    // Halving keeps ramp-in and ramp-out from overlapping: a 60-sample segment with a 44-sample
    // ramp gets 30.
    rampOut_ = std::min(ramp_, length / 2);
    endsRun_ = false;
    if (!sounding()) {
        return true;
    }
    // A new run ramps in from its own start and begins at phase 0.
    if (!runGoesOn) {
        runStart_ = seg_->begin;
        rampIn_ = std::min(ramp_, length / 2);
        phaseBase_ = 0;
        phasePos_ = seg_->begin;
    } else if (seg_->hz != previousHz) {
        phaseBase_ = carried;
        phasePos_ = seg_->begin;
    }
    return true;
}

double ToneStream::phaseAt(int64_t p) const {
    // A whole second of samples is a whole number of periods: reducing the
    // distance first keeps long tones precise.
    const double step = 2.0 * std::numbers::pi * (seg_ ? seg_->hz : 0) / rate_;
    return phaseBase_ + step * static_cast<double>((p - phasePos_) % rate_);
}

void ToneStream::latchFollowing() {
    latchedCursor_ = cursor_;
    // The copy leaves cursor_ untouched until enterNext takes the latch.
    latchedSeg_ = advance(latchedCursor_);
    latched_ = true;
    // Sound ends the run when nothing follows or what follows is silent, and only then does render
    // ramp out.
    endsRun_ = !latchedSeg_ || !Sounds(latchedSeg_->hz, rate_);
}

void ToneStream::render(int64_t count, std::vector<int16_t>& out) {
    if (!sounding()) {
        // Silence is zeros, and lastGain_ 0 makes a stop during silence end without a fade.
        out.insert(out.end(), static_cast<std::size_t>(count), 0);
        pos_ += count;
        lastGain_ = 0;
        return;
    }
    const int64_t end = seg_->end;
    for (int64_t i = 0; i < count; ++i, ++pos_) {
        // The latch is taken once per segment. For a segment shorter than a ramp this happens at
        // its first sample.
        if (!latched_ && pos_ >= end - ramp_) {
            latchFollowing();
        }
        double gain = 1.0;
        // Measured from runStart_, so only the first segment of a run ramps in.
        const int64_t in = pos_ - runStart_;
        if (in < rampIn_) {
            gain = rise(static_cast<double>(in) / static_cast<double>(rampIn_));
        }
        // left is 0 at the last sample, so the ramp-out reaches rise(0) = 0 there.
        const int64_t left = end - 1 - pos_;
        if (endsRun_ && left < rampOut_) {
            gain = std::min(gain, rise(static_cast<double>(left) / static_cast<double>(rampOut_)));
        }
        lastGain_ = gain;
        out.push_back(
            static_cast<int16_t>(std::lround(kToneAmplitude * gain * std::sin(phaseAt(pos_)))));
    }
}

int64_t ToneStream::fadeOut(int64_t room, std::vector<int16_t>& out) {
    // Nothing to fade gives a length of 0: n is 0 and the stream ends at once. Otherwise the fade
    // starts from the last gain and keeps the phase, running past the segment end.
    const int64_t length = sounding() && lastGain_ > 0 ? ramp_ : 0;
    const int64_t n = std::min(room, length - fadeDone_);
    for (int64_t i = 0; i < n; ++i, ++pos_, ++fadeDone_) {
        const double gain =
            lastGain_ *
            (1.0 - rise(static_cast<double>(fadeDone_ + 1) / static_cast<double>(length)));
        out.push_back(
            static_cast<int16_t>(std::lround(kToneAmplitude * gain * std::sin(phaseAt(pos_)))));
    }
    if (fadeDone_ >= length) {
        ended_ = true;
    }
    return n;
}

bool ToneStream::next(std::vector<int16_t>& out, int64_t maxSamples) {
    const std::size_t before = out.size();
    int64_t room = maxSamples;
    while (room > 0 && !ended_) {
        if (stopRequested_) {
            room -= fadeOut(room, out);
        } else if (!seg_ || pos_ >= seg_->end) {
            ended_ = !enterNext();
        } else {
            // render is never asked to cross a segment end, so its end and latch refer to one
            // segment.
            const int64_t n = std::min(room, seg_->end - pos_);
            render(n, out);
            room -= n;
        }
    }
    // With maxSamples of 0 or less this still reports true while the playback has not ended.
    return out.size() > before || (maxSamples <= 0 && !ended_);
}

std::vector<int16_t> RenderSequence(const ToneSeqRec& seq, int32_t repeatCount, int32_t intervalMs,
                                    int sampleRate) {
    std::vector<int16_t> out;
    ToneStream stream(seq, repeatCount, intervalMs, sampleRate);
    // Drains the stream in pieces of 65536 samples until next reports the end.
    while (stream.next(out, int64_t{1} << 16)) {
    }
    return out;
}

}  // namespace halvoric
