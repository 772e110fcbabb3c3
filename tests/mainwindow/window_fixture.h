#pragma once

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/radio_link.h"
#include "core/user_settings.h"
#include "gui_support.h"
#include "mainwindow/bar/main_window.h"
#include "platform/process.h"
#include "tests/support/capstan_process.h"
#include "tests/support/free_port.h"
#include "tests/support/store_fixture.h"
#include "tools/sim_radio.h"

namespace gui_test {

// A home folder and a fresh database of their own, a server host that does not count as
// local, and every modal dialog answered.
class WindowTest : public testsupport::OpenStoreFixture {
protected:
    void SetUp() override {
        setenv("HOME", folder.Path().c_str(), 1);
        OpenStoreFixture::SetUp();
        // 127.0.0.1 by another name: not one of the local host names, so no window starts or
        // ends a server of its own.
        settings().remote_host = "127.1";
        // Not the default port, where a Capstan of the developer's own may be listening: the
        // bar would connect to it.
        SetServerPort(testsupport::FreePort());
        settings().monitor_index = 0;
        core::RadioLink::Instance().activeGroup = -1;
    }

    void TearDown() override {
        if (bar != nullptr) {
            bar->Close(true);
        }
        for (wxWindow* window : wxTopLevelWindows) {
            window->Destroy();
        }
        EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }));
        core::RadioLink::Instance().StopPolling();
        core::RadioLink::Instance().Disconnect();
        server.reset();
        radio.reset();
        OpenStoreFixture::TearDown();
    }

    static core::UserSettings& settings() { return core::UserSettings::Instance(); }

    void SetServerPort(int port) {
        ASSERT_TRUE(Store().SetConfig("radio_com_port", std::to_string(port)));
    }

    // The simulated radio behind a real Capstan, the database's CAT port naming it.
    void StartRadioAndServer() {
        radio = std::make_unique<tools::SimRadio>();
        ASSERT_TRUE(radio->Start());
        ASSERT_TRUE(Store().Execute("UPDATE ports SET port_name = ? WHERE port_type = 'cat'",
                                    {radio->PortPath()}));
        server = std::make_unique<testsupport::CapstanProcess>();
        ASSERT_TRUE(server->StartListening());
        SetServerPort(server->Port());
    }

    MainWindow* OpenBar() {
        bar = new MainWindow();
        bar->Show();
        return bar;
    }

    // Closes the bar the way the user does; the close handler runs.
    void CloseBar() {
        ASSERT_NE(bar, nullptr);
        bar->Close(true);
        bar = nullptr;
    }

    DialogAnswerer dialogs;
    std::unique_ptr<tools::SimRadio> radio;
    std::unique_ptr<testsupport::CapstanProcess> server;
    MainWindow* bar = nullptr;
};

// With the host local the bar starts and ends the server by its file name, so these tests run
// alone (suites named LocalServer...) and skip when another Capstan runs.
class LocalServerTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (platform::IsProcessRunning("Capstan")) {
            GTEST_SKIP() << "a Capstan runs already on this machine";
        }
        settings().remote_host.clear();
        SetServerPort(testsupport::FreePort());
    }
};

// The bar connected through a real Capstan to the simulated radio, its readouts showing the
// radio's first frequency.
class ConnectedWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        StartRadioAndServer();
        window = OpenBar();
        ASSERT_TRUE(PumpUntil([&] { return window->rxReadout->GetValue() == " 14,074,000"; }))
            << window->rxReadout->GetValue();
    }

    // Waits, with the window live, until the radio has received the command.
    bool Received(const std::string& command) {
        return PumpUntil([&] {
            const auto received = radio->Received();
            return std::find(received.begin(), received.end(), command) != received.end();
        });
    }

    // Waits, with the window live, until the readout shows the text.
    bool Shows(wxTextCtrl* readout, const char* text) {
        return PumpUntil([&] { return readout->GetValue() == text; });
    }

    MainWindow* window = nullptr;
};

}  // namespace gui_test
