#pragma once

// The deferred message queue: warnings raised while a radio operation runs are
// kept here and shown, one box each, when the operation ends.

#include <string>
#include <vector>

#include "engine/text/text_entry.h"

namespace halvoric {

class Prompter;

// A message and, when known, the system's reason on a second line.
std::string MessageWithReason(const TextEntry& message, int lang, const std::string& why);
// "Cannot Open Communication Port.", when known why on a second line, and
// last what to do: check the cable, or name another port (with --port on the
// command line, else in the port window).
std::string CannotOpenPortMessage(int lang, const std::string& why, bool commandLine = false);
// "Model type is wrong." and the model text the radio answered.
std::string ModelWrongMessage(int lang, const std::string& radioModel);

// "The cable or adapter was disconnected.", the system's reason when known,
// in a batch how many radios were written, and what to do.
std::string PortLostMessage(int lang, const std::string& why, bool commandLine,
                            int batchWritten = -1, int batchCount = 0);
// A comPort value in the settings file that is no port number, and the
// port used instead (1).
std::string ComPortOutOfRangeMessage(int lang, const std::string& value,
                                     const std::string& settingsFile);
// A write that ended after data had gone to the radio: at which percentage.
std::string WriteStoppedMessage(int lang, int percent);

class MessageQueue {
public:
    static constexpr int kCapacity = 1001;

    // Stores the text; a text beyond the capacity is dropped.
    void QueueMessage(const std::string& text);
    // Shows every queued text in order, each with an OK button, then empties the queue.
    void ShowQueuedMessages(Prompter& prompter);
    void clear() { pending_.clear(); }
    const std::vector<std::string>& pending() const { return pending_; }

private:
    std::vector<std::string> pending_;
};

}  // namespace halvoric
