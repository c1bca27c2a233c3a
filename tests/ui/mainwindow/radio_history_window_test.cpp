// The radio history and Compare in the main window: a read keeps an entry,
// the history window lists it, Open and Compare work from it, and the Compare
// window lists the differences and leads to the channel window.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTreeWidget>
#include <ctime>

#include "engine/document/datafile.h"
#include "engine/document/radio_history.h"
#include "engine/link/image.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"
#include "engine/text/texts.h"
#include "ui/channels/ChannelWindow.h"
#include "ui/common/QtPrompter.h"
#include "ui/mainwindow/CompareWindow.h"
#include "ui/mainwindow/RadioHistoryCommands.h"
#include "ui/mainwindow/RadioHistoryWindow.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

// Now, as the history dates its entries.
std::string LocalStamp() {
    // The stamp uses local time with zero-padded fields, so in "%Y-%m-%d %H:%M:%S" form two stamps
    // compare as strings in time order. The EXPECT_LE and EXPECT_LT checks against entry dates
    // depend on this.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    return stamp;
}

// Points XDG_DATA_HOME at the test's root and sets the application names, so
// RadioHistoryCommands::folder() resolves to root/data/VEX_Halvoric/VEX_Halvoric/history. TearDown
// puts the variable and both names back for later tests in the same process.
class RadioHistoryWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Saved first so TearDown can put it back.
        dataHomeBefore = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root / "data").string()));
        // As the program names itself.
        appBefore = {QCoreApplication::organizationName(), QCoreApplication::applicationName()};
        // The history path checked in the first test contains both names, so changing either one
        // changes that path.
        QCoreApplication::setOrganizationName("VEX_Halvoric");
        QCoreApplication::setApplicationName("VEX_Halvoric");
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        qputenv("XDG_DATA_HOME", dataHomeBefore);
        QCoreApplication::setOrganizationName(appBefore.first);
        QCoreApplication::setApplicationName(appBefore.second);
    }

    // Reads or writes the radio from the menu to its end.
    void runFromMenu(const char* command) {
        // The spy is made before the trigger, so a finish signal sent while the command runs is
        // still caught.
        QSignalSpy ended(&win->radio(), &QtLinkHost::operationFinished);
        // One Ok is queued for the confirmation that the command asks before it runs.
        prompter.answers = {Answer::Ok};
        action(command)->trigger();
        // An ASSERT in this void helper ends only the helper, not the calling test, so the test
        // goes on after a failure here.
        ASSERT_TRUE(waitFor([&] { return !ended.isEmpty(); }));
        // The first argument of the first emission is the success flag.
        ASSERT_TRUE(ended.front().front().toBool());
    }
    void readFromRadio() { runFromMenu("readFromRadioAction"); }

    // Waits until a child window of type W exists and is visible. It uses EXPECT because ASSERT
    // cannot be used in a function that returns a value, so callers check the result for nullptr
    // themselves.
    template <typename W>
    W* openWindow() {
        W* w = nullptr;
        EXPECT_TRUE(waitFor([&] { return (w = win->findChild<W*>()) && w->isVisible(); }));
        return w;
    }

    // Returns the item texts in row order, so a whole list can be compared in one check.
    static QStringList Lines(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) {
            out << list->item(i)->text();
        }
        return out;
    }

    QByteArray dataHomeBefore;
    std::pair<QString, QString> appBefore;
};

