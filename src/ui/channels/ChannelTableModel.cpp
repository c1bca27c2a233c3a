#include "ui/channels/ChannelTableModel.h"

#include "engine/document/context.h"
#include "engine/document/prompter.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edit_journal.h"
#include "engine/rules/edits.h"
#include "engine/text/texts.h"
#include "ui/mainwindow/window_helpers.h"

namespace halvoric {

ChannelTableModel::ChannelTableModel(Context& ctx, QObject* parent)
    : QAbstractTableModel(parent), ctx_(ctx) {}

int ChannelTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kSlots;
}

int ChannelTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString ChannelTableModel::frequencyText(int chn) const {
    // Shown without a question: a field that is no number shows as the
    // band's lowest frequency, and the document keeps it as it is.
    const Document& doc = ctx_.doc;
    if (group_ < 1 || group_ > kGroups) {
        const ChannelRec& emg = doc.RadioData.EmgCh[static_cast<std::size_t>(band_)];
        return chn == 1 && emg.ChValid >= 1 ? q(FreqFromStored(doc, emg.RxFreq.str())) : QString();
    }
    const int slot = FindChannelSlot(doc, chn, band_, group_);
    return slot > 0 ? q(FreqFromStored(doc, doc.ChannelData(band_, slot, group_).RxFreq.str()))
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
    default:
        return {};
    }
}

Qt::ItemFlags ChannelTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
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
    }
    emit dataChanged(index(0, 0), index(kSlots - 1, ColumnCount - 1));
}

void ChannelTableModel::channelChanged(int chn) {
    if (chn < 1 || chn > kSlots) {
        return;
    }
    frequencies_[static_cast<std::size_t>(chn - 1)] = frequencyText(chn);
    emit dataChanged(index(chn - 1, 0), index(chn - 1, ColumnCount - 1));
}

void ChannelTableModel::languageChanged() {
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

}  // namespace halvoric
