#include "engine/sim/virtual_link.h"

namespace halvoric {

int64_t VirtualLink::wireUs(std::size_t bytes) const {
    return wireTiming ? static_cast<int64_t>(bytes) * 10 * 1000000 / 9600 : 0;
}

void VirtualLink::schedule(int64_t delayMs, std::function<void()> fn) {
    queue_.emplace(std::make_pair(nowUs_ + delayMs * 1000, seq_++), std::move(fn));
}

bool VirtualLink::run(int64_t limitMs) {
    while (link_ != nullptr && link_->busy() && !queue_.empty()) {
        auto it = queue_.begin();
        if (it->first.first > limitMs * 1000) {
            break;
        }
        nowUs_ = it->first.first;
        auto fn = std::move(it->second);
        queue_.erase(it);
        fn();
    }
    return link_ == nullptr || !link_->busy();
}

void VirtualLink::advance(int64_t ms) {
    const int64_t untilUs = nowUs_ + ms * 1000;
    while (!queue_.empty() && queue_.begin()->first.first <= untilUs) {
        auto it = queue_.begin();
        nowUs_ = it->first.first;
        auto fn = std::move(it->second);
        queue_.erase(it);
        fn();
    }
    nowUs_ = untilUs;
}

bool VirtualLink::openPort() {
    events.push_back("open");
    open_ = portOpens && !deviceGone_;
    rx_.expect(1);
    return open_;
}

void VirtualLink::unplugDevice(const std::string& why) {
    deviceGone_ = true;
    if (!open_) {
        return;
    }
    events.push_back("lost");
    open_ = false;
    rx_.clear();
    if (link_ != nullptr) {
        link_->portLost(why);
    }
}

void VirtualLink::closePort() {
    events.push_back("close");
    open_ = false;
    rx_.clear();
}

void VirtualLink::sendBytes(const Bytes& frame, int expectedReply) {
    rx_.expect(expectedReply);
    sent.push_back(frame);
    sentAt.emplace_back(nowMs(), frame);
    if (onSend) {
        onSend(frame);
    }
    if (!open_ || radio_ == nullptr) {
        return;
    }
    const int64_t arrivalUs = nowUs_ + wireUs(frame.size());
    const Bytes reply = radio_->receive(frame, arrivalUs / 1000);
    if (reply.empty()) {
        return;
    }
    const int64_t delayUs =
        wireUs(frame.size()) + wireUs(reply.size()) + radio_->replyDelayMs() * 1000;
    queue_.emplace(std::make_pair(nowUs_ + delayUs, seq_++), [this, reply] { deliver(reply); });
}

void VirtualLink::deliver(const Bytes& bytes) {
    if (!open_) {
        return;
    }
    received.push_back(bytes);
    if (auto chunk = rx_.add(bytes)) {
        link_->onBytesReceived(*chunk);
    }
}

void VirtualLink::armReplyTimer(int ms) {
    const uint64_t gen = ++timerGen_;
    timerArmed = true;
    queue_.emplace(std::make_pair(nowUs_ + int64_t{ms} * 1000, seq_++), [this, gen] {
        if (gen == timerGen_ && timerArmed) {
            timerArmed = false;
            link_->onReplyTimeout();
        }
    });
}

void VirtualLink::disarmReplyTimer() {
    ++timerGen_;
    timerArmed = false;
}

void VirtualLink::showProgressWindow(ProgressKind kind, LinkOperation op) {
    events.push_back(std::string(kind == ProgressKind::Batch ? "batch-window " : "window ") +
                     (op == LinkOperation::Read ? "read" : "write"));
}

void VirtualLink::closeProgressWindow() {
    events.push_back("close-window");
}

void VirtualLink::setProgress(int percent, const std::string& label) {
    percents.push_back(percent);
    labels.push_back(label);
}

void VirtualLink::setBatchRadio(int value, int /*count*/) {
    batchRadios.push_back(value);
}

void VirtualLink::documentReplacing() {
    events.push_back("replacing");
}

void VirtualLink::documentReplaced() {
    events.push_back("replaced");
}

void VirtualLink::operationCompleted(LinkOperation op) {
    if (onCompleted) {
        onCompleted(op);
    }
}

void VirtualLink::operationEnded(bool success) {
    events.push_back(success ? "ended ok" : "ended fail");
    ++endedCount;
    endedOk = success;
}

}  // namespace halvoric
