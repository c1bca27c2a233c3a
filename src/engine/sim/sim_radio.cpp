/*
 * Simulates the radio at the end of the serial line. receive buffers the incoming bytes;
 * parseFront splits whole frames off the front, and answer replies to each one. Until a PROGRAM
 * frame arrives, only that frame is answered. Reads and writes go to the memory image, and END
 * leaves program mode. Faults are keyed by request number: a late reply, silence for a time or for
 * good, a dropped reply, a damaged reply and a stray leading byte.
 */
#include "engine/sim/sim_radio.h"

#include <algorithm>
#include <cstring>

namespace halvoric {

namespace {

constexpr char kProgram[] = "PROGRAM";
constexpr char kEnd[] = "END";
// A real radio drops a half-received frame after a pause on the line.
constexpr int64_t kInterByteResetMs = 100;
constexpr uint8_t kStrayByte = 0xFF;
constexpr uint8_t kNak = 0x15;

// Incomplete while the buffer is a prefix of text, Frame when it starts with it.
int MatchText(const Bytes& buf, const char* text) {
    // Returns 0 while the buffer is a proper prefix of text, -1 at the first byte that differs,
    // and the text's length on a full match.
    const std::size_t n = std::strlen(text);
    for (std::size_t i = 0; i < n; ++i) {
        if (i >= buf.size()) {
            return 0;
        }
        if (buf[i] != static_cast<uint8_t>(text[i])) {
            return -1;
        }
    }
    return static_cast<int>(n);
}

bool InImage(int address, int length) {
    // The whole block, address through address + length - 1, must lie inside the image.
    return address >= 0 && address + length <= static_cast<int>(kImageSize);
}

}  // namespace

SimRadio::SimRadio() {
    PrepareImage(memory);
}

SimRadio::Parse SimRadio::parseFront(std::size_t& length) const {
    const Bytes& b = buffer_;
    const auto text = [&](const char* t) {
        const int m = MatchText(b, t);
        if (m > 0) {
            length = static_cast<std::size_t>(m);
            return Parse::Frame;
        }
        return m == 0 ? Parse::Incomplete : Parse::Invalid;
    };
    // receive calls this only with a non-empty buffer, so b[0] exists.
    switch (b[0]) {
        case 'P':
            return text(kProgram);
        case 'E':
            return text(kEnd);
        case kIdentRequest:
            length = 1;
            return Parse::Frame;
        case kReadLead:
            if (b.size() < 4) {
                return Parse::Incomplete;
            }
            length = 4;
            // A read request is four bytes: the lead, the address high byte, the address low byte
            // and a length that must be 16.
            return b[3] == 16 && InImage(b[1] * 256 + b[2], 16) ? Parse::Frame : Parse::Invalid;
        case kDataLead: {
            if (b.size() < 4) {
                return Parse::Incomplete;
            }
            if (b[3] != 16 || !InImage(b[1] * 256 + b[2], 16)) {
                return Parse::Invalid;
            }
            // A write frame carries 16 data bytes plus kBlockOverhead. It counts only when it ends
            // in kAck and its checksum holds; otherwise its lead byte is dropped.
            length = 16 + kBlockOverhead;
            if (b.size() < length) {
                return Parse::Incomplete;
            }
            const Bytes frame(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(length));
            return frame.back() == kAck && ChecksumOk(frame) ? Parse::Frame : Parse::Invalid;
        }
        default:
            return Parse::Invalid;
    }
}

Bytes SimRadio::receive(const uint8_t* data, std::size_t size, int64_t nowMs) {
    // After a gap longer than 100 ms, the half-received frame is dropped before the new bytes are
    // added.
    if (!buffer_.empty() && nowMs - lastByteMs_ > kInterByteResetMs) {
        buffer_.clear();
    }
    if (size > 0) {
        lastByteMs_ = nowMs;
    }
    buffer_.insert(buffer_.end(), data, data + size);

    Bytes out;
    while (!buffer_.empty()) {
        std::size_t length = 0;
        const Parse p = parseFront(length);
        if (p == Parse::Incomplete) {
            break;
        }
        if (p == Parse::Invalid) {
            // On an invalid front, dropping one byte lets parsing resynchronise at the next one.
            buffer_.erase(buffer_.begin());
            continue;
        }
        const Bytes frame(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(length));
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(length));
        const Bytes reply = answer(frame, nowMs);
        out.insert(out.end(), reply.begin(), reply.end());
    }
    return out;
}

Bytes SimRadio::answer(const Bytes& frame, int64_t nowMs) {
    // Every frame counts as a request, including those left unanswered, and the fault settings
    // refer to this count.
    ++requests_;
    // The reply delay is nonzero only on the lateAt request.
    replyDelayMs_ = requests_ == faults.lateAt ? faults.lateByMs : 0;
    if (faults.silentFrom > 0 && requests_ == faults.silentFrom) {
        // A negative silentForMs makes the radio silent for good from that request on.
        if (faults.silentForMs < 0) {
            silentForGood_ = true;
        } else {
            silentUntilMs_ = nowMs + faults.silentForMs;
        }
    }
    if (silentForGood_ || nowMs < silentUntilMs_) {
        return {};
    }

    Bytes reply;
    const uint8_t lead = frame[0];
    if (lead == 'P') {
        programMode_ = true;
        reply = ProgramReply();
    } else if (!programMode_) {
        return {};
    } else if (lead == kIdentRequest) {
        reply = IdentReply(model, firmware, flags);
    } else if (lead == kReadLead) {
        const int address = frame[1] * 256 + frame[2];
        // frame[3] is 16 here, as parseFront accepts no other length.
        reply = DataFrame(address, memory.data() + address, frame[3]);
    } else if (lead == kDataLead) {
        const int address = frame[1] * 256 + frame[2];
        // The write is copied into memory before any drop or damage fault is applied, so it is
        // stored even when its reply is lost.
        std::copy_n(frame.begin() + 4, frame[3], memory.begin() + address);
        ++blocksWritten_;
        reply = {kAck};
    } else {
        programMode_ = false;
        ++endsSeen_;
        reply = {kAck};
        if (faults.silentAfterEndMs > 0) {
            silentUntilMs_ = nowMs + faults.silentAfterEndMs;
        }
    }

    // Dropping comes after the request's effects, so program mode, writes and counters still
    // change.
    if (requests_ == faults.dropAt) {
        return {};
    }
    if (requests_ == faults.corruptAt) {
        reply = damage(reply);
    }
    if (requests_ == faults.strayAt) {
        reply.insert(reply.begin(), kStrayByte);
    }
    return reply;
}

Bytes SimRadio::damage(Bytes reply) const {
    // A data reply has its second-to-last byte raised by 1, an ident reply gets 'i' as its first
    // byte, and any other reply ends in NAK.
    if (reply.size() == 16 + kBlockOverhead && reply[0] == kDataLead) {
        reply[reply.size() - 2] = static_cast<uint8_t>(reply[reply.size() - 2] + 1);
    } else if (reply.size() == kIdentReplyLength) {
        reply[0] = 'i';
    } else {
        reply.back() = kNak;
    }
    return reply;
}

}  // namespace halvoric
