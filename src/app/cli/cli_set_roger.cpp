// The roger-beep sequence keys of halvoric-cli set.

#include <charconv>
#include <string>
#include <vector>

#include "app/cli/cli_set.h"
#include "engine/document/context.h"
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

// The position of value among the entries the window lists, in either language.
int PositionIn(const std::vector<std::string>& english, const std::vector<std::string>& chinese,
               const std::string& value, const char* what) {
    for (std::size_t i = 0; i < english.size(); ++i) {
        if (english[i] == value || chinese[i] == value) {
            return static_cast<int>(i);
        }
    }
    throw SetRefused{"\"" + value + "\" is not an entry of the list (" + what + ")"};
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
    const int refsBefore = CountRogerRefs(doc, s);
    ToneSeqRec& seq = doc.RadioData.tone(s);
    ToneEdit edit = ToneEdit::Unchanged;
    SetOutcome out;
    if (seqKey && parts[2] == "Recycle") {
        const auto list = RecycleList(lang);
        edit =
            SetRecycle(doc, s, PositionIn(RecycleList(1), RecycleList(2), value, "Off, 1 .. 10"));
        out = {Shown(list, RecyclePosition(seq.Recycle)), "Recycle=" + std::to_string(seq.Recycle)};
    } else if (seqKey) {
        const auto list = MillisecondList();
        edit = SetInterTime(doc, s, PositionIn(list, list, value, "0, 10, ... 2550"));
        out = {Shown(list, MillisecondPosition(seq.InterTime)),
               "InterTime=" + std::to_string(seq.InterTime)};
    } else {
        const int i = Number(parts[3], 1, kToneSteps);
        const ToneStep& step = seq.Step[static_cast<std::size_t>(i - 1)];
        if (parts[4] == "Freq") {
            const auto list = FrequencyList(lang);
            edit = SetStepFreq(
                doc, s, i,
                PositionIn(FrequencyList(1), FrequencyList(2), value, "None, 400, 410, ... 2550"));
            out = {Shown(list, FrequencyPosition(step.FreqCode)),
                   "FreqCode=" + std::to_string(step.FreqCode)};
        } else {
            const auto list = MillisecondList();
            edit = SetStepLen(doc, s, i, PositionIn(list, list, value, "0, 10, ... 2550"));
            out = {Shown(list, MillisecondPosition(step.LenCode)),
                   "LenCode=" + std::to_string(step.LenCode)};
        }
    }
    if (edit == ToneEdit::Refused) {
        throw SetRefused{"refused: it would switch off sequence " + std::to_string(s) +
                         ", the last valid roger-beep sequence"};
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
