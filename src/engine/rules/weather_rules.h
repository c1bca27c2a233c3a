#pragma once

// Weather (broadcast) channels as their window edits them: the 150..170 MHz
// range on a 5 kHz or 6.25 kHz raster, creating and deleting a channel from
// its frequency text, and the current weather channel.

#include <string>
#include <vector>

#include "engine/document/model.h"

namespace halvoric {

// The range a typed weather frequency is clamped to.
inline constexpr double kWeatherLowMHz = 150.0;
inline constexpr double kWeatherHighMHz = 170.0;

// f when it lies on the 5 kHz or the 6.25 kHz raster, else f moved down onto
// the 5 kHz raster.
double WeatherFrequencyStep(double f);
// The frequency typed as shortest decimal text: clamped to 150..170, else put
// on the raster; "" when the text is no number.
std::string CheckWeatherFrequency(const std::string& text);
// "000.00000".
std::string FormatWeatherFrequency(double mhz);
// "Narrow"/"Wide" (position = Wide) and "OFF"/"ON" (position = OnOff).
std::vector<std::string> WeatherBandwidthList(int lang);
std::vector<std::string> WeatherOnOffList(int lang);

// The numbers of the channels in use, ascending: the current-channel list.
std::vector<std::string> WeatherChannelList(const RadioDataRec& rd);
// The entry that list shows for CurWxCh: the first channel in use when that
// one is not, "" when none is.
std::string ShownCurrentWeatherChannel(const RadioDataRec& rd);

// A frequency text committed in row n (1..32): a number creates the channel
// (OFF, Wide) or moves it, anything else deletes it. Then the current-channel
// list is refilled and `shownBefore` (what it showed) selected again; that
// selection becomes CurWxCh, except with no channel in use. Returns the entry
// the list now shows.
std::string CommitWeatherFrequency(RadioDataRec& rd, int n, const std::string& text,
                                   const std::string& shownBefore);
// A pick in the current-channel list: CurWxCh = IntOrDefault(entry, 1) - 1.
void PickCurrentWeatherChannel(RadioDataRec& rd, const std::string& entry);

}  // namespace halvoric
