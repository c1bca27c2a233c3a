#pragma once

// The table view of the editor windows: a fixed first column of numbers that
// never becomes current, Enter to edit the current cell, typing that neither
// starts an edit nor jumps to a matching row, and commands to put in or read
// the editor of the cell being edited.

#include <QTableView>

namespace halvoric {

class CellGridView : public QTableView {
    Q_OBJECT
public:
    explicit CellGridView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    // The open cell editor, or null.
    QWidget* cellEditor() const;
    // Puts the open editor's value into the model and closes it.
    void commitCellEditor();
    // Closes the open editor without putting its value in.
    void discardCellEditor();
    // Row height, header height and the height of `rows` rows with the header.
    int heightForRows(int rows) const;

signals:
    // An editor opened over the cell (double-click, Enter, F2).
    void editorOpened(const QModelIndex& index);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onNumberColumn(const QMouseEvent* event) const;
};

}  // namespace halvoric
