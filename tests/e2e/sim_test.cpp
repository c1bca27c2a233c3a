// halvoric-sim as a process on its pseudo-terminal: its memory file in and
// out, its identity options, a client that reopens the line, each fault
// option on the request it names, and a refused command line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/cli_runner.h"
#include "e2e/sim_process.h"
#include "engine/link/frames.h"
#include "engine/link/image.h"

namespace halvoric::e2e {
namespace {

constexpr int kSilenceMs = 200;

std::string PatternImage() {
    std::string image(kImageSize, '\0');
    for (std::size_t a = 0; a < image.size(); ++a) {
        image[a] = static_cast<char>((a * 7 + a / 256) & 0xFF);
    }
    return image;
}

Bytes BlockOf(const std::string& image, int address) {
    return Bytes(image.begin() + address, image.begin() + address + 16);
}

using SimTest = ScratchTest;

TEST_F(SimTest, ServesItsImageKeepsWritesAcrossReopeningAndSavesOnInterrupt) {
    std::string image = PatternImage();
    WriteFile(path("in.img"), image);
    SimProcess sim({"--image", path("in.img"), "--save", path("out.img"), "--model", "Other",
                    "--firmware", "V200", "--flags", "1"});
    ASSERT_FALSE(sim.device().empty());

    const Bytes written(16, 0xA5);
    {
        PtyClient pc(sim.device());
        ASSERT_TRUE(pc.isOpen());
        EXPECT_EQ(pc.exchange(ProgramFrame(), 3), ProgramReply());
        EXPECT_EQ(pc.exchange(IdentRequestFrame(), 16), IdentReply("Other", "V200", 1));
        const Bytes block = BlockOf(image, 0x0100);
        EXPECT_EQ(pc.exchange(ReadRequestFrame(0x0100, 16), 22),
                  DataFrame(0x0100, block.data(), 16));
        EXPECT_EQ(pc.exchange(DataFrame(0x3F30, written.data(), 16), 1), Bytes{kAck});
    }
    {
        // A second open of the same device, as a user running the next command.
        PtyClient pc(sim.device());
        ASSERT_TRUE(pc.isOpen());
        EXPECT_EQ(pc.exchange(ProgramFrame(), 3), ProgramReply());
        EXPECT_EQ(pc.exchange(ReadRequestFrame(0x3F30, 16), 22),
                  DataFrame(0x3F30, written.data(), 16));
        EXPECT_EQ(pc.exchange(EndFrame(), 1), Bytes{kAck});
    }
    EXPECT_EQ(sim.stop(SIGINT), 0);
    std::copy(written.begin(), written.end(), image.begin() + 0x3F30);
    EXPECT_EQ(ReadFile(path("out.img")), image);
}

TEST_F(SimTest, WithoutImageHoldsTheDefaultDocumentAWriteWouldSend) {
    ASSERT_EQ(Cli({"new", "-o", path("new.dat")}).status, 0);
    ASSERT_EQ(Cli({"image", path("new.dat"), "-o", path("new.img")}).status, 0);
    const std::string expected = ReadFile(path("new.img"));
    ASSERT_EQ(expected.size(), kImageSize);

    SimProcess sim({"--save", path("out.img")});
    ASSERT_FALSE(sim.device().empty());
    EXPECT_EQ(sim.stop(), 0);
    EXPECT_EQ(ReadFile(path("out.img")), expected);
}

// What the radio sends back to one request.
enum class Reply { Normal, None, Damaged, Stray };

struct FaultCase {
    std::vector<std::string> args;
    // Requests 3 (read 0x0000), 4 (END) and 5 (PROGRAM); before request 4
    // the client waits pauseMs.
    Reply read;
    Reply end;
    Reply program;
    int pauseMs = 0;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    for (const std::string& a : c.args) {
        *os << a << ' ';
    }
}

class SimFaultTest : public ScratchTest, public ::testing::WithParamInterface<FaultCase> {};

// got is the reply kind expects instead of the normal one.
void ExpectReply(Reply kind, const Bytes& normal, const Bytes& got) {
    switch (kind) {
        case Reply::Normal:
            EXPECT_EQ(got, normal);
            break;
        case Reply::None:
            EXPECT_TRUE(got.empty()) << got.size() << " bytes";
            break;
        case Reply::Stray: {
            Bytes withStray{0xFF};
            withStray.insert(withStray.end(), normal.begin(), normal.end());
            EXPECT_EQ(got, withStray);
            break;
        }
        case Reply::Damaged:
            EXPECT_EQ(got.size(), normal.size());
            EXPECT_NE(got, normal);
            if (normal.size() > 3) {
                EXPECT_FALSE(ChecksumOk(got));
            }
            break;
    }
}

TEST_P(SimFaultTest, ActsOnTheRequestItNames) {
    const FaultCase& c = GetParam();
    const std::string image = PatternImage();
    WriteFile(path("in.img"), image);
    std::vector<std::string> args{"--image", path("in.img")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SimProcess sim(args);
    ASSERT_FALSE(sim.device().empty());
    PtyClient pc(sim.device());
    ASSERT_TRUE(pc.isOpen());
    ASSERT_EQ(pc.exchange(ProgramFrame(), 3), ProgramReply());
    ASSERT_EQ(pc.exchange(IdentRequestFrame(), 16), IdentReply("Halvori", "V100", 3));

    // Silence is waited for briefly; a reply with a stray byte is one longer.
    const auto send = [&pc](const Bytes& frame, Reply kind, std::size_t size) {
        return pc.exchange(frame, kind == Reply::Stray ? size + 1 : size,
                           kind == Reply::None ? kSilenceMs : 1000);
    };
    const Bytes block = BlockOf(image, 0);
    ExpectReply(c.read, DataFrame(0, block.data(), 16), send(ReadRequestFrame(0, 16), c.read, 22));
    if (c.pauseMs > 0) {
        usleep(static_cast<useconds_t>(c.pauseMs) * 1000);
    }
    ExpectReply(c.end, Bytes{kAck}, send(EndFrame(), c.end, 1));
    ExpectReply(c.program, ProgramReply(), send(ProgramFrame(), c.program, 3));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SimFaultTest,
    ::testing::Values(
        FaultCase{{}, Reply::Normal, Reply::Normal, Reply::Normal},
        FaultCase{{"--drop", "3"}, Reply::None, Reply::Normal, Reply::Normal},
        FaultCase{{"--corrupt", "3"}, Reply::Damaged, Reply::Normal, Reply::Normal},
        FaultCase{{"--corrupt=4"}, Reply::Normal, Reply::Damaged, Reply::Normal},
        FaultCase{{"--stray", "4"}, Reply::Normal, Reply::Stray, Reply::Normal},
        FaultCase{{"--silent-from", "3"}, Reply::None, Reply::None, Reply::None},
        FaultCase{{"--silent-from", "3", "--silent-for", "400"},
                  Reply::None,
                  Reply::Normal,
                  Reply::Normal,
                  600},
        FaultCase{{"--silent-after-end", "60000"}, Reply::Normal, Reply::Normal, Reply::None}));

TEST_F(SimTest, RefusesABadCommandLineWithoutOpeningALine) {
    WriteFile(path("short.img"), std::string(100, '\0'));
    const std::vector<std::vector<std::string>> bad = {
        {"--drop"},
        {"--drop", "0"},
        {"--flags", "256"},
        {"--corrupt", "3x"},
        {"--silent-for", "100"},
        {"--pace=1"},
        {"--frobnicate"},
        {"--image", path("short.img")},
        {"--image", path("missing.img")},
    };
    for (const auto& args : bad) {
        const RunResult r = RunProgram(SimPath(), args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_TRUE(r.out.empty()) << args[0] << ": " << r.out;
        EXPECT_NE(r.err.find("halvoric-sim: "), std::string::npos) << args[0];
    }
}

}  // namespace
}  // namespace halvoric::e2e
