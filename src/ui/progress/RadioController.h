#pragma once

// Runs the radio commands of the main window: the operation engine on the Qt
// host, and the progress windows. The main window only dispatches its menu
// commands here.

#include <QPointer>

#include "serial/QtLinkHost.h"
#include "ui/progress/ProgressWindow.h"

class QWidget;

namespace halvoric {

class DocumentEvents;

class RadioController : public QtLinkHost {
    Q_OBJECT
public:
    // events: told when a read replaces the document.
    // dialogParent: parent of the progress windows.
    RadioController(Context& ctx, DocumentEvents& events, QWidget* dialogParent);

    void readFromRadio();
    // What the write delay's tick starts.
    void writeToRadio();
    // One document to radioCount radios in turn on one cable.
    void writeToRadios(int radioCount);

    ProgressWindow* progressWindow() const { return progress_; }
    BatchProgressWindow* batchWindow() const { return batch_; }

    // LinkHost: the windows.
    void showProgressWindow(ProgressKind kind, LinkOperation op) override;
    void closeProgressWindow() override;
    void setProgress(int percent, const std::string& label) override;
    void setBatchRadio(int value, int count) override;
    void documentReplacing() override;
    void documentReplaced() override;

private:
    void onReadCancelled();

    DocumentEvents& events_;
    QPointer<QWidget> dialogParent_;
    QPointer<ProgressWindow> progress_;
    QPointer<BatchProgressWindow> batch_;
};

}  // namespace halvoric
