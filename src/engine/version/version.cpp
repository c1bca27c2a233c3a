#include "engine/version/version.h"

#include <cctype>
#include <optional>

#include "engine/document/helpers.h"
#include "engine/document/prompter.h"
#include "engine/document/settings.h"
#include "engine/text/texts.h"

namespace halvoric {

namespace {

// Values as the table gives them: blanks around removed, cut at the first NUL.
std::string CleanValue(const std::string& v) {
    std::string s = v;
    const auto nul = s.find('\0');
    if (nul != std::string::npos) {
        s.erase(nul);
    }
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A count key: a whole number of at least 1 and at most a sane table size.
std::optional<int> CountOf(const IniFile& ini, const std::string& key) {
    const auto v = ini.get("Version", key);
    if (!v) {
        return std::nullopt;
    }
    const std::string text = CleanValue(*v);
    if (text.empty() || text.size() > 4) {
        return std::nullopt;
    }
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
    }
    const int n = std::stoi(text);
    if (n < 1) {
        return std::nullopt;
    }
    return n;
}

// "V" and three digits: the only form a folder name may be built from.
bool IsPlainVersion(const std::string& v) {
    return v.size() == 4 && v[0] == 'V' && std::isdigit(static_cast<unsigned char>(v[1])) &&
           std::isdigit(static_cast<unsigned char>(v[2])) &&
           std::isdigit(static_cast<unsigned char>(v[3]));
}

std::string FirstTwoLastTwo(const std::string& v) {
    const std::string head = v.substr(0, std::min<std::size_t>(2, v.size()));
    const std::string tail = v.size() >= 2 ? v.substr(v.size() - 2) : v;
    return head + "." + tail;
}

}  // namespace

void VersionTable::LoadVersionTable(const std::string& root) {
    installRoot = root;
    FirmVersionMap.clear();
    SoftVersions.clear();
    CurrentVersion.clear();
    loadError = true;

    IniFile ini;
    if (!ini.load(root + "/Version.ini")) {
        return;
    }
    const auto firmCount = CountOf(ini, "FirmVersionCount");
    if (!firmCount) {
        return;
    }
    std::vector<std::string> map;
    for (int j = 0; j < *firmCount; ++j) {
        const auto v = ini.get("Firm", "Firm" + std::to_string(j));
        const std::string pair = v ? CleanValue(*v) : std::string();
        // First four and last four characters: a lone "V100" pairs with itself.
        // An entry too short for one version text is skipped, not the table.
        if (pair.size() < 4) {
            continue;
        }
        map.push_back(pair.substr(0, 4));
        map.push_back(pair.substr(pair.size() - 4));
    }
    if (map.empty()) {
        return;
    }
    // Only informational; a missing or bad count just means none listed.
    if (const auto softCount = CountOf(ini, "SoftVersionCount")) {
        for (int j = 0; j < *softCount; ++j) {
            if (const auto v = ini.get("Soft", "Version" + std::to_string(j))) {
                SoftVersions.push_back(CleanValue(*v));
            }
        }
    }
    if (const auto v = ini.get("Version", "CurrentVersion")) {
        CurrentVersion = CleanValue(*v);
    }
    FirmVersionMap = std::move(map);
    loadError = false;
}

bool VersionTable::IsCompatibleVersion(const std::string& software,
                                       const std::string& other) const {
    for (std::size_t j = 0; j + 1 < FirmVersionMap.size(); j += 2) {
        if (FirmVersionMap[j] == software && FirmVersionMap[j + 1] == other) {
            return true;
        }
    }
    return false;
}

std::string VersionTable::SoftwareForVersion(const std::string& other) const {
    for (std::size_t j = 0; j + 1 < FirmVersionMap.size(); j += 2) {
        if (FirmVersionMap[j + 1] == other) {
            return FirmVersionMap[j];
        }
    }
    return {};
}

std::string VersionTable::BuildIncompatibleMessage(const std::string& software,
                                                   const std::string& other, VersionOrigin origin,
                                                   int lang) const {
    const std::string softwareLine =
        "\r\n" + texts::TxtSoftwareVersionIs.str(lang) + " " + FirstTwoLastTwo(software);
    std::string otherLine;
    if (origin == VersionOrigin::Firmware) {
        otherLine = "\r\n" + texts::TxtFirmwareVersionIs.str(lang) + " " + FirstTwoLastTwo(other);
    } else if (origin == VersionOrigin::DataFile) {
        otherLine = "\r\n" + texts::TxtDataFileVersionIs.str(lang) + " " + FirstTwoLastTwo(other);
    } else {
        otherLine = FirstTwoLastTwo(other);
    }
    return texts::MsgIncompatibleVersion.str(lang) + otherLine + softwareLine;
}

void VersionTable::StartMatchingVersion(const std::string& other, Prompter& prompter, int lang,
                                        ProcessLauncher* launcher,
                                        const std::string& programFileName,
                                        const std::function<void()>& closePort) const {
    const std::string software = SoftwareForVersion(other);
    const std::string fileName = FileNameOf(programFileName);
    // Only the software version names a folder; the other text may take any form.
    if (!IsPlainVersion(software) || fileName.empty() || launcher == nullptr) {
        prompter.show(texts::MsgVersionNotFound.str(lang));
        return;
    }
#ifdef _WIN32
    const std::string path = installRoot + "/" + software + "/" + fileName + ".exe";
#else
    const std::string path = installRoot + "/" + software + "/" + fileName;
#endif
    if (closePort) {
        closePort();
    }
    if (!launcher->startDetached(path)) {
        // A table entry without its program folder is a version that does not exist.
        prompter.show(texts::MsgVersionNotFound.str(lang));
        return;
    }
    launcher->exitNow();
}

std::string VersionDisplay(const std::string& version) {
    return FirstTwoLastTwo(version);
}

}  // namespace halvoric
