// The frame's furniture: the navigation panel with its splitter, the status
// bar with its clock, the tiled background and the stored window position.

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "engine/document/context.h"
#include "engine/text/texts.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/channels/ChannelWindow.h"
#include "ui/channels/ChannelCommands.h"
#include "ui/mainwindow/ToolbarIcons.h"

namespace halvoric {

namespace {

constexpr int kPanelWidth = 220;
constexpr int kPanelMinTwips = 300;

}  // namespace

void MainWindow::buildPanel() {
    navigationPanel_ = new QWidget;
    navigationPanel_->setObjectName("navigationPanel");
    navigationPanel_->setFixedWidth(kPanelWidth);
    navigationFrame_ = new QFrame(navigationPanel_);
    navigationFrame_->setObjectName("navigationFrame");
    navigationFrame_->setFrameShape(QFrame::StyledPanel);
    navigationTitle_ = new QLabel(navigationFrame_);
    navigationTitle_->setObjectName("navigationTitle");
    navigationToolBar_ = new QToolBar(navigationFrame_);
    navigationToolBar_->setObjectName("navigationToolBar");
    navigationToolBar_->setIconSize(QSize(12, 12));
    QAction* hide = navigationToolBar_->addAction(ToolbarIcon(QString::fromUtf8("删除")), QString());
    hide->setObjectName("hideNavigation");
    hide->setData(QString::fromUtf8("删除"));
    connect(hide, &QAction::triggered, this, [this] { action("mnuTreeView")->setChecked(false); });
    navigationTree_ = new QTreeWidget(navigationFrame_);
    navigationTree_->setObjectName("navigationTree");
    navigationTree_->setHeaderHidden(true);
    // A narrow panel scrolls rather than cutting the node texts short.
    navigationTree_->setTextElideMode(Qt::ElideNone);
    navigationTree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    navigationTree_->header()->setStretchLastSection(false);
    const auto nodeClick = [this](QTreeWidgetItem* node, int) {
        openNode(node->data(0, kNodeKeyRole).toString());
    };
    connect(navigationTree_, &QTreeWidget::itemClicked, this, nodeClick);
    connect(navigationTree_, &QTreeWidget::itemActivated, this, nodeClick);
    splitterHandle_ = new QPushButton(navigationPanel_);
    splitterHandle_->setObjectName("splitterHandle");
    splitterHandle_->setFixedWidth(5);
    splitterHandle_->setFlat(true);
    splitterHandle_->setFocusPolicy(Qt::NoFocus);
    splitterHandle_->setCursor(Qt::SizeHorCursor);
    splitterHandle_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    splitterHandle_->installEventFilter(this);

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
    panel->setSpacing(0);
    panel->addWidget(navigationFrame_, 1);
    panel->addWidget(splitterHandle_);
}

void MainWindow::updateWindowList() {
    QMenu* menu = findChild<QMenu*>("mnuWindow");
    qDeleteAll(windowEntries_);
    windowEntries_.clear();
    const QList<QMdiSubWindow*> subs = mdi_->subWindowList();
    action("mnuWindowBar1")->setVisible(!subs.isEmpty());
    for (int i = 0; i < subs.size(); ++i) {
        QMdiSubWindow* sub = subs[i];
        QString title = sub->widget()->windowTitle();
        QAction* entry = menu->addAction(
            (i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QString()) + title.replace("&", "&&"));
        entry->setObjectName(QStringLiteral("mnuWindowEntry_%1").arg(i + 1));
        entry->setCheckable(true);
        entry->setChecked(sub == mdi_->activeSubWindow());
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
    return sub != nullptr ? qobject_cast<ChannelWindow*>(sub->widget()) : nullptr;
}

void MainWindow::followChannelCommands() {
    for (const QMetaObject::Connection& link : channelCommandLinks_) {
        disconnect(link);
    }
    channelCommandLinks_.clear();
    ChannelWindow* window = activeChannelWindow();
    for (const ChannelCommandInfo& info : kChannelCommands) {
        QAction* entry = action(info.menuName);
        QAction* own = window != nullptr ? window->command(info.command) : nullptr;
        entry->setEnabled(own != nullptr && own->isEnabled());
        if (own != nullptr) {
            channelCommandLinks_.push_back(connect(
                own, &QAction::changed, entry, [entry, own] { entry->setEnabled(own->isEnabled()); }));
        }
    }
}

void MainWindow::editorActivated(QMdiSubWindow* sub) {
    updateWindowList();
    followChannelCommands();
    if (sub == nullptr) {
        return;
    }
    const QString name = sub->widget()->objectName();
    QTreeWidgetItem* root = navigationTree_->topLevelItem(0);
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
    const std::pair<QLabel**, const char*> panels[] = {
        {&statusNote_, "statusNote"}, {&statusRadio_, "statusRadio"}, {&statusPort_, "statusPort"},
        {&statusDate_, "statusDate"}, {&statusTime_, "statusTime"}};
    for (const auto& [member, name] : panels) {
        auto* panel = new QLabel;
        panel->setObjectName(name);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setContentsMargins(4, 0, 4, 0);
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
    if (name.empty()) {
        port = " " + QString::fromStdString(texts::TxtNoPort.str(lang));
    } else if (ctx_.settings.portName.empty() && name == "COM" + std::to_string(d.ComPortNo)) {
        port = QString::number(d.ComPortNo);
    } else {
        port = " " + QString::fromStdString(name);
    }
    statusPort_->setText(QString::fromStdString(texts::TxtPortLabel.str(lang)) + port);
    statusRadio_->setText(QString::fromStdString(d.AppTitle + "[" + d.FreqRangeText + "]"));
}

void MainWindow::resizePanelBy(int x) {
    if (!resizingPanel_) {
        return;
    }
    const int width = navigationPanel_->width() + x;
    const int inner = centralWidget() ? centralWidget()->width() : this->width();
    if (width * kTwipsPerPixel >= kPanelMinTwips && width <= inner) {
        navigationPanel_->setFixedWidth(width);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == splitterHandle_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            beginPanelResize();
            return true;
        case QEvent::MouseMove:
            resizePanelBy(
                static_cast<int>(static_cast<QMouseEvent*>(event)->position().x()));
            return true;
        case QEvent::MouseButtonRelease:
            endPanelResize();
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::updateBackground() {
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
    updateBackground();
}

QRect MainWindow::StoredGeometryTwips() {
    QSettings s("VEX_Halvoric", "VEX_Halvoric");
    s.beginGroup("Settings");
    return QRect(s.value("MainLeft", 100).toInt(), s.value("MainTop", 100).toInt(),
                 s.value("MainWidth", 14500).toInt(), s.value("MainHeight", 10500).toInt());
}

void MainWindow::restoreGeometryFromSettings() {
    const QRect t = StoredGeometryTwips();
    move(t.left() / kTwipsPerPixel, t.top() / kTwipsPerPixel);
    resize(std::max(200, t.width() / kTwipsPerPixel), std::max(150, t.height() / kTwipsPerPixel));
}

void MainWindow::storeGeometryToSettings() {
    QSettings s("VEX_Halvoric", "VEX_Halvoric");
    s.beginGroup("Settings");
    s.setValue("MainLeft", QString::number(x() * kTwipsPerPixel));
    s.setValue("MainTop", QString::number(y() * kTwipsPerPixel));
    s.setValue("MainWidth", QString::number(width() * kTwipsPerPixel));
    s.setValue("MainHeight", QString::number(height() * kTwipsPerPixel));
}


}  // namespace halvoric
