#include "ui/mainwindow/PortWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "engine/document/context.h"
#include "engine/document/settings.h"
#include "engine/rules/port_choice.h"
#include "engine/text/texts.h"
#include "engine/text/texts_link.h"
#include "ui/common/WindowHelpers.h"

namespace halvoric {

int ComPortNumber(const QString& name) {
    return ComNameNumber(name.toStdString()).value_or(0);
}

PortWindow::PortWindow(Context& ctx, PortLister lister, QWidget* parent, PortDescriber describe)
    : QDialog(parent), ctx_(ctx), lister_(std::move(lister)), describe_(std::move(describe)) {
    setObjectName("PortWindow");
    setModal(true);
    portLabel_ = new QLabel(this);
    portLabel_->setObjectName("portLabel");
    portLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    portList_ = new QComboBox(this);
    portList_->setObjectName("portList");
    portList_->setMinimumWidth(140);
    // A device the system does not list (a pseudo-terminal, a by-id link) can
    // be typed; it is kept by name as a listed one is.
    portList_->setEditable(true);
    portList_->setInsertPolicy(QComboBox::NoInsert);
    okButton_ = new QPushButton(this);
    okButton_->setObjectName("okButton");
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName("cancelButton");
    refreshTimer_ = new QTimer(this);
    refreshTimer_->setObjectName("refreshTimer");
    refreshTimer_->setInterval(1000);

    LayOutSelectorWindow(this, portLabel_, portList_, okButton_, cancelButton_);

    const int lang = ctx_.lang();
    setWindowTitle(QString::fromStdString(texts::TxtCommPort.str(lang)));
    portLabel_->setText(QString::fromStdString(texts::TxtPortLabel.str(lang)));
    okButton_->setText(q(texts::TxtOK(lang)));
    cancelButton_->setText(q(texts::TxtCancel(lang)));

    // Where ports have no numbers and none was chosen, the port the program would use.
    const QString current = QString::fromStdString(CurrentPortName(ctx_, lister_));
    if (listPorts().isEmpty()) {
        selectPort(QString());
    } else {
        selectPort(current);
    }

    // What the user does; the window's own updates of the list pass unheard.
    connect(portList_, &QComboBox::activated, this, &PortWindow::onPortChosen);
    connect(portList_->lineEdit(), &QLineEdit::textEdited, this, &PortWindow::onPortTyped);
    connect(refreshTimer_, &QTimer::timeout, this, &PortWindow::refreshPorts);
    connect(okButton_, &QPushButton::clicked, this, &PortWindow::onOkClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    refreshTimer_->start();
}

void PortWindow::onPortChosen(int index) {
    selectedPort_ = portAt(index);
}

void PortWindow::onPortTyped(const QString& text) {
    // Text that is an entry chooses it; any other text is a device path.
    if (const int i = portList_->findText(text, Qt::MatchExactly); i >= 0) {
        portList_->setCurrentIndex(i);
        selectedPort_ = portAt(i);
    } else {
        selectedPort_ = text.trimmed();
    }
}

QString PortWindow::listPorts() {
    const QSignalBlocker block(portList_);
    portList_->clear();
    for (const std::string& name : lister_()) {
        insertPort(portList_->count(), QString::fromStdString(name));
    }
    return portAt(0);
}

// The entry reads as the cable is known; its data is the name that is stored.
void PortWindow::insertPort(int at, const QString& name) {
    const std::string label = describe_
                                  ? PortLabel(name.toStdString(), describe_(name.toStdString()))
                                  : name.toStdString();
    portList_->insertItem(at, QString::fromStdString(label), name);
}

QString PortWindow::portAt(int i) const {
    return i < 0 || i >= portList_->count() ? QString() : portList_->itemData(i).toString();
}

bool PortWindow::showsTypedPort() const {
    const int i = portList_->currentIndex();
    return !portList_->currentText().isEmpty() &&
           (i < 0 || portList_->currentText() != portList_->itemText(i));
}

void PortWindow::selectPort(const QString& want) {
    const QSignalBlocker block(portList_);
    if (want.startsWith('/') && portList_->findData(want, Qt::UserRole, Qt::MatchExactly) < 0) {
        // A device path kept from before, not among the listed ports.
        portList_->setCurrentIndex(-1);
        portList_->setEditText(want);
        selectedPort_ = want;
        return;
    }
    if (portList_->count() == 0) {
        portList_->setCurrentIndex(-1);
        selectedPort_.clear();
        return;
    }
    int i = want.isEmpty() ? -1 : portList_->findData(want, Qt::UserRole, Qt::MatchExactly);
    portList_->setCurrentIndex(i < 0 ? 0 : i);
    selectedPort_ = portAt(portList_->currentIndex());
}

void PortWindow::refreshPorts() {
    std::vector<QString> now;
    for (const std::string& name : lister_()) {
        now.push_back(QString::fromStdString(name));
    }
    // Rebuilding the list under an open drop-down would move the keyboard
    // highlight back to the top: only what changed is touched, in place. A
    // device path being typed stays as it is.
    const bool typed = showsTypedPort();
    const QString text = portList_->currentText();
    const QSignalBlocker block(portList_);
    for (int i = portList_->count() - 1; i >= 0; --i) {
        if (std::find(now.begin(), now.end(), portAt(i)) == now.end()) {
            portList_->removeItem(i);
        }
    }
    for (int i = 0; i < static_cast<int>(now.size()); ++i) {
        const QString& name = now[static_cast<std::size_t>(i)];
        if (portAt(i) == name) {
            continue;
        }
        if (const int at = portList_->findData(name, Qt::UserRole, Qt::MatchExactly); at >= 0) {
            portList_->removeItem(at);
        }
        insertPort(i, name);
    }
    if (typed) {
        if (portList_->currentText() != text) {
            portList_->setEditText(text);
        }
        return;
    }
    if (portList_->currentIndex() < 0 || portAt(portList_->currentIndex()) != selectedPort_) {
        selectPort(selectedPort_);
    }
}

void PortWindow::onOkClicked() {
    const QString chosen =
        showsTypedPort() ? portList_->currentText().trimmed() : portAt(portList_->currentIndex());
    const std::string& ini = ctx_.settings.settingsPath;
    if (chosen.isEmpty()) {
        // No port at all: the next operation must not open the one used before.
        ctx_.doc.ComPortNo = 0;
        ctx_.settings.portName.clear();
        accept();
        return;
    }
    bool outOfRange = false;
    ComNameNumber(chosen.toStdString(), &outOfRange);
    if (outOfRange) {
        ctx_.prompter->show(FillArgs(texts::MsgComNameOutOfRange.str(ctx_.lang()),
                                     {chosen.toStdString(), std::to_string(kMaxComPort)}),
                            Icon::Warning);
        return;
    }
    if (int n = ComPortNumber(chosen); n > 0) {
        ctx_.doc.ComPortNo = static_cast<int16_t>(n);
        ctx_.settings.portName.clear();
        WriteIniKey(ini, "language", "comPort", std::to_string(n));
        WriteIniKey(ini, "language", "portName", "");
    } else {
        // A port without a COM number is kept by name; ComPortNo still says
        // that a port is chosen.
        if (ctx_.doc.ComPortNo == 0) {
            ctx_.doc.ComPortNo = 1;
        }
        ctx_.settings.portName = chosen.toStdString();
        WriteIniKey(ini, "language", "portName", ctx_.settings.portName);
    }
    accept();
}

void PortWindow::done(int r) {
    refreshTimer_->stop();
    QDialog::done(r);
}

}  // namespace halvoric
