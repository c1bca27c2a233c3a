/*
 * Connects the link engine to the Qt interface. The menu commands start a read, a write or a batch
 * write on link(), and the engine calls back through the LinkHost overrides to open, update and
 * close a progress window and to report that a read replaces the document. Each call to
 * showProgressWindow opens one window, batch or single, after closing whatever is open. progress_
 * and batch_ are QPointers, so they read null once their window is deleted.
 */
#include "ui/progress/RadioController.h"

#include "engine/document/lifecycle.h"
#include "engine/text/texts.h"
#include "ui/progress/ProgressWindow.h"

namespace halvoric {

RadioController::RadioController(Context& ctx, DocumentEvents& events, QWidget* dialogParent)
    : QtLinkHost(ctx), events_(events), dialogParent_(dialogParent) {}

void RadioController::readFromRadio() {
    link().startRead();
}

void RadioController::writeToRadio() {
    link().startWrite();
}

void RadioController::writeToRadios(int radioCount) {
    link().startBatchWrite(radioCount);
}

void RadioController::showProgressWindow(ProgressKind kind, LinkOperation op) {
    // Any window still open from an earlier operation is closed before the new one is made.
    closeProgressWindow();
    const int lang = ctx_.lang();
    const auto title = ProgressTitle(op, lang);
    const QString t = QString::fromUtf8(title.data(), static_cast<int>(title.size()));
    const QString c = QString::fromStdString(texts::TxtCompletion.str(lang));
    if (kind == ProgressKind::Batch) {
        batch_ =
            new BatchProgressWindow(t, c, QString::fromStdString(texts::TxtWritingRadio.str(lang)),
                                    link().BatchRadioCount, dialogParent_);
        // Whichever way the window goes, the batch ends with it; after the
        // operation closed it, closeBatchWindow does nothing.
        connect(batch_, &QDialog::finished, this, [this] {
            link().closeBatchWindow();
            if (batch_) {
                batch_->deleteLater();
            }
        });
        connect(batch_, &QObject::destroyed, this, [this] { link().closeBatchWindow(); });
        batch_->open();
        return;
    }
    progress_ = new ProgressWindow(ctx_, op, t, c, dialogParent_);
    // Deleted when closed, so progress_ turns null and later setProgress calls skip it.
    progress_->setAttribute(Qt::WA_DeleteOnClose);
    connect(progress_, &ProgressWindow::readCancelled, this, &RadioController::onReadCancelled);
    // Shown without a nested event loop: the engine runs from port and timer events.
    progress_->open();
}

void RadioController::onReadCancelled() {
    link().cancelRead();
}

void RadioController::closeProgressWindow() {
    if (progress_) {
        progress_->closeByOperation();
    }
    if (batch_) {
        batch_->close();
    }
}

void RadioController::setProgress(int percent, const std::string& label) {
    const QString text = QString::fromStdString(label);
    // A batch window takes every update; the single-operation window takes one only while it is
    // visible.
    if (batch_) {
        batch_->showPercent(percent, text);
    } else if (progress_ && progress_->isVisible()) {
        progress_->showPercent(percent, text);
    }
}

void RadioController::setBatchRadio(int value, int count) {
    if (batch_) {
        batch_->setRadio(value, count);
    }
}

void RadioController::documentReplacing() {
    events_.documentReplacing();
}

void RadioController::documentReplaced() {
    // Always reported as a read, the only operation that replaces the document.
    events_.documentReplaced(Replacement::Read);
}

}  // namespace halvoric
