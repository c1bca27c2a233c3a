#pragma once

// Changes to the channel lists of a group: applying an edited grid cell,
// appending and removing entries, the emergency record, and keeping the work
// and emergency channel references of a group valid.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/document/model.h"

namespace halvoric {

class Prompter;

// Creates, changes or removes channel chn of the current band and group from
// the text typed into grid column col; warns through the prompter.
void ApplyChannelEdit(Document& doc, int chn, int col, const std::string& text, Prompter* warn);
// Channel chn (1..40) of a group, or null; group kEmgGroup: the band's
// emergency channel, its only one.
const ChannelRec* FindChannel(const Document& doc, int band, int group, int chn);
ChannelRec* FindChannel(Document& doc, int band, int group, int chn);
// Removes channel chn of a group as an emptied frequency cell does: a group
// left without channels is switched off, and the band's last channel stays
// (false). True when the channel went.
bool RemoveChannel(Document& doc, int band, int group, int chn);
// A channel as typing its frequency into an empty row creates it.
ChannelRec TypedChannel(int chn, const std::string& text);
void AppendChannel(Document& doc, int chn, int band, int group, const std::string& text);
void DeleteChannelAt(Document& doc, int pos, int band, int group);
void SetChannelRxFreq(ChannelRec& rec, int col, const std::string& text);
void InitEmgChannel(Document& doc, int band, const std::string& text);
// The channel window's group switch: false, with nothing changed, when it
// would leave the band without a group in use. A group switched on without
// channels gets the default one.
bool SwitchGroup(Document& doc, int band, int group, bool on);
int CountChannels(const Document& doc, int band, int group);
int CountOtherChannels(const Document& doc, int band, int group, int chn);
int16_t KeepOrFirstChannel(const Document& doc, int band, int group, int ref);
void RevalidateGroupRefs(Document& doc, int band, int group);
// The group's channel numbers as texts, ascending.
std::vector<std::string> FillChannelList(const Document& doc, int band, int group);

}  // namespace halvoric
