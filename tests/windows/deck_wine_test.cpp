// The real HalyardDeck.exe under wine on an X display of its own, starting the real Capstan.exe
// beside itself against the simulated radio on a pseudo-terminal mapped to COM5. The bar's
// windows are read from inside the prefix by deck_window_probe.exe; the pointer, its clicks and
// the wheel go through the X server. Run by tools/check-windows, on a prefix booted on that
// display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/wait_until.h"
#include "tools/sim_radio.h"
#include "wine_capstan.h"

// libXtst ships without its header here, and Xlib's macros (None, True) clash with GTest's
// names: the few calls the test needs, declared by hand.
extern "C" {
struct _XDisplay;
_XDisplay* XOpenDisplay(const char* name);
int XCloseDisplay(_XDisplay* display);
int XFlush(_XDisplay* display);
int XTestFakeButtonEvent(_XDisplay* display, unsigned int button, int isPress, unsigned long delay);
int XTestFakeMotionEvent(_XDisplay* display, int screen, int x, int y, unsigned long delay);
}

namespace wine_test {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A child window of the bar as the probe prints it.
struct ChildWindow {
    int left = 0, top = 0, right = 0, bottom = 0;
    std::string text;
};

// One run of a program under wine that ends by itself, such as the probe.
struct Finished {
    std::optional<int> code;
    std::string out;
};

Finished RunToEnd(const WineSetup& setup, const std::string& exe,
                  const std::vector<std::string>& args) {
    testsupport::WatchedProgram program;
    std::vector<std::string> words{exe};
    words.insert(words.end(), args.begin(), args.end());
    if (!program.Start(setup.wine, words, setup.environment)) {
        return {};
    }
    Finished finished;
    finished.code = program.WaitForExit(kPatience);
    finished.out = program.Stdout();
    return finished;
}

// Moves the X pointer, clicks the left button, or turns the wheel one notch up (button 4).
bool SendToDisplay(const std::function<void(_XDisplay*)>& send) {
    _XDisplay* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    send(display);
    XFlush(display);
    XCloseDisplay(display);
    return true;
}

bool MovePointer(int x, int y) {
    return SendToDisplay([&](_XDisplay* display) { XTestFakeMotionEvent(display, -1, x, y, 0); });
}

bool PressButton(unsigned int button) {
    return SendToDisplay([&](_XDisplay* display) {
        XTestFakeButtonEvent(display, button, 1, 0);
        XTestFakeButtonEvent(display, button, 0, 0);
    });
}

bool TurnWheelUp() {
    return PressButton(4);
}

bool ClickLeft() {
    return PressButton(1);
}

// Past a popup menu's border and margin, half-way down a row of the menu font.
constexpr int kFirstRowMiddle = 12;

int MiddleX(const ChildWindow& window) {
    return (window.left + window.right) / 2;
}

int MiddleY(const ChildWindow& window) {
    return (window.top + window.bottom) / 2;
}

class WineDeckTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        const auto found = WineSetup::FromEnvironment(problem);
        ASSERT_TRUE(found.has_value()) << problem;
        setup = *found;
        deckExe = Environment("HALYARD_DECK_EXE");
        probeExe = Environment("HALYARD_DECK_PROBE_EXE");
        ASSERT_TRUE(std::filesystem::is_regular_file(deckExe)) << "HALYARD_DECK_EXE";
        ASSERT_TRUE(std::filesystem::is_regular_file(probeExe)) << "HALYARD_DECK_PROBE_EXE";
        ASSERT_NE(Environment("DISPLAY"), "") << "the bar needs an X display";

