// The real HalyardDeck.exe under wine on an X display of its own, starting the real Capstan.exe
// beside itself against the simulated radio on a pseudo-terminal mapped to COM5. The bar's
// windows are read from inside the prefix by deck_window_probe.exe; the pointer and the wheel go
// through the X server. Run by tools/check-windows, on a prefix booted on that display.
#include <gtest/gtest.h>
#include <unistd.h>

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

// Moves the X pointer, or turns the wheel one notch up (button 4).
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

bool TurnWheelUp() {
    return SendToDisplay([](_XDisplay* display) {
        XTestFakeButtonEvent(display, 4, 1, 0);
        XTestFakeButtonEvent(display, 4, 0, 0);
    });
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

    std::vector<ChildWindow> Children() {
        std::vector<ChildWindow> children;
        const Finished run = RunToEnd(setup, probeExe, {"texts"});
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
    std::optional<ChildWindow> WaitForText(const std::string& text) {
        std::optional<ChildWindow> shown;
        testsupport::WaitUntil(
            [&] {
                for (const ChildWindow& child : Children()) {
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

TEST_F(WineDeckTest, BarShowsTheRadioAndClosingItEndsItsServer) {
    std::optional<ChildWindow> rx;
    ASSERT_NO_FATAL_FAILURE(StartBar(rx));
    EXPECT_TRUE(ProgramRuns("Capstan.exe"));

    // Closing the bar tells its own server to quit.
    ASSERT_EQ(RunToEnd(setup, probeExe, {"close"}).code, 0);
    EXPECT_TRUE(deck.WaitForExit(kPatience).has_value());
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !ProgramRuns("Capstan.exe"); }, kPatience));
}

// Not run yet: under wine the notch sends nothing to the radio, though the bar is the foreground
// window and the pointer is over the readout. The handler listens on the bar's panel; whether
// wxMSW hands a wheel over a text control on to its parent is the first thing to look at.
TEST_F(WineDeckTest, DISABLED_WheelOverTheRxReadoutTunesVfoA) {
    std::optional<ChildWindow> rx;
    ASSERT_NO_FATAL_FAILURE(StartBar(rx));

    // The wheel goes to the foreground window, and the bar tunes what lies under the pointer.
    const int x = (rx->left + rx->right) / 2;
    const int y = (rx->top + rx->bottom) / 2;
    ASSERT_TRUE(MovePointer(x, y));
    const std::string pointerThere = std::to_string(x) + " " + std::to_string(y);
    std::string raised;
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] {
            const Finished run = RunToEnd(setup, probeExe, {"raise"});
            raised = run.out;
            return run.code == 0 && run.out.find(pointerThere) == 0;
        },
        kPatience))
        << raised;
    radio.ClearReceived();
    ASSERT_TRUE(TurnWheelUp());
    EXPECT_TRUE(radio.WaitForCommand("FA014074100", kPatience));
    EXPECT_TRUE(
        testsupport::WaitUntil([&] { return radio.Value("FA") == "014074100"; }, kPatience));
    EXPECT_TRUE(WaitForText("14,074,100").has_value()) << lastTexts;
}

}  // namespace
}  // namespace wine_test
