#include "ui/channels/ChannelBulkDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "engine/document/context.h"
#include "engine/document/helpers.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edits.h"
#include "engine/text/texts.h"
#include "engine/text/texts_bulk.h"
#include "ui/common/ComboLists.h"
#include "ui/common/WindowHelpers.h"

namespace halvoric {

namespace {

QLabel* wrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

FillFrequenciesDialog::FillFrequenciesDialog(const Context& ctx, int count, const QString& start,
                                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FillFrequenciesDialog"));
    const int lang = ctx.lang();
    setWindowTitle(q(texts::TxtFillTitle(lang)));
    start_ = new QLineEdit(start, this);
    start_->setObjectName(QStringLiteral("fillStart"));
    start_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,3}(\\.[0-9]{0,4})?")), start_));
    step_ = new QDoubleSpinBox(this);
    step_->setObjectName(QStringLiteral("fillStep"));
    step_->setDecimals(1);
    // A negative step fills downwards.
    step_->setRange(-1000.0, 1000.0);
    step_->setSingleStep(5.0);
    step_->setValue(10.0);

    auto* form = new QFormLayout();
    form->addRow(q(texts::TxtFillStart(lang)), start_);
    form->addRow(q(texts::TxtFillStep(lang)), step_);
    QDialogButtonBox* buttons = OkCancelButtons(this, lang);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(wrappedLabel(
        q(texts::CountedText(texts::TxtFillPrompt, texts::TxtFillPromptOne, count, lang)), this));
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(start_, &QLineEdit::textChanged, this, [this](const QString& text) {
        ok_->setEnabled(ParseNumber(text.toStdString()).has_value());
    });
    ok_->setEnabled(ParseNumber(start.toStdString()).has_value());
    start_->selectAll();
    start_->setFocus();
}

double FillFrequenciesDialog::startMHz() const {
    return ParseNumber(start_->text().toStdString()).value_or(0.0);
}

double FillFrequenciesDialog::stepKHz() const {
    return step_->value();
}

EditChannelsDialog::EditChannelsDialog(const Context& ctx, int count, const ChannelRec& shown,
                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("EditChannelsDialog"));
    const int lang = ctx.lang();
    setWindowTitle(q(texts::CountedText(texts::TxtEditSelectedTitle, texts::TxtEditSelectedTitleOne,
                                        count, lang)));
    struct Row {
        const char* name;
        const TextEntry* label;
        std::vector<std::string> entries;
        int value;
        std::vector<int> values;  // empty: each entry stands for its position
    };
    // "OFF" is no roger beep; the other entries name their sequence.
    const std::vector<std::string> rogers = RogerList(ctx.doc, lang);
    std::vector<int> rogerTones;
    for (std::size_t i = 0; i < rogers.size(); ++i) {
        rogerTones.push_back(RogerToneOfEntry(static_cast<int>(i), rogers[i]));
    }
    const Row rows[FieldCount] = {
        {"tsq", &texts::TxtChannels_Tsq, ToneSquelchList(), shown.Tsq, {}},
        {"repeater", &texts::TxtChannels_Rep, RepeaterList(lang), shown.Rep, {}},
        {"public", &texts::TxtChannels_Public, OffOnList(lang), shown.Public, {}},
        {"busy", &texts::TxtChannels_Busy, OffOnList(lang), shown.Busy, {}},
        {"hiCut", &texts::TxtChannels_HiCut, OffOnList(lang), shown.HiCut, {}},
        {"roger", &texts::TxtChannels_Roger, rogers, shown.RogerTone, rogerTones},
    };
    auto* grid = new QGridLayout();
    for (int i = 0; i < FieldCount; ++i) {
        const Row& row = rows[i];
        const QString name = QString::fromLatin1(row.name);
        auto* tick = new QCheckBox(q((*row.label)(lang)), this);
        tick->setObjectName(name + "Tick");
        auto* list = new QComboBox(this);
        list->setObjectName(name + "List");
        FillValueList(list, row.entries, row.values);
        if (i == Tsq) {
            ShowAsScrollingList(list, 20);
        }
        // A value no entry stands for starts on the first entry.
        if (!SelectListValue(list, row.value)) {
            SelectListIndex(list, 0);
        }
        grid->addWidget(tick, i, 0);
        grid->addWidget(list, i, 1);
        ticks_[static_cast<std::size_t>(i)] = tick;
        lists_[static_cast<std::size_t>(i)] = list;
        connect(tick, &QCheckBox::toggled, this, &EditChannelsDialog::enableFields);
        connect(list, &QComboBox::currentIndexChanged, this, &EditChannelsDialog::enableFields);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(wrappedLabel(q(texts::TxtEditSelectedPrompt(lang)), this));
    layout->addLayout(grid);
    layout->addWidget(OkCancelButtons(this, lang));
    enableFields();
}

void EditChannelsDialog::enableFields() {
    // Public ON leaves no busy lock-out, high cut or roger beep to give.
    const bool makesPublic = ticks_[Public]->isChecked() && ListValue(lists_[Public]) == 1;
    for (int i = 0; i < FieldCount; ++i) {
        const bool privateOnly = i == Busy || i == HiCut || i == Roger;
        ticks_[static_cast<std::size_t>(i)]->setEnabled(!(privateOnly && makesPublic));
        lists_[static_cast<std::size_t>(i)]->setEnabled(
            ticks_[static_cast<std::size_t>(i)]->isEnabled() &&
            ticks_[static_cast<std::size_t>(i)]->isChecked());
    }
}

ChannelSettings EditChannelsDialog::settings() const {
    ChannelSettings out;
    std::optional<int16_t>* fields[FieldCount] = {&out.tsq,  &out.rep,   &out.isPublic,
                                                  &out.busy, &out.hiCut, &out.roger};
    for (int i = 0; i < FieldCount; ++i) {
        const QCheckBox* tick = ticks_[static_cast<std::size_t>(i)];
        const QComboBox* list = lists_[static_cast<std::size_t>(i)];
        if (!tick->isEnabled() || !tick->isChecked() || ListValue(list) < 0) {
            continue;
        }
        *fields[i] = static_cast<int16_t>(ListValue(list));
    }
    return out;
}

}  // namespace halvoric
