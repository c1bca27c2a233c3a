#include "ui/common/CellGridView.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>

namespace halvoric {

namespace {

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
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setSectionsClickable(true);
    // With one cell selectable at a time the view selects no row itself.
    connect(verticalHeader(), &QHeaderView::sectionPressed, this,
            &CellGridView::onRowHeaderPressed);
    // The headers take no focus, so a click on one would leave an edit open.
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);
    corner_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (corner_ != nullptr) {
        corner_->installEventFilter(this);
    }
}

void CellGridView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    setCurrentIndex(model->index(0, 0));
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

void CellGridView::selectRows(const std::vector<int>& rows) {
    if (rows.empty() || model() == nullptr) {
        return;
    }
    // Explicit commands: the view's own would follow the keys still held
    // (Ctrl of Ctrl+Z toggles) and leave other rows selected.
    QItemSelection selection;
    for (const int row : rows) {
        const QModelIndex index = model()->index(row, 0);
        selection.select(index, index);
    }
    selectionModel()->setCurrentIndex(model()->index(rows.front(), 0),
                                      QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

std::vector<int> CellGridView::selectedRowsShown() const {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        if (index.column() == 0 && !isRowHidden(index.row())) {
            rows.push_back(index.row());
        }
    }
    if (rows.empty() && currentIndex().isValid()) {
        rows.push_back(currentIndex().row());
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int CellGridView::heightForRows(int rows) const {
    return horizontalHeader()->height() + verticalHeader()->defaultSectionSize() * rows +
           frameWidth() * 2;
}

void CellGridView::setRowHeaderTitle(const QString& title) {
    rowHeaderTitle_ = title;
    if (corner_ != nullptr) {
        corner_->update();
    }
}

int CellGridView::fitRowHeader(int pad) {
    const QFontMetrics fm(font());
    int width = fm.horizontalAdvance(rowHeaderTitle_);
    for (int row = 0; model() != nullptr && row < model()->rowCount(); ++row) {
        width = std::max(width,
                         fm.horizontalAdvance(model()->headerData(row, Qt::Vertical).toString()));
    }
    verticalHeader()->setFixedWidth(width + pad);
    return width + pad;
}

void CellGridView::onRowHeaderPressed(int row) {
    if (selectionMode() == QAbstractItemView::SingleSelection && model() != nullptr) {
        const QModelIndex first = model()->index(row, horizontalHeader()->logicalIndexAt(0));
        if (first.isValid()) {
            setCurrentIndex(first);
        }
    }
}

bool CellGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool opened = QTableView::edit(index, trigger, event);
    if (opened && trigger != QAbstractItemView::NoEditTriggers) {
        emit editorOpened(index);
    }
    return opened;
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

// The corner is drawn as one more header section, titled over the numbers.
bool CellGridView::paintCorner(QWidget* corner) {
    QPainter painter(corner);
    QStyleOptionHeader option;
    option.initFrom(corner);
    // The button is disabled (it selects nothing); its title reads as the headers do.
    option.palette = horizontalHeader()->palette();
    option.state = QStyle::State_Enabled | QStyle::State_Raised;
    option.rect = corner->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = rowHeaderTitle_;
    option.textAlignment = Qt::AlignCenter;
    corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
    return true;
}

bool CellGridView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == corner_ && event->type() == QEvent::Paint) {
        return paintCorner(corner_);
    }
    if ((watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport()) &&
        event->type() == QEvent::MouseButtonPress) {
        commitCellEditor();
    }
    return QTableView::eventFilter(watched, event);
}

}  // namespace halvoric
