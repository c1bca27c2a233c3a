/*
 * Shared helpers for the fuzz targets. Check aborts with a message on stderr whenever a property
 * fails. ScratchDir gives a per-process folder that every target writes its files into. SplitInput
 * turns one fuzz input into two files using a two-byte length prefix, and JoinInput builds such an
 * input. QuietContext is a single shared Context whose prompter declines and whose launcher
 * refuses. BuiltInDocument and DemoDocument build their documents inside that shared context's
 * doc, and FileBytes and SameRecords compare documents through their encoded bytes.
 */
#include "fuzz/fuzz_support.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/document/csv.h"
#include "engine/document/datafile.h"
#include "engine/document/defaults.h"
#include "engine/rules/channel_values.h"

namespace halvoric::fuzz {

namespace {

// Answers every question with its refusing choice: No where Yes/No is offered, Ok where Ok is the
// only button, and Cancel otherwise. It never picks a file.
class NoPrompter : public Prompter {
public:
    Answer ask(const Prompt& prompt) override {
        switch (prompt.buttons) {
            case Buttons::YesNo:
            case Buttons::YesNoCancel:
                return Answer::No;
            case Buttons::Ok:
                return Answer::Ok;
            default:
                return Answer::Cancel;
        }
    }
    std::optional<std::string> chooseFile(const FileDialogRequest&) override { return {}; }
};

class NoLauncher : public ProcessLauncher {
public:
    bool startDetached(const std::string&) override { return false; }
    // A fuzzed input must never end the process, so a request to exit counts as a failed property.
    void exitNow() override { Check(false, "a fuzzed input ended the program"); }
};

}  // namespace

// Aborting rather than returning lets the fuzzer record the input as a crash, with the message
// already printed.
void Check(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "property failed: %s\n", what.c_str());
        std::abort();
    }
}

const std::string& ScratchDir() {
    // Never destroyed: the exit handler below still needs it.
    static const std::string* dir = [] {
        const std::string base = std::filesystem::exists("/dev/shm")
                                     ? "/dev/shm"
                                     : std::filesystem::temp_directory_path().string();
        // Folders of runs that stopped on a finding (abort skips exit handlers).
        const std::string prefix = "halvoric-fuzz-";
        std::error_code ec;
        // The folder name carries a pid after the prefix. When kill(pid, 0) fails with ESRCH, no
        // such process exists, so the folder belongs to a finished run and is removed.
        for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0 &&
                ::kill(std::atoi(name.c_str() + prefix.size()), 0) != 0 && errno == ESRCH) {
                std::filesystem::remove_all(entry.path(), ec);
            }
        }
        auto* d = new std::string(base + "/" + prefix + std::to_string(::getpid()));
        // The V100 subfolder is the one QuietContext passes to MakePaths.
        std::filesystem::create_directories(*d + "/V100");
        // The handler calls ScratchDir again, which returns the existing static pointer instead of
        // building a new folder.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchDir(), ec);
        });
        return d;
    }();
    return *dir;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // The stream state is checked after the write, so a failed or short write stops the run.
    Check(static_cast<bool>(out), "cannot write " + path);
}

std::pair<std::vector<uint8_t>, std::vector<uint8_t>> SplitInput(const uint8_t* data,
                                                                 std::size_t size) {
    if (size < 2) {
        return {};
    }
    // The length is the first two bytes, low byte first, clamped to what follows. For example, 05
    // 00 followed by 10 bytes gives 5 and 5 bytes. With 3 bytes in all and a length of 0x0100, n =
    // min(256, 1) = 1 and the second file is empty. Fewer than 2 bytes gives two empty files.
    const std::size_t n = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
    return {std::vector<uint8_t>(data + 2, data + 2 + n),
            std::vector<uint8_t>(data + 2 + n, data + size)};
}

std::vector<uint8_t> JoinInput(const std::vector<uint8_t>& first,
                               const std::vector<uint8_t>& second) {
    // Only 16 bits of the length are stored, so SplitInput recovers the first file only when it is
    // under 65536 bytes.
    std::vector<uint8_t> out{static_cast<uint8_t>(first.size() & 0xFF),
                             static_cast<uint8_t>(first.size() >> 8)};
    out.insert(out.end(), first.begin(), first.end());
    out.insert(out.end(), second.begin(), second.end());
    return out;
}

Context& QuietContext() {
    static NoPrompter prompter;
    static NoLauncher launcher;
    // Built once. The table pairs V100 with V100, and the fixed date source makes anything stamped
    // with the date come out the same on every run.
    static Context ctx = [] {
        Context c;
        c.prompter = &prompter;
        c.launcher = &launcher;
        c.paths = MakePaths(ScratchDir() + "/V100", "halvoric");
        const std::string table =
            "[Version]\nCurrentVersion=V100\nSoftVersionCount=1\nFirmVersionCount=1\n"
            "[Soft]\nVersion0=V100\n[Firm]\nFirm0=V100V100\n";
        WriteFile(ScratchDir() + "/Version.ini", std::vector<uint8_t>(table.begin(), table.end()));
        c.versions.LoadVersionTable(c.paths.installRoot);
        SetDateSource([] { return std::string("20261213"); });
        return c;
    }();
    return ctx;
}

