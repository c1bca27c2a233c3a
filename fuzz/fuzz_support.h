#pragma once

// What the fuzz targets and the seed writer share: a scratch folder in memory,
// the documents the seeds are made from, the input layouts and the checks.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/document/context.h"

namespace halvoric::fuzz {

// A property the target checks: a failure prints the reason and aborts, so
// libFuzzer keeps the input as a crash.
void Check(bool ok, const std::string& what);

// A folder of this process in memory (/dev/shm where there is one).
const std::string& ScratchDir();
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Two byte strings in one input: a little-endian 16-bit length, the first
// string, then the rest.
std::pair<std::vector<uint8_t>, std::vector<uint8_t>> SplitInput(const uint8_t* data,
                                                                 std::size_t size);
std::vector<uint8_t> JoinInput(const std::vector<uint8_t>& first,
                               const std::vector<uint8_t>& second);

// A context with a version table pairing V100 with V100, no windows, every
// question answered No.
Context& QuietContext();

// The documents the seeds are made from.
Document BuiltInDocument(int bandPlan);  // the template of band plan 0 or 1
Document DemoDocument();                 // channels in several groups, tones, weather
std::vector<std::pair<std::string, Document>> SeedDocuments();
// The channels of scripts/run's demonstration radio, as CSV.
std::string DemoCsv();

// Everything a load or an import may change, byte for byte.
bool SameRecords(const Document& a, const Document& b);
// The working pair as the data file holds it: record and counted channels.
std::vector<uint8_t> FileBytes(const Document& doc);

}  // namespace halvoric::fuzz
