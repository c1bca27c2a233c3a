#include "ui/common/CellGridView.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace halvoric {

namespace {

constexpr int kNumberColumn = 0;

bool isEnterKey(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

}  // namespace

CellGridView::CellGridView(QWidget* parent) : QTableView(parent) {
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(true);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The header takes no focus, so a click on it would leave an edit open.
    horizontalHeader()->viewport()->installEventFilter(this);
}

void CellGridView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    setCurrentIndex(model->index(0, kNumberColumn + 1));
}

QWidget* CellGridView::cellEditor() const {
    return state() == EditingState ? indexWidget(currentIndex()) : nullptr;
}

void CellGridView::commitCellEditor() {
    if (QWidget* editor = cellEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void CellGridView::discardCellEditor() {
    if (QWidget* editor = cellEditor()) {
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

int CellGridView::heightForRows(int rows) const {
    return horizontalHeader()->height() + verticalHeader()->defaultSectionSize() * rows +
           frameWidth() * 2;
}

bool CellGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool opened = QTableView::edit(index, trigger, event);
    if (opened && trigger != QAbstractItemView::NoEditTriggers) {
        emit editorOpened(index);
    }
    return opened;
}

QModelIndex CellGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex to = QTableView::moveCursor(action, modifiers);
    return to.column() == kNumberColumn ? to.siblingAtColumn(kNumberColumn + 1) : to;
}

void CellGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Even set by the program, the number column does not stay current.
    if (current.isValid() && current.column() == kNumberColumn) {
        setCurrentIndex(current.siblingAtColumn(kNumberColumn + 1));
    }
}

void CellGridView::keyPressEvent(QKeyEvent* event) {
    // Shift+F10 opens the grid's menu at the current cell, as the Menu key does;
    // not every platform turns it into a context menu event itself.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        const QRect cell = visualRect(currentIndex());
        const QPoint at = viewport()->mapTo(this, cell.isValid() ? cell.center() : QPoint());
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, mapToGlobal(at));
        QCoreApplication::sendEvent(this, &menu);
        event->accept();
        return;
    }
    if (isEnterKey(event) && state() != EditingState) {
        edit(currentIndex(), AllEditTriggers, event);
        event->accept();
        return;
    }
    if (!event->text().isEmpty() && event->text().front().isPrint()) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void CellGridView::keyboardSearch(const QString& /*search*/) {}

bool CellGridView::onNumberColumn(const QMouseEvent* event) const {
    return columnAt(event->position().toPoint().x()) == kNumberColumn;
}

// A click on the number column changes nothing, as on a header.
void CellGridView::mousePressEvent(QMouseEvent* event) {
    if (onNumberColumn(event)) {
        commitCellEditor();
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void CellGridView::mouseReleaseEvent(QMouseEvent* event) {
    if (onNumberColumn(event)) {
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void CellGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (onNumberColumn(event)) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

bool CellGridView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        commitCellEditor();
    }
    return QTableView::eventFilter(watched, event);
}

}  // namespace halvoric
