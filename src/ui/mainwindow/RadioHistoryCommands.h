#pragma once

// The radio history and Compare in the main window: File -> Radio History...,
// Edit -> Compare With (a file, a history entry), and keeping every completed
// read and write in the history. Failures to keep it are only noted in the
// status bar; the operation stays a success.

#include <QObject>
#include <QPointer>

#include "engine/document/model.h"
#include "engine/link/engine.h"

class QAction;
class QMenu;

namespace halvoric {

struct Context;
class CompareWindow;
class RadioHistoryWindow;
class MainWindow;

class RadioHistoryCommands : public QObject {
    Q_OBJECT
public:
    RadioHistoryCommands(Context& ctx, MainWindow& main);

    // Where this user's history lives: the application data folder's history/.
    static QString folder();

    // File -> Radio History.
    QAction* historyAction() const { return historyAction_; }

    void showHistory();
    void compareWithFile();
    // Compares the current document with other, named label in the window.
    CompareWindow* showCompare(const Document& other, const QString& label);
    // Opens a kept entry as an untitled document, after the save question;
    // the status bar names it by label.
    void openEntry(const QString& dataPath, const QString& label);
    // The channel window at a band, group (13: emergency) and channel.
    void showChannel(int band, int group, int channel);

private:
    void applyTexts();
    // op: a read or a write.
    void keepOperation(LinkOperation op);
    void compareWithEntry(const QString& dataPath, const QString& label);
    // Loads a data file for comparing; its messages shown, nothing on failure.
    bool loadOther(const std::string& path, Document& out);

    Context& ctx_;
    MainWindow& main_;
    QAction* historyAction_ = nullptr;
    QMenu* compareMenu_ = nullptr;
    QAction* compareFile_ = nullptr;
    QAction* compareEntry_ = nullptr;
    QPointer<RadioHistoryWindow> historyWindow_;
};

}  // namespace halvoric
