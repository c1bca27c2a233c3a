#include "ui/rogerbeep/TonePlayer.h"

#include <algorithm>
#include <cstring>

#include "engine/document/model.h"
#include "ui/rogerbeep/QtAudioSinkPort.h"

namespace halvoric {

ToneSource::ToneSource(std::unique_ptr<ToneStream> stream, QObject* parent)
    : QIODevice(parent), stream_(std::move(stream)) {
    // Unbuffered: a step is made only when the sink asks for it.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool ToneSource::atEnd() const {
    return stream_->ended();
}

qint64 ToneSource::bytesAvailable() const {
    // Until the stream ends there is always more to make.
    const qint64 more = stream_->ended() ? 0 : stream_->sampleRate() * qint64{2};
    return more + QIODevice::bytesAvailable();
}

qint64 ToneSource::readData(char* data, qint64 maxSize) {
    const qint64 wanted = std::max<qint64>(maxSize, 0) / qint64{sizeof(int16_t)};
    made_.clear();
    stream_->next(made_, wanted);
    std::memcpy(data, made_.data(), made_.size() * sizeof(int16_t));
    return static_cast<qint64>(made_.size() * sizeof(int16_t));
}

qint64 ToneSource::writeData(const char*, qint64) {
    return -1;
}

TonePlayer::TonePlayer(const Document& doc, std::unique_ptr<AudioSinkPort> sink, QObject* parent)
    : QObject(parent), doc_(doc), sink_(std::move(sink)) {
    if (sink_) {
        connectSink();
    }
}

void TonePlayer::connectSink() {
    connect(sink_.get(), &AudioSinkPort::drained, this, &TonePlayer::end);
    connect(sink_.get(), &AudioSinkPort::failed, this, &TonePlayer::sinkFailed);
}

TonePlayer::~TonePlayer() {
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
    }
}

AudioSinkPort& TonePlayer::sink() {
    if (!sink_) {
        sink_ = std::make_unique<QtAudioSinkPort>();
        connectSink();
    }
    return *sink_;
}

bool TonePlayer::prepare(int s) {
    const ToneSeqRec& seq = doc_.RadioData.tone(s);
    repeatCount_ = seq.Recycle;
    intervalMs_ = seq.InterTime * 10;
    return IsPlayable(seq);
}

bool TonePlayer::hasDevice() {
    return sink().hasDevice();
}

void TonePlayer::play(int s) {
    // What still sounds from an earlier Play (a stopped playback draining) goes quietly.
    release();
    auto stream = std::make_unique<ToneStream>(doc_.RadioData.tone(s), repeatCount_, intervalMs_,
                                               sink().sampleRate());
    if (stream->ended()) {
        // "Off": nothing sounds.
        emit finished();
        return;
    }
    source_ = new ToneSource(std::move(stream), this);
    playing_ = true;
    sink().start(source_);
}

void TonePlayer::requestStop() {
    if (playing_) {
        source_->stream().requestStop();
    }
}

void TonePlayer::stopNow() {
    const bool wasPlaying = playing_;
    release();
    if (wasPlaying) {
        emit finished();
    }
}

void TonePlayer::release() {
    playing_ = false;
    if (source_ == nullptr) {
        return;
    }
    // The sink lets go of the source before it goes.
    sink().stop();
    delete source_;
    source_ = nullptr;
}

void TonePlayer::sinkFailed(const QString& reason) {
    if (!playing_) {
        return;
    }
    release();
    emit failed(reason);
    emit finished();
}

void TonePlayer::end() {
    // A drained sink still plays what it holds; the source stays until the
    // next start or stop.
    if (playing_) {
        playing_ = false;
        emit finished();
    }
}

}  // namespace halvoric
