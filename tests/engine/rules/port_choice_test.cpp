/*
 * Tests EffectivePortName, which picks the serial port to show. The order is: a non-empty chosen
 * name; else "COM" plus the number when ports are numbered or the list holds COM names; else the
 * first USB adapter in list order; else the first port. Port number 0 with nothing chosen always
 * yields an empty name.
 */
#include "engine/rules/port_choice.h"

#include <gtest/gtest.h>

namespace halvoric {
namespace {

// A chosen name wins even when it is missing from the list. In the adapter case ttyACM0 beats
// ttyUSB0 only by coming first in the list, and the built-in ttyS ports come after both. The
// numbered case gives "COM7" even with an empty list.
TEST(PortChoice, ChosenNameElseComNumberElseFirstUsbAdapterElseFirstPort) {
    struct Case {
        const char* label;
        std::string chosen;
        int comPortNo;
        bool numbered;
        std::vector<std::string> ports;
        std::string shown;
    };
    const Case cases[] = {
        {"a chosen name wins", "ttyS1", 1, false, {"ttyUSB0", "ttyS1"}, "ttyS1"},
        {"a chosen name that is gone is still the choice",
         "ttyUSB3",
         1,
         false,
         {"ttyS0"},
         "ttyUSB3"},
        {"numbered ports: COM and the number", "", 4, true, {"COM1", "COM4"}, "COM4"},
        {"numbered ports, even when the number is not listed", "", 7, true, {}, "COM7"},
        {"COM names in the list count as numbered ports", "", 4, false, {"COM1", "COM4"}, "COM4"},
        {"no COM names: USB adapter before the built-in ports",
         "",
         1,
         false,
         {"ttyS0", "ttyS1", "ttyACM0", "ttyUSB0"},
         "ttyACM0"},
        {"no COM names, no adapter: the first port", "", 1, false, {"ttyS4", "ttyS0"}, "ttyS4"},
        {"macOS adapter",
         "",
         1,
         false,
         {"cu.Bluetooth-Incoming-Port", "cu.usbserial-1410"},
         "cu.usbserial-1410"},
        {"no port at all", "", 1, false, {}, ""},
        {"port 0: none chosen", "", 0, false, {"ttyUSB0"}, ""},
        {"port 0 where ports are numbered", "", 0, true, {"COM1"}, ""},
    };
    // The label names the failing case.
    for (const auto& c : cases) {
        EXPECT_EQ(EffectivePortName(c.chosen, c.comPortNo, c.numbered, c.ports), c.shown)
            << c.label;
    }
}

}  // namespace
}  // namespace halvoric
