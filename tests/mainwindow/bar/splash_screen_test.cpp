// The splash and About window, and the start-up of the program that shows it over the bar.
#include "mainwindow/bar/splash_screen.h"

#include <wx/display.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "mainwindow/bar/startup.h"
#include "window_fixture.h"

namespace gui_test {
namespace {

// A splash already being deleted is skipped, so waits for nullptr end as soon as closing has
// started, not only when the window is gone.
SplashScreen* FindSplash() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* splash = dynamic_cast<SplashScreen*>(window)) {
            if (!splash->IsBeingDeleted()) {
                return splash;
            }
        }
    }
    return nullptr;
}

// The splash's lines top to bottom: texts as they read, rules as "--".
std::vector<wxString> Lines(wxWindow* window) {
    std::vector<wxString> lines;
    for (wxWindow* child : window->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child)) {
            lines.push_back(text->GetLabelText());
        } else if (dynamic_cast<wxStaticLine*>(child)) {
            lines.push_back("--");
        } else {
            // Any other child is searched in turn, so texts and rules nested inside panels join
            // the list in place of that child.
            for (const wxString& line : Lines(child)) {
                lines.push_back(line);
            }
        }
    }
    return lines;
}

// The search is depth-first and returns the first static text it meets, which the tests take as
// the title.
wxStaticText* Title(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child)) {
            return text;
        }
        if (auto* found = Title(child)) {
            return found;
        }
    }
    return nullptr;
}

using Splash = WindowTest;

// With 3000 ms the last line promises closing in 3 s. The configured call sign becomes the second
// line. The 15 s wait at the end leaves room beyond that timer.
TEST_F(Splash, StartUpSplashShowsItsTextsAndClosesByItself) {
    ASSERT_TRUE(Store().SetConfig("call_sign", "DL1ABC"));
    MainWindow* window = OpenBar();
    ShowSplash(window, 3000);
    SplashScreen* splash = FindSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(
        Lines(splash),
        (std::vector<wxString>{"Halyard Deck", "DL1ABC", "--", "Yaesu FTdx10 Control", "--",
                               "Version 2.0.9.0 (Beta)", "--",
                               "This program uses SQLite, which is in the public domain.",
                               L"Click or press any key to dismiss  \u2022  auto-closes in 3 s"}));
    EXPECT_GE(splash->GetSize().GetWidth(), 420);
    EXPECT_EQ(splash->GetParent(), window);
    EXPECT_TRUE(splash->HasFlag(wxSTAY_ON_TOP));
    const wxStaticText* title = Title(splash);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetFont().GetPointSize(), 28);
    EXPECT_EQ(title->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(title->GetForegroundColour(), wxColour(255, 255, 255));

    // Centred in the work area of the bar's display.
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxRect rect = splash->GetRect();
    // Integer halving of the free space centres the splash: a 1920-wide work area and a 420-wide
    // splash put x at area.x + 750.
    EXPECT_EQ(rect.x, area.x + (area.width - rect.width) / 2);
    EXPECT_EQ(rect.y, area.y + (area.height - rect.height) / 2);

    EXPECT_TRUE(PumpUntil([] { return FindSplash() == nullptr; }, 15s));
}

TEST_F(Splash, AboutWindowWithoutCallSignWaitsForAClick) {
    MainWindow* window = OpenBar();
    // Passing 0 ms gives the About form: no timer, and a last line that asks for a click or key.
    ShowSplash(window, 0);
    SplashScreen* splash = FindSplash();
    ASSERT_NE(splash, nullptr);
    const auto lines = Lines(splash);
    ASSERT_GE(lines.size(), 3u);
    // An empty call sign leaves no line at all, so the first rule follows the title directly.
    EXPECT_EQ(lines[1], "--");  // no gap where the call sign would be
    EXPECT_EQ(lines.back(), "Click or press any key to close");

    // Longer than the start-up splash's time: still open.
    PumpFor(3500ms);
    ASSERT_EQ(FindSplash(), splash);

    wxStaticText* title = Title(splash);
    ASSERT_NE(title, nullptr);
    // The simulated mouse is only moved once the title is on screen. The click is only sent after
    // the pointer is seen inside the title, because the move may arrive later.
    ASSERT_TRUE(PumpUntil([&] { return title->IsShownOnScreen(); }));
    wxUIActionSimulator mouse;
    mouse.MouseMove(title->GetScreenRect().GetPosition() + wxPoint(5, 5));
    ASSERT_TRUE(PumpUntil([&] { return title->GetScreenRect().Contains(wxGetMousePosition()); }));
    mouse.MouseClick();
    EXPECT_TRUE(PumpUntil([] { return FindSplash() == nullptr; }));
    // Closing the About window must leave the bar open.
    EXPECT_FALSE(window->IsBeingDeleted());
}

