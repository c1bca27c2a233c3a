// halvoric-cli when the radio's device goes away: halvoric-sim killed in the
// middle of a write over a real pseudo-terminal, as a USB cable pulled out.
// The tool ends at once with exit status 1 and says what happened, spending
// next to no processor time on the dead port; a given-up read still sends
// END; the system's reasons come in the chosen language.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/cli_doc.h"
#include "e2e/cli_runner.h"
#include "e2e/sim_process.h"
#include "engine/text/messages.h"
#include "engine/text/texts.h"
#include "engine/text/texts_link.h"

namespace halvoric::e2e {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Processor time the process has used so far, from /proc/PID/stat.
double CpuSecondsOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string skip;
    for (int i = 3; i < 14; ++i) {
        fields >> skip;
    }
    long utime = 0;
    long stime = 0;
    fields >> utime >> stime;
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Watched {
    int status = -1;
    std::string err;
    bool acted = false;
    double secondsAfter = 0;  // from the act to the end of the program
    double cpuAfter = 0;      // processor time the program used meanwhile
};

// Runs the tool with its standard error on a pipe; once what it printed
// satisfies when, act runs (once). A program still running after a minute
// is killed and the test fails.
Watched RunAndAct(const std::vector<std::string>& args,
                  const std::function<bool(const std::string&)>& when,
                  const std::function<void()>& act) {
    Watched w;
    int errPipe[2];
    if (pipe(errPipe) != 0) {
        ADD_FAILURE() << "no pipe";
        return w;
    }
    const int devNull = open("/dev/null", O_WRONLY);
    const pid_t pid = StartProgram(CliPath(), args, {}, devNull, errPipe[1]);
    close(devNull);
    close(errPipe[1]);
    if (pid <= 0) {
        close(errPipe[0]);
        ADD_FAILURE() << "cannot start halvoric-cli";
        return w;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(kProgramTimeLimitMs);
    Clock::time_point actedAt;
    double cpuAtAct = 0;
    pollfd p{errPipe[0], POLLIN, 0};
    char buf[4096];
    while (Clock::now() < deadline) {
        if (poll(&p, 1, 100) > 0) {
            const ssize_t n = read(errPipe[0], buf, sizeof buf);
            if (n <= 0) {
                break;
            }
            w.err.append(buf, static_cast<std::size_t>(n));
        }
        if (!w.acted && when(w.err)) {
            w.acted = true;
            cpuAtAct = CpuSecondsOf(pid);
            actedAt = Clock::now();
            act();
        }
    }
    close(errPipe[0]);
    int wstatus = 0;
    rusage usage{};
    if (Clock::now() >= deadline) {
        kill(pid, SIGKILL);
        ADD_FAILURE() << "halvoric-cli was still running after a minute";
    }
    wait4(pid, &wstatus, 0, &usage);
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    w.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    if (w.acted) {
        w.secondsAfter = Seconds(Clock::now() - actedAt);
        w.cpuAfter = cpu - cpuAtAct;
    }
    return w;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct KillCase {
    const char* name;
    std::function<bool(const std::string&)> when;
    const char* radiosWritten;  // the batch's count line
    bool halfWritten;
    int historyEntries;
};

bool PastPercent(const std::string& err, int percent) {
    for (const std::string& line : Lines(err)) {
        if (!line.empty() && line.back() == '%' && std::atoi(line.c_str()) >= percent) {
            return true;
        }
    }
    return false;
}

class CliPortLost : public ScratchTest {};

TEST_F(CliPortLost, BatchEndsWithTheMessageWhenTheDeviceGoes) {
    TestDoc doc;
    doc.varied();
    doc.save(path("w.dat"));
    const KillCase cases[] = {
        {"in the middle of radio 1", [](const std::string& e) { return PastPercent(e, 30); },
         "0 of 2 radios were written completely.", true, 0},
        {"between radios", [](const std::string& e) { return Contains(e, "radio 1 of 2 written"); },
         "1 of 2 radios were written completely.", false, 1},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // After its END the radio stays silent, as one being unplugged.
        SimProcess sim({"--silent-after-end", "3000"});
        ASSERT_FALSE(sim.device().empty());
        const Watched w = RunAndAct({"write", "--port", sim.device(), path("w.dat"), "--count", "2",
                                     "--trace", path("trace.txt")},
                                    c.when, [&sim] { sim.stop(SIGKILL); });
        ASSERT_TRUE(w.acted) << w.err;
        std::cout << "[ figures  ] " << c.name << ": ended " << w.secondsAfter
                  << " s after the kill, processor " << w.cpuAfter << " s meanwhile\n";
        EXPECT_EQ(w.status, 1) << w.err;
        EXPECT_TRUE(Contains(w.err, texts::MsgPortLost.str(kEnglish))) << w.err;
        EXPECT_TRUE(Contains(w.err, c.radiosWritten)) << w.err;
        EXPECT_TRUE(Contains(w.err, texts::TxtPortLostAdviceCli.str(kEnglish))) << w.err;
        EXPECT_EQ(Contains(w.err, "The write stopped at "), c.halfWritten) << w.err;
        EXPECT_FALSE(Contains(w.err, texts::MsgWriteDone.str(kEnglish)));
        EXPECT_TRUE(Contains(ReadFile(path("trace.txt")), "device gone: "));

        const RunResult history = Cli({"history"});
        int writes = 0;
        for (const std::string& line : Lines(history.out)) {
            writes += Contains(line, "write") ? 1 : 0;
        }
        EXPECT_EQ(writes, c.historyEntries) << history.out;
        std::filesystem::remove_all(path("data"));
    }
}

TEST_F(CliPortLost, AGivenUpReadSendsEndBeforeThePortCloses) {
    // The reply to block 400 is lost and no retry is allowed.
    SimProcess sim({"--drop", "400"});
    ASSERT_FALSE(sim.device().empty());
    const RunResult r = Cli({"read", "--port", sim.device(), "-o", path("out.dat"), "--retries",
                             "0", "--trace", path("trace.txt")});
    EXPECT_EQ(r.status, 1) << r.err;
    const std::vector<std::string> trace = Lines(ReadFile(path("trace.txt")));
    std::vector<std::string> tail;
    for (const std::string& line : trace) {
        for (const char* mark : {" TX ", " RX ", " -- port closed"}) {
            if (const auto at = line.find(mark); at != std::string::npos) {
                tail.push_back(line.substr(at + 1));
            }
        }
    }
    ASSERT_GE(tail.size(), 3u);
    EXPECT_EQ(tail[tail.size() - 3], "TX 45 4E 44");
    EXPECT_EQ(tail[tail.size() - 2], "RX 06");
    EXPECT_EQ(tail.back(), "-- port closed");
    EXPECT_FALSE(std::filesystem::exists(path("out.dat")));
}

TEST_F(CliPortLost, ThePortsReasonComesInTheChosenLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"en", "the port does not exist ("},
        {"zh", "端口不存在 ("},
    };
    for (const auto& [lang, words] : cases) {
        SCOPED_TRACE(lang);
        const RunResult r =
            Cli({"read", "--port", path("no-such-port"), "-o", path("out.dat"), "--lang", lang});
        EXPECT_EQ(r.status, 1);
        const std::vector<std::string> lines = Lines(r.err);
        ASSERT_GE(lines.size(), 2u) << r.err;
        // Our words first, the system's own text after them in brackets.
        EXPECT_EQ(lines[1].rfind(path("no-such-port") + ": " + words, 0), 0u) << lines[1];
        EXPECT_EQ(lines[1].back(), ')');
    }
}

}  // namespace
}  // namespace halvoric::e2e
