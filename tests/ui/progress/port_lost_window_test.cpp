// The program's windows when the cable is pulled out: halvoric-sim on a real
// pseudo-terminal, killed in the middle of a batch write, the real message
// boxes answered by a person a while after they open. No core spins while a
// box is open, the batch ends and its window closes, the user is told what
// happened, and once the port is chosen again the program reads and writes.

#include <signal.h>
#include <sys/resource.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>

#include "e2e/sim_process.h"
#include "engine/text/messages.h"
#include "engine/text/texts.h"
#include "engine/text/texts_link.h"
#include "serial/SerialPortBackend.h"
#include "ui/common/QtPrompter.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// One message box as the person saw it.
struct LostPortBox {
    QString text;
    qint64 openedAtMs = 0;  // since the cable was pulled
    double cpuWhileOpen = 0;
    double secondsOpen = 0;
};

class PortLostWindowTest : public MainWindowTest {
protected:
    // The program on the simulated radio's pseudo-terminal, with its real
    // message boxes.
    void startOnDevice(const std::string& device) {
        realPort = [this] { return std::make_unique<SerialPortBackend>(ctx); };
        start("en_US", true);
        ctx.settings.portName = device;
        qtPrompter_ = std::make_unique<QtPrompter>(ctx);
        qtPrompter_->setParentWindow(win.get());
        ctx.prompter = qtPrompter_.get();
        answerAsAPerson();
    }

    // The person: a batch of two radios; every box is read for readMs, then
    // answered OK, the connection question answerToQuestion.
    void answerAsAPerson() {
        QObject::connect(&person_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* input = qobject_cast<QInputDialog*>(modal)) {
                input->setIntValue(2);
                input->accept();
                return;
            }
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box || box == current_) {
                return;
            }
            current_ = box;
            LostPortBox seen;
            seen.text = box->text();
            seen.openedAtMs = pulled_.isValid() ? pulled_.elapsed() : -1;
            boxes.push_back(seen);
            if (onBox) {
                onBox(box);
            }
            const double cpu = CpuSeconds();
            QElapsedTimer open;
            open.start();
            QTimer::singleShot(readMs, box, [this, box, cpu, open] {
                boxes.back().cpuWhileOpen = CpuSeconds() - cpu;
                boxes.back().secondsOpen = open.elapsed() / 1000.0;
                QAbstractButton* b =
                    box->button(box->text().toStdString() == texts::MsgCheckConnection.str(kEnglish)
                                    ? answerToQuestion
                                    : QMessageBox::Ok);
                b ? b->click() : box->accept();
            });
        });
        person_.start(10);
    }

    void pullTheCable(e2e::SimProcess& sim) {
        pulled_.start();
        kill(sim.pid(), SIGKILL);
    }

    // The batch's per-radio percentage, -1 without a batch window.
    int batchPercent() const {
        BatchProgressWindow* batch = win->radio().batchWindow();
        return batch ? batch->findChild<QLabel*>("percentLabel")->text().chopped(1).toInt() : -1;
    }

    const LostPortBox* box(const std::string& text) const {
        for (const LostPortBox& b : boxes) {
            if (b.text.toStdString() == text) {
                return &b;
            }
        }
        return nullptr;
    }

    std::vector<LostPortBox> boxes;
    std::function<void(QMessageBox*)> onBox;
    int readMs = 1000;
    QMessageBox::StandardButton answerToQuestion = QMessageBox::Cancel;

private:
    std::unique_ptr<QtPrompter> qtPrompter_;
    QTimer person_;
    QPointer<QMessageBox> current_;
    QElapsedTimer pulled_;
};

