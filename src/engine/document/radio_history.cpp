#include "engine/document/radio_history.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "engine/document/context.h"
#include "engine/document/datafile.h"
#include "engine/document/file_io.h"
#include "engine/document/helpers.h"
#include "engine/document/pair_save.h"
#include "engine/document/settings.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edits.h"
#include "engine/text/history_texts.h"

namespace halvoric {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSection = "history";
constexpr const char* kIndexName = "index.json";

std::string Hex(uint64_t v) {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// Letters, digits, '-' and '.' only, so that a radio's name makes a file name.
std::string FileNamePart(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.';
        out += plain ? c : '-';
    }
    return out.empty() ? std::string("unknown") : out;
}

std::string WithoutExtension(const std::string& file) {
    return file.substr(0, file.size() - 4);
}

std::optional<std::vector<uint8_t>> ReadWhole(const std::string& path) {
    auto head = ReadFileHead(path, 1 << 24);
    if (!head || head->bytes.size() != head->size) {
        return std::nullopt;
    }
    return std::move(head->bytes);
}

// "2026-12-13_14-05-31_read_Halvori.dat" -> its date and operation.
bool ParseEntryName(const std::string& file, HistoryEntry& e) {
    if (file.size() < 25 || file[10] != '_' || file[19] != '_' || !HasDataFileExtension(file)) {
        return false;
    }
    const std::string rest = WithoutExtension(file.substr(20));
    const auto cut = rest.find('_');
    if (cut == std::string::npos) {
        return false;
    }
    std::string date = file.substr(0, 19);
    date[10] = ' ';
    date[13] = ':';
    date[16] = ':';
    e.file = file;
    e.date = date;
    e.operation = rest.substr(0, cut);
    e.model = rest.substr(cut + 1);
    return true;
}

}  // namespace

HistorySettings ReadHistorySettings(const std::string& settingsPath) {
    HistorySettings s;
    IniFile ini;
    if (!ini.load(settingsPath)) {
        return s;
    }
    if (auto on = ini.get(kSection, "enabled")) {
        s.enabled = *on != "0";
    }
    if (auto keep = ini.get(kSection, "keep")) {
        int n = 0;
        auto [end, ec] = std::from_chars(keep->data(), keep->data() + keep->size(), n);
        if (ec == std::errc() && end == keep->data() + keep->size() && n >= 1 && n <= 100000) {
            s.keep = n;
        }
    }
    return s;
}

bool WriteHistoryEnabled(const std::string& settingsPath, bool enabled) {
    return WriteIniKey(settingsPath, kSection, "enabled", enabled ? "1" : "0");
}

std::string HistoryFolderFrom(const char* xdgDataHome, const char* home) {
    const std::string folder = UserFolder(xdgDataHome, home, "/.local/share");
    return folder.empty() ? folder : folder + "/history";
}

std::string GroupsInUse(const Document& doc) {
    std::string out;
    for (int band = 0; band < kBands; ++band) {
        // Runs of three or more read as a range: "A-L".
        std::string groups;
        for (int g = 1; g <= kGroups; ++g) {
            if (doc.RadioData.Opt.GroupValid(band, g) != 1) {
                continue;
            }
            int last = g;
            while (last < kGroups && doc.RadioData.Opt.GroupValid(band, last + 1) == 1) {
                ++last;
            }
            groups += " " + GroupLetter(g);
            if (last - g >= 2) {
                groups += "-" + GroupLetter(last);
                g = last;
            }
        }
        if (!groups.empty()) {
            out += std::string(out.empty() ? "" : "; ") + (band == 0 ? "CB" : "HF") + groups;
        }
    }
    return out;
}

std::vector<HistoryEntry> PrunedHistory(const std::vector<HistoryEntry>& entries, int keep) {
    std::set<std::string> firstReads;
    std::set<std::string> modelsSeen;
    for (const HistoryEntry& e : entries) {
        if (e.operation == "read" && modelsSeen.insert(e.model).second) {
            firstReads.insert(e.file);
        }
    }
    const std::size_t newestFrom =
        entries.size() > static_cast<std::size_t>(std::max(keep, 0))
            ? entries.size() - static_cast<std::size_t>(std::max(keep, 0))
            : 0;
    std::vector<HistoryEntry> out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i >= newestFrom || firstReads.count(entries[i].file) > 0) {
            out.push_back(entries[i]);
        }
    }
    return out;
}

std::string RadioHistory::indexPath() const { return folder_ + "/" + kIndexName; }
std::string RadioHistory::dataPath(const HistoryEntry& e) const { return folder_ + "/" + e.file; }
std::string RadioHistory::imagePath(const HistoryEntry& e) const {
    return folder_ + "/" + WithoutExtension(e.file) + ".img";
}

std::vector<HistoryEntry> RadioHistory::readIndex() const {
    std::error_code ec;
    if (!fs::exists(indexPath(), ec)) {
        return fs::is_directory(folder_, ec) ? rebuildIndex() : std::vector<HistoryEntry>{};
    }
    const auto bytes = ReadWhole(indexPath());
    auto parsed =
        bytes ? ParseHistoryIndex(std::string(bytes->begin(), bytes->end())) : std::nullopt;
    return parsed ? *parsed : rebuildIndex();
}

