#include "ui/weather/WeatherWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/document/context.h"
#include "engine/rules/edit_journal.h"
#include "engine/rules/edits.h"
#include "engine/rules/weather_rules.h"
#include "engine/text/texts.h"
#include "ui/common/CellGridView.h"
#include "ui/common/ComboLists.h"
#include "ui/weather/WeatherDelegate.h"
#include "ui/weather/WeatherTableModel.h"

namespace halvoric {

namespace {

constexpr int kVisibleRows = 16;

}  // namespace

WeatherWindow::WeatherWindow(Context& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("WeatherWindow"));
    buildControls();
    applyTexts();
    showCurrentChannel();
    rememberShown();
    channelGrid_->setFocus(Qt::OtherFocusReason);
}

WeatherWindow::~WeatherWindow() {
    DisconnectControls(this);
}

void WeatherWindow::buildControls() {
    model_ = new WeatherTableModel(ctx_, this);
    delegate_ = new WeatherDelegate(ctx_, *model_, this);

    currentChannelLabel_ = new QLabel(this);
    currentChannelLabel_->setObjectName(QStringLiteral("currentChannelLabel"));
    currentChannel_ = new QComboBox(this);
    currentChannel_->setObjectName(QStringLiteral("currentChannel"));
    currentChannel_->setEditable(false);
    currentChannel_->setMaxVisibleItems(16);
    currentChannel_->setMinimumContentsLength(6);
    currentChannelLabel_->setBuddy(currentChannel_);

    channelGrid_ = new CellGridView(this);
    channelGrid_->setObjectName(QStringLiteral("channelGrid"));
    channelGrid_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                  QAbstractItemView::EditKeyPressed);
    channelGrid_->setModel(model_);
    channelGrid_->setItemDelegate(delegate_);

    closeButton_ = new QPushButton(this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));

    auto* currentLine = new QHBoxLayout();
    currentLine->addStretch(1);
    currentLine->addWidget(currentChannelLabel_);
    currentLine->addWidget(currentChannel_);
    auto* closeLine = new QHBoxLayout();
    closeLine->addStretch(1);
    closeLine->addWidget(closeButton_);
    closeLine->addStretch(1);
    auto* top = new QVBoxLayout(this);
    top->addLayout(currentLine);
    top->addWidget(channelGrid_, 1, Qt::AlignHCenter);
    top->addLayout(closeLine);

    connect(currentChannel_, &QComboBox::activated, this, &WeatherWindow::onCurrentChannelPicked);
    connect(model_, &WeatherTableModel::cellEdited, this, &WeatherWindow::onCellEdited);
    connect(closeButton_, &QPushButton::clicked, this, [this] { CloseEditorWindow(this); });
    // The focus going to the current-channel list puts in a pending edit.
    currentChannel_->installEventFilter(this);

    setTabOrder(currentChannel_, channelGrid_);
    setTabOrder(channelGrid_, closeButton_);
}

bool WeatherWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == currentChannel_ && event->type() == QEvent::FocusIn) {
        commitPendingEdit();
    }
    return QWidget::eventFilter(watched, event);
}

void WeatherWindow::applyTexts() {
    const int lang = ctx_.lang();
    setWindowTitle(q(texts::TxtWeather_Caption(lang)));
    currentChannelLabel_->setText(q(texts::TxtWeather_CurrentChannel(lang)));
    channelGrid_->setRowHeaderTitle(q(texts::TxtWeather_GridCol0(lang)));
    model_->refresh();
    layoutGrid();
    closeButton_->setText(q(texts::TxtClose(lang)));
}

