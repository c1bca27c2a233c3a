#pragma once

// Cell editors of the weather grid: the frequency number box with its range
// as a tooltip, and pick lists for OFF/ON and bandwidth that put a pick in at
// once.

#include "ui/common/CellEditorDelegate.h"

namespace halvoric {

struct Context;
class WeatherTableModel;

class WeatherDelegate : public CellEditorDelegate {
    Q_OBJECT
public:
    WeatherDelegate(const Context& ctx, const WeatherTableModel& model, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    // The width a list editor of the column needs, arrow and all.
    int listEditorWidth(int column) const;

protected:
    QLineEdit* createNumberBox(QWidget* parent, const QModelIndex& index) const override;

private:
    const Context& ctx_;
    const WeatherTableModel& model_;
};

}  // namespace halvoric
