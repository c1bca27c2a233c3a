#pragma once

// Settings: the INI settings file below the install root (language and serial
// port) and a small INI reader/writer shared with the version table.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace halvoric {

// A minimal INI file: sections of key=value lines; keys compared exactly.
// Lines end in CR, LF or CRLF. Every line is kept as read, line end included
// (comments, blank lines, lines before the first section, repeated keys), so
// that saving changes nothing but the values `set` changed. Where a key is
// repeated, the first one counts.
class IniFile {
public:
    // Far beyond any settings file; a larger one is not read at all.
    static constexpr std::size_t kMaxSize = std::size_t{16} << 20;

    // False when the file cannot be read whole, or is larger than kMaxSize.
    bool load(const std::string& path);
    // The last load found a file larger than kMaxSize.
    bool tooLarge() const { return tooLarge_; }
    // Replaces the file atomically.
    bool save(const std::string& path) const;
    // The value with surrounding blanks removed.
    std::optional<std::string> get(const std::string& section, const std::string& key) const;
    // Changes the value of the key's first line, or adds the key at the end of
    // its section (the section at the end of the file); a value that reads the
    // same leaves the line alone.
    void set(const std::string& section, const std::string& key, const std::string& value);
    // True once `set` changed something since `load`.
    bool changed() const { return changed_; }

private:
    struct Line {
        std::string text;     // without its line end
        std::string eol;      // "\r\n", "\n" or "" (last line without one)
        std::string section;  // the section the line belongs to, or its own name
        bool header = false;
        std::string key;  // empty unless a key=value line
    };
    // Index of the first line holding key in section, or npos.
    std::size_t findKey(const std::string& section, const std::string& key) const;
    std::string newLineEnd() const;

    std::string bom_;
    std::vector<Line> lines_;
    bool changed_ = false;
    bool tooLarge_ = false;
};

// Reads one key from a file on disk (blanks trimmed); nothing when absent.
std::optional<std::string> ReadIniKey(const std::string& path, const std::string& section,
                                      const std::string& key);
// Writes one key, keeping the rest of the file byte for byte; a file that
// already holds the value is not rewritten. False on failure.
bool WriteIniKey(const std::string& path, const std::string& section, const std::string& key,
                 const std::string& value);

// Values read at start-up that no document field holds.
struct AppSettings {
    bool IsFirstRun = false;
    int16_t Handshaking = 0;
    int16_t StopBits = 1;
    std::string portName;      // system port name or device path where ports have no number
    std::string settingsPath;  // <InstallRoot>/language/mysetup.ini
    // A comPort value that is no port number, to be reported once the
    // program has its language.
    std::optional<std::string> badComPort;
    // Why the settings file was not read, for the user; empty when it was
    // read or is simply missing.
    std::string problem;
};

// What the user is told about a settings file too large to read.
std::string SettingsTooLargeMessage(const std::string& path, int lang);

}  // namespace halvoric
