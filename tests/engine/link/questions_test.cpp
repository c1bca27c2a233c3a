// While a question of an operation is on screen the line keeps delivering:
// a late reply, noise. None of it may move the operation on, and nothing is
// sent until the answer; then the operation goes on as that answer says.

#include <gtest/gtest.h>

#include <functional>

#include "engine/document/strict_prompter.h"
#include "engine/link/link_fixture.h"
#include "engine/text/texts.h"

namespace halvoric {
namespace {

// A person who takes two seconds (virtual) over every question.
class HoldingPrompter : public test::StrictPrompter {
public:
    // Holds the link it advances, so that the time a person spends on a question passes as virtual
    // time on that link.
    explicit HoldingPrompter(VirtualLink& host) : host_(host) {}

    // Only prompts with more than an Ok button count as questions. For each one, the sent and
    // received counts are taken, virtual time runs 2000 ms with the prompt still open, and the
    // differences are added to the totals. Only then is the scripted answer returned, so it always
    // comes after everything the line delivered in those two seconds.
    Answer ask(const Prompt& prompt) override {
        if (prompt.buttons != Buttons::Ok) {
            const std::size_t sent = host_.sent.size();
            const std::size_t received = host_.received.size();
            if (noise) {
                // The ACK is injected 50 ms into the wait, so it lands while the question is still
                // open.
                host_.schedule(50, [this] { host_.inject({kAck}); });
            }
            host_.advance(2000);
            // Any frame the link sends during the wait shows up here, and the test requires this
            // total to stay at zero.
            sentWhileOpen += host_.sent.size() - sent;
            // Every case must see at least one arrival during a question, either the injected ACK
            // or the late reply; otherwise the case proves nothing.
            receivedWhileOpen += host_.received.size() - received;
        }
        return ScriptedPrompter::ask(prompt);
    }

