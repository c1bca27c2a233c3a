#pragma once

// Progress windows of a radio operation: FrmProgress for a single read or
// write (modal, no close button; a read offers Cancel, a write says why it
// does not), frmMProgress for a batch write, with a second bar and a counter
// for the radios. Closing the batch window in any way (close button, Escape,
// destruction) ends the batch; the radio controller watches its finished and
// destroyed signals for that.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace halvoric {

struct Context;

class FrmProgress : public QDialog {
    Q_OBJECT
public:
    // opType: 1 read, 2 write.
    FrmProgress(Context& ctx, int opType, const QString& title, const QString& completion,
                QWidget* parent = nullptr);

    // Bar value 0..100; anything else shows "SetProgressValueError" and is ignored.
    void SetProgressValue(int value);
    // Bar and percentage label together ("37%").
    void showPercent(int percent, const QString& label);
    // Only the operation closes this window.
    void closeByOperation();

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

signals:
    // Cancel or Escape during a read; the operation then closes the window.
    void readCancelled();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    Context& ctx_;
    bool closing_ = false;
    QPushButton* cancelRead_ = nullptr;
    QLabel* writeNote_ = nullptr;
};

class frmMProgress : public QDialog {
    Q_OBJECT
public:
    frmMProgress(const QString& title, const QString& completion, const QString& writing,
                 int radioCount, QWidget* parent = nullptr);

    void showPercent(int percent, const QString& label);
    void setRadio(int value, int count);

    QProgressBar* ProgressBar1 = nullptr;
    QProgressBar* ProgressBar2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
};

}  // namespace halvoric
