#pragma once

// The receive threshold of the serial line: received bytes are held until at
// least the expected reply length is waiting, then handed over all at once,
// however the port chopped them up.

#include <optional>

#include "engine/link/frames.h"

namespace halvoric {

class ReceiveThreshold {
public:
    // A new frame goes out: bytes still waiting belong to an earlier reply
    // and are dropped; returns them.
    Bytes expect(int length);
    Bytes clear();

    // Everything waiting, once the expected length is there.
    std::optional<Bytes> add(const Bytes& bytes);

    int threshold() const { return threshold_; }
    std::size_t waiting() const { return waiting_.size(); }

private:
    int threshold_ = 1;
    Bytes waiting_;
};

}  // namespace halvoric
