// A read driven by the simulated radio: what it stores, what it asks after
// silence, damaged replies and refusals, and the port that will not open.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/document/strict_prompter.h"
#include "engine/link/link_fixture.h"
#include "engine/text/texts.h"

namespace halvoric {
namespace {

using test::LinkTest;

// Request numbers as the radio counts them.
constexpr int kReadEndRequest = 2 + 1024 + 1;
// Requests 1 and 2 are PROGRAM and identity, and each 16-byte block read follows. So address
// 0x1230 is request 3 + 0x123 = 294, and the 1024 blocks run up to request 1026, before END.
constexpr int ReadRequestNo(int address) {
    return 3 + address / 16;
}

// Each test starts with the radio's memory encoded from the sample document. before holds the
// link's document as it was, so failure cases can check that nothing changed.
class ReadTest : public LinkTest {
protected:
    ReadTest() : sample(test::SampleDocument()) {
        radio.memory = test::EncodedImage(sample);
        before = ctx.doc;
    }

    // Compares every field, not only the radio data, so the file name and the new-document flag
    // count too.
    void expectDocumentUntouched() const { EXPECT_TRUE(test::SameDocument(ctx.doc, before)); }

    Document sample;
    Document before;
};

// A read with nothing going wrong sends PROGRAM, the identity request, 1024 block requests and
// END, and the link's image ends equal to the radio's memory.
TEST_F(ReadTest, CleanReadReplacesTheDocument) {
    ctx.doc.CurFileName = "radio.dat";
    ctx.doc.IsNewDoc = false;
    // TxFreq, the file name and the new flag are set beforehand to see which of them survive the
    // replacement.
    ctx.doc.ChannelData(0, 1, 1).TxFreq = "12345678";
    prompter.answers = {Answer::Ok};
    link.startRead();
    ASSERT_TRUE(host.run());

    EXPECT_TRUE(host.endedOk);
    EXPECT_TRUE(link.lastSucceeded());
    EXPECT_EQ(host.sent.size(), 1u + 1u + 1024u + 1u);
    EXPECT_EQ(host.sent.front(), ProgramFrame());
    // Index 2 is the first block after PROGRAM and identity. Index 1025 is the 1024th block, at
    // 0x3FF0, so 1024 blocks of 16 bytes cover 0x0000 to 0x3FFF.
    EXPECT_EQ(host.sent[2], ReadRequestFrame(0x0000, 16));
    EXPECT_EQ(host.sent[1025], ReadRequestFrame(0x3FF0, 16));
    EXPECT_EQ(host.sent.back(), EndFrame());
    EXPECT_EQ(link.image(), radio.memory);

    // TxFreq is not held by the radio and survives the read.
    EXPECT_EQ(ctx.doc.ChannelData(0, 1, 1).TxFreq.str(), "12345678");
    // Copying the sample's TxFreq back lets the rest of the radio data be compared whole.
    ctx.doc.ChannelData(0, 1, 1).TxFreq = sample.ChannelData(0, 1, 1).TxFreq;
    EXPECT_TRUE(test::SameRadioData(ctx.doc, sample));
    // The read turns the document into a new one, whatever name and flag it had before.
    EXPECT_EQ(ctx.doc.CurFileName, "new.dat");
    EXPECT_TRUE(ctx.doc.IsNewDoc);
    EXPECT_EQ(ctx.doc.DataVersionStr, "V100");

    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{texts::MsgReadConfirm.str(kEnglish),
                                                          texts::MsgReadDone.str(kEnglish)}));
    // The order matters: the window and the port close before the document is replaced, and the
    // end notice comes last.
    EXPECT_EQ(host.events, (std::vector<std::string>{"open", "window read", "close-window", "close",
                                                     "replacing", "replaced", "ended ok"}));
    ASSERT_FALSE(host.percents.empty());
    // In a clean read, progress never goes back and finishes at 100.
    EXPECT_TRUE(std::is_sorted(host.percents.begin(), host.percents.end()));
    EXPECT_EQ(host.percents.back(), 100);
    EXPECT_EQ(host.labels.back(), "100%");
    EXPECT_EQ(link.CommOpType, LinkOperation::None);
    EXPECT_EQ(link.ReadPhase, LinkPhase::Idle);
}

