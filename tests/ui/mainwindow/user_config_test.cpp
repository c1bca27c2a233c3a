// The windowed program finds the per-user settings folder through Qt, the
// command-line tool through the environment: both must name the same one.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>

#include "engine/document/context.h"

namespace halvoric::testing {
namespace {

TEST(UserConfigDir, IsWhereQtKeepsTheProgramsConfiguration) {
    const QString app = QCoreApplication::applicationName();
    const QString org = QCoreApplication::organizationName();
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    QCoreApplication::setApplicationName("VEX_Halvoric");  // as the program names itself
    QCoreApplication::setOrganizationName("VEX_Halvoric");
    for (const char* base : {"/tmp/halvoric_xdg_a", "/tmp/halvoric_xdg_b"}) {
        qputenv("XDG_CONFIG_HOME", base);
        EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString(),
                  UserConfigDir(base, "/home/nobody"));
    }
    if (xdg.isNull()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", xdg);
    }
    QCoreApplication::setApplicationName(app);
    QCoreApplication::setOrganizationName(org);
}

}  // namespace
}  // namespace halvoric::testing
