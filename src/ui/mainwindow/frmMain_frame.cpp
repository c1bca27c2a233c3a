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
#include "ui/mainwindow/frmMain.h"
#include "ui/mainwindow/toolbar_icons.h"

namespace halvoric {

namespace {

// Starting width of the navigation panel in pixels; the splitter changes it later.
constexpr int kPanelWidth = 220;
// Narrowest width the splitter allows: 300 twips, which is 20 pixels at 15 twips per pixel.
constexpr int kPanelMinTwips = 300;

}  // namespace

// A frame holds the title label and a hide button above the tree, and a 5-pixel splitter handle
// sits at its right edge. The hide button unchecks mnuTreeView, whose toggle hides the whole
// panel.
void frmMain::buildPanel() {
    Picture1_ = new QWidget;
    Picture1_->setObjectName("Picture1");
    Picture1_->setFixedWidth(kPanelWidth);
    Frame1_ = new QFrame(Picture1_);
    Frame1_->setObjectName("Frame1");
    Frame1_->setFrameShape(QFrame::StyledPanel);
    Label1_ = new QLabel(Frame1_);
    Label1_->setObjectName("Label1");
    Toolbar1_ = new QToolBar(Frame1_);
    Toolbar1_->setObjectName("Toolbar1");
    Toolbar1_->setIconSize(QSize(12, 12));
    QAction* hide = Toolbar1_->addAction(ToolbarIcon(QString::fromUtf8("删除")), QString());
    hide->setObjectName("Toolbar1_1");
    hide->setData(QString::fromUtf8("删除"));
    connect(hide, &QAction::triggered, this, [this] { action("mnuTreeView")->setChecked(false); });
    TreeView1_ = new QTreeWidget(Frame1_);
    TreeView1_->setObjectName("TreeView1");
    TreeView1_->setHeaderHidden(true);
    // A narrow panel scrolls rather than cutting the node texts short.
    TreeView1_->setTextElideMode(Qt::ElideNone);
    TreeView1_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeView1_->header()->setStretchLastSection(false);
    // Both a click and an activation open the node's editor through its stored key.
    const auto nodeClick = [this](QTreeWidgetItem* node, int) {
        TreeView1_NodeClick(node->data(0, kNodeKeyRole).toString());
    };
    connect(TreeView1_, &QTreeWidget::itemClicked, this, nodeClick);
    connect(TreeView1_, &QTreeWidget::itemActivated, this, nodeClick);
    CommandMove_ = new QPushButton(Picture1_);
    CommandMove_->setObjectName("CommandMove");
    CommandMove_->setFixedWidth(5);
    CommandMove_->setFlat(true);
    // The handle never takes focus, and eventFilter consumes its mouse events, so it never acts as
    // a button.
    CommandMove_->setFocusPolicy(Qt::NoFocus);
    CommandMove_->setCursor(Qt::SizeHorCursor);
    CommandMove_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    CommandMove_->installEventFilter(this);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(4, 2, 0, 0);
    header->addWidget(Label1_, 1);
    header->addWidget(Toolbar1_);
    auto* frame = new QVBoxLayout(Frame1_);
    frame->setContentsMargins(2, 2, 2, 2);
    frame->setSpacing(2);
    frame->addLayout(header);
    frame->addWidget(TreeView1_, 1);
    auto* panel = new QHBoxLayout(Picture1_);
    panel->setContentsMargins(2, 2, 0, 2);
    panel->setSpacing(0);
    panel->addWidget(Frame1_, 1);
    panel->addWidget(CommandMove_);
}

// Entries from the last opening are deleted before new ones are appended after the separator, so
// the list never doubles.
void frmMain::updateWindowList() {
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
        // A QPointer, so the entry of a window that has since closed does nothing.
        connect(entry, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            if (sub) {
                mdi_->setActiveSubWindow(sub);
            }
        });
        windowEntries_.append(entry);
    }
}

// Called with null when no editor is active; the list is still rebuilt in that case.
void frmMain::editorActivated(QMdiSubWindow* sub) {
    updateWindowList();
    if (sub == nullptr) {
        return;
    }
    const QString name = sub->widget()->objectName();
    QTreeWidgetItem* root = TreeView1_->topLevelItem(0);
    // Highlights the tree node whose key kEditorNodes pairs with the editor's object name. A
    // window not listed in kEditorNodes changes nothing, and an empty tree has no root to search.
    for (int i = 0; root != nullptr && i < root->childCount(); ++i) {
        QTreeWidgetItem* node = root->child(i);
        for (const EditorNode& editor : kEditorNodes) {
            if (name == editor.window && node->data(0, kNodeKeyRole).toString() == editor.key) {
                TreeView1_->setCurrentItem(node);
            }
        }
    }
}

