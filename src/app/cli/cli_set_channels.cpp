// The channel and group keys of halvoric-cli set: Ch.B.G.N.Field, Ch.B.EMG.Freq
// and Group.B.G.Field, each a key of the table of channel edits (edits.h), so
// a script gets every consequence the channel window's edit has.

#include <algorithm>

#include "app/cli/cli_set.h"
#include "engine/document/context.h"
#include "engine/document/helpers.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edits.h"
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

std::string StoredChannel(const ChannelRec& rec) {
    std::string freq = rec.RxFreq.str();
    freq.erase(std::find(freq.begin(), freq.end(), '\0'), freq.end());
    freq.erase(freq.find_last_not_of(' ') + 1);
    return "ChNo=" + std::to_string(rec.ChNo) + " RxFreq=" + freq +
           " Tsq=" + std::to_string(rec.Tsq) + " Rep=" + std::to_string(rec.Rep) +
           " Public=" + std::to_string(rec.Public) + " Busy=" + std::to_string(rec.Busy) +
           " HiCut=" + std::to_string(rec.HiCut) + " RogerTone=" + std::to_string(rec.RogerTone);
}

std::string Stored(const char* name, int value) {
    return std::string(name) + "=" + std::to_string(value);
}

// The edit's refusal becomes the key's; its notes are said after the key.
void Take(const EditOutcome& outcome, SetOutcome& out) {
    if (outcome.refusal) {
        throw SetRefused{*outcome.refusal};
    }
    for (const EditNote& note : outcome.notes) {
        out.notes.push_back(note.text);
    }
}

SetOutcome ApplyFreq(Context& ctx, int band, int group, int n, const std::string& value) {
    Document& doc = ctx.doc;
    // A script gives the value a person could type: the box keeps digits and ".".
    const std::string typed = TypedIntoNumberBox(value);
    if (typed.empty() && !value.empty()) {
        throw SetRefused{"\"" + value + "\" is no frequency"};
    }
    const EditOutcome outcome =
        SetChannelFrequency(doc, band, group, n, typed, FrequencyEntry::Exact);
    SetOutcome out;
    Take(outcome, out);
    const ChannelRec* rec = FindChannel(doc, band, group, n);
    if (rec == nullptr) {
        out.shown = "\"\"";
        out.stored = "removed, " + Stored("GroupValid", doc.RadioData.Opt.GroupValid(band, group)) +
                     " " + Stored("ChCount", doc.ChCount(band, group));
        out.taken = std::string();
        return out;
    }
    // An empty text that leaves the channel in place (the band's last one)
    // shows in the note as a value that was not taken.
    out.taken = FreqFromStored(doc, rec->RxFreq.str());
    out.shown = out.taken->empty() ? "\"\"" : *out.taken;
    out.stored = StoredChannel(*rec);
    if (group != kEmergencyGroup) {
        out.stored += " " + Stored("GroupValid", doc.RadioData.Opt.GroupValid(band, group));
    }
    return out;
}

SetOutcome ApplyDetail(Context& ctx, int band, int group, int n, ChannelField field,
                       const std::string& value) {
    SetOutcome out;
    Take(SetChannelDetail(ctx.doc, band, group, n, field, value), out);
    out.shown = value;
    out.stored = StoredChannel(*FindChannel(ctx.doc, band, group, n));
    return out;
}

std::string StoredGroup(const Document& doc, int band, int group) {
    const OptionRec& opt = doc.RadioData.Opt;
    return Stored("GroupValid", opt.GroupValid(band, group)) + " " +
           Stored("ChCount", doc.ChCount(band, group)) + " " +
           Stored(band == 0 ? "WorkGroupCB" : "WorkGroupHF",
                  band == 0 ? opt.WorkGroupCB : opt.WorkGroupHF);
}

SetOutcome ApplyGroupKey(Context& ctx, int band, int group, const std::string& field,
                         const std::string& value) {
    Document& doc = ctx.doc;
    SetOutcome out;
    if (field == "Valid") {
        if (value != "on" && value != "off") {
            throw SetRefused{"expects on or off"};
        }
        Take(SetGroupInUse(doc, band, group, value == "on"), out);
        out.shown = value;
        out.stored = StoredGroup(doc, band, group);
        return out;
    }
    Take(SetWorkChannel(doc, band, group, value), out);
    out.shown = ChannelNumberText(doc.RadioData.Opt.WorkChannel(band, group));
    out.stored = Stored("WorkChannel", doc.RadioData.Opt.WorkChannel(band, group));
    return out;
}

std::optional<SetOutcome> ApplyChannelKey(Context& ctx, const std::string& key,
                                          const std::string& value) {
    const std::vector<std::string> parts = SplitKey(key);
    if (parts.front() == "Group" && parts.size() == 4 &&
        (parts[3] == "Valid" || parts[3] == "WorkCh")) {
        return ApplyGroupKey(ctx, BandOf(parts[1]), GroupOf(parts[2]), parts[3], value);
    }
    if (parts.front() != "Ch") {
        return std::nullopt;
    }
    if (parts.size() == 4 && parts[2] == "EMG" && parts[3] == "Freq") {
        return ApplyFreq(ctx, BandOf(parts[1]), kEmergencyGroup, 1, value);
    }
    const auto field = parts.size() == 5 ? ChannelFieldNamed(parts[4]) : std::nullopt;
    if (!field) {
        return std::nullopt;
    }
    const int band = BandOf(parts[1]);
    const int group = GroupOf(parts[2]);
    const int n = ChannelOf(parts[3]);
    if (*field == ChannelField::Frequency) {
        return ApplyFreq(ctx, band, group, n, value);
    }
    return ApplyDetail(ctx, band, group, n, *field, value);
}

}  // namespace

const SetKeyFamily kChannelKeys{
    ApplyChannelKey,
    "  Ch.B.G.N.Freq         (B = CB or HF, G = A..L, N = 1..40) the text typed into\n"
    "                        row N's frequency cell: in the band and on the 5 kHz\n"
    "                        step, else refused; a new channel gets the settings of\n"
    "                        a typed one; an empty text removes the channel (the\n"
    "                        band's last channel stays, with a note)\n"
    "  Ch.B.EMG.Freq         the band's emergency channel frequency; empty keeps\n"
    "                        the emergency channel without a frequency\n"
    "  Ch.B.G.N.TSQ          an entry of the TSQ list: Off, 67.0 ... 250.3,\n"
    "                        D023N ... D754N\n"
    "  Ch.B.G.N.REP          OFF, + or -\n"
    "  Ch.B.G.N.Public, Ch.B.G.N.Busy, Ch.B.G.N.HiCut    OFF or ON\n"
    "  Ch.B.G.N.Roger        OFF or the number of a valid roger-beep sequence\n"
    "                        (Busy, HiCut and Roger are refused while Public is ON;\n"
    "                        all are refused for a channel that does not exist)\n"
    "  Group.B.G.Valid       on or off, as the group switch: the band keeps one\n"
    "                        group in use; a group switched on without channels\n"
    "                        gets the default channel; a work group switched off\n"
    "                        (or emptied) gives way to the first group in use\n"
    "  Group.B.G.WorkCh      a channel number of that group\n"
    "  For example: set my.dat Ch.CB.A.5.Freq=26.965 Ch.CB.A.5.TSQ=D023N Group.CB.A.WorkCh=5\n"};

}  // namespace halvoric::cli
