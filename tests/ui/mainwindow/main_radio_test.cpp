// Reading and writing the in-process radio from the main window's menu and
// toolbar: confirmation, the modal progress window, queued and completion
// messages, and the document and channel window afterwards.

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/document/datafile.h"
#include "engine/document/document_state.h"
#include "engine/link/image.h"
#include "engine/text/texts.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

// Each test resets the fixture state it needs, sets `prompter.answers` before firing a command
// through `action(...)`, and reads back what the prompter, the simulated radio and the document
// hold afterwards.
class MainRadioTest : public MainWindowTest {
protected:
    // Watches the progress window while the operation runs.
    struct ProgressSeen {
        bool shown = false;
        bool modal = false;
        // Starts true, so a progress window that never appeared cannot pass a check that the close
        // button was missing.
        bool closeButton = true;
        // Stays -1 until the window has been seen at least once.
        int lastValue = -1;
        QString caption;
        std::vector<int> values;  // every bar value after the window was first seen
        std::vector<std::pair<int, QString>> ticks;  // bar and percentage text between events
    };

    // Runs the command to its end, recording the progress window on the way.
    ProgressSeen run(const char* command) {
        ProgressSeen seen;
        // A 1 ms poll, because the progress window exists only while the operation runs and the
        // test has no other hook into it.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (ProgressWindow* p = win->radio().progressWindow(); p && p->isVisible()) {
                // The bar's valueChanged is connected only on the first sighting, so each change
                // is recorded once rather than once per poll.
                if (!seen.shown) {
                    QObject::connect(part<QProgressBar>(p, "progressBar"),
                                     &QProgressBar::valueChanged, p,
                                     [&seen](int v) { seen.values.push_back(v); });
                }
                // Sampled at every poll, so the percentage label can be compared with the bar at
                // moments the user could see it.
                seen.ticks.emplace_back(part<QProgressBar>(p, "progressBar")->value(),
                                        part<QLabel>(p, "percentLabel")->text());
                seen.shown = true;
                seen.modal = p->isModal();
                seen.closeButton = p->windowFlags().testFlag(Qt::WindowCloseButtonHint);
                seen.caption = p->windowTitle();
                seen.lastValue = part<QProgressBar>(p, "progressBar")->value();
            }
        });
        watch.start(1);
        // The spy exists before the trigger, so a finish signalled during the trigger call is
        // still counted.
        QSignalSpy ended(&win->radio(), &QtLinkHost::operationFinished);
        action(command)->trigger();
        EXPECT_TRUE(waitFor([&] { return !ended.isEmpty(); })) << "operation ended";
        // The end of the operation and the removal of its window are checked separately, so a
        // window left behind fails even when the operation ended.
        EXPECT_TRUE(waitFor([&] { return !win->radio().progressWindow(); })) << "window closed";
        return seen;
    }

    // The bar climbs by at least one point at a time up to 100, the text
    // beside it shows the same number whenever the user can look.
    static void expectClimbsToFull(const ProgressSeen& seen) {
        ASSERT_FALSE(seen.values.empty()) << "the bar never moved";
        EXPECT_EQ(seen.values.back(), 100);
        // Each recorded value must be larger than the one before: 10, 25, 100 passes, while 10, 5,
        // 100 fails at step 2.
        for (std::size_t i = 1; i < seen.values.size(); ++i) {
            EXPECT_GT(seen.values[i], seen.values[i - 1]) << "step " << i;
        }
        ASSERT_FALSE(seen.ticks.empty());
        // Each poll sample must pair the number with its label, for example (40, "40%").
        for (const auto& [value, text] : seen.ticks) {
            EXPECT_EQ(text, QString::number(value) + "%");
        }
    }

    // The radio's memory holding a document that differs from the program's.
    Document radioDocument() {
        Document other = ctx.doc;
        // XOR with 1 flips the lowest bit, so the radio's beep tone is sure to differ from the
        // program's.
        other.RadioData.Opt.BeepTone ^= 1;
        other.ChannelData(1, 1, 1).RxFreq = "29600000";
        // The differing document is encoded into the simulated radio's memory, so a read has
        // something visible to bring in; callers may ignore the returned copy and still get the
        // filled memory.
        PrepareImage(radio.memory);
        EncodeImage(other, radio.memory);
        return other;
    }
};

