/*
 * Builds the byte frames sent to the radio and tests received bytes against the reply shapes the
 * engine accepts. Text frames are bare ASCII with no terminator. Read requests carry a big-endian
 * 16-bit address and a one-byte length. Data frames wrap the payload in a lead byte, address,
 * length, checksum and trailing ACK, and IsBlockReply accepts only that layout for the block
 * currently requested. ParseIdent splits a 16-byte identity reply into model, firmware and two
 * capability bits.
 */
#include "engine/link/frames.h"

#include <algorithm>

namespace halvoric {

namespace {

constexpr char kProgramText[] = "PROGRAM";
constexpr char kEndText[] = "END";

Bytes TextBytes(const char* text) {
    Bytes b;
    // Copies the characters up to the NUL, without the NUL itself: "PROGRAM" becomes 7 bytes.
    for (const char* p = text; *p != '\0'; ++p) {
        b.push_back(static_cast<uint8_t>(*p));
    }
    return b;
}

}  // namespace

Bytes ProgramFrame() {
    return TextBytes(kProgramText);
}

Bytes IdentRequestFrame() {
    return {kIdentRequest};
}

Bytes ReadRequestFrame(int address, int length) {
    // Address 0x1230 with length 16 gives 'R', 0x12, 0x30, 0x10. Only the low 16 bits of the
    // address and the low 8 bits of the length are sent.
    return {kReadLead, static_cast<uint8_t>((address >> 8) & 0xFF),
            static_cast<uint8_t>(address & 0xFF), static_cast<uint8_t>(length & 0xFF)};
}

Bytes DataFrame(int address, const uint8_t* data, int length) {
    // A length of 16 makes a 22-byte frame, with the data at 4..19, the checksum at 20 and the ACK
    // at 21.
    Bytes f(static_cast<std::size_t>(length + kBlockOverhead));
    f[0] = kDataLead;
    f[1] = static_cast<uint8_t>((address >> 8) & 0xFF);
    f[2] = static_cast<uint8_t>(address & 0xFF);
    f[3] = static_cast<uint8_t>(length & 0xFF);
    std::copy_n(data, length, f.begin() + 4);
    SetChecksum(f);
    f.back() = kAck;
    return f;
}

Bytes EndFrame() {
    return TextBytes(kEndText);
}

Bytes ProgramReply() {
    return {0x4B, 0x56, kAck};
}

Bytes IdentReply(const std::string& model, const std::string& firmware, uint8_t flags) {
    Bytes b(kIdentReplyLength, 0x00);
    b[0] = kIdentLead;
    for (std::size_t i = 0; i < 7; ++i) {
        b[1 + i] = i < model.size() ? static_cast<uint8_t>(model[i]) : ' ';
    }
    for (std::size_t i = 0; i < 4; ++i) {
        b[9 + i] = i < firmware.size() ? static_cast<uint8_t>(firmware[i]) : ' ';
    }
    b[13] = flags;
    return b;
}

uint8_t FrameChecksum(const Bytes& frame) {
    unsigned sum = 0;
    // Sums indices 1 through size-3, that is the address, length and data, skipping the lead byte,
    // the checksum and the ACK.
    for (std::size_t i = 1; i + 2 < frame.size(); ++i) {
        sum += frame[i];
    }
    return static_cast<uint8_t>(sum & 0xFF);
}

void SetChecksum(Bytes& frame) {
    if (frame.size() >= 3) {
        frame[frame.size() - 2] = FrameChecksum(frame);
    }
}

bool ChecksumOk(const Bytes& frame) {
    return frame.size() >= 3 && frame[frame.size() - 2] == FrameChecksum(frame);
}

bool IsAckReply(const Bytes& bytes) {
    return bytes.size() == 1 && bytes[0] == kAck;
}

bool IsProgramReply(const Bytes& bytes) {
    return bytes == ProgramReply();
}

bool IsIdentReply(const Bytes& bytes) {
    return bytes.size() == kIdentReplyLength && bytes[0] == kIdentLead;
}

bool IsBlockReply(const Bytes& bytes, int blockAddress, int blockLength) {
    if (bytes.size() < 4 || bytes[0] != kDataLead) {
        return false;
    }
    // Rebuilds the address high byte first, the same order ReadRequestFrame uses.
    const int address = bytes[1] * 256 + bytes[2];
    const int length = bytes[3];
    return address == blockAddress && length == blockLength &&
           bytes.size() == static_cast<std::size_t>(length + kBlockOverhead) &&
           bytes.back() == kAck && ChecksumOk(bytes);
}

std::string TrimModelText(const std::string& text) {
    std::string s = text;
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
    // Blanks are stripped before the cut at the NUL, so blanks just before a NUL survive: "AB \0
    // " gives "AB ".
    return s.substr(0, s.find('\0'));
}

IdentInfo ParseIdent(const Bytes& bytes) {
    IdentInfo info;
    // Shorter input gives empty strings and zero flags.
    if (bytes.size() < kIdentReplyLength) {
        return info;
    }
    info.model = TrimModelText(std::string(bytes.begin() + 1, bytes.begin() + 8));
    info.firmware = std::string(bytes.begin() + 9, bytes.begin() + 13);
    // Bit 0 of byte 13 holds the weather flag and bit 1 the tone-squelch flag.
    info.weather = bytes[13] & 0x01;
    info.toneSquelch = (bytes[13] >> 1) & 0x01;
    return info;
}

}  // namespace halvoric
