#pragma once

// The Language Setup window: offers English, and Chinese on a Chinese
// system or when it is current; OK makes the choice current and stores it in the settings file.
// The main window re-labels itself when it becomes active again.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace halvoric {

struct Context;

class LanguageWindow : public QDialog {
    Q_OBJECT
public:
    explicit LanguageWindow(Context& ctx, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onOkClicked();

    Context& ctx_;
    QLabel* languageLabel_ = nullptr;
    QComboBox* languageList_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace halvoric
