#include "engine/text/messages.h"

#include "engine/document/prompter.h"
#include "engine/text/texts.h"

namespace halvoric {

std::string MessageWithReason(const TextEntry& message, int lang, const std::string& why) {
    std::string text = message.str(lang);
    if (!why.empty()) {
        text += "\r\n" + why;
    }
    return text;
}

std::string CannotOpenPortMessage(int lang, const std::string& why, bool commandLine) {
    return MessageWithReason(texts::MsgCannotOpenPort, lang, why) + "\r\n" +
           (commandLine ? texts::TxtPortAdviceCli : texts::TxtPortAdviceWindow).str(lang);
}

std::string ModelWrongMessage(int lang, const std::string& radioModel) {
    return texts::MsgModelWrong.str(lang) + "\r\n" + texts::TxtRadioModelIs.str(lang) + " \"" +
           radioModel + "\"";
}

void MessageQueue::QueueMessage(const std::string& text) {
    if (static_cast<int>(pending_.size()) < kCapacity) {
        pending_.push_back(text);
    }
}

void MessageQueue::ShowQueuedMessages(Prompter& prompter) {
    // Taken out first so a message shown re-entrantly cannot be shown twice.
    std::vector<std::string> queued;
    queued.swap(pending_);
    for (const auto& text : queued) {
        prompter.ask({text, Buttons::Ok, Icon::None});
    }
}

}  // namespace halvoric