// From the data files themselves, when the index is gone or damaged.
std::vector<HistoryEntry> RadioHistory::rebuildIndex() const {
    std::vector<HistoryEntry> out;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(folder_, ec)) {
        HistoryEntry e;
        if (!ParseEntryName(item.path().filename().string(), e)) {
            continue;
        }
        if (auto data = ReadFileHead(dataPath(e), kDataFileSize);
            data && data->bytes.size() == kDataFileSize) {
            Document doc;
            doc.RadioData = DecodeRadioData(data->bytes.data());
            e.groups = GroupsInUse(doc);
        }
        if (auto image = ReadWhole(imagePath(e))) {
            e.checksum = Hex(Checksum(*image));
        }
        out.push_back(e);
    }
    std::sort(out.begin(), out.end(),
              [](const HistoryEntry& a, const HistoryEntry& b) { return a.file < b.file; });
    return out;
}

std::vector<HistoryEntry> RadioHistory::entries() const {
    FolderLock lock(folder_, false);
    std::vector<HistoryEntry> out = readIndex();
    std::reverse(out.begin(), out.end());
    return out;
}

HistoryKeepResult RadioHistory::keep(const HistoryRecord& record, const Document& doc,
                                     std::span<const uint8_t> image, int keep, int lang) {
    HistoryKeepResult result;
    auto fail = [&](const std::string& why) {
        result.problem = FillArgs(texts::TxtHistoryNotKept(lang), {why});
        return result;
    };
    try {
        std::error_code ec;
        if (folder_.empty()) {
            return fail("no data folder (HOME is not set)");
        }
        fs::create_directories(folder_, ec);
        if (!fs::is_directory(folder_)) {
            return fail("\"" + folder_ + "\" " + (ec ? ec.message() : "is not a folder"));
        }
        // One program at a time changes the history; the lock is on the folder
        // above it, since each save below locks the history folder itself.
        FolderLock lock(folder_, true);
        std::vector<HistoryEntry> index = readIndex();

        char stamp[32] = {};
        std::tm local{};
        localtime_r(&record.when, &local);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
        const std::string base =
            std::string(stamp) + "_" + FileNamePart(record.operation) + "_" + FileNamePart(record.model);
        std::string name = base + ".dat";
        for (int n = 2; fs::exists(folder_ + "/" + name, ec) ||
                        std::any_of(index.begin(), index.end(),
                                    [&](const HistoryEntry& e) { return e.file == name; });
             ++n) {
            name = base + "-" + std::to_string(n) + ".dat";
        }

        HistoryEntry entry;
        entry.file = name;
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
        entry.date = stamp;
        entry.operation = record.operation;
        entry.model = record.model;
        entry.firmware = record.firmware;
        entry.groups = GroupsInUse(doc);
        const std::vector<uint8_t> imageBytes(image.begin(), image.end());
        entry.checksum = Hex(Checksum(imageBytes));

        if (FileProblem why; !ReplaceFileWhole(imagePath(entry), imageBytes, &why)) {
            return fail(FileProblemText(why, lang));
        }
        // The pair is written by the program's own save, with nothing of the
        // caller's document touched.
        Context scratch;
        ScriptedPrompter quiet;
        scratch.prompter = &quiet;
        scratch.doc.LangIdx = static_cast<int16_t>(lang);
        scratch.doc.RadioData = doc.RadioData;
        scratch.doc.ChannelData = doc.ChannelData;
        scratch.doc.ModelName = doc.ModelName;
        scratch.doc.FreqRangeText = doc.FreqRangeText;
        scratch.doc.CurFileName = dataPath(entry);
        if (!SaveDataFile(scratch)) {
            fs::remove(imagePath(entry), ec);
            const auto shown = quiet.texts();
            std::string why = shown.empty() ? std::string("file error.") : shown.front();
            std::replace(why.begin(), why.end(), '\n', ' ');
            return fail(why);
        }

        index.push_back(entry);
        const std::vector<HistoryEntry> kept = PrunedHistory(index, keep);
        const std::string text = FormatHistoryIndex(kept);
        if (!ReplaceFileWhole(indexPath(), std::vector<uint8_t>(text.begin(), text.end()))) {
            for (const std::string& path : {dataPath(entry), ChannelFileName(dataPath(entry)),
                                            imagePath(entry)}) {
                fs::remove(path, ec);
            }
            return fail("\"" + indexPath() + "\" cannot be written");
        }
        for (const HistoryEntry& e : index) {
            if (std::find(kept.begin(), kept.end(), e) == kept.end()) {
                for (const std::string& path :
                     {dataPath(e), ChannelFileName(dataPath(e)), imagePath(e)}) {
                    fs::remove(path, ec);
                }
            }
        }
        result.kept = true;
        result.file = entry.file;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return result;
}

bool LoadHistoryEntry(Context& ctx, const std::string& dataPath) {
    Document& doc = ctx.doc;
    const std::string before = doc.CurFileName;
    doc.CurFileName = dataPath;
    if (OpenDataFile(ctx) != LoadResult::Ok) {
        doc.CurFileName = before;
        return false;
    }
    SettleReferences(doc);
    doc.CurFileName = "new.dat";
    doc.IsNewDoc = true;
    doc.OnDisk = {};
    doc.notify([](DocumentListener& l) { l.captionChanged(); });
    return true;
}

}  // namespace halvoric
