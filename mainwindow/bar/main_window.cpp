#include "mainwindow/bar/main_window.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "core/config_store.h"
#include "core/display_text.h"
#include "core/radio_link.h"
#include "core/stored_text.h"
#include "core/user_settings.h"
#include "mainwindow/bar/band_plan_store.h"
#include "mainwindow/bar/frequency_format.h"
#include "mainwindow/bar/frequency_step.h"
#include "mainwindow/bar/readouts.h"
#include "mainwindow/bar_tables.h"
#include "mainwindow/radio_server/connect_worker.h"
#include "mainwindow/radio_server/server_address.h"
#include "mainwindow/radio_server/server_config_json.h"
#include "mainwindow/radio_server/server_control.h"
#include "platform/popup_menu.h"
#include "platform/termination_signal.h"

using namespace mainwindow;

namespace mainwindow {

// The modal dialogs running now, message boxes and file choosers included, which run loops of
// the toolkit's own.
class ModalDialogCount : public wxModalDialogHook {
public:
    ModalDialogCount() { Register(); }
    ~ModalDialogCount() override { Unregister(); }
    ModalDialogCount(const ModalDialogCount&) = delete;
    ModalDialogCount& operator=(const ModalDialogCount&) = delete;

    int running = 0;

protected:
    int Enter(wxDialog*) override {
        ++running;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { --running; }
};

}  // namespace mainwindow

namespace {

constexpr int kPollTimerId = 6157;
constexpr int kBarHeight = 28;
constexpr int kStepButtonWidth = 24;
constexpr int kBarPanelMinHeight = 32;
constexpr int kReadoutPadding = 14;
constexpr long kPanelStyle = wxTAB_TRAVERSAL | wxBORDER_NONE;
const int kBarFlags = wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT;
constexpr int kBarBorder = 2;
// U+25C0 and U+25B6, the black left- and right-pointing triangles.
const wchar_t kStepDown[] = L"\u25C0";
const wchar_t kStepUp[] = L"\u25B6";

// A read-only readout. GTK pads its text entries by more than the few pixels the readout
// width leaves beside its digits, so the padding goes here; other toolkits keep their own.
class Readout : public wxTextCtrl {
public:
    explicit Readout(wxWindow* parent)
        : wxTextCtrl(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                     wxTE_READONLY | wxTE_CENTRE) {
#ifdef __WXGTK3__
        GTKApplyCssStyle("* { padding-left: 2px; padding-right: 2px; min-height: 0; }");
#endif
    }
};

wxColour Colour(Rgb rgb) {
    return wxColour(rgb.r, rgb.g, rgb.b);
}

// Texts change only when they differ, so an unchanged readout is not redrawn five times a
// second.
void SetText(wxTextCtrl* control, const std::string& text) {
    const wxString value = wxString::FromAscii(text.c_str());
    if (control->GetValue() != value) {
        control->ChangeValue(value);
    }
}

void SetBackground(wxWindow* control, bool marked, Rgb colour) {
    control->SetBackgroundColour(marked ? Colour(colour) : wxNullColour);
    control->Refresh();
}

// What the platform layer takes the menu down by: its GtkMenu on GTK; Windows needs none.
void* NativeMenu([[maybe_unused]] wxMenu* menu) {
#ifdef __WXGTK__
    return menu->m_menu;
#else
    return nullptr;
#endif
}

}  // namespace

MainWindow::MainWindow()
    : wxFrame(nullptr, wxID_ANY, "Halyard", wxDefaultPosition, wxDefaultSize,
              // GTK does not take a frame's decorations away after creation, so the bar's own
              // style is given here rather than replacing the default one later.
              wxBORDER_NONE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR, "frame"),
      barFont(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial"),
      monitorIndex(core::UserSettings::Instance().monitor_index),
      wheelStep(kInitialWheelStep),
      reconnectTicks(kReconnectTicks),
      connecting(std::make_shared<ConnectGate>()),
      hideTimer(this, kHideTimerId),
      modalDialogs(std::make_unique<ModalDialogCount>()),
      pollTimer(this, kPollTimerId) {
    SetupWindow();
    BuildButtonBar();
    PositionOnMonitor();
    LoadBandPlan();
    Bind(wxEVT_TIMER, &MainWindow::OnRefreshTimer, this, kPollTimerId);
    pollTimer.Start(kRefreshPeriodMs, wxTIMER_CONTINUOUS);
    if (IsServerLocal()) {
        StartServer(this);
    }
    BindTuneButtons();
    Bind(wxEVT_CLOSE_WINDOW, &MainWindow::OnCloseWindow, this);
}

MainWindow::~MainWindow() = default;

void MainWindow::SetupWindow() {
    PositionOnMonitor();

    auto* outerPanel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle, "panel");
    outerPanel->SetBackgroundColour(Colour(kBarBackground));
    outerSizer = new wxBoxSizer(wxVERTICAL);
    outerPanel->SetSizer(outerSizer);

    barPanel =
        new wxPanel(outerPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle, "panel");
    barPanel->SetBackgroundColour(Colour(kBarBackground));
    barSizer = new wxBoxSizer(wxHORIZONTAL);
    barPanel->SetSizer(barSizer);
    outerSizer->Add(barPanel, 0, wxEXPAND);

    statusPanel =
        new wxPanel(outerPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle, "panel");
    statusPanel->SetBackgroundColour(Colour(kStatusBackground));
    statusText = new wxStaticText(statusPanel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                  wxST_NO_AUTORESIZE, "staticText");
    statusText->SetForegroundColour(Colour(kStatusForeground));
    statusText->SetFont(
        wxFont(11, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial"));
    auto* statusSizer = new wxBoxSizer(wxHORIZONTAL);
    statusSizer->Add(statusText, 1, wxLEFT | wxALIGN_CENTER_VERTICAL, 4);
    statusPanel->SetSizer(statusSizer);
    statusPanel->Hide();
    outerSizer->Add(statusPanel, 0, wxEXPAND);

    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(outerPanel, 1, wxEXPAND);
    SetSizer(frameSizer);

    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown()) {
            PositionOnMonitor();
        }
        event.Skip();
    });
}

