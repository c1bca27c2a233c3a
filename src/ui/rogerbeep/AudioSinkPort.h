#pragma once

// The sound card as the tone player sees it: a sink that pulls 16-bit mono
// samples from a source until the source runs dry. The program plugs in
// Qt Multimedia; tests plug in a sink that records what it pulls.

#include <QObject>
#include <QString>

class QIODevice;

namespace halvoric {

class AudioSinkPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False when the system has no sound output.
    virtual bool hasDevice() = 0;
    // The rate at which start() will play.
    virtual int sampleRate() = 0;
    // Starts pulling from source; returns at once.
    virtual void start(QIODevice* source) = 0;
    // Silence at once; what was pulled and not yet heard is dropped.
    virtual void stop() = 0;

signals:
    // The source ran dry: the playback is over.
    void drained();
    // The device would not open, or gave up while playing; reason is the
    // system's, for the second line of the message. The playback is over.
    void failed(const QString& reason);
};

}  // namespace halvoric
