// The small windows of the main window: Communication Port over a fake port
// list, the About windows, and the radio count asked before a batch write.

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSysInfo>
#include <map>

#include "engine/document/settings.h"
#include "engine/text/texts.h"
#include "ui/mainwindow/AboutWindow.h"
#include "ui/mainwindow/PortWindow.h"
#include "ui/mainwindow/SystemInfoWindow.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

// The fixture runs start-up on the context and makes no MainWindow. Each test builds a PortWindow
// directly, and the lister it hands over reads the fixture's ports vector at every call, so
// assigning ports between refreshes acts like plugging a cable in or out.
class PortWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Start-up runs before any window is opened, so each PortWindow sees the context as
        // start-up left it; tests then override single fields such as ComPortNo or portName.
        StartUp(ctx, "en_US");
    }
    // Every call builds a new window over the same ctx, so a second window sees what an earlier
    // one stored.
    std::unique_ptr<PortWindow> open(PortLister lister) {
        return std::make_unique<PortWindow>(ctx, std::move(lister));
    }
    // The lambda captures this, not a copy of ports, so a later assignment to ports shows at the
    // next refreshPorts().
    PortLister fakePorts() {
        return [this] { return ports; };
    }
    std::string storedPort() const {
        return ReadIniKey(settingsFile(), "language", "comPort").value_or("<none>");
    }
};

// Traces of the cases: with COM1 and COM4 listed, a ComPortNo of 7 matches nothing and the first
// entry, COM1, wins. With COM3 first, number 1 still picks COM1. A name wins over the number.
// "/dev/pts/7" is selected though ports holds only ttyS0. With no COM names, ttyUSB0 beats ttyS0
// and ttyS1.
TEST_F(PortWindowTest, OpensWithThePortInUseOrElseTheFirstListed) {
    struct Case {
        std::vector<std::string> ports;
        int comPortNo;
        std::string portName;  // chosen by name (or given on the command line)
        const char* selected;
    };
    const Case cases[] = {
        {{"COM1", "COM4"}, 4, "", "COM4"},
        {{"COM1", "COM4"}, 7, "", "COM1"},
        {{"COM3", "COM1"}, 1, "", "COM1"},
        {{}, 1, "", ""},
        {{"ttyS0", "ttyUSB0"}, 1, "ttyUSB0", "ttyUSB0"},
        {{"ttyS0"}, 1, "/dev/pts/7", "/dev/pts/7"},
        // No COM names and none chosen by name: a USB adapter before the built-in ports.
        {{"ttyS0", "ttyS1", "ttyUSB0"}, 1, "", "ttyUSB0"},
        {{"ttyS0", "ttyS1"}, 1, "", "ttyS0"},
    };
    // Each case opens its own window, so no selection carries over from the case before.
    for (const Case& c : cases) {
        // The trace is the expected selection; the empty-list case shows an empty label.
        SCOPED_TRACE(c.selected);
        ports = c.ports;
        ctx.doc.ComPortNo = static_cast<int16_t>(c.comPortNo);
        ctx.settings.portName = c.portName;
        // The "/dev/pts/7" case expects a name that is absent from ports, so that name can only
        // reach the list through the WithExtraPort wrapper.
        auto w = open(WithExtraPort(fakePorts(), c.portName));
        EXPECT_EQ(w->selectedPort(), QString::fromStdString(c.selected));
        EXPECT_EQ(part<QComboBox>(&*w, "portList")->currentText(),
                  QString::fromStdString(c.selected));
        // The refresh timer runs from the moment the window opens, with no show() needed, and
        // ticks every 1000 ms.
        EXPECT_TRUE(part<QTimer>(&*w, "refreshTimer")->isActive());
        EXPECT_EQ(part<QTimer>(&*w, "refreshTimer")->interval(), 1000);
    }
}

