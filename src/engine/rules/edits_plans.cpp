// Filling a group from a channel plan, the edit of edits.h.

#include <algorithm>
#include <memory>

#include "engine/rules/channel_bulk.h"
#include "engine/rules/channel_plans.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edits.h"
#include "engine/text/texts_plans.h"

namespace halvoric {

namespace {

EditOutcome FillRefused(const PlanChannel& channel, int row, const std::string& reason, int lang) {
    return Refusal(
        FillArgs(texts::MsgPlanFillRefused(lang), {channel.label, std::to_string(row), reason}));
}

EditOutcome ApplyPlan(Document& doc, int band, int group, const ChannelPlan& plan,
                      const std::string& fromLabel, const std::string& toLabel, int firstRow) {
    const int lang = doc.LangIdx;
    if (band < 0 || band >= kBands || group < 1 || group > kGroups) {
        return Refusal(texts::TxtPlanGroupOnly.str(lang));
    }
    const auto labelled = [&](const std::string& label,
                              std::size_t otherwise) -> std::optional<std::size_t> {
        return label.empty() ? std::optional<std::size_t>(otherwise) : plan.find(label);
    };
    const auto from = labelled(fromLabel, 0);
    if (!from) {
        return Refusal(FillArgs(texts::TxtPlanNoSuchChannel(lang), {plan.name, fromLabel}));
    }
    const int row0 = std::clamp(firstRow, 1, kSlots);
    const std::size_t fits =
        std::min(plan.channels.size() - *from, static_cast<std::size_t>(kSlots - row0 + 1));
    const auto to = labelled(toLabel, *from + fits - 1);
    if (!to) {
        return Refusal(FillArgs(texts::TxtPlanNoSuchChannel(lang), {plan.name, toLabel}));
    }
    if (*to < *from) {
        return Refusal(FillArgs(texts::TxtPlanRangeBackwards(lang),
                                {plan.channels[*from].label, plan.channels[*to].label}));
    }
    const int count = static_cast<int>(*to - *from + 1);
    if (firstRow < 1 || firstRow + count - 1 > kSlots) {
        return Refusal(FillArgs(texts::TxtPlanPastLastRow(lang),
                                {std::to_string(count), std::to_string(firstRow)}));
    }
    std::vector<ChannelFill> fills;
    for (int i = 0; i < count; ++i) {
        const PlanChannel& channel = plan.channels[*from + static_cast<std::size_t>(i)];
        const int row = firstRow + i;
        // Judged as the plan writes it: 27.60125 is off the step, not 27.6013.
        if (auto reason = FrequencyRefusal(band, channel.mhz, lang)) {
            return FillRefused(channel, row, *reason, lang);
        }
        fills.push_back(
            {row, FormatFreq(static_cast<double>(channel.hz) / 1e6), channel.rep, channel.tsq});
    }
    const RadioDataRec radio = doc.RadioData;
    const auto channels = std::make_unique<ChannelArray>(doc.ChannelData);
    if (const auto refusal = FillChannels(doc, band, group, fills, lang)) {
        return FillRefused(plan.channels[*from + static_cast<std::size_t>(refusal->row - 1)],
                           refusal->chn, refusal->reason, lang);
    }
    EditOutcome out;
    out.changed = !(doc.RadioData == radio) || !(doc.ChannelData == *channels);
    return out;
}

}  // namespace

EditOutcome FillFromPlan(Document& doc, int band, int group, const ChannelPlan& plan,
                         const std::string& fromLabel, const std::string& toLabel, int firstRow) {
    EditOutcome out = ApplyPlan(doc, band, group, plan, fromLabel, toLabel, firstRow);
    out.step = FillArgs(texts::TxtStepFillFromPlan(doc.LangIdx),
                        {ChannelPlace(band, group, 0), plan.name});
    return out;
}

}  // namespace halvoric
