// The bar as a real window under Xvfb: its controls, the refresh tick's link states, the
// readouts following the simulated radio through a real Capstan, and wheel tuning.
#include <wx/button.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "mainwindow/radio_server/config_document.h"
#include "mainwindow/radio_server/connect_worker.h"
#include "mainwindow/radio_server/server_config_json.h"
#include "mainwindow/radio_server/server_control.h"
#include "platform/process.h"
#include "tests/support/free_port.h"
#include "tests/support/scripted_peer.h"
#include "window_fixture.h"

namespace gui_test {
namespace {

using testsupport::ScriptedPeer;

const wxColour kRed(255, 0, 0);
const wxColour kYellow(255, 255, 0);

wxString Label(wxWindow* window) {
    if (auto* text = dynamic_cast<wxTextCtrl*>(window)) {
        return "[" + wxString::Format("%d", text->GetMinSize().GetWidth()) + "]";
    }
    return window->GetLabel();
}

// What the bar's sizer holds, left to right: labels, "[width]" for readouts, "|" for the gap.
std::vector<wxString> BarItems(MainWindow* bar) {
    std::vector<wxString> items;
    for (wxSizerItem* item : bar->barSizer->GetChildren()) {
        items.push_back(item->IsSpacer() ? wxString("|") : Label(item->GetWindow()));
    }
    return items;
}

int TextWidth(MainWindow* bar, const wxString& text) {
    int width = 0;
    bar->barPanel->GetTextExtent(text, &width, nullptr, nullptr, nullptr, &bar->barFont);
    return width;
}

// Waits, with the window live, for the status line of a connected but silent radio.
bool ShowsNotResponding(MainWindow* window, std::chrono::milliseconds timeout) {
    return PumpUntil(
        [&] {
            return window->statusText->GetLabelText() ==
                   "Radio not responding - check power and CAT connection";
        },
        timeout);
}

using BarLayout = WindowTest;

TEST_F(BarLayout, ControlsInOrderWithTheirSizes) {
    MainWindow* window = OpenBar();
    const wxString readout3 = wxString::Format("[%d]", TextWidth(window, "000") + 14);
    const wxString readout11 = wxString::Format("[%d]", TextWidth(window, "00000000000") + 14);
    const std::vector<wxString> expected{
        "Options", "Power",    "DNR",     "NB",      "SSB",     "CW",       "FT8",     "|",
        "ZIN",     " TXW ",    " Tune ",  "  Pwr:",  readout3,  " Rx (A):", L"\u25C0", readout11,
        L"\u25B6", " Tx (A):", L"\u25C0", readout11, L"\u25B6", " "};
    EXPECT_EQ(BarItems(window), expected);
    EXPECT_EQ(window->modeInsertIndex, 4);

    EXPECT_EQ(window->optionsButton->GetMinSize(), wxSize(88, 28));
    EXPECT_EQ(window->powerButton->GetMinSize(), wxSize(64, 28));
    EXPECT_EQ(window->dnrButton->GetMinSize(), wxSize(56, 28));
    EXPECT_EQ(window->nbButton->GetMinSize(), wxSize(56, 28));
    for (wxButton* mode : window->modeButtons) {
        EXPECT_EQ(mode->GetMinSize(),
                  wxSize(std::max(TextWidth(window, mode->GetLabel()) + 20, 56), 28));
    }
    EXPECT_EQ(window->rxDownButton->GetMaxSize(), wxSize(24, 28));
    EXPECT_EQ(window->txUpButton->GetMinSize(), wxSize(24, 28));
    EXPECT_EQ(window->rxReadout->GetMinSize().GetHeight(), 28);
    EXPECT_TRUE(window->rxReadout->HasFlag(wxTE_READONLY));
    EXPECT_FALSE(window->zinButton->IsShown());
    EXPECT_FALSE(window->txwButton->IsShown());
    EXPECT_TRUE(window->tuneButton->IsShown());
    EXPECT_EQ(window->barFont.GetFaceName(), "Arial");
    EXPECT_EQ(window->barFont.GetPointSize(), 12);
    EXPECT_EQ(window->barPanel->GetBackgroundColour(), wxColour(211, 211, 211));
    EXPECT_EQ(window->statusPanel->GetBackgroundColour(), wxColour(204, 34, 0));

    EXPECT_TRUE(window->HasFlag(wxSTAY_ON_TOP));
    EXPECT_TRUE(window->HasFlag(wxFRAME_NO_TASKBAR));
    EXPECT_EQ(window->GetTitle(), "Halyard");
}

TEST_F(BarLayout, SpansTheTopOfItsMonitor) {
    settings().monitor_index = 4;  // one display here: 4 modulo 1
    MainWindow* window = OpenBar();
    EXPECT_EQ(window->monitorIndex, 0);
    const wxRect area = wxDisplay(0u).GetClientArea();
    EXPECT_TRUE(PumpUntil([&] {
        return window->GetPosition() == area.GetTopLeft() &&
               window->GetSize().GetWidth() == area.GetWidth();
    })) << window->GetPosition().x
        << "," << window->GetPosition().y << " " << window->GetSize().GetWidth();
}

TEST_F(BarLayout, ModeButtonsFollowTheModeTable) {
    ASSERT_TRUE(Store().Execute("UPDATE mode SET show = '0'"));
    ASSERT_TRUE(
        Store().Execute("UPDATE mode SET show = '1' WHERE mode_name IN ('DATA-FM-N', 'AM', 'FM')"));
    MainWindow* window = OpenBar();
    std::vector<wxString> labels;
    for (wxButton* button : window->modeButtons) {
        labels.push_back(button->GetLabel());
    }
    // In `number` order; short names still get 56 pixels, long ones their width plus 20.
    EXPECT_EQ(labels, (std::vector<wxString>{"FM", "AM", "DATA-FM-N"}));
    EXPECT_EQ(window->modeButtons[0]->GetMinSize().GetWidth(), 56);
    EXPECT_EQ(window->modeButtons[2]->GetMinSize().GetWidth(), TextWidth(window, "DATA-FM-N") + 20);
    EXPECT_GT(TextWidth(window, "DATA-FM-N") + 20, 56);
}

TEST_F(BarLayout, NoVisibleModesLeaveTheGapAfterNb) {
    ASSERT_TRUE(Store().Execute("UPDATE mode SET show = '0'"));
    MainWindow* window = OpenBar();
    const auto items = BarItems(window);
    ASSERT_GT(items.size(), 5u);
    EXPECT_EQ(items[3], "NB");
    EXPECT_EQ(items[4], "|");
    EXPECT_TRUE(window->modeButtons.empty());
}

using LinkDown = WindowTest;

TEST_F(LinkDown, StatusNamesTheServerAndReadoutsShowNothing) {
    const int port = testsupport::FreePort();  // nothing listens there
    SetServerPort(port);
    MainWindow* window = OpenBar();
    const wxString expected = wxString::Format("Not connected to radio_server at 127.1:%d", port);
    ASSERT_TRUE(PumpUntil([&] { return window->statusText->GetLabelText() == expected; }));
    EXPECT_TRUE(window->statusPanel->IsShown());
    EXPECT_TRUE(window->notConnectedShown);
    EXPECT_EQ(window->rxReadout->GetValue(), "---");
    EXPECT_EQ(window->txReadout->GetValue(), "---");
    EXPECT_EQ(window->pwrReadout->GetValue(), "--");
    // The first tick already asked for a connection.
    EXPECT_LT(window->reconnectTicks, 25);
    EXPECT_GT(window->statusPanel->GetSize().GetHeight(), 0);

    // A hand-chosen host replaces the text at once.
    settings().remote_host = "shack-pc.invalid";
    const wxString renamed =
        wxString::Format("Not connected to radio_server at shack-pc.invalid:%d", port);
    EXPECT_TRUE(PumpUntil([&] { return window->statusText->GetLabelText() == renamed; }));
}

TEST_F(LinkDown, PortIsShownAsStoredAndDialledAsItsLeadingNumber) {
    // A server that hangs up on the configuration document, so the link stays down.
    testsupport::ScriptedPeer peer(
        [](testsupport::ScriptedPeer& p, const std::string&) { p.CloseConnection(); });
    const std::string stored = std::to_string(peer.port()) + "abc";
    ASSERT_TRUE(Store().SetConfig("radio_com_port", stored));
    ASSERT_EQ(Store().GetConfig("radio_com_port", ""), stored);
    MainWindow* window = OpenBar();
    EXPECT_TRUE(PumpUntil([&] {
        return window->statusText->GetLabelText() ==
               wxString::FromUTF8("Not connected to radio_server at 127.1:" + stored);
    }));
    EXPECT_TRUE(PumpUntil([&] { return !peer.Received().empty(); })) << "nothing dialled it";
}

// A database written on Windows holds its texts in the code page: the server's address shows as
// every stored text does, in the status line and in the remote server's message.
TEST_F(LinkDown, CodePageTextsOfTheAddressShow) {
    const int port = testsupport::FreePort();  // nothing listens there
    SqlFromAnotherProgram("UPDATE configuration SET radio_com_port = ?, radio_com_host = ?",
                          {std::to_string(port) + "\xB0", "shack\xE9.invalid"});
    MainWindow* window = OpenBar();
    const wxString portShown = wxString::Format(L"%d\u00B0", port);
    EXPECT_TRUE(PumpUntil([&] {
        return window->statusText->GetLabelText() ==
               "Not connected to radio_server at 127.1:" + portShown;
    })) << window->statusText->GetLabelText();

    settings().remote_host.clear();
    const wxString host = L"shack\u00E9.invalid";
    EXPECT_TRUE(PumpUntil([&] {
        return window->statusText->GetLabelText() ==
               "Not connected to radio_server at " + host + ":" + portShown;
    })) << window->statusText->GetLabelText();
    window->OnStartServerMenu();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].message.Contains("(" + host + ")")) << dialogs.shown[0].message;
}

