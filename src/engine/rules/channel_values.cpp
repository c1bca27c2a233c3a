#include "engine/rules/channel_values.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/document/helpers.h"
#include "engine/document/model.h"
#include "engine/rules/roger_rules.h"
#include "engine/text/texts.h"

namespace halvoric {

namespace {

constexpr double kFallbackLowMHz = 100.0;
constexpr double kFallbackHighMHz = 500.0;
constexpr int64_t kStepHz = 5000;

bool isBlank(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
}

// Shortest text that reads back as the same double ("25.615", not "25.6150").
std::string shortestText(double v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// Rounds a digit string (no sign) with a "." to `places` decimals, half away from zero.
std::string roundDecimal(const std::string& digits, int places) {
    const auto point = digits.find('.');
    std::string whole = point == std::string::npos ? digits : digits.substr(0, point);
    std::string frac = point == std::string::npos ? std::string() : digits.substr(point + 1);
    if (whole.empty()) {
        whole = "0";
    }
    const bool roundUp = frac.size() > static_cast<std::size_t>(places) &&
                         frac[static_cast<std::size_t>(places)] >= '5';
    frac.resize(static_cast<std::size_t>(places), '0');
    std::string all = whole + frac;
    if (roundUp) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') {
            all[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            all.insert(all.begin(), '1');
        } else {
            ++all[static_cast<std::size_t>(i)];
        }
    }
    const std::size_t wholeLen = all.size() - static_cast<std::size_t>(places);
    std::size_t firstNonZero = all.find_first_not_of('0');
    if (firstNonZero == std::string::npos || firstNonZero >= wholeLen) {
        firstNonZero = wholeLen - 1;
    }
    return all.substr(firstNonZero, wholeLen - firstNonZero) + "." + all.substr(wholeLen);
}

// Ties to even, as the hertz rounding of the step grid wants.
int64_t toHz(double mhz) {
    return static_cast<int64_t>(std::nearbyint(mhz * 1000000.0));
}

std::string groupLetterOf(int n) {
    return std::string(1, static_cast<char>('A' + n - 1));
}

// The limits a range text ("25.6150 - 30.1050 MHz") gives.
BandLimits limitsOfRange(const std::string& range) {
    const auto dash = range.find(" - ");
    if (dash == std::string::npos) {
        return {kFallbackLowMHz, kFallbackHighMHz};
    }
    const std::size_t upperStart = dash + 3;
    const auto unit = range.find(" MHz", upperStart);
    const std::string lower = range.substr(0, dash);
    const std::string upper = unit == std::string::npos
                                  ? range.substr(upperStart)
                                  : range.substr(upperStart, unit - upperStart);
    return {ParseNumber(lower).value_or(kFallbackLowMHz),
            ParseNumber(upper).value_or(kFallbackHighMHz)};
}

}  // namespace

std::string FormatFixed(double v, int places) {
    if (!std::isfinite(v)) {
        v = 0.0;
    }
    // Round the shortest decimal form, so 27.12345 gives 27.1235 although its binary
    // value lies a hair below the half.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed);
    const std::string text = roundDecimal(std::string(buf, res.ptr), places);
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    return (v < 0 && !zero) ? "-" + text : text;
}

std::string FormatFreq(double mhz) {
    return FormatFixed(mhz, 4);
}

std::string FreqToStored(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    std::string s = text;
    auto point = s.find('.');
    if (point == std::string::npos) {
        return s;
    }
    while (point < 2) {
        s.insert(s.begin(), '0');
        ++point;
    }
    return s.substr(0, 2) + s.substr(point + 1);
}

namespace {

// The MHz of a stored field; nullopt when it is blank, erased or no number.
std::optional<double> storedMHz(const std::string& stored) {
    if (isBlank(stored) || stored == "FFFFFFFF" || !IsNumeric(stored)) {
        return std::nullopt;
    }
    const std::string head = stored.substr(0, 2);
    const std::string rest = stored.size() > 2 ? stored.substr(2) : std::string();
    return ParseNumber(head + "." + rest);
}

bool isNoNumber(const std::string& stored) {
    return !isBlank(stored) && stored != "FFFFFFFF" && !storedMHz(stored);
}

}  // namespace

std::string FreqFromStored(const Document& doc, const std::string& stored) {
    if (isBlank(stored) || stored == "FFFFFFFF") {
        return {};
    }
    const std::optional<double> value = storedMHz(stored);
    return value ? FormatFreq(*value) : shortestText(doc.FreqLowMHz);
}

bool HoldsFrequencyThatIsNoNumber(const Document& doc) {
    for (int band = 0; band < kBands; ++band) {
        const ChannelRec& emergency = doc.RadioData.EmgCh[static_cast<std::size_t>(band)];
        if (emergency.ChValid >= 1 && isNoNumber(emergency.RxFreq.str())) {
            return true;
        }
        for (int group = 1; group <= kGroups; ++group) {
            for (int slot = 1; slot <= doc.ChCount(band, group); ++slot) {
                if (isNoNumber(doc.ChannelData(band, slot, group).RxFreq.str())) {
                    return true;
                }
            }
        }
    }
    return false;
}

void ParseFreqRange(Document& doc) {
    const BandLimits limits = limitsOfRange(doc.FreqRangeText);
    doc.FreqLowMHz = limits.lowMHz;
    doc.FreqHighMHz = limits.highMHz;
}

void SetBandRange(Document& doc, int band) {
    doc.FreqRangeText = std::string(band == 0 ? kCbRangeText : kHfRangeText);
    ParseFreqRange(doc);
}

double RoundToStep(const Document& doc, double mhz) {
    return RoundToStep(BandLimits{doc.FreqLowMHz, doc.FreqHighMHz}, mhz);
}

BandLimits LimitsOf(int band) {
    return limitsOfRange(std::string(band == 0 ? kCbRangeText : kHfRangeText));
}

const char* BandName(int band) {
    return band == 0 ? "CB" : "HF";
}

double RoundToStep(const BandLimits& band, double mhz) {
    if (!std::isfinite(mhz)) {
        return 0.0;
    }
    // 64-bit keeps frequencies far outside the band from overflowing; inside the band
    // the results are those of 32-bit hertz.
    const int64_t low = toHz(band.lowMHz);
    const int64_t hz = toHz(mhz);
    const int64_t r = (hz - low) % kStepHz;
    int64_t result = hz;
    if (r != 0) {
        result = r <= kStepHz / 2 ? hz - r : hz - r + kStepHz;
    }
    return static_cast<double>(result) / 1000000.0;
}

double CheckFreqRange(const Document& doc, double mhz) {
    if (!std::isfinite(mhz) || mhz < doc.FreqLowMHz || mhz > doc.FreqHighMHz) {
        return 0.0;
    }
    return RoundToStep(doc, mhz);
}

std::string ValidateFreqText(const Document& doc, const std::string& text) {
    double v = 0.0;
    if (const auto number = ParseNumber(text)) {
        v = CheckFreqRange(doc, *number);
    }
    const std::string shown = FormatFreq(v);
    return ParseNumber(shown).value_or(0.0) == 0.0 ? std::string() : shown;
}

std::string GroupLetter(int n) {
    if (n == kEmergencyGroup) {
        return "EMG";
    }
    return (n >= 2 && n <= kGroups) ? groupLetterOf(n) : "A";
}

int GroupNumber(const std::string& text) {
    if (text == "EMG") {
        return kEmergencyGroup;
    }
    for (int n = 1; n <= kGroups; ++n) {
        if (text == groupLetterOf(n)) {
            return n;
        }
    }
    return 0;
}

std::string ChannelNumberText(int n) {
    return std::to_string(n);
}

int16_t ChannelNumberOf(const std::string& text) {
    const auto value = ParseNumber(TrimAtNul(text));
    if (!value) {
        return 0;
    }
    const double rounded = std::nearbyint(*value);
    // A number beyond 16 bits names no channel.
    if (rounded < std::numeric_limits<int16_t>::min() ||
        rounded > std::numeric_limits<int16_t>::max()) {
        return 0;
    }
    return static_cast<int16_t>(rounded);
}

std::vector<std::string> OffOnList(int lang) {
    return {texts::TxtOff.str(lang), texts::TxtOn.str(lang)};
}

std::string StoredListEntry(const std::string& value, int lang) {
    std::string text = texts::TxtStoredEntry.str(lang);
    text.replace(text.find("%1"), 2, value);
    return text;
}

std::string EntryOrNumber(const std::vector<std::string>& list, int value) {
    if (value >= 0 && value < static_cast<int>(list.size())) {
        return list[static_cast<std::size_t>(value)];
    }
    return std::to_string(value);
}

ShownChannel ShowChannel(const Document& doc, const ChannelRec& rec, int lang) {
    const auto offOn = OffOnList(lang);
    return {FreqFromStored(doc, rec.RxFreq.str()),
            EntryOrNumber(ToneSquelchList(), rec.Tsq),
            EntryOrNumber(RepeaterList(lang), rec.Rep),
            EntryOrNumber(offOn, rec.Public),
            EntryOrNumber(offOn, rec.Busy),
            EntryOrNumber(offOn, rec.HiCut),
            rec.RogerTone == 0 ? offOn[0] : std::to_string(rec.RogerTone)};
}

std::vector<std::string> RepeaterList(int lang) {
    return {texts::TxtOff.str(lang), "+", "-"};
}

const std::vector<std::string>& ToneSquelchList() {
    static const std::vector<std::string> list{
        "Off",   "67.0",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
        "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
        "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "162.2", "167.9", "173.8", "179.9",
        "186.2", "192.8", "203.5", "210.7", "218.1", "225.7", "233.6", "241.8", "250.3", "D023N",
        "D025N", "D026N", "D031N", "D032N", "D036N", "D043N", "D047N", "D051N", "D053N", "D054N",
        "D065N", "D071N", "D072N", "D073N", "D074N", "D114N", "D115N", "D116N", "D122N", "D125N",
        "D131N", "D132N", "D134N", "D143N", "D145N", "D152N", "D155N", "D156N", "D162N", "D165N",
        "D172N", "D174N", "D205N", "D212N", "D223N", "D225N", "D226N", "D243N", "D244N", "D245N",
        "D246N", "D251N", "D252N", "D255N", "D261N", "D263N", "D265N", "D266N", "D271N", "D274N",
        "D306N", "D311N", "D315N", "D325N", "D331N", "D332N", "D343N", "D346N", "D351N", "D356N",
        "D364N", "D365N", "D371N", "D411N", "D412N", "D413N", "D423N", "D431N", "D432N", "D445N",
        "D446N", "D452N", "D454N", "D455N", "D462N", "D464N", "D465N", "D466N", "D503N", "D506N",
        "D516N", "D523N", "D526N", "D532N", "D546N", "D565N", "D606N", "D612N", "D624N", "D627N",
        "D631N", "D632N", "D654N", "D662N", "D664N", "D703N", "D712N", "D723N", "D731N", "D732N",
        "D734N", "D743N", "D754N"};
    return list;
}

std::vector<std::string> GroupList() {
    std::vector<std::string> list;
    for (int n = 1; n <= kGroups; ++n) {
        list.push_back(groupLetterOf(n));
    }
    list.push_back("EMG");
    return list;
}

std::vector<std::string> BandList() {
    return {"CB -- " + std::string(kCbRangeText), "HF -- " + std::string(kHfRangeText)};
}

std::vector<std::string> RogerList(const Document& doc, int lang) {
    std::vector<std::string> list{texts::TxtOff.str(lang)};
    for (int n = 1; n <= kToneSeqs; ++n) {
        if (ValidSequenceOrZero(doc, n) > 0) {
            list.push_back(std::to_string(n));
        }
    }
    return list;
}

}  // namespace halvoric
