/*
 * Table model over the kSlots rows of one band and group: a frequency column, a plan-label column,
 * and detail columns from kFirstDetailColumn on. Frequency and plan texts are cached in
 * frequencies_ and planLabels_ and rebuilt only by showGroup, channelChanged and setPlan. Detail
 * values are read live from the document. HeldValueRole reads from a WrittenDocument copy kept in
 * written_, which is built lazily and dropped on every change the model learns of. Edits run
 * through ApplyEdit. band_ and group_ must be set by showGroup before the cached texts mean
 * anything.
 */
#include "ui/channels/ChannelTableModel.h"

#include "engine/document/context.h"
#include "engine/document/prompter.h"
#include "engine/link/image.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edit_journal.h"
#include "engine/rules/edits.h"
#include "engine/text/texts.h"
#include "engine/text/texts_plans.h"
#include "ui/common/WindowHelpers.h"

namespace halvoric {

namespace {

// Detail column kFirstDetailColumn + i shows kDetailFields[i]. For example, the third detail
// column is Roger.
constexpr ChannelField kDetailFields[] = {ChannelField::Tsq,   ChannelField::Rep,
                                          ChannelField::Roger, ChannelField::Public,
                                          ChannelField::Busy,  ChannelField::HiCut};

// Any field not listed here falls through to HiCut.
int16_t detailOf(const ChannelRec& rec, ChannelField field) {
    switch (field) {
        case ChannelField::Tsq:
            return rec.Tsq;
        case ChannelField::Rep:
            return rec.Rep;
        case ChannelField::Roger:
            return rec.RogerTone;
        case ChannelField::Public:
            return rec.Public;
        case ChannelField::Busy:
            return rec.Busy;
        default:
            return rec.HiCut;
    }
}

}  // namespace

ChannelTableModel::ChannelTableModel(Context& ctx, QObject* parent)
    : QAbstractTableModel(parent), ctx_(ctx) {}

ChannelTableModel::~ChannelTableModel() = default;

int ChannelTableModel::editGroup() const {
    // A group outside 1 to kGroups is edited as the emergency group.
    return group_ >= 1 && group_ <= kGroups ? group_ : kEmergencyGroup;
}

int ChannelTableModel::rowCount(const QModelIndex& parent) const {
    // The row count is always kSlots. A slot without a record shows empty texts.
    return parent.isValid() ? 0 : kSlots;
}

int ChannelTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// The emergency group shows a record only as channel 1, and only when its ChValid is at least 1. A
// normal group finds the slot through FindChannelSlot, and a slot of 0 or less means none.
const ChannelRec* ChannelTableModel::shownRecord(int chn) const {
    const Document& doc = ctx_.doc;
    if (group_ < 1 || group_ > kGroups) {
        const ChannelRec& emergency = doc.RadioData.EmgCh[static_cast<std::size_t>(band_)];
        return chn == 1 && emergency.ChValid >= 1 ? &emergency : nullptr;
    }
    const int slot = FindChannelSlot(doc, chn, band_, group_);
    return slot > 0 ? &doc.ChannelData(band_, slot, group_) : nullptr;
}

const ChannelRec* ChannelTableModel::channel(int chn) const {
    return FindChannel(ctx_.doc, band_, editGroup(), chn);
}

QString ChannelTableModel::frequencyText(int chn) const {
    // Shown without a question: a field that is no number shows as the
    // band's lowest frequency, and the document keeps it as it is.
    const ChannelRec* rec = shownRecord(chn);
    return rec != nullptr ? q(FreqFromStored(ctx_.doc, rec->RxFreq.str())) : QString();
}

QString ChannelTableModel::planLabel(int chn) const {
    const ChannelRec* rec = shownRecord(chn);
    return rec != nullptr && plan_ != nullptr ? q(PlanLabelOf(*plan_, rec->RxFreq.str()))
                                              : QString();
}

QVariant ChannelTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    // Every valid cell is centered, detail cells included.
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    }
    if (index.column() >= kFirstDetailColumn) {
        return detailValue(index.row() + 1, index.column(), role);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    if (index.column() == PlanColumn) {
        // Frequency and plan cells return the cached texts, not the document.
        return planLabels_[static_cast<std::size_t>(index.row())];
    }
    return frequencies_[static_cast<std::size_t>(index.row())];
}

