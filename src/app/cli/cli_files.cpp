// The commands that work on files only: new, info, dump, export, import
// and image.

#include <charconv>
#include <iostream>

#include "app/cli/cli_chirp.h"
#include "app/cli/cli_commands.h"
#include "app/cli/cli_json.h"
#include "app/cli/cli_plans.h"
#include "app/cli/cli_support.h"
#include "engine/document/chirp_csv.h"
#include "engine/document/csv.h"
#include "engine/document/datafile.h"
#include "engine/document/import_report.h"
#include "engine/link/image.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edits.h"
#include "engine/rules/roger_rules.h"
#include "engine/text/texts.h"

namespace halvoric::cli {

namespace {

std::string Required(const Args& args, const std::string& option) {
    auto v = args.value(option);
    if (!v || v->empty()) {
        Fail("halvoric-cli " + args.command + ": " + option + " is required (try --help)");
    }
    return *v;
}

std::string OnePositional(const Args& args, const std::string& what) {
    if (args.positional.size() != 1) {
        Fail("halvoric-cli " + args.command + ": expects one " + what + " (try --help)");
    }
    return args.positional[0];
}

// "155.00000": the form the weather channel window shows.
std::string WeatherFrequencyText(double mhz) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, mhz, std::chars_format::fixed, 5);
    if (ec != std::errc()) {
        return "?";
    }
    std::string s(buf, end);
    const auto point = s.find('.');
    if (point != std::string::npos && point < 3 && s[0] != '-') {
        s.insert(0, 3 - point, '0');
    }
    return s;
}

struct Session {
    CliPrompter prompter;
    std::unique_ptr<Context> ctx;
    explicit Session(int lang) : prompter(lang), ctx(MakeContext(prompter, lang)) {}
};

}  // namespace

int CmdNew(const Args& args) {
    if (!args.positional.empty()) {
        Fail("halvoric-cli new: takes no file argument; name the output with -o");
    }
    const std::string out = Required(args, "-o");
    Session s(args.lang);
    MakeBuiltInDocument(*s.ctx);
    SaveDocument(*s.ctx, out);
    return kExitOk;
}

int CmdInfo(const Args& args) {
    const std::string path = OnePositional(args, "data file");
    Session s(args.lang);
    LoadDocument(*s.ctx, path);
    const Document& doc = s.ctx->doc;
    const RadioDataRec& r = doc.RadioData;

    std::ostream& out = std::cout;
    out << "File: " << path << '\n';
    out << "Band: "
        << (r.CurBand == 0   ? "CB"
            : r.CurBand == 1 ? "HF"
                             : std::to_string(r.CurBand))
        << " (" << GetFreqRangeText(r.CurBand) << ")\n";
    for (int b = 0; b < kBands; ++b) {
        out << (b == 0 ? "CB" : "HF") << " groups in use:";
        int used = 0;
        for (int g = 1; g <= kGroups; ++g) {
            if (r.Opt.GroupValid(b, g) == 1) {
                out << (used++ ? ", " : " ") << GroupLetter(g) << " (" << doc.ChCount(b, g)
                    << (doc.ChCount(b, g) == 1 ? " channel)" : " channels)");
            }
        }
        out << (used ? "" : " none") << '\n';
    }
    int weatherUsed = 0;
    for (const WxChRec& w : r.WxCh) {
        weatherUsed += w.Used == 1 ? 1 : 0;
    }
    out << "Weather channels in use: " << weatherUsed << '\n';
    for (int n = 1; n <= kWeatherChannels; ++n) {
        const WxChRec& w = r.weather(n);
        if (w.Used == 1) {
            out << "  " << n << ": " << WeatherFrequencyText(w.FreqMHz) << " MHz, "
                << (w.OnOff ? "ON" : "OFF") << ", " << (w.Wide ? "wide" : "narrow") << '\n';
        }
    }
    out << "Valid tone sequences:";
    int valid = 0;
    for (int n = 1; n <= kToneSeqs; ++n) {
        if (ValidSequenceOrZero(doc, n) == n) {
            out << ' ' << n;
            ++valid;
        }
    }
    out << (valid ? "" : " none") << '\n';
    return kExitOk;
}

int CmdDump(const Args& args) {
    const std::string path = OnePositional(args, "data file");
    Session s(args.lang);
    LoadDocument(*s.ctx, path);
    std::cout << DumpJson(s.ctx->doc);
    return kExitOk;
}

