#pragma once

// The radio-wide options as the optional features window edits them: its
// lists, what each control shows for a stored value, and what a change
// stores, text boxes included.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/document/model.h"

namespace halvoric {

// StoreOption ids: a list's index, 100 + a switch's index, 300 + a display switch's index.
namespace optionId {
inline constexpr int kMon = 8;
inline constexpr int kTot = 9;
inline constexpr int kWeatherSquelch = 24;
inline constexpr int kPublic = 25;
inline constexpr int kPubBusy = 26;
inline constexpr int kPubHiCut = 27;
inline constexpr int kPubRoger = 28;
inline constexpr int kSwrProtect = 103;
inline constexpr int kShowSqlLevel = 300;
inline constexpr int kShowVolLevel = 301;
inline constexpr int kShowMicLevel = 302;
inline constexpr int kExtensionBand = 303;
inline constexpr int kWeatherSignalHold = 304;
inline constexpr int kBeepTone = 305;
inline constexpr int kAsq = 306;
inline constexpr int kShowVswr = 307;
}  // namespace optionId

// "1".."32".
std::vector<std::string> MonList();
// "1".."9".
std::vector<std::string> WeatherSquelchList();
// "Off" / "关", then "30s", "60s" ... "600s".
std::vector<std::string> TotList(int lang);

// The field a check box (id 103 or 300..307) edits, or nullptr.
int16_t OptionRec::*CheckMember(int id);
// Whether the box shows checked: CheckValue(field, d), d = 1 for SWR protect,
// 0 for the others.
bool ShownChecked(const OptionRec& opt, int id);
// The position of the entry of a list (id 8, 9, 24..28) that stands for the
// stored value; -1 when none does (and for an unknown id).
int ShownListPosition(const OptionRec& opt, int id, const std::vector<std::string>& list);
// The stored value of a list's field as the list would write it ("40",
// "750s"), for the entry that shows a value without an entry of its own.
std::string StoredOptionText(const OptionRec& opt, int id);
// StoreOption: stores a list pick (its position and text) or a check box
// (position = 0 or 1). Other ids store nothing.
void StoreOption(OptionRec& opt, int id, int position, const std::string& text);

// What the text boxes show for a stored value in tenths: "#0.0".
std::string TenthsText(int16_t tenths);
// The shown text read back in tenths, rounded half to even.
int16_t TenthsOf(const std::string& shown);
// The ranges the text boxes clamp to.
inline constexpr double kSwrThresholdLow = 1.2;
inline constexpr double kSwrThresholdHigh = 20.0;
inline constexpr double kBattVoltLow = 9.0;
inline constexpr double kBattVoltHigh = 17.0;

// Leaving the SWR threshold box: clamped to 1.2..20, "20.0" for a text that
// is no number; stores SwrThreshold and gives the text the box shows.
std::string LeaveSwrBox(OptionRec& opt, const std::string& typed);

// The two battery voltage boxes as shown, minimum and maximum.
struct VoltBoxes {
    std::string min;
    std::string max;
    bool operator==(const VoltBoxes&) const = default;
};
// Leaving box 1 (Min) or 2 (Max) with the texts both boxes hold: the left box
// is clamped to 9..17 ("9.0" for no number), the two are exchanged when Max
// shows less than Min, and both fields are stored.
VoltBoxes LeaveVoltBox(OptionRec& opt, int box, VoltBoxes boxes);

}  // namespace halvoric
