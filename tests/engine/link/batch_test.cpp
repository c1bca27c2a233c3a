#include <gtest/gtest.h>

#include <algorithm>

#include "engine/document/strict_prompter.h"
#include "engine/link/link_fixture.h"
#include "engine/text/texts.h"

namespace halvoric {
namespace {

class BatchTest : public test::LinkTest {
protected:
    BatchTest() {
        ctx.doc = test::SampleDocument();
        image = test::EncodedImage(ctx.doc);
    }

    // After each END the cable is unplugged for unplugMs, then the next radio
    // of the line is attached.
    void swapRadiosAfterEnd(std::vector<SimRadio*> line, int64_t unplugMs) {
        next_ = std::move(line);
        host.onSend = [this, unplugMs](const Bytes& f) {
            if (f != EndFrame()) {
                return;
            }
            host.schedule(20, [this] { host.setRadio(nullptr); });
            host.schedule(unplugMs, [this] {
                if (!next_.empty()) {
                    host.setRadio(next_.front());
                    next_.erase(next_.begin());
                }
            });
        };
    }

    bool holdsImage(const SimRadio& r) const {
        return std::equal(image.begin(), image.begin() + 0x3F40, r.memory.begin());
    }

    RadioImage image{};
    std::vector<SimRadio*> next_;
};

TEST_F(BatchTest, WritesEachNewRadioAfterItsThirdAnswer) {
    const int counts[] = {1, 2, 3};
    for (int count : counts) {
        SCOPED_TRACE(count);
        SimRadio first;
        SimRadio second;
        SimRadio third;
        second.model = "Other";  // a batch checks no identity
        VirtualLink h(&first);
        ::halvoric::test::StrictPrompter p;
        Context cx;
        cx.prompter = &p;
        cx.doc = ctx.doc;
        RadioLink l(cx, h);
        h.attach(l);
        next_ = {&second, &third};
        h.onSend = [&](const Bytes& f) {
            if (f == EndFrame()) {
                h.schedule(20, [&h] { h.setRadio(nullptr); });
                h.schedule(1000, [&h, this] {
                    if (!next_.empty()) {
                        h.setRadio(next_.front());
                        next_.erase(next_.begin());
                    }
                });
            }
        };
        p.answers = {Answer::Ok};
        l.startBatchWrite(count);
        ASSERT_TRUE(h.run(200000));

        EXPECT_TRUE(h.endedOk);
        SimRadio* radios[] = {&first, &second, &third};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(radios[i]->blocksWritten(), i < count ? 1012 : 0) << "radio " << i + 1;
        }
        EXPECT_TRUE(holdsImage(first));
        if (count >= 2) {
            EXPECT_TRUE(holdsImage(second));
        }
        if (count == 2) {
            // Three PROGRAM answers, identity, blocks, END.
            EXPECT_EQ(second.requests(), 3 + 1 + 1012 + 1);
        }
        EXPECT_EQ(p.texts(), (std::vector<std::string>{texts::MsgWriteConfirm.str(kEnglish),
                                                       texts::MsgWriteDone.str(kEnglish)}));
        EXPECT_EQ(std::count(h.events.begin(), h.events.end(), "close-window"), 1);
        // The counter names the radio being written or awaited.
        std::vector<int> radioBar{1};
        for (int n = 2; n <= count; ++n) {
            radioBar.push_back(n);
        }
        EXPECT_EQ(h.batchRadios, radioBar);
        EXPECT_FALSE(l.BatchMode);
    }
}

TEST_F(BatchTest, WrittenRadioLeftAttachedIsNotWrittenAgain) {
    prompter.answers = {Answer::Ok};
    link.startBatchWrite(2);
    EXPECT_FALSE(host.run(60000));
    EXPECT_EQ(radio.blocksWritten(), 1012);
    EXPECT_TRUE(link.NextRadioPending);
    EXPECT_GT(sentCount('P'), 50);
    EXPECT_EQ(sentCount(kIdentRequest), 1);

    // The radio still answering PROGRAM gets its END before the port closes.
    link.closeBatchWindow();
    ASSERT_TRUE(host.run());
    EXPECT_EQ(host.sent.back(), EndFrame());
    EXPECT_FALSE(radio.inProgramMode());
    EXPECT_FALSE(host.endedOk);
    EXPECT_FALSE(host.isPortOpen());
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{texts::MsgWriteConfirm.str(kEnglish)}));
}

TEST_F(BatchTest, ShortDropoutIsNotANewRadio) {
    // One unanswered PROGRAM pair is not enough: the line must be silent for
    // two pairs before an answering radio counts as new.
    radio.faults.silentAfterEndMs = 450;
    prompter.answers = {Answer::Ok};
    link.startBatchWrite(2);
    EXPECT_FALSE(host.run(60000));
    EXPECT_EQ(radio.blocksWritten(), 1012);
    EXPECT_EQ(link.SilentTimeouts, 0);
    link.closeBatchWindow();
    ASSERT_TRUE(host.run());
    EXPECT_FALSE(link.busy());
}

TEST_F(BatchTest, PollsWithoutAskingWhileWaitingForTheNextRadio) {
    SimRadio second;
    swapRadiosAfterEnd({&second}, 3000);
    prompter.answers = {Answer::Ok};
    link.startBatchWrite(2);
    ASSERT_TRUE(host.run(200000));
    EXPECT_TRUE(host.endedOk);
    EXPECT_TRUE(holdsImage(second));
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{texts::MsgWriteConfirm.str(kEnglish),
                                                          texts::MsgWriteDone.str(kEnglish)}));
}

TEST_F(BatchTest, NoFirstRadioAsksRetryOrCancel) {
    host.setRadio(nullptr);
    prompter.answers = {Answer::Ok, Answer::Cancel};
    link.startBatchWrite(3);
    ASSERT_TRUE(host.run());
    EXPECT_EQ(sentCount('P'), 2);
    EXPECT_EQ(prompter.shown.back().buttons, Buttons::RetryCancel);
    EXPECT_FALSE(host.endedOk);
    EXPECT_FALSE(link.BatchFirstPending);
    EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "close-window"), 1);
}

TEST_F(BatchTest, CancelAfterLostBlockEndsTheBatchWithItsWindow) {
    radio.faults.silentFrom = 2 + 100;
    prompter.answers = {Answer::Ok, Answer::Cancel};
    link.startBatchWrite(2);
    ASSERT_TRUE(host.run());
    EXPECT_FALSE(host.endedOk);
    EXPECT_FALSE(host.isPortOpen());
    EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "close-window"), 1);
    link.closeBatchWindow();
    EXPECT_EQ(host.endedCount, 1);
    EXPECT_FALSE(link.BatchWindowOpen);
}

}  // namespace
}  // namespace halvoric