TEST_F(LinkDown, PortInExponentFormIsShownAsStored) {
    // Too large for the column's integers: SQLite keeps it as the real 1.0e+20, which dials
    // the default port.
    ASSERT_TRUE(Store().SetConfig("radio_com_port", "99999999999999999999"));
    ASSERT_EQ(Store().GetConfig("radio_com_port", ""), "1.0e+20");
    MainWindow* window = OpenBar();
    EXPECT_TRUE(PumpUntil([&] {
        return window->statusText->GetLabelText() ==
               "Not connected to radio_server at 127.1:1.0e+20";
    }));
}

TEST_F(LinkDown, RetriesWhileTheServerDropsEveryConnection) {
    // A server that hangs up on the configuration document: each attempt is one "CFG".
    testsupport::ScriptedPeer peer(
        [](testsupport::ScriptedPeer& p, const std::string&) { p.CloseConnection(); });
    SetServerPort(peer.port());
    MainWindow* window = OpenBar();
    const auto attempts = [&] {
        const auto messages = peer.Received();
        return std::count_if(messages.begin(), messages.end(),
                             [](const std::string& m) { return m.rfind("CFG", 0) == 0; });
    };
    ASSERT_TRUE(PumpUntil([&] { return attempts() >= 1; }));
    EXPECT_TRUE(PumpUntil([&] { return attempts() >= 2; }, 20s));
    EXPECT_TRUE(window->statusPanel->IsShown());
}

