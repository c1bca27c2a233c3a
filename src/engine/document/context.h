#pragma once

// Everything the program creates once at start and hands to whoever needs it:
// the document, the prompter, the message queue, the version table, settings
// and the install paths. Tests build their own.

#include <string>

#include "engine/document/model.h"
#include "engine/document/prompter.h"
#include "engine/document/settings.h"
#include "engine/text/messages.h"
#include "engine/version/version.h"

namespace halvoric {

struct Paths {
    std::string programDir;       // folder of the running program (…/V100)
    std::string installRoot;      // ParentFolder(programDir)
    std::string programFileName;  // running program's file name, no extension
    // Where this user's settings live when they cannot be kept beside the
    // program; empty: always beside the program.
    std::string userConfigDir;
    // The settings folder below installRoot can be written and the tree is
    // not a package's (which holds language/per-user).
    bool settingsBesideProgram = true;
};

class EditJournal;

struct Context {
    Document doc;
    Prompter* prompter = nullptr;
    MessageQueue messages;
    VersionTable versions;
    AppSettings settings;
    Paths paths;
    ProcessLauncher* launcher = nullptr;
    // Where edits go through to become undo steps (the window's history).
    EditJournal* journal = nullptr;
    // The command-line tool: messages point to its options, not to windows.
    bool commandLine = false;

    int lang() const { return doc.LangIdx; }
};

// Paths for a program living in programDir.
Paths MakePaths(const std::string& programDir, const std::string& programFileName);

// Whether this process may create and replace files in folder (its
// effective user, as the kernel would decide).
bool CanWriteFolder(const std::string& folder);

// The per-user settings folder from the environment: $XDG_CONFIG_HOME, else
// $HOME/.config, then VEX_Halvoric/VEX_Halvoric; "" when neither is set.
std::string UserConfigDir(const char* xdgConfigHome, const char* home);
// The program's folder below an XDG base folder: xdgHome when it is absolute,
// else home + belowHome ("/.local/share"), then VEX_Halvoric/VEX_Halvoric;
// "" when neither is set.
std::string UserFolder(const char* xdgHome, const char* home, const char* belowHome);

// The settings file of this user: <installRoot>/language/mysetup.ini while
// settingsBesideProgram, else <userConfigDir>/mysetup.ini.
std::string SettingsFilePath(const Paths& paths);

// Start-up as far as it needs no window, in this order: LoadVersionTable,
// LoadSettings, InitAll. (The decimal separator is never touched: all our
// number formatting uses ".".) systemLocaleName is e.g. "zh_CN" or "en_US".
void StartUp(Context& ctx, const std::string& systemLocaleName);

// Reads the settings file; a missing file or key falls back to port 1, the
// system language and no first run, and the file is written anew. A per-user
// file is first seeded from the installed one, byte for byte. A file that is
// there but cannot be read (or is too large to) is left as it is, and
// settings.problem says why when the user should know.
void LoadSettings(Context& ctx, const std::string& systemLocaleName);

}  // namespace halvoric
