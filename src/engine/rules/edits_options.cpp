// The option edits of edits.h: the optional features window's controls by
// the fields they edit.

#include <algorithm>

#include "engine/rules/channel_values.h"
#include "engine/rules/edit_journal.h"
#include "engine/rules/edits.h"
#include "engine/rules/options_rules.h"
#include "engine/text/texts_edits.h"

namespace halvoric {

namespace {

std::optional<int> SwitchValue(const std::string& text) {
    if (text == "on" || text == "off") {
        return text == "on" ? 1 : 0;
    }
    return PickListEntry(OffOnList, kEnglish, text);
}

}  // namespace

const std::vector<OptionInfo>& OptionTable() {
    using F = OptionField;
    using C = OptionControl;
    static const std::vector<OptionInfo> table{
        {F::ShowSqlLevel, "ShowSqlLevel", C::Switch, optionId::kShowSqlLevel,
         &OptionRec::ShowSqlLevel, &texts::TxtOptions_ShowSqlLevel},
        {F::ShowVolLevel, "ShowVolLevel", C::Switch, optionId::kShowVolLevel,
         &OptionRec::ShowVolLevel, &texts::TxtOptions_ShowVolLevel},
        {F::ShowMicLevel, "ShowMicLevel", C::Switch, optionId::kShowMicLevel,
         &OptionRec::ShowMicLevel, &texts::TxtOptions_ShowMicLevel},
        {F::ExtensionBand, "ExtensionBand", C::Switch, optionId::kExtensionBand,
         &OptionRec::ExtensionBand, &texts::TxtOptions_ExtensionBand},
        {F::BeepTone, "BeepTone", C::Switch, optionId::kBeepTone, &OptionRec::BeepTone,
         &texts::TxtOptions_BeepTone},
        {F::Asq, "Asq", C::Switch, optionId::kAsq, &OptionRec::Asq, &texts::TxtOptions_Asq},
        {F::ShowVswr, "ShowVswr", C::Switch, optionId::kShowVswr, &OptionRec::ShowVswr,
         &texts::TxtOptions_ShowSwrOnTransmit},
        {F::SwrProtect, "SwrProtect", C::Switch, optionId::kSwrProtect, &OptionRec::SwrProtect,
         &texts::TxtOptions_SwrProtect},
        {F::Monitor, "MonValue", C::List, optionId::kMon, &OptionRec::MonValue,
         &texts::TxtOptions_MonitorLevel},
        {F::WeatherSquelch, "WxSqlLevel", C::List, optionId::kWeatherSquelch,
         &OptionRec::WxSqlLevel, &texts::TxtOptions_WeatherSquelch},
        {F::TimeOutTimer, "TotIndex", C::List, optionId::kTot, &OptionRec::TotIndex,
         &texts::TxtOptions_TimeOutTimer},
        {F::PublicBusy, "PubBusy", C::List, optionId::kPubBusy, &OptionRec::PubBusy,
         &texts::TxtOptions_PublicBusy, &texts::TxtOptions_PublicGroup},
        {F::PublicHiCut, "PubHiCut", C::List, optionId::kPubHiCut, &OptionRec::PubHiCut,
         &texts::TxtOptions_PublicHiCut, &texts::TxtOptions_PublicGroup},
        {F::PublicRoger, "PubRoger", C::List, optionId::kPubRoger, &OptionRec::PubRoger,
         &texts::TxtOptions_PublicRoger, &texts::TxtOptions_PublicGroup},
        {F::SwrThreshold, "SwrThreshold", C::Box, 0, &OptionRec::SwrThreshold,
         &texts::TxtOptions_SwrMax, &texts::TxtOptions_SwrProtect},
        {F::BattVoltMin, "BattVoltMin", C::Box, 0, &OptionRec::BattVoltMin,
         &texts::TxtOptions_BatteryMin, &texts::TxtOptions_BatteryGroup},
        {F::BattVoltMax, "BattVoltMax", C::Box, 0, &OptionRec::BattVoltMax,
         &texts::TxtOptions_BatteryMax, &texts::TxtOptions_BatteryGroup},
    };
    return table;
}

const OptionInfo& InfoOf(OptionField field) {
    const auto& table = OptionTable();
    return *std::find_if(table.begin(), table.end(),
                         [field](const OptionInfo& info) { return info.field == field; });
}

ListOfLanguage OptionList(const Document& doc, OptionField field) {
    switch (field) {
        case OptionField::Monitor:
            return [](int) { return MonList(); };
        case OptionField::WeatherSquelch:
            return [](int) { return WeatherSquelchList(); };
        case OptionField::TimeOutTimer:
            return TotList;
        case OptionField::PublicRoger:
            return [&doc](int lang) { return RogerList(doc, lang); };
        default:
            return OffOnList;
    }
}

bool OptionShownOn(const OptionRec& opt, OptionField field) {
    return ShownChecked(opt, InfoOf(field).id);
}

int OptionShownPosition(const OptionRec& opt, OptionField field,
                        const std::vector<std::string>& list) {
    return ShownListPosition(opt, InfoOf(field).id, list);
}

std::string OptionStoredText(const OptionRec& opt, OptionField field) {
    return StoredOptionText(opt, InfoOf(field).id);
}

EditOutcome SetOption(Document& doc, OptionField field, const std::string& text) {
    const OptionInfo& info = InfoOf(field);
    const int lang = doc.LangIdx;
    OptionRec& opt = doc.RadioData.Opt;
    const OptionRec before = opt;
    EditOutcome out;
    switch (info.control) {
        case OptionControl::Switch: {
            const auto value = SwitchValue(text);
            if (!value) {
                return Refusal(texts::TxtExpectsOnOff.str(lang));
            }
            StoreOption(opt, info.id, *value, text);
            break;
        }
        case OptionControl::List: {
            const ListOfLanguage list = OptionList(doc, field);
            const auto position = PickListEntry(list, lang, text);
            if (!position) {
                return Refusal(NotInListReason(list, lang, text));
            }
            StoreOption(opt, info.id, *position, list(lang)[static_cast<std::size_t>(*position)]);
            break;
        }
        case OptionControl::Box:
            if (field == OptionField::SwrThreshold) {
                out.shown = LeaveSwrBox(opt, text);
            } else {
                const int box = field == OptionField::BattVoltMin ? 1 : 2;
                VoltBoxes boxes{TenthsText(opt.BattVoltMin), TenthsText(opt.BattVoltMax)};
                (box == 1 ? boxes.min : boxes.max) = text;
                boxes = LeaveVoltBox(opt, box, boxes);
                out.shown = box == 1 ? boxes.min : boxes.max;
            }
            break;
    }
    out.changed = !(opt == before);
    out.step = StepName(info.caption->str(lang),
                        info.place != nullptr ? info.place->str(lang) : std::string(), lang);
    out.joinsSameStep = true;
    return out;
}

}  // namespace halvoric