int CmdExport(const Args& args) {
    const std::string path = OnePositional(args, "data file");
    const std::string out = Required(args, "-o");
    Session s(args.lang);
    const std::string format = args.value("--format").value_or("csv");
    if (format != "csv" && format != "chirp") {
        Fail("halvoric-cli export: --format takes csv or chirp");
    }
    if (format == "csv") {
        RefuseChirpOptions(args);
    } else if (args.value("--plan")) {
        Fail("halvoric-cli export: --plan goes with our own CSV, not with --format chirp");
    }
    RefuseOutputOverInput(*s.ctx, out, path);
    const PlanLibrary plans = args.value("--plan") ? UserPlans(*s.ctx) : PlanLibrary{};
    const ChannelPlan* plan = args.value("--plan") ? &NamedPlan(args, plans) : nullptr;
    LoadDocument(*s.ctx, path);
    WriteWholeFile(
        *s.ctx, out,
        format == "chirp" ? ExportChirpRows(args, s.ctx->doc) : ExportCsv(s.ctx->doc, plan));
    return kExitOk;
}

int CmdImport(const Args& args) {
    const std::string csvPath = OnePositional(args, "CSV file");
    const std::string into = Required(args, "--into");
    const std::string out = Required(args, "-o");
    Session s(args.lang);
    CheckDataFileName(out);
    RefuseOutputOverInput(*s.ctx, csvPath, out);
    const auto hold = HoldForEditInPlace(*s.ctx, into, out);
    LoadDocument(*s.ctx, into);
    const std::string csv = ReadWholeFile(*s.ctx, csvPath);
    const bool chirp = IsChirpCsv(csv);
    if (!chirp) {
        RefuseChirpOptions(args);
    }
    CsvImportSummary summary;
    auto errors = chirp ? ImportChirpRows(args, s.ctx->doc, csv, summary)
                        : ImportCsv(s.ctx->doc, csv, args.lang, &summary);
    if (!errors.empty()) {
        for (const CsvError& e : errors) {
            std::cerr << csvPath << ':' << e.line << ": " << e.reason << '\n';
        }
        std::cerr << "halvoric-cli import: " << RefusedImportClosing(errors, args.lang) << '\n';
        return kExitBadInput;
    }
    std::string switchOn = "halvoric-cli set " + out;
    for (const ImportedGroup& g : SwitchedOffGroups(s.ctx->doc, summary)) {
        switchOn += std::string(" Group.") + (g.band == 0 ? "CB." : "HF.") + GroupLetter(g.group) +
                    ".Valid=on";
    }
    if (const std::string note = SwitchedOffNote(s.ctx->doc, summary, switchOn, args.lang);
        !note.empty()) {
        PrintMessage(note);
    }
    // Saving rewrites the band-plan word from the range text; an import edits
    // channels only, so the word stays as the file had it.
    Document& doc = s.ctx->doc;
    SetBandRange(doc, doc.RadioData.Ident.IdBandSel == 0 ? 0 : 1);
    SaveDocument(*s.ctx, out);
    return kExitOk;
}

int CmdImage(const Args& args) {
    const std::string out = Required(args, "-o");
    Session s(args.lang);
    if (!args.has("--decode")) {
        if (IsStandardOutput(out)) {
            RefuseBinaryOnTerminal("image");
        }
        if (args.value("--base")) {
            Fail("halvoric-cli image: --base goes with --decode");
        }
        const std::string path = OnePositional(args, "data file");
        RefuseOutputOverInput(*s.ctx, out, path);
        LoadDocument(*s.ctx, path);
        RadioImage image{};
        PrepareImage(image);
        EncodeImage(s.ctx->doc, image);
        WriteWholeFile(*s.ctx, out, std::string(image.begin(), image.end()));
        return kExitOk;
    }
    const std::string imagePath = OnePositional(args, "image file");
    CheckDataFileName(out);
    RefuseOutputOverInput(*s.ctx, imagePath, out);
    std::unique_ptr<PairHold> hold;
    if (auto base = args.value("--base")) {
        hold = HoldForEditInPlace(*s.ctx, *base, out);
        LoadDocument(*s.ctx, *base);
    } else {
        MakeBuiltInDocument(*s.ctx);
    }
    const std::string bytes = ReadWholeFile(*s.ctx, imagePath);
    if (bytes.size() != kImageSize) {
        PrintMessage(texts::MsgFileError.str(args.lang));
        std::cerr << "halvoric-cli image: " << imagePath << " holds " << bytes.size()
                  << " bytes; a memory image holds " << kImageSize << '\n';
        return kExitBadInput;
    }
    RadioImage image{};
    std::copy(bytes.begin(), bytes.end(), image.begin());
    DecodeImage(s.ctx->doc, image);
    SettleReferences(s.ctx->doc);
    SaveDocument(*s.ctx, out);
    return kExitOk;
}

}  // namespace halvoric::cli
