// The channel grid of the channel window: the current row and its detail
// frame, moving on after an edit, and putting in a pending edit.

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollBar>
#include <algorithm>
#include <exception>
#include <tuple>

#include "engine/document/context.h"
#include "engine/link/image.h"
#include "engine/link/stored_values.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edit_journal.h"
#include "engine/rules/edits.h"
#include "engine/text/texts.h"
#include "ui/common/CellGridView.h"
#include "ui/channels/ChannelTableModel.h"
#include "ui/channels/ChannelWindow.h"
#include "ui/common/ComboLists.h"

namespace halvoric {

using namespace chinfo;

namespace {

constexpr int kVisibleRows = 16;

}  // namespace

// Header plus sixteen channel rows at least, as the font needs them.
void ChannelWindow::layoutGridHeight() {
    const QFontMetrics fm(channelGrid_->font());
    channelGrid_->verticalHeader()->setDefaultSectionSize(fm.height() + 4);
    channelGrid_->horizontalHeader()->setFixedHeight(fm.height() * 2);
    const int pad = fm.horizontalAdvance(QLatin1Char('0')) * 2;
    const QString numberHeader =
        model_->headerData(ChannelTableModel::NumberColumn, Qt::Horizontal).toString();
    const int numberWidth = std::max(fm.horizontalAdvance(numberHeader),
                                     fm.horizontalAdvance(QStringLiteral("40"))) +
                            pad;
    const int frequencyWidth = fm.horizontalAdvance(QStringLiteral("000.0000")) + pad;
    channelGrid_->setColumnWidth(ChannelTableModel::NumberColumn, numberWidth);
    channelGrid_->setColumnWidth(ChannelTableModel::FrequencyColumn, frequencyWidth);
    int planWidth = 0;
    if (!channelGrid_->isColumnHidden(ChannelTableModel::PlanColumn)) {
        planWidth = fm.horizontalAdvance(
            model_->headerData(ChannelTableModel::PlanColumn, Qt::Horizontal).toString());
        for (int row = 0; row < kSlots; ++row) {
            planWidth =
                std::max(planWidth,
                         fm.horizontalAdvance(
                             model_->index(row, ChannelTableModel::PlanColumn).data().toString()));
        }
        planWidth += pad;
        channelGrid_->setColumnWidth(ChannelTableModel::PlanColumn, planWidth);
    }
    // A larger (maximised) window shows more rows.
    channelGrid_->setMinimumHeight(channelGrid_->heightForRows(kVisibleRows));
    channelGrid_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    channelGrid_->setFixedWidth(numberWidth + frequencyWidth + planWidth +
                                channelGrid_->verticalScrollBar()->sizeHint().width() +
                                channelGrid_->frameWidth() * 2);
}

int ChannelWindow::currentRow() const {
    const QModelIndex current = channelGrid_->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void ChannelWindow::setCurrentRow(int row) {
    if (row >= 1 && row <= kSlots) {
        selectRows({row});
    }
}

void ChannelWindow::selectRows(const std::vector<int>& rows) {
    if (rows.empty()) {
        return;
    }
    // Explicit commands: the view's own would follow the keys still held
    // (Ctrl of Ctrl+Z toggles) and leave other rows selected.
    QItemSelection selection;
    for (const int row : rows) {
        const QModelIndex index = model_->index(row - 1, ChannelTableModel::FrequencyColumn);
        selection.select(index, index);
    }
    QItemSelectionModel* selectionModel = channelGrid_->selectionModel();
    selectionModel->setCurrentIndex(
        model_->index(rows.front() - 1, ChannelTableModel::FrequencyColumn),
        QItemSelectionModel::NoUpdate);
    selectionModel->select(selection, QItemSelectionModel::ClearAndSelect);
}

int ChannelWindow::editGroup() const {
    return isNormalGroup() ? group() : kEmgGroup;
}

ChannelRec* ChannelWindow::findRecord(int row) {
    return FindChannel(ctx_.doc, band(), editGroup(), row);
}

void ChannelWindow::showGroup() {
    Document& doc = ctx_.doc;
    const int b = band();
    model_->showGroup(b, group());
    if (isNormalGroup()) {
        showGroupSwitch();
        showStoredChannels();
        const int cur = doc.RadioData.CurChannel(b, group());
        setCurrentRow(cur >= 1 && cur <= kSlots ? cur : 1);
    } else {
        // Only row 1 is left; a current row among the hidden ones could be edited blind.
        setCurrentRow(1);
    }
    onCurrentRowChanged();
}

void ChannelWindow::onCurrentRowChanged() {
    updateCommands();
    const int row = currentRow();
    if (row == 0) {
        return;
    }
    if (const ChannelRec* rec = findRecord(row)) {
        showDetail(*rec, row);
    } else {
        detailFrame_->hide();
    }
}

void ChannelWindow::showDetail(const ChannelRec& rec, int chn) {
    detailFrame_->setTitle(q(texts::TxtChInfo_DetailTitle) + q(GetCHName(chn)));
    detailFrame_->show();
    EventsOff off(eventsEnabled_);
    const int lang = ctx_.lang();
    // A stored value the radio cannot hold tells what a write gives it.
    const Document written = WrittenDocument(ctx_.doc);
    const ChannelRec* held = FindChannel(written, band(), editGroup(), chn);
    const ChannelRec& radio = held != nullptr ? *held : rec;
    const std::tuple<DetailField, int16_t, int16_t> byField[] = {
        {Tsq, rec.Tsq, radio.Tsq},          {Repeater, rec.Rep, radio.Rep},
        {Public, rec.Public, radio.Public}, {Busy, rec.Busy, radio.Busy},
        {HiCut, rec.HiCut, radio.HiCut},
    };
    for (const auto& [field, value, heldValue] : byField) {
        QComboBox* list = detailLists_[field];
        const std::vector<std::string> entries = ListOf(list);
        const std::string heldText = heldValue >= 0 && heldValue < std::ssize(entries)
                                         ? entries[static_cast<std::size_t>(heldValue)]
                                         : std::to_string(heldValue);
        ShowListPosition(list, value, StoredListEntry(std::to_string(value), lang),
                         NotHeldTip(value == heldValue, heldText, lang));
    }
    // What the radio does follows the stored value, whatever the list shows.
    enablePublicDependents(rec.Public);
    showRoger(rec.RogerTone, radio.RogerTone);
}

void ChannelWindow::showRoger(int16_t roger, int16_t heldRoger) {
    QComboBox* list = detailLists_[Roger];
    const std::vector<std::string> entries = ListOf(list);
    const auto found = std::find(entries.begin(), entries.end(), std::to_string(roger));
    // The first entry, "OFF", is no roger beep.
    const int position = roger == 0 ? 0
                         : found == entries.end()
                             ? -1
                             : static_cast<int>(found - entries.begin());
    const int lang = ctx_.lang();
    ShowListPosition(
        list, position, StoredListEntry(std::to_string(roger), lang),
        NotHeldTip(roger == heldRoger,
                   heldRoger == 0 && !entries.empty() ? entries.front() : std::to_string(heldRoger),
                   lang));
}

void ChannelWindow::enablePublicDependents(int publicValue) {
    // A public channel has no roger beep, busy lock-out or high cut.
    const bool enabled = publicValue < 1;
    for (DetailField field : {Roger, Busy, HiCut}) {
        detailLabels_[field]->setEnabled(enabled);
        detailLists_[field]->setEnabled(enabled);
    }
}

void ChannelWindow::onDetailChosen(DetailField field) {
    if (!eventsEnabled_) {
        return;
    }
    const int row = currentRow();
    QComboBox* list = detailLists_[field];
    if (findRecord(row) == nullptr || list->currentIndex() < 0 || !TakeUserPick(list)) {
        return;
    }
    static constexpr ChannelField kFieldOf[DetailCount] = {
        ChannelField::Tsq,    ChannelField::Rep,  ChannelField::Roger,
        ChannelField::Public, ChannelField::Busy, ChannelField::HiCut};
    const int b = band();
    const int g = editGroup();
    const std::string picked = list->currentText().toStdString();
    if (isNormalGroup()) {
        // The row whose values change is the one the group comes back to, as
        // for a row opened for editing; undo then shows it too.
        ctx_.doc.RadioData.CurChannel(b, g) = static_cast<int16_t>(row);
    }
    const EditOutcome outcome = ApplyEdit(ctx_, [&](Document& doc) {
        return SetChannelDetail(doc, b, g, row, kFieldOf[field], picked);
    });
    const ChannelRec* rec = findRecord(row);
    if (rec == nullptr) {
        return;
    }
    if (outcome.refused()) {
        // A pick the rules did not take: the stored values show again.
        showDetail(*rec, row);
    } else if (field == Public) {
        enablePublicDependents(rec->Public);
    }
}

void ChannelWindow::onEditorOpened(int row) {
    // The row a person opened last is the one the group comes back to.
    if (eventsEnabled_ && isNormalGroup()) {
        ctx_.doc.RadioData.CurChannel(band(), group()) = static_cast<int16_t>(row);
    }
}

void ChannelWindow::onEnterCommitted() {
    goToNextRow();
}

void ChannelWindow::goToNextRow() {
    int n = currentRow() + 1;
    // Hidden rows are skipped; row 1 is never hidden, so the search ends.
    while (n <= kSlots && channelGrid_->isRowHidden(n - 1)) {
        ++n;
    }
    setCurrentRow(n > kSlots ? 1 : n);
    channelGrid_->setFocus(Qt::OtherFocusReason);
}

void ChannelWindow::commitPendingEdit() {
    try {
        channelGrid_->commitCellEditor();
    } catch (const std::exception&) {
        reportError("frmCommChInfo_SaveShowGridData");
    }
}

bool ChannelWindow::eventFilter(QObject* watched, QEvent* event) {
    // A pending edit is put in as soon as one of the lists gets the focus.
    if (event->type() == QEvent::FocusIn) {
        commitPendingEdit();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace halvoric
