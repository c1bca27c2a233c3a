#pragma once

// The changes a person makes to the document, one function each, shared by
// the windows, the command line, the grid's bulk commands and the imports.
// Each takes its place explicitly (band 0 CB or 1 HF, group 1..12 or
// kEmergencyGroup, channel 1..40) and the value as the person gives it, applies
// every consequence the change has (channel references kept valid, the work
// group moved off a group out of use, the band's last channel kept) and says
// what happened. Nothing here asks a question or reads what a window shows;
// texts are in the document's language.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/document/model.h"
#include "engine/rules/channel_bulk.h"
#include "engine/rules/channel_lists.h"
#include "engine/text/text_entry.h"

namespace halvoric {

struct CsvImportSummary;
struct ChirpImportSummary;
struct CsvError;
struct ChannelPlan;

// The values of a channel a person can change.
enum class ChannelField { Frequency, Tsq, Rep, Public, Busy, HiCut, Roger };
// "Freq", "TSQ", "REP", "Public", "Busy", "HiCut", "Roger", and back.
const char* ChannelFieldName(ChannelField field);
std::optional<ChannelField> ChannelFieldNamed(const std::string& name);

// How a typed frequency is taken.
enum class FrequencyEntry {
    // As the grid takes it: off the step it is rounded onto it; out of band
    // or no number it warns and counts as an emptied cell.
    Typed,
    // Refused, with its reason, unless it is in the band and on the step.
    Exact,
};

enum class NoteKind { Warning, Information };

// Something to tell the person about an edit that was made (or not made).
struct EditNote {
    NoteKind kind = NoteKind::Information;
    std::string text;
    bool operator==(const EditNote&) const = default;
};

// What an edit did: whether the document changed, what to tell, or why it
// was refused (the document then is as it was).
struct EditOutcome {
    bool changed = false;
    std::vector<EditNote> notes;
    std::optional<std::string> refusal;
    // What a text box shows afterwards, its rules having clamped or moved the value.
    std::optional<std::string> shown;
    // The undo step's name in the document's language: what was changed and
    // where ("CB A 5 frequency", "Paste 12 channels").
    std::string step;
    // One field's value: changed again right after, it stays one step.
    bool joinsSameStep = false;
    bool refused() const { return refusal.has_value(); }
};
// The outcome of an edit refused for that reason.
EditOutcome Refusal(std::string reason);

// A list's entries in a language (1 English, 2 Chinese).
using ListOfLanguage = std::function<std::vector<std::string>(int lang)>;
// The position of value among the list's entries in lang or, so that either
// language is understood, in the other one; nullopt when it is in neither.
std::optional<int> PickListEntry(const ListOfLanguage& list, int lang, const std::string& value);
// Why value was not taken from the list, naming the entries (a long list by its ends).
std::string NotInListReason(const ListOfLanguage& list, int lang, const std::string& value);

// Why a frequency given as text cannot be a channel of the band (no number,
// outside the band, off the 5 kHz step), or nullopt when it can.
std::optional<std::string> FrequencyRefusal(int band, const std::string& text, int lang);
// The stored roger tone of a pick from the roger list: 0 for "OFF" (position
// 0), else the sequence number the entry names.
int16_t RogerToneOfEntry(int position, const std::string& entry);
// "CB A 6", "HF EMG 1".
std::string ChannelPlace(int band, int group, int chn);

// The text typed into a channel's frequency cell: creates, changes or
// removes the channel (an empty text removes it; the band's last channel
// stays, with a note). The emergency group's channel keeps its record with
// an empty frequency.
EditOutcome SetChannelFrequency(Document& doc, int band, int group, int chn,
                                const std::string& text,
                                FrequencyEntry entry = FrequencyEntry::Typed);
// An entry of the field's list, in either language; Busy, HiCut and Roger
// are refused on a public channel. Frequency goes to SetChannelFrequency.
EditOutcome SetChannelDetail(Document& doc, int band, int group, int chn, ChannelField field,
                             const std::string& text);
// The group switch: the band keeps one group in use; a group switched on
// without channels gets its default channel; the work group leaves a group
// switched off.
EditOutcome SetGroupInUse(Document& doc, int band, int group, bool on);
// The band's work group, a group in use.
EditOutcome SetWorkGroup(Document& doc, int band, int group);
// A channel number of the group as its work channel / its emergency channel.
EditOutcome SetWorkChannel(Document& doc, int band, int group, const std::string& text);
EditOutcome SetGroupEmergencyChannel(Document& doc, int band, int group, const std::string& text);

// The grid's bulk commands on channels of one group (channel_bulk.h); a
// refusal is the message the person sees.
// *pasted: the channels taken, ascending.
EditOutcome PasteChannelText(Document& doc, int band, int group, int start, const std::string& text,
                             std::vector<int>* pasted = nullptr);
EditOutcome FillChannelFrequencies(Document& doc, int band, int group, const std::vector<int>& chns,
                                   double startMHz, double stepKHz);
EditOutcome EditSelectedChannels(Document& doc, int band, int group, const std::vector<int>& chns,
                                 const ChannelSettings& settings, int* edited = nullptr);
// Cut and Delete remove alike; their undo steps are named apart.
enum class Removal { Delete, Cut };
EditOutcome RemoveChannels(Document& doc, int band, int group, const std::vector<int>& chns,
                           int* removed = nullptr, Removal kind = Removal::Delete);

// Rows firstRow, firstRow + 1, ... of a group (1..12) get the plan's
// channels from fromLabel to toLabel (empty: the plan's first; empty: as many
// as fit above row 41), each its frequency and the REP and TSQ the plan
// states. Refused, with nothing changed, when a label is not in the plan,
// the channels run past row 40, or one is outside the band or off its step.
EditOutcome FillFromPlan(Document& doc, int band, int group, const ChannelPlan& plan,
                         const std::string& fromLabel, const std::string& toLabel, int firstRow);

// The channel imports as one edit each; *errors gets every refused row.
EditOutcome ImportChannelsCsv(Document& doc, const std::string& csv, std::vector<CsvError>* errors,
                              CsvImportSummary* summary = nullptr);
EditOutcome ImportChannelsChirp(Document& doc, const std::string& text, int band, int group,
                                std::vector<CsvError>* errors,
                                ChirpImportSummary* summary = nullptr);

// The radio-wide options a person edits in the optional features window.
enum class OptionField {
    ShowSqlLevel,
    ShowVolLevel,
    ShowMicLevel,
    ExtensionBand,
    BeepTone,
    Asq,
    ShowVswr,
    SwrProtect,
    Monitor,
    WeatherSquelch,
    TimeOutTimer,
    PublicBusy,
    PublicHiCut,
    PublicRoger,
    SwrThreshold,
    BattVoltMin,
    BattVoltMax,
};
enum class OptionControl { Switch, List, Box };
// One option: its field of OptionRec by name (as dump and `set` name it), the
// control that edits it and that control's number in options_rules.h, and
// what the window calls it: its caption, after the frame or switch it sits
// under when there is one.
struct OptionInfo {
    OptionField field;
    const char* name;
    OptionControl control;
    int id;
    int16_t OptionRec::*member;
    const TextEntry* caption;
    const TextEntry* place = nullptr;
};
const std::vector<OptionInfo>& OptionTable();
const OptionInfo& InfoOf(OptionField field);
// The entries of a list option.
ListOfLanguage OptionList(const Document& doc, OptionField field);
// What the window shows for an option: whether a switch is on, the position
// of the list entry that stands for the stored value (-1 when none does),
// and the stored value as its list would write it ("40", "750s").
bool OptionShownOn(const OptionRec& opt, OptionField field);
int OptionShownPosition(const OptionRec& opt, OptionField field,
                        const std::vector<std::string>& list);
std::string OptionStoredText(const OptionRec& opt, OptionField field);
// A switch takes on or off (or the OFF and ON entries in either language), a
// list one of its entries, a box the text typed into it (the outcome's shown).
EditOutcome SetOption(Document& doc, OptionField field, const std::string& text);

// A weather channel's values, n 1..32: the frequency as typed into its cell
// (clamped and put on the raster; empty deletes the channel, and the current
// channel is kept valid), an entry of the bandwidth or the OFF/ON list.
enum class WeatherField { Frequency, Bandwidth, OnOff };
EditOutcome SetWeatherChannel(Document& doc, int n, WeatherField field, const std::string& text);
// The current weather channel, the number of a channel in use.
EditOutcome SetCurrentWeatherChannel(Document& doc, const std::string& text);

// A roger-beep sequence s (1..8): its plays, its pause, or step (1..14)'s
// tone or length, each an entry of its list in either language. A change that
// leaves the sequence invalid clears the references to it; switching off the
// last valid sequence is refused.
enum class RogerField { RepeatCount, Interval, StepFrequency, StepLength };
EditOutcome SetRogerValue(Document& doc, int s, int step, RogerField field,
                          const std::string& text);

// Settles what a document that has just arrived (loaded, read, imported)
// refers to and no longer exists: each band's work group (KeepWorkGroupInUse), and a
// group's work or emergency channel that is none of its channels becomes its
// lowest channel. True when anything changed.
bool SettleReferences(Document& doc);

}  // namespace halvoric
