#include "serial/QtLinkHost.h"

#include <QByteArray>
#include <QLoggingCategory>

namespace halvoric {

namespace {

// Raw serial traffic, off unless asked for:
// QT_LOGGING_RULES="halvoric.serial.debug=true".
Q_LOGGING_CATEGORY(lcSerial, "halvoric.serial", QtWarningMsg)

QByteArray Hex(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()))
        .toHex(' ')
        .toUpper();
}

}  // namespace

QtLinkHost::QtLinkHost(Context& ctx, QObject* parent)
    : QObject(parent), ctx_(ctx), link_(ctx, *this) {
    replyTimer_.setObjectName("replyTimer");
    replyTimer_.setSingleShot(true);
    replyTimer_.setTimerType(Qt::PreciseTimer);
    connect(&replyTimer_, &QTimer::timeout, this, [this] {
        emit replyTimedOut();
        link_.onReplyTimeout();
    });
}

QtLinkHost::~QtLinkHost() {
    replyTimer_.stop();
    setBackend(nullptr);
}

void QtLinkHost::setBackend(std::unique_ptr<PortBackend> backend) {
    if (backend_) {
        backend_->onReceive = nullptr;
        backend_->onLost = nullptr;
        backend_->close();
    }
    backend_ = std::move(backend);
    if (backend_) {
        backend_->onReceive = [this](const Bytes& bytes) { received(bytes); };
        backend_->onLost = [this](const std::string& why) {
            replyTimer_.stop();
            drop(threshold_.clear());
            emit portWentAway(QString::fromStdString(why));
            // The port may report from inside a write the engine is making.
            QTimer::singleShot(0, this, [this, why] { link_.portLost(why); });
        };
    }
}

bool QtLinkHost::openPort() {
    drop(threshold_.expect(1));
    return backend_ && backend_->open();
}

std::string QtLinkHost::lastOpenError() const {
    return backend_ ? backend_->lastError() : std::string();
}

void QtLinkHost::closePort() {
    drop(threshold_.clear());
    if (backend_) {
        backend_->close();
    }
}

bool QtLinkHost::isPortOpen() const {
    return backend_ && backend_->isOpen();
}

void QtLinkHost::sendBytes(const Bytes& frame, int expectedReply) {
    qCDebug(lcSerial) << "TX" << Hex(frame).constData();
    drop(threshold_.expect(expectedReply));
    if (backend_) {
        backend_->write(frame);
    }
}

void QtLinkHost::received(const Bytes& bytes) {
    qCDebug(lcSerial) << "RX" << Hex(bytes).constData();
    if (auto chunk = threshold_.add(bytes)) {
        link_.onBytesReceived(*chunk);
    }
}

void QtLinkHost::drop(const Bytes& bytes) {
    if (!bytes.empty()) {
        emit bytesDropped(bytes);
    }
}

void QtLinkHost::armReplyTimer(int ms) {
    replyTimer_.start(ms);
}

void QtLinkHost::disarmReplyTimer() {
    replyTimer_.stop();
}

void QtLinkHost::operationCompleted(LinkOperation op) {
    emit completed(op);
}

void QtLinkHost::operationEnded(bool success) {
    emit operationFinished(success);
}

}  // namespace halvoric
