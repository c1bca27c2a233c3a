#include "ui/progress/FrmProgress.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/document/context.h"
#include "engine/link/engine.h"
#include "engine/text/texts.h"
#include "ui/mainwindow/QtPrompter.h"
#include "ui/mainwindow/window_helpers.h"

namespace halvoric {

namespace {

QProgressBar* makeBar(QWidget* parent, const char* name, int maximum) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, maximum);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setMinimumWidth(320);
    return bar;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

// The caption label stands right-aligned just left of the value it names.
QHBoxLayout* labelPair(QLabel* caption, QLabel* value) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(caption);
    row->addSpacing(1);
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance("100%") + 4);
    row->addWidget(value);
    return row;
}

}  // namespace

FrmProgress::FrmProgress(Context& ctx, int opType, const QString& title,
                         const QString& completion, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ctx_(ctx) {
    setObjectName("FrmProgress");
    setProperty(kClosedByOperation, true);
    setWindowTitle(title);
    setModal(true);
    Label1 = makeLabel(this, "Label1", completion, Qt::AlignRight);
    Label2 = makeLabel(this, "Label2", "0%", Qt::AlignLeft);
    ProgressBar1 = makeBar(this, "ProgressBar1", 100);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(labelPair(Label1, Label2));
    layout->addWidget(ProgressBar1);
    const int lang = ctx_.lang();
    if (opType == kOpRead) {
        cancelRead_ = new QPushButton(q(texts::TxtCancel(lang)), this);
        cancelRead_->setObjectName("cancelRead");
        connect(cancelRead_, &QPushButton::clicked, this, &FrmProgress::readCancelled);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(cancelRead_);
        layout->addLayout(buttons);
    } else {
        writeNote_ = makeLabel(this, "writeNote", q(texts::TxtWriteNote(lang)), Qt::AlignLeft);
        writeNote_->setWordWrap(true);
        layout->addWidget(writeNote_);
    }
    setFixedSize(sizeHint());
}

void FrmProgress::SetProgressValue(int value) {
    if (value < ProgressBar1->minimum() || value > ProgressBar1->maximum()) {
        ctx_.prompter->show(std::string(texts::MsgSetProgressValueError));
        return;
    }
    ProgressBar1->setValue(value);
}

void FrmProgress::showPercent(int percent, const QString& label) {
    SetProgressValue(percent);
    Label2->setText(label);
}

void FrmProgress::closeByOperation() {
    closing_ = true;
    close();
}

void FrmProgress::closeEvent(QCloseEvent* e) {
    if (closing_) {
        e->accept();
    } else {
        e->ignore();
    }
}

void FrmProgress::reject() {
    // Escape cancels a read as its button does; the operation closes the
    // window. A write goes on.
    if (closing_) {
        QDialog::reject();
    } else if (cancelRead_ != nullptr) {
        emit readCancelled();
    }
}

frmMProgress::frmMProgress(const QString& title, const QString& completion,
                           const QString& writing, int radioCount, QWidget* parent)
    : QDialog(parent) {
    setObjectName("frmMProgress");
    setProperty(kClosedByOperation, true);
    setWindowTitle(title);
    setModal(true);
    Label1 = makeLabel(this, "Label1", completion, Qt::AlignRight);
    Label2 = makeLabel(this, "Label2", "0%", Qt::AlignLeft);
    Label4 = makeLabel(this, "Label4", writing, Qt::AlignRight);
    Label3 = makeLabel(this, "Label3", "1", Qt::AlignLeft);
    ProgressBar1 = makeBar(this, "ProgressBar1", 100);
    ProgressBar2 = makeBar(this, "ProgressBar2", std::max(1, radioCount));
    ProgressBar2->setValue(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(labelPair(Label1, Label2));
    layout->addWidget(ProgressBar1);
    layout->addSpacing(8);
    layout->addLayout(labelPair(Label4, Label3));
    layout->addWidget(ProgressBar2);
    setFixedSize(sizeHint());
}

void frmMProgress::showPercent(int percent, const QString& label) {
    ProgressBar1->setValue(std::clamp(percent, 0, 100));
    Label2->setText(label);
}

void frmMProgress::setRadio(int value, int count) {
    ProgressBar2->setMaximum(std::max(1, count));
    ProgressBar2->setValue(std::clamp(value, 0, ProgressBar2->maximum()));
    Label3->setText(QString::number(value));
}


}  // namespace halvoric
