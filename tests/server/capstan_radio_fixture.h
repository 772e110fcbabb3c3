#pragma once

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "port_json.h"
#include "tests/support/capstan_process.h"
#include "tests/support/pty_end.h"
#include "tests/support/scratch_folder.h"
#include "tools/sim_radio.h"

namespace capstan_test {

using namespace std::chrono_literals;
using testsupport::PortHeld;
using testsupport::PtyEnd;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// A port name that no device has.
constexpr const char* kMissingPort = "/dev/capstan-no-such-port";

// radio_server.json as the server writes it.
inline std::string SavedFile(const std::string& port, int baud, const std::string& bytesize,
                             const std::string& parity, const std::string& stopbits) {
    return "{\r\n  \"cat\": {\r\n    \"port\": \"" + port +
           "\",\r\n    \"baud\": " + std::to_string(baud) + ",\r\n    \"bytesize\": \"" + bytesize +
           "\",\r\n    \"parity\": \"" + parity + "\",\r\n    \"stopbits\": \"" + stopbits +
           "\"\r\n  }\r\n}\r\n";
}

// Capstan serving on a free port, the simulated radio on a pseudo-terminal, one client.
class CapstanRadioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(radio.Start());
        ASSERT_TRUE(server.StartListening());
        ASSERT_TRUE(client.Connect(server.Port()));
    }

    // Sends a configuration document and waits for its "CFG_OK".
    void Configure(const std::string& document) {
        ASSERT_EQ(client.Ask("CFG" + document), "CFG_OK") << document;
    }

    // Opens the radio as the CAT port and waits until the server has identified it.
    void OpenCat(const std::string& extra = "") {
        const int before = server.CountInStdout("Radio ID: ID0761");
        Configure("{\"ports\":{\"CAT\":" + PortJson(radio.PortPath(), extra) + "}}");
        ASSERT_TRUE(server.WaitForStdout("Radio ID: ID0761", before + 1))
            << server.Stdout() << server.Stderr();
    }

    std::string PortsReply(const std::string& tail = "") const {
        return "PORTS{\"tcp_port\":" + std::to_string(server.Port()) + tail + "}";
    }

    std::string CatPortsTail(int baud, const std::string& bits, const std::string& parity,
                             const std::string& stopbits) const {
        return ",\"com\":\"" + radio.PortPath() + "\",\"baud\":" + std::to_string(baud) +
               ",\"bits\":\"" + bits + "\",\"parity\":\"" + parity + "\",\"stopbits\":\"" +
               stopbits + "\"";
    }

    // Asks "PW" until the answer is `expected`; the last answer otherwise.
    std::string WaitForPower(const std::string& expected,
                             std::chrono::milliseconds timeout = kPatience) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::string last;
        do {
            last = client.Ask("PW").value_or("<none>");
            if (last == expected) {
                break;
            }
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < deadline);
        return last;
    }

    tools::SimRadio radio;
    CapstanProcess server;
    CapstanClient client;
};

}  // namespace capstan_test