// Works in the shared context's doc and leaves the result there. Callers replace ctx.doc before
// their own use.
Document BuiltInDocument(int bandPlan) {
    // As the template generator makes the Init folder's templates.
    Context& ctx = QuietContext();
    ctx.doc = Document{};
    ctx.doc.FreqRangeText = GetFreqRangeText(bandPlan);
    InitBuiltInDefaults(ctx.doc);
    ctx.doc.RadioData.CurBand = static_cast<int16_t>(bandPlan);
    SetBandRange(ctx.doc, bandPlan);
    CopyToFileImage(ctx);
    return ctx.doc;
}

std::string DemoCsv() {
    // The header is followed by 40 CB group A channels from 26.9650 upward in 0.01 steps (i = 40
    // gives 27.3550), 4 CB group B calling channels, 12 HF group A channels from 29.5200, and 4 HF
    // group B channels from 29.6200.
    std::string csv = std::string(kCsvHeader) + "\n";
    char line[96];
    for (int i = 1; i <= 40; ++i) {
        std::snprintf(line, sizeof line, "CB,A,%d,%.4f,Off,OFF,OFF,ON,OFF,OFF\n", i,
                      26.965 + 0.01 * (i - 1));
        csv += line;
    }
    const char* calling[] = {"27.0650", "27.1850", "27.5550", "27.6150"};
    for (int i = 1; i <= 4; ++i) {
        std::snprintf(line, sizeof line, "CB,B,%d,%s,%s,OFF,OFF,OFF,ON,%d\n", i, calling[i - 1],
                      i % 2 ? "88.5" : "100.0", i);
        csv += line;
    }
    for (int i = 1; i <= 12; ++i) {
        std::snprintf(line, sizeof line, "HF,A,%d,%.4f,Off,OFF,OFF,OFF,OFF,OFF\n", i,
                      29.52 + 0.01 * (i - 1));
        csv += line;
    }
    for (int i = 1; i <= 4; ++i) {
        std::snprintf(line, sizeof line, "HF,B,%d,%.4f,%s,-,OFF,OFF,OFF,OFF\n", i, 29.60 + 0.02 * i,
                      i % 2 ? "Off" : "146.2");
        csv += line;
    }
    return csv;
}

Document DemoDocument() {
    Context& ctx = QuietContext();
    ctx.doc = BuiltInDocument(1);
    // Every target starts from this document, so a refused import aborts at once.
    const auto errors = ImportCsv(ctx.doc, DemoCsv());
    Check(errors.empty(), "the demonstration channels import");
    ctx.doc.RadioData.weather(3) = {1, 162.475, 1, 1};
    ctx.doc.RadioData.tone(2).Step[0] = {1200, 10};
    ctx.doc.RadioData.tone(2).Step[1] = {800, 20};
    ctx.doc.RadioData.Opt.MonValue = 5;
    CopyToFileImage(ctx);
    return ctx.doc;
}

std::vector<std::pair<std::string, Document>> SeedDocuments() {
    return {{"builtin-cb", BuiltInDocument(0)},
            {"builtin-hf", BuiltInDocument(1)},
            {"demo", DemoDocument()}};
}

// The encoded record is followed by the channel records of each band and group, up to that group's
// count. The count is clamped to 0..kSlots, so -3 gives no records and a count above kSlots gives
// kSlots records.
std::vector<uint8_t> FileBytes(const Document& doc) {
    const auto record = EncodeRadioData(doc.RadioData);
    std::vector<uint8_t> out(record.begin(), record.end());
    for (int band = 0; band < kBands; ++band) {
        for (int group = 1; group <= kGroups; ++group) {
            const int count = std::clamp<int>(doc.RadioData.ChCount(band, group), 0, kSlots);
            for (int slot = 1; slot <= count; ++slot) {
                const auto rec = EncodeChannelRec(doc.ChannelData(band, slot, group));
                out.insert(out.end(), rec.begin(), rec.end());
            }
        }
    }
    return out;
}

// Unlike FileBytes, this compares the whole channel arrays (slots past each count included), along
// with the file-side copies, the new-document flag, the model name, the range text and the file
// name.
bool SameRecords(const Document& a, const Document& b) {
    return EncodeRadioData(a.RadioData) == EncodeRadioData(b.RadioData) &&
           EncodeRadioData(a.FileData) == EncodeRadioData(b.FileData) &&
           a.ChannelData.rec == b.ChannelData.rec &&
           a.FileChannelData.rec == b.FileChannelData.rec && a.IsNewDoc == b.IsNewDoc &&
           a.ModelName == b.ModelName && a.FreqRangeText == b.FreqRangeText &&
           a.CurFileName == b.CurFileName;
}

}  // namespace halvoric::fuzz
