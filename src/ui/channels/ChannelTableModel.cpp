#include "ui/channels/ChannelTableModel.h"

#include "engine/document/context.h"
#include "engine/document/prompter.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edit_journal.h"
#include "engine/rules/edits.h"
#include "engine/text/texts.h"
#include "engine/text/texts_plans.h"
#include "ui/common/WindowHelpers.h"

namespace halvoric {

ChannelTableModel::ChannelTableModel(Context& ctx, QObject* parent)
    : QAbstractTableModel(parent), ctx_(ctx) {}

int ChannelTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kSlots;
}

int ChannelTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

const ChannelRec* ChannelTableModel::record(int chn) const {
    const Document& doc = ctx_.doc;
    if (group_ < 1 || group_ > kGroups) {
        const ChannelRec& emg = doc.RadioData.EmgCh[static_cast<std::size_t>(band_)];
        return chn == 1 && emg.ChValid >= 1 ? &emg : nullptr;
    }
    const int slot = FindChannelSlot(doc, chn, band_, group_);
    return slot > 0 ? &doc.ChannelData(band_, slot, group_) : nullptr;
}

QString ChannelTableModel::frequencyText(int chn) const {
    // Shown without a question: a field that is no number shows as the
    // band's lowest frequency, and the document keeps it as it is.
    const ChannelRec* rec = record(chn);
    return rec != nullptr ? q(FreqFromStored(ctx_.doc, rec->RxFreq.str())) : QString();
}

QString ChannelTableModel::planLabel(int chn) const {
    const ChannelRec* rec = record(chn);
    return rec != nullptr && plan_ != nullptr ? q(PlanLabelOf(*plan_, rec->RxFreq.str()))
                                              : QString();
}

QVariant ChannelTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    if (index.column() == NumberColumn) {
        return index.row() + 1;
    }
    if (index.column() == PlanColumn) {
        return planLabels_[static_cast<std::size_t>(index.row())];
    }
    return frequencies_[static_cast<std::size_t>(index.row())];
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const int lang = ctx_.lang();
    switch (section) {
    case NumberColumn:
        return q(texts::TxtChInfo_GridCol0(lang));
    case FrequencyColumn:
        return q(texts::TxtChInfo_GridCol1(lang));
    case PlanColumn:
        return plan_ != nullptr ? q(plan_->name) : q(texts::TxtPlanColumn(lang));
    default:
        return {};
    }
}

Qt::ItemFlags ChannelTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // Shown, never current: the cursor keys pass it by.
    if (index.column() == PlanColumn) {
        return Qt::NoItemFlags;
    }
    // The number column looks and acts like a header.
    return index.column() == NumberColumn
               ? Qt::ItemIsEnabled
               : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool ChannelTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) ||
        index.column() != FrequencyColumn) {
        return false;
    }
    const int chn = index.row() + 1;
    const int band = band_;
    const int group = group_ >= 1 && group_ <= kGroups ? group_ : kEmgGroup;
    const std::string text = value.toString().toStdString();
    const EditOutcome outcome = ApplyEdit(
        ctx_, [&](Document& doc) { return SetChannelFrequency(doc, band, group, chn, text); });
    // The grid keeps the band's last channel quietly; it shows it again.
    for (const EditNote& note : outcome.notes) {
        if (note.kind == NoteKind::Warning && ctx_.prompter != nullptr) {
            ctx_.prompter->ask({note.text, Buttons::Ok, Icon::Warning});
        }
    }
    return true;
}

void ChannelTableModel::showGroup(int band, int group) {
    band_ = band;
    group_ = group;
    for (int chn = 1; chn <= kSlots; ++chn) {
        frequencies_[static_cast<std::size_t>(chn - 1)] = frequencyText(chn);
        planLabels_[static_cast<std::size_t>(chn - 1)] = planLabel(chn);
    }
    emit dataChanged(index(0, 0), index(kSlots - 1, ColumnCount - 1));
}

void ChannelTableModel::channelChanged(int chn) {
    if (chn < 1 || chn > kSlots) {
        return;
    }
    frequencies_[static_cast<std::size_t>(chn - 1)] = frequencyText(chn);
    planLabels_[static_cast<std::size_t>(chn - 1)] = planLabel(chn);
    emit dataChanged(index(chn - 1, 0), index(chn - 1, ColumnCount - 1));
}

void ChannelTableModel::setPlan(const ChannelPlan* plan) {
    plan_ = plan;
    emit headerDataChanged(Qt::Horizontal, PlanColumn, PlanColumn);
    showGroup(band_, group_);
}

void ChannelTableModel::languageChanged() {
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

}  // namespace halvoric
