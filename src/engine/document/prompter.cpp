#include "engine/document/prompter.h"

namespace halvoric {

Answer ScriptedPrompter::ask(const Prompt& prompt) {
    shown.push_back(prompt);
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    if (prompt.buttons != Buttons::Ok) {
        unscripted.push_back(prompt.text);
    }
    switch (prompt.buttons) {
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            return Answer::Yes;
        case Buttons::RetryCancel:
            return Answer::Retry;
        case Buttons::Ok:
        case Buttons::OkCancel:
            break;
    }
    return Answer::Ok;
}

std::optional<std::string> ScriptedPrompter::chooseFile(const FileDialogRequest& request) {
    dialogs.push_back(request);
    if (request.chosenFilter != nullptr) {
        *request.chosenFilter = chosenFilters.empty() ? 0 : chosenFilters.front();
        if (!chosenFilters.empty()) {
            chosenFilters.pop_front();
        }
    }
    if (files.empty()) {
        return std::nullopt;
    }
    auto f = files.front();
    files.pop_front();
    return f;
}

std::vector<std::string> ScriptedPrompter::texts() const {
    std::vector<std::string> out;
    for (const auto& p : shown) {
        out.push_back(p.text);
    }
    return out;
}

}  // namespace halvoric