TEST_F(PortLostWindowTest, CablePulledWhileTheQuestionIsOpenCancelEndsTheBatch) {
    e2e::SimProcess sim({});
    ASSERT_FALSE(sim.device().empty());
    startOnDevice(sim.device());
    // The radio stops answering at 40 %; the cable goes while the question is open.
    onBox = [&](QMessageBox* b) {
        if (b->text().toStdString() == texts::MsgCheckConnection.str(kEnglish)) {
            pullTheCable(sim);
        }
    };
    QSignalSpy ended(&win->radio(), &QtLinkHost::operationFinished);
    action("batchWriteAction")->trigger();
    ASSERT_TRUE(waitFor([&] { return batchPercent() >= 40; }));
    kill(sim.pid(), SIGSTOP);
    ASSERT_TRUE(waitFor([&] { return !ended.isEmpty() && !QApplication::activeModalWidget(); }));

    EXPECT_FALSE(ended.first().first().toBool());
    EXPECT_EQ(win->radio().batchWindow(), nullptr) << "Cancel closed the batch window";
    const LostPortBox* question = box(texts::MsgCheckConnection.str(kEnglish));
    ASSERT_NE(question, nullptr);
    std::cout << "[ figures  ] question open " << question->secondsOpen
              << " s with the device gone, "
              << "processor " << question->cpuWhileOpen << " s\n";
    // After the question: that the cable went (no radio written), then that
    // the radio holds part of the configuration.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[2].text.toStdString().rfind(texts::MsgPortLost.str(kEnglish), 0), 0u);
    EXPECT_NE(boxes[2].text.toStdString().find("0 of 2 radios were written completely."),
              std::string::npos);
    EXPECT_EQ(boxes[3].text.toStdString().rfind("The write stopped at ", 0), 0u);
    EXPECT_FALSE(win->radio().isPortOpen());
}

TEST_F(PortLostWindowTest, CablePulledMidWriteIsSaidAtOnceAndTheNextPortWorks) {
    auto sim = std::make_unique<e2e::SimProcess>(std::vector<std::string>{});
    ASSERT_FALSE(sim->device().empty());
    startOnDevice(sim->device());
    QSignalSpy ended(&win->radio(), &QtLinkHost::operationFinished);
    action("batchWriteAction")->trigger();
    ASSERT_TRUE(waitFor([&] { return batchPercent() >= 40; }));
    pullTheCable(*sim);
    ASSERT_TRUE(waitFor([&] { return !ended.isEmpty() && !QApplication::activeModalWidget(); }));

    EXPECT_EQ(win->radio().batchWindow(), nullptr);
    ASSERT_EQ(boxes.size(), 3u);  // confirmation, the cable, the half-written radio
    const std::string lost = boxes[1].text.toStdString();
    EXPECT_EQ(lost.rfind(texts::MsgPortLost.str(kEnglish) + "\r\n" + sim->device() + ": ", 0), 0u)
        << lost;
    EXPECT_NE(lost.find(texts::TxtPortLostAdviceWindow.str(kEnglish)), std::string::npos);
    EXPECT_EQ(boxes[2].text.toStdString().rfind("The write stopped at ", 0), 0u);
    std::cout << "[ figures  ] message " << boxes[1].openedAtMs << " ms after the kill; open "
              << boxes[1].secondsOpen << " s, processor " << boxes[1].cpuWhileOpen << " s\n";

    // A new radio on a new port, chosen again: read and write work without a restart.
    sim.reset();
    e2e::SimProcess next({});
    ASSERT_FALSE(next.device().empty());
    ctx.settings.portName = next.device();
    readMs = 50;
    for (const char* command : {"readFromRadioAction", "writeToRadioAction"}) {
        SCOPED_TRACE(command);
        boxes.clear();
        QSignalSpy done(&win->radio(), &QtLinkHost::operationFinished);
        action(command)->trigger();
        ASSERT_TRUE(waitFor([&] { return !done.isEmpty() && !QApplication::activeModalWidget(); }));
        EXPECT_TRUE(done.first().first().toBool());
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().text.toStdString(), std::string(command) == "readFromRadioAction"
                                                       ? texts::MsgReadDone.str(kEnglish)
                                                       : texts::MsgWriteDone.str(kEnglish));
    }
}

}  // namespace
}  // namespace halvoric::testing
