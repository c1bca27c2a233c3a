#include "engine/link/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/text/texts.h"

namespace halvoric {

RadioLink::RadioLink(Context& ctx, LinkHost& host) : ctx_(ctx), host_(host)
{
    PrepareImage(RadioImage_);
}

void RadioLink::whileAsking(const std::function<void()>& show)
{
    // A person may take seconds to answer while the port keeps delivering:
    // the exchange must not move on underneath the question.
    struct Scope {
        int& depth;
        explicit Scope(int& d) : depth(d) { ++depth; }
        ~Scope() { --depth; }
    } scope(questionDepth_);
    show();
}

Answer RadioLink::ask(const Prompt& prompt)
{
    Answer a = Answer::Cancel;
    whileAsking([&] { a = ctx_.prompter->ask(prompt); });
    return a;
}

std::optional<Answer> RadioLink::askWhileRunning(const Prompt& prompt)
{
    const unsigned op = opNumber_;
    const Answer a = ask(prompt);
    if (op != opNumber_) {
        return std::nullopt;  // ended while its question was open
    }
    return a;
}

int& RadioLink::phase()
{
    return CommOpType == kOpWrite ? WritePhase : ReadPhase;
}

void RadioLink::refuse()
{
    lastOperation_ = CommOpType;
    CommOpType = kOpNone;
    lastSucceeded_ = false;
    host_.operationEnded(false);
}

void RadioLink::resetNextRadio()
{
    NextRadioPending = false;
    SilentTimeouts = 0;
    ConfirmPolls = 0;
}

void RadioLink::resetProgressDisplay()
{
    LastPercent = 0;
    host_.setProgress(0, "0%");
}

bool RadioLink::OpenRadioPort()
{
    EndAddress = CommOpType == kOpWrite ? kWriteEndAddress : kReadEndAddress;
    BlockLength = 16;
    BlockAddress = -BlockLength;
    ProgramRetries = 0;
    IdentRetries = 0;
    LastPercent = 0;
    resetNextRadio();
    BatchWindowOpen = true;
    progressShown_ = false;
    awaitingFirstFrame_ = true;

    if (host_.isPortOpen()) {
        host_.closePort();
    }
    expectedReply_ = 1;
    if (host_.openPort()) {
        return true;
    }
    ask({CannotOpenPortMessage(ctx_.lang(), host_.lastOpenError(), ctx_.commandLine), Buttons::Ok, Icon::Error});
    return false;
}

bool RadioLink::beginConfirmed(int opType, const TextEntry& question)
{
    CommOpType = opType;
    phase() = kPhaseIdle;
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
    PrepareImage(RadioImage_);
    if (opType == kOpWrite) {
        EncodeImage(ctx_.doc, RadioImage_);
    }
    return true;
}

void RadioLink::openProgress(ProgressKind kind)
{
    progressShown_ = true;
    progressKind_ = kind;
    host_.showProgressWindow(kind, CommOpType);
    resetProgressDisplay();
}

void RadioLink::startRead()
{
    if (!beginConfirmed(kOpRead, texts::MsgReadConfirm)) {
        return;
    }
    openProgress(ProgressKind::Single);
    SendProgram();
}

void RadioLink::startWrite()
{
    if (!beginConfirmed(kOpWrite, texts::MsgWriteConfirm)) {
        return;
    }
    openProgress(ProgressKind::Single);
    SendProgram();
}

void RadioLink::startBatchWrite(int count)
{
    if (!beginConfirmed(kOpWrite, texts::MsgWriteConfirm)) {
        return;
    }
    BatchRadioNo = 0;
    BatchRadioCount = std::max(1, count);
    BatchMode = true;
    openProgress(ProgressKind::Batch);
    host_.setBatchRadio(1, BatchRadioCount);
    BatchFirstPending = true;
    SendProgram();
}

void RadioLink::startIdentify(bool prepareImage)
{
    CommOpType = kOpIdentify;
    ReadPhase = kPhaseIdle;
    if (!OpenRadioPort()) {
        refuse();
        return;
    }
    if (prepareImage) {
        PrepareImage(RadioImage_);
    }
    SendProgram();
}

void RadioLink::SendFrame(const Bytes& frame, int expectedReply)
{
    expectedReply_ = expectedReply;
    awaitingFirstFrame_ = false;
    if (trace_ != nullptr) {
        trace_->frameSent(frame);
    }
    host_.sendBytes(frame, expectedReply);
}

void RadioLink::SendProgram()
{
    phase() = kPhaseProgram;
    host_.armReplyTimer(kReplyTimeoutMs);
    SendFrame(ProgramFrame(), kProgramReplyLength);
}

void RadioLink::SendIdentRequest()
{
    host_.armReplyTimer(kReplyTimeoutMs);
    SendFrame(IdentRequestFrame(), kIdentReplyLength);
}

void RadioLink::SendReadRequest()
{
    if (BlockAddress >= EndAddress) {
        FinishOperation();
        return;
    }
    host_.armReplyTimer(kReplyTimeoutMs);
    SendFrame(ReadRequestFrame(BlockAddress, BlockLength), BlockLength + kBlockOverhead);
}

void RadioLink::SendNextReadRequest()
{
    BlockAddress += BlockLength;
    SendReadRequest();
}

void RadioLink::SendWriteBlock()
{
    if (BlockAddress >= EndAddress) {
        FinishOperation();
        return;
    }
    const Bytes frame =
        DataFrame(BlockAddress, RadioImage_.data() + BlockAddress, BlockLength);
    UpdateProgress();
    host_.armReplyTimer(kReplyTimeoutMs);
    SendFrame(frame, 1);
}

void RadioLink::SendNextWriteBlock()
{
    BlockAddress += BlockLength;
    SendWriteBlock();
}

void RadioLink::SendEnd()
{
    host_.armReplyTimer(kReplyTimeoutMs);
    SendFrame(EndFrame(), 1);
}

void RadioLink::FinishOperation()
{
    if (CommOpType == kOpRead || CommOpType == kOpIdentify) {
        ReadPhase = kPhaseEnd;
        SendEnd();
    } else if (CommOpType == kOpWrite) {
        WritePhase = kPhaseEnd;
        SendEnd();
    } else {
        EndOperation(false);
    }
}

void RadioLink::MSComm1_OnComm(const Bytes& bytes)
{
    // Bytes before the first frame (a radio that chatters when plugged in)
    // or while a question is open (a late reply) answer nothing we asked.
    if (CommOpType == kOpNone || awaitingFirstFrame_ || questionOpen()) {
        if (trace_ != nullptr) {
            trace_->bytesReceived(bytes, false);
        }
        return;
    }
    enum class Kind { None, Ack, Program, Ident, Block };
    Kind kind = Kind::None;
    // Only an identity reply answers the identity request; the threshold of
    // 16 bytes lets nothing shorter through anyway.
    const bool awaitingIdent = (CommOpType == kOpRead || CommOpType == kOpWrite) &&
                               phase() == kPhaseIdent;
    if (!awaitingIdent && IsAckReply(bytes)) {
        kind = Kind::Ack;
    } else if (!awaitingIdent && IsProgramReply(bytes)) {
        kind = Kind::Program;
    } else if (IsIdentReply(bytes)) {
        kind = Kind::Ident;
    } else if (!awaitingIdent && IsBlockReply(bytes, BlockAddress, BlockLength)) {
        kind = Kind::Block;
    }
    if (trace_ != nullptr) {
        trace_->bytesReceived(bytes, kind != Kind::None);
    }
    switch (kind) {
        case Kind::None:
            return;
        case Kind::Ident:
            if (CommOpType < kOpIdentify) {
                ParseIdentReply(bytes);
            }
            break;
        case Kind::Block:
            StoreReadBlock(bytes);
            break;
        default:
            break;
    }
    host_.disarmReplyTimer();
    AdvanceOperation();
}

void RadioLink::ParseIdentReply(const Bytes& bytes)
{
    const IdentInfo info = ParseIdent(bytes);
    RadioModelText = info.model;
    ctx_.doc.DataVersionStr = info.firmware;
    TvSupported = info.tv;
    ToneSquelchSupported = info.toneSquelch;
}

void RadioLink::StoreReadBlock(const Bytes& bytes)
{
    const auto need = static_cast<std::size_t>(4 + BlockLength);
    if (BlockAddress >= 0 && BlockAddress + BlockLength <= static_cast<int>(kImageSize) &&
        bytes.size() >= need) {
        std::copy(bytes.begin() + 4, bytes.begin() + static_cast<std::ptrdiff_t>(need),
                  RadioImage_.begin() + BlockAddress);
    }
    if (CommOpType < kOpIdentify) {
        UpdateProgress();
    }
}

void RadioLink::UpdateProgress()
{
    if (EndAddress <= 0) {
        return;
    }
    const int percent =
        static_cast<int>(std::lround(BlockAddress * 100.0 / static_cast<double>(EndAddress)));
    if (percent - LastPercent < 1) {
        return;
    }
    LastPercent = percent;
    host_.setProgress(percent, std::to_string(percent) + "%");
}

bool RadioLink::CheckIdentity()
{
    host_.disarmReplyTimer();
    const bool modelOk = RadioModelText == TrimModelText(ctx_.doc.ModelName);
    const bool versionOk =
        ctx_.versions.IsCompatibleVersion(kSoftwareVersion, ctx_.doc.DataVersionStr);
    if (modelOk && versionOk) {
        return true;
    }
    if (!modelOk) {
        ctx_.messages.QueueMessage(ModelWrongMessage(ctx_.lang(), RadioModelText));
        return false;
    }
    const std::string question = ctx_.versions.BuildIncompatibleMessage(
        kSoftwareVersion, ctx_.doc.DataVersionStr, 0, ctx_.lang());
    if (ask({question, Buttons::YesNo, Icon::None}) == Answer::Yes) {
        whileAsking([this] {
            ctx_.versions.StartMatchingVersion(ctx_.doc.DataVersionStr, *ctx_.prompter,
                                               ctx_.lang(), ctx_.launcher,
                                               ctx_.paths.programFileName,
                                               [this] { host_.closePort(); });
        });
    }
    return false;
}

void RadioLink::ShowFeatureWarnings()
{
    std::string text;
    if (ToneSquelchSupported == 0) {
        text += "CTCSS/DCS Function is invalid,\r\n";
    }
    if (TvSupported == 0) {
        text += "TV Function is invalid,\r\n";
    }
    if (!text.empty()) {
        text += "Some features will not work.";
        ask({text, Buttons::Ok, Icon::Warning});
    }
}

void RadioLink::batchReplyInProgramPhase()
{
    BatchFirstPending = false;
    if (!NextRadioPending) {
        WritePhase = kPhaseIdent;
        SendIdentRequest();
        return;
    }
    if (SilentTimeouts >= 2) {
        if (ConfirmPolls < 1) {
            ++ConfirmPolls;
        } else {
            resetNextRadio();
        }
    } else {
        SilentTimeouts = 0;
        ConfirmPolls = 0;
    }
    SendProgram();
}

void RadioLink::AdvanceOperation()
{
    if (CommOpType == kOpRead) {
        switch (ReadPhase) {
            case kPhaseProgram:
                ReadPhase = kPhaseIdent;
                SendIdentRequest();
                return;
            case kPhaseIdent: {
                const unsigned op = opNumber_;
                const bool identified = CheckIdentity();
                if (op != opNumber_) {
                    return;  // ended while its question was open
                }
                if (identified) {
                    ReadPhase = kPhaseReadBlock;
                    SendNextReadRequest();
                } else {
                    ReadPhase = kPhaseEndRefused;
                    SendEnd();
                }
                return;
            }
            case kPhaseReadBlock:
                SendNextReadRequest();
                return;
            case kPhaseEnd:
                EndOperation(true);
                return;
            default:
                break;
        }
    } else if (CommOpType == kOpWrite) {
        switch (WritePhase) {
            case kPhaseProgram:
                if (BatchMode) {
                    batchReplyInProgramPhase();
                } else {
                    WritePhase = kPhaseIdent;
                    SendIdentRequest();
                }
                return;
            case kPhaseIdent: {
                if (BatchMode) {
                    WritePhase = kPhaseWriteBlock;
                    SendNextWriteBlock();
                    return;
                }
                const unsigned op = opNumber_;
                if (CheckIdentity()) {
                    WritePhase = kPhaseWriteBlock;
                    ShowFeatureWarnings();
                    if (op == opNumber_) {
                        SendNextWriteBlock();
                    }
                } else if (op == opNumber_) {
                    WritePhase = kPhaseEndRefused;
                    SendEnd();
                }
                return;
            }
            case kPhaseWriteBlock:
                SendNextWriteBlock();
                return;
            case kPhaseEnd:
                EndOperation(true);
                return;
            default:
                break;
        }
    }
    EndOperation(false);
}

void RadioLink::WaitTimer()
{
    if (questionOpen()) {
        return;
    }
    OnReplyTimeout();
}

void RadioLink::repeatOnceThenAsk(int& retries, void (RadioLink::*resend)())
{
    if (retries >= 1) {
        retries = 0;
        AskRetry();
    } else {
        ++retries;
        (this->*resend)();
    }
}

void RadioLink::OnReplyTimeout()
{
    host_.disarmReplyTimer();
    if (CommOpType != kOpRead && CommOpType != kOpWrite) {
        return;
    }
    switch (phase()) {
        case kPhaseProgram:
            repeatOnceThenAsk(ProgramRetries, &RadioLink::SendProgram);
            return;
        case kPhaseIdent:
            // A write waits for the identity reply as a read does: data goes
            // only to a radio that identified itself in this operation.
            repeatOnceThenAsk(IdentRetries, &RadioLink::SendIdentRequest);
            return;
        case kPhaseWriteBlock:
        case kPhaseReadBlock:
            if (phase() == (CommOpType == kOpRead ? kPhaseReadBlock : kPhaseWriteBlock)) {
                AskRestart();
            }
            return;
        case kPhaseEnd:
            EndOperation(true);
            return;
        case kPhaseEndRefused:
            // The radio refused or is gone; without this the progress window
            // would stay open for good.
            EndOperation(false);
            return;
        default:
            return;
    }
}

void RadioLink::AskRetry()
{
    if (BatchMode && WritePhase == kPhaseProgram && !BatchFirstPending) {
        if (NextRadioPending) {
            ++SilentTimeouts;
        }
        SendProgram();
        return;
    }
    const auto a = askWhileRunning(
        {texts::MsgCheckConnection.str(ctx_.lang()), Buttons::RetryCancel, Icon::None});
    if (!a) {
        return;
    }
    if (*a == Answer::Retry) {
        SendProgram();
        return;
    }
    if (BatchMode && WritePhase == kPhaseProgram) {
        BatchFirstPending = false;
    }
    EndOperation(false);
}

void RadioLink::AskRestart()
{
    const auto a = askWhileRunning(
        {texts::MsgCheckConnection.str(ctx_.lang()), Buttons::OkCancel, Icon::Question});
    if (!a) {
        return;
    }
    if (*a == Answer::Ok) {
        ProgramRetries = 0;
        IdentRetries = 0;
        resetNextRadio();
        SendProgram();
        BlockAddress = -BlockLength;
        resetProgressDisplay();
        return;
    }
    BatchMode = false;
    EndOperation(false);
}

void RadioLink::EndOperation(bool success)
{
    if (CommOpType == kOpNone) {
        return;
    }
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
            SendProgram();
            resetProgressDisplay();
            host_.setBatchRadio(BatchRadioNo, BatchRadioCount);
            return;
        }
    }
    resetNextRadio();
    if (BatchMode) {
        if (BatchWindowOpen) {
            BatchWindowOpen = false;
            host_.closeProgressWindow();
        }
    } else if ((CommOpType == kOpRead || CommOpType == kOpWrite) && progressShown_ &&
               progressKind_ == ProgressKind::Single) {
        host_.closeProgressWindow();
    }
    progressShown_ = progressShown_ && progressKind_ == ProgressKind::Batch && BatchWindowOpen;
    host_.disarmReplyTimer();
    if (host_.isPortOpen()) {
        host_.closePort();
    }
    whileAsking([this] { ctx_.messages.ShowQueuedMessages(*ctx_.prompter); });
    if (success && CommOpType == kOpRead) {
        host_.closeChildWindows();
        DecodeImage(ctx_.doc, RadioImage_);
        ctx_.doc.CurFileName = "new.dat";
        ctx_.doc.IsNewDoc = true;
        host_.afterReadCompleted();
    }
    if (success && (CommOpType == kOpRead || CommOpType == kOpWrite)) {
        const TextEntry& done = CommOpType == kOpRead ? texts::MsgReadDone : texts::MsgWriteDone;
        ask({done.str(ctx_.lang()), Buttons::Ok, Icon::None});
    }
    BatchMode = false;
    lastOperation_ = CommOpType;
    CommOpType = kOpNone;
    ReadPhase = kPhaseIdle;
    WritePhase = kPhaseIdle;
    ++opNumber_;
    lastSucceeded_ = success;
    host_.operationEnded(success);
}

void RadioLink::cancelRead()
{
    if (CommOpType != kOpRead || !progressShown_ || questionOpen()) {
        return;
    }
    EndOperation(false);
}

void RadioLink::closeBatchWindow()
{
    if (!BatchWindowOpen || !progressShown_ || progressKind_ != ProgressKind::Batch) {
        return;
    }
    BatchWindowOpen = false;
    EndOperation(false);
}

}  // namespace halvoric
