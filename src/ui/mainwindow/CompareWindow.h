#pragma once

// Edit -> Compare With...: every difference between another document (a file
// or a radio history entry) and the current one, one line per field, read
// from the other to the current. Double-clicking a channel's line asks for the
// channel window at that channel.

#include <QDialog>

#include "engine/document/differences.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace halvoric {

struct Context;

class CompareWindow : public QDialog {
    Q_OBJECT
public:
    // other: its working pair is compared; label names it in the heading.
    CompareWindow(Context& ctx, const Document& other, const QString& label,
                  QWidget* parent = nullptr);

    // Lists the differences with the document as it is now.
    void refresh();
    const std::vector<DocumentDifference>& differences() const { return differences_; }

signals:
    // group 13 is the band's emergency channel; channel 0 for a group's setting.
    void channelChosen(int band, int group, int channel);

protected:
    void changeEvent(QEvent* event) override;

private:
    void onLineActivated(QListWidgetItem* item);

    Context& ctx_;
    Document other_;
    QString label_;
    std::vector<DocumentDifference> differences_;
    QLabel* heading_ = nullptr;
    QListWidget* differenceList_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace halvoric