TEST_F(ReadTest, AReadSettlesWhatTheRadioRefersToAndDoesNotHold) {
    // An erased radio's work group byte reads back as 256; group A's work
    // channel names a channel the group does not hold.
    Document stale = sample;
    stale.RadioData.Opt.WorkGroupCB = 256;
    stale.RadioData.Opt.WorkChannel(0, 1) = 40;
    // The stale values are written into the radio's memory, so the read receives them as the radio
    // would send them.
    radio.memory = test::EncodedImage(stale);
    prompter.answers = {Answer::Ok};
    link.startRead();
    ASSERT_TRUE(host.run());
    ASSERT_TRUE(link.lastSucceeded());

    const OptionRec& opt = ctx.doc.RadioData.Opt;
    int firstInUse = 1;
    // Finds the lowest group number n with GroupValid(0, n) equal to 1 in the sample, which the
    // read must pick in place of 256.
    while (sample.RadioData.Opt.GroupValid(0, firstInUse) != 1) {
        ++firstInUse;
    }
    EXPECT_EQ(opt.WorkGroupCB, firstInUse);
    EXPECT_EQ(opt.WorkChannel(0, 1), 1) << "the group's lowest channel";
    // The HF work group was not made stale, so it must come through unchanged.
    EXPECT_EQ(opt.WorkGroupHF, sample.RadioData.Opt.WorkGroupHF);
}

TEST_F(ReadTest, EachFrameLeavesOnTheReplyBeforeIt) {
    // No pause: with wire timing, every request leaves the moment its
    // predecessor's reply is in, so a read takes only the wire time.
    prompter.answers = {Answer::Ok};
    link.startRead();
    ASSERT_TRUE(host.run());
    // The bytes on the wire for the whole read, with 1024 block round trips of 4 + 22 bytes, come
    // to 26655. At 10 bit times per byte and 9600 baud that is 26655 * 10000 / 9600 = 27765.625
    // ms, so the read may end no later than 27766 ms of virtual time.
    const double wireMs = (7 + 3 + 1 + 16 + 1024 * (4 + 22) + 3 + 1) * 10 * 1000.0 / 9600;
    EXPECT_LE(host.nowMs(), static_cast<int64_t>(wireMs) + 1);
}

TEST_F(ReadTest, NoRadioAsksAfterTwoProgramFramesAndCancelLeavesEverything) {
    // With no radio attached, no frame is ever answered.
    host.setRadio(nullptr);
    prompter.answers = {Answer::Ok, Answer::Cancel};
    link.startRead();
    ASSERT_TRUE(host.run());

    ASSERT_EQ(host.sentAt.size(), 2u);
    EXPECT_EQ(host.sentAt[0].second, ProgramFrame());
    EXPECT_EQ(host.sentAt[1].second, ProgramFrame());
    // The second PROGRAM leaves 300 ms after the first, and the question is shown only after it
    // too goes unanswered.
    EXPECT_EQ(host.sentAt[1].first - host.sentAt[0].first, 300);
    EXPECT_EQ(buttonsShown(), (std::vector<Buttons>{Buttons::OkCancel, Buttons::RetryCancel}));
    EXPECT_EQ(prompter.shown[1].text, texts::MsgCheckConnection.str(kEnglish));
    // The check-connection question after a silent handshake carries no icon, unlike the one shown
    // after a lost block.
    EXPECT_EQ(prompter.shown[1].icon, Icon::None);
    EXPECT_FALSE(host.endedOk);
    EXPECT_EQ(host.events.back(), "ended fail");
    EXPECT_NE(std::find(host.events.begin(), host.events.end(), "close-window"), host.events.end());
    EXPECT_FALSE(host.isPortOpen());
    expectDocumentUntouched();
}

