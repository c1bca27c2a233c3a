// A write driven by the simulated radio: the image it receives, the
// feature warnings, lost acknowledgements and refusals.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/document/strict_prompter.h"
#include "engine/link/link_fixture.h"
#include "engine/text/messages.h"
#include "engine/text/texts.h"

namespace halvoric {
namespace {

using test::LinkTest;

class WriteTest : public LinkTest {
protected:
    // The snapshot in before is taken after the name and the new-file flag are set. SameDocument
    // comparisons afterwards then cover those fields too.
    WriteTest() {
        ctx.doc = test::SampleDocument();
        ctx.doc.CurFileName = "fleet.dat";
        ctx.doc.IsNewDoc = false;
        before = ctx.doc;
    }

    // Radio memory must equal the encoded snapshot up to offset 0x3F40 and hold 0xFF in every byte
    // from there to the end.
    void expectRadioHoldsDocument() const {
        const RadioImage want = test::EncodedImage(before);
        EXPECT_TRUE(std::equal(want.begin(), want.begin() + 0x3F40, radio.memory.begin()));
        EXPECT_TRUE(std::all_of(radio.memory.begin() + 0x3F40, radio.memory.end(),
                                [](uint8_t b) { return b == 0xFF; }));
    }

    Document before;
};

TEST_F(WriteTest, CleanWriteSendsTheImageAndKeepsTheDocument) {
    prompter.answers = {Answer::Ok};
    link.startWrite();
    ASSERT_TRUE(host.run());
    EXPECT_TRUE(host.endedOk);
    EXPECT_EQ(radio.blocksWritten(), 1012);
    // The expected count is two messages before the blocks, one message per block for 1012 blocks,
    // and one message after them.
    EXPECT_EQ(host.sent.size(), 1u + 1u + 1012u + 1u);
    // The second-to-last message is the last block sent. Bytes 1 and 2 of that message are checked
    // against 0x3F and 0x30.
    EXPECT_EQ(host.sent[host.sent.size() - 2][1], 0x3F);
    EXPECT_EQ(host.sent[host.sent.size() - 2][2], 0x30);
    expectRadioHoldsDocument();
    EXPECT_TRUE(test::SameDocument(ctx.doc, before));
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{texts::MsgWriteConfirm.str(kEnglish),
                                                          texts::MsgWriteDone.str(kEnglish)}));
    // The exact event order: the port opens, then the window write, close-window, the port closes,
    // and the write ends ok.
    EXPECT_EQ(host.events, (std::vector<std::string>{"open", "window write", "close-window",
                                                     "close", "ended ok"}));
    EXPECT_EQ(host.percents.back(), 100);
}

struct FeatureCase {
    uint8_t flags;
    // warning is the text expected after the confirmation, or nullptr when the write should go
    // straight to the done message.
    const char* warning;  // nullptr: none
};

// Flag bit 0 clear gives the CTCSS/DCS line and bit 1 clear gives the TV line. Flags 0x03 and 0xFF
// give no warning. The warning text is English even in a Chinese document, while the confirmation
// and done messages are Chinese.
TEST_F(WriteTest, FeatureWarningsThenTheWriteGoesOn) {
    const FeatureCase cases[] = {
        {0x00,
         "CTCSS/DCS Function is invalid,\r\nTV Function is invalid,\r\nSome features will not "
         "work."},
        {0x01, "CTCSS/DCS Function is invalid,\r\nSome features will not work."},
        {0x02, "TV Function is invalid,\r\nSome features will not work."},
        {0x03, nullptr},
        {0xFF, nullptr},
    };
    for (const FeatureCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flags));
        // Each case builds its own radio, link, prompter and context, so answers and shown prompts
        // never carry from one case to the next.
        SimRadio r;
        r.flags = c.flags;
        VirtualLink h(&r);
        ::halvoric::test::StrictPrompter p;
        Context cx;
        cx.prompter = &p;
        cx.doc.LangIdx = kChinese;
        cx.versions.FirmVersionMap = {"V100", "V100"};
        RadioLink l(cx, h);
        h.attach(l);
        p.answers = {Answer::Ok};
        l.startWrite();
        ASSERT_TRUE(h.run());
        EXPECT_TRUE(h.endedOk);
        EXPECT_EQ(r.blocksWritten(), 1012);
        std::vector<std::string> want{texts::MsgWriteConfirm.str(kChinese)};
        if (c.warning != nullptr) {
            want.push_back(c.warning);
            // The warning is the second prompt shown, and it carries the warning icon.
            EXPECT_EQ(p.shown[1].icon, Icon::Warning);
        }
        want.push_back(texts::MsgWriteDone.str(kChinese));
        EXPECT_EQ(p.texts(), want);
    }
}

