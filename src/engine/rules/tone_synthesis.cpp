#include "engine/rules/tone_synthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/document/model.h"

namespace halvoric {

int32_t SequenceLengthMs(const ToneSeqRec& seq) {
    int32_t total = 0;
    for (const ToneStep& s : seq.Step) {
        total += std::max<int32_t>(s.LenCode, 0) * 10;
    }
    return total;
}

bool IsPlayable(const ToneSeqRec& seq) {
    return SequenceLengthMs(seq) >= 5;
}

bool RepeatsWithoutEnd(int32_t repeatCount) {
    return repeatCount > kPlayCounterLimit;
}

int64_t SamplesAt(int64_t ms, int sampleRate) {
    return (ms * sampleRate + 500) / 1000;
}

void RenderTone(int hz, int64_t count, int sampleRate, std::vector<int16_t>& out) {
    if (count <= 0) {
        return;
    }
    const auto start = out.size();
    out.resize(start + static_cast<std::size_t>(count), 0);
    // A tone at or above half the sample rate cannot be made; it stays silent.
    if (hz < kLowestToneHz || 2LL * hz >= sampleRate) {
        return;
    }
    const int64_t ramp = std::min<int64_t>(
        std::max<int64_t>(1, static_cast<int64_t>(sampleRate) * kToneRampMicros / 1000000),
        count / 2);
    const double step = 2.0 * std::numbers::pi * hz / sampleRate;
    for (int64_t n = 0; n < count; ++n) {
        double gain = 1.0;
        const int64_t edge = std::min(n, count - 1 - n);
        if (edge < ramp) {
            gain = 0.5 * (1.0 - std::cos(std::numbers::pi * static_cast<double>(edge) /
                                         static_cast<double>(ramp)));
        }
        // The phase of sample n, reduced first so long tones keep their precision.
        const double phase = step * static_cast<double>(n % sampleRate);
        out[start + static_cast<std::size_t>(n)] =
            static_cast<int16_t>(std::lround(kToneAmplitude * gain * std::sin(phase)));
    }
}

ToneStream::ToneStream(const ToneSeqRec& seq, int32_t repeatCount, int32_t intervalMs,
                       int sampleRate)
    : seq_(seq),
      repeatCount_(repeatCount),
      intervalMs_(std::max<int32_t>(intervalMs, 0)),
      rate_(sampleRate),
      // "Off" plays nothing.
      ended_(repeatCount <= 0 || sampleRate <= 0) {}

void ToneStream::append(int hz, int32_t ms, std::vector<int16_t>& out) {
    // Step boundaries sit on the rounded millisecond grid of the whole
    // playback, so no rate drifts from the stated lengths.
    elapsedMs_ += ms;
    const int64_t end = SamplesAt(elapsedMs_, rate_);
    RenderTone(hz, end - elapsedSamples_, rate_, out);
    elapsedSamples_ = end;
}

bool ToneStream::next(std::vector<int16_t>& out) {
    if (ended_) {
        return false;
    }
    if (stopRequested_) {
        ended_ = true;
        return false;
    }
    while (step_ < kToneSteps) {
        const ToneStep& s = seq_.Step[static_cast<std::size_t>(step_++)];
        if (s.LenCode > 0) {
            append(s.FreqCode * 10, s.LenCode * 10, out);
            return true;
        }
    }
    append(0, intervalMs_, out);
    ++playsDone_;
    // A play that lasted no time at all would repeat without end in no time.
    const bool empty = elapsedSamples_ == playStartSamples_;
    playStartSamples_ = elapsedSamples_;
    step_ = 0;
    if (++counter_ > kPlayCounterLimit) {
        counter_ = 0;
    }
    if (counter_ >= repeatCount_ || empty) {
        ended_ = true;
    }
    return true;
}

std::vector<int16_t> RenderSequence(const ToneSeqRec& seq, int32_t repeatCount, int32_t intervalMs,
                                    int sampleRate) {
    std::vector<int16_t> out;
    ToneStream stream(seq, repeatCount, intervalMs, sampleRate);
    while (stream.next(out)) {
    }
    return out;
}

}  // namespace halvoric
