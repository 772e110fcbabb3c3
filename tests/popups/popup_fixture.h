#pragma once

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/radio_link.h"
#include "heard.h"
#include "mainwindow/config_document.h"
#include "window_fixture.h"

namespace popup_test {

using namespace std::chrono_literals;
using gui_test::PumpFor;
using gui_test::PumpUntil;

// The popups' window tests: a stand-in for the bar as their parent, shown and active as the
// bar is when the operator opens a popup, and the real pointer.
class PopupTest : public gui_test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Link().pollPaused = false;
        parent = new wxFrame(nullptr, wxID_ANY, "bar", wxPoint(0, 0), wxSize(1600, 40),
                             wxBORDER_NONE | wxSTAY_ON_TOP);
        parent->Show();
        parent->Raise();
        ASSERT_TRUE(PumpUntil([&] { return parent->IsActive(); }));
        PointAt(kAway);
    }

    static core::RadioLink& Link() { return core::RadioLink::Instance(); }

    // Moves the pointer through the X server, as a mouse would, and lets the windows see it.
    static void PointAt(wxPoint point) {
        wxUIActionSimulator().MouseMove(point);
        ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == point; }));
        PumpFor(50ms);
    }
    static void PointAt(wxWindow* window) {
        PointAt(window->GetScreenRect().GetPosition() + wxPoint(4, 4));
    }
    static void Click(wxWindow* window) {
        PointAt(window);
        wxUIActionSimulator().MouseClick();
    }

    // The simulated radio behind a real Capstan, the link connected and polling; every command
    // the radio receives is heard with the pause flag as it stood then.
    void ConnectToRadio() {
        ASSERT_NO_FATAL_FAILURE(StartRadioAndServer());
        radio->SetReceiveObserver([this](const std::string& command) { Hear(command); });
        ASSERT_TRUE(Link().Connect("127.0.0.1", server->Port()));
        const auto document = mainwindow::BuildServerConfigJson();
        ASSERT_TRUE(document);
        Link().SendConfig(*document);
        Link().StartPolling();
        ASSERT_TRUE(PumpUntil([] { return Link().State().vfoAHz == 14074000; }));
    }

    // Notes a command the radio (or a stand-in server) received, on its thread.
    void Hear(const std::string& command) {
        std::lock_guard<std::mutex> lock(heardMutex);
        heard.push_back({command, Link().pollPaused.load()});
    }
    std::vector<Heard> HeardSoFar() {
        std::lock_guard<std::mutex> lock(heardMutex);
        return heard;
    }
    void ForgetHeard() {
        std::lock_guard<std::mutex> lock(heardMutex);
        heard.clear();
    }
    // Waits until the radio has received `command`; the pause flag as it was heard.
    std::optional<bool> PausedWhenHeard(const std::string& command) {
        std::optional<bool> paused;
        PumpUntil([&] {
            for (const Heard& h : HeardSoFar()) {
                if (h.command == command) {
                    paused = h.pollPaused;
                    return true;
                }
            }
            return false;
        });
        return paused;
    }
    // What was heard since ForgetHeard without the routine queries, with the pause flag.
    std::vector<Heard> HeardFromThePopup() {
        std::vector<Heard> own;
        for (const Heard& h : HeardSoFar()) {
            if (!IsRoutineQuery(h.command)) {
                own.push_back(h);
            }
        }
        return own;
    }
    // The same once it numbers `count`, or at the deadline.
    std::vector<Heard> HeardFromThePopup(std::size_t count) {
        PumpUntil([&] { return HeardFromThePopup().size() >= count; });
        return HeardFromThePopup();
    }
    // Their commands alone.
    std::vector<std::string> HeardCommands() {
        std::vector<std::string> commands;
        for (const Heard& h : HeardFromThePopup()) {
            commands.push_back(h.command);
        }
        return commands;
    }
    // The queries of the link's polling and of Capstan's own power monitor.
    static bool IsRoutineQuery(const std::string& command) {
        const auto& fast = core::RadioLink::kFastPollCommands;
        const auto& slow = core::RadioLink::kSlowPollCommands;
        return std::find(std::begin(fast), std::end(fast), command) != std::end(fast) ||
               std::find(std::begin(slow), std::end(slow), command) != std::end(slow) ||
               command == "RM5" || command == "ID";
    }

    // Far from every popup of the tests.
    inline static const wxPoint kAway{1580, 880};

    wxFrame* parent = nullptr;
    std::mutex heardMutex;
    std::vector<Heard> heard;
};

}  // namespace popup_test