TEST_F(MainRadioTest, ReadFromTheMenuReplacesTheDocumentAndReopensTheChannelWindow) {
    start();
    const Document other = radioDocument();
    // The options window is opened first, so a single ChannelWindow afterwards shows that the read
    // closed it and reopened only the channel window.
    action("optionsAction")->trigger();
    // One Ok answers the read confirmation; the completion message is then recorded as the second
    // prompt.
    prompter.answers = {Answer::Ok};

    const ProgressSeen seen = run("readFromRadioAction");

    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.modal);
    EXPECT_FALSE(seen.closeButton);
    EXPECT_EQ(seen.caption, "Read data from radio");
    expectClimbsToFull(seen);
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{texts::MsgReadConfirm.str(kEnglish),
                                                          texts::MsgReadDone.str(kEnglish)}));
    EXPECT_EQ(prompter.shown[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(ctx.doc.RadioData.Opt.BeepTone, other.RadioData.Opt.BeepTone);
    EXPECT_EQ(ctx.doc.ChannelData(1, 1, 1).RxFreq.str(), "29600000");
    // After a read the document counts as new and untitled, as the expected "new.dat" in the
    // caption also shows.
    EXPECT_TRUE(ctx.doc.IsNewDoc);
    EXPECT_EQ(ctx.doc.CurFileName, "new.dat");
    EXPECT_EQ(childWindows(), std::vector<std::string>{"ChannelWindow"});
    EXPECT_EQ(win->windowTitle(), "VEX-Halvoric[28.0000 - 29.6950 MHz][File Name:new.dat]");
}

TEST_F(MainRadioTest, WriteFromTheToolbarSendsTheDocumentAndLeavesItAsItWas) {
    start();
    // An edit made before the write; its modified flag is captured so the write can be shown not
    // to touch it.
    ctx.doc.ChannelData(1, 1, 1).RxFreq = "29650000";
    const bool modified = IsModified(ctx.doc);
    prompter.answers = {Answer::Ok};

    const ProgressSeen seen = run("writeToRadioAction");

    EXPECT_TRUE(seen.shown && seen.modal && !seen.closeButton);
    EXPECT_EQ(seen.caption, "Write data to radio");
    expectClimbsToFull(seen);
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{texts::MsgWriteConfirm.str(kEnglish),
                                                          texts::MsgWriteDone.str(kEnglish)}));
    EXPECT_EQ(radio.blocksWritten(), 1012);
    // The expected image is built the same way as the radio's own, from the program's document.
    RadioImage expected;
    PrepareImage(expected);
    EncodeImage(ctx.doc, expected);
    // The +1 makes the comparison include the byte at kWriteEndAddress itself, since the end
    // iterator is exclusive.
    EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + kWriteEndAddress + 1,
                           radio.memory.begin()));
    EXPECT_EQ(IsModified(ctx.doc), modified) << "a write changes nothing in the document";
    EXPECT_EQ(childWindows(), std::vector<std::string>{"ChannelWindow"});
}

