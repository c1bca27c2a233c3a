#include "ui/mainwindow/frmAbout.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "engine/document/context.h"
#include "engine/text/texts.h"
#include "ui/mainwindow/toolbar_icons.h"

namespace halvoric {

namespace {

QString q(const TextEntry& e, int lang) { return QString::fromStdString(e.str(lang)); }

QString disclaimer(int lang) {
    return lang == kChinese
               ? QString::fromUtf8("本软件按现状提供。写入对讲机前请保存原有配置，"
                                   "并遵守当地无线电管理规定。")
               : QString("This software is provided as is. Save the radio's configuration "
                         "before writing to it, and observe the radio rules of your country.");
}

}  // namespace

AboutWindow::AboutWindow(Context& ctx, int lang, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setModal(true);
    setWindowTitle(q(texts::TxtAbout_Caption, lang));
    picIcon = new QLabel(this);
    picIcon->setObjectName("picIcon");
    picIcon->setPixmap(ProgramIcon().pixmap(48, 48));
    picIcon->setAlignment(Qt::AlignTop);
    lblTitle = new QLabel(q(texts::TxtAbout_Title, lang), this);
    lblTitle->setObjectName("lblTitle");
    QFont big = lblTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    lblTitle->setFont(big);
    lblVersion = new QLabel(q(texts::TxtAbout_VersionPrefix, lang) +
                                QString("%1.%2.%3")
                                    .arg(kVersionMajor)
                                    .arg(kVersionMinor)
                                    .arg(kVersionRevision),
                            this);
    lblVersion->setObjectName("lblVersion");
    Label1 = new QLabel(q(texts::TxtAbout_ForRadio, lang), this);
    Label1->setObjectName("Label1");
    lblDescription = new QLabel(q(texts::TxtAbout_Description, lang), this);
    lblDescription->setObjectName("lblDescription");
    lblDisclaimer = new QLabel(disclaimer(lang), this);
    lblDisclaimer->setObjectName("lblDisclaimer");
    lblDisclaimer->setWordWrap(true);
    cmdOK = new QPushButton(lang == kChinese ? QString::fromUtf8("确定") : QString("OK"), this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion);
    texts->addSpacing(6);
    texts->addWidget(Label1);
    texts->addWidget(lblDescription);
    auto* top = new QHBoxLayout;
    top->addWidget(picIcon);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    buttonColumn_ = new QVBoxLayout;
    buttonColumn_->addWidget(cmdOK);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblDisclaimer, 1);
    bottom->addLayout(buttonColumn_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(bottom);
    setMinimumWidth(460);
}

FrmAbout2::FrmAbout2(Context& ctx, QWidget* parent) : AboutWindow(ctx, kEnglish, parent) {
    setObjectName("FrmAbout2");
}

SysInfoFinder SystemInfoFinder() {
    return []() -> std::optional<QString> {
#ifdef Q_OS_WIN
        QSettings msinfo(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO)",
                         QSettings::NativeFormat);
        QString path = msinfo.value("PATH").toString();
        if (!path.isEmpty()) {
            return path;
        }
        QSettings location(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools Location)",
                           QSettings::NativeFormat);
        QString folder = location.value("MSINFO").toString();
        if (!folder.isEmpty() && QFileInfo::exists(folder + "\\MSINFO32.EXE")) {
            return folder + "\\MSINFO32.EXE";
        }
#endif
        return std::nullopt;
    };
}

frmAbout::frmAbout(Context& ctx, SysInfoFinder finder, QWidget* parent)
    : AboutWindow(ctx, kChinese, parent), finder_(std::move(finder)) {
    setObjectName("frmAbout");
    cmdSysInfo = new QPushButton(QString::fromUtf8("系统信息(&S)..."), this);
    cmdSysInfo->setObjectName("cmdSysInfo");
    buttonColumn_->addWidget(cmdSysInfo);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

void frmAbout::cmdSysInfo_Click() {
    if (auto program = finder_ ? finder_() : std::nullopt) {
        if (QProcess::startDetached(*program, {})) {
            return;
        }
    }
    ctx_.prompter->show(std::string(texts::MsgSysInfoUnavailable));
}

}  // namespace halvoric
