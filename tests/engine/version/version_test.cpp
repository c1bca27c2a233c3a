/*
 * Tests VersionTable against Version.ini files written into the fixture's root folder. Each [Firm]
 * entry is split into its first and last four characters: a software version and the firmware or
 * data-file version it works with. These pairs feed FirmVersionMap, the compatibility check, the
 * lookup of which software serves a version, the incompatibility message, and the start of that
 * software from its own folder under the root. A table that cannot be loaded is flagged with
 * loadError, left empty and matches nothing.
 */
#include <filesystem>

#include "engine/document/document_fixture.h"
#include "engine/text/texts.h"

namespace halvoric::testing {
namespace {

using VersionTableTest = CoreTest;

// Line ends are CRLF, values are trimmed of blanks, and everything from a NUL on is ignored, so
// Firm2 yields V102 and V107. The halves are kept as they are, V1x1 included, and matching is
// case-sensitive.
TEST_F(VersionTableTest, ReadsPairsWithBlanksAndNuls) {
    WriteText(root + "/Version.ini",
              "[Version]\r\nCurrentVersion = V100 \r\nSoftVersionCount=2\r\n"
              "FirmVersionCount=3\r\n[Soft]\r\nVersion0=V100\r\nVersion1=V101\r\n[Firm]\r\n"
              "Firm0= V100V100 \r\nFirm1=V101V1x1\r\nFirm2=V102V107" +
                  std::string(1, '\0') + "junk\r\n");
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

// Each case fails the whole load: no file, no FirmVersionCount, a count that is not a number or is
// 0, or entries of which none gives a pair.
TEST_F(VersionTableTest, MissingOrDamagedTableIsEmptyAndFlagged) {
    const std::string cases[] = {
        "",  // no file at all
        "[Version]\nSoftVersionCount=1\n[Firm]\nFirm0=V100V100\n",
        "[Version]\nFirmVersionCount=abc\n[Firm]\nFirm0=V100V100\n",
        "[Version]\nFirmVersionCount=0\n[Firm]\nFirm0=V100V100\n",
        "[Version]\nFirmVersionCount=2\n[Firm]\nFirm0=V10\nFirm1=\n",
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

// One short or missing entry costs only itself, never the table.
TEST_F(VersionTableTest, ShortEntriesGiveFirstAndLastFourCharacters) {
    struct Case {
        std::string firm;  // the [Firm] section's lines
        int count;
        std::vector<std::string> map;
    };
    // V100 gives V100 twice and V100V10 gives the overlapping V100 and 0V10. Entries of three
    // characters or fewer, empty entries and entries the count names but the file lacks are
    // skipped.
    const Case cases[] = {
        {"Firm0=V100\n", 1, {"V100", "V100"}},
        {"Firm0=V100V10\n", 1, {"V100", "0V10"}},
        {"Firm0=V100V101\nFirm1=V10\nFirm2=V102V102\n", 3, {"V100", "V101", "V102", "V102"}},
        {"Firm0=V100V100\n", 2, {"V100", "V100"}},
        {"Firm0=\nFirm1=V101 \n", 2, {"V101", "V101"}},
        {"Firm0=V100V100\nFirm1=V101\n", 2, {"V100", "V100", "V101", "V101"}},
    };
    for (const auto& c : cases) {
        WriteText(root + "/Version.ini",
                  "[Version]\nFirmVersionCount=" + std::to_string(c.count) + "\n[Firm]\n" + c.firm);
        VersionTable t;
        t.LoadVersionTable(root);
        EXPECT_FALSE(t.loadError) << c.firm;
        EXPECT_EQ(t.FirmVersionMap, c.map) << c.firm;
    }
    // A short entry beside the real pair: the radio with V100 still passes.
    WriteText(root + "/Version.ini",
              "[Version]\nFirmVersionCount=2\n[Firm]\nFirm0=V9\nFirm1=V100V100\n");
    VersionTable t;
    t.LoadVersionTable(root);
    EXPECT_TRUE(t.IsCompatibleVersion("V100", "V100"));
}

// Works on an unloaded table. The other version is shown as V2.05 for V205, on a line naming its
// origin, followed by the software version. An Unnamed origin puts the version straight after the
// message with no line break or label.
TEST(IncompatibleMessage, BothKindsAndLanguages) {
    VersionTable t;
    const std::string en = std::string(texts::MsgIncompatibleVersion(kEnglish));
    EXPECT_EQ(t.BuildIncompatibleMessage("V100", "V101", VersionOrigin::Firmware, kEnglish),
              en + "\r\nFirmware version is V1.01\r\nprogramming software is V1.00");
    EXPECT_EQ(t.BuildIncompatibleMessage("V100", "V205", VersionOrigin::DataFile, kEnglish),
              en + "\r\nDataFile version is V2.05\r\nprogramming software is V1.00");
    EXPECT_EQ(t.BuildIncompatibleMessage("V100", "V205", VersionOrigin::Unnamed, kEnglish),
              en + "V2.05\r\nprogramming software is V1.00");
    EXPECT_EQ(t.BuildIncompatibleMessage("V100", "V101", VersionOrigin::DataFile, kChinese),
              std::string(texts::MsgIncompatibleVersion(kChinese)) +
                  "\r\n数据文件版本为 V1.01\r\n写频软件版本为 V1.00");
    EXPECT_EQ(VersionDisplay("V100"), "V1.00");
}

// Firm3 and Firm5 have the software halves ../x and V1.x, which are not plain versions. So V102
// and V105 are refused like the absent V555, while odd other halves such as V1.0 and V 03 still
// find V103.
TEST_F(VersionTableTest, StartMatchingVersionBuildsPathsOnlyFromPlainVersions) {
    WriteText(root + "/Version.ini",
              "[Version]\nFirmVersionCount=6\n[Firm]\nFirm0=V100V100\nFirm1=V101V101\n"
              "Firm2=V103V1.0\nFirm3=../xV102\nFirm4=V103V 03\nFirm5=V1.xV105\n");
    ctx.versions.LoadVersionTable(root);
    ASSERT_FALSE(ctx.versions.loadError);

    // The data or firmware text beside a plain software version may take any form.
    struct Case {
        std::string other;
        std::string launches;  // software folder, "" = refused
    };
    const Case cases[] = {
        {"V101", "V101"}, {"V1.0", "V103"}, {"V 03", "V103"},
        {"V102", ""},     {"V105", ""},     {"V555", ""},
    };
    for (const auto& c : cases) {
        // The fixture's fake launcher and prompter are shared by all cases, so their records are
        // cleared before each call.
        launcher.started.clear();
        launcher.exits = 0;
        prompter.shown.clear();
        int portClosed = 0;
        ctx.versions.StartMatchingVersion(c.other, prompter, kEnglish, &launcher, "halvoric",
                                          [&] { ++portClosed; });
        // A start runs root/<software>/halvoric, exits this program once and calls the
        // port-closing callback once, all without a message. A refusal does none of these and
        // shows only the version-not-found text.
        if (!c.launches.empty()) {
            EXPECT_EQ(launcher.started,
                      std::vector<std::string>{root + "/" + c.launches + "/halvoric"})
                << c.other;
            EXPECT_EQ(launcher.exits, 1) << c.other;
            EXPECT_EQ(portClosed, 1) << c.other;
            EXPECT_TRUE(prompter.shown.empty()) << c.other;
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
    // The callback is left out here. The start is attempted, but since it fails there is no exit
    // and the same message appears, in Chinese.
    ctx.versions.StartMatchingVersion("V101", prompter, kChinese, &launcher, "halvoric");
    EXPECT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.exits, 0);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"未能启动，不存在此版本软件！"});
}

}  // namespace
}  // namespace halvoric::testing
