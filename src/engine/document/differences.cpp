#include "engine/document/differences.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/document/csv.h"
#include "engine/document/helpers.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/options_rules.h"
#include "engine/text/history_texts.h"
#include "engine/text/texts.h"

namespace halvoric {

namespace {

using Change = DocumentDifference::Change;

std::string WxFreq(double mhz) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, mhz, std::chars_format::fixed, 5);
    return std::string(buf, res.ptr);
}

// How one compared field is named and shown.
struct FieldView {
    std::string name;
    std::string before;
    std::string after;
};

// Builds the lines of one comparison; `after` is the walk's a side.
class LineMaker {
public:
    LineMaker(const Document& before, const Document& after, int lang)
        : before_(before), after_(after), lang_(lang) {}

    DocumentDifference make(const FieldDifference& fd) const {
        DocumentDifference d;
        d.place = fd.place;
        d.where = where(fd.place);
        if (fd.raw.field == "channel" || fd.raw.field == "Used") {
            const bool added = fd.raw.field == "channel" ? fd.raw.b == "(none)" : fd.raw.b == "0";
            d.change = added ? Change::Added : Change::Removed;
            d.text = FillArgs(added ? texts::TxtDiffAdded(lang_) : texts::TxtDiffRemoved(lang_),
                              {d.where});
            return d;
        }
        const FieldView v = view(fd);
        d.field = v.name;
        d.before = v.before;
        d.after = v.after;
        d.text = FillArgs(texts::TxtDiffChanged(lang_), {d.where, d.field, d.before, d.after});
        return d;
    }

private:
    std::string where(const FieldPlace& p) const {
        const std::string n = std::to_string(p.number);
        switch (p.area) {
            case FieldArea::Channel:
                return std::string(BandName(p.band)) + " " + GroupLetter(p.group) + " " + n;
            case FieldArea::GroupCount:
            case FieldArea::GroupSetting:
                return std::string(BandName(p.band)) + " " + GroupLetter(p.group);
            case FieldArea::EmgChannel:
                return std::string(BandName(p.band)) + " EMG";
            case FieldArea::Option:
                return texts::TxtDiffOptions.str(lang_);
            case FieldArea::Weather:
                return FillArgs(texts::TxtDiffWeather(lang_), {n});
            case FieldArea::Roger:
                return p.step == 0 ? FillArgs(texts::TxtDiffRoger(lang_), {n})
                                   : FillArgs(texts::TxtDiffRogerStep(lang_),
                                              {n, std::to_string(p.step)});
            case FieldArea::Ident:
            case FieldArea::None:
                break;
        }
        return texts::TxtDiffRadio.str(lang_);
    }

    // The same field of both sides through one formatter.
    template <typename F>
    FieldView both(const TextEntry& name, F&& shown) const {
        return {name.str(lang_), shown(before_), shown(after_)};
    }
    FieldView raw(const TextEntry& name, const Difference& d) const {
        return {name.str(lang_), d.b, d.a};
    }

    const ChannelRec& channel(const Document& doc, const FieldPlace& p) const {
        if (p.area == FieldArea::EmgChannel) {
            return doc.RadioData.EmgCh[static_cast<std::size_t>(p.band)];
        }
        const int slot = FindChannelSlot(doc, p.number, p.band, p.group);
        return doc.ChannelData(p.band, std::max(slot, 1), p.group);
    }

    FieldView channelField(const FieldDifference& fd) const {
        const FieldPlace& p = fd.place;
        const std::string& f = fd.raw.field;
        auto of = [&](auto member, auto format) {
            return [this, &p, member, format](const Document& doc) {
                return format(channel(doc, p).*member);
            };
        };
        if (f == "RxFreq") {
            return both(texts::TxtDiffFrequency, [this, &p](const Document& doc) {
                return FreqFromStored(doc, channel(doc, p).RxFreq.str());
            });
        }
        if (f == "Tsq") {
            return both(texts::TxtChInfo_Tsq, of(&ChannelRec::Tsq, TsqText));
        }
        if (f == "Rep") {
            return both(texts::TxtChInfo_Rep, of(&ChannelRec::Rep, RepText));
        }
        if (f == "RogerTone") {
            return both(texts::TxtChInfo_Roger, of(&ChannelRec::RogerTone, RogerText));
        }
        if (f == "Public") {
            return both(texts::TxtChInfo_Public, of(&ChannelRec::Public, OffOnText));
        }
        if (f == "Busy") {
            return both(texts::TxtChInfo_Busy, of(&ChannelRec::Busy, OffOnText));
        }
        if (f == "HiCut") {
            return both(texts::TxtChInfo_HiCut, of(&ChannelRec::HiCut, OffOnText));
        }
        if (f == "ChValid") {
            return both(texts::TxtDiffValid, of(&ChannelRec::ChValid, OffOnText));
        }
        return {f, fd.raw.b, fd.raw.a};
    }

