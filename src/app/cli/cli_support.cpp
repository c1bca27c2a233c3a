#include "app/cli/cli_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "engine/document/datafile.h"
#include "engine/document/defaults.h"
#include "engine/document/file_io.h"
#include "engine/document/pair_save.h"
#include "engine/rules/edits.h"
#include "engine/text/texts.h"

namespace halvoric::cli {

namespace {

// The tool never starts another program version.
class NoLauncher : public ProcessLauncher {
public:
    bool startDetached(const std::string& /*path*/) override { return false; }
    void exitNow() override {}
};

NoLauncher noLauncher;

std::string ProgramDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return std::filesystem::current_path(ec).string();
    }
    return exe.parent_path().string();
}

std::string LoadResultText(LoadResult r, int lang) {
    switch (r) {
        case LoadResult::UnknownVersion:
            return texts::MsgUnknownDataVersion.str(lang);
        case LoadResult::WrongSize:
            return texts::MsgVersionNotFound.str(lang);
        case LoadResult::IncompatibleVersion:
            return texts::MsgIncompatibleVersion.str(lang);
        case LoadResult::FileError:
        case LoadResult::Ok:
            break;
    }
    return texts::MsgFileError.str(lang);
}

}  // namespace

void Fail(const std::string& message) {
    std::cerr << message << '\n';
    throw CliExit{kExitBadInput};
}

void PrintMessage(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        out += text[i];
    }
    std::cerr << out << '\n' << std::flush;
}

Answer CliPrompter::ask(const Prompt& prompt) {
    ++shownCount_;
    if (beforePrint_) {
        beforePrint_();
    }
    PrintMessage(prompt.text);

    Answer answer = Answer::Ok;
    const bool connection = prompt.text == texts::MsgCheckConnection.str(lang_);
    switch (prompt.buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            answer = Answer::No;
            break;
        case Buttons::RetryCancel:
        case Buttons::OkCancel:
            if (connection) {
                if (retriesInARow_ < retryLimit_) {
                    ++retriesInARow_;
                    answer = prompt.buttons == Buttons::RetryCancel ? Answer::Retry : Answer::Ok;
                } else {
                    retriesInARow_ = 0;
                    answer = Answer::Cancel;
                }
            } else {
                answer = prompt.buttons == Buttons::RetryCancel ? Answer::Retry : Answer::Ok;
            }
            break;
    }
    static const char* const names[] = {"OK", "Cancel", "Yes", "No", "Retry"};
    std::cerr << "  -> " << names[static_cast<int>(answer)] << '\n' << std::flush;
    return answer;
}

std::optional<std::string> CliPrompter::chooseFile(const FileDialogRequest& /*request*/) {
    return std::nullopt;
}

