#pragma once

#include <gtest/gtest.h>
#include <wx/toplevel.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/config_store.h"
#include "core/radio_link.h"
#include "core/user_settings.h"
#include "gui_support.h"
#include "mainwindow/main_window.h"
#include "tools/sim_radio.h"

namespace gui_test {

// A home folder and a fresh database of their own, a server host that does not count as
// local, and every modal dialog answered.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("halyard-gui-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::create_directories(folder);
        setenv("HOME", folder.c_str(), 1);
        ASSERT_TRUE(store().Open((folder / "halyard.sqlite").string()));
        // 127.0.0.1 by another name: not one of the local host names, so no window starts or
        // ends a server of its own.
        settings().remote_host = "127.1";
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
        store().Close();
        std::filesystem::remove_all(folder);
    }

    static core::ConfigStore& store() { return core::ConfigStore::Instance(); }
    static core::UserSettings& settings() { return core::UserSettings::Instance(); }

    void SetServerPort(int port) {
        ASSERT_TRUE(store().SetConfig("radio_com_port", std::to_string(port)));
    }

    // The simulated radio behind a real Capstan, the database's CAT port naming it.
    void StartRadioAndServer() {
        radio = std::make_unique<tools::SimRadio>();
        ASSERT_TRUE(radio->Start());
        ASSERT_TRUE(store().Execute("UPDATE ports SET port_name = ? WHERE port_type = 'cat'",
                                    {radio->PortPath()}));
        server = std::make_unique<ServerProcess>(folder / "server");
        ASSERT_TRUE(server->Start());
        SetServerPort(server->port());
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

    std::filesystem::path folder;
    DialogAnswerer dialogs;
    std::unique_ptr<tools::SimRadio> radio;
    std::unique_ptr<ServerProcess> server;
    MainWindow* bar = nullptr;
};

}  // namespace gui_test
