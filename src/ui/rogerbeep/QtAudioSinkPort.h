#pragma once

// The sound card through Qt Multimedia's QAudioSink, in pull mode.

#include <QAudioFormat>

#include "ui/rogerbeep/AudioSinkPort.h"

class QAudioSink;

namespace halvoric {

class QtAudioSinkPort : public AudioSinkPort {
    Q_OBJECT
public:
    using AudioSinkPort::AudioSinkPort;
    ~QtAudioSinkPort() override;

    bool hasDevice() override;
    int sampleRate() override;
    void start(QIODevice* source) override;
    void stop() override;

private:
    QAudioFormat format() const;

    QAudioSink* sink_ = nullptr;
};

}  // namespace halvoric
