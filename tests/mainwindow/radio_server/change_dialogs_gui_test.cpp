// Change Radio Server and Change Database in a real bar: the dialogs run for real, the bar
// follows a second real Capstan, and database changes go to real files.
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <future>

#include "configdialog/config_dialog.h"
#include "mainwindow/bar/window_openers.h"
#include "mainwindow/presets/add_preset_dialog.h"
#include "mainwindow/radio_server/change_database_dialog.h"
#include "mainwindow/radio_server/change_server_dialog.h"
#include "mainwindow/radio_server/connect_worker.h"
#include "tests/support/scripted_peer.h"
#include "window_fixture.h"

namespace gui_test {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// Runs Change Radio Server with these entries and presses OK (or Cancel).
void ChangeServerTo(DialogAnswerer& dialogs, MainWindow* window, const wxString& host,
                    const wxString& port, int button = wxID_OK) {
    RunModal<ChangeServerDialog>(
        dialogs,
        [&](ChangeServerDialog& dialog) {
            dialog.hostEntry->SetValue(host);
            dialog.portEntry->SetValue(port);
            Click(dialog.FindWindow(button));
        },
        [&] { window->ShowChangeServerDialog(); });
}

using DialogsOnScreen = WindowTest;

// GTK grows text entries once they are on screen; the dialogs grow with them.
TEST_F(DialogsOnScreen, NothingIsSqueezed) {
    MainWindow* window = OpenBar();
    ChangeServerDialog server(window, window->barFont, "127.1", "4532");
    ChangeDatabaseDialog database(window, window->barFont, {});
    AddPresetDialog preset(window, "USB", {});
    for (wxDialog* dialog : std::initializer_list<wxDialog*>{&server, &database, &preset}) {
        SCOPED_TRACE(dialog->GetTitle());
        dialog->Show();
        EXPECT_TRUE(PumpUntil([&] {
            for (wxWindow* child : dialog->GetChildren()) {
                if (child->IsShown() &&
                    child->GetSize().GetHeight() < child->GetBestSize().GetHeight()) {
                    return false;
                }
            }
            return true;
        }));
        dialog->Hide();
    }
}

using ChangeServer = ConnectedWindowTest;

TEST_F(ChangeServer, TheBarFollowsToASecondServer) {
    // The second server's radio is on 15 m, and the configuration names it as the CAT port
    // from now on: the document sent at the next connection opens it there.
    tools::SimRadio secondRadio;
    secondRadio.Set("FA", "021074000");
    ASSERT_TRUE(secondRadio.Start());
    Sql("UPDATE ports SET port_name = ? WHERE port_type = 'cat'", {secondRadio.PortPath()});
    testsupport::CapstanProcess secondServer;
    ASSERT_TRUE(secondServer.StartListening());

    RunModal<ChangeServerDialog>(
        dialogs,
        [&](ChangeServerDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Change Radio Server");
            EXPECT_EQ(dialog.hostEntry->GetValue(), "127.1");
            EXPECT_EQ(dialog.portEntry->GetValue(), std::to_string(server->Port()));
            dialog.portEntry->SetValue(std::to_string(secondServer.Port()) + "  ");
            Click(dialog.FindWindow(wxID_OK));
        },
        [&] { window->ShowChangeServerDialog(); });

    EXPECT_EQ(Store().GetConfig("radio_com_port", ""), std::to_string(secondServer.Port()));
    EXPECT_EQ(Store().GetConfig("radio_com_host", ""), "127.1");
    EXPECT_EQ(settings().remote_host, "127.1");
    EXPECT_TRUE(PumpUntil([&] { return window->rxReadout->GetValue() == " 21,074,000"; }))
        << window->rxReadout->GetValue();
    EXPECT_TRUE(secondRadio.WaitForCommand("FA", testsupport::kPatience));
    EXPECT_TRUE(dialogs.shown.size() == 1 && dialogs.shown[0].caption == "Change Radio Server");
}

using ChangeServerMidConnect = WindowTest;

// The old server takes its time over the configuration document, so the bar is mid-connect to it
// when the operator points it at another server: it ends on the new one, never polling the old.
TEST_F(ChangeServerMidConnect, TheConnectUnderWayEndsOnTheNewServer) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    testsupport::ScriptedPeer oldServer(
        [released](testsupport::ScriptedPeer& p, const std::string& message) {
            if (message.rfind("CFG", 0) == 0) {
                released.wait_for(testsupport::kPatience);
                p.Send("CFG_OK;");
            } else if (message == "FA") {
                p.Send("FA007074000;");
            }
        });
    StartRadioAndServer();  // the new server, its radio on 14,074,000
    SetServerPort(oldServer.port());
    MainWindow* window = OpenBar();
    ASSERT_TRUE(PumpUntil([&] { return !oldServer.Received().empty(); }));

