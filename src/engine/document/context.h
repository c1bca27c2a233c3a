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
};

struct Context {
    Document doc;
    Prompter* prompter = nullptr;
    MessageQueue messages;
    VersionTable versions;
    AppSettings settings;
    Paths paths;
    ProcessLauncher* launcher = nullptr;

    int lang() const { return doc.LangIdx; }
};

// Paths for a program living in programDir.
Paths MakePaths(const std::string& programDir, const std::string& programFileName);

// Start-up as far as it needs no window, in this order: LoadVersionTable,
// LoadSettings, InitAll. (The decimal separator is never touched: all our
// number formatting uses ".".) systemLocaleName is e.g. "zh_CN" or "en_US".
void StartUp(Context& ctx, const std::string& systemLocaleName);

// Reads the settings file; a missing file or key falls back to port 1, the
// system language and no first run, and the file is written anew.
void LoadSettings(Context& ctx, const std::string& systemLocaleName);

}  // namespace halvoric
