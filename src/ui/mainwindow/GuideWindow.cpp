#include "ui/mainwindow/GuideWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "engine/document/context.h"
#include "engine/text/text_entry.h"
#include "engine/text/texts.h"

namespace halvoric {

QStringList GuideFolders(const Context& ctx) {
    const QString root = QString::fromStdString(ctx.paths.installRoot);
    return {QDir::cleanPath(root + "/../share/doc/vex-halvoric"),
            QStringLiteral("/usr/share/doc/vex-halvoric")};
}

GuideWindow::GuideWindow(Context& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("GuideWindow");
    guideBrowser_ = new QTextBrowser(this);
    guideBrowser_->setObjectName("guideBrowser");
    // Links to the web open in the user's browser; links in the guide stay here.
    guideBrowser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(guideBrowser_);
    resize(820, 640);
}

void GuideWindow::showGuide() {
    const int lang = ctx_.lang();
    setWindowTitle(QString::fromStdString(texts::TxtGuide_Caption.str(lang)));
    const QString file = lang == kChinese ? "guide.zh.md" : "guide.md";
    const QStringList folders = GuideFolders(ctx_);
    for (const QString& folder : folders) {
        const QFileInfo guide(folder + "/" + file);
        if (guide.isFile()) {
            guideBrowser_->setSearchPaths({folder});
            guideBrowser_->setSource(QUrl::fromLocalFile(guide.absoluteFilePath()),
                                     QTextDocument::MarkdownResource);
            return;
        }
    }
    guideBrowser_->setPlainText(QString::fromStdString(texts::TxtGuide_Missing.str(lang)) + "\n" +
                                folders.join("\n"));
}

void ShowGuide(Context& ctx, QWidget* frame) {
    auto* window = frame->findChild<GuideWindow*>("GuideWindow");
    if (!window) {
        window = new GuideWindow(ctx, frame);
    }
    window->showGuide();
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace halvoric
