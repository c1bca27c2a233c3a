// Pictures of the program's windows for the user guide: the real frame and
// its windows, offscreen, on the tree and radio the caller gives. Every
// window that opens (a question, a message, a modal window) is saved, under
// the name the script expects for it or else its object name, then closed;
// a question is answered so that the operation asked for goes on.
//
//   halvoric-screenshots --tree V100 --port /dev/pts/N --lang en|zh --out DIR

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QItemSelectionModel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include "engine/document/context.h"
#include "engine/text/text_entry.h"
#include "serial/SerialPortBackend.h"
#include "ui/common/QtPrompter.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/QtProcessLauncher.h"
#include "ui/mainwindow/StartOptions.h"

namespace halvoric {
namespace {

class Photographer : public QObject {
public:
    Photographer(QString out, QString lang) : out_(std::move(out)), lang_(std::move(lang)) {
        connect(&watch_, &QTimer::timeout, this, &Photographer::lookForWindows);
        watch_.start(150);
    }

    void save(QWidget* w, const QString& name) {
        const QString file = out_ + "/" + name + "-" + lang_ + ".png";
        if (!w->grab().save(file)) {
            std::fprintf(stderr, "halvoric-screenshots: cannot save %s\n", qPrintable(file));
            failed_ = true;
            return;
        }
        std::printf("%s\n", qPrintable(file));
    }

    // The next window named window (its object name) is saved as name; keep
    // leaves it open for the operation behind it to close. prepare, when
    // given, sets the window up as a user would before it is taken.
    void expect(const QString& window, const QString& name, bool keep = false,
                std::function<void(QWidget*)> prepare = {}) {
        expected_[window] = {name, keep, std::move(prepare)};
    }

    bool failed() const { return failed_; }

private:
    void lookForWindows() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || !w->inherits("QDialog") || handled_.contains(w)) {
                continue;
            }
            handled_.insert(w);
            QString name = w->objectName();
            bool keep = false;
            auto box = qobject_cast<QMessageBox*>(w);
            if (const auto it = expected_.find(name); it != expected_.end()) {
                name = it->second.name;
                keep = it->second.keep;
                if (it->second.prepare) {
                    it->second.prepare(w);
                }
                expected_.erase(it);
            } else if (box) {
                std::printf("message: %s\n", qPrintable(box->text().simplified()));
                name = QString("message-%1").arg(++messages_);
            } else if (name.isEmpty()) {
                name = w->metaObject()->className();
            }
            QPointer<QWidget> window = w;
            // Laid out and painted before it is taken; a running operation a
            // little further on.
            QTimer::singleShot(keep ? 2500 : 500, this, [this, window, name, keep] {
                if (!window) {
                    return;
                }
                save(window, name);
                if (!keep) {
                    dismiss(window);
                }
            });
        }
    }

    static void dismiss(QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            // Go on with what was asked for: read, write.
            for (auto role : {QMessageBox::YesRole, QMessageBox::AcceptRole}) {
                for (QAbstractButton* b : box->buttons()) {
                    if (box->buttonRole(b) == role) {
                        b->click();
                        return;
                    }
                }
            }
        }
        if (auto* dialog = qobject_cast<QDialog*>(w)) {
            dialog->reject();
        } else {
            w->close();
        }
    }

    QString out_;
    QString lang_;
    QTimer watch_;
    QSet<QWidget*> handled_;
    struct Expected {
        QString name;
        bool keep = false;
        std::function<void(QWidget*)> prepare;
    };
    std::map<QString, Expected> expected_;
    int messages_ = 0;
    bool failed_ = false;
};

QMdiSubWindow* Editor(MainWindow& frame, const char* name) {
    for (QMdiSubWindow* sub : frame.findChild<QMdiArea*>()->subWindowList()) {
        if (sub->widget() && sub->widget()->objectName() == name) {
            return sub;
        }
    }
    return nullptr;
}

// Walks the program as a user would, command by command, saving each window
// it opens.
class Tour {
public:
    Tour(MainWindow& frame, Photographer& camera) : frame_(frame), camera_(camera) {}

    void trigger(const char* action) {
        QAction* a = frame_.findChild<QAction*>(action);
        if (!a) {
            // A renamed action would otherwise leave a picture silently stale.
            std::fprintf(stderr, "halvoric-screenshots: no action %s\n", action);
            std::exit(1);
        }
        a->trigger();
        QTest::qWait(600);
    }