TEST_F(RadioHistoryWindowTest, AReadIsKeptListedOpenedAndCompared) {
    start();
    Document inRadio = ctx.doc;
    // The radio holds 29600000, listed as 29.6000. The window's document keeps its own value until
    // the read replaces it.
    inRadio.ChannelData(1, 1, 1).RxFreq = "29600000";
    PrepareImage(radio.memory);
    EncodeImage(inRadio, radio.memory);
    readFromRadio();

    // Built from the same folder the program writes to, so the checks below see what the program
    // kept.
    const RadioHistory history(RadioHistoryCommands::folder().toStdString());
    ASSERT_EQ(history.folder(), (root / "data").string() + "/VEX_Halvoric/VEX_Halvoric/history")
        << "the application's data folder";
    const auto entries = history.entries();
    // The read is the only operation so far, so it is the only entry.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].operation, "read");
    EXPECT_EQ(entries[0].model, "Halvori");
    std::ifstream img(history.imagePath(entries[0]), std::ios::binary);
    const std::string kept{std::istreambuf_iterator<char>(img), {}};
    // The kept image must match the radio memory byte for byte.
    EXPECT_EQ(kept, std::string(radio.memory.begin(), radio.memory.end()));
    EXPECT_EQ(win->statusBar()->currentMessage(),
              QString::fromStdString("Kept in the radio history: " + entries[0].file));

    // An edit after the read, then the history window from the File menu.
    SetChannelRxFreq(ctx.doc.ChannelData(1, 1, 1), 1, "29.6100");
    action("radioHistoryAction")->trigger();
    auto* window = openWindow<RadioHistoryWindow>();
    ASSERT_NE(window, nullptr);
    auto* list = window->findChild<QTreeWidget*>("entryList");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // Columns 0, 1, 2 and 4 hold the date, the operation, the model and the groups; column 3 is
    // not checked.
    EXPECT_EQ(list->topLevelItem(0)->text(0).toStdString(), entries[0].date);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "read");
    EXPECT_EQ(list->topLevelItem(0)->text(2), "Halvori");
    EXPECT_EQ(list->topLevelItem(0)->text(4).toStdString(), entries[0].groups);

    // Compare: what changed since the read.
    QTest::mouseClick(window->findChild<QPushButton*>("compareButton"), Qt::LeftButton);
    auto* compare = openWindow<CompareWindow>();
    ASSERT_NE(compare, nullptr);
    // The entry is compared with the current document, old value first. The only difference is the
    // edit made after the read: 29.6000 → 29.6100.
    EXPECT_EQ(Lines(compare->findChild<QListWidget*>("differenceList")),
              QStringList{"HF A 1 frequency 29.6000 → 29.6100"});
    EXPECT_TRUE(compare->findChild<QLabel*>("heading")->text().contains(
        QString::fromStdString(entries[0].date)));
    compare->close();

    // Open: the unsaved read is asked about, then the entry is an untitled
    // document holding what the radio held, named by the entry in the
    // caption, and the status bar says where it came from.
    prompter.answers = {Answer::No};
    QTest::mouseClick(window->findChild<QPushButton*>("openButton"), Qt::LeftButton);
    EXPECT_EQ(prompter.texts().back(), texts::MsgSaveChanges.str(kEnglish));
    // The read's value is back, not the edited 29.6100.
    EXPECT_EQ(ctx.doc.ChannelData(1, 1, 1).RxFreq.str(), "29600000");
    EXPECT_TRUE(ctx.doc.IsNewDoc);
    EXPECT_EQ(childWindows(), std::vector<std::string>{"ChannelWindow"});
    EXPECT_TRUE(
        win->windowTitle().endsWith(QString::fromStdString("[File Name:" + entries[0].file + "]")))
        << win->windowTitle().toStdString();
    EXPECT_EQ(win->statusBar()->currentMessage().toStdString(),
              "Opened from the radio history: " + entries[0].date + " read Halvori");
    // Save asks for a name instead of writing into the history, offering the
    // entry's name without its folder.
    prompter.files = {std::nullopt};
    action("saveAction")->trigger();
    ASSERT_EQ(prompter.dialogs.size(), 1u);
    EXPECT_TRUE(prompter.dialogs[0].save);
    EXPECT_EQ(prompter.dialogs[0].presetFileName, entries[0].file);
    // The cancelled Save leaves the history as it was.
    EXPECT_EQ(history.entries(), entries);
}