// Trace: COM4 is chosen by number, vanishes, and the selection falls to COM1. Its return does not
// undo that. Typed text is picked up by the next refresh, and Cancel leaves the document's number
// at 4.
TEST_F(PortWindowTest, RefreshFollowsPortsThatComeAndGo) {
    ctx.doc.ComPortNo = 4;
    auto w = open(WithExtraPort(fakePorts(), "/dev/pts/7"));
    ASSERT_EQ(w->selectedPort(), "COM4");
    ports = {"COM1", "COM6"};
    w->refreshPorts();
    EXPECT_EQ(w->selectedPort(), "COM1") << "the unplugged port gives way to the first";
    // The three entries are COM1, COM6 and the extra "/dev/pts/7" passed to WithExtraPort.
    EXPECT_EQ(part<QComboBox>(&*w, "portList")->count(), 3)
        << "the command-line device stays listed";
    ports = {"COM1", "COM4", "COM6"};
    w->refreshPorts();
    EXPECT_EQ(w->selectedPort(), "COM1") << "plugging it in again does not move back";
    // The user types the name of an entry over the one shown.
    QLineEdit* typed = part<QComboBox>(&*w, "portList")->lineEdit();
    // Selecting everything first makes the typed keys replace the shown name rather than append to
    // it.
    typed->selectAll();
    QTest::keyClicks(typed, "COM6");
    w->refreshPorts();
    EXPECT_EQ(w->selectedPort(), "COM6");
    // reject() is the Cancel path; it has to stop the timer, or refreshes would go on after the
    // window is gone.
    w->reject();
    EXPECT_FALSE(part<QTimer>(&*w, "refreshTimer")->isActive());
    EXPECT_EQ(ctx.doc.ComPortNo, 4) << "Cancel changes nothing";
}

// The popup highlight is only a candidate. A refresh must keep it on the same port name and leave
// the committed selection alone until Return.
TEST_F(PortWindowTest, RefreshLeavesAnOpenDropDownAndItsHighlightAlone) {
    ports = {"COM1", "COM3", "COM4", "COM6"};
    ctx.doc.ComPortNo = 1;
    auto w = open(fakePorts());
    // The window must be shown for the popup to become visible.
    w->show();
    part<QComboBox>(&*w, "portList")->setFocus();
    part<QComboBox>(&*w, "portList")->showPopup();
    QAbstractItemView* list = part<QComboBox>(&*w, "portList")->view();
    ASSERT_TRUE(list->isVisible());
    // Two Down presses from COM1 walk COM1, COM3, COM4.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentIndex().data().toString(), "COM4");

    w->refreshPorts();  // nothing changed
    EXPECT_EQ(list->currentIndex().data().toString(), "COM4");
    // The list changes around COM4: COM3 drops out, COM2 and COM9 come in.
    ports = {"COM1", "COM2", "COM4", "COM6", "COM9"};  // COM3 gone, two new
    w->refreshPorts();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentIndex().data().toString(), "COM4");
    // The highlight on COM4 is not yet a choice, so the selection is still COM1.
    EXPECT_EQ(w->selectedPort(), "COM1");

    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(w->selectedPort(), "COM4") << "the keyboard choice survives the refresh";
    // Reading every entry shows that the refresh replaced the list with the new ports, in their
    // new order.
    QStringList shown;
    for (int i = 0; i < part<QComboBox>(&*w, "portList")->count(); ++i) {
        shown << part<QComboBox>(&*w, "portList")->itemText(i);
    }
    EXPECT_EQ(shown, QStringList({"COM1", "COM2", "COM4", "COM6", "COM9"}));
}

