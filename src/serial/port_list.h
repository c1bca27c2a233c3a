#pragma once

// The serial ports the system offers, and the port meant when the settings
// choose none by name.

#include <functional>
#include <string>
#include <vector>

namespace halvoric {

struct Context;

// Names of the serial ports the system offers, in its own order: "COM3" where
// ports are numbered, "ttyUSB0" where they are not.
using PortLister = std::function<std::vector<std::string>()>;
PortLister SystemPortLister();
// The ports of base, then extra when base does not list it: a device given on
// the command line (a pseudo-terminal, say) stays offered and selectable.
PortLister WithExtraPort(PortLister base, std::string extra);

// Whether this system names its serial ports COM and a number.
#ifdef _WIN32
inline constexpr bool kNumberedPorts = true;
#else
inline constexpr bool kNumberedPorts = false;
#endif

// The port shown and opened for the settings of ctx (EffectivePortName), "" for none.
std::string CurrentPortName(const Context& ctx, const PortLister& ports);

}  // namespace halvoric
