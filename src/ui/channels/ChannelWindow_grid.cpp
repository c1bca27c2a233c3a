// The channel grid of the channel window: filling it from the document, the
// in-place frequency editor, Enter navigation and the detail frame.

#include <algorithm>
#include <exception>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>

#include "engine/document/context.h"
#include "engine/document/helpers.h"
#include "engine/text/texts.h"
#include "ui/channels/combo_lists.h"
#include "ui/channels/ChannelWindow.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"

namespace halvoric {

using namespace chinfo;

namespace {

constexpr int kHeaderTwips = 510;
constexpr int kRowTwips = 270;
constexpr int kVisibleRows = 16;

bool isEnterKey(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

}  // namespace

void ChannelWindow::InitShowGrid() {
    try {
        QTableWidget* grid = MSFlexGrid1;
        SetUpFlexGrid(grid);
        for (int row = 1; row <= kGridRows; ++row) {
            for (int col = 0; col < 2; ++col) {
                auto* item = new QTableWidgetItem();
                // The number column looks and acts like a header: never selected.
                item->setFlags(col == 0 ? Qt::ItemIsEnabled
                                        : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                if (col == 0) {
                    item->setBackground(grid->palette().brush(QPalette::Button));
                }
                item->setTextAlignment(Qt::AlignCenter);
                grid->setItem(row - 1, col, item);
            }
            grid->item(row - 1, 0)->setText(QString::number(row));
        }
        connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int column, int,
                                                                       int) {
            // Column 0 is the fixed column of channel numbers, never the current cell.
            if (row >= 0 && column == 0) {
                MSFlexGrid1->setCurrentCell(row, 1);
                return;
            }
            ShowChIfoDataOther();
        });
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
            if (column > 0) {
                setWindowTitle(
                    QString::fromUtf8(texts::TxtChInfo_Caption(ctx_.lang()).data()));
                EnterGridEdit();
            }
        });
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            if (isEditing()) {
                placeEditor();
            }
        });
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);

        Text1->hide();
        Text1->setAlignment(Qt::AlignCenter);
        Text1->installEventFilter(this);
        Frame2->hide();
        layoutGridHeight();
    } catch (const std::exception&) {
        reportError("frmCommChInfo_InitShowGridError");
    }
}

// Header plus sixteen channel rows; sizes follow the design but grow with the font.
void ChannelWindow::layoutGridHeight() {
    QTableWidget* grid = MSFlexGrid1;
    const QFontMetrics fm(grid->font());
    const int rowHeight = std::max(px(kRowTwips), fm.height() + 4);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    QHeaderView* header = grid->horizontalHeader();
    const int headerHeight = std::max(px(kHeaderTwips), fm.height() * 2);
    header->setFixedHeight(headerHeight);
    const int pad = fm.horizontalAdvance(QLatin1Char('0')) * 2;
    const int col0 = std::max(
        {px(500), fm.horizontalAdvance(grid->horizontalHeaderItem(0) != nullptr
                                           ? grid->horizontalHeaderItem(0)->text()
                                           : QString()) +
                      pad,
         fm.horizontalAdvance(QStringLiteral("40")) + pad});
    const int col1 = std::max(px(1260), fm.horizontalAdvance(QStringLiteral("00.0000")) + pad);
    grid->setColumnWidth(0, col0);
    grid->setColumnWidth(1, col1);
    const int frame = grid->frameWidth() * 2;
    // Sixteen rows at least; a larger (maximised) window shows more.
    grid->setMinimumHeight(headerHeight + rowHeight * kVisibleRows + frame);
    grid->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    grid->setFixedWidth(col0 + col1 + grid->verticalScrollBar()->sizeHint().width() + frame);
}

int ChannelWindow::currentRow() const {
    return MSFlexGrid1->currentRow() + 1;
}

void ChannelWindow::setCurrentRow(int row) {
    if (row < 1 || row > kGridRows) {
        return;
    }
    const int col = MSFlexGrid1->currentColumn() >= 0 ? MSFlexGrid1->currentColumn() : 1;
    MSFlexGrid1->setCurrentCell(row - 1, col);
}

void ChannelWindow::setCell(int row, const std::string& text) {
    if (row < 1 || row > kGridRows) {
        return;
    }
    MSFlexGrid1->item(row - 1, 1)->setText(QString::fromStdString(text));
}

ChannelRec* ChannelWindow::findRecord(int row) {
    Document& doc = ctx_.doc;
    const int b = band();
    if (!isNormalGroup()) {
        return &doc.RadioData.EmgCh[static_cast<std::size_t>(b)];
    }
    const int g = group();
    const int used = usedSlots(b, g);
    for (int slot = 1; slot <= used; ++slot) {
        ChannelRec& rec = doc.ChannelData(b, slot, g);
        if (rec.ChNo == row) {
            return &rec;
        }
    }
    return nullptr;
}

