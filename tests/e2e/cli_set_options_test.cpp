// halvoric-cli set with option and weather channel keys: each key as the
// window applies it, checked in what the tool prints and in the dump of the
// file it writes; refused keys leave the file untouched.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>

#include "e2e/cli_doc.h"
#include "e2e/cli_runner.h"

namespace halvoric::e2e {
namespace {

namespace fs = std::filesystem;

class CliSetOptions : public ScratchTest {
protected:
    // Built-in options with values the window has no entry for, weather
    // channels 2 and 5 in use (5 current), valid roger sequences 1 and 3 only.
    void SetUp() override {
        ScratchTest::SetUp();
        TestDoc d;
        d.varied();
        RadioDataRec& rd = d.doc().RadioData;
        for (int n = 1; n <= kWeatherChannels; ++n) {
            rd.weather(n) = WxChRec{0, 0.0, 0, 0};
        }
        rd.weather(2) = WxChRec{1, 162.4, 1, 0};
        rd.weather(5) = WxChRec{1, 162.55, 0, 1};
        rd.Opt.CurWxCh = 4;
        rd.Opt.MonValue = 40;
        rd.Opt.SwrProtect = 5;
        rd.Opt.BattVoltMin = 110;
        rd.Opt.BattVoltMax = 150;
        for (int s = 1; s <= kToneSeqs; ++s) {
            rd.tone(s).Recycle = (s == 1 || s == 3) ? 1 : 0;
        }
        d.save(path("in.dat"));
    }