std::unique_ptr<Context> MakeContext(CliPrompter& prompter, int lang) {
    auto ctx = std::make_unique<Context>();
    ctx->prompter = &prompter;
    ctx->launcher = &noLauncher;
    ctx->commandLine = true;
    ctx->doc.LangIdx = static_cast<int16_t>(lang);
    ctx->doc.SysLangIdx = static_cast<int16_t>(lang);
    ctx->doc.AppliedLangIdx = static_cast<int16_t>(lang);
    ctx->paths = MakePaths(ProgramDir(), "halvoric-cli");
    ctx->paths.userConfigDir = UserConfigDir(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    // The tool only reads the settings: a user the windowed program has not
    // started for yet still has the installed ones.
    ctx->settings.settingsPath = SettingsFilePath(ctx->paths);
    std::error_code ec;
    if (!std::filesystem::exists(ctx->settings.settingsPath, ec)) {
        ctx->settings.settingsPath = ctx->paths.installRoot + "/language/mysetup.ini";
    }
    ctx->versions.LoadVersionTable(ctx->paths.installRoot);
    if (ctx->versions.loadError) {
        std::cerr << "halvoric-cli: no usable version table at " << ctx->paths.installRoot
                  << "/Version.ini; continuing with an empty table\n";
    }
    return ctx;
}

void LoadDocument(Context& ctx, const std::string& path) {
    CheckDataFileName(path);
    int before = static_cast<CliPrompter*>(ctx.prompter)->shownCount();
    ctx.doc.CurFileName = path;
    LoadResult r = OpenDataFile(ctx);
    if (r == LoadResult::Ok) {
        // Every command sees the document as the program would after opening it.
        SettleReferences(ctx.doc);
        return;
    }
    // Every failure is reported in the program's words, even one the loader kept quiet.
    if (static_cast<CliPrompter*>(ctx.prompter)->shownCount() == before) {
        PrintMessage(LoadResultText(r, ctx.lang()));
    }
    throw CliExit{kExitBadInput};
}

void CheckDataFileName(const std::string& path) {
    if (!HasDataFileExtension(path)) {
        Fail("halvoric-cli: " + path +
             ": a data file name must end in .dat (its channel file is the same name "
             "ending in .fre)");
    }
}

void SaveDocument(Context& ctx, const std::string& path) {
    CheckDataFileName(path);
    // Test seam: widens the time between a command's read and its save, so
    // that a test can start a second command inside it.
    if (const char* pause = std::getenv("HALVORIC_PAUSE_BEFORE_SAVE_MS")) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(pause)));
    }
    ctx.doc.CurFileName = path;
    if (!SaveDataFile(ctx)) {
        throw CliExit{kExitBadInput};
    }
}

void RefuseOutputOverInput(Context& ctx, const std::string& out, const std::string& input) {
    if (IsStandardOutput(out)) {
        return;
    }
    for (const std::string& own : {input, ChannelFileName(input)}) {
        if (!own.empty() && SameFile(out, own)) {
            PrintMessage(FileErrorMessage({FileProblem::Kind::SameFile, out, 0, own}, ctx.lang()));
            throw CliExit{kExitBadInput};
        }
    }
}

std::unique_ptr<PairHold> HoldForEditInPlace(Context& ctx, const std::string& input,
                                             const std::string& out) {
    if (!SameFile(input, out)) {
        return nullptr;
    }
    auto hold = std::make_unique<PairHold>(input);
    if (!hold->held()) {
        PrintMessage(FileErrorMessage(hold->problem(), ctx.lang()));
        throw CliExit{kExitBadInput};
    }
    return hold;
}

void MakeBuiltInDocument(Context& ctx) {
    InitBuiltInDefaults(ctx.doc);
    CopyToFileImage(ctx);
}

std::string ReadWholeFile(Context& ctx, const std::string& path) {
    // Far more than any channel list or image; a larger file is not one of ours.
    constexpr std::size_t kMaxInput = 64u << 20;
    const auto head = ReadFileHead(path, kMaxInput);
    if (!head || head->size > kMaxInput) {
        PrintMessage(texts::MsgFileError.str(ctx.lang()));
        throw CliExit{kExitBadInput};
    }
    return std::string(head->bytes.begin(), head->bytes.end());
}

void RefuseBinaryOnTerminal(const std::string& command) {
    if (::isatty(STDOUT_FILENO) == 1) {
        Fail("halvoric-cli " + command +
             ": will not write binary data to a terminal; redirect standard output or "
             "name a file with -o");
    }
}

void WriteWholeFile(Context& ctx, const std::string& path, const std::string& data) {
    if (IsStandardOutput(path)) {
        std::cout.write(data.data(), static_cast<std::streamsize>(data.size()));
        std::cout.flush();
        if (!std::cout) {
            PrintMessage(texts::MsgFileError.str(ctx.lang()));
            throw CliExit{kExitBadInput};
        }
        return;
    }
    FileProblem why;
    if (!ReplaceFileWhole(path, std::vector<uint8_t>(data.begin(), data.end()), &why)) {
        PrintMessage(FileErrorMessage(why, ctx.lang()));
        throw CliExit{kExitBadInput};
    }
}

}  // namespace halvoric::cli
