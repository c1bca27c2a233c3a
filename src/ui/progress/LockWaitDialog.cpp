#include "ui/progress/LockWaitDialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include "engine/document/context.h"
#include "engine/document/helpers.h"
#include "engine/text/texts.h"
#include "ui/common/WindowHelpers.h"

namespace halvoric {

LockWaitDialog::LockWaitDialog(Context& ctx, QWidget* window)
    : QObject(window), ctx_(ctx), window_(window), before_(SetLockWaiter(this)) {}

LockWaitDialog::~LockWaitDialog() {
    SetLockWaiter(before_);
}

bool LockWaitDialog::wait(const std::string& path, std::chrono::steady_clock::time_point deadline,
                          const std::function<bool()>& tryLock) {
    const int lang = ctx_.lang();
    // Over whatever window asked, so that it is seen where the user looks.
    QWidget* parent = QApplication::activeModalWidget();
    if (parent == nullptr) {
        parent = QApplication::activeWindow() != nullptr ? QApplication::activeWindow() : window_;
    }
    // On the heap: should its parent close during the wait, Qt deletes it.
    QPointer<QProgressDialog> dialog =
        new QProgressDialog(q(FillText(texts::TxtWaitingForLock(lang), FileNameOf(path))),
                            q(texts::TxtCancel(lang)), 0, 0, parent);
    dialog->setObjectName("lockWaitDialog");
    dialog->setWindowTitle(q(ctx_.doc.AppTitle));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);

    QEventLoop loop;
    bool held = false;
    QTimer poll;
    poll.setInterval(kPollMs);
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (tryLock()) {
            held = true;
            loop.quit();
        } else if (std::chrono::steady_clock::now() >= deadline) {
            loop.quit();
        }
    });
    connect(dialog, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    connect(dialog, &QDialog::rejected, &loop, &QEventLoop::quit);
    connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    // A lock let go at once shows nothing.
    QTimer::singleShot(kShowAfterMs, dialog, [dialog] { dialog->show(); });
    poll.start();
    loop.exec();
    poll.stop();
    delete dialog;
    return held;
}

}  // namespace halvoric
