// The windowed program itself, started once as a user starts it with every
// option, on a copy of the installed tree whose settings (over 1 MiB) it may
// write, and ended the way a session logout ends it.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "e2e/cli_runner.h"

namespace halvoric::e2e {
namespace {

namespace fs = std::filesystem;

class WindowedStartTest : public ScratchTest {};

// Waits until done() or limitMs have passed.
template <typename F>
bool WaitUntil(F done, int limitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST_F(WindowedStartTest, StartsWithItsOptionsAndClosesLikeTheCloseButtonOnTerminate) {
    const fs::path tree = dir_ / "VEX_Halvoric";
    // The installed tree without the other programs, its settings as shipped
    // (the build folder's own may have been used since).
    const fs::path installed(build::kRootDir);
    const fs::path shipped(build::kDataDir);
    fs::create_directories(tree / "V100");
    fs::create_directories(tree / "language");
    fs::copy_file(shipped / "language" / "mysetup.ini", tree / "language" / "mysetup.ini");
    fs::copy_file(shipped / "Version.ini", tree / "Version.ini");
    for (const char* part : {"halvoric", "Init", "PIC"}) {
        fs::copy(installed / "V100" / part, tree / "V100" / part, fs::copy_options::recursive);
    }
    const fs::path settings = tree / "language" / "mysetup.ini";
    ASSERT_NE(ReadFile(settings).find("IsFirstRun=1"), std::string::npos)
        << "the installed settings start as a first run";
    // Another tool's section of over 1 MiB before ours: the start's write keeps it.
    std::string foreign = "[history]\r\n";
    for (int i = 0; foreign.size() < (3u << 19); ++i) {
        foreign += "entry" + std::to_string(i) + "=" + std::string(40, 'x') + "\r\n";
    }
    WriteFile(settings, foreign + ReadFile(settings));
    const fs::path userStore = dir_ / "config" / "VEX_Halvoric" / "VEX_Halvoric.conf";

    const int outFd = open(path("out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errFd = open(path("err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(outFd, 0);
    ASSERT_GE(errFd, 0);
    const pid_t pid =
        StartProgram((tree / "V100" / "halvoric").string(),
                     {"--port", "/dev/ttyUSB7", "--lang", "zh", "--batch-write"},
                     {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + (dir_ / "config").string(),
                      "HOME=" + dir_.string(), "LANG=en_US.UTF-8", "LC_ALL=en_US.UTF-8"},
                     outFd, errFd);
    close(outFd);
    close(errFd);
    ASSERT_GT(pid, 0) << "cannot start the windowed program";

    // Start-up ends the first run in the settings file; the window follows.
    const bool started = WaitUntil(
        [&] { return ReadFile(settings).find("IsFirstRun=0") != std::string::npos; }, 30000);
    EXPECT_TRUE(started) << "no start-up within 30 s; stderr: " << ReadFile(path("err.txt"));
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitForExit(pid, "halvoric after SIGTERM", 30000), 0)
        << "stderr: " << ReadFile(path("err.txt"));

    // Closed through the main window: its position is kept for the next start.
    const std::string stored = ReadFile(userStore);
    EXPECT_NE(stored.find("MainLeft="), std::string::npos) << stored;
    EXPECT_NE(stored.find("MainWidth="), std::string::npos) << stored;
    // The options hold for this run only: the user's choices stay as they were.
    const std::string whole = ReadFile(settings);
    ASSERT_TRUE(whole.compare(0, foreign.size(), foreign) == 0)
        << "the foreign section lost; the file holds " << whole.size() << " bytes";
    const std::string after = whole.substr(foreign.size());
    EXPECT_NE(after.find("CurrentLanguage=1"), std::string::npos) << after;
    EXPECT_EQ(after.find("portName"), std::string::npos) << after;
    EXPECT_EQ(after.find("ttyUSB7"), std::string::npos) << after;
    EXPECT_EQ(after.find("[history]"), std::string::npos) << after;
}

// --version and --help answer on a machine with no display at all (a server,
// a package check over ssh), where the window system cannot be reached.
TEST_F(WindowedStartTest, VersionAndHelpNeedNoDisplay) {
    const std::vector<std::string> noDisplay{"QT_QPA_PLATFORM=xcb", "DISPLAY=", "WAYLAND_DISPLAY="};
    const RunResult cli = RunProgram(CliPath(), {"--version"});
    ASSERT_EQ(cli.out.rfind("halvoric-cli ", 0), 0u) << cli.out;
    const std::string version = cli.out.substr(std::string("halvoric-cli ").size());

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, {"--lang", "zh", "--version"}}) {
        const RunResult r = RunProgram(WindowedPath(), args, noDisplay);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "halvoric " + version) << "like the other two programs";
    }
    for (const char* help : {"--help", "-h", "--help-all"}) {
        const RunResult r = RunProgram(WindowedPath(), {help}, noDisplay);
        EXPECT_EQ(r.status, 0) << r.err;
        for (const char* option :
             {"--port <DEVICE>", "--lang <en|zh>", "--batch-write", "--version"}) {
            EXPECT_NE(r.out.find(option), std::string::npos) << option << " in\n" << r.out;
        }
        EXPECT_NE(r.out.find("halvoric"), std::string::npos) << r.out;
    }
    // Without --help or --version it does need the display, and says so.
    const RunResult start = RunProgram(WindowedPath(), {"--lang", "zh"}, noDisplay);
    EXPECT_NE(start.status, 0);
}

}  // namespace
}  // namespace halvoric::e2e
