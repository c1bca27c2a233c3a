#pragma once

// The radio's 16 384-byte memory image: memory map, encoding of the document
// into it and decoding back.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/document/model.h"

namespace halvoric {

inline constexpr std::size_t kImageSize = 16384;
using RadioImage = std::array<uint8_t, kImageSize>;

// Every byte 0xFF, then 0x3D00-0x3DFF 0x00.
void PrepareImage(RadioImage& image);
// Writes the document into a prepared image.
void EncodeImage(const Document& doc, RadioImage& image);
// Reads the document from the image (options, channels, emergency channels,
// weather, tones); fields the radio does not hold keep their values.
void DecodeImage(Document& doc, const RadioImage& image);

// The document as the radio holds it after a write: every field the image
// carries, encoded and read back (a value the radio cannot hold comes back
// as what it gets), the rest as in `doc`.
Document WrittenDocument(const Document& doc);

void EncodeChannel(const ChannelRec& rec, RadioImage& image, int address);
bool DecodeChannel(ChannelRec& rec, int chn, const RadioImage& image, int address);
int ChannelSlotAddress(int band, int group, int chn);

}  // namespace halvoric
