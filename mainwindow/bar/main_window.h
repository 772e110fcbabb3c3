#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "mainwindow/bar/band_plan.h"
#include "mainwindow/menus/options_menu_table.h"
#include "mainwindow/radio_server/connect_worker.h"
#include "mainwindow/tune/tune_controller.h"

class wxButton;
class wxPanel;
class wxBoxSizer;
class wxMenu;
class wxMenuItem;
class wxStaticText;
class wxTextCtrl;

namespace mainwindow {
class ModalDialogCount;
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

    // Options menu actions (options_menu.cpp).
    void ConfirmQuit();
    void SelectBand(int row);
    void ShowSetFrequencyDialog();
    // The Active App Group submenu from the configuration's groups (app_group_menu.cpp).
    void RebuildActiveAppsMenu();
    // The handler of every item of that submenu.
    void ActivateAppGroup(int groupNo);
    void ShowChangeServerDialog();
    void ShowChangeDatabaseDialog();

    // Mode buttons and their preset menus (mode_menus.cpp); rebuilt whole.
    void BuildModeMenus();
    void ApplyPreset(int rowNo);
    void DeletePreset(int rowNo, const wxString& presetName, const wxString& modeName);

    // The Tune button's events and the settings a press reads (tune_buttons.cpp).
    void OnTunePress(wxMouseEvent& event);
    void OnTuneRelease(wxMouseEvent& event);
    void LoadTuneSettings();
    void RestoreTuneButton();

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

    // The Options menu and the items the refresh tick marks. The menus are the window's own:
    // popup menus belong to no window in the toolkit.
    std::unique_ptr<wxMenu> optionsMenu;
    wxMenuItem* splitItem = nullptr;
    wxMenuItem* autoNotchItem = nullptr;
    wxMenuItem* shiftWidthItem = nullptr;
    wxMenuItem* breakInItem = nullptr;
    wxMenuItem* fineTuningItem = nullptr;
    wxMenuItem* apfItem = nullptr;
    wxMenuItem* contourItem = nullptr;
    wxMenuItem* clarifierItem = nullptr;
    wxMenuItem* notchItem = nullptr;
    wxMenuItem* speechProcessorItem = nullptr;
    wxMenu* bandMenu = nullptr;
    wxMenu* wheelStepMenu = nullptr;
    wxMenu* roofingFilterMenu = nullptr;
    wxMenu* attenuatorMenu = nullptr;
    wxMenu* preampMenu = nullptr;
    wxMenu* agcMenu = nullptr;
    wxMenu* radioServerMenu = nullptr;
    wxMenuItem* stopServerItem = nullptr;
    wxMenuItem* startServerItem = nullptr;
    wxMenu* activeAppsMenu = nullptr;
    std::unique_ptr<wxMenu> powerMenu;
    // One popup menu per mode button, in bar order.
    std::vector<std::unique_ptr<wxMenu>> modeMenus;

    // Shared with the connect worker, which may end after this window is gone.
    std::shared_ptr<mainwindow::ConnectGate> connecting;
    // Set when the bar has started its local server: the next connect tries until it listens.
    bool serverJustStarted = false;
    // How many connect workers the refresh tick has started, and how they reach the server
    // (RadioLink::Dial when empty): the tests look on through them.
    int connectWorkersStarted = 0;
    mainwindow::ConnectDial dial;
    bool notConnectedShown = false;
    bool notRespondingShown = false;
    int zeroFrequencyTicks = 0;
    bool splitShown = false;
    // Shows the bar again after Hide.
    wxTimer hideTimer;

    std::unique_ptr<mainwindow::TuneController> tuneController =
        std::make_unique<mainwindow::TuneController>();
    wxTimer tuneSafetyTimer;
    // The group number of each Active App Group item, by item identifier.
    std::map<int, int> appGroupOfItem;
    // While a menu pops up from a bar button or a modal dialog runs, the window must not close:
    // either one still works on it from inside its own loop. The menu popped up now, or null.
    wxMenu* poppedUpMenu = nullptr;
    std::unique_ptr<mainwindow::ModalDialogCount> modalDialogs;

private:
    void SetupWindow();
    void BuildButtonBar();
    void BuildOptionsMenu();
    wxMenu* BuildRadioSubmenu(mainwindow::OptionsAction action);
    void OnOptionsItem(mainwindow::OptionsAction action, wxCommandEvent& event);
    void OpenConfiguration();
    void HideForAWhile();
    void MoveToNextMonitor();
    void RefreshMenuMarks(const mainwindow::RadioSnapshot& radio);
    void BuildPowerMenu();
    void BuildNrButton();
    void BuildNbButton();
    void AddCurrentSettings(const wxString& modeName);
    void PopUnder(wxButton* button, wxMenu* menu);
    void BuildRightSide();
    void AddToBar(wxWindow* window);
    void InsertIntoBar(std::size_t position, wxWindow* window);
    wxButton* MakeBarButton(const wxString& label, int minWidth);
    wxButton* MakeStepButton(const wxString& label);
    wxTextCtrl* MakeReadout(int digits);
    wxStaticText* MakeBarText(const wxString& label);

    void OnFrequencyWheel(wxMouseEvent& event);
    void OnRefreshTimer(wxTimerEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    // A termination signal closes the bar as Quit's Yes does; true once the close is under way.
    bool CloseOnTerminationRequest();
    void RefreshConnected(const mainwindow::RadioSnapshot& radio);
    // The status line while connected: a configuration document held back, a silent radio or
    // nothing.
    void RefreshConnectedStatus();
    void RefreshNotConnected();
    // Shows or hides ZIN or TXW and re-lays out the bar when that changes anything.
    void SetBarButtonShown(wxButton* button, bool shown);
    void BindTuneButtons();
    // Ends a tune as a button-up would (safety timer, capture lost).
    void EndTuneByHand();
    // Ends a tune still running and waits until the radio is restored.
    void EndTuneForClose();
    void OnActiveAppItem(wxCommandEvent& event);

    wxTimer pollTimer;
};

// Starts the local radio server unless one runs; tells the user when its program is missing.
void StartServer(MainWindow* window);
