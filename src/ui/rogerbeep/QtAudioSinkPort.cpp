/*
 * Plays the tone player's samples through Qt Multimedia. Each start() makes a fresh AudioOutput
 * through makeOutput_, by default a QAudioSink on the system's default device with a short buffer,
 * and connects its state changes to outputStateChanged. An idle output whose source is at its end
 * means the playback drained; a stopped output with an error goes to fail(), which builds a reason
 * from the device name and Qt's error code, stops, and emits failed from the event loop. The
 * format asks for 16-bit mono at 48 kHz and falls back to the device's preferred rate.
 */
#include "ui/rogerbeep/QtAudioSinkPort.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

namespace halvoric {

namespace {

// Used unless the default device rejects the mono 16-bit format at this rate.
constexpr int kPreferredRate = 48000;

// QAudioSink on the default device.
class SystemOutput : public AudioOutput {
public:
    explicit SystemOutput(const QAudioFormat& format)
        : device_(QMediaDevices::defaultAudioOutput()), sink_(device_, format) {
        // 40000 µs at 48000 Hz, mono 16-bit, is 48000 × 0.04 × 2 = 3840 bytes.
        sink_.setBufferSize(format.bytesForDuration(QtAudioSinkPort::kBufferMicros));
        connect(&sink_, &QAudioSink::stateChanged, this, &AudioOutput::stateChanged);
    }
    void start(QIODevice* source) override { sink_.start(source); }
    void stop() override { sink_.stop(); }
    QAudio::State state() const override { return sink_.state(); }
    QAudio::Error error() const override { return sink_.error(); }
    QString name() const override { return device_.description(); }

private:
    QAudioDevice device_;
    QAudioSink sink_;
};

// Qt gives the reason as a code only.
QString ErrorText(QAudio::Error error) {
    switch (error) {
        case QAudio::OpenError:
            return QStringLiteral("the device could not be opened");
        case QAudio::IOError:
            return QStringLiteral("reading or writing the device failed");
        case QAudio::UnderrunError:
            return QStringLiteral("the device ran out of data");
        case QAudio::FatalError:
            return QStringLiteral("the device failed");
        case QAudio::NoError:
            break;
    }
    // NoError and any code not listed get the general wording.
    return QStringLiteral("the device stopped");
}

}  // namespace

QtAudioSinkPort::QtAudioSinkPort(OutputMaker makeOutput, QObject* parent)
    : AudioSinkPort(parent), makeOutput_(std::move(makeOutput)) {
    if (!makeOutput_) {
        makeOutput_ = [](const QAudioFormat& f) { return std::make_unique<SystemOutput>(f); };
    }
}

QtAudioSinkPort::~QtAudioSinkPort() {
    // A port destroyed mid-play silences its output first.
    stop();
}

bool QtAudioSinkPort::hasDevice() {
    // Checks only that a default output exists, not that it takes this format.
    return !QMediaDevices::defaultAudioOutput().isNull();
}

QAudioFormat QtAudioSinkPort::format() const {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat f;
    f.setSampleRate(kPreferredRate);
    f.setChannelCount(1);
    f.setSampleFormat(QAudioFormat::Int16);
    // Only the rate is replaced; channels and sample format stay. With no device the 48 kHz format
    // is returned as it is.
    if (!device.isNull() && !device.isFormatSupported(f)) {
        f.setSampleRate(device.preferredFormat().sampleRate());
    }
    return f;
}

int QtAudioSinkPort::sampleRate() {
    // Worked out from the default device at each call, as start() does again.
    return format().sampleRate();
}

void QtAudioSinkPort::start(QIODevice* source) {
    // A second start ends the first playback and its output before a new output is made.
    stop();
    source_ = source;
    output_ = makeOutput_(format());
    connect(output_.get(), &AudioOutput::stateChanged, this, &QtAudioSinkPort::outputStateChanged);
    output_->start(source);
    // A device that refuses to open says so at once, without a state change.
    if (output_ && output_->state() == QAudio::StoppedState &&
        output_->error() != QAudio::NoError) {
        fail();
    }
}

void QtAudioSinkPort::outputStateChanged(QAudio::State state) {
    // Idle with data still to come is an underrun and is left alone; only a source at its end
    // counts as drained.
    if (state == QAudio::IdleState && source_ != nullptr && source_->atEnd()) {
        emit drained();
    } else if (state == QAudio::StoppedState && output_->error() != QAudio::NoError) {
        fail();
    }
}

void QtAudioSinkPort::fail() {
    // With a device name the reason reads, for example, "Speakers: the device could not be
    // opened".
    const QString reason = output_->name().isEmpty() ? ErrorText(output_->error())
                                                     : output_->name() + QStringLiteral(": ") +
                                                           ErrorText(output_->error());
    // The reason is taken first because stop() releases output_.
    stop();
    // Told from the event loop: the listener may show a message box, which
    // must not run inside the output's own signal.
    QMetaObject::invokeMethod(
        this, [this, reason] { emit failed(reason); }, Qt::QueuedConnection);
}

void QtAudioSinkPort::stop() {
    if (!output_) {
        return;
    }
    // Disconnected first, so the StoppedState sent by stop() does not come back into
    // outputStateChanged and fail.
    output_->disconnect(this);
    output_->stop();
    // The output may be inside its own signal: it goes once that returns.
    output_.release()->deleteLater();
    // Cleared so a late idle state cannot report a drain for the old source.
    source_ = nullptr;
}

}  // namespace halvoric
