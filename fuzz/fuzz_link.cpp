// The link engine's receive path: a read, a write or a batch write against the
// simulated radio on a virtual clock, with the replies lost, late, split,
// damaged or replaced by noise as the input says. The engine only sends the
// frame its phase allows, never while a question is open, always ends within
// a bounded number of time-outs once the radio falls silent, and a success
// without forged replies moved the data exactly.
//
// Input: byte 0 the operation (read, write, batch of two), byte 1 the radio
// (bit 0 another model, bit 1 firmware V101, bit 2 no function flags), then
// runs: a byte r lets (r & 63)^2 frames be answered as they should be, the
// next byte picks a fault and its parameter follows. Question answers are
// taken from the same bytes. When the input runs out the radio falls silent.

#include <algorithm>
#include <functional>
#include <map>

#include "engine/document/datafile.h"
#include "engine/link/ReceiveThreshold.h"
#include "engine/link/engine.h"
#include "engine/sim/sim_radio.h"
#include "fuzz/fuzz_support.h"

using namespace halvoric;
using namespace halvoric::fuzz;

namespace {

// Time-outs after the radio fell silent within which every operation ends:
// two PROGRAM or identity frames, then the question (answered Cancel).
constexpr int kSilentTimeoutLimit = 6;
// Each input byte lets at most 63^2 frames through, each a send, a reply and a
// timer: more events than that mean a loop that consumes nothing.
constexpr std::size_t kEventsPerByte = 3 * 63 * 63 + 16;

struct Script {
    const uint8_t* p;
    std::size_t n;
    std::size_t at = 0;
    bool exhausted() const { return at >= n; }
    int next(int fallback = 0) { return at < n ? p[at++] : fallback; }
};

class FuzzPrompter : public Prompter {
public:
    explicit FuzzPrompter(Script& s) : s_(s) {}
    Answer ask(const Prompt& prompt) override {
        Check(link == nullptr || link->questionOpen() || !link->busy(),
              "a question of the operation outside its guard");
        const bool yes = !s_.exhausted() && (s_.next() & 1) != 0;
        switch (prompt.buttons) {
            case Buttons::RetryCancel:
                return yes ? Answer::Retry : Answer::Cancel;
            case Buttons::OkCancel:
                return yes ? Answer::Ok : Answer::Cancel;
            case Buttons::YesNo:
            case Buttons::YesNoCancel:
                return yes ? Answer::Yes : Answer::No;
            default:
                return Answer::Ok;
        }
    }
    std::optional<std::string> chooseFile(const FileDialogRequest&) override { return {}; }
    RadioLink* link = nullptr;

private:
    Script& s_;
};

class NoLauncher : public ProcessLauncher {
public:
    bool startDetached(const std::string&) override { return false; }
    void exitNow() override {}
};

class FuzzHost : public LinkHost {
public:
    FuzzHost(Script& s, SimRadio& radio) : s_(s), radio_(radio) {}

    bool openPort() override {
        open_ = true;
        rx_.expect(1);
        return true;
    }
    void closePort() override {
        open_ = false;
        rx_.clear();
    }
    bool isPortOpen() const override { return open_; }