// Header and sixteen rows; every column as wide as its header and texts need.
void WeatherWindow::layoutGrid() {
    const QFontMetrics fm(channelGrid_->font());
    const int pad = fm.horizontalAdvance(QLatin1Char('0')) * 2;
    const auto fits = [&](int column, QStringList texts) {
        texts << model_->headerData(column, Qt::Horizontal).toString();
        for (int row = 0; row < model_->rowCount(); ++row) {
            texts << model_->index(row, column).data().toString();
        }
        int width = 0;
        for (const QString& t : texts) {
            width = std::max(width, fm.horizontalAdvance(t) + pad);
        }
        return width;
    };
    using Col = WeatherTableModel::Column;
    const int number = channelGrid_->fitRowHeader(pad);
    // The frequency leaves room for the editor's frame around "000.00000".
    const int frequency = fits(Col::FrequencyColumn, {QStringLiteral("0000.000000")});
    // The list editors open over their cells, arrow and all.
    const int onOff = std::max(fits(Col::OnOffColumn, model_->listEntries(Col::OnOffColumn)),
                               delegate_->listEditorWidth(Col::OnOffColumn));
    const int bandwidth =
        std::max(fits(Col::BandwidthColumn, model_->listEntries(Col::BandwidthColumn)),
                 delegate_->listEditorWidth(Col::BandwidthColumn));
    const int widths[] = {std::max(frequency, bandwidth), onOff, std::max(frequency, bandwidth)};
    int total = number;
    for (int column = 0; column < Col::ColumnCount; ++column) {
        channelGrid_->setColumnWidth(column, widths[column]);
        total += widths[column];
    }
    channelGrid_->verticalHeader()->setDefaultSectionSize(fm.height() + 6);
    channelGrid_->horizontalHeader()->setFixedHeight(fm.height() * 2);
    channelGrid_->setFixedHeight(channelGrid_->heightForRows(kVisibleRows));
    channelGrid_->setFixedWidth(total + channelGrid_->verticalScrollBar()->sizeHint().width() +
                                channelGrid_->frameWidth() * 2);
}

void WeatherWindow::showCurrentChannel() {
    const RadioDataRec& rd = ctx_.doc.RadioData;
    FillList(currentChannel_, WeatherChannelList(rd));
    const QSignalBlocker block(currentChannel_);
    currentChannel_->setCurrentIndex(currentChannel_->findData(q(ShownCurrentWeatherChannel(rd))));
}

void WeatherWindow::rememberShown() {
    for (int n = 1; n <= kWeatherChannels; ++n) {
        shown_[static_cast<std::size_t>(n - 1)] = ctx_.doc.RadioData.weather(n);
    }
}

void WeatherWindow::onCurrentChannelPicked() {
    const std::string picked = PickedValue(currentChannel_);
    if (!picked.empty()) {
        ApplyEdit(ctx_, [&](Document& doc) { return SetCurrentWeatherChannel(doc, picked); });
    }
}

void WeatherWindow::onCellEdited(int /*channel*/, int column) {
    if (column == WeatherTableModel::FrequencyColumn) {
        // The rules have stored what the refreshed list shows.
        showCurrentChannel();
    }
    rememberShown();
}

void WeatherWindow::commitPendingEdit() {
    channelGrid_->commitCellEditor();
}

bool WeatherWindow::refreshFromDocument() {
    // What an open editor held belongs to the document that was replaced.
    channelGrid_->discardCellEditor();
    model_->refresh();
    showCurrentChannel();
    layoutGrid();
    // The row that undo or redo changed comes into view.
    for (int n = 1; n <= kWeatherChannels; ++n) {
        if (!(shown_[static_cast<std::size_t>(n - 1)] == ctx_.doc.RadioData.weather(n))) {
            const QModelIndex cell = model_->index(n - 1, WeatherTableModel::FrequencyColumn);
            channelGrid_->setCurrentIndex(cell);
            channelGrid_->scrollTo(cell);
            break;
        }
    }
    rememberShown();
    return true;
}

void WeatherWindow::closeEvent(QCloseEvent* event) {
    commitPendingEdit();
    QWidget::closeEvent(event);
}

}  // namespace halvoric