        ASSERT_TRUE(radio.Start());
        ASSERT_TRUE(MapComPort(setup, "com5", radio.PortPath()));
        std::filesystem::copy_file(setup.capstan, folder.Path() / "Capstan.exe");
        std::filesystem::copy_file(deckExe, folder.Path() / "HalyardDeck.exe");
        // Capstan opens its saved CAT port at start.
        std::ofstream(folder.Path() / "radio_server.json", std::ios::binary)
            << "{\r\n  \"cat\": {\r\n    \"port\": \"COM5\",\r\n    \"baud\": 38400,\r\n"
               "    \"bytesize\": \"8\",\r\n    \"parity\": \"N\",\r\n    \"stopbits\": \"1\"\r\n"
               "  }\r\n}\r\n";
        // A fresh database, in the Windows profile folder's settings file.
        profile = setup.prefix / "drive_c" / "users" / Environment("USER");
        if (Environment("USER").empty()) {
            profile = setup.prefix / "drive_c" / "users" / "root";
        }
        settingsFile = profile / ".halyard.json";
        std::filesystem::remove(settingsFile);
        const std::string database = "Z:" + (folder.Path() / "halyard.db").string();
        std::string windowsPath;
        for (char c : database) {
            windowsPath += c == '/' ? std::string("\\\\") : std::string(1, c);
        }
        std::ofstream(settingsFile, std::ios::binary)
            << "{\r\n    \"database_path\": \"" << windowsPath << "\"\r\n}\r\n";
    }

    void TearDown() override {
        if (deck.Running()) {
            RunToEnd(setup, probeExe, {"close"});
            deck.WaitForExit(kPatience);
        }
        deck.Kill();
        UnmapComPort(setup, "com5");
        std::error_code ignored;
        std::filesystem::remove(settingsFile, ignored);
        if (!setup.log.empty()) {
            std::ofstream(setup.log, std::ios::app | std::ios::binary)
                << "---- HalyardDeck.exe\n-- stdout:\n"
                << deck.Stdout() << "-- stderr:\n"
                << deck.Stderr() << "-- end\n";
        }
    }

    // The windows the probe lists: "texts" for the bar's, "dialog" for those of the dialog it
    // has open.
    std::vector<ChildWindow> Children(const std::string& listing) {
        std::vector<ChildWindow> children;
        const Finished run = RunToEnd(setup, probeExe, {listing});
        lastTexts = run.out;
        if (run.code != 0) {
            return children;
        }
        std::istringstream lines(run.out);
        std::string line;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            const auto tab = line.find('\t');
            if (tab == std::string::npos) {
                continue;
            }
            ChildWindow child;
            std::istringstream(line.substr(0, tab)) >> child.left >> child.top >> child.right >>
                child.bottom;
            child.text = line.substr(tab + 1);
            children.push_back(child);
        }
        return children;
    }

    // The leftmost child window showing `text`, once one does.
    std::optional<ChildWindow> WaitForText(const std::string& text,
                                           const std::string& listing = "texts") {
        std::optional<ChildWindow> shown;
        testsupport::WaitUntil(
            [&] {
                for (const ChildWindow& child : Children(listing)) {
                    if (child.text.find(text) != std::string::npos &&
                        (!shown || child.left < shown->left)) {
                        shown = child;
                    }
                }
                return shown.has_value();
            },
            4 * kPatience);
        return shown;
    }

    // Starts the bar, which starts Capstan.exe beside itself; returns once the radio is polled
    // and the Rx readout shows its frequency.
    void StartBar(std::optional<ChildWindow>& rx) {
        radio.Set("FA", "014074000");
        ASSERT_TRUE(deck.Start(setup.wine, {(folder.Path() / "HalyardDeck.exe").string()},
                               setup.environment));
        ASSERT_TRUE(radio.WaitForCommand("FA", 4 * kPatience)) << deck.Stderr();
        rx = WaitForText("14,074,000");
        ASSERT_TRUE(rx.has_value()) << lastTexts << deck.Stderr();
    }

    // The popup menu on show, once there is one.
    std::optional<ChildWindow> WaitForMenu() {
        std::optional<ChildWindow> menu;
        testsupport::WaitUntil(
            [&] {
                const Finished run = RunToEnd(setup, probeExe, {"menu"});
                if (run.code != 0) {
                    return false;
                }
                menu.emplace();
                std::istringstream(run.out) >> menu->left >> menu->top >> menu->right >>
                    menu->bottom;
                return true;
            },
            kPatience);
        return menu;
    }

    // Moves the pointer and waits until wine has it there: what the wheel or a click goes to
    // is looked up by wine from its own idea of the pointer. `probeCommand` is "pointer", or
    // "raise" to make the bar the foreground window as well.
    ::testing::AssertionResult PointAt(int x, int y, const std::string& probeCommand = "pointer") {
        if (!MovePointer(x, y)) {
            return ::testing::AssertionFailure() << "no X display";
        }
        const std::string there = std::to_string(x) + " " + std::to_string(y);
        std::string said;
        if (testsupport::WaitUntil(
                [&] {
                    const Finished run = RunToEnd(setup, probeExe, {probeCommand});
                    said = run.out;
                    return run.code == 0 && run.out.find(there) == 0;
                },
                kPatience)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "probe " << probeCommand << " said: " << said;
    }

    ::testing::AssertionResult ClickAt(int x, int y) {
        auto pointed = PointAt(x, y);
        if (pointed && !ClickLeft()) {
            return ::testing::AssertionFailure() << "no X display";
        }
        return pointed;
    }

    bool ProgramRuns(const std::string& name) {
        return RunToEnd(setup, probeExe, {"running", name}).code == 0;
    }

    WineSetup setup;
    std::string lastTexts;  // what the probe last printed, for failure messages
    std::filesystem::path deckExe;
    std::filesystem::path probeExe;
    std::filesystem::path profile;
    std::filesystem::path settingsFile;
    tools::SimRadio radio;
    testsupport::ScratchFolder folder{"halyard deck wine-"};
    testsupport::WatchedProgram deck;
};

