#pragma once

// Plays a roger-beep sequence on the sound card: the samples are made as the
// sink asks for them, no further, so the window stays responsive through the
// event loop alone, a step of any length costs no more than the sink's
// request, and Stop is heard within the sink's own buffer.

#include <QIODevice>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/rules/tone_synthesis.h"
#include "ui/rogerbeep/AudioSinkPort.h"

namespace halvoric {

struct Document;

// A read-only device over a tone stream, for a sink in pull mode.
class ToneSource : public QIODevice {
    Q_OBJECT
public:
    ToneSource(std::unique_ptr<ToneStream> stream, QObject* parent = nullptr);

    ToneStream& stream() { return *stream_; }
    bool isSequential() const override { return true; }
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    std::unique_ptr<ToneStream> stream_;
    std::vector<int16_t> made_;
};

class TonePlayer : public QObject {
    Q_OBJECT
public:
    // Without a sink the player uses the system's sound output, opened at the
    // first Play.
    TonePlayer(const Document& doc, std::unique_ptr<AudioSinkPort> sink, QObject* parent = nullptr);
    ~TonePlayer() override;

    // Takes the number of plays and the pause of sequence s; true when the
    // sequence has something to play.
    bool prepare(int s);
    bool hasDevice();
    // Starts sequence s with what prepare() took; returns at once, finished() follows.
    void play(int s);
    // What sounds fades out at once and the playback ends.
    void requestStop();
    // Silence at once.
    void stopNow();
    bool isPlaying() const { return playing_; }

signals:
    // The sound device would not play: the system's reason. finished() follows.
    void failed(const QString& reason);
    void finished();

private:
    AudioSinkPort& sink();
    void connectSink();
    // Silences and drops the current source without telling anyone.
    void release();
    void end();
    void sinkFailed(const QString& reason);

    const Document& doc_;
    std::unique_ptr<AudioSinkPort> sink_;
    ToneSource* source_ = nullptr;
    bool playing_ = false;
    // Taken by prepare(): edits made while it plays reach only the steps.
    int32_t repeatCount_ = 0;
    int32_t intervalMs_ = 0;
};

}  // namespace halvoric
