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
#include <vector>

#include "core/config_store.h"
#include "mainwindow/menus/options_menu_table.h"
#include "platform/process.h"
#include "platform/tcp_client.h"
#include "tests/support/free_port.h"
#include "tests/support/process_table.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wait_until.h"
#include "tools/sim_radio.h"

// Last: Xlib defines macros (None, Bool, Status) that clash with names in the headers above.
#include <X11/Xlib.h>

// libXtst ships without its header here; these are its calls the test needs.
extern "C" {
int XTestFakeMotionEvent(Display* display, int screen, int x, int y, unsigned long delay);
int XTestFakeButtonEvent(Display* display, unsigned int button, int isPress, unsigned long delay);
int XTestFakeKeyEvent(Display* display, unsigned int keycode, int isPress, unsigned long delay);
}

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
    XDisplay() : display_(XOpenDisplay(nullptr)) {
        // A window may go between the listing and the look at it (a menu popping down); Xlib's
        // own handler would end the test over it.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~XDisplay() {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool IsOpen() const { return display_ != nullptr; }

    // The mapped top-level windows on the screen but `bar`: the bar's popped-up menus
    // (override-redirect windows of GTK's own), popups and splash. The helper window that GTK
    // maps off the screen, at -100,-100, does not count.
    std::vector<Window> MappedBesides(Window bar) {
        Window root = DefaultRootWindow(display_);
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        std::vector<Window> mapped;
        if (XQueryTree(display_, root, &root, &parent, &children, &count) == 0) {
            return mapped;
        }
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (children[i] != bar &&
                XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable && attributes.x + attributes.width > 0 &&
                attributes.y + attributes.height > 0) {
                mapped.push_back(children[i]);
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
        return mapped;
    }

    // A click of the left button there, as a real pointer makes it.
    void ClickAt(int x, int y) {
        XTestFakeMotionEvent(display_, -1, x, y, 0);
        XTestFakeButtonEvent(display_, 1, True, 0);
        XTestFakeButtonEvent(display_, 1, False, 0);
        XFlush(display_);
    }

    // Presses and releases each key in turn, named as its keysym ("Down", "Return").
    void PressKeys(const std::vector<const char*>& names) {
        for (const char* name : names) {
            const unsigned int keycode = XKeysymToKeycode(display_, XStringToKeysym(name));
            XTestFakeKeyEvent(display_, keycode, True, 0);
            XTestFakeKeyEvent(display_, keycode, False, 0);
        }
        XFlush(display_);
    }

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

// What is open when a termination request comes: the Options menu alone, the menu and one of
// its submenus, or a popup opened from it in place of the menu.
enum class Open { Menu, Submenu, Popup };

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
    void TearDown() override { KillBoth(); }

    // Whatever of HalyardDeck and its Capstan still runs, so that a failed case leaves nothing
    // behind for the next.
    void KillBoth() {
        if (deck > 0) {
            kill(deck, SIGKILL);
            WaitUntil([&] { return !Alive(deck); });
            deck = -1;
        }
        for (int pid : ProcessesOf(folder / "app" / "Capstan")) {
            kill(pid, SIGKILL);
        }
        // Until its last thread has ended, as the next bar looks for a running server: one on
        // its way out has lost its executable's link already, and the next bar would start none.
        WaitUntil([&] {
            return ProcessesOf(folder / "app" / "Capstan").empty() &&
                   !platform::IsProcessRunning("Capstan");
        });
    }

    void StartDeck(const tools::SimRadio& radio);
    // HalyardDeck and its Capstan are gone.
    void ExpectBothEnd();
    // Pops the Options menu up with a click, presses `keys` in it, waits until what `open`
    // says is open, and sends SIGTERM: the menus go down, and the bar and its Capstan end.
    void ExpectTerminationToClose(const std::vector<const char*>& keys, Open open);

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
    // Ended, its id may go to another process; a failed case ends what is left.
    if (!Alive(deck)) {
        deck = -1;
    }
    KillBoth();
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

// The keys that walk the Options menu to the item of `action` and then `last`: the first Down
// marks the first item, and separators are passed over.
std::vector<const char*> KeysTo(mainwindow::OptionsAction action, const char* last) {
    std::vector<const char*> keys;
    for (const auto& row : mainwindow::kOptionsMenu) {
        if (row.kind != mainwindow::ItemKind::Separator) {
            keys.push_back("Down");
        }
        if (row.action == action) {
            break;
        }
    }
    keys.push_back(last);
    return keys;
}

void EndToEnd::ExpectTerminationToClose(const std::vector<const char*>& keys, Open open) {
    tools::SimRadio radio;
    ASSERT_TRUE(radio.Start());
    ASSERT_NO_FATAL_FAILURE(StartDeck(radio));
    radio.ClearReceived();
    ASSERT_TRUE(radio.WaitForCommand("FA", 20s));
    XDisplay x;
    ASSERT_TRUE(x.IsOpen());
    Window bar = 0;
    ASSERT_TRUE(WaitUntil([&] { return (bar = x.FindMapped("Halyard")) != 0; }));
    // The splash has gone by itself.
    ASSERT_TRUE(WaitUntil([&] { return x.MappedBesides(bar).empty(); }));

    // Options is the bar's first button.
    const XWindowAttributes where = x.Attributes(bar);
    x.ClickAt(where.x + 20, where.y + where.height / 2);
    std::vector<Window> menu;
    ASSERT_TRUE(WaitUntil([&] { return (menu = x.MappedBesides(bar)).size() == 1; }))
        << "no menu popped up";
    x.PressKeys(keys);
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<Window> shown = x.MappedBesides(bar);
        switch (open) {
            case Open::Menu:
                return shown == menu;
            case Open::Submenu:
                return shown.size() == 2 &&
                       std::find(shown.begin(), shown.end(), menu[0]) != shown.end();
            case Open::Popup:
                return shown.size() == 1 && shown != menu;
        }
        return false;
    }));

    ASSERT_EQ(kill(deck, SIGTERM), 0);
    ExpectBothEnd();
}

// A logout while a menu of the bar pops up: the bar used to wait for the operator to dismiss
// the menu, and the logout's kill then left Capstan running. One test each, so that each bar
// has the whole time-out.
TEST_F(EndToEnd, TerminationWithTheOptionsMenuOpenClosesTheBar) {
    ExpectTerminationToClose({}, Open::Menu);
}

TEST_F(EndToEnd, TerminationWithASubmenuOpenClosesTheBar) {
    ExpectTerminationToClose(KeysTo(mainwindow::OptionsAction::Band, "Right"), Open::Submenu);
}

// A slider popup takes the pointer to its centre, so it stays open.
TEST_F(EndToEnd, TerminationWithAPopupOpenClosesTheBar) {
    ExpectTerminationToClose(KeysTo(mainwindow::OptionsAction::Clarifier, "Return"), Open::Popup);
}

}  // namespace
