#pragma once

// The Communication Port window: the serial ports the system lists, kept
// fresh once a second; OK stores the choice for the running program and in
// the settings file.

#include <QDialog>
#include <QTimer>

#include "serial/port_list.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace halvoric {

struct Context;

class FrmComSet : public QDialog {
    Q_OBJECT
public:
    // Each entry shows the port's name with what describe knows of it.
    FrmComSet(Context& ctx, PortLister lister, QWidget* parent = nullptr,
              PortDescriber describe = {});

    // Refills portList; returns the first port, or "" when there is none.
    QString ListSerialPorts();
    // The port name of the entry shown as selected; "" when nothing is.
    QString SelectedPort() const { return selectedPort_; }

    QLabel* portLabel = nullptr;
    QComboBox* portList = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;
    QTimer refreshTimer;

    void refreshPorts();
    void CommandOK_Click();

protected:
    void done(int r) override;

private:
    // Selects want when listed, else the first entry; nothing for an empty list.
    void selectPort(const QString& want);
    void insertPort(int at, const QString& name);
    QString portAt(int i) const;

    Context& ctx_;
    PortLister lister_;
    PortDescriber describe_;
    QString selectedPort_;
    // The box holds text that is not one of its entries: a typed device path.
    bool showsTypedPort() const;
};

// "COM12" -> 12; 0 for a name that is not COM and a number.
int ComPortNumber(const QString& name);

}  // namespace halvoric
