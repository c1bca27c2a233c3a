#pragma once

// The simulated radio's end of a pseudo-terminal: the client opens the
// device path as its serial port, the radio answers through the master side.

#include <string>

#include "engine/sim/sim_radio.h"

namespace halvoric::sim {

class PtyPort {
public:
    PtyPort() = default;
    PtyPort(const PtyPort&) = delete;
    PtyPort& operator=(const PtyPort&) = delete;
    ~PtyPort();

    // Creates the pseudo-terminal in raw mode. False with a message on failure.
    bool open(std::string& error);
    const std::string& devicePath() const { return path_; }

    // Answers requests until stopFd becomes readable. With pace, bytes take
    // their 9600-baud time on the line in both directions. False with a
    // message when the terminal fails.
    bool serve(SimRadio& radio, bool pace, int stopFd, std::string& error);

private:
    int master_ = -1;
    // Held open so that the line stays up while no client has it open: a
    // client reopening the device finds it as it left it, and the master
    // never reports a hang-up.
    int slave_ = -1;
    std::string path_;
};

}  // namespace halvoric::sim
