// ports: the serial ports of this system, named as the port window names them.

#include <iostream>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_support.h"
#include "serial/PortList.h"

namespace halvoric::cli {

int CmdPorts(const Args& args) {
    if (!args.positional.empty()) {
        Fail("halvoric-cli ports: takes no file (try --help)");
    }
    const auto ports = DescribePorts(SystemPortLister(), SystemPortDescriber());
    std::cout << (args.has("--json") ? PortListJson(ports) : PortListText(ports));
    return kExitOk;
}

}  // namespace halvoric::cli
