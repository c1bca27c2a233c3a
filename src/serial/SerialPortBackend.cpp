#include "serial/SerialPortBackend.h"

#include <QFile>

#include "engine/document/context.h"
#include "engine/text/texts.h"
#include "serial/port_list.h"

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

std::string PortOpenError(int lang, const QString& portName, QSerialPort::SerialPortError error,
                          const QString& reason) {
    std::string text = (portName + ": " + reason).toStdString();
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
}

QString SerialPortBackend::portName() const {
    return QString::fromStdString(CurrentPortName(ctx_, SystemPortLister()));
}

bool SerialPortBackend::open() {
    if (port_.isOpen()) {
        port_.close();
    }
    lastError_.clear();
    const QString name = portName();
    if (name.isEmpty()) {
        const bool chosen = !ctx_.settings.portName.empty() || ctx_.doc.ComPortNo > 0;
        lastError_ = (chosen ? texts::TxtNoPortPresent : texts::TxtNoPortChosen).str(ctx_.lang());
        return false;
    }
    port_.setPortName(name);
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
