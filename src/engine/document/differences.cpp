/*
 * Turns the raw field differences between two documents into ordered, localised change lines.
 * FindDifferences calls CompareFields with after as the a side and before as the b side. It then
 * drops group-count differences that an added or removed channel in the same group already
 * accounts for, and sorts the rest by area, band, group, channel number and step. LineMaker names
 * each place and picks a formatter by area. For most fields it formats the values by reading both
 * documents again, not from the raw strings. Changed lines whose shown values are equal are
 * dropped.
 */
#include "engine/document/differences.h"

#include <algorithm>
#include <map>

#include "engine/document/helpers.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/options_rules.h"
#include "engine/rules/roger_edit.h"
#include "engine/rules/weather_rules.h"
#include "engine/text/history_texts.h"
#include "engine/text/texts.h"

namespace halvoric {

namespace {

using Change = DocumentDifference::Change;

// How one compared field is named and shown.
struct FieldView {
    std::string name;
    std::string before;
    std::string after;
};

// Builds the lines of one comparison; `after` is the walk's a side.
class LineMaker {
public:
    // before and after are held by reference, so both documents must outlive the LineMaker.
    LineMaker(const Document& before, const Document& after, int lang)
        : before_(before), after_(after), lang_(lang) {}

    // A channel or weather channel present on one side only becomes an Added or Removed line
    // carrying that side's summary. Every other difference becomes a Changed line built through
    // view.
    DocumentDifference make(const FieldDifference& fd) const {
        DocumentDifference d;
        d.place = fd.place;
        d.where = where(fd.place);
        if (fd.raw.field == "channel" || fd.raw.field == "Used") {
            // raw.b is the before side. A channel missing there ("(none)") or a weather channel
            // with Used 0 there was added; otherwise it was removed.
            const bool added = fd.raw.field == "channel" ? fd.raw.b == "(none)" : fd.raw.b == "0";
            d.change = added ? Change::Added : Change::Removed;
            (added ? d.after : d.before) = summary(added ? after_ : before_, fd.place);
            d.text = FillArgs(added ? texts::TxtDiffAdded(lang_) : texts::TxtDiffRemoved(lang_),
                              {d.where, added ? d.after : d.before});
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
                // A channel place reads as band name, group letter and channel number.
                return std::string(BandName(p.band)) + " " + GroupLetter(p.group) + " " + n;
            case FieldArea::GroupCount:
            case FieldArea::GroupSetting:
                return std::string(BandName(p.band)) + " " + GroupLetter(p.group);
            case FieldArea::EmergencyChannel:
                return std::string(BandName(p.band)) + " EMG";
            case FieldArea::Option:
                return texts::TxtDiffOptions.str(lang_);
            case FieldArea::Weather:
                return FillArgs(texts::TxtDiffWeather(lang_), {n});
            case FieldArea::Roger:
                return p.step == 0
                           ? FillArgs(texts::TxtDiffRoger(lang_), {n})
                           : FillArgs(texts::TxtDiffRogerStep(lang_), {n, std::to_string(p.step)});
            case FieldArea::Ident:
            case FieldArea::None:
                // Ident and None fall through to the generic radio heading.
                break;
        }
        return texts::TxtDiffRadio.str(lang_);
    }

    // The same field of both sides through one formatter.
    template <typename F>
    FieldView both(const TextEntry& name, F&& shown) const {
        // Calls shown once per document, so both values go through the same formatter.
        return {name.str(lang_), shown(before_), shown(after_)};
    }
    FieldView raw(const TextEntry& name, const Difference& d) const {
        // The raw strings are swapped: b is before and a is after, because CompareFields is given
        // after first.
        return {name.str(lang_), d.b, d.a};
    }

    const ChannelRec& channel(const Document& doc, const FieldPlace& p) const {
        // The emergency channel is indexed by band. A normal channel is looked up by its number,
        // and a slot below 1 is read as slot 1.
        if (p.area == FieldArea::EmergencyChannel) {
            return doc.RadioData.EmgCh[static_cast<std::size_t>(p.band)];
        }
        const int slot = FindChannelSlot(doc, p.number, p.band, p.group);
        return doc.ChannelData(p.band, std::max(slot, 1), p.group);
    }

