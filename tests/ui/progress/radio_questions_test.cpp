// The program's own message boxes, answered by a person who reads them for a
// while, during a read or write whose radio answers late or chatters: the
// program stays up, sends nothing while a box is open, and the operation
// goes on after the answer.

#include <QAbstractButton>
#include <QMessageBox>
#include <QSignalSpy>

#include "engine/link/image.h"
#include "engine/text/texts.h"
#include "ui/common/QtPrompter.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

// One box as the person saw it.
struct BoxSeen {
    QString text;
    int requestsAtOpen = 0;
    int requestsAtAnswer = 0;
    int deliveredAtOpen = 0;
    int deliveredAtAnswer = 0;
    bool parentIsProgressWindow = false;
};

class RadioQuestionsTest : public MainWindowTest {
protected:
    // The real boxes of the program, each answered readMs after it opens
    // with its first button (OK, Retry).
    void answerBoxesSlowly(int readMs) {
        qtPrompter_ = std::make_unique<QtPrompter>(ctx);
        qtPrompter_->setParentWindow(win.get());
        ctx.prompter = qtPrompter_.get();
        QObject::connect(&person_, &QTimer::timeout, [this, readMs] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == current_) {
                return;
            }
            current_ = box;
            BoxSeen seen;
            seen.text = box->text();
            seen.requestsAtOpen = radio.requests();
            seen.deliveredAtOpen = backend->delivered;
            seen.parentIsProgressWindow =
                box->parentWidget() && box->parentWidget()->property(kClosedByOperation).toBool();
            boxes.push_back(seen);
            QTimer::singleShot(readMs, box, [this, box] {
                boxes.back().requestsAtAnswer = radio.requests();
                boxes.back().deliveredAtAnswer = backend->delivered;
                box->buttons().isEmpty() ? box->accept() : firstButton(box)->click();
            });
        });
        person_.start(10);
    }

    static QAbstractButton* firstButton(QMessageBox* box) {
        for (auto which : {QMessageBox::Ok, QMessageBox::Retry, QMessageBox::Yes}) {
            if (QAbstractButton* b = box->button(which)) {
                return b;
            }
        }
        return box->buttons().front();
    }

    bool runToEnd(const char* command) {
        QSignalSpy ended(&win->radio(), &QtLinkHost::operationFinished);
        action(command)->trigger();
        return waitFor([&] { return !ended.isEmpty() && !QApplication::activeModalWidget(); },
                       60000) &&
               ended.first().first().toBool();
    }

    void expectNothingSentWhileOpen() {
        for (const BoxSeen& b : boxes) {
            SCOPED_TRACE(b.text.toStdString());
            EXPECT_EQ(b.requestsAtAnswer, b.requestsAtOpen) << "a frame left under the box";
            EXPECT_FALSE(b.parentIsProgressWindow);
        }
    }

    std::vector<BoxSeen> boxes;

private:
    std::unique_ptr<QtPrompter> qtPrompter_;
    QTimer person_;
    QPointer<QMessageBox> current_;
};

TEST_F(RadioQuestionsTest, LateBlockUnderCheckConnectionIsDroppedAndTheReadCompletes) {
    start();
    Document other = ctx.doc;
    other.RadioData.Opt.BeepTone ^= 1;
    other.ChannelData(1, 1, 1).RxFreq = "29600000";
    PrepareImage(radio.memory);
    EncodeImage(other, radio.memory);
    radio.faults.lateAt = 3 + 0x1230 / 16;
    radio.faults.lateByMs = 700;
    answerBoxesSlowly(1500);

    ASSERT_TRUE(runToEnd("readFromRadioAction"));

    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text.toStdString(), texts::MsgReadConfirm.str(kEnglish));
    EXPECT_EQ(boxes[1].text.toStdString(), texts::MsgCheckConnection.str(kEnglish));
    EXPECT_EQ(boxes[2].text.toStdString(), texts::MsgReadDone.str(kEnglish));
    EXPECT_GT(boxes[1].deliveredAtAnswer, boxes[1].deliveredAtOpen)
        << "the late reply came while the question was open";
    expectNothingSentWhileOpen();
    EXPECT_TRUE(ctx.doc.RadioData == other.RadioData);
    EXPECT_TRUE(ctx.doc.ChannelData.rec == other.ChannelData.rec);
    EXPECT_EQ(ctx.doc.CurFileName, "new.dat");
}

TEST_F(RadioQuestionsTest, ByteDuringTheConfirmationIsNoise) {
    for (const char* command : {"readFromRadioAction", "writeToRadioAction"}) {
        SCOPED_TRACE(command);
        freshContext();
        radio = SimRadio{};
        chatterOnOpen = {kAck};
        boxes.clear();
        start();
        answerBoxesSlowly(400);

        ASSERT_TRUE(runToEnd(command));

        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_GE(boxes[0].deliveredAtAnswer, 1) << "the byte came before the first frame";
        expectNothingSentWhileOpen();
        EXPECT_EQ(radio.requests(), std::string(command) == "readFromRadioAction"
                                        ? 1 + 1 + 1024 + 1
                                        : 1 + 1 + 1012 + 1);
    }
}

}  // namespace
}  // namespace halvoric::testing
