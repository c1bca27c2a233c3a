// The Qt host of the engine: the receive threshold, and a whole operation run
// by a real event loop and the real reply timer over a port that hands the
// replies over in pieces.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <iostream>

#include "engine/document/strict_prompter.h"
#include "engine/link/ReceiveThreshold.h"
#include "engine/link/link_fixture.h"
#include "engine/sim/sim_radio.h"
#include "engine/text/texts.h"
#include "engine/text/texts_link.h"
#include "serial/QtLinkHost.h"
#include "serial/SerialPortBackend.h"

namespace halvoric {
namespace {

struct ThresholdCase {
    const char* name;
    int expected;
    std::vector<Bytes> chunks;
    std::vector<Bytes> delivered;
};

TEST(ReceiveThreshold, HandsOverEverythingOnceTheExpectedLengthIsThere) {
    const ThresholdCase cases[] = {
        {"one byte at a time", 3, {{0x4B}, {0x56}, {0x06}}, {{0x4B, 0x56, 0x06}}},
        {"all at once", 3, {{0x4B, 0x56, 0x06}}, {{0x4B, 0x56, 0x06}}},
        {"more than expected, all of it", 1, {{0x00, 0x06}}, {{0x00, 0x06}}},
        {"a short reply stays waiting", 16, {{0x49, 0x01}, {0x02}}, {}},
        {"each threshold crossing", 2, {{0x01}, {0x02, 0x03}, {0x04, 0x05}}, {{1, 2, 3}, {4, 5}}},
    };
    for (const ThresholdCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiveThreshold t;
        t.expect(c.expected);
        std::vector<Bytes> got;
        for (const Bytes& chunk : c.chunks) {
            if (auto out = t.add(chunk)) {
                got.push_back(*out);
            }
        }
        EXPECT_EQ(got, c.delivered);
    }
}

TEST(ReceiveThreshold, NewFrameDropsWhatIsStillWaiting) {
    ReceiveThreshold t;
    t.expect(3);
    EXPECT_FALSE(t.add({0x4B, 0x56}));
    EXPECT_EQ(t.expect(1), (Bytes{0x4B, 0x56}));
    EXPECT_EQ(t.waiting(), 0u);
    EXPECT_EQ(t.add({0x06}), Bytes{0x06});
    t.expect(0);
    EXPECT_EQ(t.threshold(), 1);
}

// A cable to a simulated radio whose replies come back one byte per pass of
// the event loop, as a slow serial line delivers them.
class TrickleBackend : public PortBackend {
public:
    explicit TrickleBackend(SimRadio& radio) : radio_(radio) {}
    bool open() override { return open_ = true; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    void write(const Bytes& frame) override {
        ++generation_;
        sent.push_back(frame);
        const Bytes reply = radio_.receive(frame, clockMs_);
        clockMs_ += 1;
        for (uint8_t b : reply) {
            QTimer::singleShot(0, [this, b, gen = generation_] {
                if (open_ && gen == generation_ && onReceive) {
                    onReceive(Bytes{b});
                }
            });
        }
    }

    std::vector<Bytes> sent;

private:
    SimRadio& radio_;
    bool open_ = false;
    int generation_ = 0;
    int64_t clockMs_ = 0;
};

class QtHostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_link";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr) {
            static QCoreApplication app(argc, argv);
        }
    }

    QtHostTest() : host(ctx) {
        ctx.prompter = &prompter;
        ctx.versions.FirmVersionMap = {"V100", "V100"};
        auto backend = std::make_unique<TrickleBackend>(radio);
        port = backend.get();
        host.setBackend(std::move(backend));
        QObject::connect(&host, &QtLinkHost::operationFinished, [this](bool ok) {
            ended = true;
            endedOk = ok;
        });
    }

