#include "app/cli/cli_commands.h"
#include "app/cli/cli_support.h"

namespace halvoric::cli {
int CmdRead(const Args&) { Fail("TEMP"); }
int CmdWrite(const Args&) { Fail("TEMP"); }
}
