#include "serial/port_list.h"

#include <algorithm>

#include <QSerialPortInfo>

#include "engine/document/context.h"
#include "engine/rules/port_choice.h"

namespace halvoric {

PortLister SystemPortLister() {
    return [] {
        std::vector<std::string> names;
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
            names.push_back(info.portName().toStdString());
        }
        return names;
    };
}

PortLister WithExtraPort(PortLister base, std::string extra) {
    return [base = std::move(base), extra = std::move(extra)] {
        std::vector<std::string> names = base ? base() : std::vector<std::string>{};
        if (!extra.empty() && std::find(names.begin(), names.end(), extra) == names.end()) {
            names.push_back(extra);
        }
        return names;
    };
}

std::string CurrentPortName(const Context& ctx, const PortLister& ports) {
    // The list is only needed where the settings leave the port open.
    const bool needList = ctx.settings.portName.empty() && !kNumberedPorts && ports;
    return EffectivePortName(ctx.settings.portName, ctx.doc.ComPortNo, kNumberedPorts,
                             needList ? ports() : std::vector<std::string>{});
}

}  // namespace halvoric
