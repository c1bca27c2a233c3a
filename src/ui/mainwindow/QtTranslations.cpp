#include "ui/mainwindow/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <memory>

#include "engine/text/text_entry.h"

namespace halvoric {

bool ApplyQtTranslations(int lang) {
    // One translator for the whole program, owned by the application object.
    static QPointer<QTranslator> installed;
    const bool chinese = lang == kChinese;
    if (chinese == !installed.isNull()) {
        return true;
    }
    if (!chinese) {
        QCoreApplication::removeTranslator(installed);
        delete installed.data();
        return true;
    }
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    installed = translator.release();
    QCoreApplication::installTranslator(installed);
    return true;
}

}  // namespace halvoric
