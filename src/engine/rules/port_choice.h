#pragma once

// Which serial port the program means when the settings name none by name:
// the rule the port window, the status bar, the serial adapter and the
// command-line tool share.

#include <optional>
#include <string>
#include <vector>

namespace halvoric {

// What the system knows of a serial port besides its name; blank where it
// knows nothing (a built-in port, a pseudo-terminal).
struct PortDetails {
    std::string description;   // "CP2102 USB to UART Bridge Controller"
    std::string manufacturer;  // "Silicon Labs"
    std::string serialNumber;
    std::optional<int> vendorId;  // USB ids
    std::optional<int> productId;
};

// One line naming a port for a person: "ttyUSB0 — CP2102 USB to UART Bridge
// (Silicon Labs, serial 0001, USB 10c4:ea60)"; the bare name when nothing is known.
std::string PortLabel(const std::string& name, const PortDetails& details);
// "10c4:ea60", "" without both ids.
std::string UsbIdText(const PortDetails& details);

// The first USB serial adapter among the ports present, else the first port;
// "" when there is none.
std::string DefaultPortName(const std::vector<std::string>& ports);

// The port that is shown and opened: the name chosen in the settings; else,
// where ports are numbered (numberedPorts, or COM names among the ports),
// "COM" and the number; else the default port above. "" when no port is
// chosen (comPortNo 0) or none exists.
std::string EffectivePortName(const std::string& chosenName, int comPortNo, bool numberedPorts,
                              const std::vector<std::string>& ports);

// Port numbers the settings file's comPort and the port window accept.
inline constexpr int kMaxComPort = 255;
// The number of a port name "COM12"; nothing for a name that is not COM and
// digits. outOfRange tells a COM number above kMaxComPort (or 0) apart.
std::optional<int> ComNameNumber(const std::string& name, bool* outOfRange = nullptr);

}  // namespace halvoric