// Five labels, sbStatusBar_1 to _5. The first stretches on the left and the rest sit at the right:
// 2 holds the title and range, 3 the port, 4 the date and 5 the time.
void frmMain::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("sbStatusBar");
    for (int i = 1; i <= 5; ++i) {
        auto* panel = new QLabel;
        panel->setObjectName(QString("sbStatusBar_%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setContentsMargins(4, 0, 4, 0);
        if (i == 1) {
            bar->addWidget(panel, 1);
        } else {
            bar->addPermanentWidget(panel);
        }
    }
    // Filled at once, so the date and time show before the first one-second tick.
    updateClock();
}

void frmMain::updateClock() {
    // Date and time in the user's own formats; only our numbers insist on ".".
    const QDateTime now = QDateTime::currentDateTime();
    // Uses the system locale, not the program's language.
    const QLocale user = QLocale::system();
    if (auto* date = findChild<QLabel*>("sbStatusBar_4")) {
        date->setText(user.toString(now.date(), QLocale::ShortFormat));
    }
    if (auto* time = findChild<QLabel*>("sbStatusBar_5")) {
        time->setText(user.toString(now.time(), QLocale::ShortFormat));
    }
}

// The labels are found by name and dereferenced, so buildStatusBar must already have run.
void frmMain::updateStatusPanels() {
    const Document& d = ctx_.doc;
    const int lang = ctx_.lang();
    // A port known by name rather than number stands after a blank; where
    // ports have no numbers a "COM1" could not exist, so none is said plainly.
    const std::string name = CurrentPortName(ctx_, options_.ports);
    QString port;
    // Examples: with no port the label ends in " " plus the no-port text. Port COM3 with no port
    // name set and ComPortNo 3 gives the label followed by "3". A port known by name gives the
    // label, a blank and the name.
    if (name.empty()) {
        port = " " + QString::fromStdString(texts::TxtNoPort.str(lang));
    } else if (ctx_.settings.portName.empty() && name == "COM" + std::to_string(d.ComPortNo)) {
        port = QString::number(d.ComPortNo);
    } else {
        port = " " + QString::fromStdString(name);
    }
    findChild<QLabel*>("sbStatusBar_3")
        ->setText(QString::fromStdString(texts::TxtPortLabel.str(lang)) + port);
    findChild<QLabel*>("sbStatusBar_2")
        ->setText(QString::fromStdString(d.AppTitle + "[" + d.FreqRangeText + "]"));
}

// x is the pointer position relative to the handle, so a drag 30 pixels to the right widens a
// 220-pixel panel to 250. A width under 20 pixels or wider than the central widget is refused, and
// the width stays as it was.
void frmMain::CommandMove_MouseMove(int x) {
    if (!moveTree_) {
        return;
    }
    const int width = Picture1_->width() + x;
    const int inner = centralWidget() ? centralWidget()->width() : this->width();
    if (width * kTwipsPerPixel >= kPanelMinTwips && width <= inner) {
        Picture1_->setFixedWidth(width);
    }
}

// Only the splitter handle is filtered. Its press, move and release are consumed, so the button
// never clicks.
bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CommandMove_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            CommandMove_MouseDown();
            return true;
        case QEvent::MouseMove:
            CommandMove_MouseMove(
                static_cast<int>(static_cast<QMouseEvent*>(event)->position().x()));
            return true;
        case QEvent::MouseButtonRelease:
            CommandMove_MouseUp();
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// PIC/BK_<LangIdx>.jpg is loaded only when the path changes, but every call recomposes the
// background to the frame's current size.
void frmMain::LoadBKPic() {
    const QString path = QString::fromStdString(ctx_.paths.programDir) + "/PIC/BK_" +
                         QString::number(ctx_.doc.LangIdx) + ".jpg";
    if (path != bkPath_) {
        bkPath_ = path;
        bkSource_ = QImage(path);
    }
    // Inner size without the one-pixel rim on each side. A missing picture, or one at most 2
    // pixels in either direction, falls back to the palette's dark brush.
    const int w = bkSource_.width() - 2;
    const int h = bkSource_.height() - 2;
    const int W = std::max(1, width());
    const int H = std::max(1, height());
    if (bkSource_.isNull() || w <= 0 || h <= 0) {
        hasPicture_ = false;
        mdi_->setBackground(palette().brush(QPalette::Dark));
        return;
    }
    // The picture's one-pixel rim is left out, so the tiles meet without seams.
    QImage composed(W, H + h, QImage::Format_RGB32);
    composed.fill(Qt::white);
    QPainter p(&composed);
    for (int x = 0; x <= W; x += w) {
        p.drawImage(QPoint(x, 0), bkSource_, QRect(1, 0, w, h + 2));
    }
    const QImage band = composed.copy(1, 1, W, h);
    for (int y = h; y <= H; y += h) {
        p.drawImage(QPoint(0, y), band);
    }
    p.end();
    hasPicture_ = true;
    // Cropped to the frame size; hasPicture_ tells which background is in use.
    mdi_->setBackground(QBrush(composed.copy(0, 0, W, H)));
}

// Recomposed on every resize without rereading the file.
void frmMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    LoadBKPic();
}

// The defaults, in twips, are 100,100 and 14500×10500, which restoreGeometryFromSettings turns
// into position 6,6 and size 966×700 pixels.
QRect frmMain::StoredGeometryTwips() {
    QSettings s("VEX_Halvoric", "VEX_Halvoric");
    s.beginGroup("Settings");
    return QRect(s.value("MainLeft", 100).toInt(), s.value("MainTop", 100).toInt(),
                 s.value("MainWidth", 14500).toInt(), s.value("MainHeight", 10500).toInt());
}

void frmMain::restoreGeometryFromSettings() {
    const QRect t = StoredGeometryTwips();
    move(t.left() / kTwipsPerPixel, t.top() / kTwipsPerPixel);
    // Sizes are clamped to at least 200×150 pixels; positions are not clamped.
    resize(std::max(200, t.width() / kTwipsPerPixel), std::max(150, t.height() / kTwipsPerPixel));
}

void frmMain::storeGeometryToSettings() {
    QSettings s("VEX_Halvoric", "VEX_Halvoric");
    s.beginGroup("Settings");
    // Written as strings in twips, which StoredGeometryTwips reads back with toInt; for example, x
    // 120 pixels is stored as 1800.
    s.setValue("MainLeft", QString::number(x() * kTwipsPerPixel));
    s.setValue("MainTop", QString::number(y() * kTwipsPerPixel));
    s.setValue("MainWidth", QString::number(width() * kTwipsPerPixel));
    s.setValue("MainHeight", QString::number(height() * kTwipsPerPixel));
}


}  // namespace halvoric
