#pragma once

// Runs the radio commands of the main window: the operation engine on the Qt
// host, and the progress windows. The main window only dispatches its menu
// commands here.

#include <QPointer>

#include "serial/QtLinkHost.h"
#include "ui/progress/ProgressWindow.h"

class QWidget;

namespace halvoric {

class DocumentWindows;

class RadioController : public QtLinkHost {
    Q_OBJECT
public:
    // windows: the frame that closes and reopens the child windows after a read.
    // dialogParent: parent of the progress windows.
    RadioController(Context& ctx, DocumentWindows& windows, QWidget* dialogParent);

    void ReadFromRadio();
    // What TimerWrite's tick starts.
    void WriteToRadio();
    void MWriteToRadio(int radioCount);
    void RadioInfo();
    void ReadRMGDataFromRadio();

    ProgressWindow* progressWindow() const { return progress_; }
    BatchProgressWindow* batchWindow() const { return batch_; }

    // LinkHost: the windows.
    void showProgressWindow(ProgressKind kind, int opType) override;
    void closeProgressWindow() override;
    void setProgress(int percent, const std::string& label) override;
    void setBatchRadio(int value, int count) override;
    void closeChildWindows() override;
    void afterReadCompleted() override;

private:
    void onReadCancelled();

    DocumentWindows& windows_;
    QPointer<QWidget> dialogParent_;
    QPointer<ProgressWindow> progress_;
    QPointer<BatchProgressWindow> batch_;
};

}  // namespace halvoric
