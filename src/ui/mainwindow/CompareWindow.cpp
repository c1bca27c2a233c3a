#include "ui/mainwindow/CompareWindow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/document/context.h"
#include "engine/text/history_texts.h"
#include "ui/common/WindowHelpers.h"

namespace halvoric {

namespace {

constexpr int kIndexRole = Qt::UserRole;

bool NamesAChannel(const FieldPlace& p) {
    switch (p.area) {
        case FieldArea::Channel:
        case FieldArea::EmergencyChannel:
        case FieldArea::GroupCount:
        case FieldArea::GroupSetting:
            return true;
        default:
            return false;
    }
}

}  // namespace

CompareWindow::CompareWindow(Context& ctx, const Document& other, const QString& label,
                             QWidget* parent)
    : QDialog(parent), ctx_(ctx), label_(label) {
    setObjectName("CompareWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    other_.RadioData = other.RadioData;
    other_.ChannelData = other.ChannelData;

    heading_ = new QLabel;
    heading_->setObjectName("heading");
    heading_->setWordWrap(true);
    differenceList_ = new QListWidget;
    differenceList_->setObjectName("differenceList");
    countLabel_ = new QLabel;
    countLabel_->setObjectName("countLabel");
    closeButton_ = new QPushButton;
    closeButton_->setObjectName("closeButton");

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(countLabel_, 1);
    bottom->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(differenceList_, 1);
    layout->addLayout(bottom);

    connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);
    connect(differenceList_, &QListWidget::itemDoubleClicked, this,
            &CompareWindow::onLineActivated);
    refresh();
    resize(600, 400);
}

void CompareWindow::refresh() {
    const int lang = ctx_.lang();
    setWindowTitle(q(texts::TxtCompareCaption(lang)));
    heading_->setText(q(FillArgs(texts::TxtCompareHeading(lang), {label_.toStdString()})));
    closeButton_->setText(q(texts::TxtHistoryClose(lang)));
    differences_ = FindDifferences(other_, ctx_.doc, lang);
    differenceList_->clear();
    for (std::size_t i = 0; i < differences_.size(); ++i) {
        auto* item = new QListWidgetItem(q(differences_[i].text), differenceList_);
        item->setData(kIndexRole, static_cast<int>(i));
    }
    countLabel_->setText(differences_.empty() ? q(texts::TxtCompareSame(lang))
                                              : q(FillArgs(texts::TxtCompareCount(lang),
                                                           {std::to_string(differences_.size())})));
}

void CompareWindow::changeEvent(QEvent* event) {
    // Back from editing: the list follows the document.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        refresh();
    }
    QDialog::changeEvent(event);
}

void CompareWindow::onLineActivated(QListWidgetItem* item) {
    const int i = item->data(kIndexRole).toInt();
    if (i < 0 || i >= static_cast<int>(differences_.size())) {
        return;
    }
    const FieldPlace p = differences_[static_cast<std::size_t>(i)].place;
    if (!NamesAChannel(p)) {
        return;
    }
    const bool emergency = p.area == FieldArea::EmergencyChannel;
    emit channelChosen(p.band, emergency ? kEmergencyGroup : p.group,
                       p.area == FieldArea::Channel ? p.number : 0);
}

}  // namespace halvoric
