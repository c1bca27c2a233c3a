// The channel window's commands on several channels: copy, cut, paste,
// delete, select all, fill frequencies and edit selected, each one undo step.

#include <algorithm>
#include <exception>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMimeData>

#include "engine/document/context.h"
#include "engine/rules/channel_bulk.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edit_journal.h"
#include "ui/common/CellGridView.h"
#include "ui/channels/ChannelBulkDialogs.h"
#include "ui/channels/ChannelTableModel.h"
#include "ui/channels/ChannelWindow.h"

namespace halvoric {

namespace {

bool clipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText() && !data->text().trimmed().isEmpty();
}

}  // namespace

void ChannelWindow::buildCommands() {
    for (std::size_t i = 0; i < kChannelCommands.size(); ++i) {
        const ChannelCommandInfo& info = kChannelCommands[i];
        if (info.separatorBefore) {
            auto* separator = new QAction(channelGrid_);
            separator->setSeparator(true);
            channelGrid_->addAction(separator);
        }
        auto* a = new QAction(channelGrid_);
        a->setObjectName(QString::fromLatin1(info.actionName));
        if (info.key != QKeySequence::UnknownKey) {
            a->setShortcuts(info.key);
            // Only in the grid: Delete and Ctrl+C keep their meaning in the lists and boxes.
            a->setShortcutContext(Qt::WidgetShortcut);
        }
        channelGrid_->addAction(a);
        commands_[i] = a;
    }
    channelGrid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(command(ChannelCommand::Copy), &QAction::triggered, this, &ChannelWindow::copyChannels);
    connect(command(ChannelCommand::Cut), &QAction::triggered, this, &ChannelWindow::cutChannels);
    connect(command(ChannelCommand::Paste), &QAction::triggered, this,
            &ChannelWindow::pasteChannels);
    connect(command(ChannelCommand::Delete), &QAction::triggered, this,
            &ChannelWindow::deleteChannels);
    connect(command(ChannelCommand::SelectAll), &QAction::triggered, this, [this] {
        commitPendingEdit();
        channelGrid_->selectAll();
    });
    connect(command(ChannelCommand::Fill), &QAction::triggered, this,
            &ChannelWindow::fillFrequencies);
    connect(command(ChannelCommand::EditSelected), &QAction::triggered, this,
            &ChannelWindow::editSelectedChannels);
    connect(command(ChannelCommand::FillFromPlan), &QAction::triggered, this,
            &ChannelWindow::fillFromPlan);
    connect(channelGrid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ChannelWindow::updateCommands);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &ChannelWindow::updateCommands);
}

QAction* ChannelWindow::command(ChannelCommand c) const {
    for (std::size_t i = 0; i < kChannelCommands.size(); ++i) {
        if (kChannelCommands[i].command == c) {
            return commands_[i];
        }
    }
    return nullptr;
}

std::vector<int> ChannelWindow::selectedChannels() const {
    std::vector<int> chns;
    for (const QModelIndex& index : channelGrid_->selectionModel()->selectedIndexes()) {
        if (index.column() == ChannelTableModel::FrequencyColumn &&
            !channelGrid_->isRowHidden(index.row())) {
            chns.push_back(index.row() + 1);
        }
    }
    if (chns.empty() && currentRow() > 0) {
        chns.push_back(currentRow());
    }
    std::sort(chns.begin(), chns.end());
    chns.erase(std::unique(chns.begin(), chns.end()), chns.end());
    return chns;
}

void ChannelWindow::updateCommands() {
    const std::vector<int> chns = selectedChannels();
    const bool any = !chns.empty();
    const bool existing = std::any_of(chns.begin(), chns.end(), [this](int chn) {
        return findRecord(chn) != nullptr;
    });
    // The emergency channel always keeps a frequency.
    const bool removable = existing && isNormalGroup();
    command(ChannelCommand::Copy)->setEnabled(any);
    command(ChannelCommand::Cut)->setEnabled(removable);
    command(ChannelCommand::Delete)->setEnabled(removable);
    command(ChannelCommand::Paste)->setEnabled(currentRow() > 0 && clipboardHasText());
    command(ChannelCommand::SelectAll)->setEnabled(isNormalGroup());
    command(ChannelCommand::Fill)->setEnabled(any);
    command(ChannelCommand::EditSelected)->setEnabled(existing);
    command(ChannelCommand::FillFromPlan)->setEnabled(isNormalGroup() && !plans_.plans.empty());
}

