// Help > User Guide: the guide of the program's language with its pictures,
// and where it was looked for when it is not installed.

#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include "engine/text/text_entry.h"
#include "ui/mainwindow/GuideWindow.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

// The pictures the shown document names, and whether each could be loaded.
std::vector<std::pair<QString, bool>> Pictures(QTextBrowser& browser) {
    // Collects one entry per image fragment, in document order, walking every block and each
    // fragment inside it; a picture used twice appears twice.
    std::vector<std::pair<QString, bool>> pictures;
    for (QTextBlock b = browser.document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                const QString name = format.toImageFormat().name();
                // The picture is fetched through the browser itself, so the name is resolved the
                // same way the browser does when it displays the picture.
                const QVariant data =
                    browser.loadResource(QTextDocument::ImageResource, QUrl(name));
                // A picture counts as loaded only when the browser returns a value holding at
                // least one byte; an invalid or empty result marks it missing.
                pictures.emplace_back(name, data.isValid() && !data.toByteArray().isEmpty());
            }
        }
    }
    return pictures;
}

TEST(GuideWindow, ShowsTheGuideOfTheLanguageWithEveryPicture) {
    Context ctx;
    // Points the install root at the build's root folder, where the guide and its pictures are
    // found; the menu test below runs without one.
    ctx.paths.installRoot = build::kRootDir;
    GuideWindow window(ctx);
    auto* browser = part<QTextBrowser>(&window, "guideBrowser");
    ASSERT_NE(browser, nullptr);

    const struct {
        int lang;
        const char* title;
        const char* heading;
        const char* suffix;
    } cases[] = {
        {kEnglish, "User Guide", "VEX-Halvoric user guide", "-en.png"},
        {kChinese, "用户指南", "VEX-Halvoric 用户指南", "-zh.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        // The language is changed on the same Context after the window exists, and showGuide is
        // called again for each case, so one window must pick up whichever language is current
        // when it is shown.
        ctx.doc.LangIdx = static_cast<int16_t>(c.lang);
        window.showGuide();
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_TRUE(browser->toPlainText().startsWith(QString::fromUtf8(c.heading)));
        const auto pictures = Pictures(*browser);
        // More than ten pictures, so a guide that shows only partly, or the wrong file, fails here
        // instead of passing with few pictures.
        EXPECT_GT(pictures.size(), 10u);
        for (const auto& [name, loaded] : pictures) {
            EXPECT_TRUE(loaded) << name.toStdString();
            // Every picture must carry this language's suffix, so a guide that mixes in pictures
            // of the other language fails.
            EXPECT_TRUE(name.endsWith(c.suffix)) << name.toStdString();
        }
    }
}

TEST_F(MainWindowTest, HelpMenuOpensTheGuideOrSaysWhereItLooked) {
    MainWindow& w = start("zh_CN");
    action("guideAction")->trigger();
    auto* guide = w.findChild<GuideWindow*>("GuideWindow");
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->windowTitle(), QString::fromUtf8("用户指南"));
    // This test's tree has no guide beside it.
    const QString text = part<QTextBrowser>(guide, "guideBrowser")->toPlainText();
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("未安装用户指南。")));
    // Each folder that GuideFolders gives for this context must be named in the message.
    for (const QString& folder : GuideFolders(ctx)) {
        EXPECT_TRUE(text.contains(folder)) << folder.toStdString();
    }
    // A second time brings the same window forward.
    action("guideAction")->trigger();
    // The second trigger must not create a second guide window under the main window.
    EXPECT_EQ(w.findChildren<GuideWindow*>().size(), 1);
}

}  // namespace
}  // namespace halvoric::testing
