// The command-line tool on names that are no data file it may read or write.

#include <filesystem>

#include "e2e/cli_doc.h"
#include "e2e/cli_runner.h"
#include "engine/document/datafile.h"

namespace halvoric::e2e {
namespace {

namespace fs = std::filesystem;

using CliSharedFiles = ScratchTest;

TEST_F(CliSharedFiles, ADataFileNameWithoutDatIsRefusedBeforeAnythingIsRead) {
    ASSERT_EQ(Cli({"new", "-o", path("radio.dat")}).status, 0);
    fs::copy_file(path("radio.dat"), path("radio.bak"));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"info", path("radio.bak")},
          std::vector<std::string>{"diff", path("radio.dat"), path("radio.bak")},
          std::vector<std::string>{"set", path("radio.bak"), "-o", path("out.dat"),
                                   "Opt.BeepTone=on"}}) {
        const RunResult r = Cli(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(r.err, "halvoric-cli: " + path("radio.bak") +
                             ": a data file name must end in .dat (its channel file is the same "
                             "name ending in .fre)\n")
            << args[0];
    }
    // Upper case is a data file name too, with its channel file in upper case.
    ASSERT_EQ(Cli({"new", "-o", path("LOUD.DAT")}).status, 0);
    EXPECT_TRUE(fs::exists(path("LOUD.FRE")));
    EXPECT_EQ(Cli({"info", path("LOUD.DAT")}).status, 0);
    EXPECT_FALSE(fs::exists(path("out.dat")));
}

}  // namespace
}  // namespace halvoric::e2e
