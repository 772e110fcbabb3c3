// The real HalyardDeck.exe under wine on an X display of its own, starting the real Capstan.exe
// beside itself against the simulated radio on a pseudo-terminal mapped to COM5. The bar's
// windows are read from inside the prefix by deck_window_probe.exe; the pointer, its clicks and
// the wheel go through the X server. Run by tools/check-windows, on a prefix booted on that
// display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mainwindow/menus/options_menu_table.h"
#include "tests/support/changed_lines.h"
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
int XTestFakeKeyEvent(_XDisplay* display, unsigned int keycode, int isPress, unsigned long delay);
unsigned char XKeysymToKeycode(_XDisplay* display, unsigned long keysym);
unsigned long XDefaultRootWindow(_XDisplay* display);
int XQueryPointer(_XDisplay* display, unsigned long window, unsigned long* root,
                  unsigned long* child, int* rootX, int* rootY, int* windowX, int* windowY,
                  unsigned int* buttons);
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

// Where the X server has the pointer, which is what the user sees.
std::optional<std::pair<int, int>> XPointer() {
    std::optional<std::pair<int, int>> at;
    SendToDisplay([&](_XDisplay* display) {
        unsigned long root = 0, child = 0;
        int x = 0, y = 0, windowX = 0, windowY = 0;
        unsigned int buttons = 0;
        if (XQueryPointer(display, XDefaultRootWindow(display), &root, &child, &x, &y, &windowX,
                          &windowY, &buttons) != 0) {
            at.emplace(x, y);
        }
    });
    return at;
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

// Presses and releases each key in turn, given by its X keysym.
bool PressKeys(const std::vector<unsigned long>& keysyms) {
    return SendToDisplay([&](_XDisplay* display) {
        for (unsigned long keysym : keysyms) {
            const unsigned int keycode = XKeysymToKeycode(display, keysym);
            XTestFakeKeyEvent(display, keycode, 1, 0);
            XTestFakeKeyEvent(display, keycode, 0, 0);
        }
    });
}

constexpr unsigned long kDownKey = 0xff54;    // XK_Down
constexpr unsigned long kReturnKey = 0xff0d;  // XK_Return

bool TurnWheelUp() {
    return PressButton(4);
}

bool ClickLeft() {
    return PressButton(1);
}

// Past a popup menu's border and margin, half-way down a row of the menu font.
constexpr int kFirstRowMiddle = 12;

// A top-level window of the bar's process as the probe prints it.
struct TopWindow {
    int left = 0, top = 0, right = 0, bottom = 0;
    std::string handle;
    std::string className;
};

// A slider as the probe prints it: its place on the screen, its position in its range, and
// where it draws its thumb along its channel, in its own coordinates.
struct Slider {
    int left = 0, top = 0, right = 0, bottom = 0;
    int position = 0, minimum = 0, maximum = 0;
    int thumbLeft = 0, thumbRight = 0;
    int channelLeft = 0, channelRight = 0;
};

constexpr unsigned long kDigitKeys = 0x30;  // XK_0; XK_1 to XK_9 follow it

// The window class of Windows' dialogs, which the toolkit's dialogs are made as.
constexpr std::string_view kDialogClass = "#32770";

template <typename Window>
int MiddleX(const Window& window) {
    return (window.left + window.right) / 2;
}

template <typename Window>
int MiddleY(const Window& window) {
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

    // The lines the probe printed for `args`, without their CRs; none when it failed.
    std::vector<std::string> ProbeLines(const std::vector<std::string>& args) {
        std::vector<std::string> lines;
        const Finished run = RunToEnd(setup, probeExe, args);
        lastTexts = run.out;
        if (run.code != 0) {
            return lines;
        }
        std::istringstream text(run.out);
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines.push_back(line);
        }
        return lines;
    }

    // The windows the probe lists: "texts" for the bar's, "dialog" for those of the dialog it
    // has open, "children" for those of the top-level window `handle`.
    std::vector<ChildWindow> Children(const std::string& listing, const std::string& handle = "") {
        std::vector<ChildWindow> children;
        std::vector<std::string> args{listing};
        if (!handle.empty()) {
            args.push_back(handle);
        }
        for (const std::string& line : ProbeLines(args)) {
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
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(deck.Start(setup.wine, {(folder.Path() / "HalyardDeck.exe").string()},
                               setup.environment));
        ASSERT_TRUE(radio.WaitForCommand("FA", 4 * kPatience)) << deck.Stderr();
        rx = WaitForText("14,074,000");
        ASSERT_TRUE(rx.has_value()) << lastTexts << deck.Stderr();
        // For the record, not a bound: how long wine takes from the start to the first frequency.
        const std::chrono::duration<double> shown = std::chrono::steady_clock::now() - started;
        std::cout << "deck wine test: the bar showed the radio " << shown.count()
                  << " s after it was started\n";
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

    // Opens the Options menu with a click and picks the row of `action` by keyboard, as the
    // native menu takes it; returns the top-level window of class `className` (the toolkit's
    // own for a popup, a dialog's for a dialog) that appears then. `from`: where the pointer
    // was when the menu opened.
    std::optional<TopWindow> OpenFromOptionsMenu(mainwindow::OptionsAction action,
                                                 std::pair<int, int>& from,
                                                 std::string_view className = "wxWindow") {
        const std::optional<ChildWindow> options = WaitForText("Options");
        if (!options) {
            return std::nullopt;
        }
        // The keys go to the foreground window's thread, which runs the menu.
        from = {MiddleX(*options), MiddleY(*options)};
        if (!PointAt(from.first, from.second, "raise")) {
            return std::nullopt;
        }
        std::vector<std::string> before;
        for (const TopWindow& window : TopWindows()) {
            before.push_back(window.handle);
        }
        if (before.empty() || !ClickLeft() || !WaitForMenu()) {
            return std::nullopt;
        }
        // The first Down marks the first row; separators are passed over.
        std::vector<unsigned long> keys;
        for (const auto& row : mainwindow::kOptionsMenu) {
            if (row.kind != mainwindow::ItemKind::Separator) {
                keys.push_back(kDownKey);
            }
            if (row.action == action) {
                break;
            }
        }
        keys.push_back(kReturnKey);
        if (!PressKeys(keys)) {
            return std::nullopt;
        }
        std::optional<TopWindow> opened;
        testsupport::WaitUntil(
            [&] {
                for (const TopWindow& window : TopWindows()) {
                    if (std::find(before.begin(), before.end(), window.handle) == before.end() &&
                        window.className.rfind(className, 0) == 0) {
                        opened = window;
                        return true;
                    }
                }
                return false;
            },
            4 * kPatience);
        return opened;
    }

    // The visible top-level windows of the bar's process.
    std::vector<TopWindow> TopWindows() {
        std::vector<TopWindow> windows;
        for (const std::string& line : ProbeLines({"windows"})) {
            std::istringstream fields(line);
            TopWindow window;
            fields >> window.left >> window.top >> window.right >> window.bottom;
            fields.ignore(1);
            std::getline(fields, window.handle, '\t');
            std::getline(fields, window.className);
            if (window.handle.empty()) {
                continue;
            }
            windows.push_back(window);
        }
        return windows;
    }

    // The sliders of the top-level window `handle`, top to bottom.
    std::vector<Slider> Sliders(const std::string& handle) {
        std::vector<Slider> sliders;
        for (const std::string& line : ProbeLines({"sliders", handle})) {
            Slider slider;
            std::istringstream fields(line);
            if (fields >> slider.left >> slider.top >> slider.right >> slider.bottom >>
                slider.position >> slider.minimum >> slider.maximum >> slider.thumbLeft >>
                slider.thumbRight >> slider.channelLeft >> slider.channelRight) {
                sliders.push_back(slider);
            }
        }
        std::sort(sliders.begin(), sliders.end(),
                  [](const Slider& a, const Slider& b) { return a.top < b.top; });
        return sliders;
    }

    bool IsOnShow(const std::string& handle) {
        const std::vector<TopWindow> windows = TopWindows();
        return std::any_of(windows.begin(), windows.end(),
                           [&](const TopWindow& window) { return window.handle == handle; });
    }

    // The pointer's position as wine has it.
    std::optional<std::pair<int, int>> Pointer() {
        const Finished run = RunToEnd(setup, probeExe, {"pointer"});
        if (run.code != 0) {
            return std::nullopt;
        }
        std::pair<int, int> at{};
        if (!(std::istringstream(run.out) >> at.first >> at.second)) {
            return std::nullopt;
        }
        return at;
    }

    // The sizes of the top-level window `handle` and of every window inside it, as the probe's
    // "sizes" prints them; none when it failed.
    std::vector<std::string> Sizes(const std::string& handle) {
        return ProbeLines({"sizes", handle});
    }

    // Shows each page of the notebook in the dialog `handle` in turn, as a click on its tab
    // does; a dialog busy reading the radio takes the next page once it is done.
    void ShowEveryPage(const std::string& handle, int pages) {
        for (int page = 0; page < pages; ++page) {
            ASSERT_TRUE(testsupport::WaitUntil(
                [&] {
                    return RunToEnd(setup, probeExe, {"tab", handle, std::to_string(page)}).code ==
                           0;
                },
                kPatience))
                << "page " << page;
        }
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

// A slider popup opened from the Options menu by keyboard, as the native menu takes it: it opens
// where the pointer was, kept inside the screen, and takes the pointer to its centre.
TEST_F(WineDeckTest, ClarifierPopupTakesThePointerToItsCentre) {
    std::optional<ChildWindow> rx;
    ASSERT_NO_FATAL_FAILURE(StartBar(rx));
    std::pair<int, int> from;
    const std::optional<TopWindow> popup =
        OpenFromOptionsMenu(mainwindow::OptionsAction::Clarifier, from);
    ASSERT_TRUE(popup.has_value()) << lastTexts;
    const int fromX = from.first;
    const int fromY = from.second;

    // The Clarifier's own, with split off.
    const auto shows = [&](const std::string& text) {
        const std::vector<ChildWindow> children = Children("children", popup->handle);
        return std::any_of(children.begin(), children.end(),
                           [&](const ChildWindow& child) { return child.text == text; });
    };
    EXPECT_TRUE(shows("Set Offset to 0")) << lastTexts;

    // Centred on the pointer, the popup would leave it where it was: the bar sits in the
    // screen's top left corner, so the popup is pushed inside the screen and the pointer moves.
    const int centreX = MiddleX(*popup);
    const int centreY = MiddleY(*popup);
    EXPECT_NE(std::make_pair(fromX, fromY), std::make_pair(centreX, centreY));
    // Both as wine has it and on the X server.
    const auto near = [&](const std::optional<std::pair<int, int>>& at) {
        return at && std::abs(at->first - centreX) <= 1 && std::abs(at->second - centreY) <= 1;
    };
    const auto text = [](const std::optional<std::pair<int, int>>& at) {
        return at ? std::to_string(at->first) + " " + std::to_string(at->second)
                  : std::string("unknown");
    };
    std::optional<std::pair<int, int>> pointer;
    EXPECT_TRUE(testsupport::WaitUntil([&] { return near(pointer = Pointer()); }, kPatience))
        << "centre " << centreX << " " << centreY << ", pointer " << text(pointer);
    pointer = XPointer();
    EXPECT_TRUE(near(pointer)) << "centre " << centreX << " " << centreY << ", X pointer "
                               << text(pointer);
}

// The Shift and the Clarifier sliders reach below zero and open at 0, which is the middle of
// their track; the Width slider opens at the radio's width. Each thumb is drawn where the
// slider's position puts it, not where the control's own default range would have.
TEST_F(WineDeckTest, SliderPopupsDrawEachThumbAtItsValue) {
    std::optional<ChildWindow> rx;
    ASSERT_NO_FATAL_FAILURE(StartBar(rx));
    struct Case {
        mainwindow::OptionsAction action;
        std::vector<int> positions;  // top to bottom, as the simulated radio starts
    };
    const Case cases[] = {
        {mainwindow::OptionsAction::ShiftWidth, {0, 13}},
        {mainwindow::OptionsAction::Clarifier, {0}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(static_cast<int>(each.action));
        std::pair<int, int> from;
        const std::optional<TopWindow> popup = OpenFromOptionsMenu(each.action, from);
        ASSERT_TRUE(popup.has_value()) << lastTexts;
        std::vector<Slider> sliders;
        ASSERT_TRUE(testsupport::WaitUntil(
            [&] {
                sliders = Sliders(popup->handle);
                return sliders.size() == each.positions.size();
            },
            kPatience))
            << lastTexts;
        for (std::size_t index = 0; index < sliders.size(); ++index) {
            const Slider& slider = sliders[index];
            EXPECT_EQ(slider.position, each.positions[index]) << "slider " << index;
            const int thumbWidth = slider.thumbRight - slider.thumbLeft;
            const int travel = slider.channelRight - slider.channelLeft - thumbWidth;
            const int range = slider.maximum - slider.minimum;
            ASSERT_GT(range, 0);
            const int expectedLeft =
                slider.channelLeft + travel * (slider.position - slider.minimum) / range;
            EXPECT_NEAR(slider.thumbLeft, expectedLeft, 2)
                << "slider " << index << " at " << slider.position << " of " << slider.minimum
                << ".." << slider.maximum << ", channel " << slider.channelLeft << ".."
                << slider.channelRight << ", thumb " << slider.thumbLeft << ".."
                << slider.thumbRight;
        }
        // Below the popup: its leave rule closes it, and the Options button is free again.
        ASSERT_TRUE(MovePointer(MiddleX(*popup), popup->bottom + 40));
        ASSERT_TRUE(testsupport::WaitUntil([&] { return !IsOnShow(popup->handle); }, kPatience));
    }
}

// Set Frequency from the Options menu: digits typed over VFO A's selected text, and OK clicked
// with the pointer, set VFO A on the radio, and VFO B as the dialog showed it.
TEST_F(WineDeckTest, SetFrequencyOkSetsTheRadio) {
    std::optional<ChildWindow> rx;
    ASSERT_NO_FATAL_FAILURE(StartBar(rx));
    const std::string vfoB = radio.Value("FB");
    std::pair<int, int> from;
    const std::optional<TopWindow> dialog =
        OpenFromOptionsMenu(mainwindow::OptionsAction::Frequency, from, kDialogClass);
    ASSERT_TRUE(dialog.has_value()) << lastTexts;
    const auto find = [&](const std::string& text) {
        std::optional<ChildWindow> found;
        testsupport::WaitUntil(
            [&] {
                for (const ChildWindow& child : Children("children", dialog->handle)) {
                    if (child.text == text) {
                        found = child;
                    }
                }
                return found.has_value();
            },
            kPatience);
        return found;
    };
    ASSERT_TRUE(find("14,074,000").has_value()) << lastTexts;

    std::vector<unsigned long> keys;
    for (char digit : std::string("7030000")) {
        keys.push_back(kDigitKeys + static_cast<unsigned long>(digit - '0'));
    }
    ASSERT_TRUE(PressKeys(keys));
    ASSERT_TRUE(find("7,030,000").has_value()) << lastTexts;
    const std::optional<ChildWindow> ok = find("OK");
    ASSERT_TRUE(ok.has_value()) << lastTexts;

    radio.ClearReceived();
    ASSERT_TRUE(ClickAt(MiddleX(*ok), MiddleY(*ok)));
    EXPECT_TRUE(radio.WaitForCommand("FA007030000", kPatience));
    EXPECT_TRUE(radio.WaitForCommand("FB" + vfoB, kPatience));
    EXPECT_EQ(radio.Value("FA"), "007030000");
    EXPECT_TRUE(WaitForText("7,030,000").has_value()) << lastTexts;
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !IsOnShow(dialog->handle); }, kPatience));
}

// The Configuration dialog opened from the Options menu, its six pages shown round after round:
// each page is measured again as it shows, and measures what it did before, so no report list,
// and with them the dialog, grows with each visit.
TEST_F(WineDeckTest, ConfigurationPagesShownAgainKeepTheirSizes) {
    std::optional<ChildWindow> rx;
    ASSERT_NO_FATAL_FAILURE(StartBar(rx));
    std::pair<int, int> from;
    const std::optional<TopWindow> dialog =
        OpenFromOptionsMenu(mainwindow::OptionsAction::Configuration, from, kDialogClass);
    ASSERT_TRUE(dialog.has_value()) << lastTexts;
    constexpr int kPages = 6;
    ASSERT_NO_FATAL_FAILURE(ShowEveryPage(dialog->handle, kPages));
    ASSERT_NO_FATAL_FAILURE(ShowEveryPage(dialog->handle, kPages));
    // Measured once the last page has been: two listings in a row alike.
    std::vector<std::string> second = Sizes(dialog->handle);
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] {
            std::vector<std::string> again = Sizes(dialog->handle);
            const bool alike = !again.empty() && again == second;
            second = std::move(again);
            return alike;
        },
        kPatience))
        << lastTexts;
    ASSERT_NO_FATAL_FAILURE(ShowEveryPage(dialog->handle, kPages));
    std::vector<std::string> third;
    EXPECT_TRUE(testsupport::WaitUntil([&] { return (third = Sizes(dialog->handle)) == second; },
                                       kPatience))
        << ::testing::PrintToString(testsupport::ChangedLines(second, third));
}

}  // namespace
}  // namespace wine_test
