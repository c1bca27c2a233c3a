#include "app/sim/pty_port.h"

#include <fcntl.h>
#include <poll.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <utility>

namespace halvoric::sim {

namespace {

// One start bit, eight data bits, one stop bit at 9600 baud.
constexpr int64_t kByteNs = 10 * int64_t{1'000'000'000} / 9600;
// A client that sends without reading must not make the radio hoard replies.
constexpr std::size_t kMaxPending = 1 << 16;

std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

void CloseFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

}  // namespace

PtyPort::~PtyPort() {
    CloseFd(slave_);
    CloseFd(master_);
}

bool PtyPort::open(std::string& error) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) {
        error = SystemError("posix_openpt");
        return false;
    }
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        error = SystemError("grantpt/unlockpt");
        return false;
    }
    const char* name = ::ptsname(master_);
    if (name == nullptr) {
        error = SystemError("ptsname");
        return false;
    }
    path_ = name;
    slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
    if (slave_ < 0) {
        error = SystemError(path_.c_str());
        return false;
    }
    termios tio{};
    if (::tcgetattr(slave_, &tio) != 0) {
        error = SystemError("tcgetattr");
        return false;
    }
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~static_cast<tcflag_t>(HUPCL);
    if (::tcsetattr(slave_, TCSANOW, &tio) != 0) {
        error = SystemError("tcsetattr");
        return false;
    }
#ifdef __linux__
    // Paced bytes leave on a timer; the default 50 us slack would add up.
    ::prctl(PR_SET_TIMERSLACK, 1UL);
#endif
    const int fl = ::fcntl(master_, F_GETFL);
    if (fl < 0 || ::fcntl(master_, F_SETFL, fl | O_NONBLOCK) != 0) {
        error = SystemError("fcntl");
        return false;
    }
    return true;
}

namespace {

// What the radio sends back, and when each byte is on the line.
struct Outgoing {
    Bytes ready;                                    // may be written now
    std::deque<std::pair<int64_t, uint8_t>> paced;  // (time it is on the line, byte)
    int64_t rxLineFreeNs = 0;
    int64_t txLineFreeNs = 0;

    void release(int64_t nowNs) {
        while (!paced.empty() && paced.front().first <= nowNs) {
            ready.push_back(paced.front().second);
            paced.pop_front();
        }
        if (ready.size() > kMaxPending) {
            ready.erase(ready.begin(), ready.end() - static_cast<std::ptrdiff_t>(kMaxPending));
        }
    }

    // Hands received bytes to the radio and queues its reply.
    void receive(SimRadio& radio, const uint8_t* bytes, std::size_t n, int64_t arrivedNs,
                 bool pace) {
        if (!pace) {
            const Bytes reply = radio.receive(bytes, n, arrivedNs / 1'000'000);
            if (radio.replyDelayMs() > 0) {
                const int64_t at = arrivedNs + radio.replyDelayMs() * 1'000'000;
                for (const uint8_t b : reply) {
                    paced.emplace_back(at, b);
                }
            } else {
                ready.insert(ready.end(), reply.begin(), reply.end());
            }
            return;
        }
        // The bytes came at once through the terminal; on a cable each one
        // takes its time, and the reply starts only after the request ended.
        for (std::size_t i = 0; i < n; ++i) {
            rxLineFreeNs = std::max(rxLineFreeNs, arrivedNs) + kByteNs;
            const Bytes reply = radio.receive(&bytes[i], 1, rxLineFreeNs / 1'000'000);
            int64_t at = std::max(rxLineFreeNs, txLineFreeNs) + radio.replyDelayMs() * 1'000'000;
            for (const uint8_t b : reply) {
                at += kByteNs;
                paced.emplace_back(at, b);
            }
            txLineFreeNs = at;
        }
    }
};

}  // namespace

bool PtyPort::serve(SimRadio& radio, bool pace, int stopFd, std::string& error) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto nowNs = [&start]() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
    };

    Outgoing out;
    uint8_t buf[4096];
    for (;;) {
        out.release(nowNs());
        Bytes& ready = out.ready;
        if (!ready.empty()) {
            const ssize_t n = ::write(master_, ready.data(), ready.size());
            if (n > 0) {
                ready.erase(ready.begin(), ready.begin() + n);
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                error = SystemError("write");
                return false;
            }
        }

        pollfd fds[2] = {{master_, static_cast<short>(POLLIN | (ready.empty() ? 0 : POLLOUT)), 0},
                         {stopFd, POLLIN, 0}};
        timespec wait{};
        timespec* timeout = nullptr;
        if (!out.paced.empty()) {
            const int64_t ns = std::max<int64_t>(0, out.paced.front().first - nowNs());
            wait.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
            wait.tv_nsec = static_cast<long>(ns % 1'000'000'000);
            timeout = &wait;
        }
        if (::ppoll(fds, 2, timeout, nullptr) < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = SystemError("poll");
            return false;
        }
        if (fds[1].revents != 0) {
            return true;
        }
        if ((fds[0].revents & (POLLERR | POLLNVAL)) != 0) {
            error = "the pseudo-terminal failed";
            return false;
        }
        if ((fds[0].revents & POLLIN) == 0) {
            continue;
        }
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) {
                continue;
            }
            error = SystemError("read");
            return false;
        }
        out.receive(radio, buf, static_cast<std::size_t>(n), nowNs(), pace);
    }
}

}  // namespace halvoric::sim
