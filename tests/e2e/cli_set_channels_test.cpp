// halvoric-cli set with channel and group keys: each applied through the rule
// of the channel window's control, checked in the file the tool writes; a
// refused key leaves the file untouched.

#include "e2e/cli_doc.h"
#include "e2e/cli_runner.h"
#include "engine/rules/channel_lists.h"

namespace halvoric::e2e {
namespace {

class CliSetChannels : public ScratchTest {
protected:
    // The varied document: CB group A holds 1, 12 (public) and 5, work channel 12.
    void SetUp() override {
        ScratchTest::SetUp();
        TestDoc d;
        d.varied();
        d.save(path("in.dat"));
    }

    static const ChannelRec* find(Document& doc, int band, int group, int n) {
        const int slot = FindChannelSlot(doc, n, band, group);
        return slot > 0 ? &doc.ChannelData(band, slot, group) : nullptr;
    }
};

TEST_F(CliSetChannels, ChannelAndGroupKeysChangeWhatTheWindowsControlsChange) {
    TestDoc before;
    ASSERT_TRUE(before.load(path("in.dat")));
    const RunResult r =
        Cli({"set", path("in.dat"), "-o", path("out.dat"),
             "Ch.CB.A.7.Freq=27.0150",  // a new channel
             "Ch.CB.A.5.Freq=26.975",   // a frequency changed
             "Ch.CB.A.1.Freq=",         // removed: the group keeps others
             "Ch.CB.A.7.TSQ=D023N", "Ch.CB.A.7.REP=+", "Ch.CB.A.7.Busy=ON", "Ch.CB.A.7.HiCut=ON",
             "Ch.CB.A.7.Roger=2", "Ch.CB.A.5.Public=ON", "Ch.HF.EMG.Freq=28.3050",
             "Group.CB.B.Valid=off", "Group.CB.A.WorkCh=7"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out).size(), 12U) << r.out;
    EXPECT_EQ(r.err, "") << "every value was taken as given";

    TestDoc after;
    ASSERT_TRUE(after.load(path("out.dat")));
    Document& doc = after.doc();
    EXPECT_EQ(find(doc, 0, 1, 1), nullptr);
    const ChannelRec* seven = find(doc, 0, 1, 7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->RxFreq.str().substr(0, 6), "270150");
    EXPECT_EQ(seven->TxFreq.str().substr(0, 6), "270150")
        << "a typed channel sends where it listens";
    EXPECT_EQ((std::vector<int>{seven->Tsq, seven->Rep, seven->Public, seven->Busy, seven->HiCut,
                                seven->RogerTone}),
              (std::vector<int>{39, 1, 0, 1, 1, 2}));
    const ChannelRec* five = find(doc, 0, 1, 5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->RxFreq.str().substr(0, 6), "269750");
    EXPECT_EQ(five->Public, 1);
    EXPECT_EQ(doc.RadioData.EmgCh[1].RxFreq.str().substr(0, 6), "283050");
    EXPECT_EQ(doc.RadioData.Opt.GroupValid(0, 2), 0);
    EXPECT_EQ(doc.RadioData.Opt.WorkChannel(0, 1), 7);
    // A script edits channels; the band and group the radio shows stay.
    EXPECT_EQ(doc.RadioData.CurBand, before.doc().RadioData.CurBand);
    EXPECT_EQ(doc.RadioData.CurGroup, before.doc().RadioData.CurGroup);
}

TEST_F(CliSetChannels, SwitchingAGroupOnAndRemovingItsOnlyChannelFollowTheWindow) {
    // Off, then on again without channels: the group gets its default channel.
    ASSERT_EQ(Cli({"set", path("in.dat"), "Ch.HF.D.1.Freq=", "Ch.CB.C.1.Freq="}).status, 0);
    TestDoc emptied;
    ASSERT_TRUE(emptied.load(path("in.dat")));
    EXPECT_EQ(emptied.doc().ChCount(1, 4), 0);
    EXPECT_EQ(emptied.doc().RadioData.Opt.GroupValid(1, 4), 0)
        << "a group that lost its only channel is switched off";

    const RunResult r = Cli({"set", path("in.dat"), "--lang", "zh", "Group.HF.D.Valid=on",
                             "Ch.HF.D.1.REP=-", "Ch.HF.D.1.Busy=开"});
    ASSERT_EQ(r.status, 0) << r.err;
    TestDoc after;
    ASSERT_TRUE(after.load(path("in.dat")));
    const ChannelRec* one = find(after.doc(), 1, 4, 1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->RxFreq.str().substr(0, 6), "280850");
    EXPECT_EQ(one->Rep, 2);
    EXPECT_EQ(one->Busy, 1);
    EXPECT_EQ(after.doc().RadioData.Opt.GroupValid(1, 4), 1);
}

TEST_F(CliSetChannels, TheBandsLastChannelStaysWithANote) {
    TestDoc d;
    d.varied();
    Document& doc = d.doc();
    for (int g = 2; g <= kGroups; ++g) {
        doc.RadioData.Opt.GroupValid(0, g) = 0;
    }
    while (doc.ChCount(0, 1) > 1) {
        DeleteChannelAt(doc, doc.ChCount(0, 1), 0, 1);
    }
    d.save(path("one.dat"));
    const RunResult r = Cli({"set", path("one.dat"), "Ch.CB.A.1.Freq="});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("note: Ch.CB.A.1.Freq: given \"\", stored 28.0150"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("note: Ch.CB.A.1.Freq: Channel 1 is the last channel of the band and "
                         "stays."),
              std::string::npos)
        << r.err;
    TestDoc after;
    ASSERT_TRUE(after.load(path("one.dat")));
    EXPECT_NE(find(after.doc(), 0, 1, 1), nullptr);
}

TEST_F(CliSetChannels, ARefusedKeyIsReportedAndNothingIsWritten) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ch.CB.A.5.Freq=31", "frequency 31 is outside the CB band"},
        {"Ch.CB.A.6.Freq=26.9651", "26.9651 is not on the 5 kHz channel step (nearest 26.9650)"},
        {"Ch.CB.A.6.Freq=abc", "\"abc\" is no frequency"},
        {"Ch.CB.A.6.Freq=1.2.3", "frequency '1.2.3' is not a number"},
        {"Ch.CB.A.6.TSQ=67.0", "channel CB A 6 does not exist"},
        {"Ch.CB.A.5.TSQ=68.0", "\"68.0\" is not in the list"},
        {"Ch.CB.A.12.Busy=OFF", "Busy cannot be set while Public is ON"},
        {"Ch.CB.A.5.Roger=9", "\"9\" is not in the list"},
        {"Ch.XX.A.5.TSQ=Off", "band \"XX\" is neither CB nor HF"},
        {"Ch.CB.M.5.TSQ=Off", "group \"M\" is not one of A..L"},
        {"Ch.CB.A.41.Freq=27", "channel number \"41\" outside 1..40"},
        {"Ch.CB.A.5.Colour=red", "no such key"},
        {"Group.CB.A.WorkCh=7", "\"7\" is not a channel of group A"},
        {"Group.CB.A.Valid=yes", "expects on or off"},
    };
    const std::string before = ReadFile(path("in.dat"));
    for (const auto& [edit, message] : cases) {
        const RunResult r = Cli({"set", path("in.dat"), "Ch.CB.A.5.TSQ=Off", edit});
        EXPECT_EQ(r.status, 2) << edit;
        EXPECT_NE(r.err.find(message), std::string::npos) << edit << "\n" << r.err;
        EXPECT_EQ(ReadFile(path("in.dat")), before) << edit;
    }
}

