// Saving a pair at the edges: folders the user may not list, files the
// system will not replace, one file under two names, markers that are damaged
// or older than the pair, and names near the longest a name may be. In every
// case the pair loaded afterwards is one document whole and nothing the user
// had is lost.

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>

#include <iostream>

#include "engine/document/pair_save_fixture.h"
#include "engine/text/texts.h"
#include "engine/text/texts_files.h"

namespace halvoric::testing {
namespace {

namespace fs = std::filesystem;

std::string Said(const TextEntry& text, const std::string& file) {
    return FillText(text(kEnglish), file);
}

// Sets or clears the immutable flag; false where the file system or the
// user's rights do not allow it.
bool SetImmutable(const std::string& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

class PairSaveEdges : public PairSaveTest {
protected:
    // A document that is neither small nor large, as another program's copy.
    Document third() const {
        Document d = small;
        d.RadioData.Opt.MonValue = small.RadioData.Opt.MonValue == 5 ? 6 : 5;
        return d;
    }

    // Saves doc as name and gives its two files' bytes.
    std::pair<std::vector<uint8_t>, std::vector<uint8_t>> pairOf(const Document& doc,
                                                                 const std::string& name) {
        save(doc, name);
        return {ReadBytes(path(name)), ReadBytes(path(ChannelFileName(name)))};
    }

    // Saves large as radio.dat: it goes through, says which files it set
    // aside, and large loads afterwards.
    std::vector<std::string> saveLargeSettling() {
        ctx.doc = large;
        ctx.doc.CurFileName = path("radio.dat");
        EXPECT_TRUE(SaveDataFile(ctx)) << ::testing::PrintToString(prompter.texts());
        prompter.shown.clear();
        EXPECT_EQ(loadAs("radio.dat"), "large");
        return folder();
    }
};

// Mode 0311: the folder cannot be opened to be locked. As a user the mode
// applies to (root passes it), two programs save the pair over and over while
// a third loads it; every load is one of the two documents.
TEST_F(PairSaveEdges, AFolderTheUserMayWriteButNotListIsLockedAllTheSame) {
    const std::string folderPath = path("drop");
    fs::create_directory(folderPath);
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (uid == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr) {
            GTEST_SKIP() << "running as root and there is no user nobody to run as";
        }
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
        ASSERT_EQ(::chown(folderPath.c_str(), uid, gid), 0);
    }
    ASSERT_EQ(::chmod(folderPath.c_str(), 0311), 0);
    const auto asUser = [&](auto&& work) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) {
                ::_exit(4);
            }
            ctx.prompter = nullptr;
            ::_exit(work());
        }
        return pid;
    };
    const auto saveLoop = [&](const Document& doc) {
        return asUser([&, doc] {
            int failed = 0;
            for (int i = 0; i < 150; ++i) {
                ctx.doc = doc;
                ctx.doc.CurFileName = path("drop/radio.dat");
                failed += SaveDataFile(ctx) ? 0 : 1;
            }
            return failed == 0 ? 0 : 3;
        });
    };
    ASSERT_EQ(WaitChild(saveLoop(small)), 0);
    const pid_t savers[] = {saveLoop(small), saveLoop(large)};
    // The loads run as the same user, in a child of their own, and report each
    // outcome as one byte.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t loader = asUser([&] {
        ::close(report[0]);
        for (int i = 0; i < 300; ++i) {
            const std::string loaded = loadAs("drop/radio.dat");
            const char c = loaded == "small" ? 's' : loaded == "large" ? 'l' : 'x';
            if (::write(report[1], &c, 1) != 1) {
                return 5;
            }
        }
        return 0;
    });
    ::close(report[1]);
    std::map<char, int> outcomes;
    char c = 0;
    while (::read(report[0], &c, 1) == 1) {
        ++outcomes[c];
    }
    ::close(report[0]);
    for (const pid_t pid : savers) {
        EXPECT_EQ(WaitChild(pid), 0) << "a save failed";
    }
    EXPECT_EQ(WaitChild(loader), 0);
    std::cout << "in a folder of mode 0311, as uid " << uid << ": loads small " << outcomes['s']
              << ", large " << outcomes['l'] << ", other " << outcomes['x'] << "\n";
    EXPECT_EQ(outcomes['x'], 0);
    EXPECT_EQ(outcomes['s'] + outcomes['l'], 300);
    ASSERT_EQ(::chmod(folderPath.c_str(), 0755), 0);
    const std::string loaded = loadAs("drop/radio.dat");
    EXPECT_TRUE(loaded == "small" || loaded == "large") << loaded;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folderPath)) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{kLockFileName, "radio.dat", "radio.fre"}));
}

