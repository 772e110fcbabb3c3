// The real HalyardDeck program under Xvfb, with a home folder and database of its own and the
// simulated radio on the database's CAT port: it starts Capstan from its own folder, the radio
// is configured and polled, and closing the bar ends Capstan. Runs alone (RUN_SERIAL), since
// any other Capstan would count as the running server.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "core/config_store.h"
#include "platform/process.h"
#include "platform/tcp_client.h"
#include "tests/support/free_port.h"
#include "tests/support/process_table.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wait_until.h"
#include "tools/sim_radio.h"

// Last: Xlib defines macros (None, Bool, Status) that clash with names in the headers above.
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testsupport::Alive;
using testsupport::ProcessesOf;

// HalyardDeck under Xvfb starting its own Capstan takes longer than the usual patience.
bool WaitUntil(const std::function<bool()>& condition) {
    return testsupport::WaitUntil(condition, 20s);
}

// The X display of the run, for finding and closing the bar like a window manager would.
class XDisplay {
public:
    XDisplay() : display_(XOpenDisplay(nullptr)) {}
    ~XDisplay() {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool IsOpen() const { return display_ != nullptr; }

    // A mapped top-level window with this title, or 0.
    Window FindMapped(const char* title) {
        Window root = DefaultRootWindow(display_);
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (XQueryTree(display_, root, &root, &parent, &children, &count) == 0) {
            return 0;
        }
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            char* name = nullptr;
            XWindowAttributes attributes;
            if (XFetchName(display_, children[i], &name) != 0 && name != nullptr) {
                if (std::string(name) == title &&
                    XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
                    attributes.map_state == IsViewable) {
                    found = children[i];
                }
                XFree(name);
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
        return found;
    }

    XWindowAttributes Attributes(Window window) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window, &attributes);
        return attributes;
    }

    int RootWidth() { return DisplayWidth(display_, DefaultScreen(display_)); }

    // What a window manager sends when the user closes a window.
    void RequestClose(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
    }

private:
    Display* display_;
};

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (platform::IsProcessRunning("Capstan")) {
            GTEST_SKIP() << "a Capstan runs already on this machine";
        }
        fs::create_directories(folder / "app");
        fs::create_directories(folder / "home");
        fs::copy_file(HALYARD_DECK, folder / "app" / "HalyardDeck");
        fs::copy_file(HALYARD_CAPSTAN, folder / "app" / "Capstan");
        fs::permissions(folder / "app" / "HalyardDeck", fs::perms::owner_exec,
                        fs::perm_options::add);
    }
    void TearDown() override {
        if (deck > 0) {
            kill(deck, SIGKILL);
        }
        for (int pid : ProcessesOf(folder / "app" / "Capstan")) {
            kill(pid, SIGKILL);
        }
    }

    void StartDeck(const tools::SimRadio& radio);
    // HalyardDeck and its Capstan are gone.
    void ExpectBothEnd();

    testsupport::ScratchFolder scratch{"halyard-e2e-"};
    const fs::path folder = scratch.Path();
    int deck = -1;
    int port = 0;
};

// The database as the port configuration leaves it: the CAT port names the radio, and the
// server listens on a port of its own. HalyardDeck then starts with it as its home folder's.
void EndToEnd::StartDeck(const tools::SimRadio& radio) {
    port = testsupport::FreePort();
    ASSERT_GT(port, 0);
    const fs::path database = folder / "home" / "halyard.sqlite";
    core::ConfigStore& store = core::ConfigStore::Instance();
    ASSERT_TRUE(store.Open(database.string()));
    ASSERT_TRUE(store.SavePort("cat", {{"port_name", radio.PortPath()}}));
    ASSERT_TRUE(store.SetConfig("radio_com_port", std::to_string(port)));
    store.Close();
    std::ofstream(folder / "home" / ".halyard.json")
        << "{\n    \"database_path\": \"" << database.string()
        << "\",\n    \"last_config_key\": null\n}\n";

    setenv("HOME", (folder / "home").c_str(), 1);
    int error = 0;
    deck = platform::StartProcess((folder / "app" / "HalyardDeck").string(), {}, error);
    ASSERT_GT(deck, 0) << "errno " << error;

    // Capstan from HalyardDeck's folder, listening where the bar connects.
    ASSERT_TRUE(WaitUntil([&] { return !ProcessesOf(folder / "app" / "Capstan").empty(); }));
    EXPECT_TRUE(WaitUntil([&] { return platform::ConnectTcp("127.0.0.1", port, 500).IsOpen(); }));
}

void EndToEnd::ExpectBothEnd() {
    EXPECT_TRUE(WaitUntil([&] { return !Alive(deck); })) << "HalyardDeck still runs";
    EXPECT_TRUE(WaitUntil([&] { return ProcessesOf(folder / "app" / "Capstan").empty(); }))
        << "Capstan still runs";
    deck = -1;
}

TEST_F(EndToEnd, BarStartsTheServerFollowsTheRadioAndEndsTheServerOnClose) {
    tools::SimRadio radio;
    ASSERT_TRUE(radio.Start());
    ASSERT_NO_FATAL_FAILURE(StartDeck(radio));

    // The configuration opened the radio's port, and both poll tables reach the radio.
    EXPECT_TRUE(radio.WaitForCommand("ID", 20s));
    for (const char* command :
         {"FA", "FB",  "IF",  "OI",  "VS",  "ST",  "RT",  "XT",  "PC",  "MD0", "MD1",  "BI", "FN",
          "TX", "NR0", "NB0", "RL0", "NL0", "RF0", "RA0", "PA0", "GT0", "BC0", "BP00", "PR0"}) {
        EXPECT_TRUE(radio.WaitForCommand(command, 20s)) << command;
    }

    // The slim bar across the top of the screen.
    XDisplay x;
    ASSERT_TRUE(x.IsOpen());
    Window bar = 0;
    ASSERT_TRUE(WaitUntil([&] { return (bar = x.FindMapped("Halyard")) != 0; }));
    EXPECT_TRUE(WaitUntil([&] {
        const XWindowAttributes attributes = x.Attributes(bar);
        return attributes.y == 0 && attributes.width == x.RootWidth() && attributes.height < 80;
    }));

    x.RequestClose(bar);
    ExpectBothEnd();
}

// A logout, a kill or a closed terminal ends the bar as Quit does: the Capstan it started ends
// too and lets the radio's ports go. Without it the bar ended at once and left Capstan running.
TEST_F(EndToEnd, TerminationSignalsCloseTheBarAndEndItsServer) {
    tools::SimRadio radio;
    ASSERT_TRUE(radio.Start());
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        ASSERT_NO_FATAL_FAILURE(StartDeck(radio));
        // Up and polling: the signal comes to a bar at work, not one still starting.
        radio.ClearReceived();
        ASSERT_TRUE(radio.WaitForCommand("FA", 20s));
        ASSERT_EQ(ProcessesOf(folder / "app" / "Capstan").size(), 1u);

        ASSERT_EQ(kill(deck, signal), 0);
        ExpectBothEnd();
    }
}

}  // namespace
