// Save and Open while another program holds the folder of the data file: the
// window keeps running its event loop, says what it waits for with Cancel,
// goes on when the other program lets go, and leaves no thread or descriptor
// behind, whether the wait ends, times out or is cancelled.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProgressDialog>
#include <QPushButton>
#include <csignal>
#include <filesystem>

#include "engine/document/datafile.h"
#include "engine/document/file_io.h"
#include "engine/document/process_footprint.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

// Another program holding the folder's lock until told to let go.
class OtherProgram {
public:
    OtherProgram(const std::string& folder, int op) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(release_), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only calls that are safe after fork in a threaded process.
            ::close(ready[0]);
            ::close(release_[1]);
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            const char c = ::flock(fd, op) == 0 ? 'y' : 'n';
            [[maybe_unused]] auto n = ::write(ready[1], &c, 1);
            char end = 0;
            n = ::read(release_[0], &end, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release_[0]);
        char c = 0;
        EXPECT_EQ(::read(ready[0], &c, 1), 1);
        EXPECT_EQ(c, 'y');
        ::close(ready[0]);
    }
    ~OtherProgram() { letGo(); }
    void letGo() {
        if (pid_ > 0) {
            ::close(release_[1]);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    int release_[2] = {-1, -1};
};

// What the user saw of the wait.
struct WaitSeen {
    QString text;
    QString cancelText;
    bool modal = false;
    int ticks = 0;  // event loop turns while the dialog was up
};

class LockWaitTest : public MainWindowTest {
protected:
    enum class Then { LetGo, Cancel, Escape, Nothing };

    // Runs command while the other program holds the lock; once the wait
    // dialog has been up for a while, does `then`.
    WaitSeen waitThrough(const std::function<void()>& command, OtherProgram& other, Then then) {
        WaitSeen seen;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || dialog->objectName() != "lockWaitDialog") {
                return;
            }
            if (seen.ticks++ == 0) {
                seen.text = dialog->labelText();
                seen.modal = dialog->isModal();
                const auto buttons = dialog->findChildren<QPushButton*>();
                seen.cancelText = buttons.isEmpty() ? QString() : buttons[0]->text();
            }
            if (seen.ticks == 20) {
                switch (then) {
                    case Then::LetGo:
                        other.letGo();
                        break;
                    case Then::Cancel:
                        QTest::mouseClick(dialog->findChildren<QPushButton*>().value(0),
                                          Qt::LeftButton);
                        break;
                    case Then::Escape:
                        QTest::keyClick(dialog, Qt::Key_Escape);
                        break;
                    case Then::Nothing:
                        break;
                }
            }
        });
        poll.start(10);
        command();
        poll.stop();
        return seen;
    }

    // The document on disk as a fresh program loads it.
    std::string loaded(const std::string& path) {
        Context fresh;
        ScriptedPrompter quiet;
        fresh.prompter = &quiet;
        fresh.versions = ctx.versions;
        fresh.doc.CurFileName = path;
        if (OpenDataFile(fresh) != LoadResult::Ok) {
            return "refused";
        }
        return CompareDocuments(fresh.doc, ctx.doc).empty() ? "this document" : "another";
    }

    // A change never made before in this test.
    void change() {
        auto& mon = ctx.doc.RadioData.Opt.MonValue;
        mon = static_cast<int16_t>((mon + 1) % 100);
    }

    void save(const std::string& path) {
        prompter.files = {path};
        action("saveAsAction")->trigger();
        ASSERT_EQ(ctx.doc.CurFileName, path);
        ASSERT_FALSE(IsModified(ctx.doc));
    }
};

TEST_F(LockWaitTest, SaveAndOpenWaitWithCancelAndLeaveNothingBehind) {
    start();
    const std::string path = (root / "radio.dat").string();
    save(path);
    const std::string waiting = "Waiting for another program that uses radio.dat\u2026";
    const std::string busy =
        "file error.\r\nAnother program is using \"" + path + "\"; try again later.";
    const auto saveCommand = [&] {
        prompter.answers = {Answer::Ok};  // the overwrite question
        action("saveAction")->trigger();
    };
    const auto openCommand = [&] {
        prompter.files = {path};
        action("openAction")->trigger();
    };
    const struct {
        const char* label;
        bool open;
        int otherOp;
        Then then;
        bool done;
    } cases[] = {
        {"save, the other program lets go", false, LOCK_SH, Then::LetGo, true},
        {"save, cancelled", false, LOCK_EX, Then::Cancel, false},
        {"save, Escape", false, LOCK_SH, Then::Escape, false},
        {"save, past the limit", false, LOCK_EX, Then::Nothing, false},
        {"open, the other program lets go", true, LOCK_EX, Then::LetGo, true},
        {"open, cancelled", true, LOCK_EX, Then::Cancel, false},
    };
    // Qt loads what a dialog needs the first time one shows; the footprint
    // is compared from there on.
    {
        OtherProgram other(root.string(), LOCK_EX);
        change();
        waitThrough(saveCommand, other, Then::LetGo);
        ASSERT_FALSE(IsModified(ctx.doc));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SetLockWaitLimit(c.then == Then::Nothing ? std::chrono::milliseconds(1500)
                                                 : std::chrono::seconds(10));
        prompter.shown.clear();
        change();
        if (c.open) {
            // The file holds another document than the window: Open brings it in.
            save(path);
            change();
            CopyToFileImage(ctx);
            ASSERT_FALSE(IsModified(ctx.doc));
        }
        const std::string before = loaded(path);
        const auto footprint = ProcessFootprint();
        WaitSeen seen;
        {
            OtherProgram other(root.string(), c.otherOp);
            seen = waitThrough(
                c.open ? std::function<void()>(openCommand) : std::function<void()>(saveCommand),
                other, c.then);
        }
        EXPECT_EQ(seen.text.toStdString(), waiting);
        EXPECT_EQ(seen.cancelText, "&Cancel");
        EXPECT_TRUE(seen.modal);
        EXPECT_GE(seen.ticks, 20) << "the window's event loop ran while it waited";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(win->findChild<QProgressDialog*>("lockWaitDialog"), nullptr);
        EXPECT_EQ(ProcessFootprint(), footprint);
        std::vector<std::string> shown;
        for (const auto& p : prompter.shown) {
            shown.push_back(p.text);
        }
        if (c.done) {
            EXPECT_EQ(loaded(path), "this document");
            EXPECT_FALSE(IsModified(ctx.doc));
            EXPECT_EQ(shown.size(), c.open ? 0u : 1u);
        } else {
            EXPECT_EQ(loaded(path), before) << "nothing written";
            EXPECT_EQ(shown.back(), busy);
            if (!c.open) {
                EXPECT_TRUE(IsModified(ctx.doc));
            }
        }
    }
    SetLockWaitLimit(std::chrono::seconds(10));
}

TEST_F(LockWaitTest, TheWaitSaysInChineseWhatItWaitsFor) {
    startFirstTime("zh_CN");
    const std::string path = (root / "radio.dat").string();
    save(path);
    change();
    OtherProgram other(root.string(), LOCK_EX);
    const WaitSeen seen = waitThrough(
        [&] {
            prompter.answers = {Answer::Ok};
            action("saveAction")->trigger();
        },
        other, Then::LetGo);
    EXPECT_EQ(seen.text.toStdString(), "正在等待另一个使用 radio.dat 的程序\u2026");
    EXPECT_EQ(seen.cancelText.toStdString(), "取消(&C)");
    EXPECT_EQ(loaded(path), "this document");
}

}  // namespace
}  // namespace halvoric::testing
