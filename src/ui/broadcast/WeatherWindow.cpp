#include "ui/broadcast/WeatherWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "engine/document/context.h"
#include "engine/document/helpers.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/weather_rules.h"
#include "engine/text/captions.h"
#include "engine/text/texts.h"
#include "ui/channels/combo_lists.h"
#include "ui/channels/edit_context_menu.h"

namespace halvoric {

using namespace chinfo;

namespace {


constexpr int kVisibleRows = 16;


bool isEnterKey(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

QComboBox* makeCellList(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(false);
    list->hide();
    return list;
}

}  // namespace

WeatherWindow::WeatherWindow(Context& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("WeatherWindow"));
    EventsEnabled = false;
    EditRow = 0;
    EditCol = 0;
    buildControls();
    try {
        InitGrid();
        ApplyTexts();
        ShowAll();
        open_ = true;
    } catch (const std::exception&) {
        reportError("FrmTVCH_Form_Load");
    }
    EventsEnabled = true;
    WatchEdits(this, ctx_, [this] {
        return EditRow >= 1 && EditCol >= 1 ? QString::number(EditRow) : QString();
    });
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

bool WeatherWindow::refreshFromDocument() {
    EventsOff off(EventsEnabled);
    for (QWidget* editor : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(onOffEditor_),
                            static_cast<QWidget*>(bandwidthEditor_)}) {
        editor->hide();
    }
    FillValidChannelList();
    ShowAll();
    layoutGrid();
    return true;
}

WeatherWindow::~WeatherWindow() {
    StopWatchingEdits(this);
    if (open_) {
        RestoreWindowProc(Text1);
    }
}

void WeatherWindow::buildControls() {
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->setMinimumWidth(px(1335));
    Combo1->setMaxVisibleItems(16);

    MSFlexGrid1 = new QTableWidget(kGridRows, 4, this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    Text1 = new QLineEdit(MSFlexGrid1->viewport());
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->hide();
    Text1->setAlignment(Qt::AlignCenter);
    MakeNumberBox(Text1);
    onOffEditor_ = makeCellList(MSFlexGrid1->viewport(), "onOffEditor");
    bandwidthEditor_ = makeCellList(MSFlexGrid1->viewport(), "bandwidthEditor");

    CommandClose = new QPushButton(this);
    CommandClose->setObjectName(QStringLiteral("CommandClose"));
    CommandClose->setMinimumWidth(px(1095));

    auto* currentLine = new QHBoxLayout();
    currentLine->setSpacing(px(100));
    currentLine->addStretch(1);
    currentLine->addWidget(Label1);
    currentLine->addWidget(Combo1);
    auto* closeLine = new QHBoxLayout();
    closeLine->addStretch(1);
    closeLine->addWidget(CommandClose);
    closeLine->addStretch(1);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(px(360), px(360), px(360), px(240));
    top->addLayout(currentLine);
    top->addSpacing(px(100));
    top->addWidget(MSFlexGrid1, 1, Qt::AlignHCenter);
    top->addSpacing(px(100));
    top->addLayout(closeLine);

    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(onOffEditor_, &QComboBox::activated, this, [this] { onOnOffPicked(); });
    connect(bandwidthEditor_, &QComboBox::activated, this, [this] { onBandwidthPicked(); });
    connect(CommandClose, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            sub->close();
        } else {
            close();
        }
    });
    Combo1->installEventFilter(this);
    Text1->installEventFilter(this);
    MSFlexGrid1->installEventFilter(this);
    MSFlexGrid1->viewport()->installEventFilter(this);
    MSFlexGrid1->horizontalHeader()->viewport()->installEventFilter(this);

    setTabOrder(Combo1, MSFlexGrid1);
    setTabOrder(MSFlexGrid1, CommandClose);
}

void WeatherWindow::reportError(const char* routine) {
    if (ctx_.prompter != nullptr) {
        ctx_.prompter->show(routine);
    }
}

void WeatherWindow::InitGrid() {
    FillValidChannelList();
    QTableWidget* grid = MSFlexGrid1;
    SetUpFlexGrid(grid);
    const QBrush fixed = palette().button();
    for (int row = 0; row < kGridRows; ++row) {
        for (int col = 0; col < 4; ++col) {
            auto* item = new QTableWidgetItem();
            item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grid->setItem(row, col, item);
        }
        // Column 0 is the fixed column: the channel numbers.
        QTableWidgetItem* number = grid->item(row, 0);
        number->setFlags(Qt::ItemIsEnabled);
        number->setBackground(fixed);
        number->setText(QString::number(row + 1));
    }
    grid->setCurrentCell(0, 1);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
        MSFlexGrid1->setCurrentCell(row, col);
        MSFlexGrid1_DblClick();
    });
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        for (QWidget* editor : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(onOffEditor_),
                                static_cast<QWidget*>(bandwidthEditor_)}) {
            if (!editor->isHidden()) {
                placeEditor(editor);
            }
        }
    });

    const int lang = ctx_.lang();
    FillList(onOffEditor_, WxOnOffList(lang));
    FillList(bandwidthEditor_, WxBandwidthList(lang));
}

