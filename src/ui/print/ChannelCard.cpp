#include "ui/print/ChannelCard.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "engine/document/model.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/options_rules.h"
#include "engine/rules/weather_rules.h"
#include "engine/text/texts.h"
#include "engine/text/texts_card.h"

namespace halvoric {

namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QString Entry(const std::vector<std::string>& list, int index) {
    if (index >= 0 && index < static_cast<int>(list.size())) {
        return QString::fromStdString(list[static_cast<std::size_t>(index)]);
    }
    return QString::number(index);
}

// Writes the card's parts at the end of one text document.
class CardWriter {
public:
    CardWriter(QTextDocument& text, const Document& doc, int lang)
        : cursor_(&text), doc_(doc), lang_(lang) {}

    void heading(const QString& text, double points) {
        QTextBlockFormat block;
        block.setTopMargin(points * 0.8);
        block.setBottomMargin(points * 0.3);
        block.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        QTextCharFormat chars;
        chars.setFontWeight(QFont::Bold);
        chars.setFontPointSize(points);
        cursor_.insertBlock(block, chars);
        cursor_.insertText(text);
    }

    void line(const QString& text) {
        QTextCharFormat chars;
        chars.setFontPointSize(kBodyPoints);
        cursor_.insertBlock(QTextBlockFormat(), chars);
        cursor_.insertText(text);
    }

    // A table of rows under a header row, with a title row above it when one
    // is given; rows listed in marked are bold. The title is part of the
    // header, so it goes to every page with the table and never stays alone.
    void table(const QStringList& header, const QList<QStringList>& rows,
               const QList<int>& marked = {}, const QString& title = QString()) {
        const int top = title.isEmpty() ? 0 : 1;
        QTextTableFormat format;
        format.setHeaderRowCount(top + 1);
        format.setBorder(0.5);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setCellPadding(2);
        format.setCellSpacing(0);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        QTextTable* t = cursor_.insertTable(static_cast<int>(rows.size()) + 1 + top,
                                            static_cast<int>(header.size()), format);
        if (top > 0) {
            t->mergeCells(0, 0, 1, static_cast<int>(header.size()));
            QTextCharFormat titleFormat;
            titleFormat.setFontWeight(QFont::Bold);
            titleFormat.setFontPointSize(11);
            t->cellAt(0, 0).firstCursorPosition().insertText(title, titleFormat);
        }
        QTextCharFormat head;
        head.setFontWeight(QFont::Bold);
        head.setFontPointSize(kBodyPoints);
        head.setBackground(QColor(225, 225, 225));
        for (int c = 0; c < header.size(); ++c) {
            QTextTableCell cell = t->cellAt(top, c);
            cell.setFormat(head);
            cell.firstCursorPosition().insertText(header[c], head);
        }
        for (int r = 0; r < rows.size(); ++r) {
            QTextCharFormat body;
            body.setFontPointSize(kBodyPoints);
            if (marked.contains(r)) {
                body.setFontWeight(QFont::Bold);
            }
            for (int c = 0; c < rows[r].size() && c < header.size(); ++c) {
                t->cellAt(r + 1 + top, c).firstCursorPosition().insertText(rows[r][c], body);
            }
        }
        cursor_.movePosition(QTextCursor::End);
    }

    QStringList channelHeader(const QString& first) const {
        return {first,
                q(texts::TxtChInfo_GridCol1(lang_)),
                q(texts::TxtChInfo_Tsq(lang_)),
                q(texts::TxtChInfo_Rep(lang_)),
                q(texts::TxtChInfo_Public(lang_)),
                q(texts::TxtChInfo_Busy(lang_)),
                q(texts::TxtChInfo_HiCut(lang_)),
                q(texts::TxtChInfo_Roger(lang_))};
    }

    QStringList channelRow(const QString& first, const ChannelRec& rec) const {
        const auto offOn = OffOnList(lang_);
        return {first,
                QString::fromStdString(FreqFromStored(doc_, rec.RxFreq.str())),
                Entry(ToneSquelchList(), rec.Tsq),
                Entry(RepeaterList(lang_), rec.Rep),
                Entry(offOn, rec.Public),
                Entry(offOn, rec.Busy),
                Entry(offOn, rec.HiCut),
                rec.RogerTone == 0 ? Entry(offOn, 0) : QString::number(rec.RogerTone)};
    }

    void band(int b) {
        heading(QStringLiteral("%1   %2")
                    .arg(b == 0 ? "CB" : "HF", QString::fromStdString(GetFreqRangeText(b))),
                13);
        bool any = false;
        for (int g = 1; g <= kGroups; ++g) {
            const int count = std::clamp<int>(doc_.ChCount(b, g), 0, kSlots);
            if (count == 0) {
                continue;
            }
            any = true;
            const int work = doc_.RadioData.Opt.WorkChannel(b, g);
            QList<QStringList> rows;
            QList<int> marked;
            for (int k = 1; k <= count; ++k) {
                const ChannelRec& rec = doc_.ChannelData(b, k, g);
                QString number = QString::number(rec.ChNo);
                if (rec.ChNo == work) {
                    number += " *";
                    marked.append(k - 1);
                }
                rows.append(channelRow(number, rec));
            }
            line(QString());
            table(channelHeader(q(texts::TxtChInfo_GridCol0(lang_))), rows, marked,
                  FillArgsQ(texts::TxtCardGroup(lang_), QString::fromStdString(GroupLetter(g))));
        }
        if (!any) {
            line(q(texts::TxtCardNoChannels(lang_)));
        }
    }