TEST_F(LinkDown, ClosingWaitsForAConnectInProgress) {
    // The server takes its time over the configuration document.
    testsupport::ScriptedPeer peer([](testsupport::ScriptedPeer& p, const std::string& m) {
        if (m.rfind("CFG", 0) == 0) {
            std::this_thread::sleep_for(1s);
            p.Send("CFG_OK;");
        }
    });
    SetServerPort(peer.port());
    MainWindow* window = OpenBar();
    ASSERT_TRUE(PumpUntil([&] { return !peer.Received().empty(); }));
    ASSERT_TRUE(window->connecting->Running());
    CloseBar();
    // The close returned only after the worker was done with the link: it got the answer and
    // started polling.
    EXPECT_TRUE(core::RadioLink::Instance().connected);
    EXPECT_TRUE(peer.WaitFor([](const auto& messages) {
        return std::find(messages.begin(), messages.end(), "FA") != messages.end();
    }));
    EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }));
}

using Connected = ConnectedWindowTest;

TEST_F(Connected, ReadoutsFollowTheRadio) {
    EXPECT_FALSE(window->statusPanel->IsShown());
    EXPECT_TRUE(Shows(window->txReadout, " 14,074,000"));
    EXPECT_TRUE(Shows(window->pwrReadout, "100"));
    EXPECT_EQ(window->rxLabel->GetLabel(), " Rx (A):");
    EXPECT_EQ(window->txLabel->GetLabel(), " Tx (A):");
    EXPECT_EQ(window->bandIndex, 5);  // 20M

    radio->Set("FA", "007074000");
    EXPECT_TRUE(Shows(window->rxReadout, "  7,074,000"));
    EXPECT_TRUE(PumpUntil([&] { return window->bandIndex == 3; }));  // 40M

    radio->Set("VS", "1");  // VFO B selected
    EXPECT_TRUE(PumpUntil([&] { return window->rxLabel->GetLabel() == " Rx (B):"; }));
    EXPECT_EQ(window->txLabel->GetLabel(), " Tx (B):");
    EXPECT_TRUE(Shows(window->rxReadout, "  7,074,000"));  // FB is 7,074,000 too
    radio->Set("FB", "003573000");
    EXPECT_TRUE(Shows(window->rxReadout, "  3,573,000"));
    EXPECT_TRUE(Shows(window->txReadout, "  3,573,000"));
}