    ChangeServerTo(dialogs, window, "127.1", std::to_string(server->Port()));
    // The next tick starts the connect to the new server while the old one still holds the link.
    EXPECT_TRUE(PumpUntil([&] { return window->connecting->Running() && oldServer.Connected(); }));
    release.set_value();

    EXPECT_TRUE(PumpUntil([&] { return window->rxReadout->GetValue() == " 14,074,000"; }))
        << window->rxReadout->GetValue();
    EXPECT_TRUE(oldServer.WaitForDisconnect());
    EXPECT_EQ(oldServer.Received().size(), 1u) << oldServer.Received().back();
}

using ChangeServerNotSaved = ConnectedWindowTest;

// The bar connects to the settings file's host on the database's port: when either refuses the
// change, neither changes, the operator is told, and the bar stays on its server. A second
// server listens where the change points, so a half-made change would show.
TEST_F(ChangeServerNotSaved, HostAndPortChangeTogetherOrNotAtAll) {
    testsupport::CapstanProcess secondServer;
    ASSERT_TRUE(secondServer.StartListening());
    const std::string port = std::to_string(server->Port());
    const std::string settingsFile = folder.File(".halyard.json");
    const auto expectUnchanged = [&](const char* fault, const char* fa, const char* shown) {
        SCOPED_TRACE(fault);
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[1].caption, "Change Server");
        EXPECT_EQ(dialogs.shown[1].message,
                  "The new radio server could not be saved; the bar stays with the one it has.");
        EXPECT_TRUE(dialogs.shown[1].style & wxICON_ERROR);
        EXPECT_EQ(Store().GetConfig("radio_com_port", ""), port);
        EXPECT_EQ(Store().GetConfig("radio_com_host", ""), "localhost");
        EXPECT_EQ(settings().remote_host, "127.1");
        // Still polling the first server's radio.
        radio->Set("FA", fa);
        EXPECT_TRUE(Shows(window->rxReadout, shown)) << window->rxReadout->GetValue();
        EXPECT_TRUE(core::RadioLink::Instance().connected);
    };

    // The settings file cannot be replaced (a folder holds its name): the database is put back.
    std::filesystem::create_directory(settingsFile);
    ChangeServerTo(dialogs, window, "127.2", std::to_string(secondServer.Port()));
    expectUnchanged("settings file refused", "007074000", "  7,074,000");
    std::filesystem::remove(settingsFile);

    // The database refuses writes: the settings file is left alone.
    ASSERT_TRUE(settings().Save());
    const std::string settingsBefore = ReadBytes(settingsFile);
    MakeStoreReadOnly();
    dialogs.shown.clear();
    ChangeServerTo(dialogs, window, "127.2", std::to_string(secondServer.Port()));
    expectUnchanged("database refused", "003573000", "  3,573,000");
    EXPECT_EQ(ReadBytes(settingsFile), settingsBefore);
}

using ChangeServerRefused = WindowTest;

TEST_F(ChangeServerRefused, BadPortNoHostOrCancelChangesNothing) {
    MainWindow* window = OpenBar();
    SetServerPort(6000);
    struct Case {
        const char* host;
        const char* port;
        int button;
        bool complains;
    };
    const Case cases[] = {
        {"radio.local", "0", wxID_OK, true},         {"radio.local", "65536", wxID_OK, true},
        {"radio.local", "12a", wxID_OK, true},       {"", "5000", wxID_OK, false},
        {"radio.local", "5000", wxID_CANCEL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.host) + ":" + c.port);
        dialogs.shown.clear();
        ChangeServerTo(dialogs, window, c.host, c.port, c.button);
        ASSERT_EQ(dialogs.shown.size(), c.complains ? 2u : 1u);
        if (c.complains) {
            EXPECT_EQ(dialogs.shown[1].caption, "Change Server");
            EXPECT_EQ(dialogs.shown[1].message, "Invalid port number.");
            EXPECT_TRUE(dialogs.shown[1].style & wxICON_ERROR);
        }
        EXPECT_EQ(Store().GetConfig("radio_com_port", ""), "6000");
        EXPECT_EQ(Store().GetConfig("radio_com_host", ""), "localhost");
        EXPECT_EQ(settings().remote_host, "127.1");
    }
    // The largest port is a port; the next tick shows where the bar now tries to connect.
    ChangeServerTo(dialogs, window, "127.1", "65535");
    EXPECT_EQ(Store().GetConfig("radio_com_port", ""), "65535");
    EXPECT_TRUE(PumpUntil([&] {
        return window->statusText->GetLabelText() == "Not connected to radio_server at 127.1:65535";
    }));
}