void ChannelWindow::copyChannels() {
    commitPendingEdit();
    QGuiApplication::clipboard()->setText(
        q(CopyChannels(ctx_.doc, band(), group(), selectedChannels())));
}

void ChannelWindow::cutChannels() {
    copyChannels();
    removeSelected(Removal::Cut);
}

void ChannelWindow::deleteChannels() {
    commitPendingEdit();
    removeSelected(Removal::Delete);
}

void ChannelWindow::removeSelected(Removal kind) {
    if (!isNormalGroup()) {
        return;
    }
    const int b = band();
    const int g = group();
    const std::vector<int> chns = selectedChannels();
    const EditOutcome outcome = ApplyEdit(
        ctx_, [&](Document& doc) { return RemoveChannels(doc, b, g, chns, nullptr, kind); });
    showBulkEdit();
    showOutcome(outcome);
}

void ChannelWindow::pasteChannels() {
    commitPendingEdit();
    // As in a spreadsheet: at the top row of the selection.
    const std::vector<int> selected = selectedChannels();
    if (selected.empty()) {
        return;
    }
    const int b = band();
    const int g = group();
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    std::vector<int> pasted;
    const EditOutcome outcome = ApplyEdit(ctx_, [&](Document& doc) {
        return PasteChannelText(doc, b, g, selected.front(), text, &pasted);
    });
    if (outcome.changed) {
        showBulkEdit();
        // The pasted rows stay selected, ready to be copied or edited together.
        selectRows(pasted);
    }
    showOutcome(outcome);
}

void ChannelWindow::fillFrequencies() {
    commitPendingEdit();
    const std::vector<int> chns = selectedChannels();
    if (chns.empty()) {
        return;
    }
    // The first selected channel's frequency, or the band's lowest.
    const ChannelRec* first = findRecord(chns.front());
    const std::string start = first != nullptr
                                  ? FreqFromStored(ctx_.doc, first->RxFreq.str())
                                  : FormatFreq(ctx_.doc.FreqLowMHz);
    FillFrequenciesDialog dialog(ctx_, static_cast<int>(chns.size()), q(start), this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const int b = band();
    const int g = group();
    const EditOutcome outcome = ApplyEdit(ctx_, [&](Document& doc) {
        return FillChannelFrequencies(doc, b, g, chns, dialog.startMHz(), dialog.stepKHz());
    });
    showBulkEdit();
    showOutcome(outcome);
}

void ChannelWindow::editSelectedChannels() {
    commitPendingEdit();
    std::vector<int> chns;
    for (const int chn : selectedChannels()) {
        if (findRecord(chn) != nullptr) {
            chns.push_back(chn);
        }
    }
    if (chns.empty()) {
        return;
    }
    EditChannelsDialog dialog(ctx_, static_cast<int>(chns.size()), *findRecord(chns.front()), this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const int b = band();
    const int g = group();
    const ChannelSettings settings = dialog.settings();
    const EditOutcome outcome = ApplyEdit(
        ctx_, [&](Document& doc) { return EditSelectedChannels(doc, b, g, chns, settings); });
    showBulkEdit();
    showOutcome(outcome);
}

void ChannelWindow::showBulkEdit() {
    try {
        model_->showGroup(band(), group());
        if (isNormalGroup()) {
            showGroupSwitch();
            fillChannelLists();
            showStoredChannels();
        }
        onCurrentRowChanged();
        updateCommands();
    } catch (const std::exception&) {
        reportError("frmCommChInfo_SetGridData");
    }
}

void ChannelWindow::showOutcome(const EditOutcome& outcome) {
    if (ctx_.prompter == nullptr) {
        return;
    }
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