TEST_F(Connected, SplitShowsTxwAndTurnsTheRxReadoutYellow) {
    EXPECT_NE(window->rxReadout->GetBackgroundColour(), kYellow);
    radio->Set("ST", "1");
    ASSERT_TRUE(PumpUntil([&] { return window->txwButton->IsShown(); }));
    EXPECT_EQ(window->rxReadout->GetBackgroundColour(), kYellow);
    EXPECT_EQ(window->txLabel->GetLabel(), " Tx (B):");
    EXPECT_TRUE(Shows(window->txReadout, "  7,074,000"));  // VFO B transmits
    EXPECT_TRUE(Shows(window->rxReadout, " 14,074,000"));

    radio->Set("ST", "0");
    ASSERT_TRUE(PumpUntil([&] { return !window->txwButton->IsShown(); }));
    EXPECT_NE(window->rxReadout->GetBackgroundColour(), kYellow);
    EXPECT_EQ(window->txLabel->GetLabel(), " Tx (A):");
}

TEST_F(Connected, CwModeShowsZin) {
    radio->Set("MD0", "7");
    ASSERT_TRUE(PumpUntil([&] { return window->zinButton->IsShown(); }));
    EXPECT_GT(window->zinButton->GetSize().GetWidth(), 0);
    radio->Set("MD0", "2");
    ASSERT_TRUE(PumpUntil([&] { return !window->zinButton->IsShown(); }));
    radio->Set("MD0", "3");
    EXPECT_TRUE(PumpUntil([&] { return window->zinButton->IsShown(); }));
}

