#pragma once

// The channel grid's commands on the selected channels: copy, cut, paste,
// delete, select all, fill frequencies, fill from a channel plan and edit
// selected, each one undo step. Their actions sit in the grid's context menu
// and are run by the frame's Edit menu.

#include <QObject>
#include <array>
#include <vector>

#include "engine/rules/edits.h"
#include "ui/channels/ChannelCommands.h"

class QAction;
class QWidget;

namespace halvoric {

struct Context;
struct PlanLibrary;
class CellGridView;
class ChannelGroupSelector;
class ChannelTableModel;

class ChannelGridCommands : public QObject {
    Q_OBJECT
public:
    ChannelGridCommands(Context& ctx, CellGridView* grid, ChannelTableModel* model,
                        const ChannelGroupSelector& selector, const PlanLibrary& plans,
                        QWidget* dialogParent);

    QAction* command(ChannelCommand c) const;
    // The channels of the rows selected in the grid, ascending; the current
    // row when none is selected.
    std::vector<int> selectedChannels() const;
    // Enables each command for the selection and the clipboard.
    void updateCommands();

signals:
    // A command changed the group shown (the plan column's labels too, when fromPlan).
    void groupEdited(bool fromPlan);

private:
    void buildActions();
    void copyChannels();
    void cutChannels();
    void pasteChannels();
    void deleteChannels();
    void selectAllChannels();
    void fillFrequencies();
    void editSelectedChannels();
    void fillFromPlan();
    // Removes the selected channels (Cut, Delete): one undo step.
    void removeSelected(Removal kind);
    // Tells what the command's outcome says, in its order: the refusal, else the notes.
    void showOutcome(const EditOutcome& outcome);
    bool hasChannel(int chn) const;

    Context& ctx_;
    CellGridView* grid_;
    ChannelTableModel* model_;
    const ChannelGroupSelector& selector_;
    const PlanLibrary& plans_;
    QWidget* dialogParent_;
    std::array<QAction*, kChannelCommands.size()> actions_{};
};

}  // namespace halvoric
