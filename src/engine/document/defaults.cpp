/*
 * Builds the built-in default document and finds the band-plan template files beside the program.
 * InitAll fills every field with fixed values and then lets the New template overwrite them when
 * it loads. Only after that does it copy the result to the file image, so the image holds the
 * final state. Template paths depend on the band-plan digit from FreqRangeText, so changing that
 * text changes which file is read. Today's date for IdDate comes from a replaceable source held in
 * one function-local static.
 */
#include "engine/document/defaults.h"

#include <cstdio>
#include <ctime>

#include "engine/document/context.h"
#include "engine/document/datafile.h"
#include "engine/rules/channel_lists.h"

namespace halvoric {

namespace {

// A function-local static, so the override exists before its first use; an empty function means
// the local clock is used.
std::function<std::string()>& DateSource() {
    static std::function<std::string()> source;
    return source;
}

// GetBandSel is given a throwaway model string, and only its number is used for the file name.
std::string BandPlanDigit(const Context& ctx) {
    std::string noModel;
    return std::to_string(GetBandSel(ctx.doc.FreqRangeText, noModel));
}

// An empty programDir gives the relative path Init/, which resolves against the working directory.
std::string InitFolder(const Context& ctx) {
    return ctx.paths.programDir.empty() ? "Init/" : ctx.paths.programDir + "/Init/";
}

// Steps are written from index 0 in list order, and steps past the list keep their previous
// values, which is why InitTones resets each sequence first. The list must not be longer than
// kToneSteps.
void SetToneSteps(ToneSeqRec& seq, std::initializer_list<ToneStep> steps, int16_t repeatCount) {
    std::size_t i = 0;
    for (const auto& s : steps) {
        seq.Step[i++] = s;
    }
    seq.Recycle = repeatCount;
    seq.InterTime = 0;
}

// Every weather channel starts unused at 155.0 with OnOff 0 and Wide 1; then only the channel that
// weather(1) returns is marked used.
void InitWeather(RadioDataRec& r) {
    for (auto& weather : r.WxCh) {
        weather = WxChRec{0, 155.0, 0, 1};
    }
    r.weather(1).Used = 1;
}

void InitOptions(RadioDataRec& r) {
    auto& o = r.Opt;
    o.OptCode = 2;
    o.GroupValid.w.fill(1);
    o.WorkGroupCB = 1;
    o.WorkGroupHF = 1;
    o.WorkChannel.w.fill(1);
    o.CurWxCh = 1;
    o.ShowSqlLevel = 0;
    o.ShowVolLevel = 0;
    o.ShowMicLevel = 0;
    o.ExtensionBand = 0;
    o.TvSignalHold = 0;
    o.BeepTone = 0;
    o.Asq = 0;
    o.SwrProtect = 1;
    o.ShowVswr = 1;
    o.MonValue = 1;
    o.WxSqlLevel = 5;
    o.TotIndex = 0;
    o.PublicOnOff = 0;
    o.PubBusy = 0;
    o.PubHiCut = 0;
    o.PubRoger = 0;
    o.BattVoltMin = 97;
    o.BattVoltMax = 168;
    o.SwrThreshold = 160;
    o.GroupEmgCh.w.fill(1);
}

// IdModel6 gets the model name followed by an explicit NUL. IdBandSel2 comes from the same band
// selection that picks the template path. The date comes from TodayDateText, so a set date source
// makes it repeatable.
void InitIdentity(Document& doc) {
    auto& id = doc.RadioData.Ident;
    id.IdBandSel2 = GetBandSel(doc.FreqRangeText, doc.ModelName);
    id.IdModel6 = std::string(doc.ModelName) + '\0';
    id.IdTag = 67;
    id.IdDate = TodayDateText();
    id.IdSwVersion = "V1.00";
}

// All sequences are reset first, so steps not set below stay zero. Sequence 2 fills every step,
// with {80,4} on even indexes and {0,4} on odd ones.
void InitTones(RadioDataRec& r) {
    for (auto& seq : r.RBTone) {
        seq = ToneSeqRec{};
    }
    SetToneSteps(r.tone(1), {{210, 10}, {0, 10}, {210, 10}, {0, 10}, {210, 10}, {0, 10}, {210, 10}},
                 1);
    auto& two = r.tone(2);
    for (std::size_t i = 0; i < kToneSteps; ++i) {
        two.Step[i] = (i % 2 == 0) ? ToneStep{80, 4} : ToneStep{0, 4};
    }
    two.Recycle = 1;
    SetToneSteps(r.tone(3), {{170, 3}, {90, 3}, {170, 3}, {90, 3}, {170, 3}, {90, 3}, {170, 3}}, 1);
    SetToneSteps(r.tone(4), {{64, 6}, {94, 6}, {134, 6}, {163, 6}, {192, 6}}, 1);
    SetToneSteps(r.tone(5), {{150, 20}, {70, 20}, {150, 20}, {70, 20}, {150, 20}, {70, 20}}, 1);
}

}  // namespace

std::string TodayDateText() {
    if (DateSource()) {
        return DateSource()();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[48];
    // tm_year counts from 1900 and tm_mon from 0, hence the corrections; the result is eight
    // digits, yyyymmdd.
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return buf;
}

void SetDateSource(std::function<std::string()> source) {
    DateSource() = std::move(source);
}

// Six frequencies repeat every six groups: group 8 gives index (8-1)%6 = 1, "28.145000". Groups
// outside 1..kGroups give an empty string.
std::string DefaultGroupFreq(int group) {
    static constexpr const char* kFreqs[] = {"28.015000", "28.145000", "28.115000",
                                             "28.085000", "28.055000", "28.025000"};
    if (group < 1 || group > kGroups) {
        return {};
    }
    return kFreqs[(group - 1) % 6];
}

// Does nothing for a bad band or group, or when the group's count is negative or already kSlots,
// so a full group gets no extra channel. Otherwise it appends channel 1 and tells listeners that
// row 1 changed.
void AddDefaultChannel(Document& doc, int band, int group) {
    if (band < 0 || band >= kBands || group < 1 || group > kGroups ||
        doc.ChCount(band, group) < 0 || doc.ChCount(band, group) >= kSlots) {
        return;
    }
    AppendChannel(doc, 1, band, group, DefaultGroupFreq(group));
    doc.notify([](DocumentListener& l) { l.channelRowChanged(1); });
}

void InitBuiltInDefaults(Document& doc) {
    doc.IsNewDoc = true;
    doc.CurFileName = "new.dat";
    doc.PrevFileName = doc.CurFileName;
    // OnDisk is cleared so nothing is remembered from an earlier file.
    doc.OnDisk = {};

    RadioDataRec& r = doc.RadioData;
    r.DataVersion = "V100";
    r.CurBand = 0;
    r.CurGroup.fill(1);
    r.CurChannel.w.fill(1);

    // Counts are zeroed before AddDefaultChannel, so each group starts empty and passes its count
    // guard.
    for (int band = 0; band < kBands; ++band) {
        for (int group = 1; group <= kGroups; ++group) {
            r.ChCount(band, group) = 0;
        }
        for (int group = 1; group <= kGroups; ++group) {
            AddDefaultChannel(doc, band, group);
        }
        InitEmergencyChannel(doc, band, "28.015000");
    }

    InitWeather(r);
    InitOptions(r);
    InitIdentity(doc);
    InitTones(r);
}

// The template may overwrite the built-in values. CopyToFileImage runs last so the file image
// matches what the template left.
void InitAll(Context& ctx) {
    InitBuiltInDefaults(ctx.doc);
    LoadNewTemplate(ctx);
    CopyToFileImage(ctx);
}

std::string NewTemplatePath(const Context& ctx) {
    return InitFolder(ctx) + BandPlanDigit(ctx) + "_Halvori_New.dat";
}

std::string InitTemplatePath(const Context& ctx) {
    return InitFolder(ctx) + BandPlanDigit(ctx) + "_Halvori.dat";
}

// The load result is ignored: a missing or unreadable template leaves the built-in values in
// place.
void LoadNewTemplate(Context& ctx) {
    LoadTemplateFile(ctx, NewTemplatePath(ctx));
}

void LoadInitTemplate(Context& ctx) {
    LoadTemplateFile(ctx, InitTemplatePath(ctx));
}

}  // namespace halvoric
