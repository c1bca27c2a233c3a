// halvoric-cli read and write against halvoric-sim over a real
// pseudo-terminal: what lands in the file or in the radio, what the user is
// told on standard error, and the exit status when the radio fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/cli_doc.h"
#include "e2e/cli_runner.h"
#include "e2e/sim_process.h"
#include "engine/document/datafile.h"
#include "engine/document/defaults.h"
#include "engine/link/image.h"
#include "engine/text/texts.h"

namespace halvoric::e2e {
namespace {

namespace fs = std::filesystem;

// Accepts one or more decimal digits followed by a single '%', such as "42%". A lone "%" fails the
// size check and "4a%" fails the digit check, so only progress lines match.
bool IsPercentLine(const std::string& line) {
    return line.size() >= 2 && line.back() == '%' &&
           std::all_of(line.begin(), line.end() - 1, [](char c) { return c >= '0' && c <= '9'; });
}

// What the tool printed besides the percent lines.
std::vector<std::string> MessageLines(const std::string& err) {
    std::vector<std::string> out;
    for (const std::string& line : Lines(err)) {
        if (!IsPercentLine(line)) {
            out.push_back(line);
        }
    }
    return out;
}

// The progress values in the order printed. std::stoi reads the digits and stops at the '%', so
// "42%" gives 42.
std::vector<int> Percents(const std::string& err) {
    std::vector<int> out;
    for (const std::string& line : Lines(err)) {
        if (IsPercentLine(line)) {
            out.push_back(std::stoi(line));
        }
    }
    return out;
}

// A program text as the tool prints it: one line per line of the text.
std::vector<std::string> Printed(std::string text) {
    // Texts carry "\r\n" breaks, while the tool's output is split on '\n' alone. Dropping every
    // '\r' first makes "A\r\nB" come out as {"A", "B"}, the same as the printed lines.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return Lines(text);
}

// Expectations are built from the English form of each entry.
std::vector<std::string> Printed(const TextEntry& entry) {
    return Printed(entry.str(kEnglish));
}

// Joins the parts in the order given, so an expected transcript can be assembled from message
// texts and answer lines such as kOk.
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// Starts from a zeroed image, runs PrepareImage on it, then encodes the document over it. The
// tests compare radio contents against images made this way.
RadioImage EncodedImage(TestDoc& d) {
    RadioImage image{};
    PrepareImage(image);
    EncodeImage(d.doc(), image);
    return image;
}

// A byte-for-byte copy into a string, so an image can be written to a file or compared with file
// contents.
std::string AsString(const RadioImage& image) {
    return std::string(image.begin(), image.end());
}

// Every byte an image can hold, so a write that leaves a byte alone shows.
std::string PatternImage() {
    std::string image(kImageSize, '\0');
    for (std::size_t a = 0; a < image.size(); ++a) {
        // The a / 256 term shifts the pattern by one on each 256-byte page, so neighbouring pages
        // differ: address 0 holds 1, address 1 holds 14, and address 256 holds (3328 + 1 + 1) &
        // 0xFF = 2.
        image[a] = static_cast<char>((a * 13 + a / 256 + 1) & 0xFF);
    }
    return image;
}

// The answer line the tool echoes after each question it answers itself with OK. Other answers
// appear as "  -> Retry", "  -> Cancel" and "  -> No".
const std::vector<std::string> kOk{"  -> OK"};

// Each test here starts with radio.img in its scratch folder holding the varied document.
// radioImage keeps the same bytes, so expected read results can be decoded from exactly what the
// simulated radio serves.
class CliRadio : public ScratchTest {
protected:
    // A radio holding the varied document.
    void SetUp() override {
        ScratchTest::SetUp();
        TestDoc radio;
        radio.varied();
        radioImage = EncodedImage(radio);
        WriteFile(path("radio.img"), AsString(radioImage));
    }

