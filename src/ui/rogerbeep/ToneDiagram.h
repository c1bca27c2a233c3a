#pragma once

// The picture of a sequence: one bar per step with a length, as wide as its
// share of the sequence's length and as high as its frequency code.

#include <QWidget>

namespace halvoric {

struct ToneSeqRec;

class ToneDiagram : public QWidget {
    Q_OBJECT
public:
    explicit ToneDiagram(QWidget* parent = nullptr);
    // The sequence drawn; it is read at every repaint.
    void setSequence(const ToneSeqRec* seq);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ToneSeqRec* seq_ = nullptr;
};

}  // namespace halvoric