void WeatherWindow::FillValidChannelList() {
    FillList(Combo1, WxChannelList(ctx_.doc.RadioData));
}

void WeatherWindow::ApplyTexts() {
    const int lang = ctx_.lang();
    setWindowTitle(q(texts::TxtTVCH_Caption(lang)));
    Label1->setText(q(texts::TxtTVCH_Label1(lang)));
    MSFlexGrid1->setHorizontalHeaderLabels(
        {q(texts::TxtTVCH_GridCol0(lang)), q(texts::TxtTVCH_GridCol1(lang)),
         q(texts::TxtTVCH_GridCol2(lang)), q(texts::TxtTVCH_GridCol3(lang))});
    layoutGrid();
    WidgetCaptions captions(this);
    SetCloseAndHelpCaptions(captions, lang);
}

// Header and sixteen rows; the design's widths, grown to what the font needs.
void WeatherWindow::layoutGrid() {
    QTableWidget* grid = MSFlexGrid1;
    const QFontMetrics fm(grid->font());
    const int pad = fm.horizontalAdvance(QLatin1Char('0')) * 2;
    const auto fits = [&](int twips, const QStringList& texts) {
        int width = px(twips);
        for (const QString& t : texts) {
            width = std::max(width, fm.horizontalAdvance(t) + pad);
        }
        return width;
    };
    const auto header = [&](int col) { return grid->horizontalHeaderItem(col)->text(); };
    const int col0 = fits(700, {header(0), QStringLiteral("32")});
    const int lang = ctx_.lang();
    // A stored value the lists have no entry for shows whole.
    QStringList onOff{header(2), q(texts::TxtOff(lang)), q(texts::TxtOn(lang))};
    QStringList bandwidth{header(3), q(texts::TxtTVCH_Narrow(lang)), q(texts::TxtTVCH_Wide(lang))};
    for (int n = 1; n <= kGridRows; ++n) {
        if (ctx_.doc.RadioData.wx(n).Used == 1) {
            onOff << QString::fromStdString(cellText(n, 2));
            bandwidth << QString::fromStdString(cellText(n, 3));
        }
    }
    // Frequency and bandwidth are equally wide, as designed; the frequency
    // leaves room for the editor's frame around "000.00000".
    const int col1 =
        std::max(fits(1200, {header(1), QStringLiteral("0000.000000")}), fits(1200, bandwidth));
    const int col3 = col1;
    // The OFF/ON editor opens over its cell, arrow and all.
    const int col2 = std::max(fits(900, onOff), onOffEditor_->sizeHint().width());
    grid->setColumnWidth(0, col0);
    grid->setColumnWidth(1, col1);
    grid->setColumnWidth(2, col2);
    grid->setColumnWidth(3, col3);
    const int rowHeight = std::max(px(270), fm.height() + 6);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    const int headerHeight = std::max(px(510), fm.height() * 2);
    grid->horizontalHeader()->setFixedHeight(headerHeight);
    const int frame = grid->frameWidth() * 2;
    grid->setFixedHeight(headerHeight + rowHeight * kVisibleRows + frame);
    grid->setFixedWidth(col0 + col1 + col2 + col3 + grid->verticalScrollBar()->sizeHint().width() +
                        frame);
}

void WeatherWindow::ShowAll() {
    {
        EventsOff off(EventsEnabled);
        SelectListText(Combo1, std::to_string(ctx_.doc.RadioData.Opt.CurWxCh + 1));
    }
    for (int n = 1; n <= kGridRows; ++n) {
        ShowRow(n);
    }
}

void WeatherWindow::ShowRow(int n) {
    if (n < 1 || n > kGridRows) {
        return;
    }
    const WxChRec& wx = ctx_.doc.RadioData.wx(n);
    if (wx.Used == 1) {
        MSFlexGrid1->item(n - 1, 1)->setText(q(FormatWxFreq(wx.FreqMHz)));
        for (int col : {2, 3}) {
            MSFlexGrid1->item(n - 1, col)->setText(QString::fromStdString(cellText(n, col)));
        }
        return;
    }
    for (int col : {1, 2, 3}) {
        MSFlexGrid1->item(n - 1, col)->setText(QString());
    }
}

QComboBox* WeatherWindow::cellList(int col) const {
    return col == 2 ? onOffEditor_ : bandwidthEditor_;
}

int16_t WeatherWindow::cellValue(int n, int col) const {
    const WxChRec& wx = ctx_.doc.RadioData.wx(n);
    return col == 2 ? wx.OnOff : wx.Wide;
}

std::string WeatherWindow::cellText(int n, int col) const {
    const std::vector<std::string> entries = ListOf(cellList(col));
    const int16_t value = cellValue(n, col);
    return value >= 0 && value < static_cast<int>(entries.size())
               ? entries[static_cast<std::size_t>(value)]
               : StoredListEntry(std::to_string(value), ctx_.lang());
}

