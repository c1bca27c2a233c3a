#include "ui/channels/edit_context_menu.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace halvoric {

namespace {

constexpr const char* kPreviousPolicy = "halvoricPreviousContextMenuPolicy";

class RightButtonSwallower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
            type == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
                return true;
            }
        }
        if (type == QEvent::ContextMenu) {
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

RightButtonSwallower* swallowerOf(QWidget* box) {
    return box->findChild<RightButtonSwallower*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

void SuppressContextMenu(QWidget* editBox) {
    if (editBox == nullptr || swallowerOf(editBox) != nullptr) {
        return;
    }
    editBox->setProperty(kPreviousPolicy, static_cast<int>(editBox->contextMenuPolicy()));
    editBox->setContextMenuPolicy(Qt::NoContextMenu);
    editBox->installEventFilter(new RightButtonSwallower(editBox));
}

void RestoreWindowProc(QWidget* editBox) {
    if (editBox == nullptr) {
        return;
    }
    RightButtonSwallower* swallower = swallowerOf(editBox);
    if (swallower == nullptr) {
        return;
    }
    editBox->removeEventFilter(swallower);
    delete swallower;
    const QVariant previous = editBox->property(kPreviousPolicy);
    editBox->setContextMenuPolicy(static_cast<Qt::ContextMenuPolicy>(previous.toInt()));
    editBox->setProperty(kPreviousPolicy, QVariant());
}

}  // namespace halvoric
