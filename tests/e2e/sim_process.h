#pragma once

// halvoric-sim running in the background for a test, and a raw client on its
// pseudo-terminal.

#include <signal.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace halvoric::e2e {

class SimProcess {
public:
    // Starts halvoric-sim with args and waits for its device line; device()
    // stays empty when it did not come.
    explicit SimProcess(const std::vector<std::string>& args);
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;
    ~SimProcess();

    const std::string& device() const { return device_; }
    pid_t pid() const { return pid_; }
    // Sends sig and waits: the exit status, or -1 when it did not exit normally.
    int stop(int sig = SIGTERM);
    // SIGTERM (which makes it save), SIGKILL delayUs later, then waits: the raw
    // wait status.
    int terminateThenKill(int delayUs);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string device_;
};

// The PC end of a serial line in raw mode.
class PtyClient {
public:
    explicit PtyClient(const std::string& device);
    PtyClient(const PtyClient&) = delete;
    PtyClient& operator=(const PtyClient&) = delete;
    ~PtyClient();

    bool isOpen() const { return fd_ >= 0; }
    // Sends frame, then collects bytes until want have come or waitMs passed
    // without a new byte.
    std::vector<uint8_t> exchange(const std::vector<uint8_t>& frame, std::size_t want,
                                  int waitMs = 1000);

private:
    int fd_ = -1;
};

}  // namespace halvoric::e2e