TEST_F(Connected, TransmittingTurnsThePowerReadoutRed) {
    EXPECT_NE(window->pwrReadout->GetBackgroundColour(), kRed);
    radio->Set("TX", "2");
    ASSERT_TRUE(PumpUntil([&] { return window->pwrReadout->GetBackgroundColour() == kRed; }));
    const auto& state = core::RadioLink::Instance().State();
    EXPECT_EQ(state.txState, 2);
    // While transmitting the readout shows the output watts the server measures.
    EXPECT_TRUE(PumpUntil([&] {
        return window->pwrReadout->GetValue() == wxString::Format("%d", state.outputWatts.load());
    }));
    radio->Set("TX", "0");
    EXPECT_TRUE(PumpUntil([&] { return window->pwrReadout->GetBackgroundColour() != kRed; }));
    EXPECT_TRUE(Shows(window->pwrReadout, "100"));
}

TEST_F(Connected, OutOfPrivilegeTurnsTheTxReadoutRed) {
    // The default plan is the Extra class: DATA-U at 14.074 MHz is allowed, USB is not.
    radio->Set("MD0", "C");
    ASSERT_TRUE(PumpUntil([&] { return window->txReadout->GetBackgroundColour() != kRed; }));
    EXPECT_FALSE(window->txOutOfPrivilege);
    radio->Set("MD0", "2");
    ASSERT_TRUE(PumpUntil([&] { return window->txReadout->GetBackgroundColour() == kRed; }));
    EXPECT_TRUE(window->txOutOfPrivilege);
    radio->Set("FA", "014200000");
    EXPECT_TRUE(PumpUntil([&] { return window->txReadout->GetBackgroundColour() != kRed; }));
}

TEST_F(Connected, WheelOverTheRxReadoutTunesVfoA) {
    wxUIActionSimulator mouse;
    mouse.MouseMove(window->rxReadout->GetScreenRect().GetPosition() + wxPoint(10, 10));
    ASSERT_TRUE(PumpUntil(
        [&] { return window->rxReadout->GetScreenRect().Contains(wxGetMousePosition()); }));
    radio->ClearReceived();
    TurnWheel(true);
    EXPECT_TRUE(Received("FA014074100"));
    EXPECT_TRUE(Shows(window->rxReadout, " 14,074,100"));
    EXPECT_TRUE(Shows(window->txReadout, " 14,074,100"));

    // The next step starts from the frequency this one sent.
    ASSERT_TRUE(PumpUntil([] { return core::RadioLink::Instance().State().vfoAHz == 14074100; }));
    TurnWheel(false);
    EXPECT_TRUE(Received("FA014074000"));
}

// Unplugged while connected: the poll answers stop, the frequencies go to 0, and the bar says
// so instead of showing the last ones for ever; the first answer brings them back.
TEST_F(Connected, LostRadioShowsNoFrequenciesUntilItAnswersAgain) {
    radio->SetMode(tools::SimRadio::Mode::Silent);
    // Three fast cycles of failed queries, each waiting for the server's time-outs.
    ASSERT_TRUE(ShowsNotResponding(window, 60s));
    EXPECT_TRUE(window->statusPanel->IsShown());
    EXPECT_EQ(window->rxReadout->GetValue(), "---");
    EXPECT_EQ(window->txReadout->GetValue(), "---");
    EXPECT_TRUE(core::RadioLink::Instance().connected);

    radio->SetMode(tools::SimRadio::Mode::Normal);
    ASSERT_TRUE(PumpUntil([&] { return !window->statusPanel->IsShown(); }, 30s));
    EXPECT_FALSE(window->notRespondingShown);
    EXPECT_TRUE(Shows(window->rxReadout, " 14,074,000"));
    EXPECT_TRUE(Shows(window->txReadout, " 14,074,000"));
}

TEST_F(Connected, WheelOverTheTxReadoutInSplitTunesVfoB) {
    radio->Set("ST", "1");
    ASSERT_TRUE(PumpUntil([&] { return window->txwButton->IsShown(); }));
    PumpFor(300ms);  // the bar has been laid out again with TXW
    wxUIActionSimulator mouse;
    mouse.MouseMove(window->txReadout->GetScreenRect().GetPosition() + wxPoint(10, 10));
    ASSERT_TRUE(PumpUntil(
        [&] { return window->txReadout->GetScreenRect().Contains(wxGetMousePosition()); }));
    radio->ClearReceived();
    TurnWheel(true);
    EXPECT_TRUE(Received("FB007074100"));
    EXPECT_TRUE(Shows(window->txReadout, "  7,074,100"));
}

