// One range of port numbers for the settings file and the port window, and a
// value outside it reported rather than quietly replaced.

#include <filesystem>

#include "engine/document/document_fixture.h"
#include "engine/document/settings.h"
#include "engine/rules/port_choice.h"
#include "engine/text/messages.h"
#include "engine/text/text_entry.h"

namespace halvoric::testing {
namespace {

// Tests use ctx and root from CoreTest; root is where the settings file is written.
class ComPortRangeTest : public CoreTest {};

// Each case loads a settings file whose comPort is the value. 1 and 255 are kept. 256, 300, 0 and
// 32767 fall back to port 1 and are recorded in settings.badComPort. ComNameNumber, fed "COM" plus
// the same value, accepts the same range and sets its out flag outside it.
TEST_F(ComPortRangeTest, TheSettingsFileAndThePortWindowShareOneRange) {
    struct Case {
        const char* value;
        int port;
        bool reported;
        // Empty where the value is outside 1 to 255.
        std::optional<int> asComName;  // "COM" + value, as the port window takes it
    };
    const Case cases[] = {
        {"1", 1, false, 1},
        {"255", 255, false, 255},
        {"256", 1, true, std::nullopt},
        {"300", 1, true, std::nullopt},
        {"0", 1, true, std::nullopt},
        {"32767", 1, true, std::nullopt},
    };
    const std::string ini = root + "/language/mysetup.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Removing the folder first means each load reads only this case's file.
        std::filesystem::remove_all(root + "/language");
        WriteText(ini, std::string("[language]\nIsFirstRun=0\nCurrentLanguage=1\ncomPort=") +
                           c.value + "\nHandshaking=0\nStopBit=1\n");
        LoadSettings(ctx, "en_US");
        EXPECT_EQ(ctx.doc.ComPortNo, c.port);
        EXPECT_EQ(ctx.settings.badComPort.has_value(), c.reported);
        EXPECT_EQ(ComNameNumber(std::string("COM") + c.value), c.asComName);
        bool outOfRange = false;
        ComNameNumber(std::string("COM") + c.value, &outOfRange);
        EXPECT_EQ(outOfRange, !c.asComName.has_value());
    }
    EXPECT_EQ(
        ComPortOutOfRangeMessage(kEnglish, "300", ini),
        "comPort=300 in " + ini + " is not a port number from 1 to 255; COM1 is used instead.");
    // The flag starts true, so the check shows the call clears it for a name that carries no COM
    // number.
    bool outOfRange = true;
    EXPECT_EQ(ComNameNumber("ttyUSB0", &outOfRange), std::nullopt);
    EXPECT_FALSE(outOfRange) << "a name without a COM number is kept by name";
}

}  // namespace
}  // namespace halvoric::testing