    void sendBytes(const Bytes& frame, int expectedReply) override {
        checkFrame(frame, expectedReply);
        rx_.expect(expectedReply);
        Bytes reply = radio_.receive(frame, now_);
        if (normalLeft_ > 0) {
            --normalLeft_;
            deliverLater(reply, 1 + radio_.replyDelayMs());
            return;
        }
        if (s_.exhausted()) {
            silent = true;
            return;
        }
        const int run = s_.next() & 63;
        normalLeft_ = run * run;
        const int fault = s_.next() % 8;
        const int param = s_.next();
        switch (fault) {
            case 0:  // lost
                break;
            case 1:  // late, mostly past the time-out
                deliverLater(reply, 200 + param * 2);
                break;
            case 2: {  // split in two chunks
                const std::size_t cut = std::min<std::size_t>(param % 23, reply.size());
                deliverLater(Bytes(reply.begin(), reply.begin() + static_cast<long>(cut)), 1);
                deliverLater(Bytes(reply.begin() + static_cast<long>(cut), reply.end()),
                             2 + param % 50);
                break;
            }
            case 3:  // a stray byte in front, in the same chunk
                reply.insert(reply.begin(), static_cast<uint8_t>(param));
                deliverLater(reply, 1);
                break;
            case 4: {  // noise instead of the reply
                Bytes noise;
                for (int i = 0; i < param % 40; ++i) {
                    noise.push_back(static_cast<uint8_t>(s_.next()));
                }
                forged = true;
                deliverLater(noise, 1);
                break;
            }
            case 5:  // one byte of the reply damaged
                if (!reply.empty()) {
                    reply[static_cast<std::size_t>(param) % reply.size()] ^=
                        static_cast<uint8_t>(s_.next(1) | 1);
                    forged = true;
                }
                deliverLater(reply, 1);
                break;
            case 6:  // the reply, then noise that runs into the next one
                deliverLater(reply, 1);
                deliverLater(
                    Bytes(static_cast<std::size_t>(param % 5 + 1), static_cast<uint8_t>(s_.next())),
                    5);
                forged = true;
                break;
            default:  // the radio goes quiet for a while
                radio_.faults.silentFrom = radio_.requests() + 1;
                radio_.faults.silentForMs = param * 8;
                deliverLater(reply, 1);
                break;
        }
    }

    void armReplyTimer(int ms) override {
        const uint64_t gen = ++timerGen_;
        schedule(ms, [this, gen] {
            if (gen != timerGen_) {
                return;
            }
            ++timeouts;
            if (silent) {
                ++silentTimeouts;
            }
            link->onReplyTimeout();
        });
    }
    void disarmReplyTimer() override { ++timerGen_; }
    void operationEnded(bool success) override {
        ended = true;
        succeeded = success;
    }

    // Runs events in time order until the operation ends or nothing is due.
    void run() {
        const std::size_t eventLimit = (s_.n + 1) * kEventsPerByte;
        std::size_t events = 0;
        bool windowClosed = false;
        int closedAt = 0;
        while (!ended && !queue_.empty()) {
            Check(++events < eventLimit, "the exchange runs without end");
            auto it = queue_.begin();
            now_ = it->first.first;
            auto fn = std::move(it->second);
            queue_.erase(it);
            fn();
            if (!ended && silentTimeouts > kSilentTimeoutLimit) {
                // A batch waits for the next radio until its window is closed;
                // closing it sends END, which a silent radio lets time out once.
                Check(link->BatchMode && (!windowClosed || silentTimeouts <= closedAt + 1),
                      "the operation did not end within bounded time-outs of a silent radio");
                if (!windowClosed) {
                    windowClosed = true;
                    closedAt = silentTimeouts;
                    link->closeBatchWindow();
                }
            }
        }
        Check(ended, "the operation waits for nothing and never ends");
    }

    RadioLink* link = nullptr;
    RadioImage expectedImage{};
    bool ended = false;
    bool succeeded = false;
    bool forged = false;
    bool silent = false;
    int timeouts = 0;
    int silentTimeouts = 0;

private:
    void schedule(int64_t delayMs, std::function<void()> fn) {
        queue_.emplace(std::make_pair(now_ + delayMs, seq_++), std::move(fn));
    }
    void deliverLater(const Bytes& bytes, int64_t delayMs) {
        if (bytes.empty()) {
            return;
        }
        schedule(delayMs, [this, bytes] {
            if (!open_) {
                return;
            }
            if (auto chunk = rx_.add(bytes)) {
                link->onBytesReceived(*chunk);
            }
        });
    }

