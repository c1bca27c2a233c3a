#pragma once

// What the system offers the program, as read-only text a user can copy
// into a report: the system, its kernel and processor, the Qt version and
// the serial ports found.

#include <QDialog>
#include <QString>

#include "serial/PortList.h"

class QPlainTextEdit;
class QPushButton;

namespace halvoric {

// The lines the window shows, in the language lang.
QString SystemInfoText(int lang, const PortLister& ports);

class SystemInfoWindow : public QDialog {
    Q_OBJECT
public:
    SystemInfoWindow(int lang, const PortLister& ports, QWidget* parent = nullptr);

private:
    void onCopyClicked();

    QPlainTextEdit* infoText_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

}  // namespace halvoric