QVariant ChannelTableModel::detailValue(int chn, int column, int role) const {
    const ChannelField field = kDetailFields[column - kFirstDetailColumn];
    // Display and edit roles read the live record of the edit group.
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const ChannelRec* rec = channel(chn);
        return rec != nullptr ? QVariant(detailOf(*rec, field)) : QVariant();
    }
    if (role != HeldValueRole) {
        return {};
    }
    if (written_ == nullptr) {
        // written_ is built once and reused until one of the change methods resets it. When the
        // written copy lacks the channel, the live record is used.
        written_ = std::make_unique<Document>(WrittenDocument(ctx_.doc));
    }
    const ChannelRec* held = FindChannel(*written_, band_, editGroup(), chn);
    const ChannelRec* rec = held != nullptr ? held : channel(chn);
    return rec != nullptr ? QVariant(detailOf(*rec, field)) : QVariant();
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) {
        // Row 0 is headed 1, matching channel numbers.
        return section + 1;
    }
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const int lang = ctx_.lang();
    switch (section) {
        case FrequencyColumn:
            return q(texts::TxtChannels_GridCol1(lang));
        case PlanColumn:
            // With a plan set, the column is headed by the plan's name.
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
    // Edited through the detail panel, never part of a selection of rows.
    if (index.column() >= kFirstDetailColumn) {
        return Qt::ItemIsEnabled | Qt::ItemIsEditable;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool ChannelTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Plan cells are never written.
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) ||
        index.column() == PlanColumn) {
        return false;
    }
    const int chn = index.row() + 1;
    const std::string text = value.toString().toStdString();
    if (index.column() >= kFirstDetailColumn) {
        return setDetail(chn, index.column(), text);
    }
    const int band = band_;
    const int group = editGroup();
    // A frequency edit returns true even when the rules refuse it. Only warning notes are shown,
    // each as an Ok question.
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

bool ChannelTableModel::setDetail(int chn, int column, const std::string& text) {
    // An empty slot takes no detail.
    if (channel(chn) == nullptr) {
        return false;
    }
    const int band = band_;
    const int group = editGroup();
    // Only true for a normal group, because the emergency group's editGroup differs from group_.
    if (group == group_) {
        // The row whose values change is the one the group comes back to, as
        // for a row opened for editing; undo then shows it too.
        ctx_.doc.RadioData.CurChannel(band, group) = static_cast<int16_t>(chn);
    }
    const ChannelField field = kDetailFields[column - kFirstDetailColumn];
    const EditOutcome outcome = ApplyEdit(
        ctx_, [&](Document& doc) { return SetChannelDetail(doc, band, group, chn, field, text); });
    // A pick the rules did not take shows what is stored again.
    written_.reset();
    // The row's detail cells are repainted even on a refusal, so the view rereads the stored
    // value.
    emit dataChanged(index(chn - 1, kFirstDetailColumn), index(chn - 1, ColumnCount - 1));
    return !outcome.refused();
}

void ChannelTableModel::showGroup(int band, int group) {
    // band_ and group_ are set before the loop because frequencyText and planLabel read them.
    written_.reset();
    band_ = band;
    group_ = group;
    for (int chn = 1; chn <= kSlots; ++chn) {
        frequencies_[static_cast<std::size_t>(chn - 1)] = frequencyText(chn);
        planLabels_[static_cast<std::size_t>(chn - 1)] = planLabel(chn);
    }
    emit dataChanged(index(0, 0), index(kSlots - 1, ColumnCount - 1));
}

void ChannelTableModel::channelChanged(int chn) {
    // Numbers outside 1 to kSlots are ignored.
    if (chn < 1 || chn > kSlots) {
        return;
    }
    written_.reset();
    frequencies_[static_cast<std::size_t>(chn - 1)] = frequencyText(chn);
    planLabels_[static_cast<std::size_t>(chn - 1)] = planLabel(chn);
    emit dataChanged(index(chn - 1, 0), index(chn - 1, ColumnCount - 1));
}

void ChannelTableModel::detailsChanged() {
    written_.reset();
    // Only the detail columns are announced, since the cached texts do not change here.
    emit dataChanged(index(0, kFirstDetailColumn), index(kSlots - 1, ColumnCount - 1));
}

void ChannelTableModel::setPlan(const ChannelPlan* plan) {
    plan_ = plan;
    emit headerDataChanged(Qt::Horizontal, PlanColumn, PlanColumn);
    // Plan labels depend on plan_, so every row is rebuilt.
    showGroup(band_, group_);
}

void ChannelTableModel::languageChanged() {
    // The horizontal headers up to the plan column are announced. Row numbers do not depend on
    // language.
    emit headerDataChanged(Qt::Horizontal, 0, PlanColumn);
}

}  // namespace halvoric
