#pragma once

// A simulated radio: answers the frame protocol from its own 16 384-byte
// memory, can be told to misbehave, and knows nothing about time except the
// clock value it is given. halvoric-sim puts it on a pseudo-terminal; the
// tests and benchmarks drive it in process on a virtual clock.

#include <cstdint>
#include <string>

#include "engine/link/frames.h"
#include "engine/link/image.h"

namespace halvoric {

// Misbehaviour, counted in requests (complete valid frames, the first is 1).
struct SimFaults {
    int silentFrom = 0;            // stay silent from this request on (0: never)
    int64_t silentForMs = -1;      // ... for this long; negative: for good
    int dropAt = 0;                // no reply to this request
    int corruptAt = 0;             // damaged reply (bad checksum, wrong ACK byte)
    int strayAt = 0;               // a stray byte before this reply
    int64_t silentAfterEndMs = 0;  // after each END, silent this long
    int lateAt = 0;                // the reply to this request comes late ...
    int64_t lateByMs = 0;          // ... by this long
};

class SimRadio {
public:
    SimRadio();

    // Bytes arriving from the cable at time nowMs; returns what the radio
    // sends back (possibly nothing). Partial frames are kept until they
    // complete; bytes that cannot start a frame are skipped.
    Bytes receive(const uint8_t* data, std::size_t size, int64_t nowMs);
    Bytes receive(const Bytes& bytes, int64_t nowMs) {
        return receive(bytes.data(), bytes.size(), nowMs);
    }

    RadioImage memory{};
    std::string model = "Halvori";
    std::string firmware = "V100";
    uint8_t flags = 0x03;
    SimFaults faults;

    int requests() const { return requests_; }
    // How long the radio holds back the reply receive() just returned.
    int64_t replyDelayMs() const { return replyDelayMs_; }
    int blocksWritten() const { return blocksWritten_; }
    int endsSeen() const { return endsSeen_; }
    bool inProgramMode() const { return programMode_; }

private:
    enum class Parse { Incomplete, Invalid, Frame };
    Parse parseFront(std::size_t& length) const;
    Bytes answer(const Bytes& frame, int64_t nowMs);
    Bytes damage(Bytes reply) const;

    Bytes buffer_;
    int64_t lastByteMs_ = 0;
    int requests_ = 0;
    int blocksWritten_ = 0;
    int endsSeen_ = 0;
    bool programMode_ = false;
    bool silentForGood_ = false;
    int64_t silentUntilMs_ = -1;
    int64_t replyDelayMs_ = 0;
};

}  // namespace halvoric
