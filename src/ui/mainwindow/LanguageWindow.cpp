#include "ui/mainwindow/LanguageWindow.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "engine/document/context.h"
#include "engine/document/settings.h"
#include "engine/text/texts.h"
#include "ui/common/WindowHelpers.h"

namespace halvoric {

namespace {
QString name(int shownIn, int named) {
    return QString::fromUtf8(texts::LanguageName(shownIn, named).data(),
                             static_cast<int>(texts::LanguageName(shownIn, named).size()));
}
}  // namespace

LanguageWindow::LanguageWindow(Context& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("LanguageWindow");
    setModal(true);
    languageLabel_ = new QLabel(this);
    languageLabel_->setObjectName("languageLabel");
    languageList_ = new QComboBox(this);
    languageList_->setObjectName("languageList");
    languageList_->setMinimumWidth(140);
    okButton_ = new QPushButton(this);
    okButton_->setObjectName("okButton");
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName("cancelButton");

    LayOutSelectorWindow(this, languageLabel_, languageList_, okButton_, cancelButton_);

    const int cur = ctx_.doc.LangIdx == kChinese ? kChinese : kEnglish;
    setWindowTitle(QString::fromStdString(texts::TxtLanguage_Caption.str(cur)));
    languageLabel_->setText(QString::fromStdString(texts::TxtLanguage_Mode.str(cur)));
    languageList_->addItem(name(cur, kEnglish), kEnglish);
    // The current language is always offered (Chinese set in the settings
    // file of an English system), so that OK alone never changes it.
    if (ctx_.doc.SysLangIdx != kEnglish || cur == kChinese) {
        languageList_->addItem(name(cur, kChinese), kChinese);
    }
    okButton_->setText(q(texts::TxtOK(cur)));
    cancelButton_->setText(q(texts::TxtCancel(cur)));
    languageList_->setCurrentIndex(std::max(0, languageList_->findData(cur)));

    languageList_->installEventFilter(this);
    connect(okButton_, &QPushButton::clicked, this, &LanguageWindow::onOkClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

bool LanguageWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == languageList_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LanguageWindow::onOkClicked() {
    Document& doc = ctx_.doc;
    const QVariant entry = languageList_->currentData();
    // No entry chosen keeps the current language.
    const int chosen =
        entry.isValid() ? entry.toInt() : (doc.LangIdx == kChinese ? kChinese : kEnglish);
    if (chosen != doc.LangIdx) {
        doc.AppliedLangIdx = doc.LangIdx;
        doc.LangIdx = static_cast<int16_t>(chosen);
    }
    WriteIniKey(ctx_.settings.settingsPath, "language", "CurrentLanguage",
                std::to_string(doc.LangIdx));
    accept();
}

}  // namespace halvoric
