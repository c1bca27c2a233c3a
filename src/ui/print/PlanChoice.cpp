#include "ui/print/PlanChoice.h"

#include <QSettings>
#include <QStandardPaths>

#include "engine/document/context.h"

namespace halvoric {

namespace {

const char* const kPlanKey = "Channels/plan";

}  // namespace

PlanLibrary LoadPlanLibrary(const Context& ctx) {
    const QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    std::vector<std::string> folders = {ctx.paths.programDir + "/plans"};
    if (!own.isEmpty()) {
        folders.push_back((own + "/plans").toStdString());
    }
    return LoadPlans(folders, ctx.lang());
}

QString ChosenPlanName() {
    return QSettings("VEX_Halvoric", "VEX_Halvoric").value(kPlanKey).toString();
}

void SetChosenPlanName(const QString& name) {
    QSettings("VEX_Halvoric", "VEX_Halvoric").setValue(kPlanKey, name);
}

}  // namespace halvoric
