// halvoric-cli tone: the WAV file of what Play sounds, and its refusals.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "e2e/cli_doc.h"
#include "e2e/cli_runner.h"

namespace halvoric::e2e {
namespace {

namespace fs = std::filesystem;

struct Wav {
    uint32_t rate = 0;
    uint16_t channels = 0, bits = 0, format = 0;
    std::vector<int16_t> samples;
};

uint32_t le(const std::string& b, std::size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

Wav ParseWav(const std::string& b) {
    Wav w;
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    w.format = static_cast<uint16_t>(le(b, 20, 2));
    w.channels = static_cast<uint16_t>(le(b, 22, 2));
    w.rate = le(b, 24, 4);
    w.bits = static_cast<uint16_t>(le(b, 34, 2));
    EXPECT_EQ(b.substr(36, 4), "data");
    const uint32_t bytes = le(b, 40, 4);
    EXPECT_EQ(bytes, b.size() - 44);
    w.samples.resize(bytes / 2);
    for (std::size_t i = 0; i < w.samples.size(); ++i) {
        w.samples[i] = static_cast<int16_t>(le(b, 44 + 2 * i, 2));
    }
    return w;
}

// Sounds and silences as (start ms, length ms, zero crossings): a sound runs
// while any sample within 1 ms is not zero.
struct Burst {
    double startMs, lengthMs;
    int crossings;
};

std::vector<Burst> Bursts(const Wav& w) {
    std::vector<Burst> out;
    const std::size_t gap = w.rate / 1000;
    std::size_t i = 0;
    const std::size_t n = w.samples.size();
    while (i < n) {
        while (i < n && w.samples[i] == 0) {
            ++i;
        }
        if (i >= n) {
            break;
        }
        std::size_t start = i;
        std::size_t last = i;
        int crossings = 0;
        int sign = 0;
        while (i < n && i - last <= gap) {
            if (w.samples[i] != 0) {
                const int s = w.samples[i] > 0 ? 1 : -1;
                crossings += sign != 0 && s != sign ? 1 : 0;
                sign = s;
                last = i;
            }
            ++i;
        }
        // The ramps start and end on a zero sample just outside the run.
        --start;
        ++last;
        out.push_back({start * 1000.0 / w.rate, (last - start + 1) * 1000.0 / w.rate, crossings});
        i = last + 1;
    }
    return out;
}

class CliTone : public ScratchTest {};

TEST_F(CliTone, WritesEveryPlayStepAndPause) {
    TestDoc d;
    d.builtIn();
    ToneSeqRec& s = d.doc().RadioData.tone(7);
    s.Step[0] = {100, 10};  // 1000 Hz 100 ms
    s.Step[1] = {0, 5};     // 50 ms silence
    s.Step[2] = {200, 0};   // skipped
    s.Step[3] = {200, 5};   // 2000 Hz 50 ms
    s.Recycle = 3;
    s.InterTime = 20;  // 200 ms
    d.save(path("t.dat"));

    auto r = Cli({"tone", path("t.dat"), "--seq", "7", "-o", path("t.wav"), "--rate", "8000"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, path("t.wav") + ": sequence 7, 3 plays, 1200 ms, 8000 Hz, 9600 samples\n");
    const Wav w = ParseWav(ReadFile(path("t.wav")));
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.rate, 8000u);
    ASSERT_EQ(w.samples.size(), 3u * 400u * 8u);
    const auto bursts = Bursts(w);
    ASSERT_EQ(bursts.size(), 6u);
    for (int play = 0; play < 3; ++play) {
        const Burst& a = bursts[static_cast<std::size_t>(2 * play)];
        const Burst& b = bursts[static_cast<std::size_t>(2 * play + 1)];
        // Within two samples: a sine may sit on zero next to a ramp's end.
        EXPECT_NEAR(a.startMs, 400.0 * play, 0.25);
        EXPECT_NEAR(a.lengthMs, 100, 0.25);
        EXPECT_NEAR(a.crossings, 200, 2);
        EXPECT_NEAR(b.startMs, 400.0 * play + 150, 0.25);
        EXPECT_NEAR(b.lengthMs, 50, 0.25);
        EXPECT_NEAR(b.crossings, 200, 2);
    }
}

TEST_F(CliTone, EndlessSequenceGivesTwoHundredFiftySixPlays) {
    TestDoc d;
    d.builtIn();
    ToneSeqRec& s = d.doc().RadioData.tone(2);
    s = ToneSeqRec{};
    s.Step[0] = {50, 1};
    s.Recycle = 300;
    s.InterTime = 1;
    d.save(path("e.dat"));
    auto r = Cli({"tone", path("e.dat"), "--seq", "2", "-o", path("e.wav")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err,
              "halvoric-cli tone: sequence 2 repeats without end (Recycle 300); writing 256 "
              "plays\n");
    const Wav w = ParseWav(ReadFile(path("e.wav")));
    EXPECT_EQ(w.rate, 48000u);
    EXPECT_EQ(w.samples.size(), 256u * 20u * 48u);
    EXPECT_EQ(Bursts(w).size(), 256u);
}

TEST_F(CliTone, RefusesWhatPlayWouldNotSound) {
    TestDoc d;
    d.builtIn();
    d.doc().RadioData.tone(3).Recycle = 0;  // lengths, but Off
    d.doc().RadioData.tone(4) = ToneSeqRec{};
    d.doc().RadioData.tone(4).Recycle = 2;  // plays, no lengths
    d.save(path("r.dat"));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"--seq", "3"},
         1,
         "halvoric-cli tone: sequence 3 is not playable: Recycle Times is Off\n"},
        {{"--seq", "4"},
         1,
         "halvoric-cli tone: sequence 4 is not playable: no step has a length\n"},
        {{"--seq", "9"}, 2, "halvoric-cli: --seq takes a whole number from 1 to 8\n"},
        {{"--seq", "1", "--rate", "100"},
         2,
         "halvoric-cli: --rate takes a whole number from 8000 to 192000\n"},
        {{}, 2, "halvoric-cli tone: --seq is required (try --help)\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"tone", path("r.dat"), "-o", path("x.wav")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = Cli(args);
        EXPECT_EQ(r.status, c.status) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_FALSE(fs::exists(path("x.wav"))) << c.err;
    }
    // A place that cannot take the file: the program's message, nothing left behind.
    fs::create_directory(path("dir.wav"));
    const auto r = Cli({"tone", path("r.dat"), "--seq", "1", "-o", path("dir.wav")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "file error.\n");
    fs::remove(path("dir.wav"));
    // Nothing beside the data file and its channel file, not even a part file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace halvoric::e2e
