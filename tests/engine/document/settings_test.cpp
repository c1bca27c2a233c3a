#include "engine/document/settings.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "engine/document/document_fixture.h"
#include "engine/document/pair_save.h"
#include "engine/text/text_entry.h"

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
    EXPECT_EQ(ctx.doc.LangIdx, kChinese);
    EXPECT_EQ(ctx.doc.SysLangIdx, kEnglish);
    EXPECT_EQ(ctx.doc.AppliedLangIdx, kEnglish);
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
    const Case cases[] = {{"zh_CN", kChinese},
                          {"zh_CN.UTF-8", kChinese},
                          {"zh_TW", kEnglish},
                          {"en_US", kEnglish},
                          {"", kEnglish}};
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
        {"no file", "", 1, kChinese},
        {"empty file", "\n", 1, kChinese},
        {"port not a number", "[language]\nIsFirstRun=0\nCurrentLanguage=1\ncomPort=COM3\n", 1,
         kEnglish},
        {"first run not a boolean",
         "[language]\nIsFirstRun=maybe\nCurrentLanguage=1\ncomPort=5\nHandshaking=0\n"
         "StopBit=1\n",
         5, kEnglish},
        {"language out of range",
         "[language]\nIsFirstRun=0\nCurrentLanguage=7\ncomPort=2\nHandshaking=0\nStopBit=1\n", 2,
         kChinese},
        {"keys in another section", "[other]\ncomPort=6\nCurrentLanguage=1\n", 1, kChinese},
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
    // The comment stays, and so do the file's own line ends.
    const auto bytes = ReadBytes(settingsFile());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "; note\n[language]\nB=2\nA=9\n[more]\nX = y z \n[new]\nK=v\n");
    EXPECT_FALSE(ini.load(root + "/none.ini"));
}

// Found by fuzzing: a key added after a last line that ends in a lone CR
// ran into that line, so the next read took "12  \rK=v" for its value.
TEST_F(SettingsTest, KeyAddedAfterALastLineWithoutLineEndStaysItsOwnLine) {
    for (const char* last : {"comPort=  12  ", "comPort=  12  \r"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(last)));
        WriteText(settingsFile(), std::string("[language]\r\n") + last);
        ASSERT_TRUE(WriteIniKey(settingsFile(), "language", "K", "v"));
        EXPECT_EQ(key("comPort"), "12");
        EXPECT_EQ(key("K"), "v");
        const auto bytes = ReadBytes(settingsFile());
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
                  "[language]\r\ncomPort=  12  \r\nK=v\r\n");
    }
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

ino_t InodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// What a start and then a language change to Chinese make of a settings file:
// every line they do not change stays byte for byte, and an unchanged file is
// not written at all.
TEST_F(SettingsTest, StartAndLanguageChangeRewriteOnlyTheirValue) {
    struct Case {
        std::string label;
        std::string file;
        std::string afterStart;  // "" = the file as it was, not rewritten
        int port;
        std::string afterLanguage;
    };
    const Case cases[] = {
        {"comments, blank lines, a line before the first section, LF",
         "# written by hand\n\n[language]\n; English\nIsFirstRun=0\nCurrentLanguage=1\n\n"
         "comPort=3\nHandshaking=0\nStopBit=1\n\n[window]\nx=1\n",
         "", 3,
         "# written by hand\n\n[language]\n; English\nIsFirstRun=0\nCurrentLanguage=2\n\n"
         "comPort=3\nHandshaking=0\nStopBit=1\n\n[window]\nx=1\n"},
        {"repeated keys: the first counts and only it changes",
         "[language]\nIsFirstRun=0\nCurrentLanguage=1\ncomPort=3\ncomPort=5\nHandshaking=0\n"
         "StopBit=1\nCurrentLanguage=2\n",
         "", 3,
         "[language]\nIsFirstRun=0\nCurrentLanguage=2\ncomPort=3\ncomPort=5\nHandshaking=0\n"
         "StopBit=1\nCurrentLanguage=2\n"},
        {"blanks around values, CRLF, no line end at the end",
         "[language]\r\nIsFirstRun = 0\r\nCurrentLanguage = 1 \r\ncomPort= 4\r\nHandshaking=0\r\n"
         "StopBit=1",
         "", 4,
         "[language]\r\nIsFirstRun = 0\r\nCurrentLanguage = 2\r\ncomPort= 4\r\nHandshaking=0\r\n"
         "StopBit=1"},
        {"first run: IsFirstRun and the system language written in place",
         ";x\r\n[language]\r\nIsFirstRun=1\r\nCurrentLanguage=2\r\ncomPort=6\r\n"
         "Handshaking=0\r\nStopBit=1\r\n",
         ";x\r\n[language]\r\nIsFirstRun=0\r\nCurrentLanguage=1\r\ncomPort=6\r\n"
         "Handshaking=0\r\nStopBit=1\r\n",
         6,
         ";x\r\n[language]\r\nIsFirstRun=0\r\nCurrentLanguage=2\r\ncomPort=6\r\n"
         "Handshaking=0\r\nStopBit=1\r\n"},
        {"a missing key is added at the end of its section",
         "[language]\nIsFirstRun=0\nCurrentLanguage=1\ncomPort=2\nHandshaking=0\n\n[other]\n"
         "StopBit=9\n",
         "[language]\nIsFirstRun=0\nCurrentLanguage=1\ncomPort=2\nHandshaking=0\nStopBit=1\n\n"
         "[other]\nStopBit=9\n",
         2,
         "[language]\nIsFirstRun=0\nCurrentLanguage=2\ncomPort=2\nHandshaking=0\nStopBit=1\n\n"
         "[other]\nStopBit=9\n"},
        {"a byte order mark stays",
         "\xEF\xBB\xBF[language]\nIsFirstRun=0\nCurrentLanguage=1\ncomPort=1\nHandshaking=0\n"
         "StopBit=1\nportName=ttyUSB1\n",
         "", 1,
         "\xEF\xBB\xBF[language]\nIsFirstRun=0\nCurrentLanguage=2\ncomPort=1\nHandshaking=0\n"
         "StopBit=1\nportName=ttyUSB1\n"},
    };
    for (const auto& c : cases) {
        WriteText(settingsFile(), c.file);
        const ino_t before = InodeOf(settingsFile());
        LoadSettings(ctx, "en_US");
        EXPECT_EQ(ctx.doc.ComPortNo, c.port) << c.label;
        const auto started = ReadBytes(settingsFile());
        EXPECT_EQ(std::string(started.begin(), started.end()),
                  c.afterStart.empty() ? c.file : c.afterStart)
            << c.label;
        if (c.afterStart.empty()) {
            EXPECT_EQ(InodeOf(settingsFile()), before) << c.label << ": rewritten";
        }
        // What the Language Setup window writes.
        ASSERT_TRUE(WriteIniKey(settingsFile(), "language", "CurrentLanguage", "2")) << c.label;
        const auto changed = ReadBytes(settingsFile());
        EXPECT_EQ(std::string(changed.begin(), changed.end()), c.afterLanguage) << c.label;
        // OK without a change writes nothing.
        const ino_t afterChange = InodeOf(settingsFile());
        ASSERT_TRUE(WriteIniKey(settingsFile(), "language", "CurrentLanguage", "2")) << c.label;
        EXPECT_EQ(InodeOf(settingsFile()), afterChange) << c.label;
    }
}