    FieldView groupField(const FieldDifference& fd) const {
        const FieldPlace p = fd.place;
        const std::string& f = fd.raw.field;
        if (f == "ChCount") {
            return raw(texts::TxtDiffChannels, fd.raw);
        }
        if (f == "GroupValid") {
            return both(texts::TxtDiffGroupValid, [p](const Document& doc) {
                return OffOnText(doc.RadioData.Opt.GroupValid(p.band, p.group));
            });
        }
        const bool work = f == "WorkChannel";
        return both(work ? texts::TxtDiffWorkChannel : texts::TxtDiffEmgChannel,
                    [p, work](const Document& doc) {
                        const OptionRec& o = doc.RadioData.Opt;
                        return GetCHName(work ? o.WorkChannel(p.band, p.group)
                                              : o.GroupEmgCh(p.band, p.group));
                    });
    }

    FieldView optionField(const FieldDifference& fd) const {
        static const std::map<std::string, std::pair<int, const TextEntry*>> kShown = {
            {"ShowSqlLevel", {optid::kShowSqlLevel, &texts::TxtOptions_ShowSqlLevel}},
            {"ShowVolLevel", {optid::kShowVolLevel, &texts::TxtOptions_ShowVolLevel}},
            {"ShowMicLevel", {optid::kShowMicLevel, &texts::TxtOptions_ShowMicLevel}},
            {"ExtensionBand", {optid::kExtensionBand, &texts::TxtOptions_ExtensionBand}},
            {"TvSignalHold", {optid::kTvSignalHold, &texts::TxtOptions_TvSignalHold}},
            {"BeepTone", {optid::kBeepTone, &texts::TxtOptions_BeepTone}},
            {"Asq", {optid::kAsq, &texts::TxtOptions_Asq}},
            {"ShowVswr", {optid::kShowVswr, &texts::TxtOptions_ShowSwrOnTransmit}},
            {"SwrProtect", {optid::kSwrProtect, &texts::TxtOptions_SwrProtect}},
            {"MonValue", {optid::kMon, &texts::TxtOptions_MonitorLevel}},
            {"TotIndex", {optid::kTot, &texts::TxtOptions_TimeOutTimer}},
            {"WxSqlLevel", {optid::kWxSql, &texts::TxtOptions_WeatherSquelch}},
            {"PublicOnOff", {optid::kPublic, &texts::TxtDiffPublic}},
            {"PubBusy", {optid::kPubBusy, &texts::TxtDiffPublicBusy}},
            {"PubHiCut", {optid::kPubHiCut, &texts::TxtDiffPublicHiCut}},
            {"PubRoger", {optid::kPubRoger, &texts::TxtDiffPublicRoger}},
        };
        const std::string& f = fd.raw.field;
        const int lang = lang_;
        if (auto it = kShown.find(f); it != kShown.end()) {
            const int id = it->second.first;
            return both(*it->second.second, [id, lang](const Document& doc) {
                const OptionRec& o = doc.RadioData.Opt;
                if (CheckMember(id) != nullptr) {
                    return std::string(ShownChecked(o, id) ? "ON" : "OFF");
                }
                std::vector<std::string> list;
                switch (id) {
                    case optid::kMon:
                        list = MonList();
                        break;
                    case optid::kTot:
                        list = TotList(lang);
                        break;
                    case optid::kWxSql:
                        list = WxSqlList();
                        break;
                    case optid::kPubRoger:
                        list = RogerList(doc, lang);
                        break;
                    default:
                        list = OffOnList(lang);
                }
                const int at = ShownListPosition(o, id, list);
                return at >= 0 ? list[static_cast<std::size_t>(at)] : StoredOptionText(o, id);
            });
        }
        using Tenths = int16_t OptionRec::*;
        for (const auto& [name, text, member] :
             {std::tuple<const char*, const TextEntry*, Tenths>{"BattVoltMin", &texts::TxtDiffBattMin,
                                                               &OptionRec::BattVoltMin},
              {"BattVoltMax", &texts::TxtDiffBattMax, &OptionRec::BattVoltMax},
              {"SwrThreshold", &texts::TxtDiffSwrThreshold, &OptionRec::SwrThreshold}}) {
            if (f == name) {
                const Tenths m = member;
                return both(*text, [m](const Document& doc) {
                    return TenthsText(doc.RadioData.Opt.*m);
                });
            }
        }
        if (f == "WorkGroupCB" || f == "WorkGroupHF") {
            const bool cb = f == "WorkGroupCB";
            return both(texts::TxtDiffWorkGroup, [cb](const Document& doc) {
                const OptionRec& o = doc.RadioData.Opt;
                return std::string(cb ? "CB " : "HF ") + GroupLetter(cb ? o.WorkGroupCB : o.WorkGroupHF);
            });
        }
        if (f == "CurWxCh") {
            return both(texts::TxtDiffCurrentWeather, [](const Document& doc) {
                return std::to_string(doc.RadioData.Opt.CurWxCh + 1);
            });
        }
        return raw(texts::TxtDiffOptionCode, fd.raw);
    }

