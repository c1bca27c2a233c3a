#include <algorithm>
#include <exception>
#include <iostream>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_set.h"
#include "app/cli/cli_support.h"

namespace halvoric::cli {

namespace {

struct Command {
    int (*run)(const Args&);
    CommandSpec spec;
    std::string usage;
};

// In the order the help lists them.
const std::vector<std::pair<std::string, Command>>& Commands() {
    static const std::vector<std::pair<std::string, Command>> commands = {
        {"new",
         {CmdNew,
          {{"-o"}, {}},
          "halvoric-cli new -o FILE.dat\n"
          "  Writes the built-in default document (no template) and its channel file.\n"}},
        {"info",
         {CmdInfo,
          {},
          "halvoric-cli info FILE.dat\n"
          "  Band, groups in use with their channel counts, weather channels in use\n"
          "  and valid tone sequences.\n"}},
        {"dump",
         {CmdDump,
          {},
          "halvoric-cli dump FILE.dat\n"
          "  The whole document as JSON on standard output.\n"}},
        {"export",
         {CmdExport,
          {{"-o", "--format", "--band", "--group", "--plan"}, {}},
          "halvoric-cli export FILE.dat -o channels.csv [--plan NAME]\n"
          "  The channels of both bands, all groups and the emergency channels as CSV;\n"
          "  --plan adds a column Plan with the plan channel of each frequency.\n"
          "halvoric-cli export FILE.dat --format chirp [--band CB|HF --group A..L] -o out.csv\n"
          "  One group (default: the current one) as a CHIRP-format CSV file: Location\n"
          "  the channel number, Name like CB-A-05, the tone squelch as Tone/DTCS columns,\n"
          "  REP as Duplex (Offset 0: the radio applies its own shift).\n"}},
        {"import",
         {CmdImport,
          {{"--into", "-o", "--band", "--group"}, {}},
          "halvoric-cli import channels.csv --into FILE.dat -o OUT.dat\n"
          "  Groups named in the CSV get exactly its rows, in its order; other groups\n"
          "  stay as they are. A refused row is reported with its line number and\n"
          "  nothing is written.\n"
          "halvoric-cli import chirp.csv --band CB|HF --group A..L --into FILE.dat -o OUT.dat\n"
          "  A CHIRP-format file (known by its header): the group gets exactly its rows.\n"
          "  Location is the channel number (1..40), Tone/TSQL/DTCS the tone squelch,\n"
          "  Duplex + or - the REP shift; Offset is ignored (the radio fixes its shift).\n"
          "  Every refused row is reported with its line and reason; nothing is written.\n"
          "  Names, modes, power and comments are dropped, with a note.\n"}},
        {"print",
         {CmdPrint,
          {{"-o", "--paper", "--plan"}, {}},
          "halvoric-cli print FILE.dat -o card.pdf [--lang en|zh] [--paper a4|letter]\n"
          "                   [--plan NAME]\n"
          "  The channel card of the file as PDF (default A4), as File > Print prints it:\n"
          "  per band the groups in use with their channels, the emergency and weather\n"
          "  channels and the main options, in the language of --lang; --plan adds the\n"
          "  plan channel of each frequency.\n"}},
        {"plans",
         {CmdPlans,
          {{}, {"--json", "--names"}},
          "halvoric-cli plans [--json | --names]\n"
          "  The channel plans: name, channels, the band that holds them and the public\n"
          "  source, or why the radio cannot hold them. Installed ones come from the\n"
          "  program's folder plans/, the user's own from\n"
          "  $XDG_DATA_HOME/VEX_Halvoric/VEX_Halvoric/plans (~/.local/share/...); a bad\n"
          "  line is reported on standard error by file and line and left out.\n"
          "  --names: one plan name a line.\n"}},
        {"fill",
         {CmdFill,
          {{"-o", "--plan", "--band", "--group", "--channels", "--row"}, {}},
          "halvoric-cli fill FILE.dat --plan NAME --band CB|HF --group A..L\n"
          "                  [--channels FROM-TO] [--row N] -o OUT.dat\n"
          "  Fills rows N, N+1, ... (default 1) of the group with the plan's channels\n"
          "  FROM to TO (default: from the first, as many as fit), each with its\n"
          "  frequency and the REP and TSQ the plan gives, as Edit > Fill from Channel\n"
          "  Plan does. A channel outside the band or off the 5 kHz step, or past row\n"
          "  40, is refused with exit status 2 and nothing is written.\n"}},
        {"image",
         {CmdImage,
          {{"-o", "--base"}, {"--decode"}},
          "halvoric-cli image FILE.dat -o radio.img\n"
          "  The 16 384-byte memory image exactly as a write to the radio sends it.\n"
          "halvoric-cli image --decode radio.img [--base FILE.dat] -o OUT.dat\n"
          "  Decodes an image into the base document (default: the built-in document)\n"
          "  as a completed read does, and saves it.\n"}},
        {"set",
         {CmdSet,
          {{"-o"}, {}},
          "halvoric-cli set FILE.dat [-o OUT.dat] KEY=VALUE...\n"
          "  Applies the edits in order, each as the window applies the same entry,\n"
          "  then saves to OUT.dat (default: FILE.dat in place). Prints one line per\n"
          "  key: what the window now shows and the stored value. An unknown key or a\n"
          "  value the window could not take is reported; nothing is written.\n" +
              SetKeyHelp()}},
        {"diff",
         {CmdDiff,
          {{}, {"--json"}},
          "halvoric-cli diff A.dat B.dat [--json]\n"
          "  Every difference from A to B, one line per field as the Compare window\n"
          "  lists it (\"CB A 5 frequency 27.1250 → 27.1350\", \"CB B 12 added\");\n"
          "  --json for scripts. Exit status 0 when equal, 1 when they differ.\n"}},
        {"tone",
         {CmdTone,
          {{"-o", "--seq", "--rate"}, {}},
          "halvoric-cli tone FILE.dat --seq N -o tone.wav [--rate 48000]\n"
          "  Writes what Play in the roger-beep window sounds for sequence N (1..8) as\n"
          "  a 16-bit mono WAV file (rate 8000..192000 Hz). A sequence that repeats\n"
          "  without end gives 256 plays. Exit status 1 when the sequence has no step\n"
          "  with a length or its Recycle Times is Off; nothing is written then.\n"}},
        {"ports",
         {CmdPorts,
          {{}, {"--json"}},
          "halvoric-cli ports [--json]\n"
          "  The serial ports of this system, one a line, each with what the system\n"
          "  knows of it (description, maker, serial number, USB id) as the port\n"
          "  window lists them; --json for scripts.\n"}},
        {"read",
         {CmdRead,
          {{"--port", "-o", "--base", "--retries", "--trace"}, {"--no-history"}},
          "halvoric-cli read [--port DEVICE] -o OUT.dat [--base FILE.dat] [--retries N]\n"
          "                  [--trace FILE] [--no-history]\n"
          "  Reads the radio into the base document (default: the document a fresh\n"
          "  start has) and saves it; nothing is written unless the read completed.\n"
          "  Without --port, the port of the settings file. The read is also kept in\n"
          "  the radio history unless --no-history (see history).\n"}},
        {"write",
         {CmdWrite,
          {{"--port", "--count", "--retries", "--trace"}, {"--no-history"}},
          "halvoric-cli write [--port DEVICE] FILE.dat [--count N] [--retries N]\n"
          "                   [--trace FILE] [--no-history]\n"
          "  Writes the file to the radio; --count N writes N radios one after another\n"
          "  on one cable. Without --port, the port of the settings file. A completed\n"
          "  write is kept in the radio history unless --no-history.\n"}},
        {"history",
         {CmdHistory,
          {{"--open", "-o"}, {"--json"}},
          "halvoric-cli history [--json]\n"
          "  The radio history, newest first: every completed read and write, numbered,\n"
          "  with its date, operation, model, firmware and groups in use. It lives in\n"
          "  $XDG_DATA_HOME/VEX_Halvoric/VEX_Halvoric/history (~/.local/share/...);\n"
          "  the newest 200 are kept and the first read of each model always\n"
          "  (settings file, section [history]: enabled=0 turns it off, keep=N).\n"
          "halvoric-cli history --open N -o OUT.dat\n"
          "  Saves entry N (1 = newest) as a data file of its own.\n"}},
    };
    return commands;
}

const char* const kCommonHelp =
    "Options of every command:\n"
    "  --help       this text\n"
    "  --version    the program's version (on its own: halvoric-cli --version)\n"
    "  --lang en|zh language of the program's messages (default en)\n"
    "Exit status: 0 success, 1 operation failed or cancelled (diff: documents differ),\n"
    "2 bad arguments or files.\n";

void PrintUsage(std::ostream& out) {
    out << "Usage: halvoric-cli COMMAND [ARGUMENTS]\n\nCommands:\n";
    for (const auto& [name, cmd] : Commands()) {
        out << cmd.usage;
    }
    out << '\n' << kCommonHelp;
}

}  // namespace

int Run(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "halvoric-cli " HALVORIC_VERSION "\n";
        return kExitOk;
    }
    // Not in the help: the shell completion asks for the keys of set.
    if (argc == 2 && std::string_view(argv[1]) == "--list-keys") {
        for (const std::string& key : SetKeyNames()) {
            std::cout << key << '\n';
        }
        return kExitOk;
    }
    try {
        std::map<std::string, CommandSpec> specs;
        for (const auto& [name, cmd] : Commands()) {
            specs[name] = cmd.spec;
        }
        Args args = ParseArgs(argc, argv, specs);
        if (args.command.empty()) {
            PrintUsage(args.help ? std::cout : std::cerr);
            return args.help ? kExitOk : kExitBadInput;
        }
        // The parser has refused every name that is not listed.
        const auto& commands = Commands();
        const Command& cmd = std::find_if(commands.begin(), commands.end(), [&](const auto& c) {
                                 return c.first == args.command;
                             })->second;
        if (args.help) {
            std::cout << "Usage: " << cmd.usage << '\n' << kCommonHelp;
            return kExitOk;
        }
        return cmd.run(args);
    } catch (const CliExit& e) {
        return e.code;
    } catch (const std::exception& e) {
        std::cerr << "halvoric-cli: " << e.what() << '\n';
        return kExitBadInput;
    } catch (...) {
        std::cerr << "halvoric-cli: unexpected failure\n";
        return kExitBadInput;
    }
}

}  // namespace halvoric::cli
