#include "ui/common/EditContextMenu.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace halvoric {

namespace {

constexpr const char* kPreviousPolicy = "halvoricPreviousContextMenuPolicy";
constexpr const char* kSwallowerName = "halvoricRightButtonSwallower";

class RightButtonSwallower : public QObject {
public:
    explicit RightButtonSwallower(QObject* parent) : QObject(parent) {
        setObjectName(QString::fromLatin1(kSwallowerName));
    }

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

// Found by name: the class has no meta-object of its own, so a search by type
// would match any child of the box, its own line control included.
QObject* swallowerOf(QWidget* box) {
    return box->findChild<QObject*>(QString::fromLatin1(kSwallowerName),
                                    Qt::FindDirectChildrenOnly);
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

void RestoreContextMenu(QWidget* editBox) {
    if (editBox == nullptr) {
        return;
    }
    QObject* swallower = swallowerOf(editBox);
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
