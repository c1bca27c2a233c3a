#pragma once

// The built-in default document and the template files beside the program.

#include <functional>
#include <string>

namespace halvoric {

struct Context;
struct Document;

// Fills the document with the built-in values (every step except the template
// load and the final copy to the file image).
void InitBuiltInDefaults(Document& doc);
// InitBuiltInDefaults, then LoadNewTemplate, then the copy to the file image.
void InitAll(Context& ctx);
// Adds channel 1 with the group's default frequency to groups 1..12 and tells
// the open channel window.
void AddDefaultChannel(Document& doc, int band, int group);
// "<programDir>/Init/<n>_Halvori_New.dat" / "<n>_Halvori.dat", n from FreqRangeText.
std::string NewTemplatePath(const Context& ctx);
std::string InitTemplatePath(const Context& ctx);
void LoadNewTemplate(Context& ctx);
void LoadInitTemplate(Context& ctx);
// Default frequency text of a group ("28.015000" for 1 and 7, ...).
std::string DefaultGroupFreq(int group);

// Today's date as "yyyymmdd" for IdDate, from the local clock unless a source
// is set (tests fix the date this way; an empty function restores the clock).
std::string TodayDateText();
void SetDateSource(std::function<std::string()> source);

}  // namespace halvoric
