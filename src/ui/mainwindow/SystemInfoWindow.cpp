#include "ui/mainwindow/SystemInfoWindow.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QSysInfo>
#include <QVBoxLayout>

#include "engine/text/texts.h"
#include "engine/text/texts_system.h"
#include "ui/common/WindowHelpers.h"

namespace halvoric {

QString SystemInfoText(int lang, const PortLister& ports) {
    QStringList found;
    if (ports) {
        for (const std::string& name : ports()) {
            found << QString::fromStdString(name);
        }
    }
    const QString portList =
        found.isEmpty() ? q(texts::TxtSystemInfo_NoPorts(lang)) : found.join(QStringLiteral(", "));
    return QStringList{
        q(texts::TxtSystemInfo_Product(lang)).arg(QSysInfo::prettyProductName()),
        q(texts::TxtSystemInfo_Kernel(lang)).arg(QSysInfo::kernelType(), QSysInfo::kernelVersion()),
        q(texts::TxtSystemInfo_Cpu(lang)).arg(QSysInfo::currentCpuArchitecture()),
        q(texts::TxtSystemInfo_Qt(lang)).arg(QString::fromLatin1(qVersion())),
        q(texts::TxtSystemInfo_Ports(lang)).arg(portList),
    }
        .join(u'\n');
}

SystemInfoWindow::SystemInfoWindow(int lang, const PortLister& ports, QWidget* parent)
    : QDialog(parent) {
    setObjectName("SystemInfoWindow");
    setWindowTitle(q(texts::TxtSystemInfo_Caption(lang)));
    infoText_ = new QPlainTextEdit(SystemInfoText(lang, ports), this);
    infoText_->setObjectName("infoText");
    infoText_->setReadOnly(true);
    infoText_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    infoText_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* buttons = new QDialogButtonBox(this);
    copyButton_ =
        buttons->addButton(q(texts::TxtSystemInfo_Copy(lang)), QDialogButtonBox::ActionRole);
    copyButton_->setObjectName("copyButton");
    okButton_ = buttons->addButton(q(texts::TxtOK(lang)), QDialogButtonBox::AcceptRole);
    okButton_->setObjectName("okButton");
    okButton_->setDefault(true);
    connect(copyButton_, &QPushButton::clicked, this, &SystemInfoWindow::onCopyClicked);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(infoText_);
    layout->addWidget(buttons);
    resize(480, 220);
}

void SystemInfoWindow::onCopyClicked() {
    QGuiApplication::clipboard()->setText(infoText_->toPlainText());
}

}  // namespace halvoric
