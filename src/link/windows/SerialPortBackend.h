#pragma once

// The radio port of the windowed program: a QSerialPort at 9600 8N1 without
// flow control, named by the settings (system name) or the COM number.

#include <QSerialPort>

#include "link/windows/RadioController.h"

namespace halvoric {

struct Context;

class SerialPortBackend : public PortBackend {
public:
    explicit SerialPortBackend(const Context& ctx);

    bool open() override;
    void close() override;
    bool isOpen() const override { return port_.isOpen(); }
    void write(const Bytes& frame) override;

    // The name the port is opened under: the chosen system name, else COM<n>.
    QString portName() const;

private:
    const Context& ctx_;
    QSerialPort port_;
};

}  // namespace halvoric
