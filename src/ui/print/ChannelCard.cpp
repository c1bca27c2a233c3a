/*
 * Turns the document into a printed channel card in two passes. CardContent reads the document and
 * produces a flat list of blocks: the title lines, one table per band group that has channels,
 * then the emergency channels, the weather channels and the options. CardPages places those blocks
 * on pages. A block moves to a new page when it would pass the bottom limit, and long tables are
 * split by rows, repeating their title and header. CardPages then paints every page with a footer
 * and page numbers. PrintChannelCard ties both passes together and picks the nine-column grid when
 * a plan is given.
 */
#include "ui/print/ChannelCard.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include "engine/document/model.h"
#include "engine/rules/channel_plans.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edits.h"
#include "engine/rules/options_rules.h"
#include "engine/rules/weather_rules.h"
#include "engine/text/texts.h"
#include "engine/text/texts_card.h"

namespace halvoric {

namespace {

// The size is passed because a view need not end in a null character.
QString q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// The pattern with %1 and %2 filled in.
QString Fill(std::string_view pattern, const QString& first, const QString& second = QString()) {
    return q(FillArgs(pattern, {first.toStdString(), second.toStdString()}));
}

// Sizes in points.
constexpr double kMargin = 36;
constexpr double kBodyPoints = 9;
constexpr double kFooterPoints = 7.5;
constexpr double kPadding = 2.5;
constexpr double kTableGap = 10;
// One column grid for every table, in parts of the width: a column starts at
// the same place in each table, whatever its texts. With a plan the channel
// tables have a ninth column, its plan channel.
using Grid = std::vector<double>;
// Both grids add up to 1.00 of the width: eight columns here, nine in the plan grid.
const Grid kGrid = {0.10, 0.15, 0.12, 0.10, 0.12, 0.12, 0.14, 0.15};
const Grid kPlanGrid = {0.09, 0.13, 0.11, 0.09, 0.11, 0.11, 0.12, 0.12, 0.12};

struct Row {
    explicit Row(QStringList texts, bool isBold = false) : cells(std::move(texts)), bold(isBold) {}
    QStringList cells;
    bool bold = false;
    QList<int> italic;  // cells that show a value taken from elsewhere
};

struct Table {
    QString title;
    QStringList header;
    QList<int> spans;  // grid columns per cell
    QList<Row> rows;
    // The table's start must then fit with all its rows, so it moves whole to a new page when it
    // can; a table taller than a page is still split.
    bool keepTogether = false;
};

// A part of the card in reading order.
struct Block {
    enum class Kind { Text, Table };
    Kind kind = Kind::Text;
    QString text;
    double points = kBodyPoints;
    bool bold = false;
    double spaceBefore = 0;
    // Set on headings, so that a heading never ends a page without the start of what it heads.
    bool keepWithNext = false;
    Table table;
};

// A part placed on a page: a text, or rows first..last of a table.
struct Placed {
    // The y is in device units and, for a text, excludes its space before; first and last are
    // inclusive row indexes.
    const Block* block;
    double y;
    int first = 0;
    int last = 0;
    // Set when the piece is not a table's first piece; its title is then painted with the
    // continued pattern.
    bool continued = false;
};

// The family list is a fallback order: the second family supplies glyphs the first lacks.
QFont CardFont(int lang, double points, bool bold = false, bool italic = false) {
    QFont font;
    // Chinese needs a CJK font; the Latin one stays first for the English card.
    font.setFamilies(lang == kChinese ? QStringList{"WenQuanYi Micro Hei", "DejaVu Sans"}
                                      : QStringList{"DejaVu Sans", "WenQuanYi Micro Hei"});
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    // No ligatures: "Off" must stay three letters for search and copy.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// What the card holds, as blocks.
class CardContent {
public:
    CardContent(const Document& doc, int lang, const ChannelPlan* plan)
        : doc_(doc), lang_(lang), plan_(plan) {}

    // The blocks come out in reading order. blocks_ is moved out at the end, so each CardContent
    // yields its blocks once.
    std::vector<Block> blocks(const QString& fileName, const QDateTime& printed) {
        text(q(texts::TxtCardTitle(lang_)), 16, true);
        text(Fill(texts::TxtCardFile(lang_), fileName));
        text(Fill(texts::TxtCardPrinted(lang_), printed.toString("yyyy-MM-dd HH:mm")));
        text(q(texts::TxtCardMarks(lang_)));
        text(q(texts::TxtCardPublicMarks(lang_)));
        // One heading per band, followed by its group tables or a note that the band has none.
        for (int b = 0; b < kBands; ++b) {
            band(b);
        }
        emergency();
        weather();
        options();
        return std::move(blocks_);
    }

private:
    void text(const QString& s, double points = kBodyPoints, bool bold = false,
              double spaceBefore = 0, bool keepWithNext = false) {
        Block block;
        block.text = s;
        block.points = points;
        block.bold = bold;
        block.spaceBefore = spaceBefore;
        block.keepWithNext = keepWithNext;
        blocks_.push_back(block);
    }

    // Every table starts kTableGap points below what comes before it.
    void table(Table t) {
        Block block;
        block.kind = Block::Kind::Table;
        block.spaceBefore = kTableGap;
        block.table = std::move(t);
        blocks_.push_back(std::move(block));
    }

    // Eight column heads, with the plan's name as a ninth when there is a plan; the count must
    // match the grid's column count.
    QStringList channelHeader(const QString& first) const {
        return QStringList{first,
                           q(texts::TxtChannels_GridCol1(lang_)),
                           q(texts::TxtChannels_Tsq(lang_)),
                           q(texts::TxtChannels_Rep(lang_)),
                           q(texts::TxtChannels_Public(lang_)),
                           q(texts::TxtChannels_Busy(lang_)),
                           q(texts::TxtChannels_HiCut(lang_)),
                           q(texts::TxtChannels_Roger(lang_))} +
               (plan_ != nullptr ? QStringList{q(plan_->name)} : QStringList{});
    }

    // Every cell of the grid; the last of a table takes what its own cells leave.
    QList<int> spans(QList<int> cells) const {
        // With kGrid (8 columns), the weather spans {1,1,1,1} use 4, so the last becomes 1 + 4 =
        // 5; with the plan grid it becomes 6. The options spans {3,1} become {3,5} or {3,6}. The
        // list must not be empty, since back() is changed.
        int used = 0;
        for (int span : cells) {
            used += span;
        }
        cells.back() += static_cast<int>((plan_ != nullptr ? kPlanGrid : kGrid).size()) - used;
        return cells;
    }

    // A public channel uses the public channel settings, not its own BUSY,
    // HI-CUT and Roger (the channel window greys them).
    Row channelRow(const QString& first, const ChannelRec& rec) const {
        const ShownChannel shown = ShowChannel(doc_, rec, lang_);
        Row row({first, q(shown.frequency), q(shown.tsq), q(shown.rep), q(shown.isPublic),
                 q(shown.busy), q(shown.hiCut), q(shown.roger)});
        // For a public channel, cells 5 to 7 are replaced by the public channel options and marked
        // italic. A PubRoger of 0 shows the first off/on entry; any other value shows as its
        // number.
        if (rec.Public == 1) {
            const OptionRec& opt = doc_.RadioData.Opt;
            const auto offOn = OffOnList(lang_);
            row.cells[5] = q(EntryOrNumber(offOn, opt.PubBusy));
            row.cells[6] = q(EntryOrNumber(offOn, opt.PubHiCut));
            row.cells[7] = opt.PubRoger == 0 ? q(offOn[0]) : QString::number(opt.PubRoger);
            row.italic = {5, 6, 7};
        }
        if (plan_ != nullptr) {
            // The ninth cell is the plan's label for the channel's receive frequency.
            row.cells.append(q(PlanLabelOf(*plan_, rec.RxFreq.str())));
        }
        return row;
    }

    void band(int b) {
        // Band 0 is named CB and every other band HF.
        const QString name = b == 0 ? "CB" : "HF";
        // The heading is 13-point bold with 14 points above it, and stays with the table that
        // follows.
        text(QStringLiteral("%1   %2").arg(name, q(GetFreqRangeText(b))), 13, true, 14, true);
        bool any = false;
        for (int g = 1; g <= kGroups; ++g) {
            // The count is clamped to 0..kSlots: a negative count skips the group, and a count
            // above kSlots prints kSlots rows.
            const int count = std::clamp<int>(doc_.ChCount(b, g), 0, kSlots);
            if (count == 0) {
                continue;
            }
            any = true;
            Table t;
            t.title = Fill(texts::TxtCardGroup(lang_), name, q(GroupLetter(g)));
            // A group whose valid flag is not 1 still prints, its title wrapped in the off
            // pattern.
            if (doc_.RadioData.Opt.GroupValid(b, g) != 1) {
                t.title = Fill(texts::TxtCardGroupOff(lang_), t.title);
            }
            t.header = channelHeader(q(texts::TxtChannels_GridCol0(lang_)));
            t.spans = QList<int>(t.header.size(), 1);
            const int work = doc_.RadioData.Opt.WorkChannel(b, g);
            for (int k = 1; k <= count; ++k) {
                const ChannelRec& rec = doc_.ChannelData(b, k, g);
                const bool isWork = rec.ChNo == work;
                // The work channel of the group gets " *" after its number and a bold row.
                Row row = channelRow(QString::number(rec.ChNo) + (isWork ? " *" : ""), rec);
                row.bold = isWork;
                t.rows.append(row);
            }
            table(std::move(t));
        }
        // Only when no group of the band had a channel does the note follow the heading, 4 points
        // below it.
        if (!any) {
            text(q(texts::TxtCardNoChannels(lang_)), kBodyPoints, false, 4);
        }
    }

    void emergency() {
        Table t;
        t.title = q(texts::TxtCardEmergency(lang_));
        t.header = channelHeader(q(texts::TxtCardBand(lang_)));
        t.spans = QList<int>(t.header.size(), 1);
        // One row per band, in the same columns as the channel tables; the table stays together.
        for (int b = 0; b < kBands; ++b) {
            t.rows.append(channelRow(b == 0 ? "CB" : "HF",
                                     doc_.RadioData.EmgCh[static_cast<std::size_t>(b)]));
        }
        t.keepTogether = true;
        table(std::move(t));
    }

    void weather() {
        const QString current = q(ShownCurrentWeatherChannel(doc_.RadioData));
        Table t;
        t.title = q(texts::TxtCardWeather(lang_));
        t.header = {q(texts::TxtWeather_GridCol0(lang_)), q(texts::TxtWeather_GridCol1(lang_)),
                    q(texts::TxtWeather_GridCol2(lang_)), q(texts::TxtWeather_GridCol3(lang_))};
        t.spans = spans({1, 1, 1, 1});
        const auto onOff = WeatherOnOffList(lang_);
        const auto width = WeatherBandwidthList(lang_);
        for (int n = 1; n <= kWeatherChannels; ++n) {
            const WxChRec& wx = doc_.RadioData.weather(n);
            if (wx.Used == 0) {
                continue;
            }
            // The current weather channel is found by comparing its shown text with the number;
            // its row gets " *" and is bold.
            const bool isCurrent = QString::number(n) == current;
            t.rows.append(Row({QString::number(n) + (isCurrent ? " *" : ""),
                               q(FormatWeatherFrequency(wx.FreqMHz)),
                               q(EntryOrNumber(onOff, wx.OnOff)), q(EntryOrNumber(width, wx.Wide))},
                              isCurrent));
        }
        // Without any used weather channel, a heading and a note take the table's place. The
        // heading is kept with the note.
        if (t.rows.isEmpty()) {
            text(q(texts::TxtCardWeather(lang_)), 11, true, kTableGap, true);
            text(q(texts::TxtCardNoWeather(lang_)));
            return;
        }
        table(std::move(t));
    }

    void options() {
        const OptionRec& opt = doc_.RadioData.Opt;
        // Shows the list entry for the stored value when one matches, otherwise the stored text
        // itself.
        auto listed = [&](OptionField field) {
            const std::vector<std::string> list = OptionList(doc_, field)(lang_);
            const int position = OptionShownPosition(opt, field, list);
            return position >= 0 ? q(list[static_cast<std::size_t>(position)])
                                 : q(OptionStoredText(opt, field));
        };
        const auto offOn = OffOnList(lang_);
        Table t;
        t.title = q(texts::TxtCardOptions(lang_));
        t.spans = spans({3, 1});
        auto row = [&t](const QString& name, const QString& value) {
            t.rows.append(Row({name, value}));
        };
        row(q(texts::TxtOptions_TimeOutTimer(lang_)), listed(OptionField::TimeOutTimer));
        row(q(texts::TxtOptions_MonitorLevel(lang_)), listed(OptionField::Monitor));
        row(q(texts::TxtOptions_WeatherSquelch(lang_)), listed(OptionField::WeatherSquelch));
        // The SWR protection value is the first off/on entry when the option shows off, the second
        // when it shows on.
        row(q(texts::TxtOptions_SwrProtect(lang_)),
            q(offOn[OptionShownOn(opt, OptionField::SwrProtect) ? 1 : 0]));
        row(q(texts::TxtCardSwrLimit(lang_)), q(TenthsText(opt.SwrThreshold)));
        row(q(texts::TxtOptions_BatteryGroup(lang_)),
            QStringLiteral("%1 %2 V   %3 %4 V")
                .arg(q(texts::TxtOptions_BatteryMin(lang_)).remove("[V]"),
                     q(TenthsText(opt.BattVoltMin)),
                     q(texts::TxtOptions_BatteryMax(lang_)).remove("[V]"),
                     q(TenthsText(opt.BattVoltMax))));
        t.keepTogether = true;
        table(std::move(t));
    }

    const Document& doc_;
    int lang_;
    const ChannelPlan* plan_;
    std::vector<Block> blocks_;
};

// Places the blocks on pages and paints them, in device units.
class CardPages {
public:
    // pt_ converts points to device units: at 600 dpi it is 600 / 72 ≈ 8.33, so the 36-point
    // margin is 300 units. The footer's height is kept free above the bottom margin.
    CardPages(QPagedPaintDevice& device, int lang, const Grid& grid)
        : device_(device), lang_(lang), grid_(grid), pt_(device.logicalDpiY() / 72.0) {
        width_ = device.width() - 2 * px(kMargin);
        bottom_ = device.height() - px(kMargin) - footerHeight();
    }

    void place(const std::vector<Block>& blocks) {
        // Placing always starts over with one empty page, at the top margin.
        pages_.assign(1, {});
        y_ = px(kMargin);
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const Block& block = blocks[i];
            if (block.kind == Block::Kind::Text) {
                const double height = px(block.spaceBefore) + lineHeight(block);
                double need = height;
                // A heading needs room for its own height plus the start of the next block.
                if (block.keepWithNext && i + 1 < blocks.size()) {
                    need += startHeight(blocks[i + 1]);
                }
                // A block is never moved off an empty page, so one taller than a page is still
                // placed instead of opening page after page.
                if (y_ + need > bottom_ && !atTop()) {
                    newPage();
                }
                pages_.back().push_back({&block, y_ + px(block.spaceBefore)});
                y_ += height;
                continue;
            }
            placeTable(block);
        }
    }

    void paint(const QString& footer) {
        QPainter painter(&device_);
        for (std::size_t p = 0; p < pages_.size(); ++p) {
            if (p > 0) {
                // The device opens its first page itself; each later page needs newPage.
                device_.newPage();
            }
            for (const Placed& part : pages_[p]) {
                if (part.block->kind == Block::Kind::Text) {
                    paintText(painter, part);
                } else {
                    paintTable(painter, part);
                }
            }
            // Every page's footer gets its own number and the total page count, known only now
            // that placing is done.
            paintFooter(painter, footer, static_cast<int>(p) + 1);
        }
    }

private:
    double px(double points) const { return points * pt_; }
    QFontMetricsF metrics(const QFont& font) const { return QFontMetricsF(font, &device_); }

    // A text's lines wrapped to the width, and a little room below.
    QRectF textBox(const Block& block, double y) const {
        const QFontMetricsF m = metrics(CardFont(lang_, block.points, block.bold));
        const QRectF box =
            m.boundingRect(QRectF(px(kMargin), y, width_, bottom_), Qt::TextWordWrap, block.text);
        return {px(kMargin), y, width_, std::max(box.height(), m.height())};
    }
    double lineHeight(const Block& block) const {
        // A quarter of a regular line is added below each text.
        return textBox(block, 0).height() + metrics(CardFont(lang_, block.points)).height() * 0.25;
    }
    double rowHeight() const {
        // Measured with the bold font, so bold rows need no more room than others; padding goes
        // above and below.
        return metrics(CardFont(lang_, kBodyPoints, true)).height() + 2 * px(kPadding);
    }
    double titleHeight(const Table& t) const {
        return t.title.isEmpty() ? 0
                                 : metrics(CardFont(lang_, 10.5, true)).height() + 2 * px(kPadding);
    }
    double headHeight(const Table& t) const {
        return titleHeight(t) + (t.header.isEmpty() ? 0 : rowHeight());
    }
    // The 8 points match the footer's layout: its rule 6 points below the bottom limit, and its
    // text 2 points below the rule.
    double footerHeight() const { return metrics(CardFont(lang_, kFooterPoints)).height() + px(8); }

    // What must share a page with the block before it: a table's title,
    // header and first rows (all of it when it stays together).
    double startHeight(const Block& block) const {
        if (block.kind == Block::Kind::Text) {
            return px(block.spaceBefore) + lineHeight(block);
        }
        const Table& t = block.table;
        // Without keepTogether, a table needs its head and at most three rows. A 10-row table
        // needs the head and 3 rows; a 2-row table needs the head and 2.
        const auto rows = t.keepTogether ? t.rows.size() : std::min<qsizetype>(t.rows.size(), 3);
        return px(block.spaceBefore) + headHeight(t) + static_cast<double>(rows) * rowHeight();
    }

    bool atTop() const { return pages_.back().empty(); }

    void newPage() {
        pages_.emplace_back();
        y_ = px(kMargin);
    }

    void placeTable(const Block& block) {
        const Table& t = block.table;
        if (y_ + startHeight(block) > bottom_ && !atTop()) {
            newPage();
        }
        y_ += px(block.spaceBefore);
        const int count = static_cast<int>(t.rows.size());
        int first = 0;
        bool continued = false;
        while (first < count) {
            // The rows that still fit below the head, rounded down: 100 units left, a 30-unit head
            // and 20-unit rows give 3.
            const int fit = static_cast<int>((bottom_ - y_ - headHeight(t)) / rowHeight());
            // Only a page that already holds something is left; on an empty page at least one row
            // is placed, so the loop always moves on.
            if (fit < 1 && !atTop()) {
                newPage();
                // A break before any row was placed marks the piece continued only when earlier
                // rows are already on a page.
                continued = first > 0;
                continue;
            }
            // For example, with 10 rows from row 0 and room for 9, last is 8, which is one short
            // of the end. The check below then takes it back to 7, so rows 0–7 stay here and rows
            // 8–9 go together to the next page.
            int last = std::min(count, first + std::max(fit, 1)) - 1;
            // One row alone on the next page reads as a stray: take two there.
            if (last == count - 2 && last > first) {
                --last;
            }
            pages_.back().push_back({&block, y_, first, last, continued});
            // Every piece repeats the title and header, so each piece's height includes the head.
            y_ += headHeight(t) + (last - first + 1) * rowHeight();
            first = last + 1;
            if (first < count) {
                newPage();
                continued = true;
            }
        }
    }

    void paintText(QPainter& painter, const Placed& part) {
        const Block& block = *part.block;
        const QFont font = CardFont(lang_, block.points, block.bold);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(textBox(block, part.y), Qt::TextWordWrap, block.text);
    }

    // Left edges of a table's cells on the shared grid, and the right edge.
    QList<double> edges(const Table& t) const {
        // The first edge is the left margin and each span adds its grid parts times the width,
        // giving one edge more than there are cells. With spans {3,5} on kGrid, the middle edge
        // sits at 0.10 + 0.15 + 0.12 = 0.37 of the width. Spans past the grid's end add nothing.
        QList<double> out{px(kMargin)};
        int column = 0;
        for (int span : t.spans) {
            double part = 0;
            for (int k = 0; k < span && column < static_cast<int>(grid_.size()); ++k) {
                part += grid_[static_cast<std::size_t>(column++)];
            }
            out.append(out.back() + part * width_);
        }
        return out;
    }

    void paintCells(QPainter& painter, const QList<double>& x, double y, const QStringList& cells,
                    const QFont& font, const QList<int>& italic = {}) {
        // A cell without a right edge is skipped. Each text is cut with an ellipsis to fit between
        // the paddings, on a baseline one padding plus the ascent below the row top.
        for (int c = 0; c < cells.size() && c + 1 < x.size(); ++c) {
            QFont cellFont = font;
            cellFont.setItalic(italic.contains(c));
            painter.setFont(cellFont);
            const QFontMetricsF m = metrics(cellFont);
            const double room = x[c + 1] - x[c] - 2 * px(kPadding);
            painter.drawText(QPointF(x[c] + px(kPadding), y + px(kPadding) + m.ascent()),
                             m.elidedText(cells[c], Qt::ElideRight, room));
        }
    }

    void paintTable(QPainter& painter, const Placed& part) {
        const Table& t = part.block->table;
        const QList<double> x = edges(t);
        const double left = x.front();
        const double right = x.back();
        const double row = rowHeight();
        double y = part.y;
        const double top = y;
        painter.setPen(Qt::black);
        if (!t.title.isEmpty()) {
            const QFont titleFont = CardFont(lang_, 10.5, true);
            // The title band is filled in darker grey than the header row and spans the full table
            // width.
            painter.fillRect(QRectF(left, y, right - left, titleHeight(t)), QColor(200, 200, 200));
            painter.setFont(titleFont);
            const QString title =
                part.continued ? Fill(texts::TxtCardContinued(lang_), t.title) : t.title;
            painter.drawText(
                QPointF(left + px(kPadding), y + px(kPadding) + metrics(titleFont).ascent()),
                title);
            y += titleHeight(t);
        }
        const double headTop = y;
        if (!t.header.isEmpty()) {
            painter.fillRect(QRectF(left, y, right - left, row), QColor(230, 230, 230));
            paintCells(painter, x, y, t.header, CardFont(lang_, kBodyPoints, true));
            y += row;
        }
        // A rule goes above the title, under the title, under the header, and between and under
        // all rows. Without a title, the first two rules fall on the same line.
        QList<double> lines{top, headTop};
        for (int r = part.first; r <= part.last; ++r) {
            const Row& cells = t.rows[r];
            lines.append(y);
            paintCells(painter, x, y, cells.cells, CardFont(lang_, kBodyPoints, cells.bold),
                       cells.italic);
            y += row;
        }
        lines.append(y);

        // Rules: a line under every row and between the columns, a heavier frame.
        painter.setPen(QPen(Qt::black, px(0.4)));
        for (double at : lines) {
            painter.drawLine(QPointF(left, at), QPointF(right, at));
        }
        for (int c = 1; c + 1 < x.size(); ++c) {
            // Column rules start under the title, so the title band stays undivided.
            painter.drawLine(QPointF(x[c], headTop), QPointF(x[c], y));
        }
        // The frame is drawn at 0.9 points over the 0.4-point rules.
        painter.setPen(QPen(Qt::black, px(0.9)));
        painter.drawRect(QRectF(left, top, right - left, y - top));
    }

    void paintFooter(QPainter& painter, const QString& footer, int page) {
        const QFont font = CardFont(lang_, kFooterPoints);
        const QFontMetricsF m = metrics(font);
        const double left = px(kMargin);
        const double right = left + width_;
        // The footer rule lies 6 points below the bottom limit, inside the room the constructor
        // kept free.
        const double top = bottom_ + px(6);
        painter.setPen(QPen(Qt::black, px(0.4)));
        painter.drawLine(QPointF(left, top), QPointF(right, top));
        painter.setFont(font);
        const QString number =
            Fill(texts::TxtCardPage(lang_), QString::number(page), QString::number(pages_.size()));
        const double baseline = top + px(2) + m.ascent();
        painter.drawText(QPointF(right - m.horizontalAdvance(number), baseline), number);
        // The page number is right-aligned. The footer text gets the remaining width less a
        // 12-point gap, shortened in the middle when longer.
        const double room = width_ - m.horizontalAdvance(number) - px(12);
        painter.drawText(QPointF(left, baseline), m.elidedText(footer, Qt::ElideMiddle, room));
    }

    QPagedPaintDevice& device_;
    int lang_;
    const Grid& grid_;
    double pt_;
    double width_ = 0;
    double bottom_ = 0;
    double y_ = 0;
    std::vector<std::vector<Placed>> pages_;
};

}  // namespace

void PrintChannelCard(QPagedPaintDevice& device, const Document& doc, int lang,
                      const QString& fileName, const QDateTime& printed, const ChannelPlan* plan) {
    const std::vector<Block> blocks = CardContent(doc, lang, plan).blocks(fileName, printed);
    // The grid must follow the same plan choice as CardContent, so that nine-cell rows meet a
    // nine-column grid.
    CardPages pages(device, lang, plan != nullptr ? kPlanGrid : kGrid);
    pages.place(blocks);
    // The footer repeats the file and print-time lines of the card's top, joined by three spaces.
    pages.paint(Fill(texts::TxtCardFile(lang), fileName) + "   " +
                Fill(texts::TxtCardPrinted(lang), printed.toString("yyyy-MM-dd HH:mm")));
}

}  // namespace halvoric
