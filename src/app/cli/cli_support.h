#pragma once

// What every command of the command-line tool shares: the exit statuses, the
// prompter that answers the program's questions from the command line and
// prints every message on standard error, and loading and saving documents.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/document/context.h"
#include "engine/document/pair_save.h"
#include "engine/document/prompter.h"

namespace halvoric::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // operation failed or cancelled; diff found differences
inline constexpr int kExitBadInput = 2;

// Thrown once the reason has been printed; main turns it into the exit status.
struct CliExit {
    int code;
};

// Prints a line on standard error and ends the command with status 2.
[[noreturn]] void Fail(const std::string& message);

// A data file keeps its channel file beside it under the same name with
// .fre, so the name must end in .dat; fails with status 2 otherwise.
void CheckDataFileName(const std::string& path);

// Answers as a person running the command would: a confirmation OK, the
// incompatible-version question No, "Check Connection" Retry (or OK) up to
// retryLimit times in a row, then Cancel. Every text shown goes to standard
// error in the program's words.
class CliPrompter : public Prompter {
public:
    explicit CliPrompter(int lang) : lang_(lang) {}

    Answer ask(const Prompt& prompt) override;
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;

    void setRetryLimit(int limit) { retryLimit_ = limit; }
    // The radio answered: the next connection question starts a new run.
    void replyAccepted() { retriesInARow_ = 0; }
    // Called before a line is printed, so a progress bar can make room.
    void setBeforePrint(std::function<void()> f) { beforePrint_ = std::move(f); }

    int shownCount() const { return shownCount_; }

private:
    int lang_;
    int retryLimit_ = 3;
    int retriesInARow_ = 0;
    int shownCount_ = 0;
    std::function<void()> beforePrint_;
};

// Writes a program text to standard error, one line per line of the text.
void PrintMessage(const std::string& text);

// The context of a command: install paths from the executable's folder, the
// version table (a missing table is reported once) and the language.
std::unique_ptr<Context> MakeContext(CliPrompter& prompter, int lang);

// Loads a data file with every check; on failure (a name without .dat
// included) the program's message has been printed and the command ends with
// status 2.
void LoadDocument(Context& ctx, const std::string& path);
// Saves the document under path (which must end in ".dat", so the channel
// file beside it never lands on the data file itself); status 2 on failure.
void SaveDocument(Context& ctx, const std::string& path);
// An output file that is the data or channel file of the input data file
// (the same file by any name) is refused with status 2 before anything is
// written.
void RefuseOutputOverInput(Context& ctx, const std::string& out, const std::string& input);
// An edit saved over the data file it read holds the pair locked from the
// read to the save, so that another program's save cannot come in between and
// be lost; nothing when out is another file. Status 2 when the lock cannot be
// had.
std::unique_ptr<PairHold> HoldForEditInPlace(Context& ctx, const std::string& input,
                                             const std::string& out);
// The built-in default document, counted as unmodified.
void MakeBuiltInDocument(Context& ctx);

// Whole file contents; status 2 with "file error." when it cannot be read.
std::string ReadWholeFile(Context& ctx, const std::string& path);
// "-o -": the output goes to standard output.
inline bool IsStandardOutput(const std::string& path) {
    return path == "-";
}
// Binary output on standard output only when it is not a terminal; fails
// with status 2 saying so.
void RefuseBinaryOnTerminal(const std::string& command);
// Writes a whole output file, or standard output for "-".
void WriteWholeFile(Context& ctx, const std::string& path, const std::string& data);

}  // namespace halvoric::cli
