/*
 * Starts, sends and ends radio operations. Read, write and batch commands pass through
 * beginConfirmed, and identify through OpenRadioPort alone, before SendProgram. Block senders step
 * BlockAddress by BlockLength until EndAddress, then FinishOperation sends END, and EndOperation
 * tears everything down. Every question goes through whileAsking, which raises questionDepth_ so
 * questionOpen() holds while it is shown. EndOperation advances opNumber_, which lets
 * askWhileRunning tell that its operation ended during the question. A lost port sets portGone_
 * and ends the operation, or waits until the open question is answered.
 */
#include "engine/link/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/link/stored_values.h"
#include "engine/rules/edits.h"
#include "engine/text/messages.h"
#include "engine/text/texts.h"

namespace halvoric {

std::string_view ProgressTitle(LinkOperation op, int lang) {
    // Read maps to caption 1; write, identify and none all map to 2.
    return texts::TxtProgressTitle(op == LinkOperation::Read ? 1 : 2, lang);
}

RadioLink::RadioLink(Context& ctx, LinkHost& host) : ctx_(ctx), host_(host) {
    PrepareImage(RadioImage_);
}

void RadioLink::whileAsking(const std::function<void()>& show) {
    // A person may take seconds to answer while the port keeps delivering:
    // the exchange must not move on underneath the question.
    struct Scope {
        int& depth;
        explicit Scope(int& d) : depth(d) { ++depth; }
        ~Scope() { --depth; }
    } scope(questionDepth_);
    show();
}

Answer RadioLink::ask(const Prompt& prompt) {
    Answer a = Answer::Cancel;
    whileAsking([&] { a = ctx_.prompter->ask(prompt); });
    return a;
}

std::optional<Answer> RadioLink::askWhileRunning(const Prompt& prompt) {
    // EndOperation advances opNumber_, so a different value after the answer means the operation
    // ended while the question was shown, for example because the batch window was closed.
    const unsigned op = opNumber_;
    const Answer a = ask(prompt);
    if (op != opNumber_) {
        return std::nullopt;  // ended while its question was open
    }
    if (portGone_ || !host_.isPortOpen()) {
        // The device went while the question was open: Retry tries the
        // port again, and says so when it is still gone.
        if (a != Answer::Cancel && host_.openPort()) {
            portGone_ = false;
            return a;
        }
        // An empty open error keeps the reason portLost recorded.
        if (const std::string why = host_.lastOpenError(); !why.empty()) {
            lostWhy_ = why;
        }
        endPortLost();
        return std::nullopt;
    }
    return a;
}

LinkPhase& RadioLink::phase() {
    // Identify shares ReadPhase with Read.
    return CommOpType == LinkOperation::Write ? WritePhase : ReadPhase;
}

void RadioLink::refuse() {
    // Unlike EndOperation, this closes no window, sends nothing and leaves opNumber_ alone;
    // nothing of the operation has run yet.
    lastOperation_ = CommOpType;
    CommOpType = LinkOperation::None;
    lastSucceeded_ = false;
    host_.operationEnded(false);
}

void RadioLink::resetNextRadio() {
    NextRadioPending = false;
    SilentTimeouts = 0;
    ConfirmPolls = 0;
}

void RadioLink::resetProgressDisplay() {
    LastPercent = 0;
    host_.setProgress(0, "0%");
}

bool RadioLink::OpenRadioPort() {
    EndAddress = CommOpType == LinkOperation::Write ? kWriteEndAddress : kReadEndAddress;
    BlockLength = 16;
    // Starting one block before zero lets the first SendNext step land on address 0: -16 + 16 = 0.
    BlockAddress = -BlockLength;
    ProgramRetries = 0;
    IdentRetries = 0;
    LastPercent = 0;
    resetNextRadio();
    BatchWindowOpen = true;
    progressShown_ = false;
    awaitingFirstFrame_ = true;
    programMode_ = false;
    portGone_ = false;
    lostWhy_.clear();
    writtenPercent_ = -1;
    radiosWritten_ = 0;
    launchAfterEnd_ = false;

    // Closing first means each operation starts on a freshly opened port.
    if (host_.isPortOpen()) {
        host_.closePort();
    }
    // Matches the receive threshold of 1 that a fresh open sets.
    expectedReply_ = 1;
    if (host_.openPort()) {
        return true;
    }
    // The answer is ignored; the caller refuses the operation.
    ask({CannotOpenPortMessage(ctx_.lang(), host_.lastOpenError(), ctx_.commandLine), Buttons::Ok,
         Icon::Error});
    return false;
}

bool RadioLink::beginConfirmed(LinkOperation op, const TextEntry& question) {
    CommOpType = op;
    phase() = LinkPhase::Idle;
    // Values are checked before the port is opened, so a Cancel here never touches the port.
    if (op == LinkOperation::Write && !acceptValuesNotHeld()) {
        refuse();
        return false;
    }
    if (!OpenRadioPort()) {
        refuse();
        return false;
    }
    const Answer a = ask({question.str(ctx_.lang()), Buttons::OkCancel, Icon::Question});
    if (a != Answer::Ok) {
        host_.closePort();
        refuse();
        return false;
    }
    // The image is prepared again only once confirmed; a write then encodes the document into it.
    PrepareImage(RadioImage_);
    if (op == LinkOperation::Write) {
        EncodeImage(ctx_.doc, RadioImage_);
    }
    return true;
}

bool RadioLink::acceptValuesNotHeld() {
    const int lang = ctx_.lang();
    const std::string question =
        StoredNotHeldQuestion(ValuesTheRadioCannotHold(ctx_.doc, lang), lang);
    return question.empty() || ask({question, Buttons::OkCancel, Icon::Warning}) == Answer::Ok;
}

void RadioLink::openProgress(ProgressKind kind) {
    progressShown_ = true;
    progressKind_ = kind;
    host_.showProgressWindow(kind, CommOpType);
    resetProgressDisplay();
}

void RadioLink::startRead() {
    if (!beginConfirmed(LinkOperation::Read, texts::MsgReadConfirm)) {
        return;
    }
    openProgress(ProgressKind::Single);
    SendProgram();
}

void RadioLink::startWrite() {
    if (!beginConfirmed(LinkOperation::Write, texts::MsgWriteConfirm)) {
        return;
    }
    openProgress(ProgressKind::Single);
    SendProgram();
}

void RadioLink::startBatchWrite(int count) {
    if (!beginConfirmed(LinkOperation::Write, texts::MsgWriteConfirm)) {
        return;
    }
    BatchRadioNo = 0;
    // A count below 1 still writes one radio.
    BatchRadioCount = std::max(1, count);
    BatchMode = true;
    openProgress(ProgressKind::Batch);
    // The counter is one-based, so it shows radio 1 while BatchRadioNo is still 0.
    host_.setBatchRadio(1, BatchRadioCount);
    BatchFirstPending = true;
    SendProgram();
}

void RadioLink::startIdentify(bool prepareImage) {
    CommOpType = LinkOperation::Identify;
    ReadPhase = LinkPhase::Idle;
    if (!OpenRadioPort()) {
        refuse();
        return;
    }
    if (prepareImage) {
        PrepareImage(RadioImage_);
    }
    SendProgram();
}

void RadioLink::SendFrame(const Bytes& frame, int expectedReply) {
    // The awaited length and first-frame flag change even when the port is gone, so the state
    // still reflects the step that was meant to be sent.
    expectedReply_ = expectedReply;
    awaitingFirstFrame_ = false;
    if (portGone_) {
        return;  // the reply timer ends the operation
    }
    if (trace_ != nullptr) {
        trace_->frameSent(frame);
    }
    host_.sendBytes(frame, expectedReply);
}

void RadioLink::SendProgram() {
    phase() = LinkPhase::Program;
    host_.armReplyTimer(kReplyTimeoutMs);
    SendFrame(ProgramFrame(), kProgramReplyLength);
}

void RadioLink::SendIdentRequest() {
    host_.armReplyTimer(kReplyTimeoutMs);
    SendFrame(IdentRequestFrame(), kIdentReplyLength);
}

void RadioLink::SendReadRequest() {
    // With 16-byte blocks and EndAddress 0x3FFF, the last request goes to 0x3FF0; the next
    // address, 0x4000, finishes.
    if (BlockAddress >= EndAddress) {
        FinishOperation();
        return;
    }
    host_.armReplyTimer(kReplyTimeoutMs);
    // A read reply carries the block plus kBlockOverhead bytes.
    SendFrame(ReadRequestFrame(BlockAddress, BlockLength), BlockLength + kBlockOverhead);
}

void RadioLink::SendNextReadRequest() {
    BlockAddress += BlockLength;
    SendReadRequest();
}

void RadioLink::SendWriteBlock() {
    if (BlockAddress >= EndAddress) {
        FinishOperation();
        return;
    }
    // BlockLength bytes of the image starting at BlockAddress; a write ends at 0x3F3F, so its last
    // block starts at 0x3F30.
    const Bytes frame = DataFrame(BlockAddress, RadioImage_.data() + BlockAddress, BlockLength);
    UpdateProgress();
    // Never lowered, so a stopped write reports the furthest point reached.
    writtenPercent_ = std::max(writtenPercent_, LastPercent);
    host_.armReplyTimer(kReplyTimeoutMs);
    SendFrame(frame, 1);
}

void RadioLink::SendNextWriteBlock() {
    BlockAddress += BlockLength;
    SendWriteBlock();
}

void RadioLink::SendEnd() {
    // Cleared as END leaves, so leaveFailed never sends a second END.
    programMode_ = false;
    host_.armReplyTimer(kReplyTimeoutMs);
    SendFrame(EndFrame(), 1);
}

void RadioLink::FinishOperation() {
    if (CommOpType == LinkOperation::Read || CommOpType == LinkOperation::Identify) {
        ReadPhase = LinkPhase::End;
        SendEnd();
    } else if (CommOpType == LinkOperation::Write) {
        WritePhase = LinkPhase::End;
        // With no partial write left, a failure after this point queues no stopped message.
        writtenPercent_ = -1;  // every block is in the radio
        SendEnd();
    } else {
        EndOperation(false);
    }
}

void RadioLink::EndOperation(bool success) {
    // A second end of the same operation does nothing.
    if (CommOpType == LinkOperation::None) {
        return;
    }
    if (success && CommOpType == LinkOperation::Write) {
        ++radiosWritten_;
    }
    // With a count of 3, radios 1 and 2 loop back here; after the third, BatchRadioNo is 3, which
    // is not below 3, so the batch ends.
    if (BatchMode && success) {
        ++BatchRadioNo;
        // The batch ends after BatchRadioCount radios, not one more.
        if (BatchRadioNo < BatchRadioCount) {
            NextRadioPending = true;
            SilentTimeouts = 0;
            ConfirmPolls = 0;
            ProgramRetries = 0;
            IdentRetries = 0;
            BlockAddress = -BlockLength;
            // The port stays open and PROGRAM goes straight to the next radio.
            SendProgram();
            resetProgressDisplay();
            // The counter names the radio to be written next.
            host_.setBatchRadio(BatchRadioNo + 1, BatchRadioCount);
            return;
        }
    }
    resetNextRadio();
    if (BatchMode) {
        if (BatchWindowOpen) {
            BatchWindowOpen = false;
            host_.closeProgressWindow();
        }
    } else if (transfersData() && progressShown_ && progressKind_ == ProgressKind::Single) {
        host_.closeProgressWindow();
    }
    progressShown_ = progressShown_ && progressKind_ == ProgressKind::Batch && BatchWindowOpen;
    host_.disarmReplyTimer();
    if (host_.isPortOpen()) {
        host_.closePort();
    }
    // A radio that holds the data is final whatever follows, a batch that
    // stopped part way included.
    if (CommOpType == LinkOperation::Write && radiosWritten_ > 0) {
        host_.operationCompleted(LinkOperation::Write);
    }
    // A write cut off part way says how far it got.
    if (!success && CommOpType == LinkOperation::Write && writtenPercent_ >= 0) {
        ctx_.messages.QueueMessage(WriteStoppedMessage(ctx_.lang(), writtenPercent_));
    }
    writtenPercent_ = -1;
    // The launch waits until END is out and the port is closed.
    if (launchAfterEnd_) {
        launchAfterEnd_ = false;
        whileAsking([this] {
            ctx_.versions.StartMatchingVersion(ctx_.doc.DataVersionStr, *ctx_.prompter, ctx_.lang(),
                                               ctx_.launcher, ctx_.paths.programFileName, nullptr);
        });
    }
    // Queued messages, such as port lost or write stopped, appear before a read replaces the
    // document and before the done message.
    whileAsking([this] { ctx_.messages.ShowQueuedMessages(*ctx_.prompter); });
    if (success && CommOpType == LinkOperation::Read) {
        // The host is told before and after the document is replaced; the result is untitled, as
        // new.dat.
        host_.documentReplacing();
        DecodeImage(ctx_.doc, RadioImage_);
        SettleReferences(ctx_.doc);
        ctx_.doc.CurFileName = "new.dat";
        ctx_.doc.IsNewDoc = true;
        host_.documentReplaced();
        host_.operationCompleted(LinkOperation::Read);
    }
    if (success && transfersData()) {
        const TextEntry& done =
            CommOpType == LinkOperation::Read ? texts::MsgReadDone : texts::MsgWriteDone;
        ask({done.str(ctx_.lang()), Buttons::Ok, Icon::None});
    }
    // State resets last; advancing opNumber_ stops any askWhileRunning still waiting, and
    // operationEnded comes only once busy() is false.
    BatchMode = false;
    lastOperation_ = CommOpType;
    CommOpType = LinkOperation::None;
    ReadPhase = LinkPhase::Idle;
    WritePhase = LinkPhase::Idle;
    ++opNumber_;
    lastSucceeded_ = success;
    host_.operationEnded(success);
}

void RadioLink::leaveFailed() {
    // END is sent only while the radio may be in programming mode and can still be reached;
    // otherwise the operation ends at once.
    if (programMode_ && !portGone_ && host_.isPortOpen() && CommOpType != LinkOperation::None) {
        // EndRefused makes cancelRead ignore further cancels while that END is out.
        phase() = LinkPhase::EndRefused;
        SendEnd();
        return;
    }
    EndOperation(false);
}

void RadioLink::cancelRead() {
    // Writes, identify and reads with a question open cannot be cancelled.
    if (CommOpType != LinkOperation::Read || !progressShown_ || questionOpen() ||
        ReadPhase == LinkPhase::EndRefused) {
        return;
    }
    leaveFailed();
}

void RadioLink::closeBatchWindow() {
    if (!BatchWindowOpen || !progressShown_ || progressKind_ != ProgressKind::Batch) {
        return;
    }
    // Cleared first, so EndOperation does not close the window a second time.
    BatchWindowOpen = false;
    leaveFailed();
}

void RadioLink::portLost(const std::string& why) {
    // Only the first report of a lost port counts.
    if (CommOpType == LinkOperation::None || portGone_) {
        return;
    }
    portGone_ = true;
    programMode_ = false;
    lostWhy_ = why;
    host_.disarmReplyTimer();
    // With a question open, askWhileRunning ends the operation once the question is answered.
    if (!questionOpen()) {
        endPortLost();
    }
}

void RadioLink::endPortLost() {
    // In a batch, the message is given the radios already written; -1 stands for a single
    // operation.
    ctx_.messages.QueueMessage(PortLostMessage(ctx_.lang(), lostWhy_, ctx_.commandLine,
                                               BatchMode ? radiosWritten_ : -1, BatchRadioCount));
    EndOperation(false);
}

}  // namespace halvoric