    // Runs the event loop until the operation ends (or a minute passes).
    void runToEnd() {
        QTimer guard;
        guard.start(60000);
        while (!ended && guard.isActive()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

    Context ctx;
    ::halvoric::test::StrictPrompter prompter;
    SimRadio radio;
    QtLinkHost host;
    TrickleBackend* port = nullptr;
    bool ended = false;
    bool endedOk = false;
};

TEST_F(QtHostTest, ReadCompletesFromRepliesInPieces) {
    const Document sample = test::SampleDocument();
    radio.memory = test::EncodedImage(sample);
    prompter.answers = {Answer::Ok};
    host.link().startRead();
    runToEnd();
    ASSERT_TRUE(ended);
    EXPECT_TRUE(endedOk);
    EXPECT_EQ(host.link().image(), radio.memory);
    EXPECT_EQ(port->sent.size(), 1u + 1u + 1024u + 1u);
    EXPECT_FALSE(host.isPortOpen());
    EXPECT_EQ(prompter.texts().back(), texts::MsgReadDone.str(kEnglish));
}

TEST_F(QtHostTest, SilentRadioIsAskedAfterTheReplyTimerTwice) {
    radio.faults.silentFrom = 1;
    prompter.answers = {Answer::Ok, Answer::Cancel};
    host.link().startWrite();
    runToEnd();
    ASSERT_TRUE(ended);
    EXPECT_FALSE(endedOk);
    EXPECT_EQ(port->sent, (std::vector<Bytes>{ProgramFrame(), ProgramFrame()}));
    EXPECT_EQ(prompter.texts().back(), texts::MsgCheckConnection.str(kEnglish));
    EXPECT_FALSE(host.isPortOpen());
}

TEST_F(QtHostTest, PortThatCannotOpenIsReportedByTheEngine) {
    host.setBackend(nullptr);
    host.link().startRead();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(endedOk);
    std::string expected = texts::MsgCannotOpenPort.str(kEnglish);
    expected.append("\r\n").append(texts::TxtPortAdviceWindow(kEnglish));
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{expected});
}

// A real serial port that is not there: the message names it and the
// system's reason on its second line, in the user's language.
TEST_F(QtHostTest, MissingSerialPortIsReportedWithItsNameAndReason) {
    for (const int lang : {kEnglish, kChinese}) {
        ended = false;
        prompter.shown.clear();
        ctx.doc.LangIdx = static_cast<int16_t>(lang);
        ctx.settings.portName = "/nonexistent/ttyHALVORIC0";
        host.setBackend(std::make_unique<SerialPortBackend>(ctx));
        host.link().startRead();
        EXPECT_TRUE(ended);
        ASSERT_EQ(prompter.shown.size(), 1u);
        const std::string& text = prompter.shown[0].text;
        const std::string first = texts::MsgCannotOpenPort.str(lang) + "\r\n";
        ASSERT_EQ(text.rfind(first, 0), 0u) << text;
        std::string advice = "\r\n";
        advice.append(texts::TxtPortAdviceWindow(lang));
        ASSERT_GT(text.size(), first.size() + advice.size()) << text;
        ASSERT_EQ(text.substr(text.size() - advice.size()), advice) << text;
        const std::string reason =
            text.substr(first.size(), text.size() - first.size() - advice.size());
        EXPECT_EQ(reason.rfind("/nonexistent/ttyHALVORIC0: ", 0), 0u) << reason;
        EXPECT_GT(reason.size(), std::string("/nonexistent/ttyHALVORIC0: ").size()) << reason;
        EXPECT_EQ(reason.find('\n'), std::string::npos) << "no group hint for a missing port";
    }
    // No port at all says so rather than naming one; in Chinese the lines
    // after the first name the port as the Setup menu does.
    const std::pair<int, std::string> noPortTexts[] = {
        {kEnglish,
         "Cannot Open Communication Port.\r\nNo port is chosen.\r\nCheck that the cable is plugged "
         "in and the radio is switched on, or choose the port under Setup → Communication Port."},
        {kChinese,
         "无法打开通信端口。\r\n未选择通讯端口。\r\n"
         "请检查编程线是否插好、对讲机是否已开机，或在“设置 → 通讯端口”中选择端口。"},
    };
    for (const auto& [lang, noPort] : noPortTexts) {
        ended = false;
        prompter.shown.clear();
        ctx.doc.LangIdx = static_cast<int16_t>(lang);
        ctx.settings.portName.clear();
        ctx.doc.ComPortNo = 0;
        host.setBackend(std::make_unique<SerialPortBackend>(ctx));
        host.link().startRead();
        EXPECT_EQ(prompter.texts(), std::vector<std::string>{noPort});
    }
}

// A pseudo-terminal whose other end closes is a USB adapter pulled out: the
// port closes at once, the operation ends saying so, and the event loop does
// not spin on the dead line meanwhile.
TEST_F(QtHostTest, ADeviceThatGoesAwayEndsTheOperationAtOnce) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string device = ptsname(master);
    ctx.settings.portName = device;
    host.setBackend(std::make_unique<SerialPortBackend>(ctx));
    prompter.answers = {Answer::Ok};
    host.link().startRead();
    ASSERT_TRUE(host.isPortOpen());
    close(master);

