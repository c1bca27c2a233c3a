// The channel card from the window: the toolbar's Print button and File >
// Print Preview... open the preview of the card, File > Print... the print
// dialog, each in its own event loop.

#include <QToolBar>

#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

class CardPrintTest : public MainWindowTest {
protected:
    // Closes the next modal window once it opens, noting its kind.
    void closeWhenOpen() {
        whenModalOpens([this](QWidget* modal) {
            modalName = modal->objectName();
            isPreview = modal->inherits("QPrintPreviewDialog");
            isPrintDialog = modal->inherits("QPrintDialog");
            QTest::keyClick(modal, Qt::Key_Escape);
        });
    }

    QString modalName;
    bool isPreview = false;
    bool isPrintDialog = false;
};

TEST_F(CardPrintTest, ToolbarAndMenuOpenThePreviewAndThePrintDialog) {
    start();
    QAction* printButton = action("printPreviewAction");
    ASSERT_TRUE(printButton->isVisible());
    QWidget* button = win->findChild<QToolBar*>("toolBar")->widgetForAction(printButton);
    ASSERT_NE(button, nullptr);
    closeWhenOpen();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(modalName, "cardPreview");
    EXPECT_TRUE(isPreview);

    isPreview = false;
    closeWhenOpen();
    action("printPreviewAction")->trigger();
    EXPECT_EQ(modalName, "cardPreview");
    EXPECT_TRUE(isPreview);

    ASSERT_TRUE(action("printAction")->isVisible());
    EXPECT_EQ(action("printAction")->text(), "&Print");
    closeWhenOpen();
    action("printAction")->trigger();
    EXPECT_TRUE(isPrintDialog) << modalName.toStdString();
}

}  // namespace
}  // namespace halvoric::testing
