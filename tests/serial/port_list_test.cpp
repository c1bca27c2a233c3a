// The port list as the tool prints it, over a fake list of ports.

#include <gtest/gtest.h>

#include <map>

#include "serial/PortList.h"

namespace halvoric::testing {
namespace {

// DescribePorts takes one callable that lists port names and one that gives details for a name.
// ttyS0 is unknown, so it gets a default PortDetails, and the listed order is kept.
std::vector<ListedPort> FakePorts() {
    const std::map<std::string, PortDetails> known = {
        {"ttyUSB0",
         {"CP2102 USB to UART Bridge Controller", "Silicon Labs", "0001", 0x10c4, 0xea60}},
        {"ttyACM0", {"", "Prolific", "", 0x067b, 0x2303}},
        {"ttyUSB1", {"FT232R USB UART", "FTDI", "A50285BI", 0x0403, 0x6001}},
    };
    return DescribePorts(
        [] {
            return std::vector<std::string>{"ttyS0", "ttyUSB0", "ttyACM0", "ttyUSB1"};
        },
        [known](const std::string& name) {
            const auto it = known.find(name);
            return it == known.end() ? PortDetails{} : it->second;
        });
}

// A port with no details is its bare name. Otherwise the description follows a dash, with
// manufacturer, serial and a lowercase four-digit hex USB id in parentheses and empty parts left
// out. Without a description the rest follows the dash with no parentheses.
TEST(PortList, OneLineAPortWithWhatTheSystemKnows) {
    EXPECT_EQ(PortListText(FakePorts()),
              "ttyS0\n"
              "ttyUSB0 \u2014 CP2102 USB to UART Bridge Controller (Silicon Labs, serial 0001, "
              "USB 10c4:ea60)\n"
              "ttyACM0 \u2014 Prolific, USB 067b:2303\n"
              "ttyUSB1 \u2014 FT232R USB UART (FTDI, serial A50285BI, USB 0403:6001)\n");
    EXPECT_EQ(PortListText({}), "");
}

TEST(PortList, AMakerTheDescriptionNamesIsNotRepeated) {
    // The manufacturer is dropped when the description already names it.
    EXPECT_EQ(PortLabel("ttyUSB0", {"Silicon Labs CP210x", "Silicon Labs", "", {}, {}}),
              "ttyUSB0 \u2014 Silicon Labs CP210x");
    EXPECT_EQ(PortLabel("ttyUSB0", {"", "", "", 0x10c4, {}}), "ttyUSB0")
        << "a vendor without a product is no USB id";
}

// Keys come in alphabetical order at a four-space indent, and usbId is null rather than an empty
// string when there is none. The label matches the text line.
TEST(PortList, JsonForScripts) {
    EXPECT_EQ(PortListJson({FakePorts()[0], FakePorts()[1]}),
              "[\n"
              "    {\n"
              "        \"description\": \"\",\n"
              "        \"label\": \"ttyS0\",\n"
              "        \"manufacturer\": \"\",\n"
              "        \"name\": \"ttyS0\",\n"
              "        \"serialNumber\": \"\",\n"
              "        \"usbId\": null\n"
              "    },\n"
              "    {\n"
              "        \"description\": \"CP2102 USB to UART Bridge Controller\",\n"
              "        \"label\": \"ttyUSB0 \u2014 CP2102 USB to UART Bridge Controller (Silicon "
              "Labs, serial 0001, USB 10c4:ea60)\",\n"
              "        \"manufacturer\": \"Silicon Labs\",\n"
              "        \"name\": \"ttyUSB0\",\n"
              "        \"serialNumber\": \"0001\",\n"
              "        \"usbId\": \"10c4:ea60\"\n"
              "    }\n"
              "]\n");
}

}  // namespace
}  // namespace halvoric::testing
