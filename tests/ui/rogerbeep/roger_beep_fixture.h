#pragma once

// A real roger-beep window over a hand-built document, its Play going to a
// sink that pulls the samples on a timer into a buffer as large as the sound
// card adapter asks for and records what leaves the buffer, as a sound card
// would; message boxes are answered and recorded by a scripted prompter.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QIODevice>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/document/context.h"
#include "engine/document/defaults.h"
#include "engine/document/prompter.h"
#include "engine/document/strict_prompter.h"
#include "engine/rules/channel_values.h"
#include "ui/editor_window_fixture.h"
#include "ui/rogerbeep/AudioSinkPort.h"
#include "ui/rogerbeep/QtAudioSinkPort.h"
#include "ui/rogerbeep/RogerBeepWindow.h"
#include "ui/rogerbeep/TonePlayer.h"

namespace halvoric::testing {

class FakeSink : public AudioSinkPort {
public:
    FakeSink() {
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    }

    bool hasDevice() override { return device; }
    int sampleRate() override { return rate; }
    void start(QIODevice* source) override {
        ++starts;
        if (!failure.isEmpty()) {
            QTimer::singleShot(0, this, [this] { emit failed(failure); });
            return;
        }
        source_ = source;
        timer_.start(1);
    }
    void stop() override {
        ++stops;
        timer_.stop();
        source_ = nullptr;
        buffer_.clear();
    }
    bool pulling() const { return source_ != nullptr; }
    // What the sound card adapter keeps pulled ahead of what sounds.
    std::size_t bufferSamples() const {
        return static_cast<std::size_t>(QtAudioSinkPort::kBufferMicros * rate / 1000000);
    }

    bool device = true;
    // Not empty: the device exists but will not open, for this reason.
    QString failure;
    int rate = 8000;
    std::size_t soundSamples = 40;  // 5 ms per tick
    std::vector<int16_t> heard;
    int starts = 0;
    int stops = 0;

private:
    // Fills the buffer from the source, then sounds a tick's worth of it.
    void tick() {
        if (source_ == nullptr) {
            return;
        }
        const QByteArray bytes =
            source_->read(static_cast<qint64>((bufferSamples() - buffer_.size()) * 2));
        const auto* s = reinterpret_cast<const int16_t*>(bytes.constData());
        buffer_.insert(buffer_.end(), s, s + bytes.size() / 2);
        const std::size_t n = std::min(soundSamples, buffer_.size());
        heard.insert(heard.end(), buffer_.begin(), buffer_.begin() + static_cast<long>(n));
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<long>(n));
        if (buffer_.empty() && source_->atEnd()) {
            timer_.stop();
            source_ = nullptr;
            emit drained();
        }
    }

    QTimer timer_;
    QIODevice* source_ = nullptr;
    std::vector<int16_t> buffer_;
};

class RogerBeepWindowTest : public EditorWindowTest<RogerBeepWindow> {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        SetBandRange(ctx.doc, ctx.doc.RadioData.CurBand);
    }

    // Only the given sequences are valid: one step of 100 ms at 1000 Hz, one play.
    void onlyValid(std::initializer_list<int> valid) {
        for (auto& s : ctx.doc.RadioData.RBTone) {
            s = ToneSeqRec{};
        }
        for (int n : valid) {
            ctx.doc.RadioData.tone(n).Recycle = 1;
            ctx.doc.RadioData.tone(n).Step[0] = {100, 10};
        }
    }

    RogerBeepWindow& open() {
        auto fake = std::make_unique<FakeSink>();
        sink = fake.get();
        return show(std::make_unique<RogerBeepWindow>(ctx, std::move(fake)));
    }

    QPushButton* button(const QString& name) const { return child<QPushButton>(name); }
    std::string shown(const QString& name) const {
        return combo(name)->currentText().toStdString();
    }

    // As a user does it: the list gets the focus, Home jumps to the first
    // entry, the arrow keys walk to any other.
    void pick(const QString& name, int index) {
        QComboBox* list = combo(name);
        list->setFocus();
        if (index == 0) {
            QTest::keyClick(list, Qt::Key_Home);
            return;
        }
        for (int guard = 0; list->currentIndex() != index && guard < list->count(); ++guard) {
            QTest::keyClick(list, list->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
    }
    void pickText(const QString& name, const QString& text) {
        pick(name, combo(name)->findText(text));
    }
    void selectTab(int t) {
        auto* tabs = child<QTabBar>("sequenceTabs");
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(t - 1).center());
    }
    void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Runs the event loop until the player finishes; `during` is called at
    // every sink tick meanwhile, as a user acting while it plays. False on time-out.
    bool playUntilFinished(const std::function<void()>& during = {}, int timeoutMs = 10000) {
        if (!win->player().isPlaying()) {
            return true;
        }
        QEventLoop loop;
        QObject::connect(&win->player(), &TonePlayer::finished, &loop, &QEventLoop::quit);
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (during) {
                during();
            }
        });
        watcher.start(1);
        bool timedOut = false;
        QTimer::singleShot(timeoutMs, &loop, [&] {
            timedOut = true;
            loop.quit();
        });
        loop.exec();
        return !timedOut;
    }

    FakeSink* sink = nullptr;
};

}  // namespace halvoric::testing
