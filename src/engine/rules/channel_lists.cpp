#include "engine/rules/channel_lists.h"

#include <algorithm>
#include <utility>

#include "engine/document/defaults.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edits.h"

namespace halvoric {

namespace {

bool validBand(int band) {
    return band >= 0 && band < kBands;
}
bool validGroup(int group) {
    return group >= 1 && group <= kGroups;
}

// Used positions of a group; a count from a damaged file never reaches past slot 40.
int usedSlots(const Document& doc, int band, int group) {
    return std::clamp<int>(doc.ChCount(band, group), 0, kSlots);
}

void fillNewRecord(ChannelRec& rec, int chn, const std::string& text, int16_t isPublic) {
    const std::string stored = FreqToStored(text);
    rec.ChNo = static_cast<int16_t>(chn);
    rec.ChValid = 1;
    rec.RxFreq = stored;
    rec.TxFreq = stored;
    rec.Tsq = 1;
    rec.Reserved5 = 1;
    rec.Reserved1 = 7;
    rec.Reserved2 = 7;
    rec.Reserved3 = 0;
    rec.Reserved4 = 0;
    rec.Public = isPublic;
    rec.Busy = 0;
    rec.HiCut = 0;
    rec.Rep = 0;
    rec.RogerTone = 0;
}

}  // namespace

const ChannelRec* FindChannel(const Document& doc, int band, int group, int chn) {
    if (!validBand(band)) {
        return nullptr;
    }
    if (group == kEmergencyGroup) {
        return &doc.RadioData.EmgCh[static_cast<std::size_t>(band)];
    }
    const int slot = chn >= 1 ? FindChannelSlot(doc, chn, band, group) : 0;
    return slot > 0 ? &doc.ChannelData(band, slot, group) : nullptr;
}

ChannelRec* FindChannel(Document& doc, int band, int group, int chn) {
    return const_cast<ChannelRec*>(
        FindChannel(static_cast<const Document&>(doc), band, group, chn));
}

bool RemoveChannel(Document& doc, int band, int group, int chn) {
    const int pos =
        validBand(band) && validGroup(group) ? FindChannelSlot(doc, chn, band, group) : 0;
    if (pos == 0) {
        return false;
    }
    bool remove = CountChannels(doc, band, group) > 1;
    if (!remove && CountOtherChannels(doc, band, group, chn) > 0) {
        doc.RadioData.Opt.GroupValid(band, group) = 0;
        KeepWorkGroupInUse(doc, band);
        remove = true;
    }
    // Otherwise this is the band's last channel: it stays.
    if (remove) {
        DeleteChannelAt(doc, pos, band, group);
        RevalidateGroupRefs(doc, band, group);
    }
    return remove;
}

ChannelRec TypedChannel(int chn, const std::string& text) {
    ChannelRec rec;
    fillNewRecord(rec, chn, text, 0);
    return rec;
}

void AppendChannel(Document& doc, int chn, int band, int group, const std::string& text) {
    // A full (or damaged) group has no slot to append to.
    if (!validBand(band) || !validGroup(group)) {
        return;
    }
    const int count = doc.ChCount(band, group);
    if (count < 0 || count >= kSlots) {
        return;
    }
    doc.ChCount(band, group) = static_cast<int16_t>(count + 1);
    fillNewRecord(doc.ChannelData(band, count + 1, group), chn, text, 0);
}

void DeleteChannelAt(Document& doc, int pos, int band, int group) {
    if (!validBand(band) || !validGroup(group)) {
        return;
    }
    const int count = usedSlots(doc, band, group);
    if (pos < 1 || pos > count) {
        return;
    }
    const int newCount = count - 1;
    doc.ChCount(band, group) = static_cast<int16_t>(newCount);
    for (int i = pos; i <= newCount; ++i) {
        doc.ChannelData(band, i, group) = doc.ChannelData(band, i + 1, group);
    }
}

void SetChannelRxFreq(ChannelRec& rec, int col, const std::string& text) {
    if (col == 1) {
        rec.RxFreq = FreqToStored(text);
    }
}

void InitEmergencyChannel(Document& doc, int band, const std::string& text) {
    if (!validBand(band)) {
        return;
    }
    fillNewRecord(doc.RadioData.EmgCh[static_cast<std::size_t>(band)], 1, text, 1);
}

bool SwitchGroup(Document& doc, int band, int group, bool on) {
    if (!validBand(band) || !validGroup(group)) {
        return false;
    }
    OptionRec& opt = doc.RadioData.Opt;
    bool other = false;
    for (int h = 1; h <= kGroups; ++h) {
        other = other || (h != group && opt.GroupValid(band, h) > 0);
    }
    if (!on && !other) {
        return false;
    }
    const bool fill =
        on && opt.GroupValid(band, group) == 0 && CountChannels(doc, band, group) == 0;
    opt.GroupValid(band, group) = on ? 1 : 0;
    KeepWorkGroupInUse(doc, band);
    if (fill) {
        AddDefaultChannel(doc, band, group);
        RevalidateGroupRefs(doc, band, group);
    }
    return true;
}

int CountChannels(const Document& doc, int band, int group) {
    if (!validBand(band) || !validGroup(group)) {
        return 0;
    }
    int count = 0;
    for (int k = 1; k <= usedSlots(doc, band, group); ++k) {
        if (doc.ChannelData(band, k, group).ChNo <= kSlots) {
            ++count;
        }
    }
    return count;
}

int CountOtherChannels(const Document& doc, int band, int group, int chn) {
    if (!validBand(band)) {
        return 0;
    }
    int count = 0;
    for (int h = 1; h <= kGroups; ++h) {
        if (doc.RadioData.Opt.GroupValid(band, h) != 1) {
            continue;
        }
        for (int k = 1; k <= usedSlots(doc, band, h); ++k) {
            const int no = doc.ChannelData(band, k, h).ChNo;
            if (no < kSlots && !(h == group && no == chn)) {
                ++count;
            }
        }
    }
    return count;
}

int16_t KeepOrFirstChannel(const Document& doc, int band, int group, int ref) {
    if (!validBand(band) || !validGroup(group)) {
        return 0;
    }
    const int used = usedSlots(doc, band, group);
    for (int k = 1; k <= used; ++k) {
        if (doc.ChannelData(band, k, group).ChNo == ref) {
            return static_cast<int16_t>(ref);
        }
    }
    const bool high = ref > kSlots;
    for (int k = 1; k <= used; ++k) {
        const int16_t no = doc.ChannelData(band, k, group).ChNo;
        if ((no > kSlots) == high) {
            return no;
        }
    }
    return 0;
}

void RevalidateGroupRefs(Document& doc, int band, int group) {
    if (!validBand(band) || !validGroup(group)) {
        return;
    }
    OptionRec& opt = doc.RadioData.Opt;
    opt.GroupEmgCh(band, group) = KeepOrFirstChannel(doc, band, group, opt.GroupEmgCh(band, group));
    opt.WorkChannel(band, group) =
        KeepOrFirstChannel(doc, band, group, opt.WorkChannel(band, group));
    doc.notify([band, group](DocumentListener& l) { l.groupRefsChanged(band, group); });
}

int16_t& WorkGroup(OptionRec& opt, int band) {
    return band == 0 ? opt.WorkGroupCB : opt.WorkGroupHF;
}

bool KeepWorkGroupInUse(Document& doc, int band) {
    if (!validBand(band)) {
        return false;
    }
    OptionRec& opt = doc.RadioData.Opt;
    int16_t& work = WorkGroup(opt, band);
    if (validGroup(work) && opt.GroupValid(band, work) == 1) {
        return false;
    }
    for (int g = 1; g <= kGroups; ++g) {
        if (opt.GroupValid(band, g) == 1) {
            work = static_cast<int16_t>(g);
            return true;
        }
    }
    return false;
}

std::vector<std::string> FillChannelList(const Document& doc, int band, int group) {
    std::vector<int> numbers;
    if (validBand(band) && validGroup(group)) {
        for (int k = 1; k <= usedSlots(doc, band, group); ++k) {
            numbers.push_back(doc.ChannelData(band, k, group).ChNo);
        }
    }
    for (std::size_t c = 0; c + 1 < numbers.size(); ++c) {
        for (std::size_t j = c + 1; j < numbers.size(); ++j) {
            if (numbers[j] < numbers[c]) {
                std::swap(numbers[j], numbers[c]);
            }
        }
    }
    std::vector<std::string> list;
    for (const int n : numbers) {
        list.push_back(ChannelNumberText(n));
    }
    return list;
}

}  // namespace halvoric
