#include "ui/mainwindow/QtPrompter.h"

#include <algorithm>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "engine/document/context.h"
#include "engine/text/text_entry.h"

namespace halvoric {

namespace {

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        break;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Qt ships its button texts in English only; a Chinese box gets Chinese buttons.
void labelButtonsInChinese(QMessageBox& box) {
    const std::pair<QMessageBox::StandardButton, const char*> labels[] = {
        {QMessageBox::Ok, "确定"},  {QMessageBox::Cancel, "取消"}, {QMessageBox::Yes, "是"},
        {QMessageBox::No, "否"},    {QMessageBox::Retry, "重试"},
    };
    for (const auto& [which, text] : labels) {
        if (QAbstractButton* b = box.button(which)) {
            b->setText(QString::fromUtf8(text));
        }
    }
}

}  // namespace

QString QtFileFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList names;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        names.append(parts[i]);
    }
    return names.join(";;");
}

QWidget* QtPrompter::dialogParent() const {
    QWidget* modal = QApplication::activeModalWidget();
    // A window the radio operation may close while the box is open would
    // take the box with it.
    while (modal && modal->property(kClosedByOperation).toBool()) {
        modal = modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
    }
    return modal ? modal : parent_.data();
}

Answer QtPrompter::ask(const Prompt& prompt) {
    QPointer<QMessageBox> box =
        new QMessageBox(boxIcon(prompt.icon), QString::fromStdString(ctx_.doc.AppTitle),
                        QString::fromStdString(prompt.text), boxButtons(prompt.buttons),
                        dialogParent());
    if (ctx_.doc.LangIdx == kChinese) {
        labelButtonsInChinese(*box);
    }
    const int result = box->exec();
    // Should its parent go while the box is open, the box goes with it.
    delete box.data();
    switch (result) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Retry:
        return Answer::Retry;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        return Answer::Cancel;
    }
}

std::optional<std::string> QtPrompter::chooseFile(const FileDialogRequest& request) {
    const QString filter = QtFileFilter(request.filter);
    const QString preset = QString::fromStdString(request.presetFileName);
    QString chosen;
    QString path =
        request.save
            ? QFileDialog::getSaveFileName(dialogParent(), QString(), preset, filter, &chosen)
            : QFileDialog::getOpenFileName(dialogParent(), QString(), preset, filter, &chosen);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const int position = std::max<int>(0, static_cast<int>(filter.split(";;").indexOf(chosen)));
    if (request.chosenFilter != nullptr) {
        *request.chosenFilter = position;
    }
    // The filter's own extension: "*.dat" after the bar.
    const QString pattern = QString::fromStdString(request.filter).section('|', 2 * position + 1,
                                                                           2 * position + 1);
    const QString extension = pattern.startsWith("*.") ? pattern.mid(1) : QString(".dat");
    if (request.save && !path.endsWith(extension, Qt::CaseInsensitive)) {
        path += extension;
    }
    return path.toStdString();
}

}  // namespace halvoric
