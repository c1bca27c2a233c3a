#pragma once

// Which serial port the program means when the settings name none by name:
// the rule the port window, the status bar, the serial adapter and the
// command-line tool share.

#include <string>
#include <vector>

namespace halvoric {

// The first USB serial adapter among the ports present, else the first port;
// "" when there is none.
std::string DefaultPortName(const std::vector<std::string>& ports);

// The port that is shown and opened: the name chosen in the settings; else,
// where ports are numbered (numberedPorts, or COM names among the ports),
// "COM" and the number; else the default port above. "" when no port is
// chosen (comPortNo 0) or none exists.
std::string EffectivePortName(const std::string& chosenName, int comPortNo, bool numberedPorts,
                              const std::vector<std::string>& ports);

}  // namespace halvoric
