#pragma once

// The whole document as JSON, written by hand: keys are the record and field
// names in record order, text fields at full width as stored, doubles in their
// shortest round-trip form.

#include <string>

#include "engine/document/model.h"

namespace halvoric::cli {

std::string DumpJson(const Document& doc);

// JSON string literal of raw bytes; bytes above 0x7F are written as \u00XX so
// the output stays plain ASCII whatever code page the file used.
std::string JsonString(const std::string& bytes);
// Shortest text that reads back to the same double; null for NaN or infinity.
std::string JsonNumber(double v);

}  // namespace halvoric::cli
