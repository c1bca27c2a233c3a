/*
 * Maps a band to its frequency-range text and back, trims blanks off model names in place, and
 * finds which 1-based slot of a band's group holds a channel number, with 0 meaning none.
 */
#include "engine/document/model.h"

namespace halvoric {

namespace {

// Only spaces count as blanks, and all-blank text becomes empty; for example, "  ab " keeps
// substr(2, 2).
void TrimBlanks(std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        s.clear();
        return;
    }
    const auto last = s.find_last_not_of(' ');
    s = s.substr(first, last - first + 1);
}

}  // namespace

std::string GetFreqRangeText(int band) {
    return std::string(band == 0 ? kCbRangeText : kHfRangeText);
}

int16_t GetBandSel(const std::string& rangeText, std::string& modelName) {
    TrimBlanks(modelName);
    return rangeText == kCbRangeText ? 0 : 1;
}

int16_t GetTypeCode(std::string& modelName) {
    TrimBlanks(modelName);
    return 248;
}

int FindChannelSlot(const Document& doc, int chn, int band, int group) {
    if (band < 0 || band >= kBands || group < 1 || group > kGroups) {
        return 0;
    }
    // A count outside the model is never trusted as a loop bound.
    const int count = std::clamp<int>(doc.ChCount(band, group), 0, kSlots);
    // Slots are 1-based, so 0 is free to mean not found.
    for (int k = 1; k <= count; ++k) {
        if (doc.ChannelData(band, k, group).ChNo == chn) {
            return k;
        }
    }
    return 0;
}

}  // namespace halvoric
