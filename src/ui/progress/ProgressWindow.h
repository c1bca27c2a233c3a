#pragma once

// Progress windows of a radio operation: ProgressWindow for a single read or
// write (modal, no close button; a read offers Cancel, a write says why it
// does not), BatchProgressWindow for a batch write, with a second bar and a counter
// for the radios. Closing the batch window in any way (close button, Escape,
// destruction) ends the batch; the radio controller watches its finished and
// destroyed signals for that.

#include <QDialog>

#include "engine/link/engine.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace halvoric {

struct Context;

class ProgressWindow : public QDialog {
    Q_OBJECT
public:
    // op: a read (with Cancel) or a write (with why it has none).
    ProgressWindow(Context& ctx, LinkOperation op, const QString& title, const QString& completion,
                   QWidget* parent = nullptr);

    // Bar and percentage label together ("37%"); the bar keeps to 0..100.
    void showPercent(int percent, const QString& label);
    // Only the operation closes this window.
    void closeByOperation();

signals:
    // Cancel or Escape during a read; the operation then closes the window.
    void readCancelled();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    bool closing_ = false;
    QProgressBar* progressBar_ = nullptr;
    QLabel* completionLabel_ = nullptr;
    QLabel* percentLabel_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLabel* writeNote_ = nullptr;
};

class BatchProgressWindow : public QDialog {
    Q_OBJECT
public:
    BatchProgressWindow(const QString& title, const QString& completion, const QString& writing,
                        int radioCount, QWidget* parent = nullptr);

    void showPercent(int percent, const QString& label);
    // The radio being written (1..count).
    void setRadio(int value, int count);

private:
    QProgressBar* progressBar_ = nullptr;
    QProgressBar* radioBar_ = nullptr;
    QLabel* completionLabel_ = nullptr;
    QLabel* percentLabel_ = nullptr;
    QLabel* radioNumber_ = nullptr;
    QLabel* writingLabel_ = nullptr;
};

}  // namespace halvoric
