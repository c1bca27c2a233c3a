#pragma once

// Command line of halvoric-sim.

#include <string>

#include "engine/sim/sim_radio.h"

namespace halvoric::sim {

struct SimOptions {
    std::string imagePath;  // 16 384-byte memory to start from
    std::string savePath;   // memory written here on exit
    std::string model = "Halvori";
    std::string firmware = "V100";
    int flags = 0x03;
    bool pace = false;
    bool help = false;
    bool version = false;
    SimFaults faults;
};

// False with a one-line message when the command line is not understood.
bool ParseSimOptions(int argc, char** argv, SimOptions& options, std::string& error);
const char* SimUsage();

}  // namespace halvoric::sim