// The bar on a database that settings name; a second database file beside it with AM on the
// bar, three configuration entries and the Technician licence class.
class ChangeDatabase : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        other = folder.File("other.sqlite");
        ASSERT_TRUE(Store().Open(other));
        Sql("UPDATE mode SET show = '1' WHERE mode_name = 'AM'");
        Sql("INSERT INTO configuration DEFAULT VALUES");
        Sql("INSERT INTO configuration DEFAULT VALUES");
        Sql("UPDATE configuration SET license = 3, call_sign = 'OTHER'");
        ASSERT_TRUE(Store().Open(dbPath));
        Sql("INSERT INTO configuration DEFAULT VALUES");
        Store().currentEntry = 1;  // chosen at start-up, though entry 2 is newer
        window = OpenBar();
        ASSERT_EQ(Labels(), (std::vector<wxString>{"SSB", "CW", "FT8"}));
        ASSERT_EQ(window->bandPlan.segments.size(), 18u);
    }

    std::vector<wxString> Labels() const {
        std::vector<wxString> labels;
        for (wxButton* button : window->modeButtons) {
            labels.push_back(button->GetLabelText());
        }
        return labels;
    }

    // Runs Change Database, does `act` on it, then presses OK (or Cancel).
    void ChangeDatabaseWith(const std::function<void(ChangeDatabaseDialog&)>& act,
                            int button = wxID_OK) {
        RunModal<ChangeDatabaseDialog>(
            dialogs,
            [&](ChangeDatabaseDialog& dialog) {
                act(dialog);
                Click(dialog.FindWindow(button));
            },
            [&] { window->ShowChangeDatabaseDialog(); });
    }

    void ChangeDatabaseTo(const std::string& path, int button = wxID_OK) {
        ChangeDatabaseWith(
            [&](ChangeDatabaseDialog& dialog) {
                EXPECT_EQ(dialog.pathEntry->GetValue(), dbPath);
                dialog.pathEntry->SetValue(wxString::FromUTF8(path));
            },
            button);
    }

    static std::string Marker() { return Scalar("SELECT call_sign FROM configuration LIMIT 1"); }

    // The bar runs on the other database's rows from now on, its newest entry included, and
    // the configuration dialog that showed the old rows is gone.
    void ExpectTheBarOnTheOtherRows() {
        EXPECT_EQ(ConfigDialog::Current(), nullptr);
        EXPECT_EQ(Marker(), "OTHER");
        EXPECT_EQ(Labels(), (std::vector<wxString>{"AM", "SSB", "CW", "FT8"}));
        EXPECT_EQ(window->bandPlan.segments.size(), 7u);
        EXPECT_EQ(Store().currentEntry, 3);
        EXPECT_EQ(settings().last_config_key, 3);
    }

    std::string other;
    MainWindow* window = nullptr;
};

TEST_F(ChangeDatabase, SwitchRebuildsTheBarFromTheNewDatabase) {
    OpenConfigDialog(window, {});
    ASSERT_NE(ConfigDialog::Current(), nullptr);
    ChangeDatabaseTo(other + " \t");
    ExpectTheBarOnTheOtherRows();
    EXPECT_EQ(settings().database_path, other);
    ASSERT_TRUE(settings().Load());
    EXPECT_EQ(settings().database_path, other);
    EXPECT_EQ(settings().last_config_key, 3);
}

TEST_F(ChangeDatabase, APathThatCannotOpenKeepsTheOldDatabase) {
    const std::string before = ReadBytes(core::UserSettings::FilePath());
    const std::string missing = folder.File("missing/halyard.sqlite");
    ChangeDatabaseTo(missing);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].caption, "Change Database");
    EXPECT_EQ(dialogs.shown[1].message, "Could not open database:\n" + missing);
    EXPECT_TRUE(dialogs.shown[1].style & wxICON_ERROR);
    EXPECT_EQ(Marker(), "");
    EXPECT_EQ(Count("mode"), "18");
    EXPECT_EQ(Store().currentEntry, 1);
    EXPECT_EQ(Labels(), (std::vector<wxString>{"SSB", "CW", "FT8"}));
    EXPECT_EQ(settings().database_path, dbPath);
    EXPECT_EQ(ReadBytes(core::UserSettings::FilePath()), before);
    EXPECT_FALSE(fs::exists(folder.Path() / "missing"));
}

TEST_F(ChangeDatabase, SamePathOrCancelTouchNothing) {
    OpenConfigDialog(window, {});
    ChangeDatabaseTo(dbPath + "  ");
    ChangeDatabaseTo(other, wxID_CANCEL);
    // Neither closed the configuration dialog nor reopened the store (which would have made
    // the newest entry current).
    EXPECT_NE(ConfigDialog::Current(), nullptr);
    EXPECT_EQ(Store().currentEntry, 1);
    EXPECT_EQ(Marker(), "");
    EXPECT_EQ(settings().last_config_key, -1);
}

