#pragma once

// The About window: program name, version and a disclaimer; in Chinese with
// a button that starts the system-information program where one exists.

#include <functional>
#include <optional>

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace halvoric {

struct Context;

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 0;

// Finds the system-information program; nothing where the system has none.
using SysInfoFinder = std::function<std::optional<QString>()>;
SysInfoFinder SystemInfoFinder();

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    // lang: kEnglish or kChinese; only the Chinese window offers system information.
    AboutWindow(Context& ctx, int lang, SysInfoFinder finder = SystemInfoFinder(),
                QWidget* parent = nullptr);

private:
    void onSysInfoClicked();

    Context& ctx_;
    SysInfoFinder finder_;
    QLabel* iconLabel_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    QLabel* radioLabel_ = nullptr;
    QLabel* descriptionLabel_ = nullptr;
    QLabel* disclaimerLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* sysInfoButton_ = nullptr;
};

}  // namespace halvoric
