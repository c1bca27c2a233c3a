#include <filesystem>

#include "engine/document/document_fixture.h"
#include "engine/document/settings.h"

namespace halvoric::testing {
namespace {

class SettingsTest : public CoreTest {
protected:
    std::string settingsFile() const { return root + "/language/mysetup.ini"; }
    std::optional<std::string> key(const std::string& k) const {
        return ReadIniKey(settingsFile(), "language", k);
    }
};

TEST_F(SettingsTest, ReadsTheFileAndWritesPortAndLanguageBack) {
    WriteText(settingsFile(),
              "[language]\r\nIsFirstRun=0\r\nCurrentLanguage= 2 \r\ncomPort=3\r\n"
              "Handshaking=1\r\nStopBit=2\r\nportName=ttyUSB0\r\n");
    ctx.messages.QueueMessage("left over");
    ctx.doc.RadioData.CurBand = 0;
    LoadSettings(ctx, "en_US");
    EXPECT_EQ(ctx.doc.LangIdx, 2);
    EXPECT_EQ(ctx.doc.SysLangIdx, 1);
    EXPECT_EQ(ctx.doc.AppliedLangIdx, 1);
    EXPECT_EQ(ctx.doc.ComPortNo, 3);
    EXPECT_EQ(ctx.settings.Handshaking, 1);
    EXPECT_EQ(ctx.settings.StopBits, 2);
    EXPECT_EQ(ctx.settings.portName, "ttyUSB0");
    EXPECT_FALSE(ctx.settings.IsFirstRun);
    EXPECT_EQ(ctx.settings.settingsPath, settingsFile());
    EXPECT_TRUE(ctx.messages.pending().empty());
    EXPECT_EQ(ctx.doc.AppTitle, "VEX-Halvoric");
    EXPECT_EQ(ctx.doc.ModelName, "Halvori");
    EXPECT_EQ(ctx.doc.RadioData.CurBand, 1);
    EXPECT_EQ(ctx.doc.FreqRangeText, "28.0000 - 29.6950 MHz");
    EXPECT_DOUBLE_EQ(ctx.doc.FreqLowMHz, 28.0);
    EXPECT_DOUBLE_EQ(ctx.doc.FreqHighMHz, 29.695);
    EXPECT_EQ(ctx.doc.DataVersionStr, "V100");
    EXPECT_EQ(key("CurrentLanguage"), "2");
    EXPECT_EQ(key("comPort"), "3");
    EXPECT_EQ(key("portName"), "ttyUSB0");
}

TEST_F(SettingsTest, FirstRunFollowsTheSystemLocale) {
    struct Case {
        std::string locale;
        int lang;
    };
    const Case cases[] = {{"zh_CN", 2}, {"zh_CN.UTF-8", 2}, {"zh_TW", 1}, {"en_US", 1}, {"", 1}};
    for (const auto& c : cases) {
        WriteText(settingsFile(),
                  "[language]\nIsFirstRun=1\nCurrentLanguage=1\ncomPort=4\nHandshaking=0\n"
                  "StopBit=1\n");
        LoadSettings(ctx, c.locale);
        EXPECT_EQ(ctx.doc.LangIdx, c.lang) << c.locale;
        EXPECT_EQ(ctx.doc.SysLangIdx, c.lang) << c.locale;
        EXPECT_EQ(key("IsFirstRun"), "0") << c.locale;
        EXPECT_EQ(key("CurrentLanguage"), std::to_string(c.lang)) << c.locale;
        EXPECT_EQ(ctx.doc.ComPortNo, 4) << c.locale;
    }
}

TEST_F(SettingsTest, MissingOrBadKeysFallBackAndTheFileIsWrittenAnew) {
    struct Case {
        std::string label;
        std::string content;  // "" = no file
        int port;
        int lang;
    };
    const Case cases[] = {
        {"no file", "", 1, 2},
        {"empty file", "\n", 1, 2},
        {"port not a number", "[language]\nIsFirstRun=0\nCurrentLanguage=1\ncomPort=COM3\n", 1,
         1},
        {"first run not a boolean",
         "[language]\nIsFirstRun=maybe\nCurrentLanguage=1\ncomPort=5\nHandshaking=0\n"
         "StopBit=1\n",
         5, 1},
        {"language out of range",
         "[language]\nIsFirstRun=0\nCurrentLanguage=7\ncomPort=2\nHandshaking=0\nStopBit=1\n", 2,
         2},
        {"keys in another section", "[other]\ncomPort=6\nCurrentLanguage=1\n", 1, 2},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(root + "/language");
        if (!c.content.empty()) {
            WriteText(settingsFile(), c.content);
        }
        LoadSettings(ctx, "zh_CN");
        EXPECT_EQ(ctx.doc.ComPortNo, c.port) << c.label;
        EXPECT_EQ(ctx.doc.LangIdx, c.lang) << c.label;
        EXPECT_FALSE(ctx.settings.IsFirstRun) << c.label;
        EXPECT_EQ(ctx.settings.StopBits, 1) << c.label;
        EXPECT_EQ(key("IsFirstRun"), "0") << c.label;
        EXPECT_EQ(key("comPort"), std::to_string(c.port)) << c.label;
        EXPECT_EQ(key("CurrentLanguage"), std::to_string(c.lang)) << c.label;
        EXPECT_EQ(key("Handshaking"), "0") << c.label;
        EXPECT_EQ(key("StopBit"), "1") << c.label;
    }
}

TEST_F(SettingsTest, IniFileKeepsOtherKeysAndOrder) {
    WriteText(settingsFile(), "; note\n[language]\nB=2\nA=1\n[more]\nX = y z \n");
    ASSERT_TRUE(WriteIniKey(settingsFile(), "language", "A", "9"));
    ASSERT_TRUE(WriteIniKey(settingsFile(), "new", "K", "v"));
    // The same value again leaves its line as it stands.
    ASSERT_TRUE(WriteIniKey(settingsFile(), "more", "X", "y z"));
    IniFile ini;
    ASSERT_TRUE(ini.load(settingsFile()));
    EXPECT_EQ(ini.get("language", "A"), "9");
    EXPECT_EQ(ini.get("language", "B"), "2");
    EXPECT_EQ(ini.get("more", "X"), "y z");
    EXPECT_EQ(ini.get("new", "K"), "v");
    EXPECT_EQ(ini.get("language", "a"), std::nullopt);
    const auto bytes = ReadBytes(settingsFile());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "[language]\r\nB=2\r\nA=9\r\n[more]\r\nX = y z \r\n[new]\r\nK=v\r\n");
    EXPECT_FALSE(ini.load(root + "/none.ini"));
}

TEST(MakePaths, InstallRootIsTheParentOfTheProgramFolder) {
    const Paths p = MakePaths("/opt/vex/V100/", "halvoric.exe");
    EXPECT_EQ(p.programDir, "/opt/vex/V100");
    EXPECT_EQ(p.installRoot, "/opt/vex");
    EXPECT_EQ(p.programFileName, "halvoric");
    EXPECT_EQ(MakePaths("C:\\Tools\\V100", "x").installRoot, "C:\\Tools");
}

}  // namespace
}  // namespace halvoric::testing
