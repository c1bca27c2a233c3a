#include "ui/progress/ProgressWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/document/context.h"
#include "engine/link/engine.h"
#include "engine/text/texts.h"
#include "ui/common/QtPrompter.h"
#include "ui/common/WindowHelpers.h"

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

ProgressWindow::ProgressWindow(Context& ctx, LinkOperation op, const QString& title,
                               const QString& completion, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("ProgressWindow");
    setProperty(kClosedByOperation, true);
    setWindowTitle(title);
    setModal(true);
    completionLabel_ = makeLabel(this, "completionLabel", completion, Qt::AlignRight);
    percentLabel_ = makeLabel(this, "percentLabel", "0%", Qt::AlignLeft);
    progressBar_ = makeBar(this, "progressBar", 100);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(labelPair(completionLabel_, percentLabel_));
    layout->addWidget(progressBar_);
    const int lang = ctx.lang();
    if (op == LinkOperation::Read) {
        cancelButton_ = new QPushButton(q(texts::TxtCancel(lang)), this);
        cancelButton_->setObjectName("cancelButton");
        connect(cancelButton_, &QPushButton::clicked, this, &ProgressWindow::readCancelled);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(cancelButton_);
        layout->addLayout(buttons);
    } else {
        writeNote_ = makeLabel(this, "writeNote", q(texts::TxtWriteNote(lang)), Qt::AlignLeft);
        writeNote_->setWordWrap(true);
        layout->addWidget(writeNote_);
    }
    setFixedSize(sizeHint());
}

void ProgressWindow::showPercent(int percent, const QString& label) {
    progressBar_->setValue(std::clamp(percent, 0, 100));
    percentLabel_->setText(label);
}

void ProgressWindow::closeByOperation() {
    closing_ = true;
    close();
}

void ProgressWindow::closeEvent(QCloseEvent* e) {
    if (closing_) {
        e->accept();
    } else {
        e->ignore();
    }
}

void ProgressWindow::reject() {
    // Escape cancels a read as its button does; the operation closes the
    // window. A write goes on.
    if (closing_) {
        QDialog::reject();
    } else if (cancelButton_ != nullptr) {
        emit readCancelled();
    }
}

BatchProgressWindow::BatchProgressWindow(const QString& title, const QString& completion,
                                         const QString& writing, int radioCount, QWidget* parent)
    : QDialog(parent) {
    setObjectName("BatchProgressWindow");
    setProperty(kClosedByOperation, true);
    setWindowTitle(title);
    setModal(true);
    completionLabel_ = makeLabel(this, "completionLabel", completion, Qt::AlignRight);
    percentLabel_ = makeLabel(this, "percentLabel", "0%", Qt::AlignLeft);
    writingLabel_ = makeLabel(this, "writingLabel", writing, Qt::AlignRight);
    radioNumber_ = makeLabel(this, "radioNumber", "1", Qt::AlignLeft);
    progressBar_ = makeBar(this, "progressBar", 100);
    radioBar_ = makeBar(this, "radioBar", std::max(1, radioCount));
    radioBar_->setValue(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(labelPair(completionLabel_, percentLabel_));
    layout->addWidget(progressBar_);
    layout->addSpacing(8);
    layout->addLayout(labelPair(writingLabel_, radioNumber_));
    layout->addWidget(radioBar_);
    setFixedSize(sizeHint());
}

void BatchProgressWindow::showPercent(int percent, const QString& label) {
    progressBar_->setValue(std::clamp(percent, 0, 100));
    percentLabel_->setText(label);
}

void BatchProgressWindow::setRadio(int value, int count) {
    radioBar_->setMaximum(std::max(1, count));
    radioBar_->setValue(std::clamp(value, 0, radioBar_->maximum()));
    radioNumber_->setText(QString::number(value));
}

}  // namespace halvoric
