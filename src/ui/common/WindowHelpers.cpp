#include "ui/common/WindowHelpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "engine/document/context.h"
#include "engine/rules/number_box.h"
#include "engine/text/texts.h"
#include "ui/common/EditContextMenu.h"

namespace halvoric {

QString WithoutAccelerator(const QString& caption) {
    // The Chinese form puts the key in brackets after the text.
    static const QRegularExpression bracketed(QStringLiteral("\\s*[(（]&[^)）][)）]"));
    QString text = caption;
    text.remove(bracketed);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        out += text[i];
    }
    return out;
}

void LayOutSelectorWindow(QWidget* window, QWidget* label, QWidget* selector, QPushButton* ok,
                          QPushButton* cancel) {
    if (auto* caption = qobject_cast<QLabel*>(label)) {
        caption->setBuddy(selector);
    }
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(selector, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(window);
    layout->addLayout(row);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}

QDialogButtonBox* OkCancelButtons(QDialog* dialog, int lang) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(q(texts::TxtOK(lang)));
    buttons->button(QDialogButtonBox::Cancel)->setText(q(texts::TxtCancel(lang)));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

void MakeNumberBox(QLineEdit* box) {
    box->setAcceptDrops(false);
    box->setDragEnabled(false);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    SuppressContextMenu(box);
}

bool NumberBoxRefusesKey(const QKeyEvent* e) {
    if (e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Copy) ||
        e->matches(QKeySequence::Paste)) {
        return true;
    }
    for (char32_t code : e->text().toUcs4()) {
        if (!NumberBoxTakesKey(code)) {
            return true;
        }
    }
    return false;
}

bool IsSelectionPaste(const QEvent* e) {
    const QEvent::Type type = e->type();
    return (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) &&
           static_cast<const QMouseEvent*>(e)->button() == Qt::MiddleButton;
}

bool FocusFromOrToOutside(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

void CloseChildWindows(QMdiArea* area) {
    for (QMdiSubWindow* sub : area->subWindowList()) {
        sub->close();
    }
}

QMdiSubWindow* FindChildWindow(QMdiArea* area, const QString& name) {
    for (QMdiSubWindow* sub : area->subWindowList()) {
        // A closed window waits for deletion but is no longer open.
        if (sub->widget() && sub->widget()->objectName() == name && !sub->isHidden()) {
            return sub;
        }
    }
    return nullptr;
}

QMdiSubWindow* ShowChildWindow(QMdiArea* area, const QString& name,
                               const std::function<QWidget*()>& make) {
    if (QMdiSubWindow* open = FindChildWindow(area, name)) {
        area->setActiveSubWindow(open);
        open->widget()->setFocus();
        return open;
    }
    QWidget* content = make();
    if (content->objectName().isEmpty()) {
        content->setObjectName(name);
    }
    QMdiSubWindow* sub = area->addSubWindow(content);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(name + "_child");
    content->show();
    sub->show();
    area->cascadeSubWindows();
    area->setActiveSubWindow(sub);
    return sub;
}

void CloseEditorWindow(QWidget* editor) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget())) {
        sub->close();
    } else {
        editor->close();
    }
}

void CommitPendingEdits(QMdiArea* area) {
    for (QMdiSubWindow* sub : area->subWindowList()) {
        if (auto* editor = dynamic_cast<PendingEditWindow*>(sub->widget())) {
            editor->commitPendingEdit();
        }
    }
}

void DisconnectControls(QWidget* window) {
    // Models, delegates and selection models too: an open cell editor commits
    // when it loses the focus on the way out.
    for (QObject* part : window->findChildren<QObject*>()) {
        QObject::disconnect(part, nullptr, window, nullptr);
    }
}

}  // namespace halvoric
