// The operation engine when a reply does not come: the one repeat, the
// questions to retry or restart, and the end they lead to.

#include "engine/link/engine.h"
#include "engine/text/texts.h"

namespace halvoric {

void RadioLink::onReplyTimeout() {
    if (questionOpen()) {
        return;
    }
    if (portGone_) {
        host_.disarmReplyTimer();
        endPortLost();
        return;
    }
    HandleMissingReply();
}

void RadioLink::repeatOnceThenAsk(int& retries, void (RadioLink::*resend)()) {
    if (retries >= 1) {
        retries = 0;
        AskRetry();
    } else {
        ++retries;
        (this->*resend)();
    }
}

void RadioLink::HandleMissingReply() {
    host_.disarmReplyTimer();
    if (CommOpType == LinkOperation::Identify && ReadPhase == LinkPhase::EndRefused) {
        EndOperation(false);
        return;
    }
    if (CommOpType != LinkOperation::Read && CommOpType != LinkOperation::Write) {
        return;
    }
    switch (phase()) {
        case LinkPhase::Program:
            repeatOnceThenAsk(ProgramRetries, &RadioLink::SendProgram);
            return;
        case LinkPhase::Ident:
            // A write waits for the identity reply as a read does: data goes
            // only to a radio that identified itself in this operation.
            repeatOnceThenAsk(IdentRetries, &RadioLink::SendIdentRequest);
            return;
        case LinkPhase::WriteBlock:
        case LinkPhase::ReadBlock:
            if (phase() == (CommOpType == LinkOperation::Read ? LinkPhase::ReadBlock
                                                              : LinkPhase::WriteBlock)) {
                AskRestart();
            }
            return;
        case LinkPhase::End:
            EndOperation(true);
            return;
        case LinkPhase::EndRefused:
            // The radio refused or is gone; without this the progress window
            // would stay open for good.
            EndOperation(false);
            return;
        default:
            return;
    }
}

void RadioLink::AskRetry() {
    if (BatchMode && WritePhase == LinkPhase::Program && !BatchFirstPending) {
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
    if (BatchMode && WritePhase == LinkPhase::Program) {
        BatchFirstPending = false;
    }
    leaveFailed();
}

void RadioLink::AskRestart() {
    // The buttons say what they do; Retry restarts the transfer from its start.
    const auto a = askWhileRunning(
        {texts::MsgCheckConnection.str(ctx_.lang()), Buttons::RetryCancel, Icon::Question});
    if (!a) {
        return;
    }
    if (*a != Answer::Cancel) {
        ProgramRetries = 0;
        IdentRetries = 0;
        resetNextRadio();
        SendProgram();
        BlockAddress = -BlockLength;
        resetProgressDisplay();
        return;
    }
    // A batch ends with its window, as Cancel on any other question ends it.
    leaveFailed();
}

}  // namespace halvoric