    QJsonObject dump(const std::string& file) {
        const RunResult r = Cli({"dump", file});
        EXPECT_EQ(r.status, 0) << r.err;
        return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    }
    static int opt(const QJsonObject& d, const char* field) {
        return d["Opt"].toObject()[field].toInt(-999);
    }
    static QJsonObject weather(const QJsonObject& d, int n) {
        return d["WxCh"].toArray()[n - 1].toObject();
    }
};

TEST_F(CliSetOptions, EachKindOfKeyIsAppliedAsTheWindowAppliesIt) {
    const std::string before = ReadFile(path("in.dat"));
    const RunResult r = Cli({"set",
                             path("in.dat"),
                             "-o",
                             path("out.dat"),
                             "Opt.ShowSqlLevel=on",
                             "Opt.SwrProtect=off",
                             "Opt.MonValue=32",
                             "Opt.WxSqlLevel=9",
                             "Opt.TotIndex=600s",
                             "Opt.PubBusy=ON",
                             "Opt.PubHiCut=OFF",
                             "Opt.PubRoger=3",
                             "Opt.SwrThreshold=25",
                             "Opt.BattVoltMin=15",
                             "Opt.BattVoltMax=10",
                             "WxCh.9.FreqMHz=162.4333",
                             "WxCh.10.FreqMHz=162.5375",
                             "WxCh.11.FreqMHz=140",
                             "WxCh.12.FreqMHz=999",
                             "WxCh.5.FreqMHz=",
                             "WxCh.2.Wide=Wide",
                             "WxCh.2.OnOff=OFF",
                             "Opt.CurWxCh=12"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        Lines(r.out),
        (std::vector<std::string>{
            "Opt.ShowSqlLevel: shows on, stored ShowSqlLevel=1",
            "Opt.SwrProtect: shows off, stored SwrProtect=0",
            "Opt.MonValue: shows 32, stored MonValue=32",
            "Opt.WxSqlLevel: shows 9, stored WxSqlLevel=9",
            "Opt.TotIndex: shows 600s, stored TotIndex=20",
            "Opt.PubBusy: shows ON, stored PubBusy=1",
            "Opt.PubHiCut: shows OFF, stored PubHiCut=0",
            "Opt.PubRoger: shows 3, stored PubRoger=3",
            "Opt.SwrThreshold: shows 20.0, stored SwrThreshold=200",
            "Opt.BattVoltMin: shows Min 15.0 Max 15.0, stored BattVoltMin=150 BattVoltMax=150",
            "Opt.BattVoltMax: shows Min 10.0 Max 15.0, stored BattVoltMin=100 BattVoltMax=150",
            "WxCh.9.FreqMHz: shows 162.43000 Wide, current 5, "
            "stored Used=1 FreqMHz=162.43 OnOff=0 Wide=1 CurWxCh=4",
            "WxCh.10.FreqMHz: shows 162.53750 Wide, current 5, "
            "stored Used=1 FreqMHz=162.5375 OnOff=0 Wide=1 CurWxCh=4",
            "WxCh.11.FreqMHz: shows 150.00000 Wide, current 5, "
            "stored Used=1 FreqMHz=150 OnOff=0 Wide=1 CurWxCh=4",
            "WxCh.12.FreqMHz: shows 170.00000 Wide, current 5, "
            "stored Used=1 FreqMHz=170 OnOff=0 Wide=1 CurWxCh=4",
            "WxCh.5.FreqMHz: shows \"\", current 2, "
            "stored Used=0 FreqMHz=162.55 OnOff=0 Wide=1 CurWxCh=1",
            "WxCh.2.Wide: shows 162.40000 Wide, current 2, stored Wide=1",
            "WxCh.2.OnOff: shows OFF, stored OnOff=0",
            "Opt.CurWxCh: shows 12, stored CurWxCh=11",
        }))
        << r.out;
    // Each value a box changed on the way in gets a note; one taken as given,
    // however written ("15" as 15.0, 162.5375 as 162.53750), gets none.
    EXPECT_EQ(Lines(r.err),
              (std::vector<std::string>{
                  "halvoric-cli set: note: Opt.SwrThreshold: given \"25\", stored 20.0 "
                  "(SwrThreshold=200)",
                  "halvoric-cli set: note: Opt.BattVoltMax: given \"10\", stored 15.0 "
                  "(BattVoltMin=100 BattVoltMax=150)",
                  "halvoric-cli set: note: WxCh.9.FreqMHz: given \"162.4333\", stored 162.43000 "
                  "(Used=1 FreqMHz=162.43 OnOff=0 Wide=1 CurWxCh=4)",
                  "halvoric-cli set: note: WxCh.11.FreqMHz: given \"140\", stored 150.00000 "
                  "(Used=1 FreqMHz=150 OnOff=0 Wide=1 CurWxCh=4)",
                  "halvoric-cli set: note: WxCh.12.FreqMHz: given \"999\", stored 170.00000 "
                  "(Used=1 FreqMHz=170 OnOff=0 Wide=1 CurWxCh=4)",
              }))
        << r.err;

    const QJsonObject d = dump(path("out.dat"));
    const std::pair<const char*, int> options[] = {
        {"ShowSqlLevel", 1},   {"SwrProtect", 0},    {"MonValue", 32},     {"WxSqlLevel", 9},
        {"TotIndex", 20},      {"PubBusy", 1},       {"PubHiCut", 0},      {"PubRoger", 3},
        {"SwrThreshold", 200}, {"BattVoltMin", 100}, {"BattVoltMax", 150}, {"CurWxCh", 11},
    };
    for (const auto& [field, value] : options) {
        EXPECT_EQ(opt(d, field), value) << field;
    }
    struct Row {
        int n, used;
        double mhz;
        int onOff, wide;
    };
    const Row rows[] = {{2, 1, 162.4, 0, 1},     {5, 0, 162.55, 0, 1}, {9, 1, 162.43, 0, 1},
                        {10, 1, 162.5375, 0, 1}, {11, 1, 150, 0, 1},   {12, 1, 170, 0, 1},
                        {13, 0, 0, 0, 0}};
    for (const Row& row : rows) {
        const QJsonObject w = weather(d, row.n);
        EXPECT_EQ(w["Used"].toInt(), row.used) << row.n;
        EXPECT_DOUBLE_EQ(w["FreqMHz"].toDouble(), row.mhz) << row.n;
        EXPECT_EQ(w["OnOff"].toInt(), row.onOff) << row.n;
        EXPECT_EQ(w["Wide"].toInt(), row.wide) << row.n;
    }
    EXPECT_EQ(ReadFile(path("in.dat")), before) << "-o leaves the input as it was";
}

TEST_F(CliSetOptions, DeletingTheLastChannelKeepsTheCurrentAndChineseEntriesAreTaken) {
    const RunResult r = Cli({"set", path("in.dat"), "--lang", "zh", "WxCh.2.FreqMHz=abc",
                             "WxCh.5.FreqMHz=", "Opt.PubBusy=开", "Opt.TotIndex=Off",
                             "Opt.PubRoger=关", "Opt.BattVoltMax=-20"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 6U) << r.out;
    EXPECT_EQ(lines[1],
              "WxCh.5.FreqMHz: shows \"\", current \"\", "
              "stored Used=0 FreqMHz=162.55 OnOff=0 Wide=1 CurWxCh=4");
    EXPECT_EQ(lines[2], "Opt.PubBusy: shows 开, stored PubBusy=1");
    EXPECT_EQ(lines[3], "Opt.TotIndex: shows 关, stored TotIndex=0");
    EXPECT_EQ(lines[4], "Opt.PubRoger: shows 关, stored PubRoger=0");
    // "-" cannot be typed into the box: 20 is clamped to 17.
    EXPECT_EQ(lines[5],
              "Opt.BattVoltMax: shows Min 11.0 Max 17.0, "
              "stored BattVoltMin=110 BattVoltMax=170");
    const QJsonObject d = dump(path("in.dat"));
    EXPECT_EQ(opt(d, "CurWxCh"), 4);
    EXPECT_EQ(weather(d, 2)["Used"].toInt(), 0);
    EXPECT_EQ(opt(d, "MonValue"), 40) << "keys not given keep values without a list entry";
    EXPECT_EQ(opt(d, "SwrProtect"), 5);
}

TEST_F(CliSetOptions, ARefusedKeyIsReportedAndNothingIsWritten) {
    const std::pair<const char*, const char*> cases[] = {
        {"Opt.Nothing=1", "Opt.Nothing: no such key"},
        {"Opt.BeepTone=1", "Opt.BeepTone: expects on or off"},
        {"Opt.MonValue=33", "Opt.MonValue: \"33\" is not in the list"},
        {"Opt.WxSqlLevel=0", "Opt.WxSqlLevel: \"0\" is not in the list"},
        {"Opt.TotIndex=45s", "Opt.TotIndex: \"45s\" is not in the list"},
        {"Opt.PubHiCut=on", "Opt.PubHiCut: \"on\" is not in the list"},
        {"Opt.PubRoger=2", "Opt.PubRoger: \"2\" is not in the list (OFF, 1, 3)"},
        {"WxCh.33.FreqMHz=162.4", "WxCh.33.FreqMHz: channel number outside 1..32"},
        {"WxCh.0.Wide=Wide", "WxCh.0.Wide: channel number outside 1..32"},
        {"WxCh.x.OnOff=ON", "WxCh.x.OnOff: channel number outside 1..32"},
        {"WxCh.3.Wide=wide", "WxCh.3.Wide: \"wide\" is not in the list"},
        {"WxCh.3.Colour=red", "WxCh.3.Colour: no such key"},
        {"Opt.CurWxCh=3", "Opt.CurWxCh: \"3\" is not a channel in use"},
    };
    const std::string before = ReadFile(path("in.dat"));
    for (const auto& [edit, message] : cases) {
        // A good key before the refused one: nothing of it is written either.
        const RunResult r = Cli({"set", path("in.dat"), "Opt.Asq=on", edit});
        EXPECT_EQ(r.status, 2) << edit;
        EXPECT_NE(r.err.find(std::string("halvoric-cli set: ") + message), std::string::npos)
            << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(ReadFile(path("in.dat")), before) << edit;
    }
}

TEST_F(CliSetOptions, HelpListsTheKeys) {
    const RunResult r = Cli({"set", "--help"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* key : {"Opt.ShowVswr", "Opt.MonValue", "Opt.WxSqlLevel", "Opt.TotIndex",
                            "Opt.PubHiCut", "Opt.PubRoger", "Opt.SwrThreshold", "Opt.BattVoltMax",
                            "WxCh.N.FreqMHz", "WxCh.N.Wide", "WxCh.N.OnOff", "Opt.CurWxCh"}) {
        EXPECT_NE(r.out.find(key), std::string::npos) << key;
    }
}

}  // namespace
}  // namespace halvoric::e2e
