// Edits applied through the undo history: a step only when the document's
// content changed, named by the edit, repeats of one field joined.

#include <gtest/gtest.h>

#include "engine/document/context.h"
#include "engine/document/defaults.h"
#include "engine/rules/edit_journal.h"
#include "ui/mainwindow/DocumentHistory.h"

namespace halvoric::testing {
namespace {

class DocumentHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitBuiltInDefaults(ctx.doc);
        history = std::make_unique<DocumentHistory>(ctx);
        ctx.journal = history.get();
    }
    // Sets the beep option to on, as one field's edit named name.
    EditOutcome beep(int16_t on, bool joins = true) {
        return ApplyEdit(ctx, [&](Document& doc) {
            EditOutcome out;
            out.changed = doc.RadioData.Opt.BeepTone != on;
            doc.RadioData.Opt.BeepTone = on;
            out.step = "Options: beep";
            out.joinsSameStep = joins;
            return out;
        });
    }
    int steps() { return history->stack().count(); }

    Context ctx;
    std::unique_ptr<DocumentHistory> history;
};

TEST_F(DocumentHistoryTest, LookingElsewhereIsNoStepAndAChangeIsOneNamedStep) {
    ApplyEdit(ctx, [](Document& doc) {
        doc.RadioData.CurBand = 1;
        doc.RadioData.CurGroup[1] = 5;
        return EditOutcome{};
    });
    EXPECT_EQ(steps(), 0);

    const int16_t was = ctx.doc.RadioData.Opt.BeepTone;
    beep(was ^ 1);
    beep(was);  // back as it was: the joined step changes nothing
    EXPECT_EQ(steps(), 0) << "a step that undoes itself is dropped";

    beep(was ^ 1);
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(history->stack().undoText().toStdString(), "Options: beep");
    history->stack().undo();
    EXPECT_EQ(ctx.doc.RadioData.Opt.BeepTone, was);
    history->stack().redo();
    EXPECT_EQ(ctx.doc.RadioData.Opt.BeepTone, was ^ 1);
}

TEST_F(DocumentHistoryTest, EditsThatDoNotJoinStayStepsOfTheirOwn) {
    const int16_t was = ctx.doc.RadioData.Opt.BeepTone;
    beep(was ^ 1, false);
    beep(was, false);
    EXPECT_EQ(steps(), 2);
    history->stack().undo();
    EXPECT_EQ(ctx.doc.RadioData.Opt.BeepTone, was ^ 1);
}

}  // namespace
}  // namespace halvoric::testing