void ChannelWindow::SetGridData() {
    Document& doc = ctx_.doc;
    const int b = band();
    for (int row = 1; row <= kGridRows; ++row) {
        setCell(row, "");
    }
    if (isNormalGroup()) {
        const int g = group();
        showGroupValid();
        ShowValidComboText();
        const int cur = doc.RadioData.CurChannel(b, g);
        bool matched = false;
        const int used = usedSlots(b, g);
        for (int slot = 1; slot <= used; ++slot) {
            const ChannelRec& rec = doc.ChannelData(b, slot, g);
            if (rec.ChNo < 1 || rec.ChNo > kGridRows) {
                continue;
            }
            if (rec.ChNo == cur && !matched) {
                ShowChIfoData(rec, rec.ChNo);
                setCurrentRow(rec.ChNo);
                if (!isEditing()) {
                    EditRow = rec.ChNo;
                }
                matched = true;
            } else {
                setCell(rec.ChNo, FreqFromStored(doc, rec.RxFreq.str(), ctx_.prompter));
            }
        }
        if (!matched) {
            const int row = cur >= 1 && cur <= kGridRows ? cur : 1;
            setCurrentRow(row);
            if (!isEditing()) {
                EditRow = row;
            }
        }
    } else {
        // Only row 1 is left; a current row among the hidden ones could be edited blind.
        setCurrentRow(1);
        const ChannelRec& emg = doc.RadioData.EmgCh[static_cast<std::size_t>(b)];
        if (emg.ChValid >= 1) {
            ShowChIfoData(emg, 1);
        }
    }
}

void ChannelWindow::reShowGrid(int row) {
    try {
        if (isNormalGroup()) {
            showGroupValid();
            InitComboWorkGroup();
            if (const ChannelRec* rec = findRecord(row)) {
                ShowChIfoData(*rec, row);
            } else {
                setCell(row, "");
                Text1->clear();
                // The selectors of a removed channel would write nowhere.
                if (row == currentRow()) {
                    Frame2->hide();
                }
            }
        } else {
            ShowChIfoData(ctx_.doc.RadioData.EmgCh[static_cast<std::size_t>(band())], 1);
        }
    } catch (const std::exception&) {
        reportError("frmCommChInfo_reShowGrid");
    }
}

void ChannelWindow::ShowChIfoData(const ChannelRec& rec, int row) {
    setCell(row, FreqFromStored(ctx_.doc, rec.RxFreq.str(), ctx_.prompter));
    if (currentRow() == rec.ChNo) {
        fillDetail(rec, rec.ChNo);
    }
}

void ChannelWindow::ShowChIfoDataOther() {
    const int row = currentRow();
    if (row == 0) {
        return;
    }
    if (const ChannelRec* rec = findRecord(row)) {
        fillDetail(*rec, row);
    } else {
        Frame2->hide();
    }
}

void ChannelWindow::fillDetail(const ChannelRec& rec, int chNo) {
    Frame2->setTitle(QString::fromUtf8(texts::TxtChInfo_Frame2.data(),
                                       static_cast<qsizetype>(texts::TxtChInfo_Frame2.size())) +
                     QString::fromStdString(GetCHName(chNo)));
    Frame2->show();
    EventsOff off(EventsEnabled);
    const int lang = ctx_.lang();
    const std::pair<QComboBox*, int16_t> byPosition[] = {
        {Combo8[0], rec.Tsq}, {Combo8[1], rec.Rep},   {Combo8[3], rec.Public},
        {Combo8[4], rec.Busy}, {Combo8[5], rec.HiCut},
    };
    for (const auto& [list, value] : byPosition) {
        ShowListPosition(list, value, StoredListEntry(std::to_string(value), lang));
    }
    // What the radio does follows the stored value, whatever the list shows.
    EnablePublicDependents(rec.Public);
    showRoger(rec.RogerTone);
}

void ChannelWindow::showRoger(int16_t roger) {
    const std::vector<std::string> entries = ListOf(Combo8[2]);
    const auto found = std::find(entries.begin(), entries.end(), std::to_string(roger));
    // The first entry, "OFF", is no roger beep.
    const int position = roger == 0 ? 0
                         : found == entries.end()
                             ? -1
                             : static_cast<int>(found - entries.begin());
    ShowListPosition(Combo8[2], position, StoredListEntry(std::to_string(roger), ctx_.lang()));
}

void ChannelWindow::showGroupValid() {
    const int16_t valid = ctx_.doc.RadioData.Opt.GroupValid(band(), group());
    ShowListPosition(Combo1_6, valid, StoredListEntry(std::to_string(valid), ctx_.lang()));
}

void ChannelWindow::EnablePublicDependents(int v) {
    const bool enabled = v < 1;
    for (std::size_t i : {2U, 4U, 5U}) {
        Label5[i]->setEnabled(enabled);
        Combo8[i]->setEnabled(enabled);
    }
}

