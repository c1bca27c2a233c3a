#include "ui/mainwindow/FrmSetLanguage.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "engine/document/context.h"
#include "engine/document/settings.h"
#include "engine/text/texts.h"
#include "ui/mainwindow/window_helpers.h"

namespace halvoric {

namespace {
QString name(int shownIn, int named) {
    return QString::fromUtf8(texts::LanguageName(shownIn, named).data(),
                             static_cast<int>(texts::LanguageName(shownIn, named).size()));
}
}  // namespace

FrmSetLanguage::FrmSetLanguage(Context& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("FrmSetLanguage");
    setModal(true);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Combo1->setMinimumWidth(140);
    Command1 = new QPushButton(this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command2 = new QPushButton(this);
    Command2->setObjectName("Command2");

    LayOutSelectorWindow(this, Label1, Combo1, Command1, Command2);

    const int cur = ctx_.doc.LangIdx == kChinese ? kChinese : kEnglish;
    setWindowTitle(QString::fromStdString(texts::TxtLanguage_Caption.str(cur)));
    Label1->setText(QString::fromStdString(texts::TxtLanguage_Mode.str(cur)));
    Combo1->clear();
    Combo1->addItem(name(cur, kEnglish));
    if (ctx_.doc.SysLangIdx != kEnglish) {
        Combo1->addItem(name(cur, kChinese));
    }
    WidgetCaptions captions(this);
    SetCommand12Captions(captions, cur);
    Combo1->setCurrentIndex(std::max(0, Combo1->findText(name(cur, cur))));

    Combo1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &FrmSetLanguage::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

bool FrmSetLanguage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Combo1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmSetLanguage::Command1_Click() {
    Document& doc = ctx_.doc;
    const int cur = doc.LangIdx == kChinese ? kChinese : kEnglish;
    const QString text = Combo1->currentText();
    // Anything but one of the two names keeps the current language.
    int chosen = cur;
    if (text == name(cur, kEnglish)) {
        chosen = kEnglish;
    } else if (text == name(cur, kChinese)) {
        chosen = kChinese;
    }
    if (chosen != doc.LangIdx) {
        doc.AppliedLangIdx = doc.LangIdx;
        doc.LangIdx = static_cast<int16_t>(chosen);
    }
    WriteIniKey(ctx_.settings.settingsPath, "language", "CurrentLanguage",
                std::to_string(doc.LangIdx));
    accept();
}

}  // namespace halvoric
