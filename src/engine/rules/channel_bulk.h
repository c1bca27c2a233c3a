#pragma once

// Several channels of one group at once, as the channel grid edits them:
// copied as tab-separated text, pasted, filled with frequencies, set together
// and removed. The group is 1..12, or kEmergencyGroup for the band's emergency
// channel (channel 1 only). Nothing here tells the windows; they show the
// group again afterwards.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/document/model.h"
#include "engine/text/text_entry.h"

namespace halvoric {

inline constexpr const char* kChannelTsvHeader =
    "Channel\tFrequency\tTSQ\tREP\tPublic\tBusy\tHiCut\tRoger";

// Channels `chns` of a group as tab-separated lines under kChannelTsvHeader,
// the values as the CSV export writes them; a row without a channel keeps its
// number and has no values, so the rows keep their places when pasted.
std::string CopyChannels(const Document& doc, int band, int group, const std::vector<int>& chns);

// Why a paste or a fill was refused: the row of the text (or the channel) and why.
struct BulkRefusal {
    int row = 0;
    int chn = 0;
    std::string reason;
};

// Pastes text at channel `start`: the first data row goes to channel start,
// the others as far below it as their channel numbers are below the first
// one's (a copy with gaps keeps them), or one channel per line when the rows
// do not all give ascending numbers. Channels are created when missing,
// through the rules of the CSV import (frequency in the band and on the
// step, the other values from their lists). A header row maps the columns by
// name; without one a single column is frequencies and more columns stand in
// kChannelTsvHeader's order, without the channel number when the first field
// is not one (Frequency, TSQ, ..., Roger). A value not given keeps what the
// channel holds (a new one: what a typed channel gets), and an empty row
// leaves its channel alone. All or nothing: on a refusal the document is
// unchanged; its row counts the text's lines, the header as line 1.
// *pasted: the channels taken, ascending (none when the text holds none).
std::optional<BulkRefusal> PasteChannels(Document& doc, int band, int group, int start,
                                         const std::string& text, int lang,
                                         std::vector<int>* pasted = nullptr);

// Gives channels `chns`, in that order, the frequencies start, start + step, ...
// creating the missing ones. Refused, with nothing changed, when one would be
// outside the band or off the 5 kHz step.
std::optional<BulkRefusal> FillFrequencies(Document& doc, int band, int group,
                                           const std::vector<int>& chns, double startMHz,
                                           double stepKHz, int lang);

// What a fill gives one channel: a frequency as the grid shows it and, when
// not empty, an entry of the REP and TSQ lists; the rest stays as the
// channel holds it (a new channel: what a typed one gets).
struct ChannelFill {
    int chn = 0;
    std::string frequency;
    std::string rep;
    std::string tsq;
};
// All or nothing, as FillFrequencies; the refusal's row counts the fills from 1.
std::optional<BulkRefusal> FillChannels(Document& doc, int band, int group,
                                        const std::vector<ChannelFill>& fills, int lang);

// What Edit Selected gives every channel; an empty field is left alone.
struct ChannelSettings {
    std::optional<int16_t> tsq;
    std::optional<int16_t> rep;
    std::optional<int16_t> isPublic;
    std::optional<int16_t> busy;
    std::optional<int16_t> hiCut;
    std::optional<int16_t> roger;
};
// Busy, HiCut and Roger are left alone on a channel that is (or becomes)
// public, as the channel window greys them out. Returns how many channels
// (of those that exist) were set.
int EditChannels(Document& doc, int band, int group, const std::vector<int>& chns,
                 const ChannelSettings& settings);

// Removes channels as emptying their frequency cells does, one after the
// other: the band's last channel stays (*kept: its number, else 0). The
// emergency channel is never removed. Returns how many went.
int DeleteChannels(Document& doc, int band, int group, const std::vector<int>& chns,
                   int* kept = nullptr);

}  // namespace halvoric
