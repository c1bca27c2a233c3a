#include "engine/document/settings.h"

#include <cstdint>
#include <filesystem>

#include "engine/document/file_io.h"
#include "engine/document/helpers.h"
#include "engine/document/pair_save.h"
#include "engine/text/texts.h"

namespace halvoric {

bool IniFile::load(const std::string& path) {
    tooLarge_ = false;
    // Whole: what is not read would be lost at the next save. Beyond the
    // limit it is not read at all, and so never written over.
    const auto head = ReadFileHead(path, kMaxSize + 1);
    if (!head) {
        return false;
    }
    if (head->size > kMaxSize) {
        tooLarge_ = true;
        return false;
    }
    lines_.clear();
    bom_.clear();
    changed_ = false;
    std::string text(head->bytes.begin(), head->bytes.end());
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        bom_ = text.substr(0, 3);
        text.erase(0, 3);
    }
    std::string section;
    bool inSection = false;  // lines before the first header are kept, never read
    std::size_t pos = 0;
    static const std::string kLf = "\n";
    static const std::string kCrLf = "\r\n";
    static const std::string kCr = "\r";
    while (pos < text.size()) {
        Line line;
        // CR, LF and CRLF all end a line, as the editors that wrote the file meant.
        const auto eol = text.find_first_of("\r\n", pos);
        const std::size_t end = eol == std::string::npos ? text.size() : eol;
        line.text = text.substr(pos, end - pos);
        pos = end;
        if (pos < text.size() && text[pos] == '\r') {
            const bool crLf = pos + 1 < text.size() && text[pos + 1] == '\n';
            line.eol = crLf ? kCrLf : kCr;
            pos += crLf ? 2 : 1;
        } else if (pos < text.size()) {
            line.eol = kLf;
            ++pos;
        }
        const std::string t = Trim(line.text);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            section = Trim(t.substr(1, t.size() - 2));
            line.header = true;
            inSection = true;
        } else if (inSection && !t.empty() && t[0] != ';' && t[0] != '#' &&
                   t.find('=') != std::string::npos) {
            line.key = Trim(t.substr(0, t.find('=')));
        }
        line.section = section;
        lines_.push_back(std::move(line));
    }
    return true;
}

bool IniFile::save(const std::string& path) const {
    std::string out = bom_;
    for (const auto& line : lines_) {
        out += line.text + line.eol;
    }
    return ReplaceFileWhole(path, std::vector<uint8_t>(out.begin(), out.end()));
}

std::size_t IniFile::findKey(const std::string& section, const std::string& key) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        if (!l.key.empty() && l.key == key && l.section == section) {
            return i;
        }
    }
    return std::string::npos;
}

std::string IniFile::newLineEnd() const {
    for (const auto& l : lines_) {
        if (!l.eol.empty()) {
            return l.eol;
        }
    }
    return "\r\n";
}

std::optional<std::string> IniFile::get(const std::string& section, const std::string& key) const {
    const std::size_t i = findKey(section, key);
    if (i == std::string::npos) {
        return std::nullopt;
    }
    const std::string& text = lines_[i].text;
    return Trim(text.substr(text.find('=') + 1));
}

void IniFile::set(const std::string& section, const std::string& key, const std::string& value) {
    const std::size_t i = findKey(section, key);
    if (i != std::string::npos) {
        std::string& text = lines_[i].text;
        const std::size_t eq = text.find('=');
        if (Trim(text.substr(eq + 1)) == value) {
            // Rewriting a value that reads the same would only churn the user's file.
            return;
        }
        const std::size_t valueStart = std::min(text.find_first_not_of(" \t", eq + 1), text.size());
        text = text.substr(0, valueStart) + value;
        changed_ = true;
        return;
    }
    const std::string eol = newLineEnd();
    // After the last key of the section's first block, or its header.
    std::size_t after = std::string::npos;
    for (std::size_t j = 0; j < lines_.size(); ++j) {
        const Line& l = lines_[j];
        if (l.header) {
            if (after != std::string::npos) {
                break;
            }
            if (l.section == section) {
                after = j;
            }
        } else if (after != std::string::npos && !l.key.empty()) {
            after = j;
        }
    }
    std::vector<Line> added;
    if (after == std::string::npos) {
        added.push_back({"[" + section + "]", eol, section, true, {}});
        after = lines_.empty() ? std::string::npos : lines_.size() - 1;
    }
    added.push_back({key + "=" + value, eol, section, false, key});
    // A last line without a line end gets one before a line follows it; so
    // does one ending in a lone CR in a file whose lines end otherwise.
    if (after != std::string::npos &&
        (lines_[after].eol.empty() || (lines_[after].eol == "\r" && eol != "\r"))) {
        lines_[after].eol = eol;
    }
    const std::size_t at = after == std::string::npos ? 0 : after + 1;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
    changed_ = true;
}

std::string SettingsTooLargeMessage(const std::string& path, int lang) {
    return FillArgs(texts::MsgSettingsTooLarge(lang),
                    {path, std::to_string(IniFile::kMaxSize >> 20)});
}

std::optional<std::string> ReadIniKey(const std::string& path, const std::string& section,
                                      const std::string& key) {
    IniFile ini;
    if (!ini.load(path)) {
        return std::nullopt;
    }
    return ini.get(section, key);
}

bool WriteIniKey(const std::string& path, const std::string& section, const std::string& key,
                 const std::string& value) {
    IniFile ini;
    std::error_code ec;
    if (!ini.load(path)) {
        if (std::filesystem::exists(path, ec)) {
            return false;  // unreadable, not missing: never overwrite what we could not read
        }
        // A missing file is started afresh; its folder may be missing too.
        const auto folder = std::filesystem::path(path).parent_path();
        if (!folder.empty()) {
            std::filesystem::create_directories(folder, ec);
        }
    }
    ini.set(section, key, value);
    if (!ini.changed() && std::filesystem::exists(path, ec)) {
        return true;
    }
    return ini.save(path);
}

}  // namespace halvoric
