// The receive path of the operation engine: which reply arrived, what it
// carries, and the step it moves the operation on to.

#include <algorithm>
#include <cmath>

#include "engine/link/engine.h"
#include "engine/text/texts.h"

namespace halvoric {

// Entry point for every received chunk. It sorts the bytes into one reply kind and records them in
// the trace, if one is set, with whether they matched. A recognised reply disarms the reply timer
// and hands on to AdvanceOperation. Bytes that match nothing return before the timer is touched,
// so the timeout path still runs for the reply that was actually asked for.
void RadioLink::onBytesReceived(const Bytes& bytes) {
    // Bytes before the first frame (a radio that chatters when plugged in)
    // or while a question is open (a late reply) answer nothing we asked.
    if (CommOpType == LinkOperation::None || awaitingFirstFrame_ || questionOpen()) {
        if (trace_ != nullptr) {
            trace_->bytesReceived(bytes, false);
        }
        return;
    }
    // The reply kinds a chunk can match; None means it matches no reply this engine accepts.
    enum class Kind { None, Ack, Program, Ident, Block };
    Kind kind = Kind::None;
    // Only an identity reply answers the identity request; the threshold of
    // 16 bytes lets nothing shorter through anyway.
    const bool awaitingIdent = transfersData() && phase() == LinkPhase::Ident;
    // The tests run in order: a lone ACK byte, then the exact program reply, then the identity
    // shape, then the block shape. While an identity reply is awaited, only the identity test is
    // consulted.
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
            // When transfersData() is false, an identity reply still moves the operation on, but
            // the stored model, version and flags stay unchanged.
            if (transfersData()) {
                ParseIdentReply(bytes);
            }
            break;
        case Kind::Block:
            StoreReadBlock(bytes);
            break;
        // Ack and Program replies carry no payload; accepting them is enough to move the operation
        // on.
        default:
            break;
    }
    host_.disarmReplyTimer();
    // The phase is tested before AdvanceOperation changes it, so programMode_ is set only by a
    // reply that arrived during the Program phase.
    if (phase() == LinkPhase::Program) {
        programMode_ = true;
    }
    AdvanceOperation();
}

// Stores the identity fields where CheckIdentity compares them: the model text on the link and the
// firmware text in the document's DataVersionStr.
void RadioLink::ParseIdentReply(const Bytes& bytes) {
    const IdentInfo info = ParseIdent(bytes);
    RadioModelText = info.model;
    ctx_.doc.DataVersionStr = info.firmware;
    WeatherSupported = info.weather;
    ToneSquelchSupported = info.toneSquelch;
}

void RadioLink::StoreReadBlock(const Bytes& bytes) {
    // The four header bytes come before the data. With a BlockLength of 16, need is 20: bytes
    // 4..19 are copied, and the checksum and ACK after them are not.
    const auto need = static_cast<std::size_t>(4 + BlockLength);
    // A block whose range falls outside the image, or a chunk too short to hold it, leaves the
    // image unchanged; progress is still updated.
    if (BlockAddress >= 0 && BlockAddress + BlockLength <= static_cast<int>(kImageSize) &&
        bytes.size() >= need) {
        std::copy(bytes.begin() + 4, bytes.begin() + static_cast<std::ptrdiff_t>(need),
                  RadioImage_.begin() + BlockAddress);
    }
    if (transfersData()) {
        UpdateProgress();
    }
}

// Computes the rounded share of EndAddress that BlockAddress has reached. For example,
// BlockAddress 512 of EndAddress 2048 gives 25. A value not above LastPercent is skipped, so the
// host sees only rising whole percents.
void RadioLink::UpdateProgress() {
    // A non-positive EndAddress would divide by zero or give a meaningless ratio, so nothing is
    // shown.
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

// Returns true only when both the model and the version match. A wrong model queues a message and
// returns false without a question. A wrong version opens a yes/no question, stores the answer in
// launchAfterEnd_ and still returns false. The timer is disarmed first because that question may
// stay open a while.
bool RadioLink::CheckIdentity() {
    host_.disarmReplyTimer();
    // Both sides are trimmed the same way, so trailing blanks or a NUL in the stored model name
    // cause no mismatch.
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
        kSoftwareVersion, ctx_.doc.DataVersionStr, VersionOrigin::Firmware, ctx_.lang());
    // The other program starts once the radio has had its END and the port
    // is closed; a start that fails then leaves nothing behind.
    launchAfterEnd_ = ask({question, Buttons::YesNo, Icon::None}) == Answer::Yes;
    return false;
}

