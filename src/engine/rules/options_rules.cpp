#include "engine/rules/options_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/document/helpers.h"
#include "engine/rules/channel_values.h"
#include "engine/text/texts.h"

namespace halvoric {

namespace {

std::vector<std::string> numbersUpTo(int last) {
    std::vector<std::string> list;
    for (int n = 1; n <= last; ++n) {
        list.push_back(std::to_string(n));
    }
    return list;
}

// The clamped text of a box, or its fallback when the text is no number.
std::string clampedText(const std::string& typed, double low, double high, const char* fallback) {
    const auto value = ParseNumber(typed);
    if (!value) {
        return fallback;
    }
    return FormatFixed(std::clamp(*value, low, high), 1);
}

}  // namespace

std::vector<std::string> MonList() {
    return numbersUpTo(32);
}

std::vector<std::string> WeatherSquelchList() {
    return numbersUpTo(9);
}

std::vector<std::string> TotList(int lang) {
    std::vector<std::string> list{texts::TxtOptions_TotOff.str(lang)};
    for (int n = 1; n <= 20; ++n) {
        list.push_back(std::to_string(n * 30) + "s");
    }
    return list;
}

int16_t OptionRec::*CheckMember(int id) {
    switch (id) {
        case optionId::kSwrProtect:
            return &OptionRec::SwrProtect;
        case optionId::kShowSqlLevel:
            return &OptionRec::ShowSqlLevel;
        case optionId::kShowVolLevel:
            return &OptionRec::ShowVolLevel;
        case optionId::kShowMicLevel:
            return &OptionRec::ShowMicLevel;
        case optionId::kExtensionBand:
            return &OptionRec::ExtensionBand;
        case optionId::kWeatherSignalHold:
            return &OptionRec::TvSignalHold;
        case optionId::kBeepTone:
            return &OptionRec::BeepTone;
        case optionId::kAsq:
            return &OptionRec::Asq;
        case optionId::kShowVswr:
            return &OptionRec::ShowVswr;
        default:
            return nullptr;
    }
}

bool ShownChecked(const OptionRec& opt, int id) {
    const auto member = CheckMember(id);
    if (member == nullptr) {
        return false;
    }
    const int16_t fallback = id == optionId::kSwrProtect ? 1 : 0;
    return CheckValue(opt.*member, fallback) == 1;
}

namespace {

// The field a list edits by its position, or nullptr.
int16_t OptionRec::*PositionMember(int id) {
    switch (id) {
        case optionId::kTot:
            return &OptionRec::TotIndex;
        case optionId::kPublic:
            return &OptionRec::PublicOnOff;
        case optionId::kPubBusy:
            return &OptionRec::PubBusy;
        case optionId::kPubHiCut:
            return &OptionRec::PubHiCut;
        default:
            return nullptr;
    }
}

// The field a list edits by the number its entry shows, or nullptr.
int16_t OptionRec::*NumberMember(int id) {
    switch (id) {
        case optionId::kMon:
            return &OptionRec::MonValue;
        case optionId::kWeatherSquelch:
            return &OptionRec::WxSqlLevel;
        case optionId::kPubRoger:
            return &OptionRec::PubRoger;
        default:
            return nullptr;
    }
}

}  // namespace

int ShownListPosition(const OptionRec& opt, int id, const std::vector<std::string>& list) {
    if (const auto member = PositionMember(id)) {
        const int position = opt.*member;
        return position >= 0 && position < static_cast<int>(list.size()) ? position : -1;
    }
    if (const auto member = NumberMember(id)) {
        // The roger list's first entry is "OFF": no roger beep.
        if (id == optionId::kPubRoger && opt.PubRoger == 0) {
            return list.empty() ? -1 : 0;
        }
        const auto found = std::find(list.begin(), list.end(), std::to_string(opt.*member));
        return found == list.end() ? -1 : static_cast<int>(found - list.begin());
    }
    return -1;
}

std::string StoredOptionText(const OptionRec& opt, int id) {
    if (id == optionId::kTot) {
        return std::to_string(opt.TotIndex * 30) + "s";
    }
    if (const auto member = PositionMember(id)) {
        return std::to_string(opt.*member);
    }
    if (const auto member = NumberMember(id)) {
        return std::to_string(opt.*member);
    }
    return {};
}

void StoreOption(OptionRec& opt, int id, int position, const std::string& text) {
    const auto pos = static_cast<int16_t>(position);
    switch (id) {
        case optionId::kMon:
            opt.MonValue = IntOrDefault(text, opt.MonValue);
            return;
        case optionId::kWeatherSquelch:
            opt.WxSqlLevel = IntOrDefault(text, opt.WxSqlLevel);
            return;
        case optionId::kTot:
            opt.TotIndex = pos;
            return;
        case optionId::kPublic:
            opt.PublicOnOff = pos;
            return;
        case optionId::kPubBusy:
            opt.PubBusy = pos;
            return;
        case optionId::kPubHiCut:
            opt.PubHiCut = pos;
            return;
        case optionId::kPubRoger:
            opt.PubRoger = IntOrDefault(text, 0);
            return;
        default:
            break;
    }
    if (const auto member = CheckMember(id)) {
        opt.*member = pos;
    }
}

std::string TenthsText(int16_t tenths) {
    return FormatFixed(tenths / 10.0, 1);
}

int16_t TenthsOf(const std::string& shown) {
    // nearbyint under the default rounding mode sends halves to the even neighbour.
    const double tenths = std::nearbyint(ParseNumber(shown).value_or(0.0) * 10.0);
    return static_cast<int16_t>(std::clamp(tenths, -32768.0, 32767.0));
}

std::string LeaveSwrBox(OptionRec& opt, const std::string& typed) {
    const std::string shown = clampedText(typed, kSwrThresholdLow, kSwrThresholdHigh, "20.0");
    opt.SwrThreshold = TenthsOf(shown);
    return shown;
}

VoltBoxes LeaveVoltBox(OptionRec& opt, int box, VoltBoxes boxes) {
    std::string& left = box == 2 ? boxes.max : boxes.min;
    left = clampedText(left, kBattVoltLow, kBattVoltHigh, "9.0");
    if (ParseNumber(boxes.max).value_or(0.0) < ParseNumber(boxes.min).value_or(0.0)) {
        std::swap(boxes.min, boxes.max);
    }
    opt.BattVoltMin = TenthsOf(boxes.min);
    opt.BattVoltMax = TenthsOf(boxes.max);
    return boxes;
}

}  // namespace halvoric
