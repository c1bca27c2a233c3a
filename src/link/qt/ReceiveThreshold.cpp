#include "link/qt/ReceiveThreshold.h"

#include <algorithm>

namespace halvoric {

void ReceiveThreshold::expect(int length) {
    threshold_ = std::max(1, length);
    waiting_.clear();
}

std::optional<Bytes> ReceiveThreshold::add(const Bytes& bytes) {
    waiting_.insert(waiting_.end(), bytes.begin(), bytes.end());
    if (waiting_.size() < static_cast<std::size_t>(threshold_)) {
        return std::nullopt;
    }
    Bytes chunk;
    chunk.swap(waiting_);
    return chunk;
}

}  // namespace halvoric
