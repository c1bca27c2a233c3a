#include "e2e/sim_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "e2e/cli_runner.h"

extern char** environ;

namespace halvoric::e2e {

SimProcess::SimProcess(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return;
    }
    std::vector<std::string> argStore{SimPath()};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv = ArgvOf(argStore);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const int rc = posix_spawn(&pid_, argStore[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    out_ = pipeFds[0];
    if (rc != 0) {
        pid_ = -1;
        return;
    }
    std::string line;
    char c = 0;
    pollfd p{out_, POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&p, 1, 5000) > 0 &&
           read(out_, &c, 1) == 1) {
        line += c;
    }
    const std::string prefix = "device: ";
    if (line.rfind(prefix, 0) == 0 && line.back() == '\n') {
        device_ = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    } else {
        ADD_FAILURE() << "halvoric-sim gave no device line within 5 s (it printed \"" << line
                      << "\")";
    }
}

SimProcess::~SimProcess() {
    stop();
    if (out_ >= 0) {
        close(out_);
    }
}

int SimProcess::stop(int sig) {
    if (pid_ < 0) {
        return -1;
    }
    kill(pid_, sig);
    const pid_t pid = pid_;
    pid_ = -1;
    // Saving the memory takes milliseconds; a generous margin all the same.
    return WaitForExit(pid, "halvoric-sim after signal " + std::to_string(sig), 10000);
}

int SimProcess::terminateThenKill(int delayUs) {
    if (pid_ < 0) {
        return -1;
    }
    kill(pid_, SIGTERM);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    kill(pid_, SIGKILL);
    const int wstatus = WaitWithLimit(pid_, 20000);
    pid_ = -1;
    return wstatus;
}

PtyClient::PtyClient(const std::string& device) {
    fd_ = open(device.c_str(), O_RDWR | O_NOCTTY);
    if (fd_ < 0) {
        return;
    }
    termios tio{};
    tcgetattr(fd_, &tio);
    cfmakeraw(&tio);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    tcsetattr(fd_, TCSANOW, &tio);
    tcflush(fd_, TCIOFLUSH);
}

PtyClient::~PtyClient() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

std::vector<uint8_t> PtyClient::exchange(const std::vector<uint8_t>& frame, std::size_t want,
                                         int waitMs) {
    std::vector<uint8_t> got;
    if (write(fd_, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size())) {
        return got;
    }
    pollfd p{fd_, POLLIN, 0};
    uint8_t buf[256];
    while (got.size() < want && poll(&p, 1, waitMs) > 0) {
        const ssize_t n = read(fd_, buf, sizeof buf);
        if (n <= 0) {
            break;
        }
        got.insert(got.end(), buf, buf + n);
    }
    return got;
}

}  // namespace halvoric::e2e