void MainWindow::BuildButtonBar() {
    BuildOptionsMenu();
    BuildPowerMenu();
    BuildNrButton();
    BuildNbButton();
    modeInsertIndex = static_cast<int>(barSizer->GetItemCount());
    BuildModeMenus();
    barSizer->AddStretchSpacer(1);
    BuildRightSide();
    barPanel->SetMinSize(wxSize(wxDefaultCoord, kBarPanelMinHeight));
    Layout();
    Fit();
}

void MainWindow::BuildRightSide() {
    // Their events are bound by BindTuneButtons; the refresh tick shows ZIN and TXW when they
    // apply. GTK draws a button's colours without taking any theme away.
    zinButton = MakeBarButton("ZIN", 0);
    AddToBar(zinButton);
    zinButton->Hide();
    txwButton = MakeBarButton(" TXW ", 0);
    AddToBar(txwButton);
    txwButton->Hide();
    tuneButton = MakeBarButton(" Tune ", 0);
    AddToBar(tuneButton);

    pwrLabel = MakeBarText("  Pwr:");
    AddToBar(pwrLabel);
    pwrReadout = MakeReadout(3);
    AddToBar(pwrReadout);

    rxLabel = MakeBarText(" Rx (A):");
    AddToBar(rxLabel);
    rxDownButton = MakeStepButton(kStepDown);
    AddToBar(rxDownButton);
    rxReadout = MakeReadout(11);
    AddToBar(rxReadout);
    rxUpButton = MakeStepButton(kStepUp);
    AddToBar(rxUpButton);

    txLabel = MakeBarText(" Tx (A):");
    AddToBar(txLabel);
    txDownButton = MakeStepButton(kStepDown);
    AddToBar(txDownButton);
    txReadout = MakeReadout(11);
    AddToBar(txReadout);
    txUpButton = MakeStepButton(kStepUp);
    AddToBar(txUpButton);

    AddToBar(MakeBarText(" "));

    rxDownButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StepFrequency(false, -1); });
    rxUpButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StepFrequency(false, +1); });
    txDownButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StepFrequency(true, -1); });
    txUpButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StepFrequency(true, +1); });
    // GTK hands a wheel over a readout on to the panel. Windows gives it to the window under the
    // pointer, and a readout's native edit control keeps it; set to wheel the focused window
    // instead, it reaches the panel from a focused button. So both listen, and the handler tunes
    // the readout under the pointer.
    barPanel->Bind(wxEVT_MOUSEWHEEL, &MainWindow::OnFrequencyWheel, this);
    rxReadout->Bind(wxEVT_MOUSEWHEEL, &MainWindow::OnFrequencyWheel, this);
    txReadout->Bind(wxEVT_MOUSEWHEEL, &MainWindow::OnFrequencyWheel, this);
}