    // Until no dialog is open: an operation and its messages are over.
    static void settle() {
        const bool over = QTest::qWaitFor(
            [] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (w->isVisible() && w->inherits("QDialog")) {
                        return false;
                    }
                }
                return true;
            },
            180000);
        if (!over) {
            std::fprintf(stderr, "halvoric-screenshots: a window stayed open\n");
            std::exit(1);
        }
    }

    // A command, and the window it opens saved as picture.
    void take(const char* window, const char* picture, const char* command, bool keep = false,
              std::function<void(QWidget*)> prepare = {}) {
        camera_.expect(window, picture, keep, std::move(prepare));
        trigger(command);
        settle();
    }

    void channelWindow() {
        if (QMdiSubWindow* channels = Editor(frame_, "ChannelWindow")) {
            channels->showMaximized();
            QTest::qWait(300);
            if (auto* grid = channels->findChild<QTableView*>()) {
                grid->setFocus();
                const auto* model = grid->model();
                grid->selectionModel()->select(
                    QItemSelection(model->index(1, 0), model->index(4, model->columnCount() - 1)),
                    QItemSelectionModel::ClearAndSelect);
            }
            QTest::qWait(300);
            camera_.save(&frame_, "channels");
            take("EditChannelsDialog", "edit-selected", "editSelectedChannelsAction");
            take("FillFrequenciesDialog", "fill-frequencies", "fillFrequenciesAction");
            // The demonstration's group A holds CB 40 channels 1 to 6.
            take("FillFromPlanDialog", "fill-from-plan", "fillFromPlanAction", false,
                 [](QWidget* w) {
                     if (auto* plan = w->findChild<QComboBox*>("fillPlan")) {
                         plan->setCurrentIndex(std::max(plan->findText("CB 40"), 0));
                     }
                     if (auto* row = w->findChild<QSpinBox*>("fillFirstRow")) {
                         row->setValue(1);
                     }
                 });
            if (auto* column = channels->findChild<QComboBox*>("planColumnList")) {
                const auto show = [column](int i) {
                    column->setCurrentIndex(i);
                    emit column->activated(i);
                    QTest::qWait(400);
                };
                show(std::max(column->findData("CB 40"), 0));
                camera_.save(&frame_, "plan-column");
                // The choice is kept in the settings: the next language starts without it.
                show(0);
            }
            channels->showNormal();
        }
    }

    void editors() {
        const std::pair<const char*, const char*> editors[] = {
            {"optionsAction", "OptionsWindow"},
            {"rogerBeepAction", "RogerBeepWindow"},
            {"weatherAction", "WeatherWindow"},
        };
        for (const auto& [action, name] : editors) {
            trigger(action);
            if (QMdiSubWindow* sub = Editor(frame_, name)) {
                sub->showMaximized();
                QTest::qWait(400);
                camera_.save(&frame_, QString(name).remove("Window").toLower());
                sub->showNormal();
            }
        }
    }

private:
    MainWindow& frame_;
    Photographer& camera_;
};

}  // namespace
}  // namespace halvoric

int main(int argc, char* argv[]) {
    using namespace halvoric;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    QApplication::setApplicationName("VEX_Halvoric");
    QApplication::setOrganizationName("VEX_Halvoric");

    QString tree, port, lang = "en", out = ".";
    const QStringList args = QApplication::arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& name = args[i];
        (name == "--tree"   ? tree
         : name == "--port" ? port
         : name == "--lang" ? lang
                            : out) = args[i + 1];
    }
    QDir().mkpath(out);

    Context ctx;
    QtPrompter prompter(ctx);
    QtProcessLauncher launcher;
    ctx.prompter = &prompter;
    ctx.launcher = &launcher;
    ctx.paths = MakePaths(tree.toStdString(), "halvoric");
    ctx.paths.userConfigDir =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
    Photographer camera(out, lang);
    StartUp(ctx, lang == "zh" ? "zh_CN" : "en_US");

    StartOptions start;
    start.port = port;
    start.lang = lang;
    start.batchWrite = true;
    MainWindow::Options options;
    ApplyStartOptions(start, ctx, options);
    options.makePort = [&ctx] { return std::make_unique<SerialPortBackend>(ctx); };
    MainWindow frame(ctx, std::move(options));
    prompter.setParentWindow(&frame);
    frame.resize(1100, 720);
    frame.show();
    QTest::qWait(800);

    Tour tour(frame, camera);
    tour.take("PortWindow", "port", "portAction");
    tour.take("LanguageWindow", "language", "languageAction");
    // A read from the radio, taken while it runs.
    tour.take("ProgressWindow", "progress", "readFromRadioAction", true);
    QTest::qWait(500);
    camera.save(&frame, "main");
    tour.channelWindow();
    tour.editors();
    tour.take("RadioHistoryWindow", "radio-history", "radioHistoryAction");
    tour.take("ProgressWindow", "write-progress", "writeToRadioAction", true);
    tour.take("BatchSet", "batch-write", "batchWriteAction");
    tour.take("AboutWindow", "about", "aboutAction");
    tour.take("GuideWindow", "guide", "guideAction");
    return camera.failed() ? 1 : 0;
}
