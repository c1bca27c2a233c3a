#pragma once

// The real main window over its own installed tree (templates, pictures,
// version table, settings file) in a temporary folder, with a scripted
// prompter, a fake port list and a simulated radio on the cable.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "build_paths.h"
#include "engine/document/context.h"
#include "engine/document/prompter.h"
#include "engine/document/settings.h"
#include "engine/document/strict_prompter.h"
#include "engine/link/image.h"
#include "engine/sim/sim_radio.h"
#include "engine/text/text_entry.h"
#include "serial/PortBackend.h"
#include "ui/common/WindowHelpers.h"
#include "ui/mainwindow/MainWindow.h"

namespace halvoric::testing {

namespace fs = std::filesystem;

// A control of a window by its object name; a missing one fails the test.
template <typename T>
T* part(const QObject* window, const char* name) {
    T* found = window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Enter on a cell of a grid, then the keys a person types into its editor.
inline void EditCell(QTableView* grid, int row, int column,
                     const std::function<void(QWidget*)>& type) {
    grid->setCurrentIndex(grid->model()->index(row, column));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    QWidget* editor = grid->indexWidget(grid->currentIndex());
    ASSERT_NE(editor, nullptr);
    type(editor);
}

// The cable to an in-process radio: each frame goes to the SimRadio and its
// answer arrives from the event loop, as bytes from a serial port do. No
// radio means a port that cannot be opened.
class SimBackend : public PortBackend {
public:
    explicit SimBackend(SimRadio* radio) : radio_(radio) { clock_.start(); }

    bool open() override {
        open_ = radio_ != nullptr;
        if (open_ && !onOpen.empty()) {
            deliverLater(onOpenDelayMs, onOpen);
        }
        return open_;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    void write(const Bytes& frame) override {
        Bytes reply = radio_->receive(frame, clock_.elapsed());
        if (!reply.empty()) {
            deliverLater(static_cast<int>(radio_->replyDelayMs()), reply);
        }
    }

    // Bytes the radio sends by itself once the port opens (a radio that
    // chatters when plugged in).
    Bytes onOpen;
    int onOpenDelayMs = 50;
    // Chunks that reached the program.
    int delivered = 0;

private:
    void deliverLater(int ms, const Bytes& bytes) {
        QTimer::singleShot(ms, &guard_, [this, bytes] {
            if (open_ && onReceive) {
                ++delivered;
                onReceive(bytes);
            }
        });
    }

    SimRadio* radio_;
    bool open_ = false;
    QElapsedTimer clock_;
    QObject guard_;  // drops replies still queued when the cable goes
};

// An empty folder of the running test's own, below the system's temporary
// folder; the process number keeps two runs of one suite apart.
inline fs::path FreshTestFolder(const std::string& prefix) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + std::to_string(QCoreApplication::applicationPid()) + "." +
                       test->test_suite_name() + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');  // parameterised names
    const fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = FreshTestFolder("halvoric_main_");
        fs::create_directories(root / "language");
        fs::create_directories(root / "V100");
        for (const char* folder : {"Init", "PIC"}) {
            fs::copy(fs::path(build::kProgramDir) / folder, root / "V100" / folder,
                     fs::copy_options::recursive);
        }
        fs::copy_file(fs::path(build::kDataDir) / "Version.ini", root / "Version.ini");
        fs::copy_file(fs::path(build::kDataDir) / "language" / "mysetup.ini", settingsFile());
        // The per-user window position goes below the test folder, not to the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString((root / "user").string()));
        freshContext();
    }

    // As before a new start of the program: no window, an empty context.
    void freshContext() {
        win.reset();
        ctx = Context{};
        ctx.prompter = &prompter;
        ctx.paths = MakePaths((root / "V100").string(), "halvoric");
    }

    void TearDown() override {
        win.reset();
        fs::remove_all(root);
    }

    std::string settingsFile() const { return (root / "language" / "mysetup.ini").string(); }

    // Main of the program: start-up on a system of that locale, then the frame.
    MainWindow& start(const std::string& systemLocale = "en_US", bool batchWrite = false) {
        StartUp(ctx, systemLocale);
        MainWindow::Options options;
        options.ports = [this] { return ports; };
        options.makePort = [this]() -> std::unique_ptr<PortBackend> {
            if (realPort) {
                return realPort();
            }
            auto port = std::make_unique<SimBackend>(cable);
            port->onOpen = chatterOnOpen;
            backend = port.get();
            return port;
        };
        options.batchWrite = batchWrite;
        win = std::make_unique<MainWindow>(ctx, std::move(options));
        win->show();
        return *win;
    }

    // The frame as a person has it: active, so focus moves commit edits.
    void startActive() {
        start();
        win->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    }

    // A control of an open child window.
    template <typename T = QWidget>
    T* inWindow(const char* window, const char* name) const {
        QMdiSubWindow* sub = FindChildWindow(win->mdiArea(), QString::fromLatin1(window));
        EXPECT_NE(sub, nullptr) << window;
        auto* w = sub ? sub->widget()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The list of a child window gets the focus and the arrow keys walk to the entry.
    void pick(const char* window, const char* name, int index) {
        auto* list = inWindow<QComboBox>(window, name);
        list->setFocus();
        for (int guard = 0; list->currentIndex() != index && guard < list->count(); ++guard) {
            QTest::keyClick(list, list->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
        ASSERT_EQ(list->currentIndex(), index) << name;
    }

    // The program's first start on a system of that locale: its language follows.
    MainWindow& startFirstTime(const std::string& systemLocale) {
        WriteIniKey(settingsFile(), "language", "IsFirstRun", "1");
        MainWindow& w = start(systemLocale);
        EXPECT_EQ(ctx.doc.LangIdx, systemLocale == "zh_CN" ? kChinese : kEnglish);
        return w;
    }

    QAction* action(const char* name) const {
        auto* a = win->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    // Object names of the open child windows, in the order the area holds them.
    std::vector<std::string> childWindows() const {
        std::vector<std::string> names;
        for (QMdiSubWindow* sub : win->mdiArea()->subWindowList()) {
            if (!sub->isHidden()) {
                names.push_back(sub->widget()->objectName().toStdString());
            }
        }
        return names;
    }

    // Runs the event loop until done() or the time is up.
    static bool waitFor(const std::function<bool()>& done, int ms = 30000) {
        return QTest::qWaitFor(done, ms);
    }

    // Works the next modal window the moment it opens (the caller then opens it).
    static void whenModalOpens(std::function<void(QWidget*)> work) {
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, work = std::move(work)] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                poll->stop();
                poll->deleteLater();
                work(modal);
            }
        });
        poll->start(5);
    }

    void modify() { ctx.doc.RadioData.Opt.BeepTone ^= 1; }

    // Read from Radio, confirmed, from the radio on the cable holding the
    // document with BeepTone flipped; true once the read has ended.
    bool readChangedDocument() {
        Document other = ctx.doc;
        other.RadioData.Opt.BeepTone ^= 1;
        PrepareImage(radio.memory);
        EncodeImage(other, radio.memory);
        prompter.answers = {Answer::Ok};
        QSignalSpy ended(&win->radio(), &QtLinkHost::operationFinished);
        action("readFromRadioAction")->trigger();
        return waitFor([&] { return !ended.isEmpty(); });
    }

    fs::path root;
    Context ctx;
    ::halvoric::test::StrictPrompter prompter;
    std::vector<std::string> ports{"COM1", "COM4"};
    SimRadio radio;
    SimRadio* cable = &radio;
    SimBackend* backend = nullptr;  // the port the program made last
    // When set, the program's port instead of the simulated cable.
    std::function<std::unique_ptr<PortBackend>()> realPort;
    Bytes chatterOnOpen;
    std::unique_ptr<MainWindow> win;
};

}  // namespace halvoric::testing