void MainWindow::AddToBar(wxWindow* window) {
    barSizer->Add(window, 0, kBarFlags, kBarBorder);
}

void MainWindow::InsertIntoBar(std::size_t position, wxWindow* window) {
    barSizer->Insert(position, window, 0, kBarFlags, kBarBorder);
}

wxButton* MainWindow::MakeBarButton(const wxString& label, int minWidth) {
    auto* button = new wxButton(barPanel, wxID_ANY, label);
    button->SetFont(barFont);
    button->SetMinSize(wxSize(minWidth > 0 ? minWidth : wxDefaultCoord, kBarHeight));
    return button;
}

wxButton* MainWindow::MakeStepButton(const wxString& label) {
    // Exact fit drops GTK's padding, which is wider than the button itself.
    auto* button =
        new wxButton(barPanel, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    button->SetFont(barFont);
    button->SetMinSize(wxSize(kStepButtonWidth, kBarHeight));
    button->SetMaxSize(wxSize(kStepButtonWidth, kBarHeight));
    return button;
}

wxTextCtrl* MainWindow::MakeReadout(int digits) {
    wxTextCtrl* readout = new Readout(barPanel);
    readout->SetFont(barFont);
    int width = 0;
    barPanel->GetTextExtent(wxString('0', static_cast<size_t>(digits)), &width, nullptr, nullptr,
                            nullptr, &barFont);
    readout->SetMinSize(wxSize(width + kReadoutPadding, kBarHeight));
    readout->SetMaxSize(wxSize(width + kReadoutPadding, kBarHeight));
    return readout;
}

wxStaticText* MainWindow::MakeBarText(const wxString& label) {
    auto* text = new wxStaticText(barPanel, wxID_ANY, label);
    text->SetFont(barFont);
    text->SetBackgroundColour(Colour(kBarBackground));
    return text;
}

void MainWindow::PositionOnMonitor() {
    int count = static_cast<int>(wxDisplay::GetCount());
    if (count <= 0) {
        count = 1;
    }
    // Kept non-negative: a negative index from the settings file names no display.
    monitorIndex = ((monitorIndex % count) + count) % count;
    const wxRect area = wxDisplay(static_cast<unsigned>(monitorIndex)).GetClientArea();
    SetSize(area.x, area.y, area.width, GetSize().GetHeight());
}

void MainWindow::ShowStatus(const wxString& text) {
    notConnectedShown = false;
    statusText->SetLabelText(text);
    statusPanel->Show();
    outerSizer->Layout();
    Fit();
    PositionOnMonitor();
}

void MainWindow::ClearStatus() {
    statusPanel->Hide();
    statusText->SetLabelText("");
    outerSizer->Layout();
    Fit();
    PositionOnMonitor();
}

void MainWindow::LoadBandPlan() {
    bandPlan = ReadBandPlan();
}

void MainWindow::StepFrequency(bool isTx, int direction) {
    mainwindow::StepFrequency(core::RadioLink::Instance(), isTx, direction, wheelStep);
}

void MainWindow::OnFrequencyWheel(wxMouseEvent& event) {
    const wxPoint pointer = wxGetMousePosition();
    bool isTx = false;
    if (rxReadout->GetScreenRect().Contains(pointer)) {
        isTx = false;
    } else if (txReadout->GetScreenRect().Contains(pointer)) {
        isTx = true;
    } else {
        event.Skip();
        return;
    }
    const int direction = event.GetWheelRotation() > 0 ? +1 : -1;
    // Taken before the step, which leaves the frequency it sent in the cache.
    const RadioSnapshot before = Snapshot(core::RadioLink::Instance().State());
    StepFrequency(isTx, direction);
    const ReadoutFrequencies shown = WheelPreview(before, isTx, direction, wheelStep);
    SetText(rxReadout, FormatFrequency(shown.rx));
    SetText(txReadout, FormatFrequency(shown.tx));
}

void MainWindow::OnRefreshTimer(wxTimerEvent&) {
    if (CloseOnTerminationRequest()) {
        return;
    }
    core::RadioLink& link = core::RadioLink::Instance();
    // A link that a connect given up on by a change of server still holds is the old server's:
    // it must not put off the connect to the new one.
    if (link.connected && !connecting->ServerChangePending()) {
        RefreshConnected(Snapshot(link.State()));
    } else {
        RefreshNotConnected();
    }
}

void MainWindow::RefreshConnected(const RadioSnapshot& radio) {
    if (notConnectedShown) {
        // The status line follows below.
        notConnectedShown = false;
        RebuildActiveAppsMenu();
    }
    reconnectTicks = 0;

    if (radio.vfoAHz == 0 && radio.vfoBHz == 0) {
        ++zeroFrequencyTicks;
    } else {
        zeroFrequencyTicks = 0;
    }
    RefreshConnectedStatus();

    RefreshMenuMarks(radio);

    SetBarButtonShown(zinButton, ShowsZin(radio));
    SetBarButtonShown(txwButton, radio.split);

    if (radio.split != splitShown) {
        splitShown = radio.split;
        SetBackground(rxReadout, splitShown, kSplitColour);
    }

    rxLabel->SetLabel(RxLabel(radio.vfoAIsMain));
    txLabel->SetLabel(TxLabel(radio.vfoAIsMain, radio.split));

    const ReadoutFrequencies shown = ShownFrequencies(radio);
    SetText(rxReadout, FormatFrequency(shown.rx));
    SetText(txReadout, FormatFrequency(shown.tx));

    const bool outOfPrivilege =
        IsOutOfPrivilege(shown.tx, TransmitMode(radio), bandPlan.segments, bandPlan.edges);
    if (outOfPrivilege != txOutOfPrivilege) {
        txOutOfPrivilege = outOfPrivilege;
        SetBackground(txReadout, txOutOfPrivilege, kAlertColour);
    }

    const bool transmitting = IsTransmitting(radio);
    SetText(pwrReadout, PowerReadoutText(radio));
    if (transmitting != pwrTransmitting) {
        pwrTransmitting = transmitting;
        SetBackground(pwrReadout, pwrTransmitting, kAlertColour);
    }
}

// A configuration held back goes before a silent radio: it may be why the radio is silent, its
// CAT port never having reached the server.
void MainWindow::RefreshConnectedStatus() {
    const std::optional<std::size_t> withheld = connecting->WithheldConfig();
    const bool silent = zeroFrequencyTicks >= kSilentRadioTicks;
    wxString wanted;
    if (withheld) {
        wanted = wxString::FromUTF8(ConfigTooLargeText(*withheld));
    } else if (silent) {
        wanted = wxString(kNotRespondingText.data(), kNotRespondingText.size());
    }
    notRespondingShown = !withheld && silent;
    if (wanted.empty()) {
        if (statusPanel->IsShown()) {
            ClearStatus();
        }
    } else if (!statusPanel->IsShown() || statusText->GetLabelText() != wanted) {
        ShowStatus(wanted);
    }
}

void MainWindow::RefreshNotConnected() {
    const std::string host = ConfiguredServerHost();
    // The port text is shown as stored; what it dials may differ (4532 for an unreadable one).
    const std::string portText = ConfiguredServerPortText();
    // Stored as a database written on Windows may hold them, in its code page.
    const wxString text = wxString::FromUTF8(
        NotConnectedText(core::DecodeStoredText(host), core::DecodeStoredText(portText)));
    if (!notConnectedShown || statusText->GetLabelText() != text) {
        ShowStatus(text);
        notConnectedShown = true;
    }

    ++reconnectTicks;
    if (reconnectTicks >= kReconnectTicks) {
        if (const std::optional<ConnectTicket> ticket = connecting->TryStart()) {
            reconnectTicks = 0;
            auto request = std::make_unique<ConnectRequest>();
            request->connecting = connecting;
            request->ticket = *ticket;
            request->host = host;
            request->port = ParsePortText(portText);
            request->dial = dial;
            if (serverJustStarted) {
                serverJustStarted = false;
                request->listenPatience = kServerStartPatience;
            }
            StartConnectWorker(std::move(request));
            ++connectWorkersStarted;
        }
    }

    zeroFrequencyTicks = 0;
    notRespondingShown = false;
    SetText(rxReadout, "---");
    SetText(txReadout, "---");
    SetText(pwrReadout, "--");
}

void MainWindow::SetBarButtonShown(wxButton* button, bool shown) {
    if (button->IsShown() == shown) {
        return;
    }
    button->Show(shown);
    barSizer->Layout();
    Fit();
    PositionOnMonitor();
}

bool MainWindow::CloseOnTerminationRequest() {
    if (!platform::TerminationRequested()) {
        return false;
    }
    if (poppedUpMenu != nullptr || modalDialogs->running > 0) {
        // A popped-up menu is taken down and the bar's own dialogs are cancelled (an item's
        // dialog runs inside its menu's loop, the menu already down); a message box is left to
        // the operator. The close comes at a tick after their loops have returned.
        if (poppedUpMenu != nullptr) {
            platform::DismissPoppedUpMenu(NativeMenu(poppedUpMenu));
        }
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* dialog = dynamic_cast<wxDialog*>(window);
                dialog != nullptr && dialog->IsModal()) {
                dialog->EndModal(wxID_CANCEL);
            }
        }
        return false;
    }
    Close(true);
    return true;
}

