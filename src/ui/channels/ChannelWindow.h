#pragma once

// The channel information window: the group selector (band, group, whether
// the group is in use, its work channel), the channel grid edited in place
// with its commands, and the detail panel of the current channel.

#include <QWidget>
#include <vector>

#include "engine/document/model.h"
#include "engine/rules/channel_plans.h"
#include "ui/channels/ChannelCommands.h"
#include "ui/common/WindowHelpers.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace halvoric {

struct Context;
class CellEditorDelegate;
class CellGridView;
class ChannelDetailPanel;
class ChannelGridCommands;
class ChannelGroupSelector;
class ChannelTableModel;

class ChannelWindow : public QWidget, public DocumentListener, public PendingEditWindow {
    Q_OBJECT
public:
    explicit ChannelWindow(Context& ctx, QWidget* parent = nullptr);
    ~ChannelWindow() override;

    // Puts in an edit still open in the grid; called before a write to the
    // radio and when the window loses the focus.
    void commitPendingEdit() override;
    bool refreshFromDocument() override;
    // Re-applies the texts of the current language.
    void applyLanguage();

    // The window's command on several channels (the frame's Edit menu runs it).
    QAction* command(ChannelCommand c) const;
    // The channels of the rows selected in the grid, ascending; the current
    // row when none is selected.
    std::vector<int> selectedChannels() const;

    // DocumentListener
    void channelRowChanged(int chn) override;
    void groupRefsChanged(int band, int group) override;
    void rogerRefsChanged() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void layOutControls();
    QLayout* layOutGroupFrame();
    void connectControls();
    void applyTexts();
    void layoutGridHeight();

    void onBandShown();
    void showGroupTitle();
    void onGroupShown();
    void onCurrentRowChanged();
    void onEditorOpened(int row);
    // Shows the group as the document now holds it after a command.
    void onGroupEdited(bool fromPlan);

    // The grid, the switch and work channel and the current row of the group shown.
    void showGroup();
    // Moves to the next row shown after the current one, wrapping.
    void goToNextRow();
    // 1-based current grid row, 0 when none.
    int currentRow() const;
    // Makes `row` current and the only row selected.
    void setCurrentRow(int row);

    // The plan column: its list above the grid (kept in the settings).
    void buildPlanColumnList();
    void fillPlanColumnList();
    void onPlanColumnChosen();

    Context& ctx_;
    bool open_ = false;

    ChannelTableModel* model_ = nullptr;
    CellEditorDelegate* delegate_ = nullptr;
    ChannelGroupSelector* selector_ = nullptr;
    ChannelGridCommands* commands_ = nullptr;
    ChannelDetailPanel* detailPanel_ = nullptr;

    QGroupBox* bandFrame_ = nullptr;
    QGroupBox* groupFrame_ = nullptr;
    CellGridView* channelGrid_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    PlanLibrary plans_;
    QLabel* planColumnLabel_ = nullptr;
    QComboBox* planColumnList_ = nullptr;
};

}  // namespace halvoric