    FieldView weatherField(const FieldDifference& fd) const {
        const int n = fd.place.number;
        const std::string& f = fd.raw.field;
        if (f == "FreqMHz") {
            return both(texts::TxtDiffFrequency,
                        [n](const Document& doc) { return WxFreq(doc.RadioData.wx(n).FreqMHz); });
        }
        if (f == "Wide") {
            const int lang = lang_;
            return both(texts::TxtDiffBandwidth, [n, lang](const Document& doc) {
                const int wide = doc.RadioData.wx(n).Wide;
                return wide == 0 || wide == 1 ? std::string(texts::TxtTVCH_Bandwidth(wide + 1, lang))
                                              : std::to_string(wide);
            });
        }
        return both(texts::TxtDiffOnOff,
                    [n](const Document& doc) { return OffOnText(doc.RadioData.wx(n).OnOff); });
    }

    FieldView rogerField(const FieldDifference& fd) const {
        const std::string& f = fd.raw.field;
        if (f == "Recycle") {
            return raw(texts::TxtDiffRecycle, fd.raw);
        }
        if (f == "InterTime") {
            return raw(texts::TxtDiffInterTime, fd.raw);
        }
        // Tone steps hold 10 Hz and 10 ms units.
        auto tenfold = [](const std::string& v, const char* unit) {
            int code = 0;
            std::from_chars(v.data(), v.data() + v.size(), code);
            return std::to_string(code * 10) + unit;
        };
        const bool tone = f == "FreqCode";
        return {(tone ? texts::TxtDiffTone : texts::TxtDiffLength).str(lang_),
                tenfold(fd.raw.b, tone ? " Hz" : " ms"), tenfold(fd.raw.a, tone ? " Hz" : " ms")};
    }

    FieldView identField(const FieldDifference& fd) const {
        static const std::map<std::string, const TextEntry*> kNames = {
            {"IdModel", &texts::TxtDiffModel},       {"IdModel6", &texts::TxtDiffModel},
            {"IdSwVersion", &texts::TxtDiffFirmware}, {"IdDate", &texts::TxtDiffDate},
            {"IdBandSel", &texts::TxtDiffBandPlan},  {"IdBandSel2", &texts::TxtDiffBandPlan},
            {"IdTypeCode", &texts::TxtDiffTypeCode}, {"IdTag", &texts::TxtDiffTag},
        };
        auto it = kNames.find(fd.raw.field);
        FieldView v = raw(it != kNames.end() ? *it->second : texts::TxtDiffTag, fd.raw);
        for (std::string* s : {&v.before, &v.after}) {
            *s = TrimAtNul(*s);
            if (s->size() >= 2 && s->substr(s->size() - 2) == "\\0") {
                s->resize(s->size() - 2);
            }
        }
        return v;
    }

    FieldView view(const FieldDifference& fd) const {
        switch (fd.place.area) {
            case FieldArea::Channel:
            case FieldArea::EmgChannel:
                return channelField(fd);
            case FieldArea::GroupCount:
            case FieldArea::GroupSetting:
                return groupField(fd);
            case FieldArea::Option:
                return optionField(fd);
            case FieldArea::Weather:
                return weatherField(fd);
            case FieldArea::Roger:
                return rogerField(fd);
            case FieldArea::Ident:
            case FieldArea::None:
                break;
        }
        return identField(fd);
    }

    const Document& before_;
    const Document& after_;
    int lang_;
};

// The order of the lines: channels, group settings, options, weather,
// roger-beep sequences, identity.
int Rank(FieldArea area) {
    switch (area) {
        case FieldArea::Channel:
        case FieldArea::GroupCount:
        case FieldArea::EmgChannel:
            return 0;
        case FieldArea::GroupSetting:
            return 1;
        case FieldArea::Option:
            return 2;
        case FieldArea::Weather:
            return 3;
        case FieldArea::Roger:
            return 4;
        case FieldArea::Ident:
        case FieldArea::None:
            break;
    }
    return 5;
}

}  // namespace

std::vector<DocumentDifference> FindDifferences(const Document& before, const Document& after,
                                                int lang) {
    std::vector<FieldDifference> found = CompareFields(after, before);
    // A group's count follows from the channels added or removed there.
    auto explained = [&found](const FieldPlace& p) {
        return std::any_of(found.begin(), found.end(), [&p](const FieldDifference& d) {
            return d.place.area == FieldArea::Channel && d.place.band == p.band &&
                   d.place.group == p.group && d.raw.field == "channel";
        });
    };
    std::erase_if(found, [&](const FieldDifference& d) {
        return d.place.area == FieldArea::GroupCount && explained(d.place);
    });
    auto key = [](const FieldPlace& p) {
        const int group = p.area == FieldArea::EmgChannel ? kEmgGroup : p.group;
        // Count lines stand before the group's channels.
        const int number = p.area == FieldArea::GroupCount ? -1 : p.number;
        return std::tuple(Rank(p.area), p.band, group, number, p.step);
    };
    std::stable_sort(found.begin(), found.end(),
                     [&](const FieldDifference& x, const FieldDifference& y) {
                         return key(x.place) < key(y.place);
                     });
    const LineMaker maker(before, after, lang);
    std::vector<DocumentDifference> out;
    out.reserve(found.size());
    for (const FieldDifference& d : found) {
        out.push_back(maker.make(d));
    }
    return out;
}

}  // namespace halvoric
