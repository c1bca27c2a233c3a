// The frame's furniture: the navigation panel, the status bar with its clock,
// the tiled background and the stored window position.

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "engine/document/context.h"
#include "engine/text/texts.h"
#include "ui/channels/ChannelCommands.h"
#include "ui/channels/ChannelWindow.h"
#include "ui/common/WindowHelpers.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/ToolbarIcons.h"

namespace halvoric {

namespace {

// The narrowest the splitter leaves the panel.
constexpr int kPanelMinimumWidth = 20;
// Applied only when the position is restored: a smaller stored size is raised to these bounds.
constexpr int kMinimumWindowWidth = 200;
constexpr int kMinimumWindowHeight = 150;
// The settings file keeps the window position in twips, 15 to a pixel.
constexpr int kTwipsPerPixel = 15;

}  // namespace

// The panel is built without a parent; its title and a small toolbar share a row above the tree.
void MainWindow::buildPanel() {
    navigationPanel_ = new QWidget;
    navigationPanel_->setObjectName("navigationPanel");
    navigationPanel_->setMinimumWidth(kPanelMinimumWidth);
    navigationFrame_ = new QFrame(navigationPanel_);
    navigationFrame_->setObjectName("navigationFrame");
    navigationFrame_->setFrameShape(QFrame::StyledPanel);
    navigationTitle_ = new QLabel(navigationFrame_);
    navigationTitle_->setObjectName("navigationTitle");
    navigationToolBar_ = new QToolBar(navigationFrame_);
    navigationToolBar_->setObjectName("navigationToolBar");
    navigationToolBar_->setIconSize(QSize(12, 12));
    QAction* hide =
        navigationToolBar_->addAction(ToolbarIcon(ToolbarSymbol::ClosePanel), QString());
    hide->setObjectName("hideNavigation");
    // The button does not hide anything itself: it unchecks the View menu's action and leaves the
    // rest to that action.
    connect(hide, &QAction::triggered, this,
            [this] { actions_.showNavigation->setChecked(false); });
    navigationTree_ = new QTreeWidget(navigationFrame_);
    navigationTree_->setObjectName("navigationTree");
    navigationTree_->setHeaderHidden(true);
    // A narrow panel scrolls rather than cutting the node texts short.
    navigationTree_->setTextElideMode(Qt::ElideNone);
    // Content-sized and not stretched, the column is as wide as its longest text, so the tree can
    // scroll sideways.
    navigationTree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    navigationTree_->header()->setStretchLastSection(false);
    // Both a click and an activation open the node named by its key; a node with no key passes an
    // empty string.
    const auto nodeClick = [this](QTreeWidgetItem* node, int) {
        openNode(node->data(0, kNodeKeyRole).toString());
    };
    connect(navigationTree_, &QTreeWidget::itemClicked, this, nodeClick);
    connect(navigationTree_, &QTreeWidget::itemActivated, this, nodeClick);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(4, 2, 0, 0);
    header->addWidget(navigationTitle_, 1);
    header->addWidget(navigationToolBar_);
    auto* frame = new QVBoxLayout(navigationFrame_);
    frame->setContentsMargins(2, 2, 2, 2);
    frame->setSpacing(2);
    frame->addLayout(header);
    frame->addWidget(navigationTree_, 1);
    auto* panel = new QHBoxLayout(navigationPanel_);
    panel->setContentsMargins(2, 2, 0, 2);
    panel->addWidget(navigationFrame_);
}

// Rebuilt from scratch on each call: the old entries are deleted and the new ones are appended to
// the end of the Window menu; only the first nine get "&1" to "&9" mnemonics.
void MainWindow::updateWindowList() {
    QMenu* menu = actions_.windowMenu;
    qDeleteAll(windowEntries_);
    windowEntries_.clear();
    const QList<QMdiSubWindow*> subs = mdi_->subWindowList();
    actions_.windowListStart->setVisible(!subs.isEmpty());
    for (int i = 0; i < subs.size(); ++i) {
        QMdiSubWindow* sub = subs[i];
        QString title = sub->widget()->windowTitle();
        QAction* entry = menu->addAction((i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QString()) +
                                         title.replace("&", "&&"));
        entry->setObjectName(QStringLiteral("windowEntry_%1").arg(i + 1));
        entry->setCheckable(true);
        entry->setChecked(sub == mdi_->activeSubWindow());
        // The QPointer makes an entry whose window has closed do nothing.
        connect(entry, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            if (sub) {
                mdi_->setActiveSubWindow(sub);
            }
        });
        windowEntries_.append(entry);
    }
}

