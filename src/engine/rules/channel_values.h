#pragma once

// Channel values between the stored form and the form the channel window shows
// and accepts: frequencies, band limits, the 5 kHz step, group letters, channel
// numbers and the value lists of the selectors.

#include <cstdint>
#include <string>
#include <vector>

namespace halvoric {

struct ChannelRec;
struct Document;

// "27.1250" -> "271250"; "" -> ""; no "." -> unchanged.
std::string FreqToStored(const std::string& text);
// Display text "#0.0000" of a stored field, or "" for a blank or erased field.
// A field that is no number gives the lower band limit in its shortest form.
std::string FreqFromStored(const Document& doc, const std::string& stored);
// Whether a channel or emergency record in use holds a frequency field that is
// no number: the window says "Not IsNumeric" once when such a document arrives.
bool HoldsFrequencyThatIsNoNumber(const Document& doc);
// Sets FreqLowMHz / FreqHighMHz from FreqRangeText.
void ParseFreqRange(Document& doc);
// Sets FreqRangeText from the band and parses it.
void SetBandRange(Document& doc, int band);
double RoundToStep(const Document& doc, double mhz);
// A band's frequency limits, as its range text gives them (CB 0, HF 1).
struct BandLimits {
    double lowMHz = 0.0;
    double highMHz = 0.0;
};
BandLimits LimitsOf(int band);
double RoundToStep(const BandLimits& band, double mhz);
// "CB" for band 0, "HF" for any other.
const char* BandName(int band);
// The rounded frequency, or 0 when out of band.
double CheckFreqRange(const Document& doc, double mhz);
// Display text on the grid, or "" when the text is no number or out of band.
std::string ValidateFreqText(const Document& doc, const std::string& text);
// "#0.0000" with "." whatever the locale.
std::string FormatFreq(double mhz);
// v with `places` decimals (at least one integer digit), halves away from zero
// on the shortest decimal form, "." whatever the locale; "0.0..." when not finite.
std::string FormatFixed(double v, int places);

std::string GroupLetter(int n);
int GroupNumber(const std::string& text);
std::string ChannelNumberText(int n);
int16_t ChannelNumberOf(const std::string& text);

// The value lists of the channel window in a language.
std::vector<std::string> OffOnList(int lang);
std::vector<std::string> RepeaterList(int lang);
const std::vector<std::string>& ToneSquelchList();  // 143 entries, "Off" first
std::vector<std::string> GroupList();               // "A".."L", "EMG"
std::vector<std::string> BandList();                // the two band entries
// "OFF"/"关", then the numbers of the valid roger-beep sequences.
std::vector<std::string> RogerList(const Document& doc, int lang);
// The entry of a list at a stored value's position, or the value's number
// when no entry stands for it.
std::string EntryOrNumber(const std::vector<std::string>& list, int value);

// A channel's values as the channel window shows them in a language.
struct ShownChannel {
    std::string frequency;
    std::string tsq;
    std::string rep;
    std::string isPublic;
    std::string busy;
    std::string hiCut;
    std::string roger;
};
ShownChannel ShowChannel(const Document& doc, const ChannelRec& rec, int lang);

// The extra entry a list shows for a stored value that none of its entries
// stands for, so the list never shows another value than the one kept,
// played and written: "250 Hz (stored)".
std::string StoredListEntry(const std::string& value, int lang);

}  // namespace halvoric
