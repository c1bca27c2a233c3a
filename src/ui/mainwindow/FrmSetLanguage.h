#pragma once

// The Language Setup window: offers English, and Chinese on a Chinese
// system; OK makes the choice current and stores it in the settings file.
// The main window re-labels itself when it becomes active again.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace halvoric {

struct Context;

class FrmSetLanguage : public QDialog {
    Q_OBJECT
public:
    explicit FrmSetLanguage(Context& ctx, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Command1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Context& ctx_;
};

}  // namespace halvoric