    QElapsedTimer wall;
    wall.start();
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    runToEnd();
    // The loop goes on a while with the port gone, as it does while a message is open.
    QTimer idle;
    idle.setSingleShot(true);
    idle.start(500);
    while (idle.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const double cpu = (after.ru_utime.tv_sec - before.ru_utime.tv_sec) +
                       (after.ru_stime.tv_sec - before.ru_stime.tv_sec) +
                       (after.ru_utime.tv_usec - before.ru_utime.tv_usec + after.ru_stime.tv_usec -
                        before.ru_stime.tv_usec) /
                           1e6;
    const double seconds = wall.elapsed() / 1000.0;
    std::cout << "[ figures  ] " << seconds << " s with the line dead, processor " << cpu << " s\n";

    EXPECT_TRUE(ended);
    EXPECT_FALSE(endedOk);
    EXPECT_FALSE(host.isPortOpen());
    ASSERT_EQ(prompter.shown.size(), 2u);
    const std::string lost = texts::MsgPortLost.str(kEnglish) + "\r\n" + device + ": " +
                             texts::TxtPortErrorGone.str(kEnglish);
    EXPECT_EQ(prompter.shown[1].text.rfind(lost, 0), 0u) << prompter.shown[1].text;
}

// A permission error names the group that owns the device, where devices
// belong to one; other errors only give the system's reason.
TEST(PortOpenError, PermissionErrorAddsTheGroupToJoin) {
    struct Case {
        int lang;
        const char* port;
        QSerialPort::SerialPortError error;
        std::string text;
    };
    const Case cases[] = {
        {kEnglish, "ttyHALVORIC9", QSerialPort::PermissionError,
         "ttyHALVORIC9: no permission to use the port, or another program has it open "
         "(Permission denied)\r\nYour user must be in the group that owns the port, "
         "\"dialout\" (usually dialout); add it and log in again."},
        {kChinese, "ttyHALVORIC9", QSerialPort::PermissionError,
         "ttyHALVORIC9: 无权使用该端口，或端口已被其他程序占用 (Permission denied)\r\n"
         "当前用户必须属于拥有该端口的用户组“dialout”（通常为 dialout）；加入该组后请重新登录。"},
        // The device node's own group: /dev/null belongs to root.
        {kEnglish, "/dev/null", QSerialPort::PermissionError,
         "/dev/null: no permission to use the port, or another program has it open "
         "(Permission denied)\r\nYour user must be in the group that owns the port, "
         "\"root\" (usually dialout); add it and log in again."},
        // Our words in the user's language, the system's own text after them.
        {kChinese, "ttyHALVORIC9", QSerialPort::DeviceNotFoundError,
         "ttyHALVORIC9: 端口不存在 (No such file or directory)"},
    };
    for (const Case& c : cases) {
        const char* reason = c.error == QSerialPort::PermissionError ? "Permission denied"
                                                                     : "No such file or directory";
        EXPECT_EQ(PortOpenError(c.lang, c.port, c.error, reason), c.text) << c.port;
    }
}

}  // namespace
}  // namespace halvoric
