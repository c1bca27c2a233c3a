// Save As and Export Channels to CSV through the real file dialog, typed as a
// person types: a name without its extension, where the file with it exists,
// is asked about exactly as the full name is, in the window's language.

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <fstream>
#include <iterator>

#include "engine/document/settings.h"
#include "ui/common/QtPrompter.h"
#include "ui/mainwindow/main_fixture.h"

namespace halvoric::testing {
namespace {

struct ReplaceQuestionCase {
    const char* action;
    const char* bare;      // the name as typed, without its extension
    const char* existing;  // the file already in the folder
    int lang;
};

class ReplaceQuestionTest : public MainWindowTest,
                            public ::testing::WithParamInterface<ReplaceQuestionCase> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        const ReplaceQuestionCase& c = GetParam();
        WriteIniKey(settingsFile(), "language", "IsFirstRun", "0");
        WriteIniKey(settingsFile(), "language", "CurrentLanguage", std::to_string(c.lang));
        boxes = std::make_unique<QtPrompter>(ctx);
        ctx.prompter = boxes.get();
        start();
        boxes->setParentWindow(win.get());
        existing = root / c.existing;
        std::ofstream(existing, std::ios::binary) << "keep me";
    }

    void TearDown() override {
        MainWindowTest::TearDown();
        boxes.reset();
    }

    // The dialog's own file-name box, where the user types.
    static QLineEdit* nameBox(QWidget* dialog) { return part<QLineEdit>(dialog, "fileNameEdit"); }

    // Makes the dialog the active window, as a desktop does when it shows and
    // when a question over it closes; the offscreen platform does the first a
    // moment later and the second never. While the name completion's list is
    // open the application ignores activation, so the list is closed first:
    // it opens whenever the folder's listing arrives, which under load can be
    // after the last key.
    static bool activateOnce(QWidget* dialog) {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        if (!dialog->isActiveWindow()) {
            dialog->activateWindow();
        }
        return dialog->isActiveWindow();
    }

    static bool activate(QWidget* dialog) {
        return QTest::qWaitFor([dialog] { return activateOnce(dialog); }, 5000);
    }

    // Clicks into the name box and replaces its text by keys, once the
    // dialog is the active window. Typed into an inactive dialog, each name
    // completed on the way stays selected in its list (Save stays disabled)
    // and editing keys are lost. The keys go to the window, which hands them
    // to whatever takes them first (the name completion's list while it is
    // open), as it does a person's.
    static void typeName(QWidget* dialog, const QString& name) {
        ASSERT_TRUE(activate(dialog));
        QTest::mouseClick(nameBox(dialog), Qt::LeftButton);
        QWindow* window = dialog->windowHandle();
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Backspace);
        for (const QChar ch : name) {
            QTest::keyClick(window, ch.toLatin1());
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return nameBox(dialog)->text() == name; }, 5000))
            << nameBox(dialog)->text().toStdString();
        ASSERT_TRUE(activate(dialog));
    }

    static void press(QWidget* dialog, Qt::Key key) {
        QTest::keyClick(dialog->windowHandle(), key);
    }

    static QPushButton* button(QWidget* dialog, QDialogButtonBox::StandardButton which) {
        return dialog->findChild<QDialogButtonBox*>()->button(which);
    }

    // The test's folder is where the dialog starts; going there is not what
    // is tried here.
    void goToFolder(QWidget* dialog) const {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        files->setDirectory(QString::fromStdString(root.string()));
    }

    // Types the name, presses Enter and answers the question that comes, if
    // one does, from a timer while it is open. The question's text, or ""
    // when none came.
    static QString typeAndEnter(QWidget* dialog, const QString& name,
                                QMessageBox::StandardButton answer) {
        typeName(dialog, name);
        QString asked;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->isVisible()) {
                poll.stop();
                asked = box->text();
                QTest::mouseClick(box->button(answer), Qt::LeftButton);
            }
        });
        poll.start(10);
        // As a person does, Enter once the dialog will take the name.
        QPushButton* save = button(dialog, QDialogButtonBox::Save);
        EXPECT_TRUE(QTest::qWaitFor(
            [dialog, save] { return activateOnce(dialog) && save->isEnabled(); }, 5000))
            << "Save stays disabled for " << name.toStdString();
        press(dialog, Qt::Key_Return);
        return asked;
    }

    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::unique_ptr<QtPrompter> boxes;
    fs::path existing;
};

TEST_P(ReplaceQuestionTest, ANameWithoutItsExtensionIsAskedAboutAsTheFullName) {
    const ReplaceQuestionCase& c = GetParam();
    const QString bare = QString::fromLatin1(c.bare);
    const QString full = QString::fromLatin1(c.existing);

    QString askedBare;
    QString askedFull;
    bool stayedOpen = false;
    whenModalOpens([&](QWidget* dialog) {
        goToFolder(dialog);
        askedBare = typeAndEnter(dialog, bare, QMessageBox::No);
        askedFull = typeAndEnter(dialog, full, QMessageBox::No);
        stayedOpen = dialog->isVisible();
        QTest::mouseClick(button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    action(c.action)->trigger();
    EXPECT_TRUE(stayedOpen) << "No leaves the dialog open for another name";
    EXPECT_NE(askedFull.toStdString(), "");
    EXPECT_EQ(askedBare.toStdString(), askedFull.toStdString());
    EXPECT_TRUE(askedBare.contains(full)) << askedBare.toStdString();
    const char* exists = c.lang == kChinese ? "已存在" : "already exists";
    EXPECT_TRUE(askedBare.contains(QString::fromUtf8(exists))) << askedBare.toStdString();
    EXPECT_EQ(contents(existing), "keep me") << "No keeps the file";

    // Yes replaces the file with the extension, not one named as typed.
    askedBare.clear();
    whenModalOpens([&](QWidget* dialog) {
        goToFolder(dialog);
        askedBare = typeAndEnter(dialog, bare, QMessageBox::Yes);
        if (dialog->isVisible()) {
            QTest::mouseClick(button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
        }
    });
    action(c.action)->trigger();
    EXPECT_EQ(askedBare.toStdString(), askedFull.toStdString());
    EXPECT_NE(contents(existing), "keep me");
    EXPECT_FALSE(fs::exists(root / c.bare));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ReplaceQuestionTest,
    ::testing::Values(ReplaceQuestionCase{"saveAsAction", "radio1", "radio1.dat", kEnglish},
                      ReplaceQuestionCase{"saveAsAction", "radio1", "radio1.dat", kChinese},
                      ReplaceQuestionCase{"exportCsvAction", "channels", "channels.csv", kEnglish},
                      ReplaceQuestionCase{"exportCsvAction", "channels", "channels.csv", kChinese}),
    [](const ::testing::TestParamInfo<ReplaceQuestionCase>& info) {
        return std::string(info.param.action + 3) +
               (info.param.lang == kChinese ? "Chinese" : "English");
    });

}  // namespace
}  // namespace halvoric::testing
