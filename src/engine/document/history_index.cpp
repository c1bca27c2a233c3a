#include "engine/document/history_index.h"

#include <cstdio>

namespace halvoric {

namespace {

struct Field {
    const char* name;
    std::string HistoryEntry::*member;
};
constexpr Field kFields[] = {
    {"file", &HistoryEntry::file},           {"date", &HistoryEntry::date},
    {"operation", &HistoryEntry::operation}, {"model", &HistoryEntry::model},
    {"firmware", &HistoryEntry::firmware},   {"groups", &HistoryEntry::groups},
    {"checksum", &HistoryEntry::checksum},
};

// Reads exactly the shape FormatHistoryIndex writes, in any spacing and
// field order; unknown string fields are skipped.
class IndexReader {
public:
    explicit IndexReader(const std::string& text) : s_(text) {}

    std::optional<std::vector<HistoryEntry>> read() {
        std::vector<HistoryEntry> out;
        if (!take('{') || !key("entries") || !take('[')) {
            return std::nullopt;
        }
        if (!peek(']')) {
            do {
                auto e = entry();
                if (!e) {
                    return std::nullopt;
                }
                out.push_back(std::move(*e));
            } while (take(','));
        }
        if (!take(']') || !take('}')) {
            return std::nullopt;
        }
        skip();
        return pos_ == s_.size() ? std::optional(out) : std::nullopt;
    }

private:
    std::optional<HistoryEntry> entry() {
        HistoryEntry e;
        if (!take('{')) {
            return std::nullopt;
        }
        if (!peek('}')) {
            do {
                auto name = string();
                std::optional<std::string> value;
                if (!name || !take(':') || !(value = string())) {
                    return std::nullopt;
                }
                for (const Field& f : kFields) {
                    if (*name == f.name) {
                        e.*f.member = *value;
                    }
                }
            } while (take(','));
        }
        if (!take('}') || e.file.empty()) {
            return std::nullopt;
        }
        return e;
    }

    bool key(const char* name) {
        auto k = string();
        return k && *k == name && take(':');
    }

    std::optional<std::string> string() {
        if (!take('"')) {
            return std::nullopt;
        }
        std::string out;
        while (pos_ < s_.size() && s_[pos_] != '"') {
            char c = s_[pos_++];
            if (c == '\\') {
                if (pos_ >= s_.size()) {
                    return std::nullopt;
                }
                c = s_[pos_++];
                switch (c) {
                    case 'n':
                        c = '\n';
                        break;
                    case 't':
                        c = '\t';
                        break;
                    case 'r':
                        c = '\r';
                        break;
                    case 'u': {
                        unsigned code = 0;
                        if (pos_ + 4 > s_.size() ||
                            std::sscanf(s_.substr(pos_, 4).c_str(), "%4x", &code) != 1 ||
                            code > 0x7F) {
                            return std::nullopt;
                        }
                        pos_ += 4;
                        c = static_cast<char>(code);
                        break;
                    }
                    default:
                        break;  // \" \\ \/
                }
            }
            out += c;
        }
        if (pos_ >= s_.size()) {
            return std::nullopt;
        }
        ++pos_;
        return out;
    }

    void skip() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t')) {
            ++pos_;
        }
    }
    bool peek(char c) {
        skip();
        return pos_ < s_.size() && s_[pos_] == c;
    }
    bool take(char c) {
        if (!peek(c)) {
            return false;
        }
        ++pos_;
        return true;
    }

    const std::string& s_;
    std::size_t pos_ = 0;
};

}  // namespace

std::string JsonText(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + '"';
}

std::string FormatHistoryIndex(const std::vector<HistoryEntry>& entries) {
    std::string out = "{\n  \"entries\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out += i == 0 ? "\n    {" : ",\n    {";
        for (std::size_t f = 0; f < std::size(kFields); ++f) {
            out += f == 0 ? "" : ", ";
            out += JsonText(kFields[f].name);
            out += ": ";
            out += JsonText(entries[i].*kFields[f].member);
        }
        out += '}';
    }
    out += entries.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

std::optional<std::vector<HistoryEntry>> ParseHistoryIndex(const std::string& text) {
    return IndexReader(text).read();
}

}  // namespace halvoric
