// The sound card adapter: through a stand-in output, a device that will not
// open or gives up says why and a source that runs dry ends the playback;
// on the system's own device, where there is one, a short sequence plays out.

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTimer>
#include <memory>

#include "engine/document/model.h"
#include "engine/rules/tone_synthesis.h"
#include "ui/rogerbeep/QtAudioSinkPort.h"
#include "ui/rogerbeep/TonePlayer.h"

namespace halvoric::testing {
namespace {

// An output that goes to the state it is told when started.
class StandInOutput : public AudioOutput {
public:
    struct Script {
        QAudio::State onStart = QAudio::ActiveState;
        QAudio::Error error = QAudio::NoError;
        QString name = QStringLiteral("Stand-in Output");
        int starts = 0;
        int stops = 0;
        StandInOutput* live = nullptr;
    };
    explicit StandInOutput(Script& script) : script_(script) { script_.live = this; }
    ~StandInOutput() override {
        if (script_.live == this) {
            script_.live = nullptr;
        }
    }

    void start(QIODevice*) override {
        ++script_.starts;
        error_ = script_.error;
        state_ = script_.onStart;
    }
    void stop() override {
        ++script_.stops;
        state_ = QAudio::StoppedState;
    }
    QAudio::State state() const override { return state_; }
    QAudio::Error error() const override { return error_; }
    QString name() const override { return script_.name; }

    // What the device does later on.
    void becomes(QAudio::State state, QAudio::Error error = QAudio::NoError) {
        state_ = state;
        error_ = error;
        emit stateChanged(state);
    }

private:
    Script& script_;
    QAudio::State state_ = QAudio::StoppedState;
    QAudio::Error error_ = QAudio::NoError;
};

class AudioSinkTest : public ::testing::Test {
protected:
    QtAudioSinkPort port{
        [this](const QAudioFormat&) { return std::make_unique<StandInOutput>(script); }};
    StandInOutput::Script script;
    QBuffer source;
    QSignalSpy drained{&port, &AudioSinkPort::drained};
    QSignalSpy failed{&port, &AudioSinkPort::failed};
};

TEST_F(AudioSinkTest, ADeviceThatWillNotOpenOrGivesUpSaysWhy) {
    struct Case {
        const char* name;
        QAudio::State onStart;
        QAudio::Error error;
        bool later;
        QString reason;
    };
    const Case cases[] = {
        {"refused at start", QAudio::StoppedState, QAudio::OpenError, false,
         "Stand-in Output: the device could not be opened"},
        {"stopped while playing", QAudio::ActiveState, QAudio::FatalError, true,
         "Stand-in Output: the device failed"},
        {"writing failed", QAudio::ActiveState, QAudio::IOError, true,
         "Stand-in Output: reading or writing the device failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failed.clear();
        script.onStart = c.later ? QAudio::ActiveState : c.onStart;
        script.error = c.later ? QAudio::NoError : c.error;
        port.start(&source);
        if (c.later) {
            ASSERT_NE(script.live, nullptr);
            script.live->becomes(QAudio::StoppedState, c.error);
        }
        EXPECT_TRUE(failed.isEmpty()) << "told from the event loop, not inside the device's signal";
        ASSERT_TRUE(failed.wait(1000));
        ASSERT_EQ(failed.size(), 1);
        EXPECT_EQ(failed.first().first().toString(), c.reason);
        EXPECT_TRUE(drained.isEmpty());
        EXPECT_EQ(script.stops, script.starts) << "the output is let go";
    }
}

TEST_F(AudioSinkTest, TheEndOfTheSourceEndsThePlaybackAndAnUnderrunDoesNot) {
    source.setData(QByteArray(64, '\0'));
    source.open(QIODevice::ReadOnly);
    port.start(&source);
    ASSERT_NE(script.live, nullptr);
    script.live->becomes(QAudio::IdleState, QAudio::UnderrunError);
    EXPECT_TRUE(drained.isEmpty()) << "the source has more: the device waits for it";
    source.readAll();
    script.live->becomes(QAudio::IdleState, QAudio::UnderrunError);
    EXPECT_EQ(drained.size(), 1);
    // A failure would be told from the event loop.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(failed.isEmpty());

    // A stop silences the device and nothing more is told.
    port.stop();
    EXPECT_EQ(script.stops, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(script.live, nullptr) << "the output is let go";
    EXPECT_EQ(drained.size(), 1);
}

TEST(SystemSoundOutput, ASequencePlaysOutOnTheDefaultDevice) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        GTEST_SKIP() << "no sound output device: the system lists "
                     << QMediaDevices::audioOutputs().size() << " outputs and no default";
    }
    QtAudioSinkPort port;
    ASSERT_TRUE(port.hasDevice());
    ToneSeqRec seq;
    seq.Step[0] = {100, 5};  // 1000 Hz, 50 ms
    seq.Recycle = 1;
    ToneSource source(std::make_unique<ToneStream>(seq, 1, 0, port.sampleRate()));
    QEventLoop loop;
    QString failure;
    bool drained = false;
    QObject::connect(&port, &AudioSinkPort::drained, &loop, [&] {
        drained = true;
        loop.quit();
    });
    QObject::connect(&port, &AudioSinkPort::failed, &loop, [&](const QString& why) {
        failure = why;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    port.start(&source);
    loop.exec();
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(drained) << "the 50 ms sequence played out within 5 s";
    EXPECT_TRUE(source.atEnd());
}

}  // namespace
}  // namespace halvoric::testing
