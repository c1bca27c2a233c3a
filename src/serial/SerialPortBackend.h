#pragma once

// The radio port: a QSerialPort at 9600 8N1 without flow control, named by
// the settings (a system name such as COM3 or ttyUSB0, or a device path) or
// else by the COM number.

#include <QSerialPort>

#include "serial/PortBackend.h"

namespace halvoric {

struct Context;

// The port and what went wrong, in the user's language with the system's
// own text after it.
std::string PortErrorText(int lang, const QString& portName, QSerialPort::SerialPortError error,
                          const QString& reason);
// The second line of "Cannot Open Communication Port.": PortErrorText and, for
// a permission error where devices belong to a group, that the user must join
// it and log in again.
std::string PortOpenError(int lang, const QString& portName, QSerialPort::SerialPortError error,
                          const QString& reason);

class SerialPortBackend : public PortBackend {
public:
    explicit SerialPortBackend(const Context& ctx);

    bool open() override;
    void close() override;
    bool isOpen() const override { return port_.isOpen(); }
    void write(const Bytes& frame) override;
    std::string lastError() const override { return lastError_; }

    // The name the port is opened under: the chosen system name, else COM<n>
    // where ports are numbered, else the first USB adapter or port present.
    QString portName() const;

private:
    void onError(QSerialPort::SerialPortError error);

    const Context& ctx_;
    QSerialPort port_;
    std::string lastError_;
    bool lostPending_ = false;
    // As the user named it (the port itself drops "/dev/").
    QString openedName_;
};

}  // namespace halvoric
