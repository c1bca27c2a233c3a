#include "ui/exchange/ChirpGroupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/document/model.h"
#include "engine/rules/channel_values.h"
#include "engine/text/texts.h"
#include "engine/text/texts_chirp.h"
#include "ui/common/WindowHelpers.h"

namespace halvoric {

ChirpGroupDialog::ChirpGroupDialog(int lang, bool exporting, int band, int group, QWidget* parent)
    : QDialog(parent) {
    setObjectName("ChirpGroupDialog");
    setWindowTitle(
        q(exporting ? texts::TxtChirpExportTitle(lang) : texts::TxtChirpImportTitle(lang)));
    auto* prompt = new QLabel(
        q(exporting ? texts::TxtChirpExportPrompt(lang) : texts::TxtChirpImportPrompt(lang)));
    prompt->setObjectName("promptLabel");
    prompt->setWordWrap(true);

    bandChoice_ = new QComboBox;
    bandChoice_->setObjectName("bandChoice");
    bandChoice_->addItem(QStringLiteral("CB"), 0);
    bandChoice_->addItem(QStringLiteral("HF"), 1);
    bandChoice_->setCurrentIndex(bandChoice_->findData(band == 0 ? 0 : 1));
    groupChoice_ = new QComboBox;
    groupChoice_->setObjectName("groupChoice");
    for (int g = 1; g <= kGroups; ++g) {
        groupChoice_->addItem(QString::fromStdString(GroupLetter(g)), g);
    }
    groupChoice_->setCurrentIndex(
        groupChoice_->findData(group >= 1 && group <= kGroups ? group : 1));

    auto* form = new QFormLayout;
    form->addRow(q(texts::TxtChirpBand(lang)), bandChoice_);
    form->addRow(q(texts::TxtChirpGroup(lang)), groupChoice_);

    QDialogButtonBox* buttons = OkCancelButtons(this, lang);
    buttons->setObjectName("buttons");

    auto* column = new QVBoxLayout(this);
    column->addWidget(prompt);
    column->addLayout(form);
    column->addWidget(buttons);
    // Wide enough for the prompt on two lines in either language.
    setMinimumWidth(380);
    bandChoice_->setFocus();
}

int ChirpGroupDialog::band() const {
    return bandChoice_->currentData().toInt();
}

int ChirpGroupDialog::group() const {
    return groupChoice_->currentData().toInt();
}

std::optional<std::pair<int, int>> ChirpGroupDialog::choose(QWidget* parent, int lang,
                                                            bool exporting, int band, int group) {
    ChirpGroupDialog dialog(lang, exporting, band, group, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return std::pair(dialog.band(), dialog.group());
}

}  // namespace halvoric
