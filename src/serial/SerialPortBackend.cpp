#include "serial/SerialPortBackend.h"

#include "engine/document/context.h"

namespace halvoric {

SerialPortBackend::SerialPortBackend(const Context& ctx) : ctx_(ctx) {
    QObject::connect(&port_, &QSerialPort::readyRead, [this] {
        const QByteArray data = port_.readAll();
        if (onReceive && !data.isEmpty()) {
            onReceive(Bytes(data.begin(), data.end()));
        }
    });
}

QString SerialPortBackend::portName() const {
    if (!ctx_.settings.portName.empty()) {
        return QString::fromStdString(ctx_.settings.portName);
    }
    return "COM" + QString::number(ctx_.doc.ComPortNo);
}

bool SerialPortBackend::open() {
    if (port_.isOpen()) {
        port_.close();
    }
    lastError_.clear();
    if (ctx_.settings.portName.empty() && ctx_.doc.ComPortNo <= 0) {
        lastError_ = "no port chosen";
        return false;
    }
    port_.setPortName(portName());
    port_.setBaudRate(QSerialPort::Baud9600);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        lastError_ = (portName() + ": " + port_.errorString()).toStdString();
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
