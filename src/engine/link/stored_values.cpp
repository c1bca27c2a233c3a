#include "engine/link/stored_values.h"

#include <algorithm>

#include "engine/link/image.h"
#include "engine/text/texts_write.h"

namespace halvoric {

namespace {

constexpr std::size_t kListedValues = 20;

}  // namespace

std::vector<DocumentDifference> ValuesTheRadioCannotHold(const Document& doc, int lang) {
    std::vector<DocumentDifference> values = FindDifferences(doc, WrittenDocument(doc), lang);
    // A stored text the image spells otherwise ("2720500" for "27205000")
    // shows the same on both sides: the radio holds it.
    // A group's work and emergency channels are references the windows keep
    // valid, not values a user stores; an empty frequency stores nothing.
    values.erase(std::remove_if(values.begin(), values.end(),
                                [](const DocumentDifference& d) {
                                    return d.place.area == FieldArea::GroupSetting ||
                                           (d.change == DocumentDifference::Change::Changed &&
                                            (d.before == d.after || d.before.empty()));
                                }),
                 values.end());
    return values;
}

std::string StoredNotHeldQuestion(const std::vector<DocumentDifference>& values, int lang) {
    if (values.empty()) {
        return {};
    }
    std::string lines;
    for (std::size_t i = 0; i < values.size() && i < kListedValues; ++i) {
        lines += values[i].text + "\r\n";
    }
    if (values.size() > kListedValues) {
        lines += FillArgs(texts::TxtStoredNotHeldMore(lang),
                          {std::to_string(values.size() - kListedValues)}) +
                 "\r\n";
    }
    // The last line end is the message's own.
    lines.resize(lines.size() - 2);
    return FillArgs(texts::MsgStoredNotHeld(lang), {lines});
}

std::string NotHeldTip(bool held, const std::string& writtenText, int lang) {
    return held ? std::string() : FillArgs(texts::TxtStoredNotHeldTip(lang), {writtenText});
}

}  // namespace halvoric