    // What a channel or weather channel on one side only holds.
    std::string summary(const Document& doc, const FieldPlace& p) const {
        // The weather summary lists frequency, on/off and bandwidth entries. The channel summary
        // gives the frequency, then the six details in channelDetails order.
        if (p.area == FieldArea::Weather) {
            const WxChRec& weather = doc.RadioData.weather(p.number);
            return FormatWeatherFrequency(weather.FreqMHz) + ", " + texts::TxtDiffOnOff.str(lang_) +
                   " " + EntryOrNumber(WeatherOnOffList(lang_), weather.OnOff) + ", " +
                   texts::TxtDiffBandwidth.str(lang_) + " " +
                   EntryOrNumber(WeatherBandwidthList(lang_), weather.Wide);
        }
        const ShownChannel shown = ShowChannel(doc, channel(doc, p), lang_);
        std::string out = shown.frequency;
        for (const auto& [name, value] : channelDetails()) {
            out += ", " + name->str(lang_) + " " + shown.*value;
        }
        return out;
    }

    using ShownField = std::string ShownChannel::*;
    // The order here is the index kDetail uses in channelField (Tsq 0 through RogerTone 5), so the
    // two must change together.
    static const std::vector<std::pair<const TextEntry*, ShownField>>& channelDetails() {
        static const std::vector<std::pair<const TextEntry*, ShownField>> details = {
            {&texts::TxtChannels_Tsq, &ShownChannel::tsq},
            {&texts::TxtChannels_Rep, &ShownChannel::rep},
            {&texts::TxtChannels_Public, &ShownChannel::isPublic},
            {&texts::TxtChannels_Busy, &ShownChannel::busy},
            {&texts::TxtChannels_HiCut, &ShownChannel::hiCut},
            {&texts::TxtChannels_Roger, &ShownChannel::roger},
        };
        return details;
    }

    FieldView channelField(const FieldDifference& fd) const {
        const FieldPlace& p = fd.place;
        const std::string& f = fd.raw.field;
        const int lang = lang_;
        // The returned lambdas capture p by reference. both calls them before channelField
        // returns, while fd is still alive.
        auto shown = [this, &p, lang](ShownField member) {
            return [this, &p, lang, member](const Document& doc) {
                return ShowChannel(doc, channel(doc, p), lang).*member;
            };
        };
        static const std::map<std::string, std::size_t> kDetail = {
            {"Tsq", 0}, {"Rep", 1}, {"Public", 2}, {"Busy", 3}, {"HiCut", 4}, {"RogerTone", 5}};
        if (f == "RxFreq") {
            return both(texts::TxtDiffFrequency, shown(&ShownChannel::frequency));
        }
        if (auto it = kDetail.find(f); it != kDetail.end()) {
            const auto& [name, member] = channelDetails()[it->second];
            return both(*name, shown(member));
        }
        if (f == "ChValid") {
            return both(texts::TxtDiffValid, [this, &p, lang](const Document& doc) {
                return EntryOrNumber(OffOnList(lang), channel(doc, p).ChValid);
            });
        }
        // Any other channel field is shown with its raw strings under its own field name.
        return {f, fd.raw.b, fd.raw.a};
    }

    FieldView groupField(const FieldDifference& fd) const {
        const FieldPlace p = fd.place;
        const std::string& f = fd.raw.field;
        if (f == "ChCount") {
            // The count is shown as its raw strings, with no list lookup.
            return raw(texts::TxtDiffChannels, fd.raw);
        }
        if (f == "GroupValid") {
            const int lang = lang_;
            return both(texts::TxtDiffGroupValid, [p, lang](const Document& doc) {
                return EntryOrNumber(OffOnList(lang),
                                     doc.RadioData.Opt.GroupValid(p.band, p.group));
            });
        }
        // Any field other than ChCount and GroupValid is taken as WorkChannel or, failing that, as
        // the group's emergency channel.
        const bool work = f == "WorkChannel";
        return both(work ? texts::TxtDiffWorkChannel : texts::TxtDiffEmergencyChannel,
                    [p, work](const Document& doc) {
                        const OptionRec& o = doc.RadioData.Opt;
                        return ChannelNumberText(work ? o.WorkChannel(p.band, p.group)
                                                      : o.GroupEmgCh(p.band, p.group));
                    });
    }