// A write killed after the new file was written and before it replaced the
// old one leaves the old settings in place and readable, and the next start
// removes what it left.
TEST_F(SettingsTest, KillBetweenWriteAndRenameKeepsTheOldFile) {
    const std::string old =
        "; mine\n[language]\nIsFirstRun=0\nCurrentLanguage=2\ncomPort=7\nHandshaking=0\n"
        "StopBit=1\n";
    WriteText(settingsFile(), old);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SetSaveStepHook([](int step) {
            if (step == 3) {
                ::raise(SIGKILL);
            }
        });
        WriteIniKey(settingsFile(), "language", "comPort", "1");
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto bytes = ReadBytes(settingsFile());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), old);
    EXPECT_EQ(Names(root + "/language"),
              (std::vector<std::string>{"mysetup.ini", "mysetup.ini.halvoric-data"}));
    LoadSettings(ctx, "en_US");
    EXPECT_EQ(ctx.doc.ComPortNo, 7);
    EXPECT_EQ(ctx.doc.LangIdx, kChinese);
    EXPECT_EQ(Names(root + "/language"), std::vector<std::string>{"mysetup.ini"});
    // The next write still goes through.
    ASSERT_TRUE(WriteIniKey(settingsFile(), "language", "comPort", "8"));
    EXPECT_EQ(key("comPort"), "8");
    EXPECT_EQ(key("CurrentLanguage"), "2");
}

// Far more than any settings file this program writes, with the section it
// reads last: a start and a language change keep every other byte.
TEST_F(SettingsTest, ASettingsFileOfSeveralMegabytesIsKeptWhole) {
    std::string file = "; kept by another tool\r\n[history]\r\n";
    for (int i = 0; file.size() < (3u << 20); ++i) {
        file += "entry" + std::to_string(i) + "=" +
                std::string(40, static_cast<char>('a' + i % 26)) + "\r\n";
    }
    const std::string language =
        "[language]\r\nIsFirstRun=0\r\nCurrentLanguage=%\r\ncomPort=5\r\nHandshaking=0\r\n"
        "StopBit=1\r\n";
    const auto with = [&](char lang) {
        std::string text = file + language;
        text[text.rfind('%')] = lang;
        return text;
    };
    WriteText(settingsFile(), with('1'));
    const auto same = [&](char lang) {
        const auto bytes = ReadBytes(settingsFile());
        const std::string expected = with(lang);
        const bool equal = bytes.size() == expected.size() &&
                           std::equal(bytes.begin(), bytes.end(), expected.begin());
        // Not the whole text on failure: it is megabytes long.
        EXPECT_TRUE(equal) << bytes.size() << " bytes, expected " << expected.size();
    };
    LoadSettings(ctx, "en_US");
    EXPECT_EQ(ctx.doc.ComPortNo, 5);
    EXPECT_EQ(ctx.doc.LangIdx, kEnglish);
    same('1');
    ASSERT_TRUE(WriteIniKey(settingsFile(), "language", "CurrentLanguage", "2"));
    same('2');
    LoadSettings(ctx, "en_US");
    EXPECT_EQ(ctx.doc.LangIdx, kChinese);
    same('2');
}