// Traces: choosing COM12 stores the number 12 and clears the name. Choosing ttyUSB0 keeps the
// number 1 and stores the name. With no ports and nothing chosen, the context gets 0 and an empty
// name, while the file keeps comPort 1 and portName ttyACM0.
TEST_F(PortWindowTest, OkStoresTheChoice) {
    struct Case {
        std::vector<std::string> ports;
        const char* choose;  // nullptr: leave the selection
        int comPortNo;
        std::string portName;
        const char* stored;      // comPort in the file
        const char* storedName;  // portName in the file
    };
    const Case cases[] = {
        {{"COM1", "COM12"}, "COM12", 12, "", "12", ""},
        {{"ttyS0", "ttyUSB0"}, "ttyUSB0", 1, "ttyUSB0", "1", "ttyUSB0"},
        {{}, nullptr, 0, "", "1", "ttyACM0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case starts from the same file and context (comPort 1, portName ttyACM0), so every
        // difference afterwards comes from OK alone.
        WriteIniKey(settingsFile(), "language", "comPort", "1");
        WriteIniKey(settingsFile(), "language", "portName", "ttyACM0");
        ctx.doc.ComPortNo = 1;
        ctx.settings.portName = "ttyACM0";
        ports = c.ports;
        auto w = open(fakePorts());
        if (c.choose) {
            // setCurrentText goes through the editable box, as typing would.
            part<QComboBox>(&*w, "portList")->setCurrentText(c.choose);
        }
        part<QPushButton>(&*w, "okButton")->click();
        EXPECT_EQ(ctx.doc.ComPortNo, c.comPortNo);
        EXPECT_EQ(ctx.settings.portName, c.portName);
        EXPECT_EQ(storedPort(), c.stored);
        EXPECT_EQ(ReadIniKey(settingsFile(), "language", "portName").value_or(""), c.storedName);
        // OK accepts the dialog as well as storing the choice.
        EXPECT_EQ(w->result(), QDialog::Accepted);
    }
}

// The window takes the numbers the settings file takes, and says so of
// one beyond them instead of storing it.
TEST_F(PortWindowTest, ACOMNumberBeyondTheRangeIsRefusedWithAMessage) {
    // COM300 is typed although only COM1 and COM4 are listed; the refusal comes from the range
    // check, not from the list.
    ports = {"COM1", "COM4"};
    ctx.doc.ComPortNo = 4;
    WriteIniKey(settingsFile(), "language", "comPort", "4");
    auto w = open(fakePorts());
    // The window is shown so that isVisible() afterwards can tell that OK did not close it.
    w->show();
    part<QComboBox>(&*w, "portList")->setCurrentText("COM300");
    part<QPushButton>(&*w, "okButton")->click();
    // The one message the prompter recorded names the typed port and the allowed range.
    EXPECT_EQ(prompter.texts(),
              std::vector<std::string>{"COM300 is not a port from COM1 to COM255."});
    EXPECT_TRUE(w->isVisible()) << "the window stays for another choice";
    EXPECT_EQ(ctx.doc.ComPortNo, 4);
    EXPECT_EQ(storedPort(), "4");
    // portName was empty from start-up, so this shows the refusal did not store the typed text as
    // a name either.
    EXPECT_EQ(ctx.settings.portName, "");
}

// A device the system does not list is typed into the box: a refresh leaves
// the typing alone, Enter keeps it by name, and the window shows it again.
TEST_F(PortWindowTest, ATypedDevicePathIsTakenAndShownAgain) {
    // The typing is split around a refresh that adds ttyACM0, so the refresh must not overwrite a
    // half-typed path.
    ports = {"ttyS0", "ttyUSB0"};
    ctx.doc.ComPortNo = 1;
    auto w = open(fakePorts());
    w->show();
    QLineEdit* edit = part<QComboBox>(&*w, "portList")->lineEdit();
    // lineEdit() is non-null only for an editable combo box; the test depends on the box being
    // editable.
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "/dev/pts/");
    ports = {"ttyS0", "ttyUSB0", "ttyACM0"};
    w->refreshPorts();
    QTest::keyClicks(edit, "17");
    EXPECT_EQ(part<QComboBox>(&*w, "portList")->currentText(), "/dev/pts/17");
    // Return in the edit acts as OK: the dialog is accepted and the name is stored.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(ctx.settings.portName, "/dev/pts/17");
    EXPECT_EQ(ReadIniKey(settingsFile(), "language", "portName").value_or(""), "/dev/pts/17");

    // A second window over the same context shows the stored path, and a refresh keeps it selected
    // although no lister reports it.
    auto again = open(fakePorts());
    EXPECT_EQ(part<QComboBox>(&*again, "portList")->currentText(), "/dev/pts/17");
    again->refreshPorts();
    EXPECT_EQ(again->selectedPort(), "/dev/pts/17");
    // Choosing a listed port again is still a pick from the list.
    part<QComboBox>(&*again, "portList")->setCurrentIndex(1);
    part<QPushButton>(&*again, "okButton")->click();
    EXPECT_EQ(ctx.settings.portName, "ttyUSB0");
}

