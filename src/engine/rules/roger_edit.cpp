/*
 * Turns the roger-beep selectors' positions into stored codes and back, and applies a choice to
 * the document. The lists place each code at a fixed position, so the Position functions map a
 * stored code to its entry, and the Text functions render codes that have no entry. Each setter
 * first compares with what is stored and returns Unchanged on a match. Recycle and step lengths
 * affect validity, so they go through storeGuarded: the change is tried on a copy, refused if it
 * would switch off the last valid sequence, and otherwise stored before references are
 * revalidated. Interval and frequency are written directly.
 */
#include "engine/rules/roger_edit.h"

#include "engine/document/model.h"
#include "engine/rules/roger_rules.h"
#include "engine/text/texts.h"

namespace halvoric {

namespace {

constexpr int kRepeatCountMax = 10;
constexpr int kCodeMax = 255;
// The first real frequency code is 40, which shows as 400 Hz. Codes 40 through 255 make 216
// entries, so with "None" the frequency list has 217.
constexpr int kFirstFreqCode = 40;

// Steps count from 1 while Step is indexed from 0, so step 1 is Step[0].
ToneStep& stepOf(Document& doc, int s, int step) {
    return doc.RadioData.tone(s).Step[static_cast<std::size_t>(step - 1)];
}

// Stores a change that can alter validity, unless it would leave no valid sequence.
template <typename Change>
ToneEdit storeGuarded(Document& doc, int s, Change change) {
    // The change is tried on a copy, so a refused edit leaves the document exactly as it was.
    ToneSeqRec after = doc.RadioData.tone(s);
    change(after);
    if (SwitchesOffLastValidSequence(doc, s, after)) {
        return ToneEdit::Refused;
    }
    // The sequence is stored before revalidation because RevalidateRogerRefs reads the sequences
    // from the document; references to a sequence this edit made invalid become 0.
    doc.RadioData.tone(s) = after;
    RevalidateRogerRefs(doc);
    return ToneEdit::Stored;
}

}  // namespace

std::vector<std::string> RepeatCountList(int lang) {
    std::vector<std::string> list{texts::TxtRogerBeep_Off.str(lang)};
    for (int n = 1; n <= kRepeatCountMax; ++n) {
        list.push_back(std::to_string(n));
    }
    return list;
}

std::vector<std::string> MillisecondList() {
    std::vector<std::string> list;
    for (int k = 0; k <= kCodeMax; ++k) {
        list.push_back(std::to_string(k * 10));
    }
    return list;
}

std::vector<std::string> FrequencyList(int lang) {
    std::vector<std::string> list{texts::TxtRogerBeep_None.str(lang)};
    for (int k = kFirstFreqCode; k <= kCodeMax; ++k) {
        list.push_back(std::to_string(k * 10));
    }
    return list;
}

int FrequencyCodeAt(int position) {
    // Position 5 gives code 5 + 40 - 1 = 44, which shows as 440 Hz. Position 0 and below give 0,
    // which is "None".
    return position <= 0 ? 0 : position + kFirstFreqCode - 1;
}

int RepeatCountPosition(int code) {
    // Code 11 and above, or any negative code, has no entry and gives -1.
    return code >= 0 && code <= kRepeatCountMax ? code : -1;
}

int MillisecondPosition(int code) {
    return code >= 0 && code <= kCodeMax ? code : -1;
}

int FrequencyPosition(int code) {
    if (code == 0) {
        return 0;
    }
    // Codes 1 through 39 have no entry. Code 25 gives -1, and FrequencyValueText(25) then shows
    // "250 Hz".
    return code >= kFirstFreqCode && code <= kCodeMax ? code - kFirstFreqCode + 1 : -1;
}

std::string RepeatCountText(int code) {
    return std::to_string(code);
}

std::string MillisecondValueText(int code) {
    return std::to_string(code * 10) + " ms";
}

std::string FrequencyValueText(int code) {
    return std::to_string(code * 10) + " Hz";
}

ToneEdit SetRepeatCount(Document& doc, int s, int position) {
    // Recycle is compared with the position directly, because in this list the position is the
    // code.
    if (position == doc.RadioData.tone(s).Recycle) {
        return ToneEdit::Unchanged;
    }
    return storeGuarded(doc, s, [&](ToneSeqRec& t) { t.Recycle = static_cast<int16_t>(position); });
}

ToneEdit SetInterval(Document& doc, int s, int position) {
    // InterTime plays no part in IsValidSequence, so it is written in place without the guard.
    int16_t& stored = doc.RadioData.tone(s).InterTime;
    if (position == stored) {
        return ToneEdit::Unchanged;
    }
    stored = static_cast<int16_t>(position);
    return ToneEdit::Stored;
}

ToneEdit SetStepFreq(Document& doc, int s, int step, int position) {
    int16_t& stored = stepOf(doc, s, step).FreqCode;
    // The comparison is made on the code, so picking the entry that is already stored reports
    // Unchanged.
    const int code = FrequencyCodeAt(position);
    if (code == stored) {
        return ToneEdit::Unchanged;
    }
    // Frequencies play no part in validity.
    stored = static_cast<int16_t>(code);
    return ToneEdit::Stored;
}

ToneEdit SetStepLen(Document& doc, int s, int step, int position) {
    // Setting to 0 the only nonzero length of the last valid sequence is refused by the guard.
    if (position == stepOf(doc, s, step).LenCode) {
        return ToneEdit::Unchanged;
    }
    return storeGuarded(doc, s, [&](ToneSeqRec& t) {
        t.Step[static_cast<std::size_t>(step - 1)].LenCode = static_cast<int16_t>(position);
    });
}

}  // namespace halvoric
