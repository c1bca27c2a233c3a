#include "engine/text/messages.h"

#include "engine/document/prompter.h"
#include "engine/rules/port_choice.h"
#include "engine/text/texts.h"
#include "engine/text/texts_link.h"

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

std::string PortLostMessage(int lang, const std::string& why, bool commandLine, int batchWritten,
                            int batchCount) {
    std::string text = MessageWithReason(texts::MsgPortLost, lang, why);
    if (batchWritten >= 0) {
        text += "\r\n" + FillArgs(texts::TxtBatchRadiosWritten.str(lang),
                                  {std::to_string(batchWritten), std::to_string(batchCount)});
    }
    return text + "\r\n" +
           (commandLine ? texts::TxtPortLostAdviceCli : texts::TxtPortLostAdviceWindow).str(lang);
}

std::string ComPortOutOfRangeMessage(int lang, const std::string& value,
                                     const std::string& settingsFile) {
    return FillArgs(texts::MsgComPortOutOfRange.str(lang),
                    {value, settingsFile, std::to_string(kMaxComPort), "1"});
}

std::string WriteStoppedMessage(int lang, int percent) {
    return FillArgs(texts::MsgWriteStopped.str(lang), {std::to_string(percent)});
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
