#pragma once

// The serial ports the system offers, and the port meant when the settings
// choose none by name.

#include <functional>
#include <string>
#include <vector>

#include "engine/rules/port_choice.h"

namespace halvoric {

struct Context;

// Names of the serial ports the system offers, in its own order: "COM3" where
// ports are numbered, "ttyUSB0" where they are not.
using PortLister = std::function<std::vector<std::string>()>;
PortLister SystemPortLister();
// The ports of base, then extra when base does not list it: a device given on
// the command line (a pseudo-terminal, say) stays offered and selectable.
PortLister WithExtraPort(PortLister base, std::string extra);

// What the system knows of the port of that name (blank when it is not listed).
using PortDescriber = std::function<PortDetails(const std::string&)>;
PortDescriber SystemPortDescriber();

// The ports of lister with what describe knows of each, for the tool's list.
struct ListedPort {
    std::string name;
    PortDetails details;
};
std::vector<ListedPort> DescribePorts(const PortLister& lister, const PortDescriber& describe);
// One PortLabel a line.
std::string PortListText(const std::vector<ListedPort>& ports);
// An array of {name, label, description, manufacturer, serialNumber, usbId};
// usbId is "vvvv:pppp" or null.
std::string PortListJson(const std::vector<ListedPort>& ports);

// Whether this system names its serial ports COM and a number.
#ifdef _WIN32
inline constexpr bool kNumberedPorts = true;
#else
inline constexpr bool kNumberedPorts = false;
#endif

// The port shown and opened for the settings of ctx (EffectivePortName), "" for none.
std::string CurrentPortName(const Context& ctx, const PortLister& ports);

}  // namespace halvoric