TEST_F(CliSetChannels, TheBandKeepsOneGroupInUse) {
    std::vector<std::string> args{"set", path("in.dat")};
    for (char g = 'B'; g <= 'L'; ++g) {
        std::string key = "Group.HF.";
        key += g;
        key += ".Valid=off";
        args.push_back(key);
    }
    ASSERT_EQ(Cli(args).status, 0);
    const std::string before = ReadFile(path("in.dat"));
    const RunResult r = Cli({"set", path("in.dat"), "Group.HF.A.Valid=off"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("the HF band keeps at least one group in use"), std::string::npos)
        << r.err;
    EXPECT_EQ(ReadFile(path("in.dat")), before);
}

TEST_F(CliSetChannels, AWorkGroupOutOfUseMovesAsInTheWindow) {
    ASSERT_EQ(Cli({"new", "-o", path("w.dat")}).status, 0);
    // Switched off, and emptied of its only channel.
    const RunResult off = Cli({"set", path("w.dat"), "-o", path("w2.dat"), "Group.CB.A.Valid=off"});
    ASSERT_EQ(off.status, 0) << off.err;
    EXPECT_NE(off.out.find("WorkGroupCB=2"), std::string::npos) << off.out;
    TestDoc switched;
    ASSERT_TRUE(switched.load(path("w2.dat")));
    EXPECT_EQ(switched.doc().RadioData.Opt.WorkGroupCB, 2);

    const RunResult emptied = Cli({"set", path("w.dat"), "-o", path("w3.dat"), "Ch.HF.A.1.Freq="});
    ASSERT_EQ(emptied.status, 0) << emptied.err;
    TestDoc after;
    ASSERT_TRUE(after.load(path("w3.dat")));
    EXPECT_EQ(after.doc().RadioData.Opt.GroupValid(1, 1), 0);
    EXPECT_EQ(after.doc().RadioData.Opt.WorkGroupHF, 2);
    EXPECT_EQ(after.doc().RadioData.Opt.WorkGroupCB, 1);
}

TEST_F(CliSetChannels, EmptyingTheEmergencyFrequencyKeepsTheRecord) {
    const RunResult r = Cli({"set", path("in.dat"), "-o", path("out.dat"), "Ch.HF.EMG.Freq="});
    ASSERT_EQ(r.status, 0) << r.err;
    TestDoc after;
    ASSERT_TRUE(after.load(path("out.dat")));
    const ChannelRec& emergency = after.doc().RadioData.EmgCh[1];
    EXPECT_EQ(emergency.ChValid, 1);
    EXPECT_EQ(emergency.RxFreq.str(), "        ");
    EXPECT_NE(r.out.find("Ch.HF.EMG.Freq: shows \"\""), std::string::npos) << r.out;
}

TEST_F(CliSetChannels, EveryCommandSeesTheSettledDocument) {
    // An erased radio's work group and a work channel the group does not hold.
    TestDoc d;
    d.varied();
    d.doc().RadioData.Opt.WorkGroupCB = 256;
    d.doc().RadioData.Opt.WorkChannel(0, 2) = 33;
    d.save(path("stale.dat"));
    const int lowest = std::stoi(FillChannelList(d.doc(), 0, 2).front());

    const RunResult dump = Cli({"dump", path("stale.dat")});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_NE(dump.out.find("\"WorkGroupCB\": 1"), std::string::npos) << dump.out;
    EXPECT_EQ(dump.out.find("\"WorkGroupCB\": 256"), std::string::npos);

    ASSERT_EQ(Cli({"set", path("stale.dat"), "-o", path("out.dat"), "Ch.CB.A.5.TSQ=Off"}).status,
              0);
    TestDoc after;
    ASSERT_TRUE(after.load(path("out.dat")));
    EXPECT_EQ(after.doc().RadioData.Opt.WorkGroupCB, 1);
    EXPECT_EQ(after.doc().RadioData.Opt.WorkChannel(0, 2), lowest);
}

}  // namespace
}  // namespace halvoric::e2e