    FieldView optionField(const FieldDifference& fd) const {
        // Maps a stored field name to the option id the options rules use and to its label.
        static const std::map<std::string, std::pair<int, const TextEntry*>> kShown = {
            {"ShowSqlLevel", {optionId::kShowSqlLevel, &texts::TxtOptions_ShowSqlLevel}},
            {"ShowVolLevel", {optionId::kShowVolLevel, &texts::TxtOptions_ShowVolLevel}},
            {"ShowMicLevel", {optionId::kShowMicLevel, &texts::TxtOptions_ShowMicLevel}},
            {"ExtensionBand", {optionId::kExtensionBand, &texts::TxtOptions_ExtensionBand}},
            {"TvSignalHold", {optionId::kWeatherSignalHold, &texts::TxtOptions_WeatherSignalHold}},
            {"BeepTone", {optionId::kBeepTone, &texts::TxtOptions_BeepTone}},
            {"Asq", {optionId::kAsq, &texts::TxtOptions_Asq}},
            {"ShowVswr", {optionId::kShowVswr, &texts::TxtOptions_ShowSwrOnTransmit}},
            {"SwrProtect", {optionId::kSwrProtect, &texts::TxtOptions_SwrProtect}},
            {"MonValue", {optionId::kMon, &texts::TxtOptions_MonitorLevel}},
            {"TotIndex", {optionId::kTot, &texts::TxtOptions_TimeOutTimer}},
            {"WxSqlLevel", {optionId::kWeatherSquelch, &texts::TxtOptions_WeatherSquelch}},
            {"PublicOnOff", {optionId::kPublic, &texts::TxtDiffPublic}},
            {"PubBusy", {optionId::kPubBusy, &texts::TxtDiffPublicBusy}},
            {"PubHiCut", {optionId::kPubHiCut, &texts::TxtDiffPublicHiCut}},
            {"PubRoger", {optionId::kPubRoger, &texts::TxtDiffPublicRoger}},
        };
        const std::string& f = fd.raw.field;
        const int lang = lang_;
        if (auto it = kShown.find(f); it != kShown.end()) {
            const int id = it->second.first;
            return both(*it->second.second, [id, lang](const Document& doc) {
                const OptionRec& o = doc.RadioData.Opt;
                // Options with a check member show the Off or On entry from ShownChecked. Others
                // look up their list position and fall back to StoredOptionText when the position
                // is negative.
                if (CheckMember(id) != nullptr) {
                    return OffOnList(lang)[ShownChecked(o, id) ? 1 : 0];
                }
                std::vector<std::string> list;
                switch (id) {
                    case optionId::kMon:
                        list = MonList();
                        break;
                    case optionId::kTot:
                        list = TotList(lang);
                        break;
                    case optionId::kWeatherSquelch:
                        list = WeatherSquelchList();
                        break;
                    case optionId::kPubRoger:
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
        // These three fields are shown through TenthsText rather than a list.
        for (const auto& [name, text, member] :
             {std::tuple<const char*, const TextEntry*, Tenths>{
                  "BattVoltMin", &texts::TxtDiffBattMin, &OptionRec::BattVoltMin},
              {"BattVoltMax", &texts::TxtDiffBattMax, &OptionRec::BattVoltMax},
              {"SwrThreshold", &texts::TxtDiffSwrThreshold, &OptionRec::SwrThreshold}}) {
            if (f == name) {
                const Tenths m = member;
                return both(*text,
                            [m](const Document& doc) { return TenthsText(doc.RadioData.Opt.*m); });
            }
        }
        // Both work-group fields share one label, so a CB or HF prefix tells them apart.
        if (f == "WorkGroupCB" || f == "WorkGroupHF") {
            const bool cb = f == "WorkGroupCB";
            return both(texts::TxtDiffWorkGroup, [cb](const Document& doc) {
                const OptionRec& o = doc.RadioData.Opt;
                return std::string(cb ? "CB " : "HF ") +
                       GroupLetter(cb ? o.WorkGroupCB : o.WorkGroupHF);
            });
        }
        if (f == "CurWxCh") {
            return both(texts::TxtDiffCurrentWeather, [](const Document& doc) {
                // Shown one-based: a stored 0 reads as 1.
                return std::to_string(doc.RadioData.Opt.CurWxCh + 1);
            });
        }
        // Unlisted option fields, OptCode included, fall back to raw strings under the option-code
        // label.
        return raw(texts::TxtDiffOptionCode, fd.raw);
    }

    FieldView weatherField(const FieldDifference& fd) const {
        const int n = fd.place.number;
        const std::string& f = fd.raw.field;
        const int lang = lang_;
        if (f == "FreqMHz") {
            return both(texts::TxtDiffFrequency, [n](const Document& doc) {
                return FormatWeatherFrequency(doc.RadioData.weather(n).FreqMHz);
            });
        }
        if (f == "Wide") {
            return both(texts::TxtDiffBandwidth, [n, lang](const Document& doc) {
                return EntryOrNumber(WeatherBandwidthList(lang), doc.RadioData.weather(n).Wide);
            });
        }
        // Any remaining weather field is shown as OnOff.
        return both(texts::TxtDiffOnOff, [n, lang](const Document& doc) {
            return EntryOrNumber(WeatherOnOffList(lang), doc.RadioData.weather(n).OnOff);
        });
    }

    // The roger-beep window's entry for a stored code, with its unit when it is
    // a number; a code without an entry as the value it stands for.
    static std::string RogerValue(int code, int position, const std::vector<std::string>& list,
                                  std::string (*valueText)(int), const char* unit) {
        // A negative position means the code has no list entry, so the code's value text is shown.
        // An entry starting with a digit gets the unit ("500" with " ms" becomes "500 ms"); a word
        // entry is shown as it is.
        if (position < 0) {
            return valueText(code);
        }
        const std::string& entry = list[static_cast<std::size_t>(position)];
        const bool number = !entry.empty() && entry[0] >= '0' && entry[0] <= '9';
        return number ? entry + unit : entry;
    }

    FieldView rogerField(const FieldDifference& fd) const {
        const int s = fd.place.number;
        const int step = fd.place.step;
        const std::string& f = fd.raw.field;
        const int lang = lang_;
        if (f == "Recycle") {
            return both(texts::TxtDiffRepeatCount, [s, lang](const Document& doc) {
                const int code = doc.RadioData.tone(s).Recycle;
                return RogerValue(code, RepeatCountPosition(code), RepeatCountList(lang),
                                  RepeatCountText, "");
            });
        }
        if (f == "InterTime") {
            return both(texts::TxtDiffInterval, [s](const Document& doc) {
                const int code = doc.RadioData.tone(s).InterTime;
                return RogerValue(code, MillisecondPosition(code), MillisecondList(),
                                  MillisecondValueText, "");
            });
        }
        // Steps are numbered from 1 in the place, so step 1 is Step[0].
        auto of = [s, step](const Document& doc) -> const ToneStep& {
            return doc.RadioData.tone(s).Step[static_cast<std::size_t>(step - 1)];
        };
        if (f == "FreqCode") {
            return both(texts::TxtDiffTone, [of, lang](const Document& doc) {
                const int code = of(doc).FreqCode;
                return RogerValue(code, FrequencyPosition(code), FrequencyList(lang),
                                  FrequencyValueText, " Hz");
            });
        }
        // Any other step field is shown as LenCode.
        return both(texts::TxtDiffLength, [of](const Document& doc) {
            const int code = of(doc).LenCode;
            return RogerValue(code, MillisecondPosition(code), MillisecondList(),
                              MillisecondValueText, " ms");
        });
    }

    FieldView identField(const FieldDifference& fd) const {
        static const std::map<std::string, const TextEntry*> kNames = {
            {"IdModel", &texts::TxtDiffModel},        {"IdModel6", &texts::TxtDiffModel},
            {"IdSwVersion", &texts::TxtDiffFirmware}, {"IdDate", &texts::TxtDiffDate},
            {"IdBandSel", &texts::TxtDiffBandPlan},   {"IdBandSel2", &texts::TxtDiffBandPlan},
            {"IdTypeCode", &texts::TxtDiffTypeCode},  {"IdTag", &texts::TxtDiffTag},
        };
        const std::string& f = fd.raw.field;
        auto it = kNames.find(f);
        // Both model fields share one label, as do both band selections; an unknown identity field
        // uses the tag label.
        FieldView v = raw(it != kNames.end() ? *it->second : texts::TxtDiffTag, fd.raw);
        const bool bandPlan = f == "IdBandSel" || f == "IdBandSel2";
        for (std::string* s : {&v.before, &v.after}) {
            *s = TrimAtNul(*s);
            if (s->size() >= 2 && s->substr(s->size() - 2) == "\\0") {
                s->resize(s->size() - 2);
            }
            // The band plan as the band selector names it.
            if (bandPlan && (*s == "0" || *s == "1")) {
                *s = GetFreqRangeText(*s == "0" ? 0 : 1);
            }
        }
        return v;
    }

    FieldView view(const FieldDifference& fd) const {
        switch (fd.place.area) {
            case FieldArea::Channel:
            case FieldArea::EmergencyChannel:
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
        // Ident and None reach identField after the switch.
        return identField(fd);
    }

    const Document& before_;
    const Document& after_;
    int lang_;
};

// The order of the lines: channels, group settings, options, weather,
// roger-beep sequences, identity.
int Rank(FieldArea area) {
    // Group counts rank with channels, so the sort key can place a count just before its group's
    // channels.
    switch (area) {
        case FieldArea::Channel:
        case FieldArea::GroupCount:
        case FieldArea::EmergencyChannel:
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
    // after is passed first, so raw a is after and raw b is before, which matches raw and make.
    std::vector<FieldDifference> found = CompareFields(after, before);
    // A group's count follows from the channels added or removed there.
    auto explained = [&found](const FieldPlace& p) {
        return std::any_of(found.begin(), found.end(), [&p](const FieldDifference& d) {
            return d.place.area == FieldArea::Channel && d.place.band == p.band &&
                   d.place.group == p.group && d.raw.field == "channel";
        });
    };
    // A count difference is dropped only when the same band and group also has a whole channel
    // added or removed.
    std::erase_if(found, [&](const FieldDifference& d) {
        return d.place.area == FieldArea::GroupCount && explained(d.place);
    });
    auto key = [](const FieldPlace& p) {
        // Emergency channels sort under kEmergencyGroup instead of their own group value.
        const int group = p.area == FieldArea::EmergencyChannel ? kEmergencyGroup : p.group;
        // Count lines stand before the group's channels.
        const int number = p.area == FieldArea::GroupCount ? -1 : p.number;
        return std::tuple(Rank(p.area), p.band, group, number, p.step);
    };
    // stable_sort keeps CompareFields' order among equal keys, for example two fields of one
    // channel.
    std::stable_sort(found.begin(), found.end(),
                     [&](const FieldDifference& x, const FieldDifference& y) {
                         return key(x.place) < key(y.place);
                     });
    // The maker reads both documents again for each line, so neither may change during the loop.
    const LineMaker maker(before, after, lang);
    std::vector<DocumentDifference> out;
    out.reserve(found.size());
    for (const FieldDifference& d : found) {
        DocumentDifference line = maker.make(d);
        // Another stored form of the value shown ("271250  " and "27125000") is no change.
        if (line.change != Change::Changed || line.before != line.after) {
            out.push_back(std::move(line));
        }
    }
    return out;
}

}  // namespace halvoric