TEST_F(ReadTest, RetryAfterSilenceSendsProgramAgainAndCompletes) {
    // The radio ignores frames from request 1 on for 550 ms, long enough for both PROGRAM frames
    // to go unanswered. Retry then sends a third PROGRAM, which is answered.
    radio.faults.silentFrom = 1;
    radio.faults.silentForMs = 550;
    prompter.answers = {Answer::Ok, Answer::Retry};
    link.startRead();
    ASSERT_TRUE(host.run());
    EXPECT_TRUE(host.endedOk);
    EXPECT_EQ(sentCount('P'), 3);
    EXPECT_EQ(prompter.texts().back(), texts::MsgReadDone.str(kEnglish));
    EXPECT_TRUE(test::SameRadioData(ctx.doc, sample));
}

struct IdentTimeoutCase {
    const char* name;
    bool write;
    int silentFrom;  // identity requests unanswered from here on
    // The number of identity frames expected on the line.
    int identRequests;
    // Whether the check-connection question must appear; the run ends well exactly when it does
    // not.
    bool question;
};

TEST_F(ReadTest, MissingIdentityReplyIsRepeatedOnceThenAsked) {
    // A write handles a missing identity reply as a read does, and sends no
    // data to a radio that never identified itself.
    const IdentTimeoutCase cases[] = {
        {"read, one reply lost", false, 0, 2, false},
        {"write, one reply lost", true, 0, 2, false},
        {"read, radio gone", false, 2, 2, true},
        {"write, radio gone", true, 2, 2, true},
    };
    for (const IdentTimeoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimRadio r;
        r.memory = radio.memory;
        // With silentFrom 0, only the reply to request 2, the first identity request, is dropped,
        // so the repeat gets through. With silentFrom 2, every identity request goes unanswered.
        r.faults.dropAt = c.silentFrom == 0 ? 2 : 0;
        r.faults.silentFrom = c.silentFrom;
        VirtualLink h(&r);
        ::halvoric::test::StrictPrompter p;
        p.answers = {Answer::Ok, Answer::Cancel};
        Context cx;
        cx.prompter = &p;
        cx.versions.FirmVersionMap = {"V100", "V100"};
        cx.doc = test::SampleDocument();
        RadioLink l(cx, h);
        h.attach(l);
        if (c.write) {
            l.startWrite();
        } else {
            l.startRead();
        }
        ASSERT_TRUE(h.run());
        int idents = 0;
        int dataFrames = 0;
        for (const Bytes& f : h.sent) {
            idents += f == IdentRequestFrame() ? 1 : 0;
            // Frames that start with kDataLead carry data, and none may leave before the radio has
            // identified itself.
            dataFrames += f[0] == kDataLead ? 1 : 0;
        }
        EXPECT_EQ(idents, c.identRequests);
        EXPECT_EQ(h.endedOk, !c.question);
        const std::vector<std::string> shown = p.texts();
        const bool asked = std::find(shown.begin(), shown.end(),
                                     texts::MsgCheckConnection.str(kEnglish)) != shown.end();
        EXPECT_EQ(asked, c.question);
        if (c.question) {
            EXPECT_EQ(dataFrames, 0);
            EXPECT_EQ(r.blocksWritten(), 0);
            // The last prompt is the Retry/Cancel question, which the script answers with Cancel.
            EXPECT_EQ(p.shown.back().buttons, Buttons::RetryCancel);
        }
    }
}