// A data file the system will not replace (immutable): the channel file that
// already went in goes back, so the pair on disk is the old one, whole, and
// the save says why it failed.
TEST_F(PairSaveEdges, ADataFileThatCannotBeReplacedLeavesTheOldPairWhole) {
    const auto [oldData, oldChannels] = pairOf(small, "radio.dat");
    if (!SetImmutable(path("radio.dat"), true)) {
        GTEST_SKIP() << "the file system or the user's rights do not allow an immutable file";
    }
    ctx.doc = large;
    ctx.doc.CurFileName = path("radio.dat");
    const bool saved = SaveDataFile(ctx);
    const auto texts = prompter.texts();
    prompter.shown.clear();
    const auto dataAfter = ReadBytes(path("radio.dat"));
    const auto channelsAfter = ReadBytes(path("radio.fre"));
    const std::string loaded = loadAs("radio.dat");
    const auto left = folder();
    SetImmutable(path("radio.dat"), false);
    EXPECT_FALSE(saved);
    EXPECT_EQ(texts, std::vector<std::string>{FileErrorMessage(
                         {FileProblem::Kind::System, path("radio.dat"), EPERM}, 1)});
    EXPECT_EQ(dataAfter, oldData);
    EXPECT_EQ(channelsAfter, oldChannels);
    EXPECT_EQ(loaded, "small");
    EXPECT_EQ(left, (std::vector<std::string>{"Version.ini", "radio.dat", "radio.fre"}));
    save(large, "radio.dat");
    EXPECT_EQ(loadAs("radio.dat"), "large");
}

// The channel file that is the data file under another name: neither read
// (it would decode the record as channels) nor written (one would replace the
// other).
TEST_F(PairSaveEdges, AChannelFileThatIsTheDataFileIsRefusedWithTheReason) {
    struct Case {
        const char* label;
        void (*make)(const std::string& root);
    };
    const Case cases[] = {
        {"a relative link",
         [](const std::string& root) { fs::create_symlink("radio.dat", root + "/radio.fre"); }},
        {"a link through the folder",
         [](const std::string& root) {
             fs::create_symlink("../" + fs::path(root).filename().string() + "/radio.dat",
                                root + "/radio.fre");
         }},
        {"a hard link",
         [](const std::string& root) {
             fs::create_hard_link(root + "/radio.dat", root + "/radio.fre");
         }},
    };
    const std::string said = FileErrorMessage(
        {FileProblem::Kind::SameFile, path("radio.fre"), 0, path("radio.dat")}, kEnglish);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove(path("radio.fre"));
        const auto [data, channels] = pairOf(small, "radio.dat");
        fs::remove(path("radio.fre"));
        c.make(root);
        expectRefused(said, false);
        EXPECT_EQ(ReadBytes(path("radio.dat")), data);
    }
}

