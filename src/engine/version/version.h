#pragma once

// The version table (Version.ini beside the program folders): which software
// version belongs to which firmware or data version, and switching to it.

#include <functional>
#include <string>
#include <vector>

namespace halvoric {

class Prompter;

inline constexpr const char* kSoftwareVersion = "V100";

// Starts another program; the windowed program uses QProcess, tests record.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // True when the program could be started.
    virtual bool startDetached(const std::string& path) = 0;
    // Ends this program at once (exit code 0).
    virtual void exitNow() = 0;
};

// Where the other version in an incompatibility message comes from; it names
// the line the version stands on.
enum class VersionOrigin { Firmware, DataFile, Unnamed };

class VersionTable {
public:
    // Reads installRoot + "/Version.ini". Entries that give no version text are
    // skipped; a missing table, or one without a usable entry, leaves the table
    // empty and loadError set.
    void LoadVersionTable(const std::string& installRoot);

    bool IsCompatibleVersion(const std::string& software, const std::string& other) const;
    std::string SoftwareForVersion(const std::string& other) const;
    std::string BuildIncompatibleMessage(const std::string& software, const std::string& other,
                                         VersionOrigin origin, int lang) const;
    // Starts the program of the software version paired with other, in the
    // sibling folder named after it, and ends this one; "Fail to start the
    // software. This version does not exist." when there is no such version.
    // A software version not of the form "V" + three digits counts as missing.
    void StartMatchingVersion(const std::string& other, Prompter& prompter, int lang,
                              ProcessLauncher* launcher, const std::string& programFileName,
                              const std::function<void()>& closePort = {}) const;

    std::vector<std::string> FirmVersionMap;  // entry 2j software, 2j+1 firmware/data
    std::string CurrentVersion;
    std::vector<std::string> SoftVersions;
    std::string installRoot;
    bool loadError = false;
};

// "V100" -> "V1.00".
std::string VersionDisplay(const std::string& version);

}  // namespace halvoric