TEST_F(ReadTest, LostBlockAsksAndRetryRestartsFromAddressZero) {
    // The radio goes silent at the request for 0x1230 for only 100 ms, so the repeated transfer
    // gets its answers.
    radio.faults.silentFrom = ReadRequestNo(0x1230);
    radio.faults.silentForMs = 100;
    prompter.answers = {Answer::Ok, Answer::Retry};
    link.startRead();
    ASSERT_TRUE(host.run());

    EXPECT_TRUE(host.endedOk);
    EXPECT_EQ(buttonsShown(),
              (std::vector<Buttons>{Buttons::OkCancel, Buttons::RetryCancel, Buttons::Ok}));
    EXPECT_EQ(prompter.shown[1].text, texts::MsgCheckConnection.str(kEnglish));
    EXPECT_EQ(prompter.shown[1].icon, Icon::Question);
    // The transfer repeats from the handshake.
    const auto restart = std::find(host.sent.begin() + 1, host.sent.end(), ProgramFrame());
    ASSERT_NE(restart, host.sent.end());
    // The frame just before the restart is the block request that went unanswered, and the repeat
    // begins again with identity and block 0x0000.
    EXPECT_EQ(*(restart - 1), ReadRequestFrame(0x1230, 16));
    EXPECT_EQ(*(restart + 1), IdentRequestFrame());
    EXPECT_EQ(*(restart + 2), ReadRequestFrame(0x0000, 16));
    // The display drops back to 0% once and climbs to 100% again.
    const auto zero = std::find(host.labels.begin() + 1, host.labels.end(), "0%");
    ASSERT_NE(zero, host.labels.end());
    EXPECT_TRUE(
        std::is_sorted(host.percents.begin() + (zero - host.labels.begin()), host.percents.end()));
    EXPECT_EQ(host.percents.back(), 100);
    EXPECT_TRUE(test::SameRadioData(ctx.doc, sample));
}

TEST_F(ReadTest, CancelledOrFailedReadLeavesTheDocumentFieldForField) {
    // Silence from the request for 0x2000 cuts the read in half, and the blocks below that address
    // are already in the image.
    radio.faults.silentFrom = ReadRequestNo(0x2000);
    prompter.answers = {Answer::Ok, Answer::Cancel};
    // These edits make the document differ from the sample, so any leak of radio data into it
    // would show.
    ctx.doc.ChannelData(1, 3, 4).RxFreq = "27777000";
    ctx.doc.RadioData.Opt.MonValue = 77;
    ctx.doc.CurFileName = "mine.dat";
    ctx.doc.IsNewDoc = false;
    before = ctx.doc;
    link.startRead();
    ASSERT_TRUE(host.run());
    EXPECT_FALSE(host.endedOk);
    EXPECT_EQ(prompter.texts().back(), texts::MsgCheckConnection.str(kEnglish));
    // Half the image arrived; none of it reaches the document.
    EXPECT_EQ(link.image()[0x1000], radio.memory[0x1000]);
    expectDocumentUntouched();
}

TEST_F(ReadTest, CancelAtFortyPercentEndsAsACancelledQuestionDoesEndFirst) {
    ctx.doc.CurFileName = "mine.dat";
    ctx.doc.IsNewDoc = false;
    before = ctx.doc;
    prompter.answers = {Answer::Ok};
    std::size_t sentAtCancel = 0;
    bool pressed = false;
    // onSend runs for every frame the link sends, and the first one seen at 40% or more schedules
    // the cancel.
    host.onSend = [&](const Bytes&) {
        if (!pressed && !host.percents.empty() && host.percents.back() >= 40) {
            pressed = true;
            // The zero delay makes cancelRead run after the send in progress, not inside the send
            // hook. sentAtCancel records how many frames had left by then.
            host.schedule(0, [&] {
                sentAtCancel = host.sent.size();
                link.cancelRead();
            });
        }
    };
    link.startRead();
    ASSERT_TRUE(host.run());
    ASSERT_GT(sentAtCancel, 0u);
    EXPECT_FALSE(host.endedOk);
    // After cancelRead exactly one more frame leaves, END, which takes the radio out of
    // programming mode.
    ASSERT_EQ(host.sent.size(), sentAtCancel + 1) << "only END sent after Cancel";
    EXPECT_EQ(host.sent.back(), EndFrame());
    EXPECT_FALSE(radio.inProgramMode());
    EXPECT_FALSE(host.isPortOpen());
    // No reply timer is left armed after the cancel.
    EXPECT_FALSE(host.timerArmed);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{texts::MsgReadConfirm.str(kEnglish)})
        << "no completion message";
    EXPECT_EQ(host.events, (std::vector<std::string>{"open", "window read", "close-window", "close",
                                                     "ended fail"}));
    expectDocumentUntouched();
    // Two seconds later any reply still due from the radio has arrived, and the sent count must
    // not have moved.
    host.advance(2000);
    EXPECT_EQ(host.sent.size(), sentAtCancel + 1) << "a late reply moves nothing";
}

