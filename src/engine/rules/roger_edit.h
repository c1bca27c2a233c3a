#pragma once

// The edits of the roger-beep window as rules: the lists its selectors show,
// and what choosing an entry does to the document. The window and the
// command-line tool both go through these.

#include <string>
#include <vector>

namespace halvoric {

struct Document;

// What a choice did.
enum class ToneEdit {
    Unchanged,  // the entry shows what is stored
    Stored,     // stored; references revalidated where validity can change
    Refused,    // it would switch off the last valid sequence; nothing changed
};

// The entries of the lists, by position.
// "Recycle Times": "Off" ("关"), then 1..10; the position is the code.
std::vector<std::string> RepeatCountList(int lang);
// "Inter Time[ms]" and "Tone Long[ms]": "0", "10", ... "2550"; the position is the code.
std::vector<std::string> MillisecondList();
// "Frequency[Hz]": "None" ("无"), then "400" ... "2550"; position p >= 1 is code p + 39.
std::vector<std::string> FrequencyList(int lang);

// The code of a frequency list position (0 for "None").
int FrequencyCodeAt(int position);
// The list position that shows a stored code, or -1 when its list has no entry
// for it (the window then shows the list's first entry and keeps the code).
int RepeatCountPosition(int code);
int MillisecondPosition(int code);
int FrequencyPosition(int code);
// A stored code as the value it stands for, for a list without its entry:
// "300" plays, "3000 ms", "250 Hz".
std::string RepeatCountText(int code);
std::string MillisecondValueText(int code);
std::string FrequencyValueText(int code);

// The choices, for sequence s (1..8) and step (1..14); position is the entry chosen.
ToneEdit SetRepeatCount(Document& doc, int s, int position);
ToneEdit SetInterval(Document& doc, int s, int position);
ToneEdit SetStepFreq(Document& doc, int s, int step, int position);
ToneEdit SetStepLen(Document& doc, int s, int step, int position);

}  // namespace halvoric