void ChannelWindow::Combo8_Click(int i) {
    if (!EventsEnabled) {
        return;
    }
    ChannelRec* rec = findRecord(currentRow());
    QComboBox* combo = Combo8[static_cast<std::size_t>(i)];
    const int index = combo->currentIndex();
    if (rec == nullptr || index < 0 || !TakeUserPick(combo)) {
        return;
    }
    const auto value = static_cast<int16_t>(index);
    switch (i) {
    case 0:
        rec->Tsq = value;
        break;
    case 1:
        rec->Rep = value;
        break;
    case 2:
        rec->RogerTone = index < 1 ? int16_t{0} : GetCHID(combo->currentText().toStdString());
        break;
    case 3:
        rec->Public = value;
        EnablePublicDependents(index);
        break;
    case 4:
        rec->Busy = value;
        break;
    case 5:
        rec->HiCut = value;
        break;
    default:
        break;
    }
}

bool ChannelWindow::isEditing() const {
    return !Text1->isHidden();
}

void ChannelWindow::placeEditor() {
    const QModelIndex index = MSFlexGrid1->model()->index(EditRow - 1, EditCol);
    Text1->setGeometry(MSFlexGrid1->visualRect(index));
}

void ChannelWindow::EnterGridEdit() {
    try {
        EditCol = std::max(MSFlexGrid1->currentColumn(), 0);
        EditRow = currentRow();
        if (EditRow < 1 || MSFlexGrid1->isRowHidden(EditRow - 1)) {
            return;
        }
        if (isNormalGroup()) {
            ctx_.doc.RadioData.CurChannel(band(), group()) = static_cast<int16_t>(EditRow);
        }
        if (EditCol != 1) {
            return;
        }
        placeEditor();
        Text1->setText(MSFlexGrid1->item(EditRow - 1, 1)->text());
        Text1->show();
        Text1->raise();
        Text1->setFocus(Qt::OtherFocusReason);
        if (!Text1->text().isEmpty()) {
            Text1->selectAll();
        }
    } catch (const std::exception&) {
        reportError("frmCommChInfo_EnterGridEdit");
    }
}

void ChannelWindow::GridNextCol() {
    const int c = MSFlexGrid1->currentColumn() + 1;
    if (c >= MSFlexGrid1->columnCount()) {
        MSFlexGrid1->setCurrentCell(MSFlexGrid1->currentRow(), 1);
        GridNextLine(-1);
    } else {
        MSFlexGrid1->setCurrentCell(MSFlexGrid1->currentRow(), c);
    }
}

void ChannelWindow::GridNextLine(int row) {
    int n = row < 0 ? currentRow() + 1 : row + 1;
    // Hidden rows are skipped; row 1 is never hidden, so the search ends.
    while (n <= kGridRows && MSFlexGrid1->isRowHidden(n - 1)) {
        ++n;
    }
    setCurrentRow(n > kGridRows ? 1 : n);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void ChannelWindow::commitPendingEdit() {
    SaveShowGridData();
}

void ChannelWindow::SaveShowGridData() {
    if (committing_ || EditRow < 1 || EditCol != 1 || !isEditing()) {
        return;
    }
    committing_ = true;
    try {
        const std::string text = Text1->text().toStdString();
        if (Text1->hasFocus()) {
            MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        }
        Text1->hide();
        const auto value = ParseNumber(text);
        setCell(EditRow, value ? FormatFreq(*value) : text);
        // The edit belongs to the band and group on screen.
        Document& doc = ctx_.doc;
        doc.RadioData.CurBand = static_cast<int16_t>(band());
        doc.RadioData.CurGroup[static_cast<std::size_t>(band())] = static_cast<int16_t>(group());
        ApplyChannelEdit(doc, EditRow, EditCol, text, ctx_.prompter);
        reportEdit(texts::TxtChInfo_GridCol1.str(ctx_.lang()), "Text1", EditRow);
    } catch (const std::exception&) {
        reportError("frmCommChInfo_SaveShowGridData");
    }
    committing_ = false;
}

bool ChannelWindow::Text1_KeyPress(QKeyEvent* e) {
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
        // The arrows leave the editor as they leave any cell: the focus moving
        // to the grid commits the edit, then the grid moves its row.
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        QKeyEvent move(e->type(), e->key(), e->modifiers());
        QCoreApplication::sendEvent(MSFlexGrid1, &move);
        return true;
    }
    if (isEnterKey(e)) {
        const int col = MSFlexGrid1->currentColumn();
        if (col == 1 && Text1->text().isEmpty()) {
            GridNextLine(-1);
        } else if (col > 0 && col < MSFlexGrid1->columnCount()) {
            GridNextCol();
        }
        return true;
    }
    return NumberBoxRefusesKey(e);
}

bool ChannelWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == Text1) {
        switch (type) {
        case QEvent::KeyPress:
            return Text1_KeyPress(static_cast<QKeyEvent*>(event));
        case QEvent::FocusOut:
            SaveShowGridData();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            return IsSelectionPaste(event);
        default:
            return false;
        }
    }
    if (watched == MSFlexGrid1->viewport() &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
         type == QEvent::MouseButtonRelease)) {
        // A click on the fixed column changes nothing, as on a header.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        return MSFlexGrid1->columnAt(mouse->position().toPoint().x()) == 0;
    }
    if (type == QEvent::FocusIn) {
        SaveShowGridData();
        return false;
    }
    if (watched == MSFlexGrid1 && type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnterKey(key)) {
            EnterGridEdit();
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
