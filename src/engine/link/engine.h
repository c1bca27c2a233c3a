#pragma once

// The radio operation engine: one read, write, batch write or identify-only
// exchange at a time, driven by received replies and reply time-outs. It
// never waits and never touches a window or a port itself; everything outside
// goes through LinkHost, questions and messages through the Context.
// engine.cpp starts, sends and ends operations; engine_replies.cpp reads
// what comes back; engine_timeouts.cpp handles what does not.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/document/context.h"
#include "engine/link/frames.h"
#include "engine/link/image.h"
#include "engine/text/text_entry.h"

namespace halvoric {

// Which progress window an operation shows.
enum class ProgressKind { Single, Batch };

// The radio operation under way.
enum class LinkOperation { None, Read, Write, Identify };

// Where an operation stands, as the state tables name the steps.
enum class LinkPhase { Idle, Program, Ident, WriteBlock, ReadBlock, End, EndRefused };

// The progress window's caption of a read or a write.
std::string_view ProgressTitle(LinkOperation op, int lang);

// The engine's view of the outside world: the serial port, the reply timer,
// the progress windows and what happened to the document. The Qt adapter, the
// command-line tool, the windowed program and the tests each supply one.
class LinkHost {
public:
    virtual ~LinkHost() = default;

    // Opens the port named by ctx.settings.portName (or doc.ComPortNo) at
    // 9600 8N1 without flow control, receive threshold 1. False on failure;
    // the engine then shows the message.
    virtual bool openPort() = 0;
    // Why the last openPort() failed (the port's name and the system's
    // reason), for the second line of the message; empty when unknown.
    virtual std::string lastOpenError() const { return {}; }
    virtual void closePort() = 0;
    virtual bool isPortOpen() const = 0;
    // Sets the receive threshold to expectedReply, clears both buffers, then
    // writes the frame. Received bytes come back through onBytesReceived.
    virtual void sendBytes(const Bytes& frame, int expectedReply) = 0;
    // One-shot reply time-out; when it fires, call RadioLink::onReplyTimeout().
    virtual void armReplyTimer(int ms) = 0;
    virtual void disarmReplyTimer() = 0;

    // Progress window: opened before the first PROGRAM frame of a read, write
    // or batch; never blocks (a modal window must be opened with open(), not
    // exec()). The window takes its caption from op (ProgressTitle).
    virtual void showProgressWindow(ProgressKind /*kind*/, LinkOperation /*op*/) {}
    virtual void closeProgressWindow() {}
    // Per-radio bar: percent 0..100 and its label ("37%").
    virtual void setProgress(int /*percent*/, const std::string& /*label*/) {}
    // Batch window: radio bar value and its counter text, maximum count.
    virtual void setBatchRadio(int /*value*/, int /*count*/) {}

    // A read completed: the document is about to be replaced by what was
    // read...
    virtual void documentReplacing() {}
    // ...and now holds it, untitled.
    virtual void documentReplaced() {}
    // A read completed (the document is already replaced), or a write or
    // batch ends with at least one radio written. Comes before the
    // completion message, so whatever is kept of the operation does not wait
    // for the user to dismiss it.
    virtual void operationCompleted(LinkOperation /*op*/) {}
    // The operation is over (after every message was shown); also called when
    // a command is refused (port, confirmation), so a caller can wait for it.
    virtual void operationEnded(bool /*success*/) {}
};

// Sees every frame sent and every byte array received (for --trace and the
// raw serial log). accepted tells whether a reply test took the bytes.
class LinkTrace {
public:
    virtual ~LinkTrace() = default;
    virtual void frameSent(const Bytes& frame) = 0;
    virtual void bytesReceived(const Bytes& bytes, bool accepted) = 0;
};

inline constexpr int kReplyTimeoutMs = 300;
inline constexpr int kReadEndAddress = 0x3FFF;
inline constexpr int kWriteEndAddress = 0x3F3F;

// The one radio operation engine.
class RadioLink {
public:
    RadioLink(Context& ctx, LinkHost& host);

    // Commands. Each returns once the first frame is sent (or the operation
    // was refused: port, confirmation); the end is reported through
    // LinkHost::operationEnded.
    void startRead();
    void startWrite();
    void startBatchWrite(int count);
    // Radio Information / Embedded Message: PROGRAM only, no confirmation,
    // no progress window; the first reply ends it.
    void startIdentify(bool prepareImage = false);

    // A complete chunk of received bytes (what the receive threshold let
    // through).
    void onBytesReceived(const Bytes& bytes);
    // The reply time-out fired.
    void onReplyTimeout();
    // The user closed the batch progress window.
    void closeBatchWindow();
    // Cancel in a read's progress window: the read ends as a Cancel answer to
    // the connection question ends it, END first. A write has no way out: a
    // radio must not be left half written.
    void cancelRead();
    // The device under the open port went away (the host has closed the
    // port): the operation ends saying so, or, while a question is open,
    // once it is answered. why is the system's reason, in the user's words.
    void portLost(const std::string& why);