TEST_F(Connected, WheelElsewhereOnTheBarSendsNothing) {
    wxUIActionSimulator mouse;
    const wxRect options = window->optionsButton->GetScreenRect();
    mouse.MouseMove(options.GetPosition() + wxPoint(5, 5));
    ASSERT_TRUE(PumpUntil([&] { return options.Contains(wxGetMousePosition()); }));
    radio->ClearReceived();
    TurnWheel(true);
    // Three poll cycles later, with the window live all along, still no FA set command.
    ASSERT_TRUE(PumpUntil([&] {
        const auto received = radio->Received();
        return std::count(received.begin(), received.end(), "FA") >= 3;
    }));
    for (const std::string& command : radio->Received()) {
        EXPECT_NE(command.rfind("FA0", 0), 0u) << command;
    }
}

TEST_F(Connected, StepButtonsTuneTheirVfo) {
    wxUIActionSimulator mouse;
    mouse.MouseMove(window->rxUpButton->GetScreenRect().GetPosition() + wxPoint(8, 8));
    ASSERT_TRUE(PumpUntil(
        [&] { return window->rxUpButton->GetScreenRect().Contains(wxGetMousePosition()); }));
    radio->ClearReceived();
    mouse.MouseClick();
    EXPECT_TRUE(Received("FA014074100"));
}

// A radio server that answers FA and FB with what their set commands stored, as the radio
// would, and "ERR" to every other query; it never answers sooner than asked.
ScriptedPeer::Handler VfoServer() {
    auto stored = std::make_shared<std::map<std::string, std::string>>(
        std::map<std::string, std::string>{{"FA", "014074000"}, {"FB", "007074000"}});
    return [stored](ScriptedPeer& peer, const std::string& message) {
        const std::string vfo = message.substr(0, 2);
        if (message.rfind("CFG", 0) == 0) {
            peer.Send("CFG_OK;");
        } else if (stored->count(vfo) != 0 && message.size() > 2) {
            (*stored)[vfo] = message.substr(2);
        } else if (stored->count(vfo) != 0) {
            peer.Send(vfo + stored->at(vfo) + ";");
        } else {
            peer.Send("ERR" + message + ";");
        }
    };
}

std::vector<std::string> SetCommands(const std::vector<std::string>& messages) {
    std::vector<std::string> sets;
    std::copy_if(messages.begin(), messages.end(), std::back_inserter(sets),
                 [](const std::string& m) { return m.size() > 2 && m.rfind("F", 0) == 0; });
    return sets;
}

using QuickTuning = WindowTest;

// Notches and clicks quicker than the poll each move the radio one step further, since a step
// builds on the frequency the one before it sent.
TEST_F(QuickTuning, EveryNotchAndClickCounts) {
    ScriptedPeer peer(VfoServer());
    SetServerPort(peer.port());
    MainWindow* window = OpenBar();
    ASSERT_TRUE(PumpUntil([&] { return window->rxReadout->GetValue() == " 14,074,000"; }));
    wxUIActionSimulator mouse;
    mouse.MouseMove(window->rxReadout->GetScreenRect().GetPosition() + wxPoint(10, 10));
    ASSERT_TRUE(PumpUntil(
        [&] { return window->rxReadout->GetScreenRect().Contains(wxGetMousePosition()); }));

    for (int notch = 0; notch < 10; ++notch) {
        TurnWheel(true);
    }
    ASSERT_TRUE(PumpUntil([&] { return SetCommands(peer.Received()).size() >= 10; }))
        << SetCommands(peer.Received()).size();
    // What the step buttons do, three clicks in a row.
    for (int click = 0; click < 3; ++click) {
        window->StepFrequency(false, -1);
    }
    ASSERT_TRUE(PumpUntil([&] { return SetCommands(peer.Received()).size() >= 13; }));
    EXPECT_EQ(SetCommands(peer.Received()),
              (std::vector<std::string>{"FA014074100", "FA014074200", "FA014074300", "FA014074400",
                                        "FA014074500", "FA014074600", "FA014074700", "FA014074800",
                                        "FA014074900", "FA014075000", "FA014074900", "FA014074800",
                                        "FA014074700"}));
    EXPECT_TRUE(PumpUntil([&] { return window->rxReadout->GetValue() == " 14,074,700"; }));
}

