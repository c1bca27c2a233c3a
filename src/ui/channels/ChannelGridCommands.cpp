/*
 * Builds one QAction for each entry of kChannelCommands on the grid, wires each listed command to
 * its handler, and keeps every action's enabled state in step with the grid selection, the group
 * shown and the clipboard. Each handler first commits any open cell editor so a typed value
 * reaches the document, then reads band and group from the selector and runs its change as a
 * lambda through ApplyEdit on the Document. Afterwards it emits groupEdited and reports the
 * outcome through the context's prompter. Grid rows map to channel numbers by adding one. The
 * actions_ slots share kChannelCommands' order, and command() depends on that match.
 */
#include "ui/channels/ChannelGridCommands.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMimeData>
#include <algorithm>
#include <utility>

#include "engine/document/context.h"
#include "engine/rules/channel_bulk.h"
#include "engine/rules/channel_plans.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edit_journal.h"
#include "ui/channels/ChannelBulkDialogs.h"
#include "ui/channels/ChannelGroupSelector.h"
#include "ui/channels/ChannelTableModel.h"
#include "ui/channels/FillFromPlanDialog.h"
#include "ui/common/CellGridView.h"
#include "ui/common/WindowHelpers.h"

namespace halvoric {

namespace {

// True only for clipboard text that is not blank once trimmed, so whitespace alone leaves Paste
// disabled.
bool clipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText() && !data->text().trimmed().isEmpty();
}

}  // namespace

// The grid is the QObject parent, so this object and its connections are deleted along with the
// grid.
ChannelGridCommands::ChannelGridCommands(Context& ctx, CellGridView* grid, ChannelTableModel* model,
                                         const ChannelGroupSelector& selector,
                                         const PlanLibrary& plans, QWidget* dialogParent)
    : QObject(grid),
      ctx_(ctx),
      grid_(grid),
      model_(model),
      selector_(selector),
      plans_(plans),
      dialogParent_(dialogParent) {
    // Must run before the connections below, because command() returns entries of actions_, and
    // those stay null until they are built.
    buildActions();
    using Handler = void (ChannelGridCommands::*)();
    // Pairs each command with its member handler. A command that is not listed here gets no
    // triggered connection.
    const std::pair<ChannelCommand, Handler> handlers[] = {
        {ChannelCommand::Copy, &ChannelGridCommands::copyChannels},
        {ChannelCommand::Cut, &ChannelGridCommands::cutChannels},
        {ChannelCommand::Paste, &ChannelGridCommands::pasteChannels},
        {ChannelCommand::Delete, &ChannelGridCommands::deleteChannels},
        {ChannelCommand::SelectAll, &ChannelGridCommands::selectAllChannels},
        {ChannelCommand::Fill, &ChannelGridCommands::fillFrequencies},
        {ChannelCommand::EditSelected, &ChannelGridCommands::editSelectedChannels},
        {ChannelCommand::FillFromPlan, &ChannelGridCommands::fillFromPlan},
    };
    for (const auto& [c, handler] : handlers) {
        connect(command(c), &QAction::triggered, this, handler);
    }
    // A change to either the selection or the clipboard re-evaluates every action, so Paste also
    // follows text copied in other applications.
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ChannelGridCommands::updateCommands);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &ChannelGridCommands::updateCommands);
}

