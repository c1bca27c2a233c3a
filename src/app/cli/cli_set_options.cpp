// The option and weather channel keys of halvoric-cli set; the option keys
// are the table of option edits (edits.h) by field name.

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <string_view>

#include "app/cli/cli_set.h"
#include "engine/document/context.h"
#include "engine/document/helpers.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edits.h"
#include "engine/rules/number_box.h"
#include "engine/rules/options_rules.h"
#include "engine/rules/weather_rules.h"

namespace halvoric::cli {

namespace {

using ListOf = std::function<std::vector<std::string>(int lang)>;

std::string Stored(const char* name, int value) {
    return std::string(name) + "=" + std::to_string(value);
}

// The edit's refusal becomes the key's.
void Take(const EditOutcome& outcome) {
    if (outcome.refusal) {
        throw SetRefused{*outcome.refusal};
    }
}

std::optional<SetOutcome> ApplyOptionKey(Context& ctx, const std::string& key,
                                         const std::string& value) {
    constexpr std::string_view prefix = "Opt.";
    if (key.rfind(prefix, 0) != 0) {
        return std::nullopt;
    }
    const auto& table = OptionTable();
    const auto info = std::find_if(table.begin(), table.end(), [&](const OptionInfo& i) {
        return key.substr(prefix.size()) == i.name;
    });
    if (info == table.end()) {
        return std::nullopt;
    }
    OptionRec& opt = ctx.doc.RadioData.Opt;
    switch (info->control) {
        case OptionControl::Switch:
            // A script names the check box's two states.
            if (value != "on" && value != "off") {
                throw SetRefused{"expects on or off"};
            }
            Take(SetOption(ctx.doc, info->field, value));
            return SetOutcome{value, Stored(info->name, opt.*info->member)};
        case OptionControl::List: {
            Take(SetOption(ctx.doc, info->field, value));
            const ListOf list = OptionList(ctx.doc, info->field);
            const int position = *PickListEntry(list, ctx.lang(), value);
            return SetOutcome{list(ctx.lang())[static_cast<std::size_t>(position)],
                              Stored(info->name, opt.*info->member)};
        }
        case OptionControl::Box:
            break;
    }
    // The text boxes take what their key rule lets through, then run their leave rule.
    const EditOutcome outcome = SetOption(ctx.doc, info->field, TypedIntoNumberBox(value));
    Take(outcome);
    const std::string shown = outcome.shown.value_or(std::string());
    if (info->field == OptionField::SwrThreshold) {
        return SetOutcome{shown, Stored("SwrThreshold", opt.SwrThreshold), shown};
    }
    return SetOutcome{
        "Min " + TenthsText(opt.BattVoltMin) + " Max " + TenthsText(opt.BattVoltMax),
        Stored("BattVoltMin", opt.BattVoltMin) + " " + Stored("BattVoltMax", opt.BattVoltMax),
        shown};
}

std::string Quoted(const std::string& shown) {
    return shown.empty() ? "\"\"" : shown;
}

// The row of a weather channel as the grid shows it, and the current channel.
std::string ShownRow(const Document& doc, int n, int lang) {
    const RadioDataRec& rd = doc.RadioData;
    const WxChRec& weather = rd.weather(n);
    const std::string row = weather.Used == 1
                                ? FormatWeatherFrequency(weather.FreqMHz) + " " +
                                      ListTextAt(WeatherBandwidthList(lang), weather.Wide)
                                : std::string("\"\"");
    return row + ", current " + Quoted(ShownCurrentWeatherChannel(rd));
}

std::string StoredRow(const RadioDataRec& rd, int n) {
    const WxChRec& weather = rd.weather(n);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, weather.FreqMHz);
    return Stored("Used", weather.Used) + " FreqMHz=" + std::string(buf, res.ptr) + " " +
           Stored("OnOff", weather.OnOff) + " " + Stored("Wide", weather.Wide) + " " +
           Stored("CurWxCh", rd.Opt.CurWxCh);
}

std::optional<SetOutcome> ApplyWeatherKey(Context& ctx, const std::string& key,
                                          const std::string& value) {
    RadioDataRec& rd = ctx.doc.RadioData;
    const int lang = ctx.lang();
    if (key == "Opt.CurWxCh") {
        Take(SetCurrentWeatherChannel(ctx.doc, value));
        return SetOutcome{value, Stored("CurWxCh", rd.Opt.CurWxCh)};
    }
    constexpr std::string_view prefix = "WxCh.";
    const auto dot = key.find('.', prefix.size());
    if (key.rfind(prefix, 0) != 0 || dot == std::string::npos) {
        return std::nullopt;
    }
    const std::string field = key.substr(dot + 1);
    if (field != "FreqMHz" && field != "Wide" && field != "OnOff") {
        return std::nullopt;
    }
    const std::string number = key.substr(prefix.size(), dot - prefix.size());
    const bool digits = !number.empty() && number.size() <= 2 &&
                        number.find_first_not_of("0123456789") == std::string::npos;
    const int n = digits ? std::stoi(number) : 0;
    if (n < 1 || n > kWeatherChannels) {
        throw SetRefused{"channel number outside 1..32"};
    }
    if (field == "FreqMHz") {
        const EditOutcome outcome =
            SetWeatherChannel(ctx.doc, n, WeatherField::Frequency, TypedIntoNumberBox(value));
        Take(outcome);
        return SetOutcome{ShownRow(ctx.doc, n, lang), StoredRow(rd, n), outcome.shown};
    }
    const WxChRec& weather = rd.weather(n);
    if (field == "Wide") {
        Take(SetWeatherChannel(ctx.doc, n, WeatherField::Bandwidth, value));
        return SetOutcome{ShownRow(ctx.doc, n, lang), Stored("Wide", weather.Wide)};
    }
    Take(SetWeatherChannel(ctx.doc, n, WeatherField::OnOff, value));
    return SetOutcome{WeatherOnOffList(lang)[static_cast<std::size_t>(weather.OnOff)],
                      Stored("OnOff", weather.OnOff)};
}

}  // namespace

