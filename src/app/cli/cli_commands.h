#pragma once

// The commands of the command-line tool. Each returns the exit status or
// throws CliExit after printing why it stopped.

#include <string>

#include "app/cli/cli_args.h"

namespace halvoric::cli {

int CmdNew(const Args& args);
int CmdInfo(const Args& args);
int CmdDump(const Args& args);
int CmdExport(const Args& args);
int CmdImport(const Args& args);
int CmdImage(const Args& args);
int CmdDiff(const Args& args);
int CmdRead(const Args& args);
int CmdWrite(const Args& args);
int CmdSet(const Args& args);
int CmdTone(const Args& args);
int CmdPorts(const Args& args);
int CmdPrint(const Args& args);
int CmdHistory(const Args& args);
int CmdPlans(const Args& args);
int CmdFill(const Args& args);
// The key table of set, for its help.
std::string SetKeyHelp();

// Entry of the tool: parses the arguments and runs the command.
int Run(int argc, char** argv);

}  // namespace halvoric::cli
