#include "ui/rogerbeep/QtAudioSinkPort.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

namespace halvoric {

namespace {

constexpr int kPreferredRate = 48000;
// Small enough that Stop is heard soon after the step that is sounding.
constexpr qint64 kBufferMicros = 100000;

}  // namespace

QtAudioSinkPort::~QtAudioSinkPort() {
    stop();
}

bool QtAudioSinkPort::hasDevice() {
    return !QMediaDevices::defaultAudioOutput().isNull();
}

QAudioFormat QtAudioSinkPort::format() const {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat f;
    f.setSampleRate(kPreferredRate);
    f.setChannelCount(1);
    f.setSampleFormat(QAudioFormat::Int16);
    if (!device.isNull() && !device.isFormatSupported(f)) {
        f.setSampleRate(device.preferredFormat().sampleRate());
    }
    return f;
}

int QtAudioSinkPort::sampleRate() {
    return format().sampleRate();
}

void QtAudioSinkPort::start(QIODevice* source) {
    stop();
    const QAudioFormat f = format();
    sink_ = new QAudioSink(QMediaDevices::defaultAudioOutput(), f, this);
    sink_->setBufferSize(f.bytesForDuration(kBufferMicros));
    connect(sink_, &QAudioSink::stateChanged, this, [this, source](QAudio::State state) {
        const bool dry = state == QAudio::IdleState && source->atEnd();
        const bool failed = state == QAudio::StoppedState && sink_->error() != QAudio::NoError;
        if (dry || failed) {
            emit drained();
        }
    });
    sink_->start(source);
    if (sink_->state() == QAudio::StoppedState && sink_->error() != QAudio::NoError) {
        // The device refused to open: the playback ends as if played out.
        QMetaObject::invokeMethod(this, &AudioSinkPort::drained, Qt::QueuedConnection);
    }
}

void QtAudioSinkPort::stop() {
    if (sink_ == nullptr) {
        return;
    }
    sink_->disconnect(this);
    sink_->stop();
    sink_->deleteLater();
    sink_ = nullptr;
}

}  // namespace halvoric