void MainWindow::OnCloseWindow(wxCloseEvent& event) {
    // The key comes up before a local server is told to quit.
    EndTuneForClose();
    pollTimer.Stop();
    // A connect worker using the link and the store is waited for, within their own time-outs;
    // one still looking up the server's name never uses them once the gate is closed.
    connecting->Close();
    if (IsServerLocal()) {
        StopServer();
    }
    event.Skip();
}

void MainWindow::OnStartServerMenu() {
    if (IsServerLocal()) {
        StartServer(this);
        return;
    }
    const wxString text = wxString::Format(
        "The radio server is configured on a remote machine (%s).\nPlease "
        "start %s there.",
        wxString::FromUTF8(core::CutForDisplay(core::DecodeStoredText(ConfiguredServerHost()))),
        wxString::FromAscii(std::string(kServerProgramName).c_str()));
    wxMessageBox(text, "Start Server", wxOK | wxICON_INFORMATION, this);
}

void MainWindow::OnStopServerMenu() {
    if (IsServerLocal()) {
        StopServer();
        return;
    }
    wxMessageBox(
        "The radio server is configured to run on a remote machine.\nPlease stop it there.",
        "Stop Server", wxOK | wxICON_INFORMATION, this);
}

void StartServer(MainWindow* window) {
    switch (LaunchLocalServer()) {
        case LaunchResult::Started:
            window->serverJustStarted = true;
            break;
        case LaunchResult::Missing:
            wxMessageBox(wxString::FromUTF8(std::string(kServerMissingText)), "Start Server",
                         wxOK | wxICON_ERROR, window);
            break;
        case LaunchResult::AlreadyRunning:
        case LaunchResult::Failed:
            break;
    }
}