// Quit as a user would: a click on Options, one on Quit, the first row of the native menu, and
// Yes in the question that follows. The bar ends and takes its own server with it.
TEST_F(WineDeckTest, QuitFromTheOptionsMenuEndsTheBarAndItsServer) {
    std::optional<ChildWindow> rx;
    ASSERT_NO_FATAL_FAILURE(StartBar(rx));
    EXPECT_TRUE(ProgramRuns("Capstan.exe"));

    const std::optional<ChildWindow> options = WaitForText("Options");
    ASSERT_TRUE(options.has_value()) << lastTexts;
    ASSERT_TRUE(ClickAt(MiddleX(*options), MiddleY(*options)));
    const std::optional<ChildWindow> menu = WaitForMenu();
    ASSERT_TRUE(menu.has_value());
    // Below the menu's top border, well inside the first row however tall the menu font is.
    ASSERT_TRUE(ClickAt(menu->left + 30, menu->top + kFirstRowMiddle));

    ASSERT_TRUE(WaitForText("Really Exit?", "dialog").has_value()) << lastTexts;
    const std::optional<ChildWindow> yes = WaitForText("Yes", "dialog");
    ASSERT_TRUE(yes.has_value()) << lastTexts;
    ASSERT_TRUE(ClickAt(MiddleX(*yes), MiddleY(*yes)));

    const std::optional<int> code = deck.WaitForExit(kPatience);
    ASSERT_TRUE(code.has_value()) << deck.Stderr();
    EXPECT_EQ(*code, 0);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !ProgramRuns("Capstan.exe"); }, kPatience));
}

// The wheel goes to the window under the pointer, here the readout's native edit control, and
// the bar tunes what lies under the pointer.
TEST_F(WineDeckTest, WheelOverTheRxReadoutTunesVfoA) {
    std::optional<ChildWindow> rx;
    ASSERT_NO_FATAL_FAILURE(StartBar(rx));

    // Older Windows give the wheel to the focused window instead: the bar is made the
    // foreground window so that either way it lands in the bar.
    ASSERT_TRUE(PointAt(MiddleX(*rx), MiddleY(*rx), "raise"));
    radio.ClearReceived();
    ASSERT_TRUE(TurnWheelUp());
    EXPECT_TRUE(radio.WaitForCommand("FA014074100", kPatience));
    EXPECT_TRUE(
        testsupport::WaitUntil([&] { return radio.Value("FA") == "014074100"; }, kPatience));
    EXPECT_TRUE(WaitForText("14,074,100").has_value()) << lastTexts;
    // One notch, one step, though the readout and the panel both listen.
    const std::vector<std::string> received = radio.Received();
    EXPECT_EQ(
        std::count_if(received.begin(), received.end(),
                      [](const std::string& command) { return command.rfind("FA0", 0) == 0; }),
        1);
}

}  // namespace
}  // namespace wine_test
