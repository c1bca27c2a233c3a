#include "link/windows/RadioController.h"

#include "core/lifecycle.h"
#include "link/windows/FrmProgress.h"
#include "text/texts.h"

namespace halvoric {

RadioController::RadioController(Context& ctx, DocumentWindows& windows, QWidget* dialogParent)
    : ctx_(ctx), windows_(windows), dialogParent_(dialogParent), link_(ctx, *this) {
    WaitTimer_.setObjectName("WaitTimer");
    WaitTimer_.setSingleShot(true);
    connect(&WaitTimer_, &QTimer::timeout, this, [this] { link_.WaitTimer(); });
}

RadioController::~RadioController() {
    WaitTimer_.stop();
    if (backend_) {
        backend_->onReceive = nullptr;
        backend_->close();
    }
}

void RadioController::setBackend(std::unique_ptr<PortBackend> backend) {
    if (backend_) {
        backend_->onReceive = nullptr;
        backend_->close();
    }
    backend_ = std::move(backend);
    if (backend_) {
        backend_->onReceive = [this](const Bytes& bytes) { received(bytes); };
    }
}

void RadioController::ReadFromRadio() { link_.startRead(); }

void RadioController::WriteToRadio() { link_.startWrite(); }

void RadioController::MWriteToRadio(int radioCount) { link_.startBatchWrite(radioCount); }

void RadioController::RadioInfo() { link_.startIdentify(false); }

void RadioController::ReadRMGDataFromRadio() { link_.startIdentify(true); }

bool RadioController::openPort() {
    rxBuffer_.clear();
    return backend_ && backend_->open();
}

void RadioController::closePort() {
    rxBuffer_.clear();
    if (backend_) {
        backend_->close();
    }
}

bool RadioController::isPortOpen() const { return backend_ && backend_->isOpen(); }

void RadioController::sendBytes(const Bytes& frame, int expectedReply) {
    threshold_ = std::max(1, expectedReply);
    rxBuffer_.clear();
    if (backend_) {
        backend_->write(frame);
    }
}

// The engine sees a reply only once the expected length has arrived, then all
// of what is waiting, as the receive threshold of a serial control delivers it.
void RadioController::received(const Bytes& bytes) {
    rxBuffer_.insert(rxBuffer_.end(), bytes.begin(), bytes.end());
    if (static_cast<int>(rxBuffer_.size()) < threshold_) {
        return;
    }
    Bytes chunk;
    chunk.swap(rxBuffer_);
    link_.MSComm1_OnComm(chunk);
}

void RadioController::armReplyTimer(int ms) { WaitTimer_.start(ms); }

void RadioController::disarmReplyTimer() { WaitTimer_.stop(); }

void RadioController::showProgressWindow(ProgressKind kind, int opType) {
    closeProgressWindow();
    const int lang = ctx_.lang();
    const auto title = texts::TxtProgressTitle(opType, lang);
    const QString t = QString::fromUtf8(title.data(), static_cast<int>(title.size()));
    const QString c = QString::fromStdString(texts::TxtCompletion.str(lang));
    if (kind == ProgressKind::Batch) {
        batch_ = new frmMProgress(t, c, QString::fromStdString(texts::TxtWritingRadio.str(lang)),
                                  link_.BatchRadioCount, dialogParent_);
        batch_->setAttribute(Qt::WA_DeleteOnClose);
        connect(batch_, &frmMProgress::closedByUser, this, [this] { link_.closeBatchWindow(); });
        batch_->open();
        return;
    }
    progress_ = new FrmProgress(ctx_, t, c, dialogParent_);
    progress_->setAttribute(Qt::WA_DeleteOnClose);
    // Shown without a nested event loop: the engine runs from port and timer events.
    progress_->open();
}

void RadioController::closeProgressWindow() {
    if (progress_) {
        progress_->closeByOperation();
    }
    if (batch_) {
        batch_->closeByOperation();
    }
}

void RadioController::setProgress(int percent, const std::string& label) {
    const QString text = QString::fromStdString(label);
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

void RadioController::closeChildWindows() { windows_.CloseChildWindows(); }

void RadioController::afterReadCompleted() {
    windows_.SetMainCaption(MainCaption(ctx_));
    windows_.Change_Language();
    windows_.ShowChannelWindow();
    windows_.Cascade();
}

void RadioController::operationEnded(bool success) { emit operationFinished(success); }

}  // namespace halvoric
