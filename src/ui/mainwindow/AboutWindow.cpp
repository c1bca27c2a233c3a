#include "ui/mainwindow/AboutWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/text/texts.h"
#include "ui/mainwindow/SystemInfoWindow.h"
#include "ui/mainwindow/ToolbarIcons.h"

namespace halvoric {

namespace {

QString q(const TextEntry& e, int lang) {
    return QString::fromStdString(e.str(lang));
}

QString disclaimer(int lang) {
    return lang == kChinese
               ? QString::fromUtf8(
                     "本软件按现状提供。写入对讲机前请保存原有配置，"
                     "并遵守当地无线电管理规定。")
               : QString(
                     "This software is provided as is. Save the radio's configuration "
                     "before writing to it, and observe the radio rules of your country.");
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

AboutWindow::AboutWindow(int lang, PortLister ports, QWidget* parent)
    : QDialog(parent), lang_(lang), ports_(std::move(ports)) {
    setObjectName("AboutWindow");
    setModal(true);
    setWindowTitle(q(texts::TxtAbout_Caption, lang));
    iconLabel_ = makeLabel(this, "iconLabel", QString());
    iconLabel_->setPixmap(ProgramIcon().pixmap(48, 48));
    iconLabel_->setAlignment(Qt::AlignTop);
    titleLabel_ = makeLabel(this, "titleLabel", q(texts::TxtAbout_Title, lang));
    QFont big = titleLabel_->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    titleLabel_->setFont(big);
    versionLabel_ = makeLabel(
        this, "versionLabel",
        q(texts::TxtAbout_VersionPrefix, lang) +
            QString("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
    radioLabel_ = makeLabel(this, "radioLabel", q(texts::TxtAbout_ForRadio, lang));
    descriptionLabel_ = makeLabel(this, "descriptionLabel", q(texts::TxtAbout_Description, lang));
    disclaimerLabel_ = makeLabel(this, "disclaimerLabel", disclaimer(lang));
    disclaimerLabel_->setWordWrap(true);
    okButton_ = new QPushButton(lang == kChinese ? QString::fromUtf8("确定") : QString("OK"), this);
    okButton_->setObjectName("okButton");
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(titleLabel_);
    texts->addWidget(versionLabel_);
    texts->addSpacing(6);
    texts->addWidget(radioLabel_);
    texts->addWidget(descriptionLabel_);
    auto* top = new QHBoxLayout;
    top->addWidget(iconLabel_);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton_);
    if (lang == kChinese) {
        systemInfoButton_ = new QPushButton(QString::fromUtf8("系统信息(&S)..."), this);
        systemInfoButton_->setObjectName("systemInfoButton");
        buttons->addWidget(systemInfoButton_);
        connect(systemInfoButton_, &QPushButton::clicked, this, &AboutWindow::onSystemInfoClicked);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(disclaimerLabel_, 1);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(bottom);
    setMinimumWidth(460);
}

void AboutWindow::onSystemInfoClicked() {
    SystemInfoWindow window(lang_, ports_, this);
    window.exec();
}

}  // namespace halvoric