// A separator is added as an action of its own before flagged entries but is not stored in
// actions_, so actions_[i] still matches kChannelCommands[i].
void ChannelGridCommands::buildActions() {
    for (std::size_t i = 0; i < kChannelCommands.size(); ++i) {
        const ChannelCommandInfo& info = kChannelCommands[i];
        if (info.separatorBefore) {
            auto* separator = new QAction(grid_);
            separator->setSeparator(true);
            grid_->addAction(separator);
        }
        auto* a = new QAction(grid_);
        a->setObjectName(QString::fromLatin1(info.actionName));
        // Entries without a key get no shortcut at all.
        if (info.key != QKeySequence::UnknownKey) {
            a->setShortcuts(info.key);
            // Only in the grid: Delete and Ctrl+C keep their meaning in the lists and boxes.
            a->setShortcutContext(Qt::WidgetShortcut);
        }
        grid_->addAction(a);
        actions_[i] = a;
    }
    // The grid's context menu lists the grid's actions, separators included, in the order they
    // were added.
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Linear search of the command table. It returns nullptr for a command not in the table, and
// updateCommands dereferences the result without a check.
QAction* ChannelGridCommands::command(ChannelCommand c) const {
    for (std::size_t i = 0; i < kChannelCommands.size(); ++i) {
        if (kChannelCommands[i].command == c) {
            return actions_[i];
        }
    }
    return nullptr;
}

// Row r holds channel r + 1, so rows 0 and 2 give channels 1 and 3.
std::vector<int> ChannelGridCommands::selectedChannels() const {
    std::vector<int> chns;
    for (const int row : grid_->selectedRowsShown()) {
        chns.push_back(row + 1);
    }
    return chns;
}

bool ChannelGridCommands::hasChannel(int chn) const {
    return model_->channel(chn) != nullptr;
}

// For example, rows 1 and 2 in the emergency group, with only channel 2 holding a record: Copy,
// Fill and EditSelected are on, but Cut, Delete, SelectAll and FillFromPlan are off because the
// group is not normal.
void ChannelGridCommands::updateCommands() {
    const std::vector<int> chns = selectedChannels();
    const bool any = !chns.empty();
    const bool existing =
        std::any_of(chns.begin(), chns.end(), [this](int chn) { return hasChannel(chn); });
    const bool normal = selector_.isNormalGroup();
    // The emergency channel always keeps a frequency.
    const bool removable = existing && normal;
    command(ChannelCommand::Copy)->setEnabled(any);
    command(ChannelCommand::Cut)->setEnabled(removable);
    command(ChannelCommand::Delete)->setEnabled(removable);
    command(ChannelCommand::Paste)
        ->setEnabled(grid_->currentIndex().isValid() && clipboardHasText());
    command(ChannelCommand::SelectAll)->setEnabled(normal);
    command(ChannelCommand::Fill)->setEnabled(any);
    command(ChannelCommand::EditSelected)->setEnabled(existing);
    command(ChannelCommand::FillFromPlan)->setEnabled(normal && !plans_.plans.empty());
}

// The text comes from CopyChannels over the selected channels of the band and group shown.
void ChannelGridCommands::copyChannels() {
    grid_->commitCellEditor();
    QGuiApplication::clipboard()->setText(
        q(CopyChannels(ctx_.doc, selector_.band(), selector_.group(), selectedChannels())));
}

void ChannelGridCommands::cutChannels() {
    // Copying runs first, so the clipboard holds the channels before they are removed.
    copyChannels();
    removeSelected(Removal::Cut);
}

void ChannelGridCommands::deleteChannels() {
    grid_->commitCellEditor();
    removeSelected(Removal::Delete);
}

void ChannelGridCommands::selectAllChannels() {
    grid_->commitCellEditor();
    grid_->selectAll();
}

void ChannelGridCommands::removeSelected(Removal kind) {
    // Nothing is removed in the emergency group.
    if (!selector_.isNormalGroup()) {
        return;
    }
    const int b = selector_.band();
    const int g = selector_.group();
    const std::vector<int> chns = selectedChannels();
    const EditOutcome outcome = ApplyEdit(
        ctx_, [&](Document& doc) { return RemoveChannels(doc, b, g, chns, nullptr, kind); });
    // This is emitted whether or not the edit changed anything or was refused.
    emit groupEdited(false);
    showOutcome(outcome);
}

void ChannelGridCommands::pasteChannels() {
    grid_->commitCellEditor();
    // As in a spreadsheet: at the top row of the selection.
    const std::vector<int> selected = selectedChannels();
    // For example, a selection of channels 4 to 6 pastes starting at channel 4. With no channel
    // selected nothing happens.
    if (selected.empty()) {
        return;
    }
    const int b = selector_.band();
    const int g = selector_.group();
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    std::vector<int> pasted;
    const EditOutcome outcome = ApplyEdit(ctx_, [&](Document& doc) {
        return PasteChannelText(doc, b, g, selected.front(), text, &pasted);
    });
    // The group is announced and the rows reselected only when the paste changed the document. The
    // outcome is reported either way.
    if (outcome.changed) {
        emit groupEdited(false);
        // The pasted rows stay selected, ready to be copied or edited together.
        std::vector<int> rows;
        for (const int chn : pasted) {
            rows.push_back(chn - 1);
        }
        grid_->selectRows(rows);
    }
    showOutcome(outcome);
}

void ChannelGridCommands::fillFrequencies() {
    grid_->commitCellEditor();
    const std::vector<int> chns = selectedChannels();
    if (chns.empty()) {
        return;
    }
    // The first selected channel's frequency, or the band's lowest.
    const ChannelRec* first = model_->channel(chns.front());
    // The stored receive frequency goes through FreqFromStored. An empty first slot starts the
    // dialog at FreqLowMHz.
    const std::string start = first != nullptr ? FreqFromStored(ctx_.doc, first->RxFreq.str())
                                               : FormatFreq(ctx_.doc.FreqLowMHz);
    FillFrequenciesDialog dialog(ctx_, static_cast<int>(chns.size()), q(start), dialogParent_);
    // A cancelled dialog leaves the document untouched. Otherwise the dialog's start and step fill
    // the selected channels.
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const int b = selector_.band();
    const int g = selector_.group();
    const EditOutcome outcome = ApplyEdit(ctx_, [&](Document& doc) {
        return FillChannelFrequencies(doc, b, g, chns, dialog.startMHz(), dialog.stepKHz());
    });
    emit groupEdited(false);
    showOutcome(outcome);
}

void ChannelGridCommands::editSelectedChannels() {
    grid_->commitCellEditor();
    std::vector<int> chns;
    // Only channels that hold a record are edited, and the dialog is prefilled from the first of
    // them. Because chns is not empty, the dereference below finds a record.
    for (const int chn : selectedChannels()) {
        if (hasChannel(chn)) {
            chns.push_back(chn);
        }
    }
    if (chns.empty()) {
        return;
    }
    EditChannelsDialog dialog(ctx_, static_cast<int>(chns.size()), *model_->channel(chns.front()),
                              dialogParent_);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const int b = selector_.band();
    const int g = selector_.group();
    const ChannelSettings settings = dialog.settings();
    const EditOutcome outcome = ApplyEdit(
        ctx_, [&](Document& doc) { return EditSelectedChannels(doc, b, g, chns, settings); });
    emit groupEdited(false);
    showOutcome(outcome);
}

void ChannelGridCommands::fillFromPlan() {
    grid_->commitCellEditor();
    if (!selector_.isNormalGroup() || plans_.plans.empty()) {
        return;
    }
    const int b = selector_.band();
    const int g = selector_.group();
    // The plan dialog starts at the current row's channel, or at channel 1 when there is no
    // current cell.
    const int current = grid_->currentIndex().isValid() ? grid_->currentIndex().row() + 1 : 1;
    FillFromPlanDialog dialog(ctx_, plans_, b, g, current, dialogParent_);
    if (dialog.exec() != QDialog::Accepted || dialog.plan() == nullptr) {
        return;
    }
    const EditOutcome outcome = ApplyEdit(ctx_, [&](Document& doc) {
        return FillFromPlan(doc, b, g, *dialog.plan(), dialog.fromLabel(), dialog.toLabel(),
                            dialog.firstRow());
    });
    showOutcome(outcome);
    // groupEdited(true) asks listeners to refresh the plan labels too, and it is emitted only when
    // the edit was not refused.
    if (!outcome.refused()) {
        emit groupEdited(true);
    }
}

void ChannelGridCommands::showOutcome(const EditOutcome& outcome) {
    // Without a prompter, outcomes are not shown at all.
    if (ctx_.prompter == nullptr) {
        return;
    }
    // A refusal is shown as an error and hides the notes. Otherwise each note is shown in order,
    // with a warning icon for Warning notes and an information icon for all others.
    if (outcome.refusal) {
        ctx_.prompter->show(*outcome.refusal, Icon::Error);
        return;
    }
    for (const EditNote& note : outcome.notes) {
        ctx_.prompter->show(note.text,
                            note.kind == NoteKind::Warning ? Icon::Warning : Icon::Information);
    }
}

}  // namespace halvoric
