/*
 * Holds incoming chunks in waiting_ and releases them together once threshold_ bytes have arrived.
 */
#include "engine/link/ReceiveThreshold.h"

#include <algorithm>

namespace halvoric {

Bytes ReceiveThreshold::expect(int length) {
    // A length of zero or less still waits for one byte.
    threshold_ = std::max(1, length);
    return clear();
}

Bytes ReceiveThreshold::clear() {
    Bytes dropped;
    dropped.swap(waiting_);
    return dropped;
}

std::optional<Bytes> ReceiveThreshold::add(const Bytes& bytes) {
    waiting_.insert(waiting_.end(), bytes.begin(), bytes.end());
    if (waiting_.size() < static_cast<std::size_t>(threshold_)) {
        return std::nullopt;
    }
    return clear();
}

}  // namespace halvoric