TEST_F(WriteTest, LostAckAsksAndOkRewritesFromTheStart) {
    // The first attempt writes 500 blocks before the acknowledgement is lost. Retry then rewrites
    // all 1012 blocks from the start, for 1512 in total.
    radio.faults.dropAt = 2 + 500;
    prompter.answers = {Answer::Ok, Answer::Retry};
    link.startWrite();
    ASSERT_TRUE(host.run());
    EXPECT_TRUE(host.endedOk);
    EXPECT_EQ(radio.blocksWritten(), 1012 + 500);
    // The three prompts are the OkCancel confirmation, RetryCancel for the lost acknowledgement,
    // and Ok for completion.
    EXPECT_EQ(buttonsShown(),
              (std::vector<Buttons>{Buttons::OkCancel, Buttons::RetryCancel, Buttons::Ok}));
    expectRadioHoldsDocument();
    EXPECT_TRUE(test::SameDocument(ctx.doc, before));
}

TEST_F(WriteTest, AWriteCannotBeCancelled) {
    prompter.answers = {Answer::Ok};
    bool tried = false;
    // Once progress reaches 40 the test tries one cancel, scheduled with delay 0 rather than
    // called inside the send hook. The write still ends ok with the full document in the radio.
    host.onSend = [&](const Bytes&) {
        if (!tried && !host.percents.empty() && host.percents.back() >= 40) {
            tried = true;
            host.schedule(0, [this] { link.cancelRead(); });
        }
    };
    link.startWrite();
    ASSERT_TRUE(host.run());
    EXPECT_TRUE(tried);
    EXPECT_TRUE(host.endedOk);
    expectRadioHoldsDocument();
}

TEST_F(WriteTest, StrayByteBeforeAckIsDiscarded) {
    // A stray byte after 10 blocks stops the write there. Cancel at the connection message ends it
    // without success, and the stop message with 1 says part of the data is in the radio.
    radio.faults.strayAt = 2 + 10;
    prompter.answers = {Answer::Ok, Answer::Cancel};
    link.startWrite();
    ASSERT_TRUE(host.run());
    EXPECT_FALSE(host.endedOk);
    EXPECT_EQ(radio.blocksWritten(), 10);
    const std::vector<std::string> said = prompter.texts();
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said[1], texts::MsgCheckConnection.str(kEnglish));
    EXPECT_EQ(said[2], WriteStoppedMessage(kEnglish, 1)) << "part of the data is in the radio";
    EXPECT_TRUE(test::SameDocument(ctx.doc, before));
}

TEST_F(WriteTest, RefusedRadioGetsNoData) {
    // A radio reporting another model gets no block after the confirmation. The wrong-model
    // message, which quotes the reported name, replaces the done message.
    radio.model = "Halvor";
    prompter.answers = {Answer::Ok};
    link.startWrite();
    ASSERT_TRUE(host.run());
    EXPECT_FALSE(host.endedOk);
    EXPECT_EQ(radio.blocksWritten(), 0);
    EXPECT_EQ(prompter.texts(),
              (std::vector<std::string>{texts::MsgWriteConfirm.str(kEnglish),
                                        "Model type is wrong.\r\nRadio model is \"Halvor\""}));
}

}  // namespace
}  // namespace halvoric
