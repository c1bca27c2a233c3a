#include "engine/rules/weather_rules.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/document/helpers.h"
#include "engine/rules/channel_values.h"
#include "engine/text/texts.h"

namespace halvoric {

double TV_CH_Step(double f) {
    if (!std::isfinite(f)) {
        return f;
    }
    // Units of 10 Hz, ties to even under the default rounding mode.
    const auto c = static_cast<int64_t>(std::nearbyint(f * 100000.0));
    if (c % 500 == 0 || c % 625 == 0) {
        return f;
    }
    return static_cast<double>(c - c % 500) / 100000.0;
}

std::string TV_CH_CheckFre(const std::string& text) {
    const auto number = ParseNumber(text);
    if (!number) {
        return {};
    }
    double v = *number;
    if (v < kWxLowMHz) {
        v = kWxLowMHz;
    } else if (v > kWxHighMHz) {
        v = kWxHighMHz;
    } else {
        v = TV_CH_Step(v);
    }
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string FormatWxFreq(double mhz) {
    std::string text = FormatFixed(mhz, 5);
    const std::size_t sign = text.front() == '-' ? 1 : 0;
    const std::size_t digits = text.find('.') - sign;
    if (digits < 3) {
        text.insert(sign, 3 - digits, '0');
    }
    return text;
}

std::vector<std::string> WxBandwidthList(int lang) {
    return {std::string(texts::TxtTVCH_Bandwidth(1, lang)),
            std::string(texts::TxtTVCH_Bandwidth(2, lang))};
}

std::vector<std::string> WxOnOffList(int lang) {
    return OffOnList(lang);
}

std::vector<std::string> WxChannelList(const RadioDataRec& rd) {
    std::vector<std::string> list;
    for (int n = 1; n <= kWxChannels; ++n) {
        if (rd.wx(n).Used == 1) {
            list.push_back(std::to_string(n));
        }
    }
    return list;
}

std::string ShownCurrentWxCh(const RadioDataRec& rd) {
    return FindListText(WxChannelList(rd), std::to_string(rd.Opt.CurWxCh + 1));
}

std::string CommitWxFreq(RadioDataRec& rd, int n, const std::string& text,
                         const std::string& shownBefore) {
    if (n >= 1 && n <= kWxChannels) {
        WxChRec& wx = rd.wx(n);
        const std::string s = TV_CH_CheckFre(text);
        if (!s.empty()) {
            // Any entry not in use (a damaged file may hold other marks than 0)
            // becomes a new channel, so what was typed shows.
            if (wx.Used != 1) {
                wx.Used = 1;
                wx.OnOff = 0;
                wx.Wide = 1;
            }
            wx.FreqMHz = ParseNumber(s).value_or(kWxLowMHz);
        } else if (wx.Used == 1) {
            wx.Used = 0;
        }
    }
    const std::string shown = FindListText(WxChannelList(rd), shownBefore);
    if (!shown.empty()) {
        PickCurrentWxCh(rd, shown);
    }
    return shown;
}

void PickCurrentWxCh(RadioDataRec& rd, const std::string& entry) {
    rd.Opt.CurWxCh = static_cast<int16_t>(IntOrDefault(entry, 1) - 1);
}

}  // namespace halvoric