// Each entry names the cable as the system knows it; the choice stays the device.
TEST_F(PortWindowTest, EntriesNameTheCableAndTheChoiceStaysTheDevice) {
    // Traced format: name, a dash, the product, then in brackets the manufacturer, "serial" and
    // its number, and "USB" with the two ids in four lowercase hex digits. Empty manufacturer and
    // serial are left out, as the ttyACM0 text shows.
    std::map<std::string, PortDetails> known = {
        {"ttyUSB0",
         {"CP2102 USB to UART Bridge Controller", "Silicon Labs", "0001", 0x10c4, 0xea60}},
    };
    // Unknown names get a default PortDetails, so ttyS0 shows bare.
    const PortDescriber describe = [&known](const std::string& name) {
        const auto it = known.find(name);
        return it == known.end() ? PortDetails{} : it->second;
    };
    ports = {"ttyS0", "ttyUSB0"};
    ctx.settings.portName = "ttyUSB0";
    auto w = std::make_unique<PortWindow>(ctx, fakePorts(), nullptr, describe);
    QStringList shown;
    for (int i = 0; i < part<QComboBox>(&*w, "portList")->count(); ++i) {
        shown << part<QComboBox>(&*w, "portList")->itemText(i);
    }
    EXPECT_EQ(shown, QStringList({"ttyS0", QString::fromUtf8("ttyUSB0 — CP2102 USB to UART Bridge "
                                                             "Controller (Silicon Labs, serial "
                                                             "0001, USB 10c4:ea60)")}));
    EXPECT_EQ(w->selectedPort(), "ttyUSB0");

    // A second adapter plugged in shows with its own name; the choice stays put.
    known["ttyACM0"] = {"USB Serial", "", "", 0x067b, 0x2303};
    ports = {"ttyS0", "ttyACM0", "ttyUSB0"};
    w->refreshPorts();
    EXPECT_EQ(part<QComboBox>(&*w, "portList")->itemText(1),
              QString::fromUtf8("ttyACM0 — USB Serial (USB 067b:2303)"));
    EXPECT_EQ(w->selectedPort(), "ttyUSB0");
    // ttyACM0 now sits at index 1 and pushes ttyUSB0 to 2; the selection followed the device, not
    // the old index.
    EXPECT_EQ(part<QComboBox>(&*w, "portList")->currentIndex(), 2);

    part<QComboBox>(&*w, "portList")->setCurrentIndex(1);
    part<QPushButton>(&*w, "okButton")->click();
    // What gets stored is the bare device name, never the descriptive entry text.
    EXPECT_EQ(ctx.settings.portName, "ttyACM0");
    EXPECT_EQ(ReadIniKey(settingsFile(), "language", "portName").value_or(""), "ttyACM0");
}

TEST_F(PortWindowTest, TextsFollowTheLanguage) {
    // The language is set before opening, so every text is built in Chinese from the start.
    ctx.doc.LangIdx = kChinese;
    auto w = open(fakePorts());
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("通信端口"));
    EXPECT_EQ(part<QLabel>(&*w, "portLabel")->text(), QString::fromUtf8("通信口"));
    EXPECT_EQ(part<QPushButton>(&*w, "okButton")->text(), QString::fromUtf8("确定(&O)"));
    EXPECT_EQ(part<QPushButton>(&*w, "cancelButton")->text(), QString::fromUtf8("取消(&C)"));
}