using Silent = WindowTest;

TEST_F(Silent, RadioNotRespondingUntilAFrequencyComes) {
    StartRadioAndServer();
    radio->SetMode(tools::SimRadio::Mode::Silent);
    MainWindow* window = OpenBar();
    ASSERT_TRUE(PumpUntil([&] { return core::RadioLink::Instance().connected.load(); }));
    ASSERT_TRUE(ShowsNotResponding(window, 30s));
    EXPECT_TRUE(window->statusPanel->IsShown());
    EXPECT_TRUE(window->notRespondingShown);

    radio->SetMode(tools::SimRadio::Mode::Normal);
    ASSERT_TRUE(PumpUntil([&] { return !window->statusPanel->IsShown(); }, 30s));
    EXPECT_FALSE(window->notRespondingShown);
    EXPECT_TRUE(PumpUntil([&] { return window->rxReadout->GetValue() == " 14,074,000"; }));
}

using OversizedConfig = WindowTest;

// 3,000 app groups make a document larger than Capstan takes, and Capstan would drop the
// connection that sent it: the bar connects without it and follows the radio on the CAT port
// Capstan remembers, and its status line says why, before a silent radio's text.
TEST_F(OversizedConfig, BarConnectsWithoutItAndSaysWhy) {
    radio = std::make_unique<tools::SimRadio>();
    ASSERT_TRUE(radio->Start());
    server = std::make_unique<testsupport::CapstanProcess>();
    std::ofstream(server->ConfigPath())
        << R"({"cat":{"port":")" << radio->PortPath() << R"(","baud":38400}})";
    ASSERT_TRUE(server->StartListening());
    SetServerPort(server->Port());
    Sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO externals (group_no, group_name, config_no) SELECT i, 'Group ' || i, 1 "
        "FROM n");
    const std::size_t size = mainwindow::BuildServerConfigJson().value().size();
    ASSERT_GT(size, mainwindow::kMaxServerConfigBytes);
    const wxString reason = wxString::Format(
        "Ports and app groups not sent: the configuration document has %zu bytes, Capstan "
        "takes at most 65533",
        size);

    const int connections = server->CountInStdout("Client connected.");
    MainWindow* window = OpenBar();
    EXPECT_TRUE(PumpUntil([&] { return window->rxReadout->GetValue() == " 14,074,000"; }))
        << window->rxReadout->GetValue();
    EXPECT_TRUE(PumpUntil([&] { return window->statusText->GetLabelText() == reason; }))
        << window->statusText->GetLabelText();
    EXPECT_TRUE(window->statusPanel->IsShown());
    EXPECT_EQ(server->CountInStdout("Client connected."), connections + 1)
        << "the bar connected again";

    radio->SetMode(tools::SimRadio::Mode::Silent);
    ASSERT_TRUE(PumpUntil([&] { return window->zeroFrequencyTicks >= 3; }, 60s));
    EXPECT_EQ(window->statusText->GetLabelText(), reason);
    EXPECT_FALSE(window->notRespondingShown);
}

using RemoteServer = WindowTest;

