#pragma once

// The one service through which the program asks questions, shows messages and
// asks for file names. The windows show real dialogs; tests and the
// command-line tool answer from a script and record what was shown.

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace halvoric {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Icon { None, Question, Warning, Error, Information };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct Prompt {
    std::string text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
};

struct FileDialogRequest {
    bool save = false;            // save dialog, else open dialog
    std::string filter;           // "Data File (*.dat)|*.dat", pairs joined by "|"
    std::string presetFileName;   // file name shown when the dialog opens
    int* chosenFilter = nullptr;  // when given: set to the position of the pair chosen
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Answer ask(const Prompt& prompt) = 0;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<std::string> chooseFile(const FileDialogRequest& request) = 0;

    void show(const std::string& text, Icon icon = Icon::None) { ask({text, Buttons::Ok, icon}); }
};

// Answers from a script, records every prompt. A message (OK only) needs no
// script. A question the script does not cover is answered with its first
// button (Ok, Yes or Retry) and listed in unscripted, so that a test can
// fail on a question it did not expect. An empty file script cancels the
// dialog.
class ScriptedPrompter : public Prompter {
public:
    Answer ask(const Prompt& prompt) override;
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;

    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> files;
    // The filter position each file dialog reports as chosen (0 when none left).
    std::deque<int> chosenFilters;
    std::vector<Prompt> shown;
    std::vector<FileDialogRequest> dialogs;
    std::vector<std::string> unscripted;

    std::vector<std::string> texts() const;
};

}  // namespace halvoric
