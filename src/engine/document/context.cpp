#include "engine/document/context.h"

#include <cctype>
#include <cmath>
#include <filesystem>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/document/defaults.h"
#include "engine/document/helpers.h"
#include "engine/document/pair_save.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/port_choice.h"
#include "engine/text/language.h"

namespace halvoric {

namespace {

constexpr const char* kSection = "language";
constexpr const char* kPerUserMarker = "language/per-user";

std::string Join(const std::string& folder, const std::string& rest) {
    return folder.empty() ? rest : folder + "/" + rest;
}

// A boolean as the settings file may hold it: a number (non-zero is true) or True/False.
std::optional<bool> ParseBool(const std::optional<std::string>& v) {
    if (!v) {
        return std::nullopt;
    }
    if (const auto n = ParseNumber(*v)) {
        return *n != 0.0;
    }
    const std::string l = Lower(*v);
    if (l == "true") {
        return true;
    }
    if (l == "false") {
        return false;
    }
    return std::nullopt;
}

// A whole number within [lo, hi]; blanks around it are allowed.
std::optional<int16_t> ParseWhole(const std::optional<std::string>& v, int lo, int hi) {
    if (!v) {
        return std::nullopt;
    }
    const auto n = ParseNumber(*v);
    if (!n || *n != std::floor(*n) || *n < lo || *n > hi) {
        return std::nullopt;
    }
    return static_cast<int16_t>(*n);
}

std::string Decimal(int v) {
    return std::to_string(v);
}

}  // namespace

bool CanWriteFolder(const std::string& folder) {
    // A folder still to be made is as writable as the nearest one that exists.
    std::error_code ec;
    std::filesystem::path at =
        folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
    while (!std::filesystem::exists(at, ec) && at.has_relative_path() && at != at.parent_path()) {
        at = at.parent_path();
    }
#ifdef _WIN32
    return true;
#else
    // The effective ids, as a create would be checked; a read-only mount says no even to root.
    return faccessat(AT_FDCWD, at.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
#endif
}

std::string UserFolder(const char* xdgHome, const char* home, const char* belowHome) {
    std::string base;
    if (xdgHome && xdgHome[0] == '/') {
        base = xdgHome;
    } else if (home && home[0] != '\0') {
        base = std::string(home) + belowHome;
    } else {
        return {};
    }
    return base + "/VEX_Halvoric/VEX_Halvoric";
}

std::string UserConfigDir(const char* xdgConfigHome, const char* home) {
    return UserFolder(xdgConfigHome, home, "/.config");
}

std::string SettingsFilePath(const Paths& paths) {
    if (paths.settingsBesideProgram || paths.userConfigDir.empty()) {
        return Join(paths.installRoot, "language/mysetup.ini");
    }
    return Join(paths.userConfigDir, "mysetup.ini");
}

Paths MakePaths(const std::string& programDir, const std::string& programFileName) {
    Paths p;
    p.programDir = programDir;
    while (p.programDir.size() > 1 && (p.programDir.back() == '/' || p.programDir.back() == '\\')) {
        p.programDir.pop_back();
    }
    p.installRoot = ParentFolder(p.programDir);
    p.programFileName = FileNameOf(programFileName);
    const std::string exe = ".exe";
    if (p.programFileName.size() > exe.size() &&
        Lower(p.programFileName.substr(p.programFileName.size() - exe.size())) == exe) {
        p.programFileName.resize(p.programFileName.size() - exe.size());
    }
    // An installed package is never written, not even by root.
    std::error_code ec;
    p.settingsBesideProgram = !std::filesystem::exists(Join(p.installRoot, kPerUserMarker), ec) &&
                              CanWriteFolder(Join(p.installRoot, "language"));
    return p;
}

namespace {

// This user's first start: their copy begins as the installed file.
void SeedUserSettings(const std::string& installed, const std::string& settingsPath) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(settingsPath).parent_path(), ec);
    std::filesystem::copy_file(installed, settingsPath, ec);
    std::filesystem::permissions(settingsPath, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ec);
}

// The serial port's keys, each missing or unusable one as its fallback; false
// when there was any such key.
bool ReadPortKeys(const IniFile& ini, Document& doc, AppSettings& s) {
    const auto portText = ini.get(kSection, "comPort");
    const auto port = ParseWhole(portText, 1, kMaxComPort);
    s.badComPort.reset();
    if (portText && !port) {
        s.badComPort = *portText;
    }
    const auto handshaking = ParseWhole(ini.get(kSection, "Handshaking"), -32768, 32767);
    const auto stopBit = ParseWhole(ini.get(kSection, "StopBit"), -32768, 32767);
    doc.ComPortNo = port.value_or(1);
    s.Handshaking = handshaking.value_or(0);
    s.StopBits = stopBit.value_or(1);
    s.portName = ini.get(kSection, "portName").value_or("");
    return port && handshaking && stopBit;
}

}  // namespace

