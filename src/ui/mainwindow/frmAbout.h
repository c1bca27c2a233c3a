#pragma once

// The About windows: FrmAbout2 in English, frmAbout in Chinese with a button
// that starts the system-information program where one exists.

#include <functional>
#include <optional>

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace halvoric {

struct Context;

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 0;

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

protected:
    AboutWindow(Context& ctx, int lang, QWidget* parent);
    Context& ctx_;
    QVBoxLayout* buttonColumn_ = nullptr;
};

class FrmAbout2 : public AboutWindow {
    Q_OBJECT
public:
    explicit FrmAbout2(Context& ctx, QWidget* parent = nullptr);
};

// Finds the system-information program; nothing where the system has none.
using SysInfoFinder = std::function<std::optional<QString>()>;
SysInfoFinder SystemInfoFinder();

class frmAbout : public AboutWindow {
    Q_OBJECT
public:
    frmAbout(Context& ctx, SysInfoFinder finder = SystemInfoFinder(), QWidget* parent = nullptr);
    void cmdSysInfo_Click();

private:
    SysInfoFinder finder_;
};

}  // namespace halvoric