    void setTrace(LinkTrace* trace) { trace_ = trace; }

    // State queries.
    bool busy() const { return CommOpType != LinkOperation::None; }
    // A question of the operation is on screen: received bytes are dropped
    // and nothing is sent until it is answered.
    bool questionOpen() const { return questionDepth_ > 0; }
    bool lastSucceeded() const { return lastSucceeded_; }
    // The operation that ended last, for the history.
    LinkOperation lastOperation() const { return lastOperation_; }
    // Radios whose write completed in the last write or batch, whether or
    // not the batch went on to succeed.
    int radiosWritten() const { return radiosWritten_; }
    // Expected length of the reply now awaited (the receive threshold).
    int expectedReply() const { return expectedReply_; }
    RadioImage& image() { return RadioImage_; }
    const RadioImage& image() const { return RadioImage_; }

    // Operation state (read-only for callers; public for tests and display).
    LinkOperation CommOpType = LinkOperation::None;
    LinkPhase ReadPhase = LinkPhase::Idle;
    LinkPhase WritePhase = LinkPhase::Idle;
    int BlockLength = 16;
    int BlockAddress = -16;
    int EndAddress = 0;
    int ProgramRetries = 0;
    int IdentRetries = 0;
    int LastPercent = 0;

    bool BatchMode = false;
    int BatchRadioCount = 1;
    int BatchRadioNo = 0;
    bool BatchFirstPending = false;
    bool NextRadioPending = false;
    int32_t SilentTimeouts = 0;
    int32_t ConfirmPolls = 0;
    bool BatchWindowOpen = false;

    // Identity of the radio last heard; kept between operations.
    std::string RadioModelText;
    int WeatherSupported = 0;
    int ToneSquelchSupported = 0;

    // Operation steps, public so that the state tables can be driven and
    // checked one row at a time.
    bool OpenRadioPort();
    void AdvanceOperation();
    void HandleMissingReply();
    void FinishOperation();
    void AskRetry();
    void AskRestart();
    void EndOperation(bool success);
    void SendProgram();
    void SendIdentRequest();
    void SendReadRequest();
    void SendNextReadRequest();
    void SendWriteBlock();
    void SendNextWriteBlock();
    void SendEnd();
    void SendFrame(const Bytes& frame, int expectedReply);
    void ParseIdentReply(const Bytes& bytes);
    bool CheckIdentity();
    void ShowFeatureWarnings();
    void StoreReadBlock(const Bytes& bytes);
    void UpdateProgress();

private:
    // Every question and message of an operation goes through here.
    Answer ask(const Prompt& prompt);
    // Nothing when the operation ended while the question was open.
    std::optional<Answer> askWhileRunning(const Prompt& prompt);
    void whileAsking(const std::function<void()>& show);
    LinkPhase& phase();
    bool transfersData() const {
        return CommOpType == LinkOperation::Read || CommOpType == LinkOperation::Write;
    }
    void refuse();
    // Sets the operation, opens the port and asks the question; false when
    // refused. On success the image is ready for the operation.
    bool beginConfirmed(LinkOperation op, const TextEntry& question);
    // Before a write: the stored values the radio cannot hold, and what it
    // gets instead, as a question; false when the user cancels.
    bool acceptValuesNotHeld();
    void openProgress(ProgressKind kind);
    void repeatOnceThenAsk(int& retries, void (RadioLink::*resend)());
    void resetNextRadio();
    void resetProgressDisplay();
    void batchReplyInProgramPhase();
    // A failed end: END first when the radio may be in programming mode and
    // the port is still there, so it is not left there.
    void leaveFailed();
    void endPortLost();

    Context& ctx_;
    LinkHost& host_;
    LinkTrace* trace_ = nullptr;
    RadioImage RadioImage_{};
    int expectedReply_ = 1;
    bool lastSucceeded_ = false;
    LinkOperation lastOperation_ = LinkOperation::None;
    int questionDepth_ = 0;
    // Counts ended operations, so a step whose question outlived its
    // operation (the batch window closed meanwhile) goes no further.
    unsigned opNumber_ = 0;
    // No frame of this operation has left yet: anything received is noise.
    bool awaitingFirstFrame_ = false;
    // Which progress window this operation opened, if any.
    bool progressShown_ = false;
    ProgressKind progressKind_ = ProgressKind::Single;
    // The radio answered PROGRAM and has had no END since.
    bool programMode_ = false;
    bool portGone_ = false;
    std::string lostWhy_;
    // Highest percentage of data sent to the radio being written, -1 while
    // it has had none (or all of it).
    int writtenPercent_ = -1;
    int radiosWritten_ = 0;
    // Yes to starting the matching version: done once END has gone out and
    // the port is closed.
    bool launchAfterEnd_ = false;
};

}  // namespace halvoric
