#include "engine/rules/channel_plans.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/document/csv.h"
#include "engine/document/helpers.h"
#include "engine/rules/channel_values.h"
#include "engine/text/texts_edits.h"
#include "engine/text/texts_plans.h"

namespace halvoric {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPlanHeader = "Channel,MHz,REP,TSQ";
constexpr int kStepHz = 5000;

bool SameText(const std::string& a, const std::string& b) {
    return Lower(a) == Lower(b);
}

// "OFF", "+" or "-" from what a plan file may write (OFF in either
// language, a typographic minus); nullopt when it is none of them.
std::optional<std::string> RepEntry(const std::string& value) {
    if (value.empty()) {
        return std::string();
    }
    for (int lang : {kEnglish, kChinese}) {
        if (SameText(value, texts::TxtOff.str(lang))) {
            return std::string("OFF");
        }
    }
    if (value == "+" || value == "-") {
        return value;
    }
    if (value == "\xE2\x88\x92") {  // U+2212
        return std::string("-");
    }
    return std::nullopt;
}

// An entry of the tone squelch list; "67" reads as "67.0".
std::optional<std::string> TsqEntry(const std::string& value) {
    if (value.empty()) {
        return std::string();
    }
    const auto& list = ToneSquelchList();
    for (const std::string& entry : list) {
        if (SameText(value, entry)) {
            return entry;
        }
    }
    for (int lang : {kEnglish, kChinese}) {
        if (SameText(value, texts::TxtOff.str(lang))) {
            return list.front();
        }
    }
    const auto number = ParseNumber(value);
    for (const std::string& entry : list) {
        if (number && ParseNumber(entry) == number) {
            return entry;
        }
    }
    return std::nullopt;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

long long LimitHz(double mhz) {
    return std::llround(mhz * 1e6);
}

bool InBand(int band, long long hz) {
    const BandLimits limits = LimitsOf(band);
    return hz >= LimitHz(limits.lowMHz) && hz <= LimitHz(limits.highMHz);
}

}  // namespace

std::optional<std::size_t> ChannelPlan::find(const std::string& label) const {
    const std::string wanted = Trim(label);
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (SameText(channels[i].label, wanted)) {
            return i;
        }
    }
    return std::nullopt;
}

const ChannelPlan* PlanLibrary::find(const std::string& name) const {
    for (const ChannelPlan& plan : plans) {
        if (SameText(plan.name, Trim(name))) {
            return &plan;
        }
    }
    return nullptr;
}

std::optional<long long> ParseHz(const std::string& mhz) {
    const std::string text = Trim(mhz);
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    const auto digits = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || whole.size() > 4 || !digits(whole) || !digits(fraction)) {
        return std::nullopt;
    }
    // Hertz are the finest a plan gives; zeros beyond them change nothing.
    while (fraction.size() > 6 && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (fraction.size() > 6) {
        return std::nullopt;
    }
    fraction.resize(6, '0');
    const long long hz = std::stoll(whole) * 1000000 + std::stoll(fraction);
    return hz > 0 ? std::optional<long long>(hz) : std::nullopt;
}

namespace {

// A line above the column header: one of the plan's keys, or the header
// itself (true). why tells what is wrong with the line, if anything.
bool ReadPlanKeyLine(const std::string& line, ChannelPlan& plan, int lang, std::string& why) {
    const auto colon = line.find(':');
    const std::string key = Lower(Trim(line.substr(0, colon)));
    const std::string value = colon == std::string::npos ? "" : Trim(line.substr(colon + 1));
    if (colon != std::string::npos && key == "name") {
        plan.name = value;
    } else if (colon != std::string::npos && key == "description") {
        plan.description = value;
    } else if (colon != std::string::npos && key == "source") {
        plan.source = value;
    } else if (Lower(TrimmedCsvFields(line).front()) == "channel") {
        std::vector<std::string> fields = TrimmedCsvFields(line);
        std::vector<std::string> expected = TrimmedCsvFields(kPlanHeader);
        const auto lower = [](std::vector<std::string>& v) {
            for (std::string& f : v) {
                f = Lower(f);
            }
        };
        lower(fields);
        lower(expected);
        if (fields != expected) {
            why = FillArgs(texts::TxtPlanHeader(lang), {kPlanHeader});
        }
        return true;
    } else {
        why = FillArgs(texts::TxtPlanUnknownLine(lang), {line});
    }
    return false;
}

// One channel row; nothing, and why, when it is refused.
std::optional<PlanChannel> ReadPlanRow(const std::string& line, int lang, std::string& why) {
    const std::vector<std::string> fields = TrimmedCsvFields(line);
    if (fields.size() < 2 || fields.size() > 4 || fields[0].empty()) {
        why = texts::TxtPlanRowFields.str(lang);
        return std::nullopt;
    }
    PlanChannel channel;
    channel.label = fields[0];
    channel.mhz = fields[1];
    const auto hz = ParseHz(fields[1]);
    if (!hz) {
        why = FillArgs(texts::TxtPlanBadFreq(lang), {fields[1]});
        return std::nullopt;
    }
    channel.hz = *hz;
    const std::string repText = fields.size() > 2 ? fields[2] : "";
    const std::string tsqText = fields.size() > 3 ? fields[3] : "";
    const auto rep = RepEntry(repText);
    if (!rep) {
        why = FillArgs(texts::TxtNotInList(lang), {repText, "OFF, +, -"});
        return std::nullopt;
    }
    const auto tsq = TsqEntry(tsqText);
    if (!tsq) {
        const auto& list = ToneSquelchList();
        why = FillArgs(texts::TxtNotInList(lang),
                       {tsqText, list.front() + ", " + list[1] + " ... " + list.back()});
        return std::nullopt;
    }
    channel.rep = *rep;
    channel.tsq = *tsq;
    return channel;
}

}  // namespace

