#pragma once

// Changes to the channel lists of a group: appending and removing entries, the emergency record,
// and keeping the work and emergency channel references of a group valid.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/document/model.h"

namespace halvoric {

// Channel chn (1..40) of a group, or null; group kEmergencyGroup: the band's
// emergency channel, its only one.
const ChannelRec* FindChannel(const Document& doc, int band, int group, int chn);
ChannelRec* FindChannel(Document& doc, int band, int group, int chn);
// Removes channel chn of a group as an emptied frequency cell does: a group
// left without channels is switched off (and stops being the work group), and
// the band's last channel stays (false). True when the channel went.
bool RemoveChannel(Document& doc, int band, int group, int chn);
// A channel as typing its frequency into an empty row creates it.
ChannelRec TypedChannel(int chn, const std::string& text);
void AppendChannel(Document& doc, int chn, int band, int group, const std::string& text);
void DeleteChannelAt(Document& doc, int pos, int band, int group);
void SetChannelRxFreq(ChannelRec& rec, int col, const std::string& text);
void InitEmergencyChannel(Document& doc, int band, const std::string& text);
// The channel window's group switch: false, with nothing changed, when it
// would leave the band without a group in use. A group switched on without
// channels gets the default one; a work group switched off gives way.
bool SwitchGroup(Document& doc, int band, int group, bool on);
int CountChannels(const Document& doc, int band, int group);
int CountOtherChannels(const Document& doc, int band, int group, int chn);
int16_t KeepOrFirstChannel(const Document& doc, int band, int group, int ref);
void RevalidateGroupRefs(Document& doc, int band, int group);
// The band's work group, WorkGroupCB or WorkGroupHF.
int16_t& WorkGroup(OptionRec& opt, int band);
// The work group of a band that is not in use (an erased radio's 256, a group
// switched off) becomes the first group in use. True when it moved.
bool KeepWorkGroupInUse(Document& doc, int band);
// The group's channel numbers as texts, ascending.
std::vector<std::string> FillChannelList(const Document& doc, int band, int group);

}  // namespace halvoric
