#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <atomic>
#include <memory>
#include <vector>

#include "mainwindow/band_plan.h"

class wxButton;
class wxPanel;
class wxBoxSizer;
class wxStaticText;
class wxTextCtrl;

namespace mainwindow {
class ConnectGate;
struct RadioSnapshot;
}  // namespace mainwindow

// The desktop program's one main window: a borderless, always-on-top bar across the top of one
// monitor with the radio's frequencies, power and transmit state, refreshed from the radio-state
// cache every 200 ms. It also drives connecting and reconnecting, and starts and ends a local
// radio server.
//
// The control pointers are public for the tests to read; only the window assigns them.
class MainWindow : public wxFrame {
public:
    MainWindow();
    ~MainWindow() override;

    void PositionOnMonitor();
    void ShowStatus(const wxString& text);
    void ClearStatus();
    // Reloads the band plan of the configured licence class from the database.
    void LoadBandPlan();
    // Moves the VFO behind the Rx (isTx false) or Tx readout by one wheel step.
    void StepFrequency(bool isTx, int direction);

    // The handlers of the Radio Server submenu's Start Server and Stop Server items.
    void OnStartServerMenu();
    void OnStopServerMenu();

    wxFont barFont;
    wxPanel* barPanel = nullptr;
    wxBoxSizer* barSizer = nullptr;
    wxBoxSizer* outerSizer = nullptr;
    wxPanel* statusPanel = nullptr;
    wxStaticText* statusText = nullptr;
    wxButton* optionsButton = nullptr;
    wxButton* powerButton = nullptr;
    wxButton* dnrButton = nullptr;
    wxButton* nbButton = nullptr;
    std::vector<wxButton*> modeButtons;
    int modeInsertIndex = 4;
    wxButton* tuneButton = nullptr;
    wxButton* txwButton = nullptr;
    wxButton* zinButton = nullptr;
    wxStaticText* pwrLabel = nullptr;
    wxTextCtrl* pwrReadout = nullptr;
    wxStaticText* rxLabel = nullptr;
    wxButton* rxDownButton = nullptr;
    wxTextCtrl* rxReadout = nullptr;
    wxButton* rxUpButton = nullptr;
    wxStaticText* txLabel = nullptr;
    wxButton* txDownButton = nullptr;
    wxTextCtrl* txReadout = nullptr;
    wxButton* txUpButton = nullptr;

    mainwindow::BandPlan bandPlan;
    bool txOutOfPrivilege = false;
    bool pwrTransmitting = false;
    int bandIndex = -1;
    int monitorIndex = 0;
    int wheelStep = 0;
    int reconnectTicks = 0;
    // Shared with the connect worker, which may end after this window is gone.
    std::shared_ptr<mainwindow::ConnectGate> connecting;
    bool notConnectedShown = false;
    bool notRespondingShown = false;
    int zeroFrequencyTicks = 0;
    bool splitShown = false;

private:
    void SetupWindow();
    void BuildButtonBar();
    void BuildOptionsMenu();
    void BuildPowerMenu();
    void BuildNrButton();
    void BuildNbButton();
    void BuildModeMenus();
    void BuildRightSide();
    void AddToBar(wxWindow* window);
    wxButton* MakeBarButton(const wxString& label, int minWidth);
    wxButton* MakeStepButton(const wxString& label);
    wxTextCtrl* MakeReadout(int digits);
    wxStaticText* MakeBarText(const wxString& label);

    void OnFrequencyWheel(wxMouseEvent& event);
    void OnRefreshTimer(wxTimerEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void RefreshConnected(const mainwindow::RadioSnapshot& radio);
    void RefreshNotConnected();
    // Shows or hides ZIN or TXW and re-lays out the bar when that changes anything.
    void SetBarButtonShown(wxButton* button, bool shown);

    wxTimer pollTimer;
};

// Starts the local radio server unless one runs; tells the user when its program is missing.
void StartServer(MainWindow* window);
