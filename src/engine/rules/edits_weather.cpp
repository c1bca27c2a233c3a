// The weather channel edits of edits.h.

#include <algorithm>

#include "engine/rules/edit_journal.h"
#include "engine/rules/edits.h"
#include "engine/rules/weather_rules.h"
#include "engine/text/texts_edits.h"

namespace halvoric {

namespace {

// "Weather Channel 2 frequency": the grid's column after the window and the channel.
std::string WeatherStep(int n, WeatherField field, int lang) {
    const TextEntry& column = field == WeatherField::Frequency ? texts::TxtWeather_GridCol1
                              : field == WeatherField::OnOff   ? texts::TxtWeather_GridCol2
                                                               : texts::TxtWeather_GridCol3;
    return StepName(column.str(lang), texts::TxtWeather_Caption.str(lang) + " " + std::to_string(n),
                    lang);
}

}  // namespace

EditOutcome SetWeatherChannel(Document& doc, int n, WeatherField field, const std::string& text) {
    RadioDataRec& rd = doc.RadioData;
    const int lang = doc.LangIdx;
    EditOutcome out;
    if (n < 1 || n > kWeatherChannels) {
        out.refusal = FillArgs(texts::TxtNotWeatherChannel(lang), {std::to_string(n)});
        return out;
    }
    const RadioDataRec before = rd;
    WxChRec& weather = rd.weather(n);
    if (field == WeatherField::Frequency) {
        CommitWeatherFrequency(rd, n, text, ShownCurrentWeatherChannel(rd));
        out.shown = weather.Used == 1 ? FormatWeatherFrequency(weather.FreqMHz) : std::string();
    } else {
        const ListOfLanguage list =
            field == WeatherField::Bandwidth ? WeatherBandwidthList : WeatherOnOffList;
        const auto position = PickListEntry(list, lang, text);
        if (!position) {
            out.refusal = NotInListReason(list, lang, text);
            return out;
        }
        (field == WeatherField::Bandwidth ? weather.Wide : weather.OnOff) =
            static_cast<int16_t>(*position);
    }
    out.changed = !(rd == before);
    out.step = WeatherStep(n, field, lang);
    out.joinsSameStep = true;
    return out;
}

EditOutcome SetCurrentWeatherChannel(Document& doc, const std::string& text) {
    RadioDataRec& rd = doc.RadioData;
    EditOutcome out;
    const std::vector<std::string> list = WeatherChannelList(rd);
    if (std::find(list.begin(), list.end(), text) == list.end()) {
        out.refusal = FillArgs(texts::TxtNotWeatherChannel(doc.LangIdx), {text});
        return out;
    }
    const int16_t before = rd.Opt.CurWxCh;
    PickCurrentWeatherChannel(rd, text);
    out.changed = rd.Opt.CurWxCh != before;
    out.step = StepName(texts::TxtWeather_CurrentStep.str(doc.LangIdx), {}, doc.LangIdx);
    out.joinsSameStep = true;
    return out;
}

}  // namespace halvoric
