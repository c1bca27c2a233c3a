// halvoric-cli set with the roger-beep keys: each edit as the window makes
// it, references to a sequence switched off cleared, refusals writing nothing.

#include <filesystem>

#include "e2e/cli_doc.h"
#include "e2e/cli_runner.h"

namespace halvoric::e2e {
namespace {

namespace fs = std::filesystem;

class CliSetRoger : public ScratchTest {};

TEST_F(CliSetRoger, AppliesEachKeyAndClearsReferencesOfASequenceSwitchedOff) {
    TestDoc d;
    d.varied();
    d.doc().ChannelData(1, 1, 3).RogerTone = 3;
    d.doc().RadioData.Opt.PubRoger = 3;
    d.doc().RadioData.tone(6).Step[4].FreqCode = 25;  // no entry; stays until set
    d.save(path("v.dat"));

    auto r = Cli({"set", path("v.dat"), "-o", path("out.dat"),
                  "RBTone.3.Recycle=Off",       //
                  "RBTone.6.Step.1.Len=2550",   //
                  "RBTone.6.Recycle=关",        // the Chinese entry is the same entry
                  "RBTone.6.Recycle=10",        //
                  "RBTone.6.Step.1.Freq=2550",  //
                  "RBTone.6.Step.14.Freq=400",  //
                  "RBTone.1.Step.1.Freq=None",  //
                  "RBTone.1.InterTime=2550",    //
                  "RBTone.5.Step.1.Len=0"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(
        Lines(r.out),
        (std::vector<std::string>{
            "RBTone.3.Recycle: shows Off, stored Recycle=0; 3 references to sequence 3 set to 0",
            "RBTone.6.Step.1.Len: shows 2550, stored LenCode=255",
            "RBTone.6.Recycle: shows Off, stored Recycle=0",
            "RBTone.6.Recycle: shows 10, stored Recycle=10",
            "RBTone.6.Step.1.Freq: shows 2550, stored FreqCode=255",
            "RBTone.6.Step.14.Freq: shows 400, stored FreqCode=40",
            "RBTone.1.Step.1.Freq: shows None, stored FreqCode=0",
            "RBTone.1.InterTime: shows 2550, stored InterTime=255",
            "RBTone.5.Step.1.Len: shows 0, stored LenCode=0",
        }));

    TestDoc out;
    ASSERT_TRUE(out.load(path("out.dat")));
    const RadioDataRec& rd = out.doc().RadioData;
    EXPECT_EQ(rd.tone(3).Recycle, 0);
    EXPECT_EQ(out.doc().ChannelData(0, 2, 1).RogerTone, 0);
    EXPECT_EQ(out.doc().ChannelData(1, 1, 3).RogerTone, 0);
    EXPECT_EQ(rd.Opt.PubRoger, 0);
    // Sequence 5 keeps other lengths: still valid, its reference stays.
    EXPECT_EQ(out.doc().ChannelData(1, 2, 3).RogerTone, 5);
    EXPECT_EQ(rd.tone(6).Step[0], (ToneStep{255, 255}));
    EXPECT_EQ(rd.tone(6).Step[13].FreqCode, 40);
    EXPECT_EQ(rd.tone(6).Step[4].FreqCode, 25);
    EXPECT_EQ(rd.tone(6).Recycle, 10);
    EXPECT_EQ(rd.tone(1).Step[0], (ToneStep{0, 10}));
    EXPECT_EQ(rd.tone(1).InterTime, 255);
    EXPECT_EQ(rd.tone(5).Step[0].LenCode, 0);
    EXPECT_EQ(rd.tone(5).Step[1].LenCode, 20);
}

TEST_F(CliSetRoger, RefusalsNameTheKeyAndWriteNothing) {
    TestDoc d;
    d.builtIn();
    for (int n : {1, 3, 4, 5}) {
        d.doc().RadioData.tone(n).Recycle = 0;
    }
    // Sequence 2 is the last valid one: a single step with a length.
    ToneSeqRec& two = d.doc().RadioData.tone(2);
    two = ToneSeqRec{};
    two.Step[6] = {100, 10};
    two.Recycle = 1;
    d.save(path("g.dat"));
    const std::string before = ReadFile(path("g.dat"));

    const std::pair<std::string, std::string> cases[] = {
        {"RBTone.2.Recycle=Off",
         "RBTone.2.Recycle: refused: it would switch off sequence 2, the last valid roger-beep "
         "sequence"},
        {"RBTone.2.Step.7.Len=0",
         "RBTone.2.Step.7.Len: refused: it would switch off sequence 2, the last valid "
         "roger-beep sequence"},
        {"RBTone.2.Recycle=11",
         "RBTone.2.Recycle: \"11\" is not in the list (Off, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10)"},
        {"RBTone.2.InterTime=15", "RBTone.2.InterTime: \"15\" is not in the list (0, 10 ... 2550)"},
        {"RBTone.2.Step.1.Freq=390",
         "RBTone.2.Step.1.Freq: \"390\" is not in the list (None, 400 ... 2550)"},
        {"RBTone.2.Step.1.Len=2560",
         "RBTone.2.Step.1.Len: \"2560\" is not in the list (0, 10 ... 2550)"},
        {"RBTone.9.Recycle=1",
         "RBTone.9.Recycle: no such key; the keys are RBTone.S.Recycle, RBTone.S.InterTime, "
         "RBTone.S.Step.I.Freq or RBTone.S.Step.I.Len (S = 1..8, I = 1..14)"},
        {"RBTone.1.Step.15.Len=10",
         "RBTone.1.Step.15.Len: no such key; the keys are RBTone.S.Recycle, RBTone.S.InterTime, "
         "RBTone.S.Step.I.Freq or RBTone.S.Step.I.Len (S = 1..8, I = 1..14)"},
        {"RBTone.1.Volume=3",
         "RBTone.1.Volume: no such key; the keys are RBTone.S.Recycle, RBTone.S.InterTime, "
         "RBTone.S.Step.I.Freq or RBTone.S.Step.I.Len (S = 1..8, I = 1..14)"},
    };
    for (const auto& [edit, message] : cases) {
        // A good edit beside the refused one is not written either.
        const auto r = Cli({"set", path("g.dat"), "RBTone.4.InterTime=100", edit});
        EXPECT_EQ(r.status, 2) << edit;
        EXPECT_EQ(r.out, "") << edit;
        EXPECT_EQ(Lines(r.err), (std::vector<std::string>{"halvoric-cli set: " + message,
                                                          "halvoric-cli set: nothing written"}))
            << edit;
        EXPECT_EQ(ReadFile(path("g.dat")), before) << edit;
    }

    // Once a second sequence is valid, the first may go: edits apply in order.
    const auto r = Cli({"set", path("g.dat"), "RBTone.4.Recycle=2", "RBTone.2.Recycle=Off"});
    ASSERT_EQ(r.status, 0) << r.err;
    TestDoc out;
    ASSERT_TRUE(out.load(path("g.dat")));
    EXPECT_EQ(out.doc().RadioData.tone(2).Recycle, 0);
    EXPECT_EQ(out.doc().RadioData.tone(4).Recycle, 2);
}

}  // namespace
}  // namespace halvoric::e2e
