// The settings file of an installation its user cannot write: a per-user copy,
// seeded from the installed file, and the installed file left alone.

#include <unistd.h>

#include <filesystem>

#include "engine/document/document_fixture.h"
#include "engine/document/file_io.h"
#include "engine/document/settings.h"
#include "engine/text/text_entry.h"

namespace halvoric::testing {
namespace {

const char* const kInstalled =
    "; shipped settings\r\n[language]\r\nIsFirstRun=1\r\nCurrentLanguage=1\r\ncomPort=1\r\n"
    "Handshaking=0\r\nStopBit=1\r\n";

class UserSettingsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        WriteText(installedFile(), kInstalled);
        ctx.paths.settingsBesideProgram = false;
    }
    std::string installedFile() const { return root + "/language/mysetup.ini"; }
    std::string userFile(const std::string& user) const {
        return root + "/home/" + user + "/VEX_Halvoric/VEX_Halvoric/mysetup.ini";
    }
    // A start of the program by user.
    void startAs(const std::string& user, const std::string& locale) {
        ctx.paths.userConfigDir = root + "/home/" + user + "/VEX_Halvoric/VEX_Halvoric";
        LoadSettings(ctx, locale);
    }
    static std::optional<std::string> key(const std::string& file, const std::string& k) {
        return ReadIniKey(file, "language", k);
    }
    std::string text(const std::string& file) const {
        const auto bytes = ReadBytes(file);
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(UserSettingsTest, FirstStartSeedsTheUserCopyAndLeavesTheInstalledFile) {
    startAs("ann", "zh_CN");
    EXPECT_EQ(ctx.settings.settingsPath, userFile("ann"));
    EXPECT_EQ(ctx.doc.LangIdx, kChinese) << "the first-run rule holds for the copy";
    EXPECT_EQ(text(userFile("ann")),
              "; shipped settings\r\n[language]\r\nIsFirstRun=0\r\nCurrentLanguage=2\r\n"
              "comPort=1\r\nHandshaking=0\r\nStopBit=1\r\n");
    EXPECT_EQ(text(installedFile()), kInstalled);

    // The next start reads the copy: no first run again.
    startAs("ann", "en_US");
    EXPECT_EQ(ctx.doc.LangIdx, kChinese);
    EXPECT_EQ(text(installedFile()), kInstalled);
}

TEST_F(UserSettingsTest, TwoUsersKeepTheirOwnLanguageAndPort) {
    startAs("ann", "en_US");
    ASSERT_TRUE(WriteIniKey(ctx.settings.settingsPath, "language", "portName", "ttyUSB0"));
    ASSERT_TRUE(WriteIniKey(ctx.settings.settingsPath, "language", "CurrentLanguage", "2"));
    startAs("bob", "en_US");
    EXPECT_EQ(ctx.doc.LangIdx, kEnglish);
    EXPECT_EQ(ctx.settings.portName, "");
    ASSERT_TRUE(WriteIniKey(ctx.settings.settingsPath, "language", "portName", "ttyACM1"));

    startAs("ann", "en_US");
    EXPECT_EQ(ctx.doc.LangIdx, kChinese);
    EXPECT_EQ(ctx.settings.portName, "ttyUSB0");
    startAs("bob", "zh_CN");
    EXPECT_EQ(ctx.doc.LangIdx, kEnglish);
    EXPECT_EQ(ctx.settings.portName, "ttyACM1");
    EXPECT_EQ(text(installedFile()), kInstalled);
}

TEST_F(UserSettingsTest, AWritableInstallKeepsTheFileBesideTheProgram) {
    ctx.paths.settingsBesideProgram = true;
    startAs("ann", "en_US");
    EXPECT_EQ(ctx.settings.settingsPath, installedFile());
    EXPECT_FALSE(std::filesystem::exists(userFile("ann")));
    EXPECT_EQ(key(installedFile(), "IsFirstRun"), "0");
}

TEST_F(UserSettingsTest, NoInstalledFileStartsTheCopyFromTheFallbacks) {
    std::filesystem::remove(installedFile());
    startAs("ann", "en_US");
    EXPECT_EQ(ctx.doc.ComPortNo, 1);
    EXPECT_EQ(key(userFile("ann"), "comPort"), "1");
    EXPECT_FALSE(std::filesystem::exists(installedFile()));
}

TEST_F(UserSettingsTest, APackagedTreeIsNeverWrittenEvenWhereItCouldBe) {
    EXPECT_TRUE(MakePaths(root + "/V100", "halvoric").settingsBesideProgram);
    WriteText(root + "/language/per-user", "packaged\n");
    ctx.paths = MakePaths(root + "/V100", "halvoric");
    EXPECT_FALSE(ctx.paths.settingsBesideProgram);
    startAs("root", "en_US");
    EXPECT_EQ(ctx.settings.settingsPath, userFile("root"));
    EXPECT_EQ(text(installedFile()), kInstalled);
}

TEST(UserConfigDir, FollowsXdgConfigHomeElseHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* dir;
    };
    const Case cases[] = {
        {"/cfg", "/home/ann", "/cfg/VEX_Halvoric/VEX_Halvoric"},
        {nullptr, "/home/ann", "/home/ann/.config/VEX_Halvoric/VEX_Halvoric"},
        {"", "/home/ann", "/home/ann/.config/VEX_Halvoric/VEX_Halvoric"},
        {"relative", "/home/ann", "/home/ann/.config/VEX_Halvoric/VEX_Halvoric"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserConfigDir(c.xdg, c.home), c.dir) << (c.xdg ? c.xdg : "-");
    }
}

TEST(CanWriteFolder, AnswersForTheNearestFolderThatExists) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("halvoric_canwrite_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(CanWriteFolder(dir.string()));
    EXPECT_TRUE(CanWriteFolder((dir / "not/yet").string()));
    std::filesystem::permissions(dir, std::filesystem::perms::all,
                                 std::filesystem::perm_options::remove);
    std::filesystem::permissions(
        dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec,
        std::filesystem::perm_options::add);
    // Root writes through the mode bits; the package check runs a real
    // unprivileged user against a read-only tree.
    if (::geteuid() != 0) {
        EXPECT_FALSE(CanWriteFolder(dir.string()));
        EXPECT_FALSE(CanWriteFolder((dir / "not/yet").string()));
    }
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace halvoric::testing