// The moment an operation is kept: when it completes, while "Read Data
// Completed." is still waiting for the user, dated then. A program ended with
// the message open has kept it.
TEST_F(RadioHistoryWindowTest, AnOperationIsKeptWhenItCompletesNotWhenItsMessageIsAnswered) {
    start();
    PrepareImage(radio.memory);
    EncodeImage(ctx.doc, radio.memory);
    // Real message boxes are used here, so the completion message is a true modal that stays open
    // until the timer below answers it.
    QtPrompter boxes(ctx);
    boxes.setParentWindow(win.get());
    ctx.prompter = &boxes;
    const RadioHistory history(RadioHistoryCommands::folder().toStdString());

    struct Case {
        const char* command;
        const TextEntry* done;
        const char* operation;
    };
    const Case cases[] = {{"readFromRadioAction", &texts::MsgReadDone, "read"},
                          {"writeToRadioAction", &texts::MsgWriteDone, "write"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::size_t keptBefore = history.entries().size();
        std::string openedAt;
        std::string answeredAt;
        std::vector<HistoryEntry> keptWhileOpen;
        bool filesWhileOpen = false;
        QString noteWhileOpen;
        // A person who confirms at once and reads the completion message for
        // over a second, so its answer falls in a later second.
        QTimer person;
        QPointer<QMessageBox> seen;
        // Polls every 10 ms. Each box is handled only once, through seen, and any box other than
        // the completion message is confirmed at once.
        QObject::connect(&person, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == seen) {
                return;
            }
            seen = box;
            if (box->text().toStdString() != c.done->str(1)) {
                box->button(QMessageBox::Ok)->click();
                return;
            }
            // Taken while the completion message is still open, before it is answered.
            openedAt = LocalStamp();
            keptWhileOpen = history.entries();
            filesWhileOpen = !keptWhileOpen.empty() &&
                             fs::exists(history.dataPath(keptWhileOpen.front())) &&
                             fs::exists(history.imagePath(keptWhileOpen.front()));
            noteWhileOpen = win->statusBar()->currentMessage();
            // Answers 1200 ms later. That is more than a second, so answeredAt falls in a later
            // second than openedAt and can be told apart from the entry's date.
            QTimer::singleShot(1200, box, [&answeredAt, box] {
                answeredAt = LocalStamp();
                box->button(QMessageBox::Ok)->click();
            });
        });
        QSignalSpy ended(&win->radio(), &QtLinkHost::operationFinished);
        const std::string startedAt = LocalStamp();
        person.start(10);
        action(c.command)->trigger();
        // A long timeout, since each pass includes the 1.2 s wait and a full radio operation.
        ASSERT_TRUE(waitFor([&] { return !ended.isEmpty(); }, 60000));
        person.stop();
        ASSERT_TRUE(ended.front().front().toBool());

        ASSERT_EQ(keptWhileOpen.size(), keptBefore + 1) << "kept before the message was answered";
        // front() is taken as the new entry. On the write pass, the read kept on the first pass is
        // already in the list.
        const HistoryEntry& e = keptWhileOpen.front();
        EXPECT_EQ(e.operation, c.operation);
        EXPECT_TRUE(filesWhileOpen);
        EXPECT_EQ(noteWhileOpen.toStdString(), "Kept in the radio history: " + e.file);
        // startedAt ≤ date ≤ openedAt < answeredAt holds only if the entry was dated at
        // completion.
        EXPECT_LE(startedAt, e.date);
        EXPECT_LE(e.date, openedAt) << "dated at completion";
        EXPECT_LT(e.date, answeredAt) << "not when the message was answered";
        EXPECT_EQ(history.entries(), keptWhileOpen) << "nothing more kept at the answer";
    }
    // The local QtPrompter is destroyed when the test ends, so the scripted prompter is put back
    // first.
    ctx.prompter = &prompter;
}

