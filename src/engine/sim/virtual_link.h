#pragma once

// The engine's host for tests and benchmarks: a cable to a SimRadio on a
// virtual clock. Replies and time-outs are events in time order, so a 300 ms
// time-out costs no real time, and the receive threshold works as on a real
// port. Everything the engine shows is recorded.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/link/ReceiveThreshold.h"
#include "engine/link/engine.h"
#include "engine/sim/sim_radio.h"

namespace halvoric {

class VirtualLink : public LinkHost {
public:
    explicit VirtualLink(SimRadio* radio = nullptr) : radio_(radio) {}

    void attach(RadioLink& link) { link_ = &link; }
    // nullptr unplugs the cable.
    void setRadio(SimRadio* radio) { radio_ = radio; }
    SimRadio* radio() const { return radio_; }

    // Runs events until the operation ends or the clock reaches limitMs
    // (virtual). True when the operation ended.
    bool run(int64_t limitMs = 10 * 60 * 1000);
    // fn runs delayMs (virtual) from now.
    void schedule(int64_t delayMs, std::function<void()> fn);
    int64_t nowMs() const { return nowUs_ / 1000; }
    // Lets ms (virtual) pass, running what falls due, whether or not an
    // operation runs: the time a person takes over a question.
    void advance(int64_t ms);
    // Bytes put on the line to the program now (noise, a radio that chatters).
    void inject(const Bytes& bytes) { deliver(bytes); }
    // The device under the port goes away, as a USB adapter pulled out: the
    // port closes and reports it, as a serial port's resource error does, and
    // cannot be opened again until replug().
    void unplugDevice(const std::string& why = "the device was removed");
    void replug() { deviceGone_ = false; }

    // LinkHost
    bool openPort() override;
    std::string lastOpenError() const override { return open_ ? std::string() : openError; }
    void closePort() override;
    bool isPortOpen() const override { return open_; }
    void sendBytes(const Bytes& frame, int expectedReply) override;
    void armReplyTimer(int ms) override;
    void disarmReplyTimer() override;
    void showProgressWindow(ProgressKind kind, LinkOperation op) override;
    void closeProgressWindow() override;
    void setProgress(int percent, const std::string& label) override;
    void setBatchRadio(int value, int count) override;
    void documentReplacing() override;
    void documentReplaced() override;
    void operationCompleted(LinkOperation op) override;
    void operationEnded(bool success) override;

    // Settings.
    bool wireTiming = true;  // 10 bits per byte at 9600 baud each way
    bool portOpens = true;
    std::string openError;  // what the host says when the port does not open
    // Called with every frame the engine sends, before the radio sees it.
    std::function<void(const Bytes&)> onSend;
    // Called when a read or write completes (before its completion message).
    std::function<void(LinkOperation op)> onCompleted;

    // Records.
    std::vector<Bytes> sent;
    std::vector<std::pair<int64_t, Bytes>> sentAt;  // virtual ms of each send
    std::vector<Bytes> received;                    // what reached the port
    std::vector<int> percents;
    std::vector<std::string> labels;
    std::vector<std::string> events;  // window, document and port calls in order
    std::vector<int> batchRadios;
    int endedCount = 0;
    bool endedOk = false;
    bool timerArmed = false;

private:
    void deliver(const Bytes& bytes);
    int64_t wireUs(std::size_t bytes) const;

    RadioLink* link_ = nullptr;
    SimRadio* radio_ = nullptr;
    bool open_ = false;
    bool deviceGone_ = false;
    ReceiveThreshold rx_;
    int64_t nowUs_ = 0;
    uint64_t seq_ = 0;
    uint64_t timerGen_ = 0;
    std::multimap<std::pair<int64_t, uint64_t>, std::function<void()>> queue_;
};

}  // namespace halvoric