// The status bar names the port an operation would open; where ports have no
// COM numbers it never shows a "COM1" that cannot exist.
TEST_F(MainWindowTest, PortPanelNamesAPortThatExistsOrSaysThereIsNone) {
    // Traces: COM ports show the bare number name. USB beats ttyS0 and gets a "COM" prefix. An
    // unlisted stored name is still shown. No port at all gives the "no port" text in each
    // language.
    struct Case {
        const char* locale;
        std::vector<std::string> ports;
        std::string portName;
        const char* shown;
    };
    const Case cases[] = {
        {"en_US", {"COM1", "COM4"}, "", "COM1"},
        {"en_US", {"ttyS0", "ttyUSB0"}, "", "COM ttyUSB0"},
        {"en_US", {"ttyS0"}, "ttyACM1", "COM ttyACM1"},
        {"en_US", {}, "", "COM (no port)"},
        {"zh_CN", {}, "", "通信口 （无端口）"},
        {"zh_CN", {"ttyS0", "ttyS1"}, "", "通信口 ttyS0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Each case is a new program start: the old window goes and the context is emptied before
        // the file keys are written.
        freshContext();
        // First run, so the language follows the locale of each case.
        WriteIniKey(settingsFile(), "language", "IsFirstRun", "1");
        WriteIniKey(settingsFile(), "language", "portName", c.portName);
        ports = c.ports;
        MainWindow& w = start(c.locale);
        EXPECT_EQ(w.findChild<QLabel*>("statusPort")->text(), QString::fromUtf8(c.shown));
    }
    // A port plugged in later shows once the port window has been used.
    ports = {"ttyUSB0"};
    // The handler is set before the trigger because the port window is modal: trigger() returns
    // only after the timer's handler has clicked Cancel. The panel is updated even though the
    // dialog was cancelled.
    whenModalOpens([](QWidget* modal) { part<QPushButton>(modal, "cancelButton")->click(); });
    action("portAction")->trigger();
    // win is still the last case's window, the Chinese one.
    EXPECT_EQ(win->findChild<QLabel*>("statusPort")->text(), QString::fromUtf8("通信口 ttyUSB0"));
}

TEST_F(MainWindowTest, AboutOpensTheWindowOfTheCurrentLanguage) {
    // The stored language, not the zh_CN locale, decides, as the first About check shows.
    WriteIniKey(settingsFile(), "language", "IsFirstRun", "0");
    WriteIniKey(settingsFile(), "language", "CurrentLanguage", "1");
    MainWindow& w = start("zh_CN");
    // The handler runs inside the modal loop and cannot return anything, so it fills this record
    // for the checks made after trigger() returns.
    struct Seen {
        QString name, caption, version;
        bool systemInfo = false;
        QString infoCaption, info, copied;
        bool infoReadOnly = false;
    };
    // Each call queues a handler and then triggers About; it returns only once the About window's
    // OK has been clicked.
    const auto about = [&] {
        Seen seen;
        whenModalOpens([&](QWidget* modal) {
            // An ASSERT here leaves only the lambda; the checks after trigger() still run.
            auto* a = qobject_cast<AboutWindow*>(modal);
            ASSERT_NE(a, nullptr);
            auto* systemInfo = a->findChild<QPushButton*>("systemInfoButton");
            seen.name = a->objectName();
            seen.caption = a->windowTitle();
            seen.version = part<QLabel>(a, "versionLabel")->text();
            // The system information button exists only in some languages' About window; here only
            // the Chinese one has it.
            seen.systemInfo = systemInfo != nullptr;
            if (systemInfo != nullptr) {
                // The system information opens over the About window, which
                // stays open beneath it.
                auto* poll = new QTimer;
                QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
                    auto* info = qobject_cast<SystemInfoWindow*>(QApplication::activeModalWidget());
                    if (info == nullptr) {
                        return;
                    }
                    // deleteLater defers the deletion to the event loop, so the lambda can go on
                    // running after this call.
                    poll->deleteLater();
                    poll->stop();
                    auto* text = part<QPlainTextEdit>(info, "infoText");
                    seen.infoCaption = info->windowTitle();
                    seen.info = text->toPlainText();
                    seen.infoReadOnly = text->isReadOnly();
                    // The clipboard is cleared first, so copied holds only what the Copy button
                    // wrote.
                    QGuiApplication::clipboard()->clear();
                    part<QPushButton>(info, "copyButton")->click();
                    seen.copied = QGuiApplication::clipboard()->text();
                    part<QPushButton>(info, "okButton")->click();
                });
                poll->start(5);
                // click() runs the system information window's own modal loop and returns after
                // the poll has clicked its OK.
                systemInfo->click();
                EXPECT_TRUE(a->isVisible()) << "stays open after the system information";
            }
            part<QPushButton>(a, "okButton")->click();
        });
        action("aboutAction")->trigger();
        return seen;
    };

    const Seen english = about();
    EXPECT_EQ(english.name, "AboutWindow") << "English although the system is Chinese";
    EXPECT_EQ(english.caption, "About VEX_Halvoric");
    EXPECT_EQ(english.version, "Version 1.0.0");
    EXPECT_FALSE(english.systemInfo);

    // Changing LangIdx alone does not touch the open window; applyChosenLanguage() applies it.
    ctx.doc.LangIdx = kChinese;
    w.applyChosenLanguage();
    const Seen chinese = about();
    EXPECT_EQ(chinese.name, "AboutWindow");
    EXPECT_EQ(chinese.caption, QString::fromUtf8("关于 VEX_Halvoric"));
    EXPECT_EQ(chinese.version, QString::fromUtf8("版本 1.0.0"));
    ASSERT_TRUE(chinese.systemInfo);
    EXPECT_EQ(chinese.infoCaption, QString::fromUtf8("系统信息"));
    EXPECT_TRUE(chinese.infoReadOnly);
    // Five lines in a fixed order. The serial line joins the fixture's default ports with ", ".
    const QStringList lines = chinese.info.split(u'\n');
    EXPECT_EQ(lines, (QStringList{
                         QString::fromUtf8("系统：") + QSysInfo::prettyProductName(),
                         QString::fromUtf8("内核：") + QSysInfo::kernelType() + " " +
                             QSysInfo::kernelVersion(),
                         QString::fromUtf8("处理器架构：") + QSysInfo::currentCpuArchitecture(),
                         QString::fromUtf8("Qt 版本：") + qVersion(),
                         QString::fromUtf8("串口：COM1, COM4"),
                     }));
    EXPECT_EQ(chinese.copied, chinese.info) << "the Copy button puts it all on the clipboard";
    EXPECT_TRUE(prompter.texts().empty()) << "no message box";
}