// Everything a file holds, byte for byte ("" when it is missing).
std::string FileBytes(const std::string& path) {
    // Binary mode keeps every byte as stored, with no newline translation, so files can be
    // compared exactly.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(MainRadioTest, AReadCancelledAtFortyPercentLeavesTheDocumentAndItsFileAsTheyWere) {
    // Each way of cancelling runs on a fresh context, a fresh SimRadio and a fresh window, so the
    // first run leaves nothing behind for the second.
    const std::pair<const char*, std::function<void(ProgressWindow*)>> ways[] = {
        {"Cancel clicked",
         [](ProgressWindow* p) {
             QTest::mouseClick(p->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
         }},
        {"Escape", [](ProgressWindow* p) { QTest::keyClick(p, Qt::Key_Escape); }},
    };
    for (const auto& [name, cancel] : ways) {
        SCOPED_TRACE(name);
        freshContext();
        radio = SimRadio{};
        start();
        radioDocument();
        const std::string file = (root / "mine.dat").string();
        prompter.files = {file};
        // Save As writes both the data file and its channel file to the path handed to the
        // prompter; both are read back as the baseline.
        action("saveAsAction")->trigger();
        // An unsaved edit, so the check after the cancel covers the working state and not only
        // what is on disk.
        ctx.doc.RadioData.Opt.MonValue = 7;  // an edit not saved yet
        const std::string data = FileBytes(file);
        const std::string channels = FileBytes(ChannelFileName(file));
        ASSERT_FALSE(data.empty());
        const DocumentState before = CaptureState(ctx.doc, true);
        // Clears the prompts from the save, so texts() later holds only what the read showed.
        prompter.shown.clear();
        prompter.answers = {Answer::Ok};

        int cancelledAt = -1;
        QString buttonText;
        QTimer person;
        QObject::connect(&person, &QTimer::timeout, [&] {
            ProgressWindow* p = win->radio().progressWindow();
            // The `cancelledAt < 0` guard makes the cancel fire only once, at the first poll that
            // sees the bar at 40 or more.
            if (cancelledAt < 0 && p != nullptr && p->isVisible() &&
                part<QProgressBar>(p, "progressBar")->value() >= 40) {
                cancelledAt = part<QProgressBar>(p, "progressBar")->value();
                buttonText = p->findChild<QPushButton*>("cancelButton")->text();
                cancel(p);
            }
        });
        person.start(1);
        QSignalSpy ended(&win->radio(), &QtLinkHost::operationFinished);
        action("readFromRadioAction")->trigger();
        ASSERT_TRUE(waitFor([&] { return !ended.isEmpty(); }));
        // Stopped before the checks so the poll no longer touches a window that is going away.
        person.stop();

        EXPECT_GE(cancelledAt, 40);
        // Below 100 shows the cancel landed while data was still moving.
        EXPECT_LT(cancelledAt, 100);
        EXPECT_EQ(buttonText, "&Cancel");
        // The first argument of operationFinished is false for the cancelled read.
        EXPECT_FALSE(ended.first().first().toBool());
        EXPECT_TRUE(waitFor([&] { return !win->radio().progressWindow(); }));
        EXPECT_FALSE(backend->isOpen()) << "the port is closed";
        EXPECT_EQ(prompter.texts(), std::vector<std::string>{texts::MsgReadConfirm.str(kEnglish)})
            << "no completion message";
        const DocumentState after = CaptureState(ctx.doc, true);
        EXPECT_TRUE(after.sameWorking(before) && after.file == before.file);
        EXPECT_EQ(FileBytes(file), data);
        EXPECT_EQ(FileBytes(ChannelFileName(file)), channels);
        // The link idle with its port closed: nothing is left to go.
        const int requests = radio.requests();
        EXPECT_FALSE(win->radio().link().busy());
        QCoreApplication::processEvents();
        EXPECT_EQ(radio.requests(), requests) << "nothing more goes to the radio";
        EXPECT_EQ(childWindows(), std::vector<std::string>{"ChannelWindow"});
    }
}

TEST_F(MainRadioTest, AWriteHasNoCancelAndItsWindowSaysWhy) {
    for (const char* locale : {"en_US", "zh_CN"}) {
        SCOPED_TRACE(locale);
        freshContext();
        radio = SimRadio{};
        start(locale);
        prompter.answers = {Answer::Ok};
        QString note;
        bool cancelOffered = true;
        bool escaped = false;
        QTimer person;
        QObject::connect(&person, &QTimer::timeout, [&] {
            ProgressWindow* p = win->radio().progressWindow();
            if (!escaped && p != nullptr && p->isVisible() &&
                part<QProgressBar>(p, "progressBar")->value() >= 40) {
                escaped = true;
                note = p->findChild<QLabel*>("writeNote")->text();
                // Any push button at all in the progress window counts as a cancel being offered.
                cancelOffered = p->findChild<QPushButton*>() != nullptr;
                // Escape is pressed once the bar reaches 40, when a cancel would still matter.
                QTest::keyClick(p, Qt::Key_Escape);
            }
        });
        person.start(1);
        QSignalSpy ended(&win->radio(), &QtLinkHost::operationFinished);
        action("writeToRadioAction")->trigger();
        ASSERT_TRUE(waitFor([&] { return !ended.isEmpty(); }));
        EXPECT_TRUE(escaped);
        EXPECT_FALSE(cancelOffered);
        EXPECT_EQ(note.toStdString(), texts::TxtWriteNote.str(ctx.lang()));
        // The finished signal's first argument is true: the write ran to its end despite Escape.
        EXPECT_TRUE(ended.first().first().toBool()) << "Escape did not stop the write";
        EXPECT_EQ(radio.blocksWritten(), 1012);
    }
}

// What the user sees when the operation does not get to its end.
TEST_F(MainRadioTest, RefusedOrFailedOperationsLeaveTheDocumentAlone) {
    // `arrange` runs after the reset and before start, so its changes are in place when the window
    // and the read are set up.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<Answer> answers;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"confirmation cancelled", [] {}, {Answer::Cancel}, {texts::MsgReadConfirm.str(kEnglish)}},
        {"no port",
         [this] { cable = nullptr; },
         {},
         {texts::MsgCannotOpenPort.str(kEnglish) + "\r\n" +
          texts::TxtPortAdviceWindow.str(kEnglish)}},
        {"radio of another model: the queued message after the end",
         [this] { radio.model = "Other"; },
         {Answer::Ok},
         {texts::MsgReadConfirm.str(kEnglish), "Model type is wrong.\r\nRadio model is \"Other\""}},
        {"no answer: Retry, then Cancel",
         [this] { radio.faults.silentFrom = 1; },
         {Answer::Ok, Answer::Retry, Answer::Cancel},
         {texts::MsgReadConfirm.str(kEnglish), texts::MsgCheckConnection.str(kEnglish),
          texts::MsgCheckConnection.str(kEnglish)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshContext();
        radio = SimRadio{};
        // The cable is pointed back at the radio every round because the "no port" case sets it to
        // null.
        cable = &radio;
        c.arrange();
        start();
        radioDocument();
        // radioDocument changed the beep tone only in the radio's memory, so an unchanged value
        // here shows nothing was read in.
        const RadioDataRec before = ctx.doc.RadioData;
        prompter.shown.clear();
        prompter.answers.assign(c.answers.begin(), c.answers.end());

        run("readFromRadioAction");

        EXPECT_EQ(prompter.texts(), c.shown);
        EXPECT_EQ(ctx.doc.RadioData.Opt.BeepTone, before.Opt.BeepTone);
        // No case, refused or failed, leaves the document marked as modified.
        EXPECT_FALSE(IsModified(ctx.doc));
        EXPECT_EQ(childWindows(), std::vector<std::string>{"ChannelWindow"});
    }
}

}  // namespace
}  // namespace halvoric::testing
