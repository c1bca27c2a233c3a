#include <filesystem>

#include "engine/document/document_fixture.h"
#include "engine/text/text_entry.h"

namespace halvoric::testing {
namespace {

using DefaultsTest = CoreTest;

TEST_F(DefaultsTest, WithoutTemplatesTheBuiltInValuesStandAndNothingIsModified) {
    const Document& d = ctx.doc;
    const RadioDataRec& r = d.RadioData;
    EXPECT_TRUE(d.IsNewDoc);
    EXPECT_EQ(d.CurFileName, "new.dat");
    EXPECT_EQ(d.PrevFileName, "new.dat");
    EXPECT_FALSE(IsModified(d));
    EXPECT_TRUE(prompter.shown.empty());

    EXPECT_EQ(r.DataVersion.str(), "V100");
    EXPECT_EQ(r.CurBand, 0);
    EXPECT_EQ(r.CurGroup, (std::array<int16_t, 2>{1, 1}));
    const char* freqs[] = {"28015000", "28145000", "28115000", "28085000", "28055000", "28025000"};
    for (int band = 0; band < kBands; ++band) {
        for (int group = 1; group <= kGroups; ++group) {
            EXPECT_EQ(r.ChCount(band, group), 1);
            EXPECT_EQ(r.CurChannel(band, group), 1);
            const ChannelRec& c = d.ChannelData(band, 1, group);
            EXPECT_EQ(c.ChNo, 1);
            EXPECT_EQ(c.RxFreq.str(), freqs[(group - 1) % 6]) << band << "/" << group;
            EXPECT_EQ(c.TxFreq, c.RxFreq);
            EXPECT_EQ(c.Public, 0);
            EXPECT_EQ(c.Tsq, 1);
            EXPECT_EQ(c.Reserved1, 7);
            EXPECT_EQ(c.Reserved5, 1);
            EXPECT_EQ(r.Opt.GroupValid(band, group), 1);
            EXPECT_EQ(r.Opt.WorkChannel(band, group), 1);
            EXPECT_EQ(r.Opt.GroupEmgCh(band, group), 1);
        }
        const ChannelRec& e = r.EmgCh[static_cast<std::size_t>(band)];
        EXPECT_EQ(e.RxFreq.str(), "28015000");
        EXPECT_EQ(e.ChValid, 1);
        EXPECT_EQ(e.Public, 1);
    }

    EXPECT_EQ(r.weather(1).Used, 1);
    for (int n = 2; n <= kWeatherChannels; ++n) {
        EXPECT_EQ(r.weather(n), (WxChRec{0, 155.0, 0, 1})) << n;
    }

    EXPECT_EQ(r.Ident.IdModel.str(), "Halvori");
    EXPECT_EQ(r.Ident.IdModel6.str(), "Halvor");
    EXPECT_EQ(r.Ident.IdTypeCode, 248);
    EXPECT_EQ(r.Ident.IdBandSel, 1);
    EXPECT_EQ(r.Ident.IdBandSel2, 1);
    EXPECT_EQ(r.Ident.IdDate.str(), "20240131");
    EXPECT_EQ(r.Ident.IdSwVersion.str(), "V1.00");
    EXPECT_EQ(r.Ident.IdTag, 67);

    const OptionRec& o = r.Opt;
    EXPECT_EQ(o.OptCode, 2);
    EXPECT_EQ(o.WorkGroupCB, 1);
    EXPECT_EQ(o.WorkGroupHF, 1);
    EXPECT_EQ(o.CurWxCh, 1);
    EXPECT_EQ(o.SwrProtect, 1);
    EXPECT_EQ(o.ShowVswr, 1);
    EXPECT_EQ(o.MonValue, 1);
    EXPECT_EQ(o.WxSqlLevel, 5);
    EXPECT_EQ(o.BattVoltMin, 97);
    EXPECT_EQ(o.BattVoltMax, 168);
    EXPECT_EQ(o.SwrThreshold, 160);
    EXPECT_EQ(o.Asq + o.BeepTone + o.TotIndex + o.PubRoger + o.PublicOnOff, 0);

    EXPECT_EQ(r.tone(1).Step[6], (ToneStep{210, 10}));
    EXPECT_EQ(r.tone(1).Step[7], (ToneStep{0, 0}));
    EXPECT_EQ(r.tone(2).Step[12], (ToneStep{80, 4}));
    EXPECT_EQ(r.tone(2).Step[13], (ToneStep{0, 4}));
    EXPECT_EQ(r.tone(3).Step[1], (ToneStep{90, 3}));
    EXPECT_EQ(r.tone(4).Step[4], (ToneStep{192, 6}));
    EXPECT_EQ(r.tone(5).Step[5], (ToneStep{70, 20}));
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(r.tone(k).Recycle, 1) << k;
    }
    for (int k = 6; k <= 8; ++k) {
        EXPECT_EQ(r.tone(k), ToneSeqRec{}) << k;
    }
}

TEST_F(DefaultsTest, TemplateNameFollowsTheRangeTextAndItsContentsReplaceTheDefaults) {
    ctx.doc.RadioData.CurBand = 0;
    EXPECT_EQ(NewTemplatePath(ctx), root + "/V100/Init/1_Halvori_New.dat");
    EXPECT_EQ(InitTemplatePath(ctx), root + "/V100/Init/1_Halvori.dat");
    ctx.doc.FreqRangeText = std::string(kCbRangeText);
    EXPECT_EQ(NewTemplatePath(ctx), root + "/V100/Init/0_Halvori_New.dat");

    std::filesystem::create_directories(root + "/V100/Init");
    ctx.doc.FreqRangeText = std::string(kHfRangeText);
    ctx.doc.RadioData.CurBand = 1;
    ctx.doc.RadioData.Opt.MonValue = 17;
    ctx.doc.CurFileName = NewTemplatePath(ctx);
    ASSERT_TRUE(SaveDataFile(ctx));

    InitAll(ctx);
    EXPECT_EQ(ctx.doc.RadioData.Opt.MonValue, 17);
    EXPECT_EQ(ctx.doc.RadioData.CurBand, 1);
    EXPECT_EQ(ctx.doc.CurFileName, "new.dat");
    EXPECT_TRUE(ctx.doc.IsNewDoc);
    EXPECT_FALSE(IsModified(ctx.doc));
    EXPECT_TRUE(prompter.shown.empty());
}

class CountingListener : public DocumentListener {
public:
    void channelRowChanged(int chn) override { rows.push_back(chn); }
    std::vector<int> rows;
};

TEST_F(DefaultsTest, AddDefaultChannelUsesTheGroupFrequency) {
    struct Case {
        int group;
        std::string stored;
    };
    const Case cases[] = {{7, "28015000"}, {12, "28025000"}, {2, "28145000"}};
    for (const auto& c : cases) {
        ctx.doc.RadioData.ChCount(1, c.group) = 0;
        AddDefaultChannel(ctx.doc, 1, c.group);
        EXPECT_EQ(ctx.doc.ChCount(1, c.group), 1);
        EXPECT_EQ(ctx.doc.ChannelData(1, 1, c.group).RxFreq.str(), c.stored);
    }
    EXPECT_EQ(DefaultGroupFreq(13), "");

    CountingListener listener;
    ctx.doc.addListener(&listener);
    const RadioDataRec before = ctx.doc.RadioData;
    AddDefaultChannel(ctx.doc, 0, 13);
    AddDefaultChannel(ctx.doc, 2, 1);
    EXPECT_TRUE(ctx.doc.RadioData == before);
    EXPECT_TRUE(listener.rows.empty());

    AddDefaultChannel(ctx.doc, 0, 4);
    EXPECT_EQ(listener.rows, std::vector<int>{1});
    ctx.doc.removeListener(&listener);
}

TEST_F(DefaultsTest, StartUpReadsTablesAndSettingsThenBuildsTheDocument) {
    WriteText(root + "/language/mysetup.ini",
              "[language]\nIsFirstRun=0\nCurrentLanguage=2\ncomPort=7\nHandshaking=0\nStopBit=1\n");
    Context fresh;
    fresh.paths = ctx.paths;
    fresh.prompter = &prompter;
    StartUp(fresh, "en_US");
    EXPECT_FALSE(fresh.versions.loadError);
    EXPECT_TRUE(fresh.versions.IsCompatibleVersion("V100", "V100"));
    EXPECT_EQ(fresh.doc.LangIdx, kChinese);
    EXPECT_EQ(fresh.doc.ComPortNo, 7);
    // The band goes back to 0 while the range text stays HF until a file is loaded.
    EXPECT_EQ(fresh.doc.RadioData.CurBand, 0);
    EXPECT_EQ(fresh.doc.FreqRangeText, kHfRangeText);
    EXPECT_FALSE(IsModified(fresh.doc));
    EXPECT_TRUE(prompter.shown.empty());
}

}  // namespace
}  // namespace halvoric::testing