// Lines may end in CR (an old Mac editor), LF or CRLF, alone or mixed: the
// user's values are read, a start changes nothing, and a key added later
// joins the section that is there in the file's own line end.
TEST_F(SettingsTest, LinesEndingInCrLfOrCrLfAreReadAlike) {
    const std::string lines[] = {"; mine",    "[language]",    "IsFirstRun=0", "CurrentLanguage=2",
                                 "comPort=7", "Handshaking=0", "StopBit=1"};
    const struct {
        const char* label;
        std::vector<const char*> ends;  // cycled over the lines
    } cases[] = {
        {"CR", {"\r"}},
        {"LF", {"\n"}},
        {"CRLF", {"\r\n"}},
        {"mixed", {"\r", "\n", "\r\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string file;
        for (std::size_t i = 0; i < std::size(lines); ++i) {
            file += lines[i] + std::string(c.ends[i % c.ends.size()]);
        }
        WriteText(settingsFile(), file);
        for (int start = 0; start < 3; ++start) {
            LoadSettings(ctx, "en_US");
            EXPECT_EQ(ctx.doc.ComPortNo, 7);
            EXPECT_EQ(ctx.doc.LangIdx, kChinese);
            const auto bytes = ReadBytes(settingsFile());
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), file) << "start " << start;
        }
        ASSERT_TRUE(WriteIniKey(settingsFile(), "language", "portName", "ttyUSB1"));
        ASSERT_TRUE(WriteIniKey(settingsFile(), "language", "CurrentLanguage", "1"));
        LoadSettings(ctx, "en_US");
        EXPECT_EQ(ctx.settings.portName, "ttyUSB1");
        EXPECT_EQ(ctx.doc.LangIdx, kEnglish);
        const auto bytes = ReadBytes(settingsFile());
        const std::string after(bytes.begin(), bytes.end());
        EXPECT_EQ(after.find("[language]"), after.rfind("[language]")) << after;
        const std::string end = c.ends.size() == 1 ? c.ends[0] : "\r";
        EXPECT_NE(after.find("StopBit=1" + std::string(c.ends[6 % c.ends.size()]) +
                             "portName=ttyUSB1" + end),
                  std::string::npos)
            << ::testing::PrintToString(after);
    }
}

// A settings file too large to be one (here a sparse file of a terabyte, which
// once ran the program out of memory) is not read and never written over: the
// program starts with its defaults and says why.
TEST_F(SettingsTest, ASettingsFileBeyondSixteenMegabytesIsRefusedAndLeftAlone) {
    for (const std::uintmax_t size :
         {std::uintmax_t{IniFile::kMaxSize} + 1, std::uintmax_t{1} << 40}) {
        SCOPED_TRACE(size);
        WriteText(settingsFile(), "[language]\nIsFirstRun=0\nCurrentLanguage=2\ncomPort=7\n");
        std::filesystem::resize_file(settingsFile(), size);
        struct stat before {};
        ASSERT_EQ(::stat(settingsFile().c_str(), &before), 0);

        ctx.settings.problem.clear();
        LoadSettings(ctx, "en_US");
        EXPECT_EQ(ctx.doc.ComPortNo, 1);
        EXPECT_EQ(ctx.doc.LangIdx, kEnglish);
        EXPECT_EQ(ctx.settings.problem,
                  "The settings file \"" + settingsFile() +
                      "\" is larger than 16 MiB and was not read. The program starts with its "
                      "default settings and leaves the file as it is.");
        EXPECT_FALSE(WriteIniKey(settingsFile(), "language", "comPort", "3"));
        EXPECT_EQ(ReadIniKey(settingsFile(), "language", "comPort"), std::nullopt);
        IniFile ini;
        EXPECT_FALSE(ini.load(settingsFile()));
        EXPECT_TRUE(ini.tooLarge());

        struct stat after {};
        ASSERT_EQ(::stat(settingsFile().c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(Names(root + "/language"), std::vector<std::string>{"mysetup.ini"});
    }
    // At the limit it is still read, and a Chinese system is told in Chinese.
    std::string file =
        "[language]\nIsFirstRun=0\nCurrentLanguage=2\ncomPort=7\nHandshaking=0\nStopBit=1\n";
    file += std::string(IniFile::kMaxSize - file.size(), ';');
    WriteText(settingsFile(), file);
    LoadSettings(ctx, "en_US");
    EXPECT_EQ(ctx.doc.ComPortNo, 7);
    EXPECT_TRUE(ctx.settings.problem.empty());
    std::filesystem::resize_file(settingsFile(), IniFile::kMaxSize + 1);
    LoadSettings(ctx, "zh_CN");
    EXPECT_EQ(ctx.settings.problem.rfind("设置文件“", 0), 0u) << ctx.settings.problem;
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
