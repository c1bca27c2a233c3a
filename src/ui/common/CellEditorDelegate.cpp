#include "ui/common/CellEditorDelegate.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "ui/common/EditContextMenu.h"
#include "ui/common/WindowHelpers.h"

namespace halvoric {

CellEditorDelegate::CellEditorDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QLineEdit* CellEditorDelegate::createNumberBox(QWidget* parent,
                                               const QModelIndex& /*index*/) const {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(kNumberBoxName));
    box->setAlignment(Qt::AlignCenter);
    MakeNumberBox(box);
    return box;
}

QWidget* CellEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                          const QModelIndex& index) const {
    return createNumberBox(parent, index);
}

void CellEditorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        box->setText(index.data(Qt::EditRole).toString());
        box->selectAll();
    }
}

void CellEditorDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, box->text(), Qt::EditRole);
    }
}

void CellEditorDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex& /*index*/) const {
    // A list editor keeps the height it needs to show its entry.
    QRect cell = option.rect;
    if (qobject_cast<QLineEdit*>(editor) == nullptr) {
        cell.setHeight(std::max(cell.height(), editor->sizeHint().height()));
    }
    editor->setGeometry(cell);
}

void CellEditorDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    RestoreContextMenu(editor);
    QStyledItemDelegate::destroyEditor(editor, index);
}

void CellEditorDelegate::commitAndClose(QWidget* editor) {
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void CellEditorDelegate::commitAndCloseSender() {
    if (auto* editor = qobject_cast<QWidget*>(sender())) {
        commitAndClose(editor);
    }
}

bool CellEditorDelegate::eventFilter(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(watched);
    if (editor == nullptr) {
        return QStyledItemDelegate::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            return true;  // an edit ends only by putting its value in
        }
        if (qobject_cast<QLineEdit*>(editor) != nullptr) {
            switch (key->key()) {
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    commitAndClose(editor);
                    emit enterCommitted();
                    return true;
                case Qt::Key_Up:
                case Qt::Key_Down:
                case Qt::Key_Tab:
                case Qt::Key_Backtab: {
                    // These leave the cell as they leave any cell: the value goes
                    // in, then the grid acts on the key.
                    QWidget* view =
                        editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr;
                    commitAndClose(editor);
                    if (view != nullptr) {
                        QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text());
                        QCoreApplication::sendEvent(view, &again);
                    }
                    return true;
                }
                default:
                    if (NumberBoxRefusesKey(key)) {
                        return true;
                    }
                    return false;
            }
        }
    }
    if (qobject_cast<QLineEdit*>(editor) != nullptr) {
        if (IsSelectionPaste(event)) {
            return true;
        }
        // A menu opening takes the keyboard without moving the focus; what
        // it does must find the value in.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) {
            commitAndClose(editor);
            return false;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

}  // namespace halvoric