    void emergency() {
        line(QString());
        QList<QStringList> rows;
        for (int b = 0; b < kBands; ++b) {
            rows.append(channelRow(b == 0 ? "CB" : "HF", doc_.RadioData.EmgCh[static_cast<std::size_t>(b)]));
        }
        table(channelHeader(q(texts::TxtCardBand(lang_))), rows, {},
              q(texts::TxtCardEmergency(lang_)));
    }

    void weather() {
        line(QString());
        const QString current = QString::fromStdString(ShownCurrentWxCh(doc_.RadioData));
        QList<QStringList> rows;
        QList<int> marked;
        const auto onOff = WxOnOffList(lang_);
        const auto width = WxBandwidthList(lang_);
        for (int n = 1; n <= kWxChannels; ++n) {
            const WxChRec& wx = doc_.RadioData.wx(n);
            if (wx.Used == 0) {
                continue;
            }
            QString number = QString::number(n);
            if (number == current) {
                number += " *";
                marked.append(static_cast<int>(rows.size()));
            }
            rows.append({number, QString::fromStdString(FormatWxFreq(wx.FreqMHz)),
                         Entry(onOff, wx.OnOff), Entry(width, wx.Wide)});
        }
        if (rows.isEmpty()) {
            heading(q(texts::TxtCardWeather(lang_)), 11);
            line(q(texts::TxtCardNoWeather(lang_)));
            return;
        }
        table({q(texts::TxtTVCH_GridCol0(lang_)), q(texts::TxtTVCH_GridCol1(lang_)),
               q(texts::TxtTVCH_GridCol2(lang_)), q(texts::TxtTVCH_GridCol3(lang_))},
              rows, marked, q(texts::TxtCardWeather(lang_)));
    }

    void options() {
        line(QString());
        const OptionRec& opt = doc_.RadioData.Opt;
        auto listed = [&](int id, const std::vector<std::string>& list) {
            const int position = ShownListPosition(opt, id, list);
            return position >= 0 ? Entry(list, position)
                                 : QString::fromStdString(StoredOptionText(opt, id));
        };
        const auto offOn = OffOnList(lang_);
        const QList<QStringList> rows = {
            {q(texts::TxtOptions_TimeOutTimer(lang_)), listed(optid::kTot, TotList(lang_))},
            {q(texts::TxtOptions_MonitorLevel(lang_)), listed(optid::kMon, MonList())},
            {q(texts::TxtOptions_WeatherSquelch(lang_)), listed(optid::kWxSql, WxSqlList())},
            {q(texts::TxtOptions_SwrProtect(lang_)),
             Entry(offOn, ShownChecked(opt, optid::kSwrProtect) ? 1 : 0)},
            {q(texts::TxtCardSwrLimit(lang_)), QString::fromStdString(TenthsText(opt.SwrThreshold))},
            {q(texts::TxtOptions_BatteryGroup(lang_)),
             QStringLiteral("%1 %2 V   %3 %4 V")
                 .arg(q(texts::TxtOptions_BatteryMin(lang_)).remove("[V]"),
                      QString::fromStdString(TenthsText(opt.BattVoltMin)),
                      q(texts::TxtOptions_BatteryMax(lang_)).remove("[V]"),
                      QString::fromStdString(TenthsText(opt.BattVoltMax)))},
        };
        table({q(texts::TxtCardOptions(lang_)), QString()}, rows);
    }

private:
    static QString FillArgsQ(std::string_view pattern, const QString& arg) {
        return QString::fromStdString(FillArgs(pattern, {arg.toStdString()}));
    }

    static constexpr double kBodyPoints = 9;
    QTextCursor cursor_;
    const Document& doc_;
    int lang_;
};

}  // namespace

std::unique_ptr<QTextDocument> ChannelCardDocument(const Document& doc, int lang,
                                                   const QString& fileName,
                                                   const QDateTime& printed) {
    auto text = std::make_unique<QTextDocument>();
    // Chinese needs a CJK font; the Latin one stays first for the English card.
    QFont font;
    font.setFamilies(lang == kChinese ? QStringList{"WenQuanYi Micro Hei", "DejaVu Sans"}
                                      : QStringList{"DejaVu Sans", "WenQuanYi Micro Hei"});
    font.setPointSizeF(9);
    text->setDefaultFont(font);
    CardWriter card(*text, doc, lang);
    QTextCursor(text.get()).insertText(q(texts::TxtCardTitle(lang)),
                                       [] {
                                           QTextCharFormat title;
                                           title.setFontWeight(QFont::Bold);
                                           title.setFontPointSize(16);
                                           return title;
                                       }());
    card.line(QString::fromStdString(
        FillArgs(texts::TxtCardFile(lang), {fileName.toStdString()})));
    card.line(QString::fromStdString(FillArgs(
        texts::TxtCardPrinted(lang), {printed.toString("yyyy-MM-dd HH:mm").toStdString()})));
    card.line(q(texts::TxtCardMarks(lang)));
    for (int b = 0; b < kBands; ++b) {
        card.band(b);
    }
    card.emergency();
    card.weather();
    card.options();
    return text;
}

void PrintChannelCard(QPagedPaintDevice& device, const Document& doc, int lang,
                      const QString& fileName, const QDateTime& printed) {
    ChannelCardDocument(doc, lang, fileName, printed)->print(&device);
}

}  // namespace halvoric