void WeatherWindow::placeEditor(QWidget* editor) {
    const QRect cell = MSFlexGrid1->visualRect(MSFlexGrid1->model()->index(EditRow - 1, EditCol));
    const int height =
        editor == Text1 ? cell.height() : std::max(cell.height(), editor->sizeHint().height());
    editor->setGeometry(cell.x(), cell.y(), cell.width(), height);
}

void WeatherWindow::MSFlexGrid1_DblClick() {
    try {
        const int row = MSFlexGrid1->currentRow() + 1;
        const int col = MSFlexGrid1->currentColumn();
        if (row < 1 || col < 1) {
            return;
        }
        EditRow = row;
        EditCol = col;
        const QString text = MSFlexGrid1->item(row - 1, col)->text();
        if (col == 1) {
            placeEditor(Text1);
            Text1->show();
            Text1->raise();
            Text1->setText(text);
            Text1->setFocus(Qt::OtherFocusReason);
            if (!text.isEmpty()) {
                Text1->selectAll();
            }
            return;
        }
        QComboBox* list = cellList(col);
        placeEditor(list);
        list->show();
        list->raise();
        {
            EventsOff off(EventsEnabled);
            // A channel in use starts on its value; an empty row on the first entry.
            if (ctx_.doc.RadioData.wx(row).Used == 1) {
                const int16_t value = cellValue(row, col);
                ShowListPosition(list, value, cellText(row, col));
            } else {
                SelectListIndex(list, 0);
            }
        }
        list->setFocus(Qt::OtherFocusReason);
    } catch (const std::exception&) {
        reportError("FrmTVCH_MSFlexGrid1_DblClick");
    }
}

void WeatherWindow::Save_TVChannel() {
    if (committing_ || EditRow < 1 || EditCol < 1) {
        return;
    }
    committing_ = true;
    try {
        RadioDataRec& rd = ctx_.doc.RadioData;
        WxChRec& wx = rd.wx(EditRow);
        if (EditCol == 1 && !Text1->isHidden()) {
            const std::string shown = CommitWxFreq(rd, EditRow, Text1->text().toStdString(),
                                                   Combo1->currentText().toStdString());
            ShowRow(EditRow);
            FillValidChannelList();
            SelectListText(Combo1, shown);
        } else if (EditCol == 2 && !onOffEditor_->isHidden()) {
            if (TakeUserPick(onOffEditor_)) {
                wx.OnOff = static_cast<int16_t>(std::max(onOffEditor_->currentIndex(), 0));
            }
            ShowRow(EditRow);
        } else if (EditCol == 3 && !bandwidthEditor_->isHidden()) {
            if (TakeUserPick(bandwidthEditor_)) {
                wx.Wide = static_cast<int16_t>(std::max(bandwidthEditor_->currentIndex(), 0));
            }
            ShowRow(EditRow);
        }
        // The grid takes the keyboard back from an editor that had it.
        for (QWidget* editor : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(onOffEditor_),
                                static_cast<QWidget*>(bandwidthEditor_)}) {
            if (editor->hasFocus()) {
                MSFlexGrid1->setFocus(Qt::OtherFocusReason);
            }
            editor->hide();
        }
        ReportEdit(ctx_.doc, windowTitle().toStdString() + " " + std::to_string(EditRow),
                   "WeatherWindow.Text1 " + std::to_string(EditRow));
    } catch (const std::exception&) {
        reportError("FrmTVCH_Save_TVChannel");
    }
    committing_ = false;
}

void WeatherWindow::Combo1_Click() {
    if (EventsEnabled && Combo1->currentIndex() >= 0) {
        PickCurrentWxCh(ctx_.doc.RadioData, Combo1->currentText().toStdString());
    }
}

void WeatherWindow::onOnOffPicked() {
    if (EventsEnabled) {
        Save_TVChannel();
    }
}

void WeatherWindow::onBandwidthPicked() {
    if (EventsEnabled) {
        Save_TVChannel();
    }
}

bool WeatherWindow::Text1_KeyPress(QKeyEvent* e) {
    if (isEnterKey(e)) {
        Save_TVChannel();
        return true;
    }
    return NumberBoxRefusesKey(e);
}

void WeatherWindow::closeEvent(QCloseEvent* event) {
    Save_TVChannel();
    QWidget::closeEvent(event);
}

bool WeatherWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == Text1) {
        if (type == QEvent::KeyPress) {
            return Text1_KeyPress(static_cast<QKeyEvent*>(event));
        }
        return IsSelectionPaste(event);
    }
    if (watched == Combo1 && type == QEvent::FocusIn) {
        Save_TVChannel();
        return false;
    }
    const bool onGrid = watched == MSFlexGrid1->viewport() ||
                        watched == MSFlexGrid1->horizontalHeader()->viewport();
    if (onGrid && type == QEvent::MouseButtonPress) {
        Save_TVChannel();
        return false;
    }
    if (watched == MSFlexGrid1 && type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnterKey(key) || key->key() == Qt::Key_F2) {
            MSFlexGrid1_DblClick();
            return true;
        }
        // Typing in the grid neither starts an edit nor jumps to a matching row.
        if (!key->text().isEmpty() && key->text().front().isPrint()) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace halvoric
