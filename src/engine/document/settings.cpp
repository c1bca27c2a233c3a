#include "engine/document/settings.h"

#include <filesystem>

#include "engine/document/file_io.h"

namespace halvoric {

namespace {

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

}  // namespace

bool IniFile::load(const std::string& path) {
    // Settings files are tiny; anything this large is not one of ours.
    constexpr std::size_t kMaxIniSize = 1 << 20;
    const auto head = ReadFileHead(path, kMaxIniSize);
    if (!head) {
        return false;
    }
    sections_.clear();
    std::string text(head->bytes.begin(), head->bytes.end());
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3);
    }
    Section* current = nullptr;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        auto eol = text.find('\n', pos);
        if (eol == std::string::npos) {
            eol = text.size();
        }
        std::string line = text.substr(pos, eol - pos);
        pos = eol + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::string raw = line;
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            const std::string name = Trim(line.substr(1, line.size() - 2));
            current = find(name);
            if (current == nullptr) {
                sections_.push_back({name, raw, {}});
                current = &sections_.back();
            }
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos || current == nullptr) {
            continue;
        }
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = raw.substr(raw.find('=') + 1);
        if (Entry* e = current->find(key)) {
            *e = {key, value, raw};
        } else {
            current->entries.push_back({key, value, raw});
        }
    }
    return true;
}

bool IniFile::save(const std::string& path) const {
    std::string out;
    for (const auto& s : sections_) {
        out += (s.line.empty() ? "[" + s.name + "]" : s.line) + "\r\n";
        for (const auto& e : s.entries) {
            out += (e.line.empty() ? e.key + "=" + e.value : e.line) + "\r\n";
        }
    }
    return WriteFileAtomically(path, std::vector<uint8_t>(out.begin(), out.end()));
}

IniFile::Section* IniFile::find(const std::string& section) {
    for (auto& s : sections_) {
        if (s.name == section) {
            return &s;
        }
    }
    return nullptr;
}

IniFile::Entry* IniFile::Section::find(const std::string& key) {
    for (auto& e : entries) {
        if (e.key == key) {
            return &e;
        }
    }
    return nullptr;
}

std::optional<std::string> IniFile::get(const std::string& section,
                                        const std::string& key) const {
    for (const auto& s : sections_) {
        if (s.name != section) {
            continue;
        }
        for (const auto& e : s.entries) {
            if (e.key == key) {
                return Trim(e.value);
            }
        }
    }
    return std::nullopt;
}

void IniFile::set(const std::string& section, const std::string& key,
                  const std::string& value) {
    Section* target = find(section);
    if (target == nullptr) {
        sections_.push_back({section, {}, {}});
        target = &sections_.back();
    }
    Entry* e = target->find(key);
    if (e == nullptr) {
        target->entries.push_back({key, value, {}});
    } else if (Trim(e->value) != value) {
        // Rewriting a value that reads the same would only churn the user's file.
        *e = {key, value, {}};
    }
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
    if (!ini.load(path)) {
        std::error_code ec;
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
    return ini.save(path);
}

}  // namespace halvoric