std::optional<ChannelPlan> ReadPlan(const std::string& text, const std::string& file, int lang,
                                    std::vector<PlanProblem>& problems) {
    ChannelPlan plan;
    plan.file = file;
    bool header = false;
    int lineNo = 0;
    std::istringstream lines(text);
    std::string raw;
    const auto problem = [&](std::string reason) {
        problems.push_back({file, lineNo, std::move(reason)});
    };
    while (std::getline(lines, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        if (lineNo == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) {
            raw.erase(0, 3);
        }
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::string why;
        if (!header) {
            header = ReadPlanKeyLine(line, plan, lang, why);
        } else if (auto channel = ReadPlanRow(line, lang, why)) {
            if (plan.find(channel->label)) {
                why = FillArgs(texts::TxtPlanLabelTwice(lang), {channel->label});
            } else {
                plan.channels.push_back(std::move(*channel));
            }
        }
        if (!why.empty()) {
            problem(std::move(why));
        }
    }
    lineNo = 0;
    if (plan.name.empty()) {
        problem(texts::TxtPlanNoName.str(lang));
        return std::nullopt;
    }
    if (plan.channels.empty()) {
        problem(texts::TxtPlanNoChannels.str(lang));
        return std::nullopt;
    }
    return plan;
}

PlanLibrary LoadPlans(const std::vector<std::string>& folders, int lang) {
    PlanLibrary library;
    for (const std::string& folder : folders) {
        std::error_code error;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            if (entry.path().extension() == ".plan" && entry.is_regular_file(error)) {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& path : files) {
            auto plan = ReadPlan(ReadText(path), path.string(), lang, library.problems);
            if (!plan) {
                continue;
            }
            auto same =
                std::find_if(library.plans.begin(), library.plans.end(),
                             [&](const ChannelPlan& p) { return SameText(p.name, plan->name); });
            if (same == library.plans.end()) {
                library.plans.push_back(std::move(*plan));
                continue;
            }
            library.problems.push_back(
                {plan->file, 0, FillArgs(texts::TxtPlanReplaces(lang), {same->name, same->file})});
            *same = std::move(*plan);
        }
    }
    return library;
}

std::vector<int> PlanBands(const ChannelPlan& plan) {
    std::vector<int> bands;
    for (int band = 0; band < kBands; ++band) {
        if (std::all_of(plan.channels.begin(), plan.channels.end(),
                        [band](const PlanChannel& c) { return InBand(band, c.hz); })) {
            bands.push_back(band);
        }
    }
    return bands;
}

std::string PlanBandsText(const ChannelPlan& plan) {
    std::string text;
    for (int band : PlanBands(plan)) {
        text += (text.empty() ? "" : " ") + std::string(BandName(band));
    }
    return text;
}

std::optional<std::string> PlanNotProgrammable(const ChannelPlan& plan, int lang) {
    for (const PlanChannel& c : plan.channels) {
        if (c.hz % kStepHz != 0) {
            return FillArgs(texts::TxtPlanOffStep(lang), {c.label, c.mhz});
        }
        if (!InBand(0, c.hz) && !InBand(1, c.hz)) {
            return FillArgs(texts::TxtPlanOutsideBands(lang), {c.label, c.mhz});
        }
    }
    return std::nullopt;
}

std::string PlanLabelOf(const ChannelPlan& plan, const std::string& storedFreq) {
    const std::string stored = Trim(storedFreq);
    if (stored.size() < 3 || stored == "FFFFFFFF") {
        return {};
    }
    const auto hz = ParseHz(stored.substr(0, 2) + "." + stored.substr(2));
    if (!hz) {
        return {};
    }
    for (const PlanChannel& c : plan.channels) {
        if (c.hz == *hz) {
            return c.label;
        }
    }
    return {};
}

}  // namespace halvoric
