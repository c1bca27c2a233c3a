#include "ui/common/QtPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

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
        {QMessageBox::Ok, "确定"}, {QMessageBox::Cancel, "取消"}, {QMessageBox::Yes, "是"},
        {QMessageBox::No, "否"},   {QMessageBox::Retry, "重试"},
    };
    for (const auto& [which, text] : labels) {
        if (QAbstractButton* b = box.button(which)) {
            b->setText(QString::fromUtf8(text));
        }
    }
}

// The file dialog of the prompter. A name saved without the chosen filter's
// extension gets it before the dialog checks the name, so that an existing
// file is asked about exactly as when its name is typed in full. Platform
// dialogs check the name as typed, hence Qt's own for saving.
class ExtensionFileDialog : public QFileDialog {
public:
    ExtensionFileDialog(const FileDialogRequest& request, QWidget* parent, const QString& preset,
                        const QStringList& filters)
        : QFileDialog(parent, QString(), preset, filters.join(";;")),
          request_(request),
          filters_(filters) {
        setObjectName(QStringLiteral("fileDialog"));
        setAcceptMode(request.save ? AcceptSave : AcceptOpen);
        setFileMode(request.save ? AnyFile : ExistingFile);
        setOption(DontUseNativeDialog, request.save);
    }

    void accept() override {
        const QString path = selectedFiles().value(0);
        const QString extension = "." + chosenExtension();
        if (acceptMode() == AcceptSave && !path.isEmpty() && !QFileInfo(path).isDir() &&
            !path.endsWith(extension, Qt::CaseInsensitive)) {
            addToTypedName(path, extension);
        }
        QFileDialog::accept();
    }

private:
    // The dialog checks the name in its name box ("fileNameEdit" is Qt's
    // own), and selectFile() leaves that box alone while it has the focus,
    // as it has when Enter was pressed there; so the extension goes into the
    // box itself.
    void addToTypedName(const QString& path, const QString& extension) {
        auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (nameBox != nullptr && !nameBox->text().isEmpty()) {
            nameBox->setText(nameBox->text() + extension);
        } else {
            selectFile(path + extension);
        }
    }

    // The chosen filter's own extension: "dat" of "*.dat" after the bar.
    QString chosenExtension() const {
        const int position = std::max(0, static_cast<int>(filters_.indexOf(selectedNameFilter())));
        const QString pattern = QString::fromStdString(request_.filter)
                                    .section('|', 2 * position + 1, 2 * position + 1);
        return pattern.startsWith("*.") ? pattern.mid(2) : QStringLiteral("dat");
    }

    const FileDialogRequest& request_;
    QStringList filters_;
};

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
    QPointer<QMessageBox> box = new QMessageBox(
        boxIcon(prompt.icon), QString::fromStdString(ctx_.doc.AppTitle),
        QString::fromStdString(prompt.text), boxButtons(prompt.buttons), dialogParent());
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
    const QStringList filters = QtFileFilter(request.filter).split(";;");
    QPointer<ExtensionFileDialog> dialog = new ExtensionFileDialog(
        request, dialogParent(), QString::fromStdString(request.presetFileName), filters);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // Should its parent go while the dialog is open, the dialog goes with it.
    if (dialog.isNull()) {
        return std::nullopt;
    }
    const QString path = accepted ? dialog->selectedFiles().value(0) : QString();
    const auto position = std::max<qsizetype>(0, filters.indexOf(dialog->selectedNameFilter()));
    delete dialog.data();
    if (path.isEmpty()) {
        return std::nullopt;
    }
    if (request.chosenFilter != nullptr) {
        *request.chosenFilter = static_cast<int>(position);
    }
    return path.toStdString();
}

}  // namespace halvoric
