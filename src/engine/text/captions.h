#pragma once

// Standard button captions put on any window by control name.

#include <string>

namespace halvoric {

// A window whose controls can be captioned by object name.
class CaptionTarget {
public:
    virtual ~CaptionTarget() = default;
    // False when the window has no control of that name.
    virtual bool setControlCaption(const std::string& objectName, const std::string& text) = 0;
};

// "CommandClose" <- "&Close" / "关闭(&C)". False when the control is missing.
bool SetCloseCaption(CaptionTarget& window, int lang);
// "CommandHelp" <- "&Help" / "帮助(&H)".
bool SetHelpCaption(CaptionTarget& window, int lang);
// Close first, then Help; both are tried even when the first is missing.
bool SetCloseAndHelpCaptions(CaptionTarget& window, int lang);
// "CommandOK" and "CommandCancel" <- the OK and Cancel captions.
bool SetOkCancelCaptions(CaptionTarget& window, int lang);
// "Command1" (OK text) and "Command2" (Cancel text).
bool SetCommand12Captions(CaptionTarget& window, int lang);

}  // namespace halvoric