// Collects one line for each capability flag the identity reply reported as zero and shows them in
// a single warning. When both flags are nonzero, nothing is shown.
void RadioLink::ShowFeatureWarnings() {
    std::string text;
    if (ToneSquelchSupported == 0) {
        text += "CTCSS/DCS Function is invalid,\r\n";
    }
    if (WeatherSupported == 0) {
        text += "TV Function is invalid,\r\n";
    }
    if (!text.empty()) {
        text += "Some features will not work.";
        ask({text, Buttons::Ok, Icon::Warning});
    }
}

// Handles a reply to PROGRAM during a batch write. With no next radio pending, it moves on to the
// identity request. Otherwise, once SilentTimeouts has reached 2, the first reply only bumps
// ConfirmPolls and the second resets the next-radio state. Below 2, both counters are cleared.
// Every path except the first sends PROGRAM again.
void RadioLink::batchReplyInProgramPhase() {
    BatchFirstPending = false;
    if (!NextRadioPending) {
        WritePhase = LinkPhase::Ident;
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

// Moves the running operation on by one step, according to its phase, and sends that step's frame.
// Any phase without a case, or any operation other than Read, Write or Identify-in-Program, ends
// it as failed.
void RadioLink::AdvanceOperation() {
    if (CommOpType == LinkOperation::Read) {
        switch (ReadPhase) {
            case LinkPhase::Program:
                ReadPhase = LinkPhase::Ident;
                SendIdentRequest();
                return;
            case LinkPhase::Ident: {
                // The operation number is taken before CheckIdentity because the question it may
                // open can end this operation. A changed number means nothing more may be sent.
                const unsigned op = opNumber_;
                const bool identified = CheckIdentity();
                if (op != opNumber_) {
                    return;  // ended while its question was open
                }
                if (identified) {
                    ReadPhase = LinkPhase::ReadBlock;
                    SendNextReadRequest();
                } else {
                    ReadPhase = LinkPhase::EndRefused;
                    SendEnd();
                }
                return;
            }
            case LinkPhase::ReadBlock:
                SendNextReadRequest();
                return;
            case LinkPhase::End:
                EndOperation(true);
                return;
            default:
                break;
        }
    } else if (CommOpType == LinkOperation::Write) {
        switch (WritePhase) {
            case LinkPhase::Program:
                if (BatchMode) {
                    batchReplyInProgramPhase();
                } else {
                    WritePhase = LinkPhase::Ident;
                    SendIdentRequest();
                }
                return;
            case LinkPhase::Ident: {
                // In batch mode the identity reply is not checked: block writing starts at once.
                if (BatchMode) {
                    WritePhase = LinkPhase::WriteBlock;
                    SendNextWriteBlock();
                    return;
                }
                const unsigned op = opNumber_;
                if (CheckIdentity()) {
                    WritePhase = LinkPhase::WriteBlock;
                    // WritePhase is set before the warnings because ShowFeatureWarnings can open a
                    // question, during which this operation may end. That is why the number is
                    // compared again before the first block.
                    ShowFeatureWarnings();
                    if (op == opNumber_) {
                        SendNextWriteBlock();
                    }
                } else if (op == opNumber_) {
                    WritePhase = LinkPhase::EndRefused;
                    SendEnd();
                }
                return;
            }
            case LinkPhase::WriteBlock:
                SendNextWriteBlock();
                return;
            case LinkPhase::End:
                EndOperation(true);
                return;
            default:
                break;
        }
    } else if (CommOpType == LinkOperation::Identify && ReadPhase == LinkPhase::Program) {
        leaveFailed();
        return;
    }
    // Reached for any phase without its own case, for example an EndRefused reply.
    EndOperation(false);
}

}  // namespace halvoric
