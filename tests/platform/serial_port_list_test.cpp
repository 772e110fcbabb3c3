/*
 * Tests the serial port listing on a made-up dev folder and tty class folder inside a scratch
 * folder, passed to ListSerialPortsUnder in place of the system ones. The fixture's helpers add
 * device nodes as links to /dev/null and per-line type files. The expected lists fix which names
 * count and their order. The last test only checks that each port found on the real machine is a
 * character device under /dev.
 */
#include "platform/serial_port_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A made-up /dev and /sys/class/tty. Device nodes cannot be made without root, so the nodes
// are links to /dev/null, which is a character device.
class SerialPortList : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dev() / "serial" / "by-id");
        fs::create_directories(ttyClass());
    }

    fs::path dev() const { return folder.Path() / "dev"; }
    fs::path ttyClass() const { return folder.Path() / "tty"; }

    // The link is followed when checked, so the node looks like a character device.
    void Node(const std::string& name) { fs::create_symlink("/dev/null", dev() / name); }

    void UartType(const std::string& name, const std::string& type) {
        fs::create_directories(ttyClass() / name);
        // The type file ends with a newline, the way the kernel writes it.
        testsupport::WriteBytes(ttyClass() / name / "type", type + "\n");
    }

    std::string Dev(const std::string& name) const { return (dev() / name).string(); }

    testsupport::ScratchFolder folder{"halyard-serial-list-"};
};

// Expected order is by kind (ttyS, then ttyUSB, then ttyACM), then numerically, so ttyUSB2 comes
// before ttyUSB10. After those come the by-id links sorted by name. ttyS1 is left out for its type
// 0, and names with no number or extra characters are dropped, as are the plain file ttyUSB3 and
// the dangling usb-gone.
TEST_F(SerialPortList, ListsRealLinesByKindAndNumberThenStableNames) {
    for (const char* name : {"ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "ttyS1", "ttyS12"}) {
        Node(name);
    }
    UartType("ttyS0", "4");
    UartType("ttyS1", "0");  // a line without a UART
    UartType("ttyS12", "4");
    // Names that only look like serial devices, and a plain file.
    Node("ttyUSB");
    Node("ttyUSB1x");
    Node("ttySx");
    testsupport::WriteBytes(dev() / "ttyUSB3", "");
    fs::create_symlink("../../ttyUSB2", dev() / "serial" / "by-id" / "usb-FTDI_B-if00-port0");
    fs::create_symlink("../../ttyUSB10", dev() / "serial" / "by-id" / "usb-FTDI_A-if00-port0");
    fs::create_symlink("../../ttyUSB9", dev() / "serial" / "by-id" / "usb-gone");  // dangling

    const std::string byId = (dev() / "serial" / "by-id").string() + "/";
    EXPECT_EQ(platform::ListSerialPortsUnder(dev(), ttyClass()),
              (std::vector<std::string>{
                  Dev("ttyS0"), Dev("ttyS12"), Dev("ttyUSB2"), Dev("ttyUSB10"), Dev("ttyACM0"),
                  byId + "usb-FTDI_A-if00-port0", byId + "usb-FTDI_B-if00-port0"}));
}

TEST_F(SerialPortList, LineWithoutATypeReportCountsAndMissingFoldersGiveNothing) {
    // ttyS3 has no type file at all and is still listed.
    Node("ttyS3");
    EXPECT_EQ(platform::ListSerialPortsUnder(dev(), ttyClass()),
              (std::vector<std::string>{Dev("ttyS3")}));
    // Folders that do not exist give an empty list rather than an error.
    EXPECT_TRUE(
        platform::ListSerialPortsUnder(folder.Path() / "none", folder.Path() / "none").empty());
}

TEST(SerialPortListOfThisMachine, HoldsOnlyCharacterDevicesUnderDev) {
    // On a machine without serial ports the loop body never runs.
    for (const std::string& path : platform::ListSerialPorts()) {
        EXPECT_EQ(path.rfind("/dev/", 0), 0u) << path;
        EXPECT_TRUE(fs::is_character_file(path)) << path;
    }
}

}  // namespace
