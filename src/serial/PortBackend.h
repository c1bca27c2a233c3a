#pragma once

// The byte pipe under the operation engine: the serial port in the programs,
// an in-process radio in tests.

#include <functional>
#include <string>

#include "engine/link/frames.h"

namespace halvoric {

// Received bytes go to onReceive, in whatever chunks the line delivers them.
class PortBackend {
public:
    virtual ~PortBackend() = default;
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Drops whatever both buffers hold, then writes the frame.
    virtual void write(const Bytes& frame) = 0;
    // Why the last open failed, for the user; empty when unknown.
    virtual std::string lastError() const { return {}; }

    std::function<void(const Bytes&)> onReceive;
    // The device went away under the open port (a USB cable or adapter
    // pulled out); the port is closed by then. why: the system's reason in
    // the user's words.
    std::function<void(const std::string& why)> onLost;
};

}  // namespace halvoric
