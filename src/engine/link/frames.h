#pragma once

// The frames the PC sends, the replies it accepts and their checksum. Pure
// functions over byte arrays; the operation engine decides what they mean.

#include <cstdint>
#include <string>
#include <vector>

namespace halvoric {

using Bytes = std::vector<uint8_t>;

inline constexpr uint8_t kAck = 0x06;
inline constexpr uint8_t kIdentRequest = 0x02;
inline constexpr uint8_t kIdentLead = 0x49;  // 'I'
inline constexpr uint8_t kReadLead = 0x52;   // 'R'
inline constexpr uint8_t kDataLead = 0x57;   // 'W'
inline constexpr int kProgramReplyLength = 3;
inline constexpr int kIdentReplyLength = 16;
inline constexpr int kBlockOverhead = 6;  // 'W', address, length, checksum, ACK

Bytes ProgramFrame();
Bytes IdentRequestFrame();
Bytes ReadRequestFrame(int address, int length);
// 'W', address, length, data, checksum, ACK: the same layout both ways.
Bytes DataFrame(int address, const uint8_t* data, int length);
Bytes EndFrame();

// Replies as the radio sends them.
Bytes ProgramReply();
// model and firmware are cut or blank-padded to 7 and 4 characters.
Bytes IdentReply(const std::string& model, const std::string& firmware, uint8_t flags);

// Sum of the bytes between the lead byte and the checksum, modulo 256.
// Both need a frame of at least 3 bytes; shorter frames have no checksum.
uint8_t FrameChecksum(const Bytes& frame);
void SetChecksum(Bytes& frame);
bool ChecksumOk(const Bytes& frame);

bool IsAckReply(const Bytes& bytes);
bool IsProgramReply(const Bytes& bytes);
bool IsIdentReply(const Bytes& bytes);
bool IsBlockReply(const Bytes& bytes, int blockAddress, int blockLength);

// The fields of an identity reply.
struct IdentInfo {
    std::string model;     // trailing blanks removed, cut before the first NUL
    std::string firmware;  // four characters as received
    int weather = 0;
    int toneSquelch = 0;
};
// Only for bytes that passed IsIdentReply.
IdentInfo ParseIdent(const Bytes& bytes);

// Without trailing blanks, then cut before the first NUL.
std::string TrimModelText(const std::string& text);

}  // namespace halvoric