TEST_F(ReadTest, UnacknowledgedEndStillCompletes) {
    // The reply to END, the last request of the read, is dropped.
    radio.faults.dropAt = kReadEndRequest;
    prompter.answers = {Answer::Ok};
    link.startRead();
    ASSERT_TRUE(host.run());
    EXPECT_TRUE(host.endedOk);
    EXPECT_EQ(prompter.texts().back(), texts::MsgReadDone.str(kEnglish));
    EXPECT_TRUE(test::SameRadioData(ctx.doc, sample));
}

struct DiscardCase {
    const char* name;
    // corruptAt and strayAt are request numbers, and 0 leaves that fault off.
    int corruptAt, strayAt;
    bool restartAsked;  // a lost block asks; a lost handshake reply is repeated silently
};

TEST_F(ReadTest, DamagedRepliesAreDiscardedAndRecoveredByTimeout) {
    const DiscardCase cases[] = {
        {"bad checksum on a block", ReadRequestNo(0x0400), 0, true},
        {"stray byte before a block", 0, ReadRequestNo(0x0400), true},
        {"damaged program reply", 1, 0, false},
        {"damaged identity reply", 2, 0, false},
        {"stray byte before the identity reply", 0, 2, false},
    };
    for (const DiscardCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimRadio r;
        r.memory = radio.memory;
        r.faults.corruptAt = c.corruptAt;
        r.faults.strayAt = c.strayAt;
        VirtualLink h(&r);
        ::halvoric::test::StrictPrompter p;
        Context cx;
        cx.prompter = &p;
        cx.versions.FirmVersionMap = {"V100", "V100"};
        RadioLink l(cx, h);
        h.attach(l);
        // The second Ok is used only in the cases that ask Retry/Cancel after a lost block, and
        // the read must then complete.
        p.answers = {Answer::Ok, Answer::Ok};
        l.startRead();
        ASSERT_TRUE(h.run());
        EXPECT_TRUE(h.endedOk);
        EXPECT_TRUE(test::SameRadioData(cx.doc, sample));
        // After recovery the image matches the radio's memory in full.
        EXPECT_EQ(l.image(), r.memory);
        std::vector<std::string> expected{texts::MsgReadConfirm.str(kEnglish)};
        if (c.restartAsked) {
            expected.push_back(texts::MsgCheckConnection.str(kEnglish));
            ASSERT_GE(p.shown.size(), 2u);
            EXPECT_EQ(p.shown[1].buttons, Buttons::RetryCancel);
            EXPECT_EQ(p.shown[1].icon, Icon::Question);
        }
        expected.push_back(texts::MsgReadDone.str(kEnglish));
        EXPECT_EQ(p.texts(), expected);
    }
}

TEST_F(ReadTest, DiscardedBlockReplyIsNotStored) {
    radio.faults.corruptAt = ReadRequestNo(0x0040);
    prompter.answers = {Answer::Ok, Answer::Cancel};
    link.startRead();
    ASSERT_TRUE(host.run());
    EXPECT_EQ(prompter.texts(),
              (std::vector<std::string>{"Read data from radio.\r\nDo you wish continue?",
                                        "Check Connection. Retry or Cancel?"}));
    EXPECT_EQ(prompter.shown[1].buttons, Buttons::RetryCancel);
    EXPECT_EQ(prompter.shown[1].icon, Icon::Question);
    // The block before the damaged one was stored.
    EXPECT_EQ(link.image()[0x0030], radio.memory[0x0030]);
    // The radio's byte at 0x0040 is not 0xFF, so finding 0xFF in the image shows that the damaged
    // reply was not written there.
    ASSERT_NE(radio.memory[0x0040], 0xFF);
    EXPECT_EQ(link.image()[0x0040], 0xFF);
    expectDocumentUntouched();
}

