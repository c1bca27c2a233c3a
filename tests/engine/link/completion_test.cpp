// The host hears of a completed read or write before the completion message
// is shown, with the operation's result already in place; an operation that
// did not complete is never reported as completed.

#include <gtest/gtest.h>

#include "engine/document/strict_prompter.h"
#include "engine/link/link_fixture.h"
#include "engine/text/texts.h"

namespace halvoric {
namespace {

class CompletionTest : public test::LinkTest {
protected:
    CompletionTest() {
        host.onCompleted = [this](LinkOperation op) {
            completions.push_back(op);
            textsAtCompletion = prompter.texts();
            docAtCompletion = ctx.doc;
            blocksAtCompletion = radio.blocksWritten();
            portOpenAtCompletion = host.isPortOpen();
        };
    }

    std::vector<LinkOperation> completions;
    std::vector<std::string> textsAtCompletion;
    Document docAtCompletion;
    int blocksAtCompletion = -1;
    bool portOpenAtCompletion = true;
};

TEST_F(CompletionTest, ReadAndWriteAreReportedBeforeTheirMessage) {
    const Document sample = test::SampleDocument();
    radio.memory = test::EncodedImage(sample);

    prompter.answers = {Answer::Ok};
    link.startRead();
    ASSERT_TRUE(host.run());
    ASSERT_EQ(completions, std::vector<LinkOperation>{LinkOperation::Read});
    EXPECT_EQ(textsAtCompletion, std::vector<std::string>{texts::MsgReadConfirm.str(kEnglish)})
        << "reported before \"Read Data Completed.\"";
    EXPECT_EQ(prompter.texts().back(), texts::MsgReadDone.str(kEnglish));
    EXPECT_TRUE(test::SameRadioData(docAtCompletion, sample)) << "the read document is in place";
    EXPECT_EQ(docAtCompletion.CurFileName, "new.dat");
    EXPECT_FALSE(portOpenAtCompletion);

    completions.clear();
    radio = SimRadio{};
    prompter.answers = {Answer::Ok};
    link.startWrite();
    ASSERT_TRUE(host.run());
    ASSERT_EQ(completions, std::vector<LinkOperation>{LinkOperation::Write});
    EXPECT_EQ(textsAtCompletion.back(), texts::MsgWriteConfirm.str(kEnglish));
    EXPECT_EQ(prompter.texts().back(), texts::MsgWriteDone.str(kEnglish));
    EXPECT_EQ(blocksAtCompletion, 1012) << "the radio holds the whole write";
    EXPECT_FALSE(portOpenAtCompletion);
}

TEST_F(CompletionTest, NothingIsReportedForAnOperationThatDidNotComplete) {
    struct Case {
        const char* what;
        Answer answer;
        bool radioThere;
        bool read;
    };
    const Case cases[] = {
        {"read refused at the question", Answer::Cancel, true, true},
        {"write refused at the question", Answer::Cancel, true, false},
        {"read of a silent cable", Answer::Ok, false, true},
        {"write to a silent cable", Answer::Ok, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        completions.clear();
        host.setRadio(c.radioThere ? &radio : nullptr);
        // Silence asks whether to retry: Cancel ends it.
        prompter.answers = {c.answer, Answer::Cancel, Answer::Cancel, Answer::Cancel};
        c.read ? link.startRead() : link.startWrite();
        host.run();
        EXPECT_FALSE(link.busy());
        EXPECT_FALSE(link.lastSucceeded());
        EXPECT_TRUE(completions.empty());
    }
}

}  // namespace
}  // namespace halvoric
