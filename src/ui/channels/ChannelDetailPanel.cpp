#include "ui/channels/ChannelDetailPanel.h"

#include <QComboBox>
#include <QDataWidgetMapper>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>

#include "engine/document/context.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edits.h"
#include "engine/text/texts.h"
#include "ui/channels/ChannelControls.h"
#include "ui/channels/ChannelDetailDelegate.h"
#include "ui/channels/ChannelTableModel.h"
#include "ui/common/ComboLists.h"
#include "ui/common/WindowHelpers.h"

namespace halvoric {

namespace {

// Each field's list, label text and model column; the panel shows them in this order.
struct FieldInfo {
    const char* name;
    const TextEntry* text;
    int column;
};

constexpr int kShownOrder[] = {0, 1, 3, 4, 5, 2};

}  // namespace

ChannelDetailPanel::ChannelDetailPanel(Context& ctx, ChannelTableModel* model, QWidget* parent)
    : QGroupBox(parent), ctx_(ctx), model_(model) {
    setObjectName(QStringLiteral("detailFrame"));
    static const FieldInfo kFields[FieldCount] = {
        {"tsq", &texts::TxtChannels_Tsq, ChannelTableModel::TsqColumn},
        {"repeater", &texts::TxtChannels_Rep, ChannelTableModel::RepeaterColumn},
        {"roger", &texts::TxtChannels_Roger, ChannelTableModel::RogerColumn},
        {"public", &texts::TxtChannels_Public, ChannelTableModel::PublicColumn},
        {"busy", &texts::TxtChannels_Busy, ChannelTableModel::BusyColumn},
        {"hiCut", &texts::TxtChannels_HiCut, ChannelTableModel::HiCutColumn}};

    delegate_ = new ChannelDetailDelegate(ctx_, this);
    mapper_ = new QDataWidgetMapper(this);
    mapper_->setModel(model_);
    mapper_->setItemDelegate(delegate_);
    // Only a pick goes in: a list losing the focus while the document is
    // replaced under it must not write back what it showed before.
    mapper_->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    auto* form = new QFormLayout(this);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < FieldCount; ++i) {
        const QString name = QString::fromLatin1(kFields[i].name);
        labels_[i] = NewNamed<QLabel>(this, name + "Label");
        lists_[i] = MakeChannelList(this, name + "List");
        labels_[i]->setBuddy(lists_[i]);
        mapper_->addMapping(lists_[i], kFields[i].column);
        // The delegate takes only the list whose value differs from the model's.
        connect(lists_[i], &QComboBox::activated, mapper_, &QDataWidgetMapper::submit);
        // A pending grid edit is put in as soon as one of the lists gets the focus.
        lists_[i]->installEventFilter(this);
    }
    for (const int i : kShownOrder) {
        form->addRow(labels_[i], lists_[i]);
    }
    FillValueList(lists_[Tsq], ToneSquelchList());
    ShowAsScrollingList(lists_[Tsq], 20);
    // Runs after the mapper has shown the new values.
    connect(model_, &QAbstractItemModel::dataChanged, this,
            &ChannelDetailPanel::enablePublicDependents);
    hide();
}

void ChannelDetailPanel::applyTexts() {
    static const TextEntry* const kTexts[FieldCount] = {
        &texts::TxtChannels_Tsq,    &texts::TxtChannels_Rep,  &texts::TxtChannels_Roger,
        &texts::TxtChannels_Public, &texts::TxtChannels_Busy, &texts::TxtChannels_HiCut};
    const int lang = ctx_.lang();
    for (int i = 0; i < FieldCount; ++i) {
        labels_[i]->setText(q((*kTexts[i])(lang)));
    }
    FillValueList(lists_[Repeater], RepeaterList(lang));
    fillRogerList();
    for (const Field field : {Public, Busy, HiCut}) {
        FillValueList(lists_[field], OffOnList(lang));
    }
}

void ChannelDetailPanel::fillRogerList() {
    // The first entry, "OFF", is no roger beep; the others name their sequence.
    const std::vector<std::string> entries = RogerList(ctx_.doc, ctx_.lang());
    std::vector<int> tones;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        tones.push_back(RogerToneOfEntry(static_cast<int>(i), entries[i]));
    }
    FillValueList(lists_[Roger], entries, tones);
}

void ChannelDetailPanel::showChannel(int chn) {
    if (chn < 1) {
        return;
    }
    if (model_->channel(chn) == nullptr) {
        hide();
        return;
    }
    setTitle(q(texts::TxtChannels_DetailTitle) + q(ChannelNumberText(chn)));
    show();
    mapper_->setCurrentIndex(chn - 1);
    enablePublicDependents();
}

void ChannelDetailPanel::enablePublicDependents() {
    // What the radio does follows the stored value, whatever the list shows.
    const QModelIndex isPublic =
        model_->index(mapper_->currentIndex(), ChannelTableModel::PublicColumn);
    const bool enabled = isPublic.data().toInt() < 1;
    for (const Field field : {Roger, Busy, HiCut}) {
        labels_[field]->setEnabled(enabled);
        lists_[field]->setEnabled(enabled);
    }
}

QWidget* ChannelDetailPanel::chainTabOrder(QWidget* previous) {
    for (const int i : kShownOrder) {
        setTabOrder(previous, lists_[i]);
        previous = lists_[i];
    }
    return previous;
}

bool ChannelDetailPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        emit listFocused();
    }
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace halvoric
