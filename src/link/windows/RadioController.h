#pragma once

// Runs the radio commands of the main window: the operation engine, the port
// underneath it, the reply timer and the progress windows. The main window
// only dispatches its menu commands here.

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "link/engine.h"
#include "link/windows/FrmProgress.h"

namespace halvoric {

class DocumentWindows;

// The byte pipe under the engine: the serial port in the program, an
// in-process radio in tests. Received bytes go to onReceive, in any chunking.
class PortBackend {
public:
    virtual ~PortBackend() = default;
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Drops whatever both buffers hold, then writes the frame.
    virtual void write(const Bytes& frame) = 0;

    std::function<void(const Bytes&)> onReceive;
};

class RadioController : public QObject, public LinkHost {
    Q_OBJECT
public:
    // windows: the frame that closes and reopens the child windows after a read.
    // dialogParent: parent of the progress windows.
    RadioController(Context& ctx, DocumentWindows& windows, QWidget* dialogParent);
    ~RadioController() override;

    void setBackend(std::unique_ptr<PortBackend> backend);
    PortBackend* backend() const { return backend_.get(); }

    void ReadFromRadio();
    // What TimerWrite's tick starts.
    void WriteToRadio();
    void MWriteToRadio(int radioCount);
    void RadioInfo();
    void ReadRMGDataFromRadio();

    RadioLink& link() { return link_; }
    FrmProgress* progressWindow() const { return progress_; }
    frmMProgress* batchWindow() const { return batch_; }

    // LinkHost
    bool openPort() override;
    void closePort() override;
    bool isPortOpen() const override;
    void sendBytes(const Bytes& frame, int expectedReply) override;
    void armReplyTimer(int ms) override;
    void disarmReplyTimer() override;
    void showProgressWindow(ProgressKind kind, int opType) override;
    void closeProgressWindow() override;
    void setProgress(int percent, const std::string& label) override;
    void setBatchRadio(int value, int count) override;
    void closeChildWindows() override;
    void afterReadCompleted() override;
    void operationEnded(bool success) override;

signals:
    void operationFinished(bool success);

private:
    void received(const Bytes& bytes);

    Context& ctx_;
    DocumentWindows& windows_;
    QPointer<QWidget> dialogParent_;
    RadioLink link_;
    std::unique_ptr<PortBackend> backend_;
    QTimer WaitTimer_;
    Bytes rxBuffer_;
    int threshold_ = 1;
    QPointer<FrmProgress> progress_;
    QPointer<frmMProgress> batch_;
};

}  // namespace halvoric