    // The file the tool saved is the document expected saved by the data
    // file rules, byte for byte.
    void ExpectSavedAs(TestDoc& expected, const std::string& saved) {
        expected.save(path("expected.dat"));
        EXPECT_EQ(ReadFile(saved), ReadFile(path("expected.dat")));
        TestDoc a;
        TestDoc b;
        ASSERT_TRUE(a.load(path("expected.dat")));
        ASSERT_TRUE(b.load(saved));
        // Reloading both files and comparing fields names the place where they differ. gtest
        // builds the streamed message only when the expectation fails, so diffs.front() is read
        // only when diffs is non-empty.
        const auto diffs = CompareDocuments(a.doc(), b.doc());
        EXPECT_TRUE(diffs.empty()) << diffs.front().where << ": " << diffs.front().field;
    }

    // The raw bytes written to radio.img in SetUp.
    RadioImage radioImage{};
};

// One way of running read. withBase adds --base base.dat to the command line; without it the tool
// starts from its start-up document.
struct ReadCase {
    const char* name;
    bool withBase;
};

TEST_F(CliRadio, ReadSavesTheRadioDecodedIntoTheBaseDocument) {
    const ReadCase cases[] = {{"into --base", true}, {"into the start-up document", false}};
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestDoc expected;
        if (c.withBase) {
            expected.builtIn();
            // Two values changed from the built-in document, so base.dat is not simply the
            // built-in document.
            expected.doc().RadioData.Opt.MonValue = 7;
            expected.doc().ChannelData(0, 1, 1).TxFreq = "27555000";
            expected.save(path("base.dat"));
        } else {
            // The start-up document: the context gets the program folder's paths, and InitAll
            // fills the document.
            expected.ctx->paths = MakePaths(build::kProgramDir, "halvoric");
            InitAll(*expected.ctx);
        }
        // The expected file is the radio's image decoded over that base.
        DecodeImage(expected.doc(), radioImage);

        SimProcess sim({"--image", path("radio.img")});
        // device() names the pseudo-terminal to pass as --port; nothing below can run without one.
        ASSERT_FALSE(sim.device().empty());
        std::vector<std::string> args{"read",          "--port",  sim.device(),     "-o",
                                      path("out.dat"), "--trace", path("trace.txt")};
        if (c.withBase) {
            args.insert(args.end(), {"--base", path("base.dat")});
        }
        const RunResult r = Cli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        // The tool confirms the read, answers OK itself, then reports success. Percent lines are
        // left out here and are checked separately below.
        EXPECT_EQ(MessageLines(r.err),
                  Concat({Printed(texts::MsgReadConfirm), kOk, Printed(texts::MsgReadDone)}));
        const std::vector<int> percents = Percents(r.err);
        ASSERT_FALSE(percents.empty());
        // Progress never goes back, and it ends at exactly 100.
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
        EXPECT_EQ(percents.back(), 100);

        ExpectSavedAs(expected, path("out.dat"));

        // The trace holds every frame both ways: PROGRAM, identity, 1 024
        // blocks and END.
        int sent = 0;
        int received = 0;
        for (const std::string& line : Lines(ReadFile(path("trace.txt")))) {
            // Lines starting with '#' are skipped, so only frame lines are counted.
            if (line.rfind('#', 0) == 0) {
                continue;
            }
            sent += line.find(" TX ") != std::string::npos ? 1 : 0;
            received += line.find(" RX ") != std::string::npos ? 1 : 0;
        }
        // 1 PROGRAM + 1 identity + 1 024 blocks + 1 END = 1 027 frames in each direction.
        EXPECT_EQ(sent, 1027);
        EXPECT_EQ(received, 1027);
        const std::string trace = ReadFile(path("trace.txt"));
        // Exact frames the trace must show as hex bytes after TX or RX, each one ending its line.
        EXPECT_NE(trace.find(" TX 50 52 4F 47 52 41 4D\n"), std::string::npos);
        EXPECT_NE(trace.find(" RX 4B 56 06\n"), std::string::npos);
        EXPECT_NE(trace.find(" TX 52 3F F0 10\n"), std::string::npos);
    }
}

TEST_F(CliRadio, WriteLeavesInTheRadioTheImageTheToolMakes) {
    TestDoc doc;
    doc.varied();
    doc.doc().RadioData.Opt.WxSqlLevel = 5;
    doc.save(path("w.dat"));
    // The radio starts with the pattern rather than with an encoded document. Any byte the write
    // leaves alone therefore keeps its pattern value, and any byte it writes shows its new value.
    const std::string before = PatternImage();
    WriteFile(path("before.img"), before);

    SimProcess sim({"--image", path("before.img"), "--save", path("after.img")});
    ASSERT_FALSE(sim.device().empty());
    const RunResult r = Cli({"write", "--port", sim.device(), path("w.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    // The simulator must end with status 0 before after.img is read.
    ASSERT_EQ(sim.stop(), 0);
    EXPECT_EQ(MessageLines(r.err),
              Concat({Printed(texts::MsgWriteConfirm), kOk, Printed(texts::MsgWriteDone)}));

    // The tool's own image command gives the expected bytes for w.dat.
    ASSERT_EQ(Cli({"image", path("w.dat"), "-o", path("want.img")}).status, 0);
    const std::string want = ReadFile(path("want.img"));
    const std::string after = ReadFile(path("after.img"));
    ASSERT_EQ(after.size(), kImageSize);
    // Bytes 0 to 0x3F40 must equal the tool's image. Every byte from 0x3F40 up to kImageSize must
    // still hold the pattern, so the write neither skips nor overruns its range.
    constexpr std::size_t kWritten = 0x3F40;
    EXPECT_EQ(after.substr(0, kWritten), want.substr(0, kWritten));
    EXPECT_EQ(after.substr(kWritten), before.substr(kWritten));
}

// The command line has no one to answer: it tells which stored values the
// radio cannot hold, and what the radio gets, and writes on.
TEST_F(CliRadio, WriteTellsOfStoredValuesTheRadioCannotHoldAndGoesOn) {
    TestDoc doc;
    doc.varied();
    // Length code 300 is shown to the user as 3000 ms, which the radio cannot hold. The write
    // replaces it, and both the message and the read-back show 440 ms, which is code 44.
    doc.doc().RadioData.tone(1).Step[2].LenCode = 300;
    doc.save(path("w.dat"));
    SimProcess sim({"--image", path("radio.img"), "--save", path("after.img")});
    ASSERT_FALSE(sim.device().empty());
    const RunResult r = Cli({"write", "--port", sim.device(), path("w.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(sim.stop(), 0);
    const std::vector<std::string> lines = MessageLines(r.err);
    // The tool reports the out-of-range value and answers OK itself, and only then comes the usual
    // write confirmation. Step[2] of tone(1) is reported as step 3 of roger beep 1.
    EXPECT_EQ(lines, Concat({{"The radio cannot hold these stored values; a write gives it:",
                              "Roger beep 1 step 3 length 3000 ms → 440 ms", "Write anyway?"},
                             kOk,
                             Printed(texts::MsgWriteConfirm),
                             kOk,
                             Printed(texts::MsgWriteDone)}));
    TestDoc back;
    // The radio's bytes are decoded over a copy of the written document, so LenCode reads back as
    // the value the radio now holds.
    back.doc() = doc.doc();
    RadioImage after{};
    const std::string bytes = ReadFile(path("after.img"));
    ASSERT_EQ(bytes.size(), kImageSize);
    std::copy(bytes.begin(), bytes.end(), after.begin());
    DecodeImage(back.doc(), after);
    EXPECT_EQ(back.doc().RadioData.tone(1).Step[2].LenCode, 44);
}

// Trace notes for a reply that did not come in time and for received bytes that fit no reply.
constexpr const char* kTimeout = " -- no reply within 300 ms\n";
constexpr const char* kDiscarded = "  (matches no reply, discarded)\n";

// One fault, injected through the simulator's flags, together with what the tool must show for it.
struct LossCase {
    const char* name;
    const char* command;
    std::vector<std::string> fault;
    int asked;           // a lost block asks; a lost handshake reply is repeated silently
    const char* traced;  // how the trace shows the fault
};

TEST_F(CliRadio, LostOrDamagedReplyStillSucceeds) {
    const LossCase cases[] = {
        {"read, block reply lost", "read", {"--drop", "400"}, 1, kTimeout},
        {"read, block reply damaged", "read", {"--corrupt", "300"}, 1, kDiscarded},
        {"read, identity reply lost", "read", {"--drop", "2"}, 0, kTimeout},
        {"write, acknowledgement lost", "write", {"--drop", "700"}, 1, kTimeout},
        {"write, PROGRAM reply lost", "write", {"--drop", "1"}, 0, kTimeout},
        // Given up on after 300 ms; by the time it comes the transfer has
        // started again (or ended) and the stale bytes change nothing.
        {"read, block reply late", "read", {"--late", "400", "--late-by", "10000"}, 1, kTimeout},
        {"write, acknowledgement late",
         "write",
         {"--late", "700", "--late-by", "10000"},
         1,
         kTimeout},
        // With one retry allowed: the transfer got past the first loss, so
        // the second starts a new run of answers.
        {"read, two losses far apart",
         "read",
         {"--drop", "300", "--corrupt", "900"},
         2,
         kDiscarded},
    };
    TestDoc doc;
    doc.varied();
    doc.save(path("w.dat"));
    for (const LossCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool read = std::string(c.command) == "read";
        std::vector<std::string> simArgs{"--image", path("radio.img"), "--save", path("after.img")};
        simArgs.insert(simArgs.end(), c.fault.begin(), c.fault.end());
        SimProcess sim(simArgs);
        ASSERT_FALSE(sim.device().empty());
        // With --retries 1 the tool may retry once after asking; every case here must still finish
        // with status 0.
        std::vector<std::string> args{c.command,         "--port",    sim.device(), "--trace",
                                      path("trace.txt"), "--retries", "1"};
        if (read) {
            args.insert(args.end(), {"-o", path("out.dat")});
        } else {
            args.push_back(path("w.dat"));
        }
        const RunResult r = Cli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(sim.stop(), 0);

        const TextEntry& confirm = read ? texts::MsgReadConfirm : texts::MsgWriteConfirm;
        const TextEntry& done = read ? texts::MsgReadDone : texts::MsgWriteDone;
        std::vector<std::string> questions;
        // One question and one Retry for each asked fault. asked 2 gives check, Retry, check,
        // Retry; asked 0 puts nothing between OK and the done text.
        for (int i = 0; i < c.asked; ++i) {
            questions = Concat({questions, Printed(texts::MsgCheckConnection), {"  -> Retry"}});
        }
        EXPECT_EQ(MessageLines(r.err), Concat({Printed(confirm), kOk, questions, Printed(done)}));

        if (read) {
            // No --base was given, so the expected file is the start-up document with the radio
            // image decoded over it.
            TestDoc expected;
            expected.ctx->paths = MakePaths(build::kProgramDir, "halvoric");
            InitAll(*expected.ctx);
            DecodeImage(expected.doc(), radioImage);
            ExpectSavedAs(expected, path("out.dat"));
        } else {
            const RadioImage want = EncodedImage(doc);
            const std::string after = ReadFile(path("after.img"));
            // Only the range the write covers is compared.
            EXPECT_EQ(after.substr(0, 0x3F40), AsString(want).substr(0, 0x3F40));
        }
        // The trace must record the fault as the case describes, so a case passes only if the
        // fault was really met.
        EXPECT_NE(ReadFile(path("trace.txt")).find(c.traced), std::string::npos);
        // Removed so that the next case cannot pass on this case's saved file.
        fs::remove(path("out.dat"));
    }
}

TEST_F(CliRadio, SilentRadioFailsWithTheConnectionMessage) {
    TestDoc doc;
    doc.varied();
    doc.save(path("w.dat"));
    const std::vector<std::vector<std::string>> commands{
        {"read", "-o", path("out.dat")},
        {"write", path("w.dat")},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        // The simulated radio is made silent, so every attempt times out.
        SimProcess sim({"--silent-from", "1"});
        ASSERT_FALSE(sim.device().empty());
        std::vector<std::string> args = command;
        args.insert(args.end(), {"--port", sim.device(), "--retries", "1"});
        const RunResult r = Cli(args);
        EXPECT_EQ(r.status, 1) << r.err;
        const std::vector<std::string> ask = Printed(texts::MsgCheckConnection);
        const std::vector<std::string> confirm =
            Printed(command[0] == "read" ? texts::MsgReadConfirm : texts::MsgWriteConfirm);
        // With --retries 1, the first question is answered Retry. The second question, with the
        // retries used up, is answered Cancel, and the tool exits 1.
        EXPECT_EQ(MessageLines(r.err),
                  Concat({confirm, kOk, ask, {"  -> Retry"}, ask, {"  -> Cancel"}}));
        // A failed read leaves no output file.
        EXPECT_FALSE(fs::exists(path("out.dat")));
    }
}

struct IdentityCase {
    const char* name;
    const char* command;
    std::vector<std::string> simArgs;
    int status;
    std::vector<std::string> said;  // between the confirmation and the end
};

TEST_F(CliRadio, IdentityRefusalsAndFeatureWarnings) {
    TestDoc doc;
    doc.varied();
    doc.save(path("w.dat"));
    // The expected question, built from the document's version table for firmware V200, in
    // English.
    const std::string question = doc.ctx->versions.BuildIncompatibleMessage(
        kSoftwareVersion, "V200", VersionOrigin::Firmware, kEnglish);
    // Printed splits this on its \r\n breaks into three expected lines.
    const std::string warning =
        "CTCSS/DCS Function is invalid,\r\nTV Function is invalid,\r\nSome features will not "
        "work.";
    const IdentityCase cases[] = {
        {"read, other model",
         "read",
         {"--model", "Other"},
         1,
         Printed("Model type is wrong.\r\nRadio model is \"Other\"")},
        {"write, other model",
         "write",
         {"--model", "HALVORI"},
         1,
         Printed("Model type is wrong.\r\nRadio model is \"HALVORI\"")},
        // The tool never starts another program version.
        {"read, firmware not paired",
         "read",
         {"--firmware", "V200"},
         1,
         Concat({Printed(question), {"  -> No"}})},
        {"write, radio without its functions",
         "write",
         {"--flags", "0"},
         0,
         Concat({Printed(warning), Printed(texts::MsgWriteDone)})},
    };
    for (const IdentityCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool read = std::string(c.command) == "read";
        // Every case saves the radio's memory to after.img, so the test can see whether data was
        // written.
        std::vector<std::string> simArgs{"--save", path("after.img")};
        simArgs.insert(simArgs.end(), c.simArgs.begin(), c.simArgs.end());
        SimProcess sim(simArgs);
        ASSERT_FALSE(sim.device().empty());
        const std::vector<std::string> target =
            read ? std::vector<std::string>{"-o", path("out.dat")}
                 : std::vector<std::string>{path("w.dat")};
        std::vector<std::string> args{c.command, "--port", sim.device()};
        args.insert(args.end(), target.begin(), target.end());
        const RunResult r = Cli(args);
        EXPECT_EQ(r.status, c.status) << r.err;
        ASSERT_EQ(sim.stop(), 0);
        const TextEntry& confirm = read ? texts::MsgReadConfirm : texts::MsgWriteConfirm;
        // said covers everything after the automatic OK. The refusals end without any done text.
        EXPECT_EQ(MessageLines(r.err), Concat({Printed(confirm), kOk, c.said}));
        EXPECT_FALSE(fs::exists(path("out.dat")));
        // A refused radio gets no data; one without its functions all of it.
        const std::string after = ReadFile(path("after.img"));
        const std::string written = AsString(EncodedImage(doc)).substr(0, 0x3F40);
        // Comparing this equality with status == 0 checks both directions in one line.
        EXPECT_EQ(after.substr(0, 0x3F40) == written, c.status == 0);
    }
}

TEST_F(CliRadio, BatchWritesEachRadioAttachedAfterASilence) {
    TestDoc doc;
    doc.varied();
    doc.save(path("w.dat"));
    // After each END the line stays silent as while one radio is unplugged
    // and the next attached.
    SimProcess sim(
        {"--image", path("radio.img"), "--save", path("after.img"), "--silent-after-end", "1500"});
    ASSERT_FALSE(sim.device().empty());
    // --count 2 writes the same file to two radios one after the other. The simulator's 1500 ms
    // silence after each END comes between them.
    const RunResult r = Cli({"write", "--port", sim.device(), path("w.dat"), "--count", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(sim.stop(), 0);
    // Between the two transfers the tool prints one line naming radio 1 of 2. The done text comes
    // once, after the last radio.
    EXPECT_EQ(MessageLines(r.err),
              Concat({Printed(texts::MsgWriteConfirm),
                      kOk,
                      {"halvoric-cli: radio 1 of 2 written; connect the next radio"},
                      Printed(texts::MsgWriteDone)}));
    // Two full transfers: the percentages start again from 0 for the second.
    const std::vector<int> percents = Percents(r.err);
    // Each completed transfer ends at 100, so two 100s mean two full transfers.
    EXPECT_EQ(std::count(percents.begin(), percents.end(), 100), 2);
    const std::string after = ReadFile(path("after.img"));
    // A single simulated radio serves both transfers, so after.img holds the result of the last
    // write.
    EXPECT_EQ(after.substr(0, 0x3F40), AsString(EncodedImage(doc)).substr(0, 0x3F40));
}

TEST_F(CliRadio, PortThatCannotOpenFailsAndBadArgumentsTouchNothing) {
    // A path where no port exists: the open fails, and the tool exits 1.
    RunResult r = Cli({"read", "--port", path("no-such-port"), "-o", path("out.dat")});
    EXPECT_EQ(r.status, 1);
    const auto lines = MessageLines(r.err);
    // Three lines: the cannot-open text, the port with the system's reason, and the hint about the
    // cable or --port.
    ASSERT_EQ(lines.size(), 3u) << r.err;
    EXPECT_EQ(lines[0], texts::MsgCannotOpenPort.str(kEnglish));
    EXPECT_EQ(lines[2],
              "Check that the cable is plugged in and the radio is switched on, or name "
              "the port with --port.");
    // The second line of the same message: the port and the system's reason.
    EXPECT_EQ(lines[1].rfind(path("no-such-port") + ": ", 0), 0u) << lines[1];
    // Longer than "path: " alone, so a reason really follows the colon.
    EXPECT_GT(lines[1].size(), path("no-such-port").size() + 2);
    EXPECT_FALSE(fs::exists(path("out.dat")));

    TestDoc doc;
    doc.builtIn();
    doc.save(path("w.dat"));
    // Each command line must be refused with status 2. The cases are: no output named, an output
    // named out.txt, a missing base, a non-numeric retry count, a trace in a missing folder, no
    // file or two files to write, a count of 0, and an empty port.
    const std::vector<std::vector<std::string>> bad{
        {"read", "--port", "/dev/null"},
        {"read", "--port", "/dev/null", "-o", path("out.txt")},
        {"read", "--port", "/dev/null", "-o", path("out.dat"), "--base", path("missing.dat")},
        {"read", "--port", "/dev/null", "-o", path("out.dat"), "--retries", "many"},
        {"read", "--port", "/dev/null", "-o", path("out.dat"), "--trace", path("no/dir/t.txt")},
        {"write", "--port", "/dev/null"},
        {"write", "--port", "/dev/null", path("w.dat"), path("w.dat")},
        {"write", "--port", "/dev/null", path("w.dat"), "--count", "0"},
        {"write", "--port", "", path("w.dat")},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.back());
        r = Cli(args);
        EXPECT_EQ(r.status, 2) << r.err;
        // Refused before the port: the confirmation never came.
        EXPECT_EQ(r.err.find(Printed(texts::MsgReadConfirm)[0]), std::string::npos) << r.err;
        // Searching for the first line of each confirmation text is enough to show that neither
        // was printed.
        EXPECT_EQ(r.err.find(Printed(texts::MsgWriteConfirm)[0]), std::string::npos) << r.err;
    }
    // Neither these runs nor the failed open above created out.dat.
    EXPECT_FALSE(fs::exists(path("out.dat")));
}

}  // namespace
}  // namespace halvoric::e2e
