#pragma once

// Settings: the INI settings file below the install root (language and serial
// port) and a small INI reader/writer shared with the version table.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace halvoric {

// A minimal INI file: sections of key=value lines; keys compared exactly.
// Sections and keys keep the order of the file, and every line that `set` did not
// change is saved as it was read; saving replaces the file atomically.
class IniFile {
public:
    bool load(const std::string& path);  // false when the file cannot be read
    bool save(const std::string& path) const;
    // The value with surrounding blanks removed.
    std::optional<std::string> get(const std::string& section, const std::string& key) const;
    void set(const std::string& section, const std::string& key, const std::string& value);

private:
    struct Entry {
        std::string key;
        std::string value;  // as in the file, blanks included
        std::string line;   // the line as read; empty once `set` changed the value
    };
    struct Section {
        std::string name;
        std::string line;  // the header as read; empty for a section added by `set`
        std::vector<Entry> entries;
        Entry* find(const std::string& key);
    };
    Section* find(const std::string& section);
    std::vector<Section> sections_;
};

// Reads one key from a file on disk (blanks trimmed); nothing when absent.
std::optional<std::string> ReadIniKey(const std::string& path, const std::string& section,
                                      const std::string& key);
// Writes one key, keeping the rest of the file; false on failure.
bool WriteIniKey(const std::string& path, const std::string& section, const std::string& key,
                 const std::string& value);

// Values read at start-up that no document field holds.
struct AppSettings {
    bool IsFirstRun = false;
    int16_t Handshaking = 0;
    int16_t StopBits = 1;
    std::string portName;  // system port name or device path where ports have no number
    std::string settingsPath;  // <InstallRoot>/language/mysetup.ini
};

}  // namespace halvoric
