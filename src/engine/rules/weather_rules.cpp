/*
 * Validates and formats typed weather frequencies and keeps the current-channel selection
 * consistent with the channels in use. A typed text is parsed, clamped or put on the raster, and
 * turned back into shortest text. Committing creates, moves or deletes a channel, then rebuilds
 * the list of channels in use and selects the previous entry again, which also sets CurWxCh.
 */
#include "engine/rules/weather_rules.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/document/helpers.h"
#include "engine/rules/channel_values.h"
#include "engine/text/texts.h"

namespace halvoric {

double WeatherFrequencyStep(double f) {
    if (!std::isfinite(f)) {
        return f;
    }
    // Units of 10 Hz, ties to even under the default rounding mode.
    const auto c = static_cast<int64_t>(std::nearbyint(f * 100000.0));
    if (c % 500 == 0 || c % 625 == 0) {
        return f;
    }
    // 162.5503 gives 16255030, which minus 30 is 16255000, that is 162.55.
    return static_cast<double>(c - c % 500) / 100000.0;
}

std::string CheckWeatherFrequency(const std::string& text) {
    const auto number = ParseNumber(text);
    if (!number) {
        return {};
    }
    double v = *number;
    // Clamped values skip the raster step; 150 and 170 already lie on it.
    if (v < kWeatherLowMHz) {
        v = kWeatherLowMHz;
    } else if (v > kWeatherHighMHz) {
        v = kWeatherHighMHz;
    } else {
        v = WeatherFrequencyStep(v);
    }
    char buf[64];
    // to_chars without a format gives the shortest text that reads back to the same double, so
    // 162.55 becomes "162.55".
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string FormatWeatherFrequency(double mhz) {
    std::string text = FormatFixed(mhz, 5);
    const std::size_t sign = text.front() == '-' ? 1 : 0;
    const std::size_t digits = text.find('.') - sign;
    // Pads the integer part to three digits after any sign: 5.5 becomes "005.50000" and -5.5
    // becomes "-005.50000".
    if (digits < 3) {
        text.insert(sign, 3 - digits, '0');
    }
    return text;
}

std::vector<std::string> WeatherBandwidthList(int lang) {
    return {std::string(texts::TxtWeather_Bandwidth(1, lang)),
            std::string(texts::TxtWeather_Bandwidth(2, lang))};
}

std::vector<std::string> WeatherOnOffList(int lang) {
    return OffOnList(lang);
}

std::vector<std::string> WeatherChannelList(const RadioDataRec& rd) {
    std::vector<std::string> list;
    for (int n = 1; n <= kWeatherChannels; ++n) {
        // Only a Used mark of exactly 1 counts as in use.
        if (rd.weather(n).Used == 1) {
            list.push_back(std::to_string(n));
        }
    }
    return list;
}

std::string ShownCurrentWeatherChannel(const RadioDataRec& rd) {
    // CurWxCh counts from 0 and the entries from 1, so a CurWxCh of 2 looks for "3".
    return FindListText(WeatherChannelList(rd), std::to_string(rd.Opt.CurWxCh + 1));
}

std::string CommitWeatherFrequency(RadioDataRec& rd, int n, const std::string& text,
                                   const std::string& shownBefore) {
    // For a row outside 1..32 nothing is stored, but the list is still refilled and reselected.
    if (n >= 1 && n <= kWeatherChannels) {
        WxChRec& weather = rd.weather(n);
        const std::string s = CheckWeatherFrequency(text);
        if (!s.empty()) {
            // Any entry not in use (a damaged file may hold other marks than 0)
            // becomes a new channel, so what was typed shows.
            if (weather.Used != 1) {
                weather.Used = 1;
                weather.OnOff = 0;
                weather.Wide = 1;
            }
            // The frequency is parsed back from the checked text, so what is stored is the value
            // that text shows.
            weather.FreqMHz = ParseNumber(s).value_or(kWeatherLowMHz);
        } else if (weather.Used == 1) {
            weather.Used = 0;
        }
    }
    const std::string shown = FindListText(WeatherChannelList(rd), shownBefore);
    if (!shown.empty()) {
        PickCurrentWeatherChannel(rd, shown);
    }
    return shown;
}

void PickCurrentWeatherChannel(RadioDataRec& rd, const std::string& entry) {
    // An entry of "3" stores 2.
    rd.Opt.CurWxCh = static_cast<int16_t>(IntOrDefault(entry, 1) - 1);
}

}  // namespace halvoric
