#pragma once

// The user guide in the program's language, pictures included, as the
// installed Markdown files hold it.

#include <QDialog>
#include <QStringList>

class QTextBrowser;

namespace halvoric {

struct Context;

// The folders that may hold the guide, most likely first: the one beside the
// program's tree (a build or an install below a prefix), then the system's.
QStringList GuideFolders(const Context& ctx);

class GuideWindow : public QDialog {
    Q_OBJECT
public:
    GuideWindow(Context& ctx, QWidget* parent = nullptr);

    // Shows the guide of the current language, or where it was looked for.
    void showGuide();

private:
    Context& ctx_;
    QTextBrowser* guideBrowser_ = nullptr;
};

// Opens the guide beside the frame, or brings the open one to the front in
// the current language.
void ShowGuide(Context& ctx, QWidget* frame);

}  // namespace halvoric