TEST_F(RadioHistoryWindowTest, AHistoryTurnedOffOrUnusableNeverFailsTheOperation) {
    start();
    PrepareImage(radio.memory);
    EncodeImage(ctx.doc, radio.memory);
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    // A plain file where the data folder would be makes creating the history folder fail.
    std::ofstream(root / "blocked") << "a file where the data folder would be";
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root / "blocked").string()));
    readFromRadio();
    // The read still completes and reports done. Only the status bar tells of the history failure.
    EXPECT_EQ(prompter.texts().back(), texts::MsgReadDone.str(kEnglish));
    EXPECT_TRUE(
        win->statusBar()->currentMessage().startsWith("The radio history could not be kept: "))
        << win->statusBar()->currentMessage().toStdString();
    // Restored so the rest of the test can keep entries.
    qputenv("XDG_DATA_HOME", dataHome);

    // Turned off in the history window, a write keeps nothing...
    action("radioHistoryAction")->trigger();
    auto* window = openWindow<RadioHistoryWindow>();
    ASSERT_NE(window, nullptr);
    auto* keep = window->findChild<QCheckBox*>("keepHistory");
    // Keeping is on by default.
    ASSERT_TRUE(keep->isChecked());
    // Clicks near the left edge, on the box itself, at half its height.
    QTest::mouseClick(keep, Qt::LeftButton, {}, QPoint(4, keep->height() / 2));
    // The setting is written as soon as the box is toggled.
    EXPECT_EQ(ReadIniKey(settingsFile(), "history", "enabled"), "0");
    runFromMenu("writeToRadioAction");
    const RadioHistory history(RadioHistoryCommands::folder().toStdString());
    // The failed read kept nothing, and the write ran with keeping off.
    EXPECT_TRUE(history.entries().empty());

    // ...and on again, it is kept and the open window lists it.
    QTest::mouseClick(keep, Qt::LeftButton, {}, QPoint(4, keep->height() / 2));
    runFromMenu("writeToRadioAction");
    const auto entries = history.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].operation, "write");
    // The image kept is what went to the radio: the written part of its memory.
    std::ifstream img(history.imagePath(entries[0]), std::ios::binary);
    const std::string kept{std::istreambuf_iterator<char>(img), {}};
    // The whole image is kept. Only its first kWritten bytes are compared with the radio memory;
    // the rest is not checked.
    ASSERT_EQ(kept.size(), kImageSize);
    constexpr std::size_t kWritten = 0x3F40;
    EXPECT_EQ(kept.substr(0, kWritten),
              std::string(radio.memory.begin(), radio.memory.begin() + kWritten));
    // The open window's list picks up the new entry without being reopened.
    EXPECT_EQ(window->findChild<QTreeWidget*>("entryList")->topLevelItemCount(), 1);
}

