/*
 * Builds the 44-byte RIFF/WAVE header for 16-bit mono PCM and turns samples into little-endian
 * bytes. A caller writes the header with the total sample count first, then appends the sample
 * pieces.
 */
#include "engine/rules/wav_writer.h"

namespace halvoric {

namespace {

// Low byte first; only the low 16 bits of v are written.
void put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

std::string WavHeader(int sampleRate, int64_t samples) {
    // These 32-bit sizes hold while samples stays within kMaxWavSamples.
    const auto dataBytes = static_cast<uint32_t>(samples * 2);
    std::string h;
    h += "RIFF";
    // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus the data.
    put32(h, 36 + dataBytes);
    h += "WAVE";
    h += "fmt ";
    put32(h, 16);
    put16(h, 1);  // PCM
    put16(h, 1);  // mono
    put32(h, static_cast<uint32_t>(sampleRate));
    put32(h, static_cast<uint32_t>(sampleRate) * 2);  // bytes per second
    put16(h, 2);                                      // bytes per frame
    put16(h, 16);                                     // bits per sample
    h += "data";
    put32(h, dataBytes);
    return h;
}

void AppendPcm(const std::vector<int16_t>& samples, std::string& out) {
    out.reserve(out.size() + samples.size() * 2);
    for (int16_t s : samples) {
        // The cast keeps the two's-complement bits, so -1 is written as FF FF.
        put16(out, static_cast<uint16_t>(s));
    }
}

}  // namespace halvoric
