#pragma once

// Cell editors of the editor windows' grids. A frequency cell is edited in a
// number box that takes only digits and the point; Enter puts the value in,
// the arrows and Tab put it in and then act on the grid, and no key discards
// it.

#include <QStyledItemDelegate>

class QLineEdit;

namespace halvoric {

class CellEditorDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CellEditorDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // Object name of the number box.
    static constexpr const char* kNumberBoxName = "frequencyEditor";

signals:
    // Enter put the number box's value in.
    void enterCommitted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The number box of a cell; subclasses may add a tooltip.
    virtual QLineEdit* createNumberBox(QWidget* parent, const QModelIndex& index) const;
    void commitAndClose(QWidget* editor);
    // For an editor's own "done" signal (a pick in a list).
    void commitAndCloseSender();
};

}  // namespace halvoric