    // The frame the phase allows, in the order of the exchange.
    void checkFrame(const Bytes& f, int expected) {
        Check(!link->questionOpen(), "a frame went out while a question was open");
        Check(link->busy(), "a frame went out with no operation");
        const LinkOperation op = link->CommOpType;
        const LinkPhase phase = op == LinkOperation::Write ? link->WritePhase : link->ReadPhase;
        if (f == ProgramFrame()) {
            Check(phase == LinkPhase::Program && expected == 3, "PROGRAM outside its phase");
            nextAddress_ = 0;
            identAsked_ = false;
        } else if (f == IdentRequestFrame()) {
            Check(phase == LinkPhase::Ident && expected == 16,
                  "identity request outside its phase");
            identAsked_ = true;
        } else if (f == EndFrame()) {
            Check((phase == LinkPhase::End || phase == LinkPhase::EndRefused) && expected == 1,
                  "END outside the end phases");
        } else if (f.size() == 4 && f[0] == kReadLead) {
            const int address = f[1] * 256 + f[2];
            Check(op == LinkOperation::Read && phase == LinkPhase::ReadBlock && identAsked_,
                  "read request outside a read's block phase");
            Check(address == nextAddress_ && address == link->BlockAddress && address <= 0x3FF0 &&
                      f[3] == 16 && expected == 22,
                  "read request for the wrong block");
            nextAddress_ += 16;
        } else if (f.size() == 22 && f[0] == kDataLead) {
            const int address = f[1] * 256 + f[2];
            Check(op == LinkOperation::Write && phase == LinkPhase::WriteBlock && identAsked_,
                  "data frame outside a write's block phase");
            Check(address == nextAddress_ && address == link->BlockAddress &&
                      address + 16 <= 0x3F40 && f[3] == 16 && expected == 1,
                  "data frame for the wrong block");
            Check(ChecksumOk(f) && f.back() == kAck &&
                      std::equal(f.begin() + 4, f.begin() + 20, expectedImage.begin() + address),
                  "data frame that is not the document's image");
            nextAddress_ += 16;
        } else {
            Check(false, "a frame of no known kind");
        }
    }

    Script& s_;
    SimRadio& radio_;
    ReceiveThreshold rx_;
    bool open_ = false;
    int64_t now_ = 0;
    uint64_t seq_ = 0;
    uint64_t timerGen_ = 0;
    int normalLeft_ = 0;
    int nextAddress_ = 0;
    bool identAsked_ = false;
    std::multimap<std::pair<int64_t, uint64_t>, std::function<void()>> queue_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const Document demo = DemoDocument();
    Script script{data, size};
    const int op = script.next() % 3;
    const int radioKind = script.next();

    SimRadio radio;
    EncodeImage(demo, radio.memory);
    radio.memory[0x3FF5] = 0x5A;  // a byte only a read sees
    radio.model = (radioKind & 1) != 0 ? "Halvorx" : "Halvori";
    radio.firmware = (radioKind & 2) != 0 ? "V101" : "V100";
    radio.flags = (radioKind & 4) != 0 ? 0 : 3;
    const RadioImage before = radio.memory;

    FuzzPrompter prompter(script);
    NoLauncher launcher;
    Context& ctx = QuietContext();
    Prompter* const quietPrompter = ctx.prompter;
    ProcessLauncher* const quietLauncher = ctx.launcher;
    ctx.doc = op == 0 ? BuiltInDocument(0) : demo;
    ctx.prompter = &prompter;
    ctx.launcher = &launcher;
    ctx.messages.clear();
    FuzzHost host(script, radio);
    RadioLink link(ctx, host);
    host.link = &link;
    prompter.link = &link;
    PrepareImage(host.expectedImage);
    EncodeImage(ctx.doc, host.expectedImage);

    const Document docBefore = ctx.doc;
    if (op == 0) {
        link.startRead();
    } else if (op == 1) {
        link.startWrite();
    } else {
        link.startBatchWrite(2);
    }
    host.run();
    Check(!link.busy(), "the operation ended but is still busy");

    if (!host.succeeded && op == 0) {
        Check(FileBytes(ctx.doc) == FileBytes(docBefore), "a failed read changed the document");
    }
    if (host.succeeded && !host.forged) {
        if (op == 0) {
            Check(link.image() == radio.memory,
                  "a read succeeded with other data than the radio's");
            Check(FitsModel(ctx.doc.RadioData), "a read document indexes outside the model");
        } else {
            Check(std::equal(radio.memory.begin(), radio.memory.begin() + 0x3F40,
                             host.expectedImage.begin()),
                  "a write succeeded but the radio holds other data");
            Check(std::equal(radio.memory.begin() + 0x3F40, radio.memory.end(),
                             before.begin() + 0x3F40),
                  "a write touched memory past 0x3F3F");
        }
    }
    ctx.prompter = quietPrompter;
    ctx.launcher = quietLauncher;
    return 0;
}
