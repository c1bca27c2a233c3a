#pragma once

// Runs the built command-line tool and the simulated radio as a user would,
// in a scratch folder of their own.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "build_paths.h"

namespace halvoric::e2e {

struct RunResult {
    int status = -1;  // exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// No started program may outlive this; far above what any of them needs, so
// only a program that hangs meets it, and the test then fails saying which.
inline constexpr int kProgramTimeLimitMs = 60000;

inline std::string CliPath() {
    return std::string(build::kProgramDir) + "/halvoric-cli";
}
inline std::string SimPath() {
    return std::string(build::kProgramDir) + "/halvoric-sim";
}
inline std::string WindowedPath() {
    return std::string(build::kProgramDir) + "/halvoric";
}

// Runs program with the arguments (no shell quoting needed: arguments are
// passed as they are) and collects both output streams.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& extraEnv = {},
                     int limitMs = kProgramTimeLimitMs);
// Starts program in the background with stdin from /dev/null and stdout and
// stderr on the given descriptors: its pid, or -1.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& extraEnv, int outFd, int errFd);
// Waits for pid to end, at most limitMs: the exit status, or -1 when it did not
// exit normally. A program still running then is killed and the test fails.
int WaitForExit(pid_t pid, const std::string& what, int limitMs = kProgramTimeLimitMs);
// The current environment with the NAME=value entries of extra in front.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra);
// Waits for pid at most limitMs; a process still running then is killed and
// the test fails. Gives the raw wait status.
int WaitWithLimit(pid_t pid, int limitMs = kProgramTimeLimitMs);
// An exec argument vector over store (program first); store must outlive it.
std::vector<char*> ArgvOf(std::vector<std::string>& store);
inline RunResult Cli(const std::vector<std::string>& args) {
    return RunProgram(CliPath(), args);
}

std::string ReadFile(const std::filesystem::path& p);
void WriteFile(const std::filesystem::path& p, const std::string& data);
std::vector<std::string> Lines(const std::string& text);

// A fresh folder per test, removed afterwards.
class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

}  // namespace halvoric::e2e