TEST_F(Splash, KeyPressClosesIt) {
    MainWindow* window = OpenBar();
    ShowSplash(window, 0);
    SplashScreen* splash = FindSplash();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return splash->IsShownOnScreen(); }));
    // The key event goes straight to the splash's own handler, so the test does not depend on
    // which window has the keyboard focus.
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_SPACE;
    key.SetEventObject(splash);
    splash->GetEventHandler()->ProcessEvent(key);
    EXPECT_TRUE(PumpUntil([] { return FindSplash() == nullptr; }));
}

// GTK's fonts are larger than the ones the window's 420 pixels were chosen for: the window
// grows to its texts, the last line included, and stays centred. The splash's timer is long
// here, so that it cannot close while it is measured.
TEST_F(Splash, SplashAndAboutWindowShowEveryLineWhole) {
    MainWindow* window = OpenBar();
    const struct {
        const char* name;
        int milliseconds;
        const char* callSign;
    } cases[] = {
        {"start-up splash", 60 * 1000, "DL1ABC"},
        {"About window", 0, ""},
        {"a call sign wider than 420 pixels", 0, "VP2V/DL1ABC/MM EXPEDITION 2027"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Store().SetConfig("call_sign", c.callSign));
        ShowSplash(window, c.milliseconds);
        wxWeakRef<SplashScreen> splash = FindSplash();
        ASSERT_TRUE(splash);
        std::vector<std::string> cut;
        // CutTexts is measured again on every pump until no text is cut. The "not shown"
        // placeholder keeps the loop going while the splash is hidden or the weak reference has
        // gone null.
        PumpUntil([&] {
            cut = splash && splash->IsShownOnScreen() ? CutTexts(splash)
                                                      : std::vector<std::string>{"not shown"};
            return cut.empty();
        });
        EXPECT_EQ(cut, std::vector<std::string>{});
        ASSERT_TRUE(splash);
        const wxRect area = wxDisplay(0u).GetClientArea();
        const wxRect rect = splash->GetRect();
        EXPECT_GE(rect.width, 420);
        EXPECT_EQ(rect.x, area.x + (area.width - rect.width) / 2);
        EXPECT_EQ(rect.y, area.y + (area.height - rect.height) / 2);
        // Each splash is destroyed and its end awaited, so that FindSplash in the next case finds
        // the new one.
        splash->Destroy();
        ASSERT_TRUE(PumpUntil([] { return FindSplash() == nullptr; }));
    }
}

// Start-up reads ~/.halyard.json from the fixture's home folder.
class StartUp : public WindowTest {
protected:
    // The fixture's store is closed so that StartHalyardDeck has to open the database named in the
    // settings itself.
    void SetUp() override {
        WindowTest::SetUp();
        Store().Close();
    }
    void WriteSettings(const std::string& text) {
        // The temporary stream is flushed and closed at the end of the statement, before
        // StartHalyardDeck reads the file.
        std::ofstream(folder.Path() / ".halyard.json") << text;
    }
};

// A missing file must end the start with nullptr, exactly one error box and no top-level window.
TEST_F(StartUp, MissingSettingsFileStopsWithAMessageAndNoWindow) {
    EXPECT_EQ(StartHalyardDeck(), nullptr);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Halyard");
    EXPECT_EQ(dialogs.shown[0].message,
              "Could not read ~/.halyard.json or database_path is missing.\n\nRun the Python "
              "Halyard at least once to create the config file.");
    EXPECT_TRUE(dialogs.shown[0].style & wxICON_ERROR);
    EXPECT_TRUE(wxTopLevelWindows.empty());
}

