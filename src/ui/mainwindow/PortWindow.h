#pragma once

// The Communication Port window: the serial ports the system lists, kept
// fresh once a second; OK stores the choice for the running program and in
// the settings file.

#include <QDialog>

#include "serial/PortList.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace halvoric {

struct Context;

class PortWindow : public QDialog {
    Q_OBJECT
public:
    // Each entry shows the port's name with what describe knows of it.
    PortWindow(Context& ctx, PortLister lister, QWidget* parent = nullptr,
               PortDescriber describe = {});

    // The port name of the entry shown as selected; "" when nothing is.
    QString selectedPort() const { return selectedPort_; }
    // Brings the list up to date with the ports the system lists now; the
    // window's timer calls it once a second.
    void refreshPorts();

protected:
    void done(int r) override;

private:
    // Refills the list; returns the first port, or "" when there is none.
    QString listPorts();
    // Selects want when listed, else the first entry; nothing for an empty list.
    void selectPort(const QString& want);
    void insertPort(int at, const QString& name);
    QString portAt(int i) const;
    // The box holds text that is not one of its entries: a typed device path.
    bool showsTypedPort() const;
    void onPortChosen(int index);
    void onPortTyped(const QString& text);
    void onOkClicked();

    Context& ctx_;
    PortLister lister_;
    PortDescriber describe_;
    QString selectedPort_;
    QLabel* portLabel_ = nullptr;
    QComboBox* portList_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QTimer* refreshTimer_ = nullptr;
};

// "COM12" -> 12; 0 for a name that is not COM and a number.
int ComPortNumber(const QString& name);

}  // namespace halvoric
