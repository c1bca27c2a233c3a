// halvoric-cli print: the channel card as PDF, read back with pdftotext.

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "e2e/cli_doc.h"
#include "e2e/cli_runner.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"

namespace halvoric::e2e {
namespace {

namespace fs = std::filesystem;

struct Word {
    double xMin, yMin, xMax, yMax;
    std::string text;
};

struct Page {
    double width = 0;
    double height = 0;
    std::vector<Word> words;
};

// Every page's words with their boxes, as pdftotext -bbox gives them.
std::vector<Page> PdfPages(const std::string& pdf) {
    const RunResult r = RunProgram("/usr/bin/pdftotext", {"-bbox", pdf, "-"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<Page> pages;
    static const std::regex page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    static const std::regex word(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
    for (const std::string& line : Lines(r.out)) {
        std::smatch m;
        if (std::regex_search(line, m, page)) {
            pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        } else if (std::regex_search(line, m, word) && !pages.empty()) {
            pages.back().words.push_back(
                {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
        }
    }
    return pages;
}

// Forty channels in every group of both bands, each with a frequency of its own
// within the band as far as the band allows.
void FillEveryGroup(Document& d) {
    for (int b = 0; b < kBands; ++b) {
        const double low = b == 0 ? 25.615 : 28.0;
        for (int g = 1; g <= kGroups; ++g) {
            d.ChCount(b, g) = 0;
            for (int n = 1; n <= kSlots; ++n) {
                const int step = ((g - 1) * kSlots + n) % 330;
                AppendChannel(d, n, b, g, FormatFreq(low + 0.005 * step));
                d.ChannelData(b, n, g).Tsq = static_cast<int16_t>((g * n) % 143);
            }
        }
    }
}

class CliPrint : public ScratchTest {};

TEST_F(CliPrint, TheCardHoldsEveryChannelWithinThePageOnBothPapersAndLanguages) {
    TestDoc d;
    d.varied();
    FillEveryGroup(d.doc());
    d.doc().RadioData.weather(7) = WxChRec{1, 162.55, 1, 0};
    d.save(path("full.dat"));

    // Every channel's frequency, and the band ranges in the band headings.
    std::map<std::string, int> expected = {
        {"25.6150", 1}, {"30.1050", 1}, {"28.0000", 1}, {"29.6950", 1}};
    for (int b = 0; b < kBands; ++b) {
        for (int g = 1; g <= kGroups; ++g) {
            for (int k = 1; k <= d.doc().ChCount(b, g); ++k) {
                ++expected[FreqFromStored(d.doc(), d.doc().ChannelData(b, k, g).RxFreq.str())];
            }
        }
        const std::string emg = FreqFromStored(d.doc(), d.doc().RadioData.EmgCh[b].RxFreq.str());
        if (!emg.empty()) {
            ++expected[emg];
        }
    }
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"en", "a4", "Card"}, {"zh", "a4", "信道卡"}, {"en", "letter", "Card"}};
    for (const auto& [lang, paper, title] : cases) {
        SCOPED_TRACE(std::string(lang) + " " + paper);
        const std::string pdf = path(std::string("card-") + lang + paper + ".pdf");
        auto r = Cli({"print", path("full.dat"), "-o", pdf, "--lang", lang, "--paper", paper});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto pages = PdfPages(pdf);
        ASSERT_GT(pages.size(), 10u);
        EXPECT_NEAR(pages[0].width, std::string(paper) == "a4" ? 595.3 : 612.0, 1.0);
        std::map<std::string, int> found;
        bool titled = false;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            bool tableHeader = false;
            bool channels = false;
            for (const Word& w : pages[p].words) {
                EXPECT_GE(w.xMin, 0) << "page " << p + 1 << ": " << w.text;
                EXPECT_GE(w.yMin, 0) << "page " << p + 1 << ": " << w.text;
                EXPECT_LE(w.xMax, pages[p].width) << "page " << p + 1 << ": " << w.text;
                EXPECT_LE(w.yMax, pages[p].height) << "page " << p + 1 << ": " << w.text;
                if (expected.count(w.text)) {
                    ++found[w.text];
                    channels = true;
                }
                tableHeader = tableHeader || w.text == "TSQ";
                titled = titled || w.text == title;
            }
            // A channel table that runs onto a page repeats its header there.
            EXPECT_TRUE(tableHeader || !channels) << "page " << p + 1;
        }
        EXPECT_TRUE(titled);
        EXPECT_EQ(found, expected);
    }
}

// The text of each page, in reading layout.
std::vector<std::string> PdfTextPages(const std::string& pdf) {
    const RunResult r = RunProgram("/usr/bin/pdftotext", {"-layout", pdf, "-"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> pages(1);
    for (char c : r.out) {
        if (c == '\f') {
            pages.emplace_back();
        } else {
            pages.back() += c;
        }
    }
    if (pages.back().find_first_not_of(" \n") == std::string::npos) {
        pages.pop_back();
    }
    return pages;
}

// The lines of a page without surrounding blanks, empty ones left out.
std::vector<std::string> TrimmedLines(const std::string& page) {
    std::vector<std::string> out;
    for (std::string line : Lines(page)) {
        line.erase(0, line.find_first_not_of(' '));
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty()) {
            out.push_back(line);
        }
    }
    return out;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// A full document: every group of both bands filled, HF C switched off,
// a public channel whose own BUSY and Roger differ from the public settings,
// a channel without tone squelch ("Off") and a weather channel.
void SaveFullDocument(TestDoc& d, const std::string& file) {
    d.varied();
    FillEveryGroup(d.doc());
    d.doc().RadioData.Opt.GroupValid(1, 3) = 0;
    ChannelRec& pub = d.doc().ChannelData(0, 7, 2);
    SetChannelRxFreq(pub, 1, "27.3050");
    pub.Public = 1;
    pub.Busy = 1;
    pub.HiCut = 1;
    pub.RogerTone = 1;
    pub.Tsq = 0;
    d.doc().RadioData.Opt.PubBusy = 0;
    d.doc().RadioData.Opt.PubHiCut = 0;
    d.doc().RadioData.Opt.PubRoger = 0;
    d.doc().RadioData.weather(7) = WxChRec{1, 162.55, 1, 0};
    d.save(file);
}

TEST_F(CliPrint, TablesAreTitledContinuedAndNeverLeaveAHeadingOrTheEmergencyTableSplit) {
    TestDoc d;
    SaveFullDocument(d, path("full.dat"));
    struct Case {
        const char* lang;
        const char* paper;
        std::string group;      // the title of CB group B
        std::string off;        // the title of the switched-off HF group C
        std::string continued;  // what a continued title ends with
        std::string emergency;
        std::string pageOf;  // the footer's page number of page 1, without the count
        std::string file;
        std::string off3;  // "Off" / "关" as the TSQ of the public channel
    };
    const Case cases[] = {
        {"en", "a4", "CB Group B", "HF Group C (switched off)", " (continued)",
         "Emergency Channels", "Page 1 of ", "File: full.dat", "Off"},
        {"zh", "a4", "CB B组", "HF C组（已关闭）", "（续）", "紧急信道", "第 1 页，共 ",
         "文件：full.dat", "Off"},
        {"en", "letter", "CB Group B", "HF Group C (switched off)", " (continued)",
         "Emergency Channels", "Page 1 of ", "File: full.dat", "Off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.paper);
        const std::string pdf = path(std::string("card-") + c.lang + c.paper + ".pdf");
        const RunResult r =
            Cli({"print", path("full.dat"), "-o", pdf, "--lang", c.lang, "--paper", c.paper});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto pages = PdfTextPages(pdf);
        ASSERT_GT(pages.size(), 10u);
        std::map<std::string, int> titles;
        int continuedTitles = 0;
        bool emergencySeen = false;
        std::string previousTitle;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            const auto lines = TrimmedLines(pages[p]);
            ASSERT_GE(lines.size(), 2u);
            EXPECT_EQ(pages[p].find("\xEF\xAC\x80"), std::string::npos) << "an ff ligature";
            // The footer: file, date and page n of m.
            const std::string footer = lines.back();
            EXPECT_TRUE(StartsWith(footer, c.file)) << footer;
            const std::string pageOf =
                std::string(c.pageOf).replace(std::string(c.pageOf).find('1'), 1,
                                              std::to_string(p + 1)) +
                std::to_string(pages.size());
            EXPECT_NE(footer.find(pageOf), std::string::npos) << footer << " / " << pageOf;
            EXPECT_TRUE(std::regex_search(footer, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d)")))
                << footer;
            for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
                const std::string& line = lines[i];
                const bool groupTitle = (StartsWith(line, "CB ") || StartsWith(line, "HF ")) &&
                                        line.find("MHz") == std::string::npos &&
                                        line.find('.') == std::string::npos;
                if (line.find(" - ") != std::string::npos &&
                    line.find("MHz") != std::string::npos) {
                    // A band heading: its first table starts below it on the same page.
                    ASSERT_LT(i + 2, lines.size() - 1) << "band heading alone: " << line;
                    EXPECT_TRUE(StartsWith(lines[i + 1], line.substr(0, 3))) << lines[i + 1];
                }
                if (groupTitle) {
                    const auto cut = line.find(c.continued);
                    if (cut != std::string::npos) {
                        ++continuedTitles;
                        // Only the first table of a page goes on from the page before.
                        EXPECT_EQ(line.substr(0, cut), previousTitle);
                        EXPECT_TRUE(std::all_of(lines.begin(), lines.begin() + static_cast<long>(i),
                                                [](const std::string& l) {
                                                    return l.find("MHz") == std::string::npos;
                                                }));
                    } else {
                        ++titles[line];
                        previousTitle = line;
                    }
                }
                if (StartsWith(line, c.emergency)) {
                    EXPECT_EQ(line, c.emergency) << "never continued";
                    emergencySeen = true;
                    // Header and both bands' rows below it on this page.
                    ASSERT_LT(i + 3, lines.size() - 1);
                    EXPECT_TRUE(StartsWith(lines[i + 2], "CB ")) << lines[i + 2];
                    EXPECT_TRUE(StartsWith(lines[i + 3], "HF")) << lines[i + 3];
                }
                // The public channel: the public settings, not its own.
                if (line.find("27.3050") != std::string::npos && StartsWith(line, "7 ")) {
                    std::istringstream cells(line);
                    std::vector<std::string> v{std::istream_iterator<std::string>(cells), {}};
                    const std::string off = std::string(c.lang) == "zh" ? "关" : "OFF";
                    const std::string on = std::string(c.lang) == "zh" ? "开" : "ON";
                    EXPECT_EQ(v, (std::vector<std::string>{"7", "27.3050", c.off3, off, on, off,
                                                           off, off}));
                }
            }
        }
        EXPECT_TRUE(emergencySeen);
        EXPECT_EQ(titles.size(), 24u);
        EXPECT_EQ(titles[c.group], 1);
        EXPECT_EQ(titles[c.off], 1);
        EXPECT_GE(continuedTitles, 1);
    }
}

TEST_F(CliPrint, TablesAreRuledAndTheirColumnsLineUp) {
    TestDoc d;
    SaveFullDocument(d, path("full.dat"));
    ASSERT_EQ(Cli({"print", path("full.dat"), "-o", path("c.pdf")}).status, 0);
    // Lines drawn as strokes: a page of one 40-row table has a rule under each row.
    const RunResult svg = RunProgram("/usr/bin/pdftocairo",
                                     {"-svg", "-f", "3", "-l", "3", path("c.pdf"), path("p3.svg")});
    ASSERT_EQ(svg.status, 0) << svg.err;
    const std::string text = ReadFile(path("p3.svg"));
    std::size_t strokes = 0;
    for (std::size_t at = text.find("stroke-width"); at != std::string::npos;
         at = text.find("stroke-width", at + 1)) {
        ++strokes;
    }
    EXPECT_GE(strokes, 40u);

    // Every table's frequency and TSQ columns start at the same place.
    std::set<long> frequencyColumn;
    std::set<long> tsqColumn;
    for (const Page& page : PdfPages(path("c.pdf"))) {
        for (const Word& w : page.words) {
            if (w.text == "Frequency") {
                frequencyColumn.insert(std::lround(w.xMin));
            }
            if (w.text == "TSQ") {
                tsqColumn.insert(std::lround(w.xMin));
            }
        }
    }
    EXPECT_EQ(frequencyColumn.size(), 1u);  // channel tables, emergency and weather tables
    EXPECT_EQ(tsqColumn.size(), 1u);
}

TEST_F(CliPrint, RefusesWhatItCannotPrint) {
    TestDoc d;
    d.varied();
    d.save(path("v.dat"));
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"print", path("v.dat")}, "-o FILE.pdf is required"},
        {{"print", path("v.dat"), "-o", path("c.pdf"), "--paper", "a3"},
         "--paper takes a4 or letter"},
        {{"print", path("missing.dat"), "-o", path("c.pdf")}, "missing.dat\": No such file"},
        {{"print", path("v.dat"), "-o", path("no/such/folder/c.pdf")}, "c.pdf\": No such file"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(message);
        auto r = Cli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(path("c.pdf")));
    }
}

}  // namespace
}  // namespace halvoric::e2e
