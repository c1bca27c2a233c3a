#pragma once

// The table view of the editor windows: channel numbers in the row header
// (a click selects the row, Shift and Ctrl as in the grid), Enter to edit the
// current cell, typing that neither starts an edit nor jumps to a matching
// row, and commands to put in or read the editor of the cell being edited.

#include <QTableView>
#include <vector>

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
    // Selects exactly these rows' first cells (0-based), the first one current.
    void selectRows(const std::vector<int>& rows);
    // The rows (0-based, ascending) with a selected cell in the first column
    // and not hidden; the current row when none is selected.
    std::vector<int> selectedRowsShown() const;
    // Row height, header height and the height of `rows` rows with the header.
    int heightForRows(int rows) const;
    // The title over the row header ("CH"), drawn in the corner.
    void setRowHeaderTitle(const QString& title);
    QString rowHeaderTitle() const { return rowHeaderTitle_; }
    // Makes the row header as wide as its title and numbers with `pad` beside
    // them; returns that width.
    int fitRowHeader(int pad);

signals:
    // An editor opened over the cell (double-click, Enter, F2).
    void editorOpened(const QModelIndex& index);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onRowHeaderPressed(int row);
    bool paintCorner(QWidget* corner);

    QWidget* corner_ = nullptr;
    QString rowHeaderTitle_;
};

}  // namespace halvoric
