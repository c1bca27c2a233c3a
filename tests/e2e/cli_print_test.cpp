// halvoric-cli print: the channel card as PDF, read back with pdftotext.

#include <filesystem>
#include <map>
#include <regex>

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
    d.doc().RadioData.wx(7) = WxChRec{1, 162.55, 1, 0};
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

TEST_F(CliPrint, RefusesWhatItCannotPrint) {
    TestDoc d;
    d.varied();
    d.save(path("v.dat"));
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"print", path("v.dat")}, "-o FILE.pdf is required"},
        {{"print", path("v.dat"), "-o", path("c.pdf"), "--paper", "a3"}, "--paper takes a4 or letter"},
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
