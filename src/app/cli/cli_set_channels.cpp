// The channel and group keys of halvoric-cli set: Ch.B.G.N.Field, Ch.B.EMG.Freq
// and Group.B.G.Field, each through the rule of the channel window's control.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "app/cli/cli_set.h"
#include "engine/document/context.h"
#include "engine/document/helpers.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/number_box.h"

namespace halvoric::cli {

namespace {

int BandOf(const std::string& name) {
    if (name == "CB") {
        return 0;
    }
    if (name == "HF") {
        return 1;
    }
    throw SetRefused{"band \"" + name + "\" is neither CB nor HF"};
}

int GroupOf(const std::string& letter) {
    const int g = letter.size() == 1 ? GroupNumber(letter) : 0;
    if (g < 1 || g > kGroups) {
        throw SetRefused{"group \"" + letter + "\" is not one of A..L"};
    }
    return g;
}

int ChannelOf(const std::string& number) {
    const bool digits = !number.empty() && number.size() <= 2 &&
                        number.find_first_not_of("0123456789") == std::string::npos;
    const int n = digits ? std::stoi(number) : 0;
    if (n < 1 || n > kSlots) {
        throw SetRefused{"channel number \"" + number + "\" outside 1..40"};
    }
    return n;
}

std::string BandName(int band) {
    return band == 0 ? "CB" : "HF";
}

ChannelRec& ExistingChannel(Document& doc, int band, int group, int n) {
    const int pos = FindChannelSlot(doc, n, band, group);
    if (pos == 0) {
        throw SetRefused{"channel " + BandName(band) + " " + GroupLetter(group) + " " +
                         std::to_string(n) + " does not exist"};
    }
    return doc.ChannelData(band, pos, group);
}

std::string ShownFreq(const Document& doc, const ChannelRec& rec) {
    return FreqFromStored(doc, rec.RxFreq.str());
}

// A frequency typed into a cell of the band, checked as a file import checks
// it: a value off the band or off the step is refused rather than taken in
// the window's way (which removes or rounds).
void CheckTypedFreq(const Document& doc, int band, const std::string& typed) {
    const auto value = ParseNumber(typed);
    if (!value) {
        throw SetRefused{"\"" + typed + "\" is no frequency"};
    }
    const std::string shown = FormatFreq(*value);
    if (CheckFreqRange(doc, *value, nullptr) == 0.0) {
        throw SetRefused{shown + " is outside the " + BandName(band) + " band (" +
                         doc.FreqRangeText + ")"};
    }
    const double onStep = RoundToStep(doc, *value);
    if (FormatFreq(onStep) != shown || std::fabs(onStep - *value) > 5e-7) {
        throw SetRefused{shown + " is not on the 5 kHz step (nearest " + FormatFreq(onStep) + ")"};
    }
}

// Types text into row n's frequency cell of a group (kGroups + 1: the
// emergency channel) with the band and group on screen, as the window does,
// and puts back what was on screen: a script does not move the radio's band.
void TypeIntoFreqCell(Document& doc, int band, int group, int n, const std::string& text) {
    RadioDataRec& rd = doc.RadioData;
    const int16_t band0 = rd.CurBand;
    const int16_t group0 = rd.CurGroup[static_cast<std::size_t>(band)];
    rd.CurBand = static_cast<int16_t>(band);
    rd.CurGroup[static_cast<std::size_t>(band)] = static_cast<int16_t>(group);
    ApplyChannelEdit(doc, n, 1, text, nullptr);
    rd.CurBand = band0;
    rd.CurGroup[static_cast<std::size_t>(band)] = group0;
}

std::string StoredChannel(const ChannelRec& rec) {
    std::string freq = rec.RxFreq.str();
    freq.erase(std::find(freq.begin(), freq.end(), '\0'), freq.end());
    freq.erase(freq.find_last_not_of(' ') + 1);
    return "ChNo=" + std::to_string(rec.ChNo) + " RxFreq=" + freq +
           " Tsq=" + std::to_string(rec.Tsq) + " Rep=" + std::to_string(rec.Rep) +
           " Public=" + std::to_string(rec.Public) + " Busy=" + std::to_string(rec.Busy) +
           " HiCut=" + std::to_string(rec.HiCut) + " RogerTone=" + std::to_string(rec.RogerTone);
}

SetOutcome ApplyFreq(Context& ctx, int band, int group, int n, const std::string& value) {
    Document& doc = ctx.doc;
    SetBandRange(doc, band);
    const std::string typed = TypedIntoNumberBox(value);
    const bool emergency = group > kGroups;
    if (typed.empty()) {
        if (!value.empty()) {
            throw SetRefused{"\"" + value + "\" is no frequency"};
        }
        if (emergency) {
            throw SetRefused{"the emergency channel keeps a frequency"};
        }
    } else {
        CheckTypedFreq(doc, band, typed);
    }
    TypeIntoFreqCell(doc, band, group, n, typed);
    if (emergency) {
        const ChannelRec& rec = doc.RadioData.EmgCh[static_cast<std::size_t>(band)];
        return SetOutcome{ShownFreq(doc, rec), StoredChannel(rec), ShownFreq(doc, rec)};
    }
    const int pos = FindChannelSlot(doc, n, band, group);
    if (pos == 0) {
        if (!typed.empty()) {
            throw SetRefused{"the group has no free slot"};
        }
        return SetOutcome{"\"\"", "removed, GroupValid=" +
                                        std::to_string(doc.RadioData.Opt.GroupValid(band, group)) +
                                        " ChCount=" + std::to_string(doc.ChCount(band, group)),
                          std::string()};
    }
    // An empty text that leaves the channel in place (the band's last one)
    // shows in the note as a value that was not taken.
    const ChannelRec& rec = doc.ChannelData(band, pos, group);
    const std::string shown = ShownFreq(doc, rec);
    return SetOutcome{shown,
                      StoredChannel(rec) + " GroupValid=" +
                          std::to_string(doc.RadioData.Opt.GroupValid(band, group)),
                      shown};
}

SetOutcome ApplyDetail(Context& ctx, int band, int group, int n, const std::string& field,
                       const std::string& value) {
    Document& doc = ctx.doc;
    const int lang = ctx.lang();
    ChannelRec& rec = ExistingChannel(doc, band, group, n);
    // The window greys these out while the channel is public.
    if ((field == "Busy" || field == "HiCut" || field == "Roger") && rec.Public >= 1) {
        throw SetRefused{field + " cannot be set while Public is ON"};
    }
    if (field == "TSQ") {
        rec.Tsq = static_cast<int16_t>(PickFromList([](int) { return ToneSquelchList(); }, lang, value));
    } else if (field == "REP") {
        rec.Rep = static_cast<int16_t>(PickFromList(RepeaterList, lang, value));
    } else if (field == "Roger") {
        const auto list = [&doc](int l) { return RogerList(doc, l); };
        const int index = PickFromList(list, lang, value);
        rec.RogerTone = index < 1 ? int16_t{0} : GetCHID(value);
    } else {
        const auto v = static_cast<int16_t>(PickFromList(OffOnList, lang, value));
        (field == "Public" ? rec.Public : field == "Busy" ? rec.Busy : rec.HiCut) = v;
    }
    return SetOutcome{value, StoredChannel(rec)};
}

std::optional<SetOutcome> ApplyChannelKey(Context& ctx, const std::string& key,
                                          const std::string& value) {
    const std::vector<std::string> parts = SplitKey(key);
    if (parts.front() == "Group" && parts.size() == 4 &&
        (parts[3] == "Valid" || parts[3] == "WorkCh")) {
        const int band = BandOf(parts[1]);
        const int group = GroupOf(parts[2]);
        Document& doc = ctx.doc;
        OptionRec& opt = doc.RadioData.Opt;
        if (parts[3] == "Valid") {
            if (value != "on" && value != "off") {
                throw SetRefused{"expects on or off"};
            }
            if (!SwitchGroup(doc, band, group, value == "on")) {
                throw SetRefused{"the " + BandName(band) + " band keeps at least one group in use"};
            }
            return SetOutcome{value, "GroupValid=" + std::to_string(opt.GroupValid(band, group)) +
                                         " ChCount=" + std::to_string(doc.ChCount(band, group))};
        }
        const std::vector<std::string> channels = FillChannelList(doc, band, group);
        const auto number = ParseNumber(value);
        for (const std::string& entry : channels) {
            if (number && ParseNumber(entry) == number) {
                opt.WorkChannel(band, group) = GetCHID(entry);
                return SetOutcome{entry, "WorkChannel=" + std::to_string(opt.WorkChannel(band, group))};
            }
        }
        throw SetRefused{"\"" + value + "\" is not a channel of group " + GroupLetter(group)};
    }
    if (parts.front() != "Ch") {
        return std::nullopt;
    }
    if (parts.size() == 4 && parts[2] == "EMG" && parts[3] == "Freq") {
        return ApplyFreq(ctx, BandOf(parts[1]), kGroups + 1, 1, value);
    }
    static constexpr std::string_view kFields[] = {"Freq", "TSQ", "REP", "Public",
                                                   "Busy", "HiCut", "Roger"};
    if (parts.size() != 5 ||
        std::find(std::begin(kFields), std::end(kFields), parts[4]) == std::end(kFields)) {
        return std::nullopt;
    }
    const int band = BandOf(parts[1]);
    const int group = GroupOf(parts[2]);
    const int n = ChannelOf(parts[3]);
    if (parts[4] == "Freq") {
        return ApplyFreq(ctx, band, group, n, value);
    }
    return ApplyDetail(ctx, band, group, n, parts[4], value);
}

}  // namespace

const SetKeyFamily kChannelKeys{
    ApplyChannelKey,
    "  Ch.B.G.N.Freq         (B = CB or HF, G = A..L, N = 1..40) the text typed into\n"
    "                        row N's frequency cell: in the band and on the 5 kHz\n"
    "                        step, else refused; a new channel gets the settings of\n"
    "                        a typed one; an empty text removes the channel (the\n"
    "                        band's last channel stays, with a note)\n"
    "  Ch.B.EMG.Freq         the band's emergency channel frequency\n"
    "  Ch.B.G.N.TSQ          an entry of the TSQ list: Off, 67.0 ... 250.3,\n"
    "                        D023N ... D754N\n"
    "  Ch.B.G.N.REP          OFF, + or -\n"
    "  Ch.B.G.N.Public, Ch.B.G.N.Busy, Ch.B.G.N.HiCut    OFF or ON\n"
    "  Ch.B.G.N.Roger        OFF or the number of a valid roger-beep sequence\n"
    "                        (Busy, HiCut and Roger are refused while Public is ON;\n"
    "                        all are refused for a channel that does not exist)\n"
    "  Group.B.G.Valid       on or off, as the group switch: the band keeps one\n"
    "                        group in use; a group switched on without channels\n"
    "                        gets the default channel\n"
    "  Group.B.G.WorkCh      a channel number of that group\n"
    "  For example: set my.dat Ch.CB.A.5.Freq=26.965 Ch.CB.A.5.TSQ=D023N Group.CB.A.WorkCh=5\n"};

}  // namespace halvoric::cli
