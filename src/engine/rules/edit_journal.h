#pragma once

// The one way an edit reaches the document. The window's undo history is a
// journal: it records each edit that changed the document as one step, named
// by the edit. The command line has none and applies edits directly.

#include <functional>
#include <string>

#include "engine/rules/edits.h"

namespace halvoric {

struct Context;

using Edit = std::function<EditOutcome(Document&)>;

class EditJournal {
public:
    virtual ~EditJournal() = default;
    // Applies edit to the document; when the document's content changed
    // (not only where the person is looking) one step named by the
    // outcome's step is recorded.
    virtual EditOutcome record(const Edit& edit) = 0;
};

// Through ctx.journal when there is one.
EditOutcome ApplyEdit(Context& ctx, const Edit& edit);

// "CB A 6 frequency": what was changed after where, in lang. After a place an
// English field reads in lower case, except a leading abbreviation ("CB A 6 TSQ");
// a Chinese one as it stands.
// Without a place, what alone.
std::string StepName(const std::string& what, const std::string& place, int lang);

}  // namespace halvoric
