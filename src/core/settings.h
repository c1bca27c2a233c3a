#pragma once

// Settings: the INI settings file below the install root (language and serial
// port) and a small INI reader/writer shared with the version table.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace halvoric {

// A minimal INI file: sections of key=value lines; keys compared exactly.
class IniFile {
public:
    bool load(const std::string& path);  // false when the file cannot be read
    bool save(const std::string& path) const;
    std::optional<std::string> get(const std::string& section, const std::string& key) const;
    void set(const std::string& section, const std::string& key, const std::string& value);

private:
    std::map<std::string, std::map<std::string, std::string>> sections_;
    std::vector<std::string> order_;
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
