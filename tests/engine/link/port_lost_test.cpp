// The ways out of an operation: the device under the port going away (a USB
// cable pulled out), Cancel, the batch window closed, the version question
// answered Yes. The radio is never left in programming mode while the port
// is there, a half-written radio is said to be so, and a port that is gone
// ends the operation at once instead of being polled.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/document/document_fixture.h"
#include "engine/document/strict_prompter.h"
#include "engine/link/link_fixture.h"
#include "engine/text/messages.h"
#include "engine/text/texts.h"

namespace halvoric {
namespace {

// The reason handed to unplugDevice; Lost() expects it inside the port-lost message.
constexpr const char* kWhy = "ttyUSB0: the device was removed";

// The request number of the data frame for address (PROGRAM and identity first).
constexpr int WriteRequestNo(int address) {
    // Data frames carry 16 bytes each: address 0x1EF0 is request 3 + 495 = 498, where the write
    // tests expect a stop at 49 %.
    return 3 + address / 16;
}

class PortLostTest : public test::LinkTest {
protected:
    // The radio starts with the sample document encoded, so a read returns that document.
    PortLostTest() {
        ctx.doc = test::SampleDocument();
        radio.memory = test::EncodedImage(ctx.doc);
    }
};

// The radio, the cable and the engine of one case, over the sample document.
struct Rig {
    // Each case gets its own radio, link, prompter and context, so frames, events and answers
    // never carry over. Members are declared in construction order: h needs r, and l needs cx and
    // h.
    explicit Rig(const Document& doc) {
        r.memory = test::EncodedImage(doc);
        cx.doc = doc;
        cx.prompter = &p;
        cx.versions.FirmVersionMap = {"V100", "V100"};
        h.attach(l);
    }

