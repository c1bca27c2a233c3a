#include "ui/mainwindow/FrmComSet.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "engine/document/context.h"
#include "engine/document/settings.h"
#include "engine/text/texts.h"
#include "ui/mainwindow/window_helpers.h"

namespace halvoric {

int ComPortNumber(const QString& name) {
    if (!name.startsWith("COM")) {
        return 0;
    }
    bool ok = false;
    int n = name.mid(3).trimmed().toInt(&ok);
    return ok && n > 0 && n <= 32767 ? n : 0;
}

FrmComSet::FrmComSet(Context& ctx, PortLister lister, QWidget* parent, PortDescriber describe)
    : QDialog(parent), ctx_(ctx), lister_(std::move(lister)), describe_(std::move(describe)) {
    setObjectName("FrmComSet");
    setModal(true);
    portLabel = new QLabel(this);
    portLabel->setObjectName("portLabel");
    portLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    portList = new QComboBox(this);
    portList->setObjectName("portList");
    portList->setMinimumWidth(140);
    // A device the system does not list (a pseudo-terminal, a by-id link) can
    // be typed; it is kept by name as a listed one is.
    portList->setEditable(true);
    portList->setInsertPolicy(QComboBox::NoInsert);
    CommandOK = new QPushButton(this);
    CommandOK->setObjectName("CommandOK");
    CommandOK->setDefault(true);
    CommandCancel = new QPushButton(this);
    CommandCancel->setObjectName("CommandCancel");
    refreshTimer.setObjectName("refreshTimer");
    refreshTimer.setInterval(1000);

    LayOutSelectorWindow(this, portLabel, portList, CommandOK, CommandCancel);

    const int lang = ctx_.lang();
    setWindowTitle(QString::fromStdString(texts::TxtCommPort.str(lang)));
    portLabel->setText(QString::fromStdString(texts::TxtPortLabel.str(lang)));
    WidgetCaptions captions(this);
    SetOkCancelCaptions(captions, lang);

    // Where ports have no numbers and none was chosen, the port the program would use.
    const QString current = QString::fromStdString(CurrentPortName(ctx_, lister_));
    if (ListSerialPorts().isEmpty()) {
        selectPort(QString());
    } else {
        selectPort(current);
    }

    connect(portList, &QComboBox::currentIndexChanged, this,
            [this](int i) { selectedPort_ = portAt(i); });
    connect(portList, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // Text that is an entry chooses it; any other text is a device path.
        if (const int i = portList->findText(text, Qt::MatchExactly); i >= 0) {
            portList->setCurrentIndex(i);
            selectedPort_ = portAt(i);
        } else {
            selectedPort_ = text.trimmed();
        }
    });
    connect(&refreshTimer, &QTimer::timeout, this, &FrmComSet::refreshPorts);
    connect(CommandOK, &QPushButton::clicked, this, &FrmComSet::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
    refreshTimer.start();
}

QString FrmComSet::ListSerialPorts() {
    const QSignalBlocker block(portList);
    portList->clear();
    for (const std::string& name : lister_()) {
        insertPort(portList->count(), QString::fromStdString(name));
    }
    return portAt(0);
}

// The entry reads as the cable is known; its data is the name that is stored.
void FrmComSet::insertPort(int at, const QString& name) {
    const std::string label = describe_
                                  ? PortLabel(name.toStdString(), describe_(name.toStdString()))
                                  : name.toStdString();
    portList->insertItem(at, QString::fromStdString(label), name);
}

QString FrmComSet::portAt(int i) const {
    return i < 0 || i >= portList->count() ? QString() : portList->itemData(i).toString();
}

bool FrmComSet::showsTypedPort() const {
    const int i = portList->currentIndex();
    return !portList->currentText().isEmpty() && (i < 0 || portList->currentText() != portList->itemText(i));
}

void FrmComSet::selectPort(const QString& want) {
    const QSignalBlocker block(portList);
    if (want.startsWith('/') && portList->findData(want, Qt::UserRole, Qt::MatchExactly) < 0) {
        // A device path kept from before, not among the listed ports.
        portList->setCurrentIndex(-1);
        portList->setEditText(want);
        selectedPort_ = want;
        return;
    }
    if (portList->count() == 0) {
        portList->setCurrentIndex(-1);
        selectedPort_.clear();
        return;
    }
    int i = want.isEmpty() ? -1 : portList->findData(want, Qt::UserRole, Qt::MatchExactly);
    portList->setCurrentIndex(i < 0 ? 0 : i);
    selectedPort_ = portAt(portList->currentIndex());
}

void FrmComSet::refreshPorts() {
    std::vector<QString> now;
    for (const std::string& name : lister_()) {
        now.push_back(QString::fromStdString(name));
    }
    // Rebuilding the list under an open drop-down would move the keyboard
    // highlight back to the top: only what changed is touched, in place. A
    // device path being typed stays as it is.
    const bool typed = showsTypedPort();
    const QString text = portList->currentText();
    const QSignalBlocker block(portList);
    for (int i = portList->count() - 1; i >= 0; --i) {
        if (std::find(now.begin(), now.end(), portAt(i)) == now.end()) {
            portList->removeItem(i);
        }
    }
    for (int i = 0; i < static_cast<int>(now.size()); ++i) {
        const QString& name = now[static_cast<std::size_t>(i)];
        if (portAt(i) == name) {
            continue;
        }
        if (const int at = portList->findData(name, Qt::UserRole, Qt::MatchExactly); at >= 0) {
            portList->removeItem(at);
        }
        insertPort(i, name);
    }
    if (typed) {
        if (portList->currentText() != text) {
            portList->setEditText(text);
        }
        return;
    }
    if (portList->currentIndex() < 0 || portAt(portList->currentIndex()) != selectedPort_) {
        selectPort(selectedPort_);
    }
}

void FrmComSet::CommandOK_Click() {
    const QString chosen =
        showsTypedPort() ? portList->currentText().trimmed() : portAt(portList->currentIndex());
    const std::string& ini = ctx_.settings.settingsPath;
    if (chosen.isEmpty()) {
        // No port at all: the next operation must not open the one used before.
        ctx_.doc.ComPortNo = 0;
        ctx_.settings.portName.clear();
        accept();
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

void FrmComSet::done(int r) {
    refreshTimer.stop();
    QDialog::done(r);
}

}  // namespace halvoric
