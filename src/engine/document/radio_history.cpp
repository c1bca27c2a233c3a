#include "engine/document/radio_history.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <tuple>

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

bool FileNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.';
}

// Letters, digits, '-' and '.' only, so that a radio's name makes a file name.
std::string FileNamePart(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += FileNameChar(c) ? c : '-';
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

// Where a keep writes its files before they go into the history folder, so
// that a keep cut short leaves nothing half written there.
constexpr const char* kStagingName = ".keeping";

// Names of the history's own making start "2026-12-13_14-05-31_".
bool HasStamp(const std::string& name) {
    static constexpr const char kPattern[] = "dddd-dd-dd_dd-dd-dd_";
    if (name.size() < sizeof kPattern - 1) {
        return false;
    }
    for (std::size_t i = 0; i + 1 < sizeof kPattern; ++i) {
        const bool digit = name[i] >= '0' && name[i] <= '9';
        if (kPattern[i] == 'd' ? !digit : name[i] != kPattern[i]) {
            return false;
        }
    }
    return true;
}

// "2026-12-13_14-05-31_read_Halvori.dat" -> its date and operation. Only a
// plain name of the history's own making: never a path, never "..".
bool ParseEntryName(const std::string& file, HistoryEntry& e) {
    if (!HasStamp(file) || !HasDataFileExtension(file) || file.find("..") != std::string::npos ||
        !std::all_of(file.begin(), file.end(),
                     [](char c) { return FileNameChar(c) || c == '_'; })) {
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

std::string RadioHistory::indexPath() const {
    return folder_ + "/" + kIndexName;
}
std::string RadioHistory::dataPath(const HistoryEntry& e) const {
    return folder_ + "/" + e.file;
}
std::string RadioHistory::imagePath(const HistoryEntry& e) const {
    return folder_ + "/" + WithoutExtension(e.file) + ".img";
}

namespace {

bool Taken(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// A regular file itself, not a link to one.
bool PlainFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(path, ec));
}

// Within one second the later keep has the longer name ("…_Halvori-2.dat").
bool Older(const HistoryEntry& a, const HistoryEntry& b) {
    return std::tuple(a.date, a.file.size(), a.file) < std::tuple(b.date, b.file.size(), b.file);
}

// Before an entry older than it, after every other.
void InsertByAge(std::vector<HistoryEntry>& entries, const HistoryEntry& e) {
    auto at = entries.end();
    while (at != entries.begin() && Older(e, *(at - 1))) {
        --at;
    }
    entries.insert(at, e);
}

}  // namespace

// An entry is listed, opened and removed only when it names a data file of
// the history's own naming in this folder whose files are not links: a damaged
// or copied index must not reach files elsewhere.
bool RadioHistory::isOwnEntry(const HistoryEntry& e) const {
    HistoryEntry parsed;
    if (!ParseEntryName(e.file, parsed)) {
        return false;
    }
    for (const std::string& path : {dataPath(e), ChannelFileName(dataPath(e)), imagePath(e)}) {
        if (Taken(path) && !PlainFile(path)) {
            return false;
        }
    }
    return true;
}

std::vector<HistoryEntry> RadioHistory::readIndex() const {
    std::error_code ec;
    if (!fs::exists(indexPath(), ec)) {
        return fs::is_directory(folder_, ec) ? rebuildIndex() : std::vector<HistoryEntry>{};
    }
    const auto bytes = ReadWhole(indexPath());
    auto parsed =
        bytes ? ParseHistoryIndex(std::string(bytes->begin(), bytes->end())) : std::nullopt;
    if (!parsed) {
        return rebuildIndex();
    }
    std::vector<HistoryEntry> out;
    for (const HistoryEntry& e : *parsed) {
        const bool twice = std::any_of(out.begin(), out.end(),
                                       [&](const HistoryEntry& o) { return o.file == e.file; });
        if (!twice && isOwnEntry(e)) {
            out.push_back(e);
        }
    }
    return out;
}

// What the files of one kept operation tell of it, for an index that lacks it.
std::optional<HistoryEntry> RadioHistory::entryFromFiles(const std::string& file) const {
    HistoryEntry e;
    if (!ParseEntryName(file, e) || !isOwnEntry(e)) {
        return std::nullopt;
    }
    if (auto data = ReadFileHead(dataPath(e), kDataFileSize);
        data && data->bytes.size() == kDataFileSize) {
        Document doc;
        doc.RadioData = DecodeRadioData(data->bytes.data());
        e.groups = GroupsInUse(doc);
        e.firmware = TrimAtNul(doc.RadioData.DataVersion.str());
    }
    if (auto image = ReadWhole(imagePath(e))) {
        e.checksum = Hex(Checksum(*image));
    }
    return e;
}

// From the data files themselves, when the index is gone or damaged.
std::vector<HistoryEntry> RadioHistory::rebuildIndex() const {
    std::vector<HistoryEntry> out;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(folder_, ec)) {
        if (auto e = entryFromFiles(item.path().filename().string())) {
            out.push_back(*e);
        }
    }
    std::sort(out.begin(), out.end(), Older);
    return out;
}

void RadioHistory::settle(std::vector<HistoryEntry>& index) const {
    std::error_code ec;
    fs::remove_all(folder_ + "/" + kStagingName, ec);
    std::set<std::string> listed;
    const auto listFiles = [&](const HistoryEntry& e) {
        listed.insert(e.file);
        listed.insert(ChannelFileName(e.file));
        listed.insert(WithoutExtension(e.file) + ".img");
    };
    for (const HistoryEntry& e : index) {
        listFiles(e);
    }
    // Files of the history's naming that no listed entry owns; links are left alone.
    std::set<std::string> unlisted;
    for (const auto& item : fs::directory_iterator(folder_, ec)) {
        const std::string name = item.path().filename().string();
        if (HasStamp(name) && listed.count(name) == 0 && PlainFile(folder_ + "/" + name)) {
            unlisted.insert(name);
        }
    }
    // The data file goes into place last, after the channel file and the image.
    for (const std::string& name : unlisted) {
        const std::string base = folder_ + "/" + name;
        if (!HasDataFileExtension(name) || unlisted.count(ChannelFileName(name)) == 0 ||
            unlisted.count(WithoutExtension(name) + ".img") == 0 ||
            fs::file_size(base, ec) != kDataFileSize) {
            continue;
        }
        if (auto e = entryFromFiles(name)) {
            InsertByAge(index, *e);
            listFiles(*e);
        }
    }
    bool removed = false;
    for (const std::string& name : unlisted) {
        if (listed.count(name) == 0) {
            removed = fs::remove(folder_ + "/" + name, ec) || removed;
        }
    }
    if (removed) {
        SyncFolderOf(indexPath());
    }
}

std::vector<HistoryEntry> RadioHistory::entries() const {
    FolderLock lock(folder_, false);
    std::vector<HistoryEntry> out = readIndex();
    std::reverse(out.begin(), out.end());
    return out;
}

HistoryEntry RadioHistory::newEntry(const HistoryRecord& record, const Document& doc,
                                    std::span<const uint8_t> image,
                                    const std::vector<HistoryEntry>& index) const {
    char stamp[32] = {};
    std::tm local{};
    localtime_r(&record.when, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    const std::string base = std::string(stamp) + "_" + FileNamePart(record.operation) + "_" +
                             FileNamePart(record.model);
    HistoryEntry entry;
    entry.file = base + ".dat";
    for (int n = 2; std::any_of(index.begin(), index.end(),
                                [&](const HistoryEntry& e) { return e.file == entry.file; }) ||
                    Taken(dataPath(entry)) || Taken(ChannelFileName(dataPath(entry))) ||
                    Taken(imagePath(entry));
         ++n) {
        entry.file = base + "-" + std::to_string(n) + ".dat";
    }
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    entry.date = stamp;
    entry.operation = record.operation;
    entry.model = record.model;
    entry.firmware = record.firmware;
    entry.groups = GroupsInUse(doc);
    entry.checksum = Hex(Checksum(std::vector<uint8_t>(image.begin(), image.end())));
    return entry;
}

std::string RadioHistory::writeEntry(const HistoryEntry& entry, const Document& doc,
                                     std::span<const uint8_t> image, int lang) const {
    // Written whole beside the folder, then moved in: the data file last,
    // so that a data file in the folder means a whole entry.
    std::error_code ec;
    const RadioHistory staging(folder_ + "/" + kStagingName);
    if (!fs::create_directory(staging.folder(), ec)) {
        return "\"" + staging.folder() + "\" " + ec.message();
    }
    const auto cleanUp = [&] { fs::remove_all(staging.folder(), ec); };
    const std::vector<uint8_t> imageBytes(image.begin(), image.end());
    if (FileProblem why; !ReplaceFileWhole(staging.imagePath(entry), imageBytes, &why)) {
        cleanUp();
        return FileProblemText(why, lang) + " (" + imagePath(entry) + ")";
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
    scratch.doc.CurFileName = staging.dataPath(entry);
    if (!SaveDataFile(scratch)) {
        cleanUp();
        const auto shown = quiet.texts();
        std::string why = shown.empty() ? std::string("file error.") : shown.front();
        std::replace(why.begin(), why.end(), '\n', ' ');
        return why;
    }
    const std::string files[] = {imagePath(entry), ChannelFileName(dataPath(entry)),
                                 dataPath(entry)};
    const std::string staged[] = {staging.imagePath(entry),
                                  ChannelFileName(staging.dataPath(entry)),
                                  staging.dataPath(entry)};
    for (std::size_t i = 0; i < std::size(files); ++i) {
        fs::rename(staged[i], files[i], ec);
        if (ec) {
            const std::string why = "\"" + files[i] + "\" " + ec.message();
            for (std::size_t j = 0; j < i; ++j) {
                fs::remove(files[j], ec);
            }
            cleanUp();
            return why;
        }
    }
    SyncFolderOf(dataPath(entry));
    cleanUp();
    return {};
}

std::string RadioHistory::indexAndPrune(std::vector<HistoryEntry>& index, const HistoryEntry& entry,
                                        int keep) const {
    std::error_code ec;
    index.push_back(entry);
    const std::vector<HistoryEntry> kept = PrunedHistory(index, keep);
    const std::string text = FormatHistoryIndex(kept);
    // The data file first: without it the rest is a leftover the next keep removes.
    const auto removeEntry = [&](const HistoryEntry& e) {
        for (const std::string& path : {dataPath(e), ChannelFileName(dataPath(e)), imagePath(e)}) {
            fs::remove(path, ec);
        }
    };
    if (!ReplaceFileWhole(indexPath(), std::vector<uint8_t>(text.begin(), text.end()))) {
        removeEntry(entry);
        return "\"" + indexPath() + "\" cannot be written";
    }
    for (const HistoryEntry& e : index) {
        if (std::find(kept.begin(), kept.end(), e) == kept.end()) {
            removeEntry(e);
        }
    }
    return {};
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
        // above it, since each save below locks the folder it writes in. No
        // keep goes on without it: two would choose the same name.
        FolderLock lock(folder_, true);
        if (!lock.held()) {
            const FileProblem why =
                lock.busy() ? FileProblem{FileProblem::Kind::Busy, folder_} : lock.problem();
            return fail(FileProblemText(why, lang));
        }
        std::vector<HistoryEntry> index = readIndex();
        settle(index);
        const HistoryEntry entry = newEntry(record, doc, image, index);
        if (std::string why = writeEntry(entry, doc, image, lang); !why.empty()) {
            return fail(why);
        }
        if (std::string why = indexAndPrune(index, entry, keep); !why.empty()) {
            return fail(why);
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
    // Untitled, yet named after the entry: the caption says what is open,
    // and Save offers that name outside the history folder.
    doc.CurFileName = FileNameOf(dataPath);
    doc.IsNewDoc = true;
    doc.OnDisk = {};
    doc.notify([](DocumentListener& l) { l.captionChanged(); });
    return true;
}

}  // namespace halvoric