    SimRadio r;
    VirtualLink h{&r};
    test::StrictPrompter p;
    Context cx;
    RadioLink l{cx, h};
};

// The defaults -1 and 0 give the single-operation text; batch cases pass the number of radios
// written and the batch size.
std::string Lost(int batchWritten = -1, int batchCount = 0) {
    return PortLostMessage(kEnglish, kWhy, false, batchWritten, batchCount);
}

struct LostCase {
    const char* name;
    LinkOperation op;
    int batchOf;  // radios of a batch write; 0: a single operation
    // The radio's request count at which the unplug is armed.
    int unplugAt;
    std::vector<std::string> after;  // what is said after the confirmation
};

TEST_F(PortLostTest, AVanishedDeviceEndsTheOperationAtOnceSayingWhatHappened) {
    // 3 + 0x1230 / 16 = 294 is the read request for block 0x1230, and request 1 falls in the
    // handshake.
    const LostCase cases[] = {
        {"read at block 0x1230", LinkOperation::Read, 0, 3 + 0x1230 / 16, {Lost()}},
        {"read during the handshake", LinkOperation::Read, 0, 1, {Lost()}},
        {"write at 49 %",
         LinkOperation::Write,
         0,
         WriteRequestNo(0x1EF0),
         {Lost(), WriteStoppedMessage(kEnglish, 49)}},
        {"write before any data", LinkOperation::Write, 0, 1, {Lost()}},
        {"batch of 2, radio 1 at 49 %",
         LinkOperation::Write,
         2,
         WriteRequestNo(0x1EF0),
         {Lost(0, 2), WriteStoppedMessage(kEnglish, 49)}},
        // Radio 1 is written; the port goes while the next one is awaited.
        {"batch of 2, between radios", LinkOperation::Write, 2, 3 + 1012 + 1 + 5, {Lost(1, 2)}},
    };
    for (const LostCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(ctx.doc);
        auto& [r, h, p, cx, l] = rig;
        std::size_t sentAt = 0;
        int64_t lostAt = -1;
        // On the first frame sent once the radio has seen unplugAt requests, lostAt becomes 0 so
        // the unplug is never armed twice, and the unplug is scheduled 5 ms later. At that moment
        // the frame count and virtual time are recorded, so the checks can prove nothing was sent
        // and no time passed afterwards.
        h.onSend = [&](const Bytes&) {
            if (lostAt < 0 && r.requests() >= c.unplugAt) {
                lostAt = 0;
                h.schedule(5, [&] {
                    sentAt = h.sent.size();
                    lostAt = h.nowMs();
                    h.unplugDevice(kWhy);
                });
            }
        };
        // Only the opening confirmation is answered; every later text is a plain message.
        p.answers = {Answer::Ok};
        if (c.op == LinkOperation::Read) {
            l.startRead();
        } else if (c.batchOf == 0) {
            l.startWrite();
        } else {
            l.startBatchWrite(c.batchOf);
        }
        ASSERT_TRUE(h.run(200000));
        // A value above 0 means the scheduled unplug really ran.
        ASSERT_GT(lostAt, 0);
        EXPECT_FALSE(h.endedOk);
        EXPECT_EQ(h.endedCount, 1);
        // Ended on the spot: no frame, no time-out, no question after the loss.
        EXPECT_EQ(h.nowMs(), lostAt);
        EXPECT_EQ(h.sent.size(), sentAt);
        std::vector<std::string> said = p.texts();
        // Drops the opening confirmation.
        said.erase(said.begin());
        EXPECT_EQ(said, c.after);
        EXPECT_EQ(std::count(h.events.begin(), h.events.end(), "close-window"), 1)
            << "the progress window closes";
        EXPECT_FALSE(h.isPortOpen());
        // The first radio of the batch counts as written only in the case unplugged after request
        // 1012.
        EXPECT_EQ(l.radiosWritten(), c.batchOf == 2 && c.unplugAt > 1012 ? 1 : 0);
    }
}

TEST_F(PortLostTest, RetryAfterTheDeviceWentDuringTheQuestionReopensOrSaysItIsGone) {
    struct Case {
        const char* name;
        bool replugged;
        Answer answer;
        bool success;
    };
    const Case cases[] = {
        {"plugged in again, Retry", true, Answer::Retry, true},
        {"still gone, Retry", false, Answer::Retry, false},
        {"Cancel", true, Answer::Cancel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimRadio r;
        r.memory = radio.memory;
        // The radio is silent from request 3 + 0x0400 / 16 = 67 for 1000 ms, so the read asks
        // Retry/Cancel.
        r.faults.silentFrom = 3 + 0x0400 / 16;
        r.faults.silentForMs = 1000;
        VirtualLink h(&r);
        // The person answers after the cable was pulled out (and maybe put back).
        class Person : public test::StrictPrompter {
        public:
            explicit Person(std::function<void(const Prompt&)> f) : f_(std::move(f)) {}
            // Runs the callback before answering, so the device is gone, and perhaps back again,
            // while the question is open.
            Answer ask(const Prompt& prompt) override {
                f_(prompt);
                return StrictPrompter::ask(prompt);
            }

        private:
            std::function<void(const Prompt&)> f_;
        };
        Person p([&](const Prompt& prompt) {
            if (prompt.buttons == Buttons::RetryCancel) {
                h.unplugDevice(kWhy);
                // 1500 ms outlasts the 1000 ms silence.
                h.advance(1500);
                if (c.replugged) {
                    h.replug();
                }
            }
        });
        Context cx;
        cx.prompter = &p;
        cx.versions.FirmVersionMap = {"V100", "V100"};
        RadioLink l(cx, h);
        h.attach(l);
        // Ok answers the read confirmation, then the case's answer goes to Retry/Cancel.
        p.answers = {Answer::Ok, c.answer};
        l.startRead();
        ASSERT_TRUE(h.run());
        EXPECT_EQ(h.endedOk, c.success);
        const std::vector<std::string> texts = p.texts();
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[1], texts::MsgCheckConnection.str(kEnglish));
        EXPECT_EQ(p.shown[1].buttons, Buttons::RetryCancel);
        if (c.success) {
            // Two opens: the first one and the reopen after Retry.
            EXPECT_EQ(std::count(h.events.begin(), h.events.end(), "open"), 2) << "reopened";
            EXPECT_EQ(texts.back(), texts::MsgReadDone.str(kEnglish));
        } else {
            EXPECT_EQ(texts.back(), Lost());
            // Only the confirmation, the check-connection question and the lost message are shown.
            EXPECT_EQ(texts.size(), 3u);
        }
    }
}

TEST_F(PortLostTest, CancelledReadSendsEndBeforeThePortCloses) {
    prompter.answers = {Answer::Ok};
    bool pressed = false;
    host.onSend = [&](const Bytes&) {
        // Presses Cancel once progress reaches 40 %, through a schedule at delay 0 rather than a
        // call to cancelRead inside the send callback.
        if (!pressed && !host.percents.empty() && host.percents.back() >= 40) {
            pressed = true;
            host.schedule(0, [&] { link.cancelRead(); });
        }
    };
    link.startRead();
    ASSERT_TRUE(host.run());
    ASSERT_TRUE(pressed);
    EXPECT_FALSE(host.endedOk);
    // END is the last frame and the radio saw exactly one; no text follows the confirmation.
    EXPECT_EQ(host.sent.back(), EndFrame());
    EXPECT_EQ(radio.endsSeen(), 1);
    EXPECT_FALSE(radio.inProgramMode());
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{texts::MsgReadConfirm.str(kEnglish)});
}

struct LeaveCase {
    const char* name;
    std::function<void(SimRadio&, VirtualLink&, RadioLink&)> arrange;
    std::vector<Answer> answers;
    LinkOperation op;  // a write is a batch of 2 here
};

TEST_F(PortLostTest, EveryOtherWayOutLeavesTheRadioOutOfProgrammingMode) {
    const auto none = [](SimRadio&, VirtualLink&, RadioLink&) {};
    // Request 67 is the block at 0x0400, and request 2 of a read is the identity request, whose
    // reply stays away for 500 ms; each read then gets Cancel on the question that follows.
    const LeaveCase cases[] = {
        {"read, Cancel on the lost-block question",
         [](SimRadio& r, VirtualLink&, RadioLink&) { r.faults.dropAt = 3 + 0x0400 / 16; },
         {Answer::Ok, Answer::Cancel},
         LinkOperation::Read},
        {"read, Cancel after the identity reply went missing",
         [](SimRadio& r, VirtualLink&, RadioLink&) {
             r.faults.silentFrom = 2;
             r.faults.silentForMs = 500;
         },
         {Answer::Ok, Answer::Cancel},
         LinkOperation::Read},
        {"batch, window closed while waiting for the next radio",
         [](SimRadio&, VirtualLink& h, RadioLink& l) {
             // Once a second radio is awaited and more than 1020 frames have gone out, the hook
             // removes itself and closes the batch window 100 ms later.
             h.onSend = [&h, &l](const Bytes&) {
                 if (l.NextRadioPending && h.sent.size() > 1020) {
                     h.onSend = nullptr;
                     h.schedule(100, [&l] { l.closeBatchWindow(); });
                 }
             };
         },
         {Answer::Ok},
         LinkOperation::Write},
        {"radio information", none, {}, LinkOperation::Identify},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(ctx.doc);
        auto& [r, h, p, cx, l] = rig;
        c.arrange(r, h, l);
        p.answers.assign(c.answers.begin(), c.answers.end());
        switch (c.op) {
            case LinkOperation::Read:
                l.startRead();
                break;
            case LinkOperation::Identify:
                l.startIdentify();
                break;
            default:
                l.startBatchWrite(2);
                break;
        }
        ASSERT_TRUE(h.run(200000));
        EXPECT_FALSE(h.endedOk);
        EXPECT_EQ(h.sent.back(), EndFrame());
        EXPECT_FALSE(r.inProgramMode());
        // END went out while the port was open: the close comes after it.
        EXPECT_EQ(h.events[h.events.size() - 2], "close");
    }
}

TEST_F(PortLostTest, TheMatchingVersionStartsOnlyAfterEndAndThePortClosed) {
    halvoric::testing::RecordingLauncher launcher;
    // The launcher refuses to start and the radio reports V200, which the map lists; the answers
    // are Ok to the read and Yes to the version question.
    launcher.canStart = false;
    ctx.launcher = &launcher;
    ctx.paths = MakePaths("/opt/VEX_Halvoric/V100", "halvoric");
    ctx.versions.FirmVersionMap = {"V100", "V100", "V200", "V200"};
    radio.firmware = "V200";
    std::vector<std::string> order;
    // Records whether the port was open when END went out.
    host.onSend = [&](const Bytes& f) {
        if (f == EndFrame()) {
            order.push_back(host.isPortOpen() ? "END, port open" : "END, port closed");
        }
    };
    class Watch : public test::StrictPrompter {
    public:
        Watch(VirtualLink& h, std::vector<std::string>& o) : h_(h), o_(o) {}
        Answer ask(const Prompt& prompt) override {
            // Ok-only prompts are messages; the port state is recorded whenever one is shown.
            if (prompt.buttons == Buttons::Ok) {
                o_.push_back(h_.isPortOpen() ? "message, port open" : "message, port closed");
            }
            return StrictPrompter::ask(prompt);
        }

    private:
        VirtualLink& h_;
        std::vector<std::string>& o_;
    } watch(host, order);
    ctx.prompter = &watch;
    watch.answers = {Answer::Ok, Answer::Yes};
    link.startRead();
    ASSERT_TRUE(host.run());
    EXPECT_FALSE(host.endedOk);
    // One start attempt is recorded even though the launcher cannot start.
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(radio.endsSeen(), 1);
    EXPECT_FALSE(radio.inProgramMode());
    // The failed start is said once the port is closed.
    EXPECT_EQ(order, (std::vector<std::string>{"END, port open", "message, port closed"}));
    EXPECT_EQ(watch.texts().back(), texts::MsgVersionNotFound.str(kEnglish));
}

TEST_F(PortLostTest, HalfWrittenRadioIsSaidSoWhenTheWriteIsGivenUp) {
    // The radio stops answering at 49 % and the user gives up.
    radio.faults.silentFrom = WriteRequestNo(0x1EF0);
    // Ok answers the write confirmation, and Cancel answers the Retry/Cancel question.
    prompter.answers = {Answer::Ok, Answer::Cancel};
    link.startWrite();
    ASSERT_TRUE(host.run());
    EXPECT_FALSE(host.endedOk);
    EXPECT_EQ(prompter.shown[1].buttons, Buttons::RetryCancel);
    EXPECT_EQ(prompter.texts().back(), WriteStoppedMessage(kEnglish, 49));
    // The wording is checked in both languages.
    EXPECT_EQ(WriteStoppedMessage(kEnglish, 49),
              "The write stopped at 49 %. The radio holds part of the new configuration: write "
              "it again before using the radio.");
    EXPECT_EQ(WriteStoppedMessage(kChinese, 49),
              "写入在 49% 时中断。对讲机中只有部分新配置：使用对讲机前请重新写入。");
}

TEST_F(PortLostTest, ABatchCancelledOnTheQuestionEndsAndClosesItsWindow) {
    radio.faults.silentFrom = WriteRequestNo(0x1EF0);
    prompter.answers = {Answer::Ok, Answer::Cancel};
    link.startBatchWrite(2);
    ASSERT_TRUE(host.run());
    EXPECT_FALSE(host.endedOk);
    EXPECT_FALSE(link.busy());
    EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "close-window"), 1);
    EXPECT_EQ(prompter.texts().back(), WriteStoppedMessage(kEnglish, 49));
    // Closing the window again after the batch ended does not end it a second time, so endedCount
    // stays 1.
    link.closeBatchWindow();
    EXPECT_EQ(host.endedCount, 1);
}

}  // namespace
}  // namespace halvoric
