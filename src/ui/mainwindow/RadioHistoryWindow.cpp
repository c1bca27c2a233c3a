#include "ui/mainwindow/RadioHistoryWindow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "engine/document/context.h"
#include "engine/text/history_texts.h"
#include "ui/common/WindowHelpers.h"

namespace halvoric {

namespace {

QString OperationText(const std::string& op, int lang) {
    if (op == "read") {
        return q(texts::TxtHistoryRead(lang));
    }
    if (op == "write") {
        return q(texts::TxtHistoryWrite(lang));
    }
    return QString::fromStdString(op);
}

}  // namespace

QString HistoryEntryLabel(const HistoryEntry& e, int lang) {
    return QStringLiteral("%1 %2 %3")
        .arg(QString::fromStdString(e.date), OperationText(e.operation, lang),
             QString::fromStdString(e.model));
}

RadioHistoryWindow::RadioHistoryWindow(Context& ctx, const QString& folder, QWidget* parent)
    : QDialog(parent), ctx_(ctx), history_(folder.toStdString()) {
    setObjectName("RadioHistoryWindow");
    entryList_ = new QTreeWidget;
    entryList_->setObjectName("entryList");
    entryList_->setRootIsDecorated(false);
    entryList_->setSelectionMode(QAbstractItemView::SingleSelection);
    entryList_->setColumnCount(5);
    entryList_->header()->setStretchLastSection(true);
    emptyNote_ = new QLabel;
    emptyNote_->setObjectName("emptyNote");
    keepHistory_ = new QCheckBox;
    keepHistory_->setObjectName("keepHistory");
    keepHistory_->setChecked(ReadHistorySettings(ctx_.settings.settingsPath).enabled);

    auto* buttons = new QDialogButtonBox;
    openButton_ = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    openButton_->setObjectName("openButton");
    compareButton_ = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    compareButton_->setObjectName("compareButton");
    closeButton_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    closeButton_->setObjectName("closeButton");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(entryList_, 1);
    layout->addWidget(emptyNote_);
    layout->addWidget(keepHistory_);
    layout->addWidget(buttons);

    connect(keepHistory_, &QCheckBox::toggled, this, &RadioHistoryWindow::onKeepToggled);
    connect(openButton_, &QPushButton::clicked, this, &RadioHistoryWindow::onOpenClicked);
    connect(compareButton_, &QPushButton::clicked, this, &RadioHistoryWindow::onCompareClicked);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(entryList_, &QTreeWidget::itemSelectionChanged, this,
            &RadioHistoryWindow::updateButtons);
    connect(entryList_, &QTreeWidget::itemDoubleClicked, this, &RadioHistoryWindow::onOpenClicked);

    applyTexts();
    reload();
    resize(730, 400);
}

void RadioHistoryWindow::applyTexts() {
    const int lang = ctx_.lang();
    setWindowTitle(q(texts::TxtHistoryCaption(lang)));
    entryList_->setHeaderLabels(
        {q(texts::TxtHistoryDate(lang)), q(texts::TxtHistoryOperation(lang)),
         q(texts::TxtHistoryModel(lang)), q(texts::TxtHistoryFirmware(lang)),
         q(texts::TxtHistoryGroups(lang))});
    emptyNote_->setText(q(texts::TxtHistoryEmpty(lang)));
    keepHistory_->setText(q(texts::TxtHistoryKeep(lang)));
    openButton_->setText(q(texts::TxtHistoryOpen(lang)));
    compareButton_->setText(q(texts::TxtHistoryCompare(lang)));
    closeButton_->setText(q(texts::TxtHistoryClose(lang)));
}

void RadioHistoryWindow::reload() {
    const int lang = ctx_.lang();
    entries_ = history_.entries();
    entryList_->clear();
    for (const HistoryEntry& e : entries_) {
        auto* item = new QTreeWidgetItem(
            entryList_, {QString::fromStdString(e.date), OperationText(e.operation, lang),
                         QString::fromStdString(e.model), QString::fromStdString(e.firmware),
                         QString::fromStdString(e.groups)});
        item->setToolTip(0, QString::fromStdString(history_.dataPath(e)));
    }
    for (int c = 0; c < entryList_->columnCount() - 1; ++c) {
        entryList_->resizeColumnToContents(c);
    }
    if (!entries_.empty()) {
        entryList_->setCurrentItem(entryList_->topLevelItem(0));
    }
    emptyNote_->setVisible(entries_.empty());
    updateButtons();
}

const HistoryEntry* RadioHistoryWindow::selectedEntry() const {
    const int row = entryList_->indexOfTopLevelItem(entryList_->currentItem());
    return row >= 0 && row < static_cast<int>(entries_.size())
               ? &entries_[static_cast<std::size_t>(row)]
               : nullptr;
}

void RadioHistoryWindow::updateButtons() {
    const bool chosen = selectedEntry() != nullptr;
    openButton_->setEnabled(chosen);
    compareButton_->setEnabled(chosen);
}

void RadioHistoryWindow::onKeepToggled(bool on) {
    WriteHistoryEnabled(ctx_.settings.settingsPath, on);
}

void RadioHistoryWindow::onOpenClicked() {
    if (const HistoryEntry* e = selectedEntry()) {
        const QString path = QString::fromStdString(history_.dataPath(*e));
        const QString label = HistoryEntryLabel(*e, ctx_.lang());
        accept();
        emit openRequested(path, label);
    }
}

void RadioHistoryWindow::onCompareClicked() {
    if (const HistoryEntry* e = selectedEntry()) {
        emit compareRequested(QString::fromStdString(history_.dataPath(*e)),
                              HistoryEntryLabel(*e, ctx_.lang()));
    }
}

}  // namespace halvoric