TEST_F(RadioHistoryWindowTest, CompareWithAFileListsEachFieldAndOpensTheChannelWindowThere) {
    start();
    const std::string other = (root / "other.dat").string();
    ctx.doc.CurFileName = other;
    ASSERT_TRUE(SaveDataFile(ctx));
    const ChannelRec first = ctx.doc.ChannelData(0, 1, 1);
    // Built from the saved value before the edit, so the line reads old → new.
    const std::string firstLine = "CB A " + std::to_string(first.ChNo) + " frequency " +
                                  FreqFromStored(ctx.doc, first.RxFreq.str()) + " → 27.1350";
    SetChannelRxFreq(ctx.doc.ChannelData(0, 1, 1), 1, "27.1350");
    // Adds channel 12 to group B of the CB band, which is the second expected line.
    AppendChannel(ctx.doc, 12, 0, 2, "27.1250");
    ctx.doc.RadioData.Opt.BeepTone ^= 1;

    prompter.files = {other};
    action("compareWithFileAction")->trigger();
    auto* compare = openWindow<CompareWindow>();
    ASSERT_NE(compare, nullptr);
    auto* list = compare->findChild<QListWidget*>("differenceList");
    // BeepTone was flipped after the save, so the text depends on its value now: if it is now on,
    // the file had it off.
    const std::string beep = ctx.doc.RadioData.Opt.BeepTone ? "OFF → ON" : "ON → OFF";
    EXPECT_EQ(Lines(list), (QStringList{QString::fromStdString(firstLine),
                                        "CB B 12 added: 27.1250, TSQ 67.0, REP OFF, Public OFF, "
                                        "BUSY OFF, HI-CUT OFF, Roger OFF",
                                        QString::fromStdString("Options Beep Tone " + beep)}));
    EXPECT_EQ(compare->findChild<QLabel*>("countLabel")->text(), "3 differences");

    // A double-click on the added CB channel shows it in the channel window,
    // which showed the HF band.
    ASSERT_EQ(ctx.doc.RadioData.CurBand, 1);
    // As a mouse does it: the first click, then the second one of the pair.
    const QPoint added = list->visualItemRect(list->item(1)).center();
    // QTest::mouseDClick sends only the double-click event, so the first click is sent before it,
    // as a real mouse sends it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, added);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, added);
    auto* channels = qobject_cast<ChannelWindow*>(win->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(channels, nullptr);
    // Band index 0 is CB. Row 11, plus one, is channel 12.
    EXPECT_EQ(channels->findChild<QComboBox*>("bandList")->currentIndex(), 0);
    EXPECT_EQ(channels->findChild<QComboBox*>("groupList")->currentText(), "B");
    EXPECT_EQ(channels->findChild<QTableView*>("channelGrid")->currentIndex().row() + 1, 12);
    // The caption shows the CB band's range once the channel window switches to that band.
    EXPECT_TRUE(win->windowTitle().contains("[25.6150 - 30.1050 MHz]"))
        << win->windowTitle().toStdString();
}

TEST_F(RadioHistoryWindowTest, TheChineseCompareWindowShowsValuesInChinese) {
    startFirstTime("zh_CN");
    const std::string other = (root / "other.dat").string();
    ctx.doc.CurFileName = other;
    // These values are saved to the file before the changes below, so each difference reads file
    // value → current value.
    ctx.doc.RadioData.Opt.BeepTone = 0;
    ctx.doc.RadioData.weather(5) = {1, 162.4, 1, 1};
    ASSERT_TRUE(SaveDataFile(ctx));
    ctx.doc.ChannelData(0, 1, 1).Busy = 1;
    ctx.doc.ChannelData(0, 1, 1).Rep = 1;
    ctx.doc.RadioData.Opt.BeepTone = 1;
    ctx.doc.RadioData.weather(5).OnOff = 0;
    ctx.doc.RadioData.weather(5).Wide = 0;
    ctx.doc.RadioData.tone(2).InterTime = 25;

    prompter.files = {other};
    action("compareWithFileAction")->trigger();
    auto* compare = openWindow<CompareWindow>();
    ASSERT_NE(compare, nullptr);
    const std::string first = "CB A " + std::to_string(ctx.doc.ChannelData(0, 1, 1).ChNo);
    // The list follows a fixed field order, not the order of the edits. REP comes before BUSY, the
    // weather channel's width comes before its on/off, and the stored InterTime 25 is listed as
    // 250 under [ms].
    EXPECT_EQ(Lines(compare->findChild<QListWidget*>("differenceList")),
              (QStringList{QString::fromStdString(first + " REP 关 → +"),
                           QString::fromStdString(first + " BUSY 关 → 开"),
                           "可选功能 Beep音 关 → 开", "气象信道 5 带宽 宽带 → 窄带",
                           "气象信道 5 关/开 开 → 关", "RB音 2 间隔时间[ms] 0 → 250"}));
}

}  // namespace
}  // namespace halvoric::testing