ChannelWindow* MainWindow::activeChannelWindow() const {
    QMdiSubWindow* sub = mdi_->currentSubWindow();
    // Null when no editor is open or the one in front is not a channel window.
    return sub != nullptr ? qobject_cast<ChannelWindow*>(sub->widget()) : nullptr;
}

void MainWindow::followChannelCommands() {
    // Links to the previous window are dropped first, so its commands no longer drive the menu
    // entries.
    for (const QMetaObject::Connection& link : channelCommandLinks_) {
        disconnect(link);
    }
    channelCommandLinks_.clear();
    ChannelWindow* window = activeChannelWindow();
    for (std::size_t i = 0; i < kChannelCommands.size(); ++i) {
        QAction* entry = actions_.channelCommands[i];
        QAction* own = window != nullptr ? window->command(kChannelCommands[i].command) : nullptr;
        entry->setEnabled(own != nullptr && own->isEnabled());
        if (own != nullptr) {
            // Each Edit entry copies its own command's enabled state now and follows later
            // changes; with no channel window in front every entry is disabled.
            channelCommandLinks_.push_back(connect(own, &QAction::changed, entry, [entry, own] {
                entry->setEnabled(own->isEnabled());
            }));
        }
    }
}

void MainWindow::editorActivated(QMdiSubWindow* sub) {
    updateWindowList();
    followChannelCommands();
    // With no window active, the tree keeps its selection.
    if (sub == nullptr) {
        return;
    }
    const QString name = sub->widget()->objectName();
    QTreeWidgetItem* root = navigationTree_->topLevelItem(0);
    // Only the first top-level node's direct children are searched; a node is selected when both
    // the window name and the node key match one kEditorNodes pair.
    for (int i = 0; root != nullptr && i < root->childCount(); ++i) {
        QTreeWidgetItem* node = root->child(i);
        for (const EditorNode& editor : kEditorNodes) {
            if (name == editor.window && node->data(0, kNodeKeyRole).toString() == editor.key) {
                navigationTree_->setCurrentItem(node);
            }
        }
    }
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("statusBar");
    // A note's details go with it (announce sets them after the message).
    connect(bar, &QStatusBar::messageChanged, bar, [bar] { bar->setToolTip({}); });
    const std::pair<QLabel**, const char*> panels[] = {{&statusNote_, "statusNote"},
                                                       {&statusRadio_, "statusRadio"},
                                                       {&statusPort_, "statusPort"},
                                                       {&statusDate_, "statusDate"},
                                                       {&statusTime_, "statusTime"}};
    for (const auto& [member, name] : panels) {
        auto* panel = new QLabel;
        panel->setObjectName(name);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setContentsMargins(4, 0, 4, 0);
        // The note stretches on the left; the other panels sit at the right in array order.
        if (member == &statusNote_) {
            bar->addWidget(panel, 1);
        } else {
            bar->addPermanentWidget(panel);
        }
        *member = panel;
    }
    updateClock();
}

void MainWindow::updateClock() {
    // Date and time in the user's own formats; only our numbers insist on ".".
    const QDateTime now = QDateTime::currentDateTime();
    // The system locale, not the program's language, formats the date and time.
    const QLocale user = QLocale::system();
    statusDate_->setText(user.toString(now.date(), QLocale::ShortFormat));
    statusTime_->setText(user.toString(now.time(), QLocale::ShortFormat));
}

