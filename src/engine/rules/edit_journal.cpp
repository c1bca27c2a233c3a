#include "engine/rules/edit_journal.h"

#include <algorithm>
#include <cctype>

#include "engine/document/context.h"
#include "engine/text/texts.h"

namespace halvoric {

EditOutcome ApplyEdit(Context& ctx, const Edit& edit) {
    return ctx.journal != nullptr ? ctx.journal->record(edit) : edit(ctx.doc);
}

std::string StepName(const std::string& what, const std::string& place, int lang) {
    if (place.empty()) {
        return what;
    }
    std::string tail = what;
    const std::string firstWord = tail.substr(0, tail.find(' '));
    const bool abbreviation = std::none_of(firstWord.begin(), firstWord.end(),
                                           [](unsigned char c) { return std::islower(c); });
    // A Chinese window's field keeps its label's letters ("Busy").
    if (lang != kChinese && !tail.empty() && !abbreviation &&
        static_cast<unsigned char>(tail[0]) < 0x80) {
        tail[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(tail[0])));
    }
    return FillArgs(texts::TxtStepOf.str(lang), {tail, place});
}

}  // namespace halvoric
