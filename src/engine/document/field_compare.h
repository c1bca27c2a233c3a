#pragma once

// The modified test's walk with the place of each difference, for callers
// that name it in their own words (the Compare window, "diff").

#include <string>
#include <vector>

#include "engine/document/datafile.h"

namespace halvoric {

enum class FieldArea {
    None,
    Channel,           // band, group 1..12, number = channel number
    GroupCount,        // band, group: the number of channels
    EmergencyChannel,  // band: the band's emergency channel
    Ident,             // the model identity block
    GroupSetting,      // band, group: valid, work and emergency channel
    Option,            // radio-wide options
    Weather,           // number = weather channel 1..32
    Roger,             // number = sequence 1..8; step 1..14 for a tone step
};

struct FieldPlace {
    FieldArea area = FieldArea::None;
    int band = -1;
    int group = 0;
    int number = 0;
    int step = 0;
};

// One difference and where it is; raw.a is the value in `after`, raw.b in
// `before` ("(none)" for a channel on one side only).
struct FieldDifference {
    FieldPlace place;
    Difference raw;
};

// Every difference of after's working pair from before's, in the walk's order;
// unlike the modified test it also lists each channel that only one side
// holds when both groups count as many channels.
std::vector<FieldDifference> CompareFields(const Document& after, const Document& before);

}  // namespace halvoric