TEST_F(StartUp, EmptyDatabasePathStopsToo) {
    // "{}" is read, but it has no database_path, so the start stops with the same message.
    WriteSettings("{}");
    EXPECT_EQ(StartHalyardDeck(), nullptr);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].message.StartsWith("Could not read ~/.halyard.json"));
    EXPECT_TRUE(wxTopLevelWindows.empty());
}

// Only a regular file of at most 1 MiB is read: a FIFO in its place held the start before any
// window, a link to /dev/zero filled the memory.
TEST_F(StartUp, SettingsFileOfNoUsableKindStopsWithTheReadMessage) {
    namespace fs = std::filesystem;
    const fs::path file = folder.Path() / ".halyard.json";
    const std::string valid =
        "{\"database_path\": \"" + (folder.Path() / "halyard.sqlite").string() + "\"}";
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_TRUE(testsupport::MakeFifo(file)); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }},
        {"over 1 MiB", [&] { WriteSettings(valid + std::string(1024 * 1024, ' ')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file, FIFO or link from the previous case is removed first, so each case can create
        // its own kind. The dialog list is cleared so that each case counts only its own box.
        fs::remove(file);
        c.make();
        dialogs.shown.clear();
        EXPECT_EQ(StartHalyardDeck(), nullptr);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_TRUE(dialogs.shown[0].message.StartsWith("Could not read ~/.halyard.json"));
        EXPECT_TRUE(wxTopLevelWindows.empty());
    }
}

// A path of any length is laid out in no time: the box shows its first 200 characters.
TEST_F(StartUp, UnopenableDatabaseOfALongPathShowsItCut) {
    // The 300 KiB file name is cut in the message to the path's first 200 bytes plus an ellipsis.
    const std::string path =
        (folder.Path() / "no such folder" / std::string(300 * 1024, 'x')).string();
    WriteSettings("{\"database_path\": \"" + path + "\"}");
    EXPECT_EQ(StartHalyardDeck(), nullptr);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message,
              "Could not open database:\n" + wxString::FromUTF8(path.substr(0, 200)) + L"\u2026");
}

TEST_F(StartUp, UnopenableDatabaseStopsWithItsPath) {
    const std::string path = (folder.Path() / "no such folder" / "halyard.sqlite").string();
    WriteSettings("{\"database_path\": \"" + path + "\"}");
    EXPECT_EQ(StartHalyardDeck(), nullptr);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Halyard");
    // A short path is shown whole, with no ellipsis.
    EXPECT_EQ(dialogs.shown[0].message, "Could not open database:\n" + wxString::FromUTF8(path));
    EXPECT_TRUE(dialogs.shown[0].style & wxICON_ERROR);
    EXPECT_TRUE(wxTopLevelWindows.empty());
}

TEST_F(StartUp, NewDatabaseIsCreatedAndTheBarShownWithItsSplash) {
    const std::string path = (folder.Path() / "new.sqlite").string();
    // A null last_config_key makes the start use entry 1. The database file does not exist yet and
    // must be created by the start.
    WriteSettings("{\"database_path\": \"" + path +
                  "\", \"last_config_key\": null, \"remote_host\": \"127.1\"}");
    bar = StartHalyardDeck();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(Store().currentEntry, 1);
    EXPECT_TRUE(bar->IsShown());
    SplashScreen* splash = FindSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(Lines(splash).back(),
              L"Click or press any key to dismiss  \u2022  auto-closes in 3 s");
}

TEST_F(StartUp, ConfiguredEntryIsUsedEvenWithoutItsRow) {
    const std::string path = (folder.Path() / "new.sqlite").string();
    // Entry 7 is taken from the settings as it is, although the new database holds no row for it.
    WriteSettings("{\"database_path\": \"" + path +
                  "\", \"last_config_key\": 7, \"remote_host\": \"127.1\"}");
    bar = StartHalyardDeck();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Store().currentEntry, 7);
}

}  // namespace
}  // namespace gui_test