struct RefusalCase {
    const char* name;
    // model and firmware are what the radio reports, and dropEndAck drops the reply to END.
    std::string model, firmware;
    bool dropEndAck;
    std::vector<std::string> texts;
};

TEST_F(ReadTest, ModelAndFirmwareRefusalsSendEndAndChangeNothing) {
    const std::string incompatible = "V101 question";
    // The model check tells capitals apart, and the model shown stops at its first NUL, as the
    // expected texts of the first two cases show.
    const RefusalCase cases[] = {
        {"model in capitals",
         "HALVORI",
         "V100",
         false,
         {texts::MsgReadConfirm.str(kEnglish),
          "Model type is wrong.\r\nRadio model is \"HALVORI\""}},
        {"model cut by NUL",
         std::string("Halv\0ri", 7),
         "V100",
         false,
         {texts::MsgReadConfirm.str(kEnglish), "Model type is wrong.\r\nRadio model is \"Halv\""}},
        {"END never acknowledged",
         "Other",
         "V100",
         true,
         {texts::MsgReadConfirm.str(kEnglish), "Model type is wrong.\r\nRadio model is \"Other\""}},
        {"firmware not paired",
         "Halvori",
         "V101",
         false,
         {texts::MsgReadConfirm.str(kEnglish), incompatible}},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimRadio r;
        r.memory = radio.memory;
        r.model = c.model;
        r.firmware = c.firmware;
        // END is request 3, right after PROGRAM and identity, because a refusal sends no block
        // requests.
        r.faults.dropAt = c.dropEndAck ? 3 : 0;
        VirtualLink h(&r);
        ::halvoric::test::StrictPrompter p;
        p.answers = {Answer::Ok, Answer::No};
        Context cx;
        cx.prompter = &p;
        cx.versions.FirmVersionMap = {"V100", "V100"};
        const Document start = cx.doc;
        RadioLink l(cx, h);
        h.attach(l);
        l.startRead();
        ASSERT_TRUE(h.run());

        EXPECT_FALSE(h.endedOk);
        // Exactly PROGRAM, identity and END are sent, whether or not END is acknowledged.
        ASSERT_EQ(h.sent.size(), 3u);
        EXPECT_EQ(h.sent.back(), EndFrame());
        EXPECT_EQ(r.endsSeen(), 1);
        std::vector<std::string> shown = p.texts();
        if (c.firmware != "V100") {
            ASSERT_EQ(shown.size(), 2u);
            EXPECT_EQ(p.shown[1].buttons, Buttons::YesNo);
            // The firmware question names the radio's version in the form V1.01.
            EXPECT_NE(shown[1].find("V1.01"), std::string::npos);
            // Once its own checks are done, the question text is replaced with incompatible so the
            // whole list can be compared with the case table.
            shown[1] = incompatible;
        }
        EXPECT_EQ(shown, c.texts);
        // The start document is compared because the read never got to replacing it.
        EXPECT_TRUE(test::SameRadioData(cx.doc, start));
        EXPECT_EQ(cx.doc.CurFileName, start.CurFileName);
        EXPECT_FALSE(h.isPortOpen());
        EXPECT_NE(std::find(h.events.begin(), h.events.end(), "close-window"), h.events.end());
        EXPECT_EQ(l.CommOpType, LinkOperation::None);
    }
}