    bool noise = false;
    std::size_t sentWhileOpen = 0;
    std::size_t receivedWhileOpen = 0;

private:
    VirtualLink& host_;
};

// Chooses which start call the test makes: startRead, startWrite or startBatchWrite(1).
enum class Op { Read, Write, Batch };

struct QuestionCase {
    const char* name;
    Op op;
    // Sets faults or firmware on the fresh radio before the link is built.
    std::function<void(SimRadio&)> arrange;
    bool noise;  // an ACK byte arrives while the question is open
    // Answers are used in order: the confirmation first, then the question that the fault raises.
    std::vector<Answer> answers;
    // The button sets expected of every non-Ok prompt, in the order they are shown.
    std::vector<Buttons> asked;
    bool success;
};

constexpr int kLateMs = 700;  // past two reply time-outs

// dropBefore drops one earlier reply so that the late one answers a repeat. For example, Late(2,
// 1) loses the reply to the first PROGRAM and delays the reply to the second by kLateMs.
std::function<void(SimRadio&)> Late(int request, int dropBefore = 0) {
    return [=](SimRadio& r) {
        r.faults.dropAt = dropBefore;
        r.faults.lateAt = request;
        r.faults.lateByMs = kLateMs;
    };
}

TEST(QuestionTest, NothingMovesWhileAQuestionIsOpen) {
    const auto none = [](SimRadio&) {};
    // This is the request number of the block at 0x1230. Requests 1 and 2 are the handshake and
    // each 16-byte block takes one more, so the number is 3 + 0x123 = 294.
    const int readBlock = 3 + 0x1230 / 16;
    // The same count for the write of the block at 0x0200 gives 3 + 0x20 = 35.
    const int writeBlock = 3 + 0x0200 / 16;
    const QuestionCase cases[] = {
        {"read confirmation, noise", Op::Read, none, true, {Answer::Ok}, {Buttons::OkCancel}, true},
        {"write confirmation, noise",
         Op::Write,
         none,
         true,
         {Answer::Ok},
         {Buttons::OkCancel},
         true},
        {"read, PROGRAM reply late, Retry",
         Op::Read,
         Late(2, 1),
         false,
         {Answer::Ok, Answer::Retry},
         {Buttons::OkCancel, Buttons::RetryCancel},
         true},
        {"read, PROGRAM reply late, Cancel",
         Op::Read,
         Late(2, 1),
         false,
         {Answer::Ok, Answer::Cancel},
         {Buttons::OkCancel, Buttons::RetryCancel},
         false},
        {"write, PROGRAM reply late, Retry",
         Op::Write,
         Late(2, 1),
         false,
         {Answer::Ok, Answer::Retry},
         {Buttons::OkCancel, Buttons::RetryCancel},
         true},
        {"read, identity reply late, Retry",
         Op::Read,
         Late(3, 2),
         false,
         {Answer::Ok, Answer::Retry},
         {Buttons::OkCancel, Buttons::RetryCancel},
         true},
        {"write, identity reply late, Cancel",
         Op::Write,
         Late(3, 2),
         false,
         {Answer::Ok, Answer::Cancel},
         {Buttons::OkCancel, Buttons::RetryCancel},
         false},
        {"read, block late, Retry",
         Op::Read,
         Late(readBlock),
         false,
         {Answer::Ok, Answer::Retry},
         {Buttons::OkCancel, Buttons::RetryCancel},
         true},
        {"read, block late, Cancel",
         Op::Read,
         Late(readBlock),
         false,
         {Answer::Ok, Answer::Cancel},
         {Buttons::OkCancel, Buttons::RetryCancel},
         false},
        {"write, ACK late, Retry",
         Op::Write,
         Late(writeBlock),
         false,
         {Answer::Ok, Answer::Retry},
         {Buttons::OkCancel, Buttons::RetryCancel},
         true},
        {"batch, first radio's PROGRAM reply late, Retry",
         Op::Batch,
         Late(2, 1),
         false,
         {Answer::Ok, Answer::Retry},
         {Buttons::OkCancel, Buttons::RetryCancel},
         true},
        {"version question, noise",
         Op::Read,
         [](SimRadio& r) { r.firmware = "V101"; },
         true,
         {Answer::Ok, Answer::No},
         {Buttons::OkCancel, Buttons::YesNo},
         false},
    };
    // The sample is both the radio's memory and, for writes, the document sent, so either
    // direction can be checked against it.
    const Document sample = test::SampleDocument();
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimRadio radio;
        radio.memory = test::EncodedImage(sample);
        // arrange runs before the link exists, so the radio's faults hold from the first frame.
        c.arrange(radio);
        VirtualLink host(&radio);
        HoldingPrompter prompter(host);
        prompter.noise = c.noise;
        prompter.answers.assign(c.answers.begin(), c.answers.end());
        Context ctx;
        ctx.prompter = &prompter;
        // Both entries are V100, so the V101 firmware in the version case raises the YesNo
        // question.
        ctx.versions.FirmVersionMap = {"V100", "V100"};
        if (c.op != Op::Read) {
            ctx.doc = sample;
        }
        // For a read this is the starting empty document, which a failed read must leave as it
        // was.
        const Document before = ctx.doc;
        RadioLink link(ctx, host);
        host.attach(link);
        switch (c.op) {
            case Op::Read:
                link.startRead();
                break;
            case Op::Write:
                link.startWrite();
                break;
            case Op::Batch:
                link.startBatchWrite(1);
                break;
        }
        // The operation must come to an end under virtual time for the checks below to mean
        // anything.
        ASSERT_TRUE(host.run());

        EXPECT_EQ(prompter.sentWhileOpen, 0u);
        EXPECT_GE(prompter.receivedWhileOpen, 1u) << "something arrived during the question";
        std::vector<Buttons> asked;
        for (const Prompt& p : prompter.shown) {
            if (p.buttons != Buttons::Ok) {
                asked.push_back(p.buttons);
            }
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(host.endedOk, c.success);
        // There is exactly one end notice, whether the answer went on or cancelled.
        EXPECT_EQ(host.endedCount, 1);
        EXPECT_FALSE(host.isPortOpen());
        if (c.op == Op::Read) {
            // A read that fails leaves the document as before, and one that succeeds holds the
            // radio's data.
            EXPECT_TRUE(test::SameRadioData(ctx.doc, c.success ? sample : before));
        } else if (c.success) {
            // Only the range the write covers, up to and including kWriteEndAddress, is compared
            // with the encoded sample.
            EXPECT_TRUE(std::equal(radio.memory.begin(),
                                   radio.memory.begin() + kWriteEndAddress + 1,
                                   test::EncodedImage(sample).begin()));
        }
        const std::vector<std::string> texts = prompter.texts();
        const std::string& done =
            c.op == Op::Read ? texts::MsgReadDone.str(kEnglish) : texts::MsgWriteDone.str(kEnglish);
        // The completion message is the last text shown exactly when the operation succeeded.
        EXPECT_EQ(texts.back() == done, c.success);
    }
}

}  // namespace
}  // namespace halvoric