TEST_F(ChangeDatabase, ImportAsksBeforeItReplacesAFile) {
    ChangeDatabaseDialog dialog(window, window->barFont, {});
    dialog.Show();
    const std::string target = folder.File("copy.sqlite");

    dialog.pathEntry->SetValue("  ");
    dialog.ImportFrom(other);
    dialog.pathEntry->SetValue(wxString::FromUTF8(target));
    WriteBytes(target, "an older file");
    dialogs.AnswerNext({wxID_NO});
    dialog.ImportFrom(other);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].caption, "Import");
    EXPECT_EQ(dialogs.shown[0].message, "Enter a target database path first.");
    EXPECT_TRUE(dialogs.shown[0].style & wxICON_WARNING);
    EXPECT_EQ(dialogs.shown[1].caption, "Import");
    EXPECT_EQ(dialogs.shown[1].message, "'" + target + "' already exists. Overwrite?");
    EXPECT_TRUE(dialogs.shown[1].style & wxICON_QUESTION);
    EXPECT_EQ(ReadBytes(target), "an older file");
    EXPECT_EQ(dialog.statusText->GetLabel(), "");

    dialogs.AnswerNext({wxID_YES});
    dialog.ImportFrom(other);
    EXPECT_EQ(ReadBytes(target), ReadBytes(other));
    EXPECT_EQ(dialog.statusText->GetLabel(), "Import complete!");
    // The bar goes on with its own database until OK.
    EXPECT_EQ(Marker(), "");
    EXPECT_EQ(Store().currentEntry, 1);

    dialogs.AnswerNext({wxID_YES});
    dialog.ImportFrom(folder.File("nowhere.sqlite"));
    ASSERT_EQ(dialogs.shown.size(), 5u);
    EXPECT_EQ(dialogs.shown[4].caption, "Import");
    EXPECT_EQ(dialogs.shown[4].message, "Failed to copy database.");
    EXPECT_TRUE(dialogs.shown[4].style & wxICON_ERROR);
    EXPECT_EQ(ReadBytes(target), ReadBytes(other));

    // The file choosers, cancelled, change nothing.
    dialogs.AnswerNext({wxID_CANCEL, wxID_CANCEL});
    Click(dialog.importButton);
    Click(dialog.browseButton);
    ASSERT_EQ(dialogs.shown.size(), 7u);
    EXPECT_EQ(dialogs.shown[5].caption, "Select Database to Import");
    EXPECT_TRUE(dialogs.shown[5].style & wxFD_FILE_MUST_EXIST);
    EXPECT_EQ(dialogs.shown[6].caption, "Select Database Location");
    EXPECT_FALSE(dialogs.shown[6].style & wxFD_FILE_MUST_EXIST);
    // GTK's open chooser would refuse a new file.
    EXPECT_TRUE(dialogs.shown[6].style & wxFD_SAVE);
    EXPECT_EQ(dialogs.shown[6].message, "SQLite databases (*.db)|*.db|All files (*.*)|*.*");
    EXPECT_EQ(dialog.pathEntry->GetValue(), wxString::FromUTF8(target));
}

// GTK's open chooser takes only files that exist, while the operator may name a database to be
// made. The chooser runs for real: Enter in its name field takes a new name, and an existing
// file without a question of its own (OK and the import ask what they need; a question of the
// chooser's would hold the test until its time-out).
TEST_F(ChangeDatabase, BrowseNamesANewFileOrAnExistingOne) {
    ChangeDatabaseDialog dialog(window, window->barFont, {});
    dialog.Show();
    const std::string fresh = folder.File("fresh.sqlite");
    for (const std::string& path : {fresh, other}) {
        SCOPED_TRACE(path);
        dialog.pathEntry->SetValue(wxString::FromUTF8(path));
        RunModal<wxFileDialog>(
            dialogs,
            [&](wxFileDialog& chooser) {
                ASSERT_TRUE(MovePointerOnto(&chooser));
                wxUIActionSimulator().Char(WXK_RETURN);
            },
            [&] { Click(dialog.browseButton); });
        EXPECT_EQ(dialog.pathEntry->GetValue(), wxString::FromUTF8(path));
    }
    EXPECT_FALSE(fs::exists(fresh));
}

TEST_F(ChangeDatabase, ImportOntoTheDatabaseInUseRebuildsTheBar) {
    OpenConfigDialog(window, {});
    dialogs.shown.clear();
    ChangeDatabaseWith(
        [&](ChangeDatabaseDialog& dialog) {
            dialogs.AnswerNext({wxID_YES});
            dialog.ImportFrom(other);
            EXPECT_EQ(dialog.statusText->GetLabel(), "Import complete!");
        },
        wxID_CANCEL);
    EXPECT_EQ(dialogs.shown.size(), 2u);  // the dialog and the question
    ExpectTheBarOnTheOtherRows();
    EXPECT_EQ(settings().database_path, dbPath);
}

}  // namespace
}  // namespace gui_test
