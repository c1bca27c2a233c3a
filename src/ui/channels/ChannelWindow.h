#pragma once

// The channel information window: band, group, whether the group is in use,
// its work channel, the channel grid edited in place and the detail frame of
// the current channel.

#include <array>
#include <string>
#include <vector>

#include <QWidget>

#include "engine/document/model.h"
#include "engine/rules/channel_plans.h"
#include "engine/rules/edits.h"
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
class ChannelTableModel;

class ChannelWindow : public QWidget, public DocumentListener, public PendingEditWindow {
    Q_OBJECT
public:
    // The detail lists, each standing for one field of the channel record.
    enum DetailField { Tsq, Repeater, Roger, Public, Busy, HiCut, DetailCount };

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
    void connectControls();
    void applyTexts();
    void layoutGridHeight();

    void onBandChosen();
    void onGroupChosen();
    void onGroupSwitched();
    void onWorkChannelChosen();
    void onDetailChosen(DetailField field);
    void onCurrentRowChanged();
    void onEditorOpened(int row);
    void onEnterCommitted();

    // The work channel list: refill with the group's channels, then show the stored number.
    void fillChannelLists();
    void showStoredChannels();
    void showGroupSwitch();
    void showRogerList();
    void showGroup();
    void showDetail(const ChannelRec& rec, int chn);
    // heldRoger: what the radio holds after a write.
    void showRoger(int16_t roger, int16_t heldRoger);
    void enablePublicDependents(int publicValue);
    // Moves to the next row shown after `row` (0 = the current one), wrapping.
    void goToNextRow();

    // The band shown (0 or 1), the group shown (1..12, or the emergency group).
    int band() const;
    int group() const;
    bool isNormalGroup() const;
    // 1-based current grid row, 0 when none.
    int currentRow() const;
    // Makes `row` current and the only row selected.
    void setCurrentRow(int row);
    // Selects exactly these rows (ascending), the first one current.
    void selectRows(const std::vector<int>& rows);
    // The group of the edits made here: the one shown, or the emergency group.
    int editGroup() const;
    // The record shown in a row of the current group, or nullptr.
    ChannelRec* findRecord(int row);
    void reportError(const char* routine);

    // Commands on the selected channels.
    void buildCommands();
    void updateCommands();
    void copyChannels();
    void cutChannels();
    void pasteChannels();
    void deleteChannels();
    void fillFrequencies();
    void editSelectedChannels();
    // Fill from Channel Plan: the dialog, then the fill as one undo step.
    void fillFromPlan();
    // The plan column: its list above the grid (kept in the settings).
    void buildPlanColumnList();
    void fillPlanColumnList();
    void onPlanColumnChosen();
    // Removes the selected channels (Cut, Delete): one undo step.
    void removeSelected(Removal kind);
    // Shows the group as the document now holds it after a command.
    void showBulkEdit();
    // Tells what the command's outcome says, in its order: the refusal, else the notes.
    void showOutcome(const EditOutcome& outcome);

    Context& ctx_;
    bool eventsEnabled_ = false;
    bool open_ = false;

    ChannelTableModel* model_ = nullptr;
    CellEditorDelegate* delegate_ = nullptr;

    QLabel* bandLabel_ = nullptr;
    QComboBox* bandList_ = nullptr;
    QGroupBox* bandFrame_ = nullptr;
    QLabel* groupLabel_ = nullptr;
    QComboBox* groupList_ = nullptr;
    QGroupBox* groupFrame_ = nullptr;
    QLabel* groupSwitchLabel_ = nullptr;
    QComboBox* groupSwitch_ = nullptr;
    QLabel* workChannelLabel_ = nullptr;
    QComboBox* workChannel_ = nullptr;
    CellGridView* channelGrid_ = nullptr;
    QGroupBox* detailFrame_ = nullptr;
    std::array<QLabel*, DetailCount> detailLabels_{};
    std::array<QComboBox*, DetailCount> detailLists_{};
    QPushButton* closeButton_ = nullptr;
    std::array<QAction*, kChannelCommands.size()> commands_{};
    PlanLibrary plans_;
    QLabel* planColumnLabel_ = nullptr;
    QComboBox* planColumnList_ = nullptr;
};

}  // namespace halvoric
