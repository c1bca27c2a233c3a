#include "serial/PortList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSerialPortInfo>
#include <algorithm>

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

PortDescriber SystemPortDescriber() {
    return [](const std::string& name) {
        PortDetails d;
        const QSerialPortInfo info(QString::fromStdString(name));
        if (info.isNull()) {
            return d;
        }
        d.description = info.description().trimmed().toStdString();
        d.manufacturer = info.manufacturer().trimmed().toStdString();
        d.serialNumber = info.serialNumber().trimmed().toStdString();
        if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
            d.vendorId = info.vendorIdentifier();
            d.productId = info.productIdentifier();
        }
        return d;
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

std::vector<ListedPort> DescribePorts(const PortLister& lister, const PortDescriber& describe) {
    std::vector<ListedPort> ports;
    for (const std::string& name : lister ? lister() : std::vector<std::string>{}) {
        ports.push_back({name, describe ? describe(name) : PortDetails{}});
    }
    return ports;
}

std::string PortListText(const std::vector<ListedPort>& ports) {
    std::string text;
    for (const ListedPort& p : ports) {
        text += PortLabel(p.name, p.details) + '\n';
    }
    return text;
}

std::string PortListJson(const std::vector<ListedPort>& ports) {
    QJsonArray list;
    for (const ListedPort& p : ports) {
        const auto str = [](const std::string& s) { return QString::fromStdString(s); };
        const std::string usbId = UsbIdText(p.details);
        list.append(QJsonObject{
            {"name", str(p.name)},
            {"label", str(PortLabel(p.name, p.details))},
            {"description", str(p.details.description)},
            {"manufacturer", str(p.details.manufacturer)},
            {"serialNumber", str(p.details.serialNumber)},
            {"usbId", usbId.empty() ? QJsonValue() : QJsonValue(str(usbId))},
        });
    }
    return QJsonDocument(list).toJson(QJsonDocument::Indented).toStdString();
}

std::string CurrentPortName(const Context& ctx, const PortLister& ports) {
    // The list is only needed where the settings leave the port open.
    const bool needList = ctx.settings.portName.empty() && !kNumberedPorts && ports;
    return EffectivePortName(ctx.settings.portName, ctx.doc.ComPortNo, kNumberedPorts,
                             needList ? ports() : std::vector<std::string>{});
}

}  // namespace halvoric
