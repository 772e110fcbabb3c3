#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "port_json.h"
#include "server/ext_groups.h"
#include "server/json_value.h"
#include "server/radio_server.h"
#include "server/relay_manager.h"
#include "tests/support/modem_lines_fixture.h"
#include "tests/support/pty_end.h"
#include "tools/sim_radio.h"

namespace relay_test {

using namespace std::chrono_literals;
using capstan_test::PortJson;
using testsupport::kDtr;
using testsupport::kPatience;
using testsupport::kRts;
using testsupport::PtyEnd;

inline capstan::JsonValue ParseDocument(const std::string& text) {
    std::size_t pos = 0;
    return capstan::ParseJsonValue(text, pos);
}

// A server with its CAT port on the simulated radio and no power monitor, so the radio hears
// only what the relays send; the server's other ports are pseudo-terminals a test opens.
class RelayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::ModemShimActive()) << "run under the modem-line shim";
        ASSERT_TRUE(radio.Start());
        ASSERT_TRUE(server.cat.Open(radio.PortPath(), 38400, 8, 'N', 1.0f));
    }

    void TearDown() override { StopRelays(); }

    // Applies an "ext_groups" object given as JSON text, as a "CFG" document does.
    void StartRelays(const std::string& extGroups) {
        capstan::ApplyExtGroups(server, ParseDocument(extGroups));
    }

    void StopRelays() { capstan::StopRelays(server); }

    // The server's PTT or CW line on a pseudo-terminal.
    void OpenServerLine(capstan::SharedSlot<capstan::KeyLine>& slot, const PtyEnd& end,
                        const std::string& lineName = "DTR") {
        auto line = capstan::MakeKeyLine();
        ASSERT_TRUE(line->Open(end.Path(), 38400, 8, 'N', 1.0f, lineName));
        slot.Exchange(line);
    }

    // The server's WinKey or FSK port on a pseudo-terminal.
    void OpenServerPort(capstan::SharedSlot<capstan::SerialPort>& slot, const PtyEnd& end) {
        auto port = capstan::MakeSerialPort();
        ASSERT_TRUE(port->Open(end.Path(), 1200, 8, 'N', 1.0f));
        slot.Exchange(port);
    }

    void SetActive(int group) { server.activeGroup.exchange(group); }

    tools::SimRadio radio;
    capstan::RadioServer server;
};

}  // namespace relay_test
