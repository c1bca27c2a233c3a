#pragma once

// The engine's host on Qt: the port underneath the engine with its receive
// threshold, and the 300 ms reply timer. The windowed program adds the
// progress windows, the command-line tool its progress bar.

#include <QObject>
#include <QTimer>
#include <memory>

#include "engine/link/ReceiveThreshold.h"
#include "engine/link/engine.h"
#include "serial/PortBackend.h"

namespace halvoric {

class QtLinkHost : public QObject, public LinkHost {
    Q_OBJECT
public:
    explicit QtLinkHost(Context& ctx, QObject* parent = nullptr);
    ~QtLinkHost() override;

    void setBackend(std::unique_ptr<PortBackend> backend);
    PortBackend* backend() const { return backend_.get(); }
    RadioLink& link() { return link_; }

    // LinkHost: the port and the reply timer.
    bool openPort() override;
    std::string lastOpenError() const override;
    void closePort() override;
    bool isPortOpen() const override;
    void sendBytes(const Bytes& frame, int expectedReply) override;
    void armReplyTimer(int ms) override;
    void disarmReplyTimer() override;
    void operationCompleted(LinkOperation op) override;
    void operationEnded(bool success) override;

signals:
    // A read or write completed; comes before its completion message.
    void completed(LinkOperation op);
    void operationFinished(bool success);
    // Emitted before the engine handles the time-out.
    void replyTimedOut();
    // Received bytes that never reached the threshold, dropped before a
    // send or when the port closed.
    void bytesDropped(const Bytes& bytes);
    // The device went away under the open port.
    void portWentAway(const QString& why);

protected:
    Context& ctx_;

private:
    void received(const Bytes& bytes);
    void drop(const Bytes& bytes);

    RadioLink link_;
    std::unique_ptr<PortBackend> backend_;
    QTimer replyTimer_;
    ReceiveThreshold threshold_;
};

}  // namespace halvoric