// SystemInfoText takes a language and a lister. An empty lister ends the text with the "none"
// wording, and the Qt line sits between newlines.
TEST(SystemInfoText, SaysWhenNoSerialPortIsFound) {
    const QString english = SystemInfoText(kEnglish, [] { return std::vector<std::string>{}; });
    EXPECT_TRUE(english.endsWith("\nSerial ports: none")) << english.toStdString();
    EXPECT_TRUE(english.startsWith("System: " + QSysInfo::prettyProductName()));
    EXPECT_TRUE(english.contains("\nQt version: " + QString::fromLatin1(qVersion()) + "\n"));
    const QString chinese = SystemInfoText(kChinese, [] { return std::vector<std::string>{}; });
    EXPECT_TRUE(chinese.endsWith(QString::fromUtf8("\n串口：无"))) << chinese.toStdString();
}

TEST_F(MainWindowTest, BatchWriteAsksForTheRadioCountAndEndsWhenItsWindowCloses) {
    // Passing true to start() makes the batch write action available.
    start("en_US", true);
    // The rejected pass runs first, so the single confirmation message checked below can only come
    // from the accepted pass.
    for (bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        QString title, label;
        whenModalOpens([&](QWidget* modal) {
            auto* input = qobject_cast<QInputDialog*>(modal);
            ASSERT_NE(input, nullptr);
            title = input->windowTitle();
            label = input->labelText();
            // The count is set before accept(), so that 3 becomes the progress bar's maximum.
            input->setIntValue(3);
            accept ? input->accept() : input->reject();
        });
        // The answer is queued before the trigger, because the confirmation question comes while
        // trigger() is still running.
        prompter.answers = {Answer::Ok};
        action("batchWriteAction")->trigger();
        EXPECT_EQ(title, "Batch Set");
        EXPECT_EQ(label, "Radio Count");
    }
    // Both passes together left exactly one message.
    ASSERT_EQ(prompter.texts(), std::vector<std::string>{texts::MsgWriteConfirm.str(kEnglish)})
        << "only the accepted count leads to the confirmation";
    BatchProgressWindow* batch = win->radio().batchWindow();
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->windowTitle(), "Write data to radio");
    EXPECT_EQ(part<QProgressBar>(batch, "radioBar")->maximum(), 3);
}