TEST_F(ReadTest, PortThatCannotOpenIsReported) {
    host.portOpens = false;
    link.startRead();
    // With the port failing, startRead returns not busy and has already reported the end, without
    // any run of the host.
    EXPECT_FALSE(link.busy());
    EXPECT_EQ(host.endedCount, 1);
    EXPECT_TRUE(host.sent.empty());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text,
              "Cannot Open Communication Port.\r\nCheck that the cable is plugged in and the "
              "radio is switched on, or choose the port under Setup → Communication Port.");
    // A port failure is shown as a single Error message, with no question.
    EXPECT_EQ(prompter.shown[0].icon, Icon::Error);
}

// The host's reason stands on a second line, the first keeps the table's text,
// and the last says what to do: in the window a menu, on the command line an
// option.
TEST_F(ReadTest, PortThatCannotOpenSaysWhyOnASecondLineAndWhatToDo) {
    // lang and commandLine choose the wording, and reason is what the host reports as openError.
    struct Case {
        int lang;
        bool commandLine;
        std::string reason;
        std::string text;
    };
    const std::string window =
        "Check that the cable is plugged in and the radio is switched on, or choose the port "
        "under Setup → Communication Port.";
    const Case cases[] = {
        {kEnglish, false, "ttyUSB0: Permission denied",
         "Cannot Open Communication Port.\r\nttyUSB0: Permission denied\r\n" + window},
        {kChinese, false, "ttyUSB0: Permission denied",
         "无法打开通信端口。\r\nttyUSB0: Permission denied\r\n"
         "请检查编程线是否插好、对讲机是否已开机，或在“设置 → 通讯端口”中选择端口。"},
        {kEnglish, false, "", "Cannot Open Communication Port.\r\n" + window},
        {kEnglish, true, "ttyUSB0: Permission denied",
         "Cannot Open Communication Port.\r\nttyUSB0: Permission denied\r\nCheck that the "
         "cable is plugged in and the radio is switched on, or name the port with --port."},
    };
    for (const auto& c : cases) {
        // The same link and prompter serve every case, so the texts from earlier cases are cleared
        // first.
        prompter.shown.clear();
        ctx.commandLine = c.commandLine;
        ctx.doc.LangIdx = static_cast<int16_t>(c.lang);
        host.portOpens = false;
        host.openError = c.reason;
        link.startRead();
        EXPECT_FALSE(link.busy());
        EXPECT_EQ(prompter.texts(), std::vector<std::string>{c.text});
    }
}

TEST_F(ReadTest, DeclinedConfirmationClosesThePort) {
    // Chinese checks that the confirmation is shown in the document's language.
    ctx.doc.LangIdx = kChinese;
    prompter.answers = {Answer::Cancel};
    link.startRead();
    EXPECT_FALSE(link.busy());
    EXPECT_TRUE(host.sent.empty());
    EXPECT_FALSE(host.isPortOpen());
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{texts::MsgReadConfirm.str(kChinese)}));
    // The port opened before the confirmation is closed at once, and no read window is opened.
    EXPECT_EQ(host.events, (std::vector<std::string>{"open", "close", "ended fail"}));
}

TEST_F(ReadTest, IdentifyOnlyEndsOnTheFirstReplyWithEnd) {
    link.RadioModelText = "kept";
    // The link sends only PROGRAM, then END once the radio has answered it.
    link.startIdentify(true);
    ASSERT_TRUE(host.run());
    // The radio that answered PROGRAM is taken out of programming mode.
    EXPECT_EQ(host.sent, (std::vector<Bytes>{ProgramFrame(), EndFrame()}));
    EXPECT_FALSE(radio.inProgramMode());
    EXPECT_TRUE(prompter.shown.empty());
    // endedOk stays false, and RadioModelText keeps the value set before the call.
    EXPECT_FALSE(host.endedOk);
    EXPECT_FALSE(host.isPortOpen());
    EXPECT_EQ(link.RadioModelText, "kept");
    expectDocumentUntouched();
}

}  // namespace
}  // namespace halvoric
