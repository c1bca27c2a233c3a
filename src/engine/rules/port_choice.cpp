#include "engine/rules/port_choice.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace halvoric {

namespace {

// ttyUSB0, ttyACM0, cu.usbserial-1410, tty.usbmodem1: the cable is nearly always one.
bool IsUsbAdapter(const std::string& name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("usb") != std::string::npos || lower.find("acm") != std::string::npos;
}

bool IsComName(const std::string& name) {
    return name.size() > 3 && name.compare(0, 3, "COM") == 0 &&
           std::all_of(name.begin() + 3, name.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

std::optional<int> ComNameNumber(const std::string& name, bool* outOfRange) {
    if (outOfRange != nullptr) {
        *outOfRange = false;
    }
    if (!IsComName(name) || name.size() > 8) {
        if (outOfRange != nullptr) {
            *outOfRange = IsComName(name);
        }
        return std::nullopt;
    }
    const int n = std::stoi(name.substr(3));
    if (n < 1 || n > kMaxComPort) {
        if (outOfRange != nullptr) {
            *outOfRange = true;
        }
        return std::nullopt;
    }
    return n;
}

std::string DefaultPortName(const std::vector<std::string>& ports) {
    const auto usb = std::find_if(ports.begin(), ports.end(), IsUsbAdapter);
    if (usb != ports.end()) {
        return *usb;
    }
    return ports.empty() ? std::string() : ports.front();
}

std::string EffectivePortName(const std::string& chosenName, int comPortNo, bool numberedPorts,
                              const std::vector<std::string>& ports) {
    if (!chosenName.empty()) {
        return chosenName;
    }
    if (comPortNo <= 0) {
        return {};
    }
    if (numberedPorts || std::any_of(ports.begin(), ports.end(), IsComName)) {
        return "COM" + std::to_string(comPortNo);
    }
    return DefaultPortName(ports);
}

}  // namespace halvoric

namespace halvoric {

std::string UsbIdText(const PortDetails& details) {
    if (!details.vendorId || !details.productId) {
        return {};
    }
    char text[16];
    std::snprintf(text, sizeof text, "%04x:%04x", *details.vendorId & 0xffff,
                  *details.productId & 0xffff);
    return text;
}

std::string PortLabel(const std::string& name, const PortDetails& details) {
    std::vector<std::string> extras;
    // Many adapters repeat their maker in the description.
    if (!details.manufacturer.empty() &&
        details.description.find(details.manufacturer) == std::string::npos) {
        extras.push_back(details.manufacturer);
    }
    if (!details.serialNumber.empty()) {
        extras.push_back("serial " + details.serialNumber);
    }
    if (const std::string ids = UsbIdText(details); !ids.empty()) {
        extras.push_back("USB " + ids);
    }
    std::string joined;
    for (const std::string& e : extras) {
        joined += (joined.empty() ? "" : ", ") + e;
    }
    if (details.description.empty()) {
        return joined.empty() ? name : name + " \u2014 " + joined;
    }
    return name + " \u2014 " + details.description + (joined.empty() ? "" : " (" + joined + ")");
}

}  // namespace halvoric