// A marker this program cannot read beside an intact pair: the pair opens,
// saying so; the next save sets the marker aside and keeps the pair it
// replaces.
TEST_F(PairSaveEdges, ADamagedMarkerBesideAnIntactPairOpensItAndIsSetAside) {
    struct Case {
        const char* label;
        void (*make)(const std::string& marker);
    };
    const Case cases[] = {
        {"30 bytes of something else",
         [](const std::string& m) { WriteText(m, "not a marker, thirty bytes...\n"); }},
        {"an empty file", [](const std::string& m) { WriteText(m, ""); }},
        {"a folder", [](const std::string& m) { fs::create_directories(m + "/inside"); }},
        {"a named pipe", [](const std::string& m) { ASSERT_EQ(::mkfifo(m.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(root + "/radio.dat.halvoric-unconfirmed-commit");
        for (const auto& name : folder()) {
            if (name.rfind("radio.", 0) == 0) {
                fs::remove(path(name));
            }
        }
        const auto [data, channels] = pairOf(small, "radio.dat");
        c.make(path("radio.dat.halvoric-commit"));
        const auto left = folder();
        std::vector<std::string> said;
        EXPECT_EQ(loadAs("radio.dat", &said), "small");
        EXPECT_EQ(said,
                  std::vector<std::string>{Said(texts::MsgDamagedMarkerLoaded, path("radio.dat"))});
        EXPECT_EQ(folder(), left) << "the load renamed or removed a file";

        const auto after = saveLargeSettling();
        EXPECT_FALSE(fs::exists(path("radio.dat.halvoric-commit")));
        EXPECT_TRUE(fs::exists(path("radio.dat.halvoric-unconfirmed-commit")));
        EXPECT_EQ(ReadBytes(path("radio.dat.halvoric-previous-data")), data);
        EXPECT_EQ(ReadBytes(path("radio.fre.halvoric-previous-channels")), channels);
    }
}

// A save killed once its marker was in place, then the pair replaced by
// another program (a copy of another document): the marker no longer
// describes what is there, so its save is never finished over the copy.
TEST_F(PairSaveEdges, AStaleMarkerIsNeverFinishedOverAPairPutThereSince) {
    const auto [copyData, copyChannels] = pairOf(third(), "copy.dat");
    for (const int step : {6, 7}) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        for (const auto& name : folder()) {
            if (name.rfind("radio.", 0) == 0) {
                fs::remove(path(name));
            }
        }
        save(small, "radio.dat");
        ASSERT_TRUE(WIFSIGNALED(saveInChild(large, "radio.dat", step)));
        fs::copy_file(path("copy.dat"), path("radio.dat"), fs::copy_options::overwrite_existing);
        fs::copy_file(path("copy.fre"), path("radio.fre"), fs::copy_options::overwrite_existing);
        std::vector<std::string> said;
        EXPECT_EQ(loadAs("radio.dat", &said), "a third document");
        EXPECT_EQ(said,
                  std::vector<std::string>{Said(texts::MsgStaleSaveLoaded, path("radio.dat"))});

        const auto after = saveLargeSettling();
        EXPECT_EQ(ReadBytes(path("radio.dat.halvoric-previous-data")), copyData);
        EXPECT_EQ(ReadBytes(path("radio.fre.halvoric-previous-channels")), copyChannels);
        EXPECT_TRUE(fs::exists(path("radio.dat.halvoric-unconfirmed-commit")));
        EXPECT_TRUE(fs::exists(path("radio.dat.halvoric-unconfirmed-data")));
        EXPECT_FALSE(fs::exists(path("radio.dat.halvoric-commit")));
    }
}

// Every name that fits the system's limit saves, and a save cut short under it
// is settled, its files set aside under names that fit too.
TEST_F(PairSaveEdges, NamesUpToTheLongestSaveAndSettle) {
    for (const std::size_t length : {225u, 226u, 235u, 236u, 255u}) {
        SCOPED_TRACE(std::to_string(length) + " bytes");
        const std::string name = std::string(length - 4, 'n') + ".dat";
        const std::string channels = ChannelFileName(name);
        save(small, name);
        ASSERT_TRUE(WIFSIGNALED(saveInChild(large, name, 6)));
        EXPECT_EQ(loadAs(name), "large");
        save(small, name);
        ASSERT_TRUE(WIFSIGNALED(saveInChild(large, name, 6)));
        // Undecidable now: only its data file is left of the cut-short save.
        const PairSaveFiles staged = PairSaveFilesOf(path(name), path(channels));
        ASSERT_TRUE(fs::remove(staged.newChannels));
        std::vector<std::string> said;
        EXPECT_EQ(loadAs(name, &said), "small");
        ctx.doc = large;
        ctx.doc.CurFileName = path(name);
        ASSERT_TRUE(SaveDataFile(ctx)) << ::testing::PrintToString(prompter.texts());
        prompter.shown.clear();
        EXPECT_EQ(loadAs(name), "large");
        std::vector<std::string> aside;
        for (const auto& file : folder()) {
            EXPECT_LE(file.size(), 255u) << file;
            if (file != name && file != channels && file != "Version.ini") {
                aside.push_back(file);
            }
        }
        EXPECT_EQ(aside.size(), 2u) << ::testing::PrintToString(aside);
        for (const auto& file : aside) {
            fs::remove(path(file));
        }
        fs::remove(path(name));
        fs::remove(path(channels));
    }
}

// Names that lead nowhere a file can be written: refused with the reason, and
// the names stay as they were.
TEST_F(PairSaveEdges, NamesThatLeadNowhereAreRefusedWithTheReason) {
    fs::create_symlink("L2.dat", path("L1.dat"));
    fs::create_symlink("L1.dat", path("L2.dat"));
    fs::create_symlink("missing/radio.dat", path("away.dat"));
    struct Case {
        const char* name;
        FileProblem problem;
    };
    const Case cases[] = {
        {"L1.dat", {FileProblem::Kind::System, path("L1.dat"), ELOOP}},
        {"away.dat", {FileProblem::Kind::NoFolder, path("missing")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.doc = large;
        ctx.doc.CurFileName = path(c.name);
        EXPECT_FALSE(SaveDataFile(ctx));
        EXPECT_EQ(prompter.texts(),
                  std::vector<std::string>{FileErrorMessage(c.problem, kEnglish)});
        prompter.shown.clear();
        EXPECT_TRUE(fs::is_symlink(path(c.name)));
    }
    EXPECT_FALSE(fs::exists(path("missing")));
}

// A pair held for an edit in place: this thread reads and saves it, another
// program waits (and a try that does not wait is told at once).
TEST_F(PairSaveEdges, AHeldPairLetsItsOwnEditInAndKeepsOtherSavesOut) {
    save(small, "radio.dat");
    SetLockWaitLimit(std::chrono::milliseconds(100));
    const PairHold hold(path("radio.dat"));
    ASSERT_TRUE(hold.held());
    EXPECT_EQ(loadAs("radio.dat"), "small");
    const pid_t other = ::fork();
    if (other == 0) {
        const FolderLock attempt(path("radio.dat"), true, FolderLock::Wait::No);
        ctx.prompter = nullptr;
        ctx.doc = large;
        ctx.doc.CurFileName = path("radio.dat");
        ::_exit(attempt.busy() && !SaveDataFile(ctx) ? 0 : 3);
    }
    const int status = WaitChild(other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    save(large, "radio.dat");
    EXPECT_EQ(loadAs("radio.dat"), "large");
}

}  // namespace
}  // namespace halvoric::testing
