#include "engine/text/captions.h"

#include "engine/text/texts.h"

namespace halvoric {

namespace {

bool setCaption(CaptionTarget& window, const char* name, const TextEntry& entry, int lang) {
    return window.setControlCaption(name, entry.str(lang));
}

}  // namespace

bool SetCloseCaption(CaptionTarget& window, int lang) {
    return setCaption(window, "CommandClose", texts::TxtClose, lang);
}

bool SetHelpCaption(CaptionTarget& window, int lang) {
    return setCaption(window, "CommandHelp", texts::TxtHelp, lang);
}

bool SetCloseAndHelpCaptions(CaptionTarget& window, int lang) {
    const bool close = SetCloseCaption(window, lang);
    const bool help = SetHelpCaption(window, lang);
    return close && help;
}

bool SetOkCancelCaptions(CaptionTarget& window, int lang) {
    const bool ok = setCaption(window, "CommandOK", texts::TxtOK, lang);
    const bool cancel = setCaption(window, "CommandCancel", texts::TxtCancel, lang);
    return ok && cancel;
}

bool SetCommand12Captions(CaptionTarget& window, int lang) {
    const bool ok = setCaption(window, "Command1", texts::TxtOK, lang);
    const bool cancel = setCaption(window, "Command2", texts::TxtCancel, lang);
    return ok && cancel;
}

}  // namespace halvoric