void MainWindow::updateStatusPanels() {
    const Document& d = ctx_.doc;
    const int lang = ctx_.lang();
    // A port known by name rather than number stands after a blank; where
    // ports have no numbers a "COM1" could not exist, so none is said plainly.
    const std::string name = CurrentPortName(ctx_, options_.ports);
    QString port;
    // Three cases: without a port, the label is followed by a blank and the no-port text; when no
    // port name is set and the port is "COM3" for ComPortNo 3, only "3" follows the label; any
    // other name follows after a blank.
    if (name.empty()) {
        port = " " + QString::fromStdString(texts::TxtNoPort.str(lang));
    } else if (ctx_.settings.portName.empty() && name == "COM" + std::to_string(d.ComPortNo)) {
        port = QString::number(d.ComPortNo);
    } else {
        port = " " + QString::fromStdString(name);
    }
    statusPort_->setText(QString::fromStdString(texts::TxtPortLabel.str(lang)) + port);
    // Shows the title followed by the range in brackets.
    statusRadio_->setText(QString::fromStdString(d.AppTitle + "[" + d.FreqRangeText + "]"));
}

void MainWindow::updateBackground() {
    // One picture per language index; the file is reloaded only when this path changes.
    const QString path = QString::fromStdString(ctx_.paths.programDir) + "/PIC/BK_" +
                         QString::number(ctx_.doc.LangIdx) + ".jpg";
    if (path != backgroundPath_) {
        backgroundPath_ = path;
        backgroundSource_ = QImage(path);
    }
    const int w = backgroundSource_.width() - 2;
    const int h = backgroundSource_.height() - 2;
    const int W = std::max(1, width());
    const int H = std::max(1, height());
    // A missing or too-small picture gives a null or rimless image, so the plain dark brush is
    // used and hasPicture_ turns false.
    if (backgroundSource_.isNull() || w <= 0 || h <= 0) {
        hasPicture_ = false;
        mdi_->setBackground(palette().brush(QPalette::Dark));
        return;
    }
    // The picture's one-pixel rim is left out, so the tiles meet without seams.
    QImage composed(W, H + h, QImage::Format_RGB32);
    composed.fill(Qt::white);
    QPainter p(&composed);
    for (int x = 0; x <= W; x += w) {
        p.drawImage(QPoint(x, 0), backgroundSource_, QRect(1, 0, w, h + 2));
    }
    // Rows 1 to h of the first strip, without its top rim, are repeated downward every h pixels
    // from y=h; at a height of 120 that means y=50 and y=100, after which the image is cut to W×H.
    const QImage band = composed.copy(1, 1, W, h);
    for (int y = h; y <= H; y += h) {
        p.drawImage(QPoint(0, y), band);
    }
    p.end();
    hasPicture_ = true;
    mdi_->setBackground(QBrush(composed.copy(0, 0, W, H)));
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // The tiled background is recomposed at every new size.
    updateBackground();
}

// The settings file keeps the position in twips; the window works in pixels.
void MainWindow::restoreGeometryFromSettings() {
    QSettings s("VEX_Halvoric", "VEX_Halvoric");
    s.beginGroup("Settings");
    // Defaults and stored values are twips, divided by 15 with truncation: the default 14500 gives
    // 966 pixels and 10500 gives 700.
    const auto pixels = [&s](const char* key, int twips) {
        return s.value(key, twips).toInt() / kTwipsPerPixel;
    };
    move(pixels("MainLeft", 100), pixels("MainTop", 100));
    resize(std::max(kMinimumWindowWidth, pixels("MainWidth", 14500)),
           std::max(kMinimumWindowHeight, pixels("MainHeight", 10500)));
}

void MainWindow::storeGeometryToSettings() {
    QSettings s("VEX_Halvoric", "VEX_Halvoric");
    s.beginGroup("Settings");
    const std::pair<const char*, int> pixels[] = {
        {"MainLeft", x()}, {"MainTop", y()}, {"MainWidth", width()}, {"MainHeight", height()}};
    for (const auto& [key, value] : pixels) {
        // Stored as strings in twips, e.g. a width of 966 becomes "14490", which divides back to
        // 966.
        s.setValue(key, QString::number(value * kTwipsPerPixel));
    }
}

}  // namespace halvoric
