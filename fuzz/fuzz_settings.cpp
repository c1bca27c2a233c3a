// The settings file and the version table (input: SplitInput, settings file
// first). What start-up reads is always usable, reads the same a second time,
// and agrees with the one-key reader; the version table only ever pairs what
// it holds.

#include <filesystem>

#include "engine/document/settings.h"
#include "engine/text/texts.h"
#include "fuzz/fuzz_support.h"

using namespace halvoric;
using namespace halvoric::fuzz;

namespace {

// The values start-up takes from the settings file. The defaulted equality compares them field by
// field, which is how a first and a second read are matched.
struct Read {
    int port;
    int lang;
    int handshaking;
    int stopBits;
    std::string portName;
    bool operator==(const Read&) const = default;
};

// Loads the settings into ctx with "en_US" as the locale and collects the fields the load sets.
// Calling it twice on the same Context checks that a second load of the same file lands on the
// same values.
Read StartUpRead(Context& ctx) {
    LoadSettings(ctx, "en_US");
    return {ctx.doc.ComPortNo, ctx.doc.LangIdx, ctx.settings.Handshaking, ctx.settings.StopBits,
            ctx.settings.portName};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The settings text goes to root/language/mysetup.ini and the version table to
    // root/Version.ini. Either half may be empty.
    const auto [settings, table] = SplitInput(data, size);
    const std::string root = ScratchDir() + "/settings";
    std::filesystem::create_directories(root + "/language");
    const std::string path = root + "/language/mysetup.ini";
    WriteFile(path, settings);
    WriteFile(root + "/Version.ini", table);

    IniFile ini;
    Check(ini.load(path), "a settings file on disk cannot be read");
    // For each key, the whole-file parser and the one-key reader must agree, and that includes
    // both reporting the key as absent.
    for (const char* key :
         {"IsFirstRun", "CurrentLanguage", "comPort", "Handshaking", "StopBit", "portName"}) {
        const auto value = ini.get("language", key);
        Check(ReadIniKey(path, "language", key) == value, "the one-key reader disagrees");
        // front() and back() need a non-empty string, so only values with at least one character
        // are checked for kept blanks or tabs.
        if (value && !value->empty()) {
            Check(value->front() != ' ' && value->back() != ' ' && value->front() != '\t' &&
                      value->back() != '\t',
                  "a value keeps its surrounding blanks");
        }
    }

    VersionTable versions;
    versions.LoadVersionTable(root);
    const auto& map = versions.FirmVersionMap;
    Check(map.size() % 2 == 0, "the version table holds half a pair");
    Check(!versions.loadError || map.empty(), "a damaged table left pairs");
    // Because the size was just checked to be even, j + 1 is always a valid index and each step
    // visits one pair.
    for (std::size_t j = 0; j + 1 < map.size(); j += 2) {
        Check(versions.IsCompatibleVersion(map[j], map[j + 1]), "a pair of the table is refused");
        // Only a pair whose first entry is empty may have no software.
        Check(!versions.SoftwareForVersion(map[j + 1]).empty() || map[j].empty(),
              "a paired version has no software");
        for (const VersionOrigin origin :
             {VersionOrigin::Firmware, VersionOrigin::DataFile, VersionOrigin::Unnamed}) {
            Check(!versions.BuildIncompatibleMessage(kSoftwareVersion, map[j + 1], origin, kChinese)
                       .empty(),
                  "an empty question");
        }
    }

    // A fresh Context, so nothing is carried over from the other checks. The port must fall within
    // 1..255 whatever the file holds.
    Context ctx;
    ctx.paths = MakePaths(root + "/V100", "halvoric");
    const Read first = StartUpRead(ctx);
    Check(first.port >= 1 && first.port <= 255, "start-up read a port outside 1..255");
    Check(first.lang == kEnglish || first.lang == kChinese,
          "start-up read a language other than English or Chinese");
    const Read second = StartUpRead(ctx);
    Check(second == first, "the settings read differently the second time");
    return 0;
}