void LoadSettings(Context& ctx, const std::string& systemLocaleName) {
    Document& doc = ctx.doc;
    AppSettings& s = ctx.settings;

    doc.ComPortNo = 1;
    const auto sysLang = static_cast<int16_t>(LanguageFromLocaleName(systemLocaleName));
    doc.LangIdx = sysLang;
    doc.SysLangIdx = sysLang;
    doc.AppliedLangIdx = sysLang;
    ctx.messages.clear();

    s.settingsPath = SettingsFilePath(ctx.paths);
    const std::string installed = Join(ctx.paths.installRoot, "language/mysetup.ini");
    std::error_code ec;
    if (s.settingsPath != installed && !std::filesystem::exists(s.settingsPath, ec)) {
        SeedUserSettings(installed, s.settingsPath);
    }
    // A write of the settings that a crash cut short leaves nothing behind.
    RemoveReplaceLeftover(s.settingsPath);
    IniFile ini;
    // Anything missing or unusable is replaced by its fallback and written back.
    const bool loaded = ini.load(s.settingsPath);
    s.problem = ini.tooLarge() ? SettingsTooLargeMessage(s.settingsPath, sysLang) : std::string();
    // A file that is there but cannot be read is never replaced by our fallbacks.
    const bool writable = loaded || !std::filesystem::exists(s.settingsPath, ec);
    bool rewrite = !loaded;

    const auto firstRun = ParseBool(ini.get(kSection, "IsFirstRun"));
    rewrite = rewrite || !firstRun;
    s.IsFirstRun = firstRun.value_or(false);

    doc.AppTitle = "VEX-Halvoric";
    doc.ModelName = "Halvori";
    doc.RadioData.CurBand = 1;
    doc.FreqRangeText = std::string(kHfRangeText);
    doc.DataVersionStr = "V100";

    rewrite = !ReadPortKeys(ini, doc, s) || rewrite;

    if (s.IsFirstRun) {
        s.IsFirstRun = false;
        ini.set(kSection, "IsFirstRun", "0");
    } else {
        const auto lang = ParseWhole(ini.get(kSection, "CurrentLanguage"), kEnglish, kChinese);
        rewrite = rewrite || !lang;
        doc.LangIdx = lang.value_or(sysLang);
    }

    ini.set(kSection, "comPort", Decimal(doc.ComPortNo));
    ini.set(kSection, "CurrentLanguage", Decimal(doc.LangIdx));
    if (rewrite) {
        ini.set(kSection, "IsFirstRun", "0");
        ini.set(kSection, "Handshaking", Decimal(s.Handshaking));
        ini.set(kSection, "StopBit", Decimal(s.StopBits));
        if (!s.portName.empty()) {
            ini.set(kSection, "portName", s.portName);
        }
        const auto folder = std::filesystem::path(s.settingsPath).parent_path();
        if (!folder.empty()) {
            std::filesystem::create_directories(folder, ec);
        }
    }
    // Only a change is written: a start must not touch the user's file. A
    // settings file we cannot write only costs the user the choice next time.
    if (writable && (ini.changed() || !loaded)) {
        ini.save(s.settingsPath);
    }

    ParseFreqRange(doc);
}

void StartUp(Context& ctx, const std::string& systemLocaleName) {
    ctx.versions.LoadVersionTable(ctx.paths.installRoot);
    ctx.doc.RadioData.DataVersion = "V100";
    LoadSettings(ctx, systemLocaleName);
    InitAll(ctx);
    InitLanguageTexts();
}

}  // namespace halvoric
