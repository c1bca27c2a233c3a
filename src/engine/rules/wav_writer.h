#pragma once

// 16-bit mono PCM WAV files, written as a header and then the samples in
// pieces, so that a long playback never has to be held whole.

#include <cstdint>
#include <string>
#include <vector>

namespace halvoric {

// Largest sample count a WAV file's 32-bit sizes can describe.
inline constexpr int64_t kMaxWavSamples = (0xFFFFFFFFLL - 36) / 2;

// The 44-byte header of a file holding `samples` samples at `sampleRate`.
std::string WavHeader(int sampleRate, int64_t samples);
// The samples as little-endian bytes, appended to out.
void AppendPcm(const std::vector<int16_t>& samples, std::string& out);

}  // namespace halvoric
