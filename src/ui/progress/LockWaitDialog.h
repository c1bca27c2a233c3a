#pragma once

// While another program holds the folder of a file the window saves, opens or
// keeps in the radio history, the wait runs in the event loop: the window keeps
// painting, and after a moment a small modal dialog says "Waiting for another
// program that uses X.dat…" with Cancel. Each poll is one attempt that does not
// block, on the lock's own descriptor, so nothing of the wait is left behind
// when it ends. Installed for the GUI thread while this object lives.

#include <QObject>

#include "engine/document/file_io.h"

class QWidget;

namespace halvoric {

struct Context;

class LockWaitDialog : public QObject, public LockWaiter {
    Q_OBJECT
public:
    LockWaitDialog(Context& ctx, QWidget* window);
    ~LockWaitDialog() override;

    bool wait(const std::string& path, std::chrono::steady_clock::time_point deadline,
              const std::function<bool()>& tryLock) override;

    // How often the lock is tried, and how long a wait goes unseen.
    static constexpr int kPollMs = 50;
    static constexpr int kShowAfterMs = 250;

private:
    Context& ctx_;
    QWidget* window_;
    LockWaiter* before_;
};

}  // namespace halvoric
