// The roger-beep sequence keys of halvoric-cli set, each a roger-beep edit (edits.h).

#include <charconv>
#include <string>
#include <vector>

#include "app/cli/cli_set.h"
#include "engine/document/context.h"
#include "engine/rules/edits.h"
#include "engine/rules/roger_edit.h"
#include "engine/rules/roger_rules.h"

namespace halvoric::cli {

namespace {

constexpr const char* kKeyForms =
    "RBTone.S.Recycle, RBTone.S.InterTime, RBTone.S.Step.I.Freq or RBTone.S.Step.I.Len "
    "(S = 1..8, I = 1..14)";

int Number(const std::string& text, int min, int max) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) {
        throw SetRefused{std::string("no such key; the keys are ") + kKeyForms};
    }
    return v;
}

std::string Shown(const std::vector<std::string>& list, int position) {
    // A code without an entry shows the list's first entry.
    return list[static_cast<std::size_t>(position >= 0 ? position : 0)];
}

std::optional<SetOutcome> ApplyRogerKey(Context& ctx, const std::string& key,
                                        const std::string& value) {
    const std::vector<std::string> parts = SplitKey(key);
    if (parts.front() != "RBTone") {
        return std::nullopt;
    }
    const bool seqKey = parts.size() == 3 && (parts[2] == "Recycle" || parts[2] == "InterTime");
    const bool stepKey =
        parts.size() == 5 && parts[2] == "Step" && (parts[4] == "Freq" || parts[4] == "Len");
    if (!seqKey && !stepKey) {
        throw SetRefused{std::string("no such key; the keys are ") + kKeyForms};
    }
    Document& doc = ctx.doc;
    const int lang = ctx.lang();
    const int s = Number(parts[1], 1, kToneSeqs);
    const int step = stepKey ? Number(parts[3], 1, kToneSteps) : 0;
    const RogerField field =
        seqKey ? (parts[2] == "Recycle" ? RogerField::RepeatCount : RogerField::Interval)
               : (parts[4] == "Freq" ? RogerField::StepFrequency : RogerField::StepLength);
    const int refsBefore = CountRogerRefs(doc, s);
    if (const EditOutcome edit = SetRogerValue(doc, s, step, field, value); edit.refusal) {
        throw SetRefused{*edit.refusal};
    }
    const ToneSeqRec& seq = doc.RadioData.tone(s);
    SetOutcome out;
    switch (field) {
        case RogerField::RepeatCount:
            out = {Shown(RepeatCountList(lang), RepeatCountPosition(seq.Recycle)),
                   "Recycle=" + std::to_string(seq.Recycle)};
            break;
        case RogerField::Interval:
            out = {Shown(MillisecondList(), MillisecondPosition(seq.InterTime)),
                   "InterTime=" + std::to_string(seq.InterTime)};
            break;
        case RogerField::StepFrequency: {
            const ToneStep& t = seq.Step[static_cast<std::size_t>(step - 1)];
            out = {Shown(FrequencyList(lang), FrequencyPosition(t.FreqCode)),
                   "FreqCode=" + std::to_string(t.FreqCode)};
            break;
        }
        case RogerField::StepLength: {
            const ToneStep& t = seq.Step[static_cast<std::size_t>(step - 1)];
            out = {Shown(MillisecondList(), MillisecondPosition(t.LenCode)),
                   "LenCode=" + std::to_string(t.LenCode)};
            break;
        }
    }
    if (const int cleared = refsBefore - CountRogerRefs(doc, s); cleared > 0) {
        out.stored += "; " + std::to_string(cleared) + " reference" + (cleared == 1 ? "" : "s") +
                      " to sequence " + std::to_string(s) + " set to 0";
    }
    return out;
}

}  // namespace

const SetKeyFamily kRogerKeys{
    ApplyRogerKey,
    "Roger-beep keys (S = sequence 1..8, I = step 1..14), values as the window lists them:\n"
    "  RBTone.S.Recycle=Off|1..10           plays of the sequence; Off switches it off\n"
    "  RBTone.S.InterTime=MS                pause after each play: 0, 10, ... 2550\n"
    "  RBTone.S.Step.I.Freq=None|HZ         None, or 400, 410, ... 2550\n"
    "  RBTone.S.Step.I.Len=MS               0, 10, ... 2550\n"
    "  A change that leaves a sequence invalid sets every channel and the public\n"
    "  channel that refer to it to no roger beep; switching off the last valid\n"
    "  sequence is refused.\n"};

}  // namespace halvoric::cli