const SetKeyFamily kOptionKeys{
    ApplyOptionKey,
    "  Opt.ShowSqlLevel, Opt.ShowVolLevel, Opt.ShowMicLevel, Opt.ExtensionBand,\n"
    "  Opt.BeepTone, Opt.Asq, Opt.ShowVswr, Opt.SwrProtect    on or off\n"
    "  Opt.MonValue          an entry of the MON list: 1..32\n"
    "  Opt.WxSqlLevel        an entry of its list: 1..9\n"
    "  Opt.TotIndex          an entry of the TOT list: Off, 30s ... 600s\n"
    "  Opt.PubBusy, Opt.PubHiCut    OFF or ON\n"
    "  Opt.PubRoger          OFF or the number of a valid sequence\n"
    "  Opt.SwrThreshold      the text typed into its box: clamped to 1.2..20,\n"
    "                        20.0 when it is no number\n"
    "  Opt.BattVoltMin, Opt.BattVoltMax    the text typed into that box: clamped to\n"
    "                        9..17, 9.0 when it is no number; Min and Max are\n"
    "                        exchanged when Max is below Min\n"
    "  List entries may be given in English or Chinese. A text box keeps only what\n"
    "  it takes from the keyboard: digits and \".\".\n"};
const SetKeyFamily kWeatherKeys{
    ApplyWeatherKey,
    "  WxCh.N.FreqMHz        (N = 1..32) the text typed into row N's frequency\n"
    "                        cell: clamped to 150..170 MHz, moved down onto the\n"
    "                        5 kHz raster unless on the 5 or 6.25 kHz raster; a new\n"
    "                        channel starts OFF and Wide, an empty text deletes it;\n"
    "                        then the current channel is refreshed\n"
    "  WxCh.N.Wide           Narrow or Wide\n"
    "  WxCh.N.OnOff          OFF or ON\n"
    "  Opt.CurWxCh           the number of a weather channel in use\n"};

}  // namespace halvoric::cli