TEST_F(RemoteServer, MenuHandlersExplainInsteadOfActing) {
    settings().remote_host = "shack-pc";
    MainWindow* window = OpenBar();
    window->OnStartServerMenu();
    window->OnStopServerMenu();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].caption, "Start Server");
    EXPECT_EQ(dialogs.shown[0].message,
              "The radio server is configured on a remote machine (shack-pc).\nPlease start "
              "Capstan there.");
    EXPECT_TRUE(dialogs.shown[0].style & wxICON_INFORMATION);
    EXPECT_EQ(dialogs.shown[1].caption, "Stop Server");
    EXPECT_EQ(dialogs.shown[1].message,
              "The radio server is configured to run on a remote machine.\nPlease stop it there.");
}

}  // namespace
}  // namespace gui_test

namespace gui_test {
namespace {

namespace fs = std::filesystem;
using LocalServer = LocalServerTest;

TEST_F(LocalServer, MissingServerProgramIsReportedWhenTheBarIsBuilt) {
    OpenBar();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Start Server");
    EXPECT_EQ(dialogs.shown[0].message,
              "Capstan not found next to Halyard.\nPlease place it in the same folder.");
    EXPECT_TRUE(dialogs.shown[0].style & wxICON_ERROR);
    EXPECT_TRUE(bar->IsShown());
}

// The bar starts the real server beside itself, one slow to listen: it listens only once the
// bar's first dial has been refused. The first connect tries again until it listens, so the link
// comes up from that connect rather than the next one 5 s later, and the radio's frequency shows;
// closing the bar ends the server.
TEST_F(LocalServer, StartedServerIsConnectedOnceItListens) {
    radio = std::make_unique<tools::SimRadio>();
    ASSERT_TRUE(radio->Start());
    ASSERT_TRUE(Store().Execute("UPDATE ports SET port_name = ? WHERE port_type = 'cat'",
                                {radio->PortPath()}));
    // The real server in a folder of its own (for its radio_server.json), started by a stand-in
    // of its name once a file appears.
    const fs::path program = mainwindow::ServerProgramPath();
    const fs::path real = program.parent_path() / "slow-server";
    struct Removal {
        fs::path program;
        fs::path real;
        ~Removal() {
            fs::remove(program);
            fs::remove_all(real);
        }
    } removal{program, real};
    fs::create_directories(real);
    fs::copy_file(HALYARD_CAPSTAN, real / mainwindow::kServerProgramName,
                  fs::copy_options::overwrite_existing);
    const fs::path listen = real / "listen";
    std::ofstream(program) << "#!/bin/sh\nwhile [ ! -e '" << listen.string()
                           << "' ]; do sleep 0.01; done\nexec '"
                           << (real / mainwindow::kServerProgramName).string() << "' \"$@\"\n";
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);

    MainWindow* window = OpenBar();
    EXPECT_TRUE(window->serverJustStarted) << "the bar started no server";
    // Shared with the connect workers, which may outlive a failed test.
    struct Dials {
        std::atomic<int> count{0};
        std::atomic<bool> firstRefused{false};
    };
    const auto dials = std::make_shared<Dials>();
    window->dial = [dials, listen](const std::string& host, int port) {
        platform::TcpSocket socket = core::RadioLink::Dial(host, port);
        if (++dials->count == 1) {
            dials->firstRefused = !socket.IsOpen();
            std::ofstream{listen};
        }
        return socket;
    };
    EXPECT_TRUE(PumpUntil([&] { return window->rxReadout->GetValue() == " 14,074,000"; }, 20s))
        << window->rxReadout->GetValue();
    EXPECT_TRUE(dials->firstRefused) << "the server listened before the first dial";
    EXPECT_EQ(window->connectWorkersStarted, 1) << "the link came up from a later connect";
    EXPECT_GT(dials->count, 1);
    EXPECT_FALSE(window->serverJustStarted);
    EXPECT_TRUE(dialogs.shown.empty());
    CloseBar();
    EXPECT_TRUE(testsupport::WaitUntil(
        [] { return !platform::IsProcessRunning(mainwindow::kServerProgramName); }, 20s));
}

}  // namespace
}  // namespace gui_test
