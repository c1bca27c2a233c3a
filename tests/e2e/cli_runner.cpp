/*
 * Starts the built programs as child processes, waits on them under a time limit, and provides the
 * file and scratch-folder helpers the end-to-end tests share. RunProgram first creates two
 * temporary files. StartProgram then spawns the program with stdin from /dev/null and with stdout
 * and stderr on those files, and WaitForExit polls until it ends or kills it at the limit; the
 * files are then read back and removed. EnvironmentWith and ArgvOf build the null-terminated
 * arrays posix_spawn takes, which point into strings the caller keeps alive. ScratchTest gives
 * each test its own temporary folder and points XDG_DATA_HOME into it, and every later child
 * inherits that through environ.
 */
#include "e2e/cli_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

extern char** environ;

namespace halvoric::e2e {

// Each pointer aims at a string inside store, so store must stay unchanged until the spawn. The
// trailing nullptr ends the array, as posix_spawn requires.
std::vector<char*> ArgvOf(std::vector<std::string>& store) {
    std::vector<char*> argv;
    for (auto& a : store) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    return argv;
}

int WaitWithLimit(pid_t pid, int limitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    int wstatus = 0;
    // Polls every millisecond without blocking; a result of 0 means the child is still running.
    while (waitpid(pid, &wstatus, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // Killed past the deadline, then waited on once more, so the child is reaped and its
            // status records the signal.
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            ADD_FAILURE() << "process " << pid << " ran past its limit of " << limitMs << " ms";
            return wstatus;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return wstatus;
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
    // Extras come first. An inherited entry is dropped when an extra sets the same name.
    std::vector<std::string> env = extra;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // The name keeps its '=', so only an extra for exactly that name drops the entry. An extra
        // LANGUAGE=x does not drop LANG=en, and LANG=C does not drop LANGUAGE=fr.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& x : extra) {
            replaced = replaced || x.rfind(name, 0) == 0;
        }
        if (!replaced) {
            env.push_back(entry);
        }
    }
    return env;
}

int WaitForExit(pid_t pid, const std::string& what, int limitMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    int wstatus = 0;
    pid_t done = 0;
    // Checks every 5 ms until the child ends or the deadline passes.
    while ((done = waitpid(pid, &wstatus, WNOHANG)) == 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &wstatus, 0);
        // The limit is reported in whole seconds, so 60000 ms prints as 60 s.
        ADD_FAILURE() << what << " was still running after " << limitMs / 1000
                      << " s and has been killed";
        return -1;
    }
    // Only a normal exit gives its exit code. A child ended by a signal, or a waitpid error (done
    // == -1), gives -1.
    return done == pid && WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
}

pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& extraEnv, int outFd, int errFd) {
    // The program path also serves as argv[0].
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv = ArgvOf(argStore);
    // argv and env point into argStore and envStore, so both must live until posix_spawn returns.
    std::vector<std::string> envStore = EnvironmentWith(extraEnv);
    std::vector<char*> env = ArgvOf(envStore);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads stdin from /dev/null, so a program that reads input meets end of file at
    // once instead of waiting.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    pid_t pid = 0;
    // posix_spawn takes program as a path, with no PATH search, and reports failure through its
    // return value, not errno.
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& extraEnv, int limitMs) {
    // Output goes to files rather than pipes, so a chatty program never blocks.
    char outName[] = "/tmp/halvoric-e2e-out-XXXXXX";
    char errName[] = "/tmp/halvoric-e2e-err-XXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    RunResult result;
    if (outFd < 0 || errFd < 0) {
        ADD_FAILURE() << "cannot create output files";
        return result;
    }
    const pid_t pid = StartProgram(program, args, extraEnv, outFd, errFd);
    // The child holds its own copies of the descriptors, so the parent closes its copies at once.
    // Output is read by file name after the wait.
    close(outFd);
    close(errFd);
    if (pid > 0) {
        std::string what = program;
        for (const std::string& a : args) {
            what += " " + a;
        }
        result.status = WaitForExit(pid, what, limitMs);
    } else {
        ADD_FAILURE() << "cannot start " << program;
    }
    // Read only after the child has ended or been killed, so the files are complete.
    result.out = ReadFile(outName);
    result.err = ReadFile(errName);
    unlink(outName);
    unlink(errName);
    return result;
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    // Copies the whole file. A file that cannot be opened gives an empty string.
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::filesystem::path& p, const std::string& data) {
    // Any earlier contents of the file are replaced.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << data;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    // Splits on '\n' only. A final newline adds no empty line, and any '\r' stays in its line.
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

void ScratchTest::SetUp() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("halvoric-e2e-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    // Every program a test starts keeps its radio history here, never in the
    // user's own data folder.
    ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
}

void ScratchTest::TearDown() {
    std::error_code ec;
    // The error_code form reports failure in ec instead of throwing, so a folder that cannot be
    // removed does not fail the test.
    std::filesystem::remove_all(dir_, ec);
}

}  // namespace halvoric::e2e