// Every way the batch window can go ends the batch: the port closes, no
// completion message, and the next command runs as a single operation.
TEST_F(MainWindowTest, BatchEndsHoweverItsWindowIsClosed) {
    const std::pair<const char*, std::function<void(BatchProgressWindow*)>> ways[] = {
        {"close button", [](BatchProgressWindow* w) { w->close(); }},
        {"Escape", [](BatchProgressWindow* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"rejected", [](BatchProgressWindow* w) { w->reject(); }},
        {"destroyed", [](BatchProgressWindow* w) { delete w; }},
    };
    // Each way gets a fresh context, a cleared prompter, a new SimRadio and a new window, so
    // counts and messages start from zero.
    for (const auto& [name, closeWindow] : ways) {
        SCOPED_TRACE(name);
        freshContext();
        prompter.shown.clear();
        radio = SimRadio{};
        start("en_US", true);
        whenModalOpens([](QWidget* modal) {
            auto* input = qobject_cast<QInputDialog*>(modal);
            ASSERT_NE(input, nullptr);
            input->setIntValue(3);
            input->accept();
        });
        prompter.answers = {Answer::Ok};
        action("batchWriteAction")->trigger();
        BatchProgressWindow* batch = win->radio().batchWindow();
        ASSERT_NE(batch, nullptr);
        // The first radio written to its end, so that closing interrupts no write.
        ASSERT_TRUE(waitFor([&] { return win->radio().link().radiosWritten() == 1; }))
            << "first radio";
        EXPECT_EQ(radio.blocksWritten(), 1012);

        // Waiting for the next radio, the window goes.
        QSignalSpy ended(&win->radio(), &QtLinkHost::operationFinished);
        closeWindow(batch);
        ASSERT_TRUE(waitFor([&] { return !ended.isEmpty(); }));
        // The batch ends with false; the read below ends with true.
        EXPECT_FALSE(ended.first().first().toBool());
        EXPECT_FALSE(win->radio().link().busy());
        EXPECT_FALSE(win->radio().link().BatchMode);
        EXPECT_FALSE(win->radio().isPortOpen());
        EXPECT_EQ(prompter.texts(), std::vector<std::string>{texts::MsgWriteConfirm.str(kEnglish)});
        // The window pointer may clear only after later events, so this is waited for.
        EXPECT_TRUE(waitFor([&] { return win->radio().batchWindow() == nullptr; }));

        // A read now polls nothing: one handshake, the blocks, END. With the
        // link idle and the port closed nothing is left to go; a poll still
        // running would show in the count of the read below.
        const int before = radio.requests();
        QCoreApplication::processEvents();
        EXPECT_EQ(radio.requests(), before) << "polling stopped";
        prompter.answers = {Answer::Ok};
        QSignalSpy readEnded(&win->radio(), &QtLinkHost::operationFinished);
        action("readFromRadioAction")->trigger();
        ASSERT_TRUE(waitFor([&] { return !readEnded.isEmpty(); }));
        EXPECT_TRUE(readEnded.first().first().toBool());
        // Only the read's own requests make up the difference, so any leftover polling would raise
        // it.
        EXPECT_EQ(radio.requests() - before, 1 + 1 + 1024 + 1);
        // The read ends with its own completion message, the newest one recorded.
        EXPECT_EQ(prompter.texts().back(), texts::MsgReadDone.str(kEnglish));
    }
}

}  // namespace
}  // namespace halvoric::testing
