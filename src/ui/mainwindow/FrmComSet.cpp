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
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Combo1->setMinimumWidth(140);
    // A device the system does not list (a pseudo-terminal, a by-id link) can
    // be typed; it is kept by name as a listed one is.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    CommandOK = new QPushButton(this);
    CommandOK->setObjectName("CommandOK");
    CommandOK->setDefault(true);
    CommandCancel = new QPushButton(this);
    CommandCancel->setObjectName("CommandCancel");
    ReShowComPortTimer.setObjectName("ReShowComPortTimer");
    ReShowComPortTimer.setInterval(1000);

    LayOutSelectorWindow(this, Label1, Combo1, CommandOK, CommandCancel);

    const int lang = ctx_.lang();
    setWindowTitle(QString::fromStdString(texts::TxtCommPort.str(lang)));
    Label1->setText(QString::fromStdString(texts::TxtPortLabel.str(lang)));
    WidgetCaptions captions(this);
    SetOkCancelCaptions(captions, lang);

    // Where ports have no numbers and none was chosen, the port the program would use.
    const QString current = QString::fromStdString(CurrentPortName(ctx_, lister_));
    if (ListSerialPorts().isEmpty()) {
        selectPort(QString());
    } else {
        selectPort(current);
    }

    connect(Combo1, &QComboBox::currentIndexChanged, this,
            [this](int i) { selectedPort_ = portAt(i); });
    connect(Combo1, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // Text that is an entry chooses it; any other text is a device path.
        if (const int i = Combo1->findText(text, Qt::MatchExactly); i >= 0) {
            Combo1->setCurrentIndex(i);
            selectedPort_ = portAt(i);
        } else {
            selectedPort_ = text.trimmed();
        }
    });
    connect(&ReShowComPortTimer, &QTimer::timeout, this, &FrmComSet::ReShowComPortTimer_Timer);
    connect(CommandOK, &QPushButton::clicked, this, &FrmComSet::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
    ReShowComPortTimer.start();
}

QString FrmComSet::ListSerialPorts() {
    const QSignalBlocker block(Combo1);
    Combo1->clear();
    for (const std::string& name : lister_()) {
        insertPort(Combo1->count(), QString::fromStdString(name));
    }
    return portAt(0);
}

// The entry reads as the cable is known; its data is the name that is stored.
void FrmComSet::insertPort(int at, const QString& name) {
    const std::string label = describe_
                                  ? PortLabel(name.toStdString(), describe_(name.toStdString()))
                                  : name.toStdString();
    Combo1->insertItem(at, QString::fromStdString(label), name);
}

QString FrmComSet::portAt(int i) const {
    return i < 0 || i >= Combo1->count() ? QString() : Combo1->itemData(i).toString();
}

bool FrmComSet::showsTypedPort() const {
    const int i = Combo1->currentIndex();
    return !Combo1->currentText().isEmpty() && (i < 0 || Combo1->currentText() != Combo1->itemText(i));
}

void FrmComSet::selectPort(const QString& want) {
    const QSignalBlocker block(Combo1);
    if (want.startsWith('/') && Combo1->findData(want, Qt::UserRole, Qt::MatchExactly) < 0) {
        // A device path kept from before, not among the listed ports.
        Combo1->setCurrentIndex(-1);
        Combo1->setEditText(want);
        selectedPort_ = want;
        return;
    }
    if (Combo1->count() == 0) {
        Combo1->setCurrentIndex(-1);
        selectedPort_.clear();
        return;
    }
    int i = want.isEmpty() ? -1 : Combo1->findData(want, Qt::UserRole, Qt::MatchExactly);
    Combo1->setCurrentIndex(i < 0 ? 0 : i);
    selectedPort_ = portAt(Combo1->currentIndex());
}

void FrmComSet::ReShowComPortTimer_Timer() {
    std::vector<QString> now;
    for (const std::string& name : lister_()) {
        now.push_back(QString::fromStdString(name));
    }
    // Rebuilding the list under an open drop-down would move the keyboard
    // highlight back to the top: only what changed is touched, in place. A
    // device path being typed stays as it is.
    const bool typed = showsTypedPort();
    const QString text = Combo1->currentText();
    const QSignalBlocker block(Combo1);
    for (int i = Combo1->count() - 1; i >= 0; --i) {
        if (std::find(now.begin(), now.end(), portAt(i)) == now.end()) {
            Combo1->removeItem(i);
        }
    }
    for (int i = 0; i < static_cast<int>(now.size()); ++i) {
        const QString& name = now[static_cast<std::size_t>(i)];
        if (portAt(i) == name) {
            continue;
        }
        if (const int at = Combo1->findData(name, Qt::UserRole, Qt::MatchExactly); at >= 0) {
            Combo1->removeItem(at);
        }
        insertPort(i, name);
    }
    if (typed) {
        if (Combo1->currentText() != text) {
            Combo1->setEditText(text);
        }
        return;
    }
    if (Combo1->currentIndex() < 0 || portAt(Combo1->currentIndex()) != selectedPort_) {
        selectPort(selectedPort_);
    }
}

void FrmComSet::CommandOK_Click() {
    const QString chosen =
        showsTypedPort() ? Combo1->currentText().trimmed() : portAt(Combo1->currentIndex());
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
    ReShowComPortTimer.stop();
    QDialog::done(r);
}

}  // namespace halvoric
