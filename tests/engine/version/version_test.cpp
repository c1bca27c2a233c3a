#include <filesystem>

#include "engine/document/document_fixture.h"
#include "engine/text/texts.h"

namespace halvoric::testing {
namespace {

using VersionTableTest = CoreTest;

TEST_F(VersionTableTest, ReadsPairsWithBlanksAndNuls) {
    WriteText(root + "/Version.ini",
              "[Version]\r\nCurrentVersion = V100 \r\nSoftVersionCount=2\r\n"
              "FirmVersionCount=3\r\n[Soft]\r\nVersion0=V100\r\nVersion1=V101\r\n[Firm]\r\n"
              "Firm0= V100V100 \r\nFirm1=V101V1x1\r\nFirm2=V102V107" + std::string(1, '\0') +
              "junk\r\n");
    VersionTable t;
    t.LoadVersionTable(root);
    EXPECT_FALSE(t.loadError);
    EXPECT_EQ(t.FirmVersionMap,
              (std::vector<std::string>{"V100", "V100", "V101", "V1x1", "V102", "V107"}));
    EXPECT_EQ(t.CurrentVersion, "V100");
    EXPECT_EQ(t.SoftVersions, (std::vector<std::string>{"V100", "V101"}));
    EXPECT_TRUE(t.IsCompatibleVersion("V100", "V100"));
    EXPECT_FALSE(t.IsCompatibleVersion("V100", "V107"));
    EXPECT_FALSE(t.IsCompatibleVersion("v100", "V100"));
    EXPECT_EQ(t.SoftwareForVersion("V107"), "V102");
    EXPECT_EQ(t.SoftwareForVersion("V100"), "V100");
    EXPECT_EQ(t.SoftwareForVersion("V999"), "");
}

TEST_F(VersionTableTest, MissingOrDamagedTableIsEmptyAndFlagged) {
    const std::string cases[] = {
        "",  // no file at all
        "[Version]\nSoftVersionCount=1\n[Firm]\nFirm0=V100V100\n",
        "[Version]\nFirmVersionCount=abc\n[Firm]\nFirm0=V100V100\n",
        "[Version]\nFirmVersionCount=0\n[Firm]\nFirm0=V100V100\n",
        "[Version]\nFirmVersionCount=2\n[Firm]\nFirm0=V100V100\n",
        "[Version]\nFirmVersionCount=1\n[Firm]\nFirm0=V100\n",
    };
    for (const auto& text : cases) {
        std::filesystem::remove(root + "/Version.ini");
        if (!text.empty()) {
            WriteText(root + "/Version.ini", text);
        }
        VersionTable t;
        t.LoadVersionTable(root);
        EXPECT_TRUE(t.loadError) << text;
        EXPECT_TRUE(t.FirmVersionMap.empty()) << text;
        EXPECT_FALSE(t.IsCompatibleVersion("V100", "V100")) << text;
    }
}

TEST(IncompatibleMessage, BothKindsAndLanguages) {
    VersionTable t;
    const std::string en = std::string(texts::MsgIncompatibleVersion(kEnglish));
    EXPECT_EQ(t.BuildIncompatibleMessage("V100", "V101", 0, kEnglish),
              en + "\r\nFirmware version is V1.01\r\nprogramming software is V1.00");
    EXPECT_EQ(t.BuildIncompatibleMessage("V100", "V205", 1, kEnglish),
              en + "\r\nDataFile version is V2.05\r\nprogramming software is V1.00");
    EXPECT_EQ(t.BuildIncompatibleMessage("V100", "V205", 7, kEnglish),
              en + "V2.05\r\nprogramming software is V1.00");
    EXPECT_EQ(t.BuildIncompatibleMessage("V100", "V101", 1, kChinese),
              std::string(texts::MsgIncompatibleVersion(kChinese)) +
                  "\r\n数据文件版本为 V1.01\r\n写频软件版本为 V1.00");
    EXPECT_EQ(VersionDisplay("V100"), "V1.00");
}

TEST_F(VersionTableTest, StartMatchingVersionBuildsPathsOnlyFromPlainVersions) {
    WriteText(root + "/Version.ini",
              "[Version]\nFirmVersionCount=5\n[Firm]\nFirm0=V100V100\nFirm1=V101V101\n"
              "Firm2=V1.0V1.0\nFirm3=../xV102\nFirm4=V103V 03\n");
    ctx.versions.LoadVersionTable(root);
    ASSERT_FALSE(ctx.versions.loadError);

    struct Case {
        std::string other;
        bool launches;
    };
    const Case cases[] = {
        {"V101", true}, {"V1.0", false}, {"V102", false}, {"V 03", false}, {"V555", false},
    };
    for (const auto& c : cases) {
        launcher.started.clear();
        launcher.exits = 0;
        prompter.shown.clear();
        int portClosed = 0;
        ctx.versions.StartMatchingVersion(c.other, prompter, kEnglish, &launcher, "halvoric",
                                          [&] { ++portClosed; });
        if (c.launches) {
            EXPECT_EQ(launcher.started, std::vector<std::string>{root + "/V101/halvoric"});
            EXPECT_EQ(launcher.exits, 1);
            EXPECT_EQ(portClosed, 1);
            EXPECT_TRUE(prompter.shown.empty());
        } else {
            EXPECT_TRUE(launcher.started.empty()) << c.other;
            EXPECT_EQ(launcher.exits, 0) << c.other;
            EXPECT_EQ(portClosed, 0) << c.other;
            EXPECT_EQ(prompter.texts(),
                      std::vector<std::string>{"Fail to start the software. This version "
                                               "does not exist."})
                << c.other;
        }
    }

    // A program that cannot be started is reported the same way, and this one keeps running.
    launcher.canStart = false;
    launcher.started.clear();
    prompter.shown.clear();
    ctx.versions.StartMatchingVersion("V101", prompter, kChinese, &launcher, "halvoric");
    EXPECT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.exits, 0);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"未能启动，不存在此版本软件！"});
}

}  // namespace
}  // namespace halvoric::testing
