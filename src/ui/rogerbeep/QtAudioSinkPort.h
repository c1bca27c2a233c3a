#pragma once

// The sound card through Qt Multimedia's QAudioSink, in pull mode.

#include <QAudio>
#include <QAudioFormat>
#include <functional>
#include <memory>

#include "ui/rogerbeep/AudioSinkPort.h"

namespace halvoric {

// What the adapter needs of a sound output. The program's is a QAudioSink on
// the default device; tests stand in one that fails or runs dry on cue.
class AudioOutput : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start(QIODevice* source) = 0;
    virtual void stop() = 0;
    virtual QAudio::State state() const = 0;
    virtual QAudio::Error error() const = 0;
    // The device as the system names it.
    virtual QString name() const = 0;

signals:
    void stateChanged(QAudio::State state);
};

class QtAudioSinkPort : public AudioSinkPort {
    Q_OBJECT
public:
    // The device's own buffer: what still sounds after the source stops.
    // Small enough that Stop is heard within 50 ms.
    static constexpr qint64 kBufferMicros = 40000;

    using OutputMaker = std::function<std::unique_ptr<AudioOutput>(const QAudioFormat&)>;
    // Without a maker the default device's QAudioSink plays.
    explicit QtAudioSinkPort(OutputMaker makeOutput = {}, QObject* parent = nullptr);
    ~QtAudioSinkPort() override;

    bool hasDevice() override;
    int sampleRate() override;
    void start(QIODevice* source) override;
    void stop() override;

private:
    QAudioFormat format() const;
    void outputStateChanged(QAudio::State state);
    void fail();

    OutputMaker makeOutput_;
    std::unique_ptr<AudioOutput> output_;
    QIODevice* source_ = nullptr;
};

}  // namespace halvoric
