#pragma once

// The About window: program name, version and a disclaimer; in Chinese with
// a button that shows what the system offers the program.

#include <QDialog>
#include <QString>

#include "serial/PortList.h"

class QLabel;
class QPushButton;

namespace halvoric {

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 0;

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    // lang: kEnglish or kChinese; only the Chinese window offers system
    // information, which lists the serial ports ports finds.
    AboutWindow(int lang, PortLister ports = SystemPortLister(), QWidget* parent = nullptr);

private:
    void onSystemInfoClicked();

    int lang_;
    PortLister ports_;
    QLabel* iconLabel_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    QLabel* radioLabel_ = nullptr;
    QLabel* descriptionLabel_ = nullptr;
    QLabel* disclaimerLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* systemInfoButton_ = nullptr;
};

}  // namespace halvoric
