#include "serial/SerialPortBackend.h"

#include <QFile>
#include <QTimer>

#include "engine/document/context.h"
#include "engine/text/texts.h"
#include "engine/text/texts_link.h"
#include "serial/PortList.h"

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#endif

namespace halvoric {

namespace {

// The group that owns the device file, or "" when it cannot be told.
std::string OwningGroup(const QString& portName) {
#ifdef _WIN32
    Q_UNUSED(portName);
    return {};
#else
    const QString path = portName.startsWith('/') ? portName : "/dev/" + portName;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return {};
    }
    const group* g = ::getgrgid(st.st_gid);
    return g != nullptr ? std::string(g->gr_name) : std::string();
#endif
}

}  // namespace

std::string PortErrorText(int lang, const QString& portName, QSerialPort::SerialPortError error,
                          const QString& reason) {
    const TextEntry* words = &texts::TxtPortErrorOther;
    switch (error) {
        case QSerialPort::DeviceNotFoundError:
            words = &texts::TxtPortErrorNotFound;
            break;
        case QSerialPort::PermissionError:
            words = &texts::TxtPortErrorPermission;
            break;
        case QSerialPort::ResourceError:
            words = &texts::TxtPortErrorGone;
            break;
        default:
            break;
    }
    std::string text = portName.toStdString() + ": " + words->str(lang);
    if (!reason.isEmpty()) {
        text += " (" + reason.toStdString() + ")";
    }
    return text;
}

std::string PortOpenError(int lang, const QString& portName, QSerialPort::SerialPortError error,
                          const QString& reason) {
    std::string text = PortErrorText(lang, portName, error, reason);
#ifndef _WIN32
    if (error == QSerialPort::PermissionError) {
        std::string group = OwningGroup(portName);
        std::string hint = texts::TxtPortGroupHint.str(lang);
        hint.replace(hint.find("%1"), 2, group.empty() ? "dialout" : group);
        text += "\r\n" + hint;
    }
#else
    Q_UNUSED(lang);
    Q_UNUSED(error);
#endif
    return text;
}

SerialPortBackend::SerialPortBackend(const Context& ctx) : ctx_(ctx) {
    QObject::connect(&port_, &QSerialPort::readyRead, [this] {
        const QByteArray data = port_.readAll();
        if (onReceive && !data.isEmpty()) {
            onReceive(Bytes(data.begin(), data.end()));
        }
    });
    QObject::connect(&port_, &QSerialPort::errorOccurred,
                     [this](QSerialPort::SerialPortError error) { onError(error); });
}

void SerialPortBackend::onError(QSerialPort::SerialPortError error) {
    // A device that is gone (a hung-up line reads as end of file, a write
    // fails with EIO) fails every read and write from now on, and the port
    // reports each failure again on every turn of the event loop: it is
    // closed at once, outside the port's own handler.
    const bool broken = error == QSerialPort::ResourceError || error == QSerialPort::ReadError ||
                        error == QSerialPort::WriteError;
    if (!broken || !port_.isOpen() || lostPending_) {
        return;
    }
    lostPending_ = true;
    // After a read of end of file the system's text is a stale one.
    const QString reason = error == QSerialPort::ReadError ? QString() : port_.errorString();
    const std::string why =
        PortErrorText(ctx_.lang(), openedName_, QSerialPort::ResourceError, reason);
    QTimer::singleShot(0, &port_, [this, why] {
        lostPending_ = false;
        if (!port_.isOpen()) {
            return;
        }
        port_.close();
        if (onLost) {
            onLost(why);
        }
    });
}

QString SerialPortBackend::portName() const {
    return QString::fromStdString(CurrentPortName(ctx_, SystemPortLister()));
}

bool SerialPortBackend::open() {
    if (port_.isOpen()) {
        port_.close();
    }
    lastError_.clear();
    lostPending_ = false;
    const QString name = portName();
    if (name.isEmpty()) {
        const bool chosen = !ctx_.settings.portName.empty() || ctx_.doc.ComPortNo > 0;
        lastError_ = (chosen ? texts::TxtNoPortPresent : texts::TxtNoPortChosen).str(ctx_.lang());
        return false;
    }
    port_.setPortName(name);
    openedName_ = name;
    port_.setBaudRate(QSerialPort::Baud9600);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        lastError_ = PortOpenError(ctx_.lang(), name, port_.error(), port_.errorString());
        return false;
    }
    return true;
}

void SerialPortBackend::close() {
    if (port_.isOpen()) {
        port_.close();
    }
}

void SerialPortBackend::write(const Bytes& frame) {
    if (!port_.isOpen()) {
        return;
    }
    port_.clear(QSerialPort::AllDirections);
    port_.write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
    // Out now rather than on the next pass of the event loop: the radio
    // answers sooner.
    port_.flush();
}

}  // namespace halvoric
