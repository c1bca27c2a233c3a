// The roger-beep edits of edits.h: a list entry given as text becomes the
// choice of roger_edit.h.

#include "engine/rules/edit_journal.h"
#include "engine/rules/edits.h"
#include "engine/rules/roger_edit.h"
#include "engine/text/texts_edits.h"

namespace halvoric {

namespace {

// "RB Tone 2 Third Tone frequency[Hz]": the field after the sequence's tab
// and, for a step's field, the step.
std::string RogerStep(int s, int step, RogerField field, int lang) {
    std::string place = texts::TxtRogerBeep_Sequence.str(lang) + " " + std::to_string(s);
    const TextEntry* what = field == RogerField::RepeatCount ? &texts::TxtRogerBeep_RepeatCount
                                                             : &texts::TxtRogerBeep_Interval;
    if (field == RogerField::StepFrequency || field == RogerField::StepLength) {
        place += " " + texts::TxtRogerBeep_Steps[static_cast<std::size_t>(step - 1)].str(lang);
        what = field == RogerField::StepFrequency ? &texts::TxtRogerBeep_Frequency
                                                  : &texts::TxtRogerBeep_Length;
    }
    return StepName(what->str(lang), place, lang);
}

}  // namespace

EditOutcome SetRogerValue(Document& doc, int s, int step, RogerField field,
                          const std::string& text) {
    const int lang = doc.LangIdx;
    EditOutcome out;
    const bool stepField = field == RogerField::StepFrequency || field == RogerField::StepLength;
    if (s < 1 || s > kToneSeqs || (stepField && (step < 1 || step > kToneSteps))) {
        out.refusal =
            FillArgs(texts::TxtNoSuchToneStep(lang), {std::to_string(s), std::to_string(step)});
        return out;
    }
    ListOfLanguage list = [](int) { return MillisecondList(); };
    if (field == RogerField::RepeatCount) {
        list = RepeatCountList;
    } else if (field == RogerField::StepFrequency) {
        list = FrequencyList;
    }
    const auto position = PickListEntry(list, lang, text);
    if (!position) {
        out.refusal = NotInListReason(list, lang, text);
        return out;
    }
    ToneEdit edit = ToneEdit::Unchanged;
    switch (field) {
        case RogerField::RepeatCount:
            edit = SetRepeatCount(doc, s, *position);
            break;
        case RogerField::Interval:
            edit = SetInterval(doc, s, *position);
            break;
        case RogerField::StepFrequency:
            edit = SetStepFreq(doc, s, step, *position);
            break;
        case RogerField::StepLength:
            edit = SetStepLen(doc, s, step, *position);
            break;
    }
    if (edit == ToneEdit::Refused) {
        out.refusal = FillArgs(texts::TxtLastValidSequence(lang), {std::to_string(s)});
    }
    out.changed = edit == ToneEdit::Stored;
    out.step = RogerStep(s, step, field, lang);
    out.joinsSameStep = true;
    return out;
}

}  // namespace halvoric
