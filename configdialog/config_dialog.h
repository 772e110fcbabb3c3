#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "configdialog/band_segments.h"
#include "configdialog/field_texts.h"
#include "configdialog/mode_visibility.h"
#include "configdialog/radio_config_choices.h"
#include "configdialog/radio_menu_table.h"

class wxBookCtrlEvent;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxListCtrl;
class wxListEvent;
class wxNotebook;
class wxPanel;
class wxRadioButton;
class wxSizer;
class wxSlider;
class wxStaticText;
class wxTextCtrl;

// One `band_edges` row on the Mode Edges page, with its two cells.
struct ModeEdgeRow {
    std::string modeNumber;
    std::string modeName;
    int savedLower = 0;  // Hz, as last loaded or saved
    int savedUpper = 0;
    wxTextCtrl* lowerText = nullptr;
    wxTextCtrl* upperText = nullptr;
};

// One slider of the Radio Menu page; `remembered` is what Revert puts back.
struct RadioMenuSliderCtl {
    wxSlider* slider = nullptr;
    wxStaticText* valueText = nullptr;
    int remembered = 0;
};

// One choice of the Radio Menu page.
struct RadioMenuSwitchCtl {
    wxChoice* choice = nullptr;
    int remembered = 0;
};

// The configuration window: modeless and single-instance, one notebook with six pages. Each
// page has its own source file (radio_config_page.cpp, band_definitions_page.cpp, ...) with its
// builder and handlers; the frame and the helpers the pages share live in config_dialog.cpp
// and config_dialog_helpers.cpp. The database is reached only through the configuration store,
// the main window only through the modes-changed callback.
//
// Closing destroys the dialog, so the next Open builds a new one from the database. Everything
// runs on the UI thread.
//
// The members are public for the tests to read; only the dialog assigns them.
class ConfigDialog : public wxDialog {
public:
    // Builds and shows the dialog beside the parent, or raises the open one (whose callback
    // stays; the new one is dropped). Returns at once.
    static void Open(wxWindow* parent, std::function<void()> modesChanged);
    // The open dialog, or null.
    static ConfigDialog* Current();
    // Closes the open dialog, dropping its unsaved edits: before the database changes, so that
    // no page writes rows read from the old database into the new one.
    static void CloseCurrent();

    ~ConfigDialog() override;

    // The frame.
    wxFont font;
    wxNotebook* notebook = nullptr;
    // Runs after each save of the mode table.
    std::function<void()> onModesChanged;

    // Radio Configuration (radio_config_page.cpp).
    std::array<std::array<wxComboBox*, configdialog::kPortColumnCount>,
               configdialog::kPortTypeCount>
        portCombos{};
    // CAT, PTT and CW, each USB then rear panel; shown, neither loaded nor stored.
    std::array<wxRadioButton*, 6> portSourceButtons{};
    wxComboBox* optionalFilterCombo = nullptr;
    wxComboBox* tunerTypeCombo = nullptr;
    wxComboBox* tunePowerCombo = nullptr;
    wxComboBox* contourCenterCombo = nullptr;
    wxTextCtrl* callSignText = nullptr;
    // What the port grid and the call sign were filled with, as stored.
    configdialog::TextGrid<configdialog::kPortTypeCount, configdialog::kPortColumnCount>
        portsRead{};
    std::string callSignRead;

    // Band Definitions (band_definitions_page.cpp).
    wxComboBox* licenseCombo = nullptr;     // client data: the class's l_index
    wxListCtrl* bandSegmentList = nullptr;  // item data: the segment's entry_no
    wxTextCtrl* bandLowerText = nullptr;
    wxTextCtrl* bandUpperText = nullptr;
    std::array<wxCheckBox*, configdialog::kBandModeCount> bandModeChecks{};
    wxButton* bandSaveButton = nullptr;
    wxButton* bandDiscardButton = nullptr;
    wxButton* bandDeleteButton = nullptr;
    // The segment in the editor; -1 for a new one or none.
    int editingEntryNo = -1;
    // The class the page shows and edits; never written to the configuration.
    int licenseIndex = 1;

    // Mode Edges (mode_edges_page.cpp).
    std::vector<ModeEdgeRow> modeEdgeRows;

    // Mode Visibility (mode_visibility_page.cpp).
    std::vector<configdialog::ModeVisRow> modeVisRows;
    wxListCtrl* modeList = nullptr;
    wxButton* modeShowButton = nullptr;
    wxButton* modeHideButton = nullptr;
    wxButton* modeShiftUpButton = nullptr;
    wxButton* modeShiftDownButton = nullptr;
    wxButton* modeAddButton = nullptr;
    wxButton* modeDeleteButton = nullptr;
    wxButton* modeAcceptButton = nullptr;
    wxButton* modeDiscardButton = nullptr;
    wxTextCtrl* modeNameText = nullptr;
    wxChoice* modeVisibilityChoice = nullptr;
    bool addingMode = false;

    // External Apps (external_apps_page.cpp).
    int selectedGroup = -999;                // -999: no group selected
    int selectedAppRow = -1;                 // -1: no app selected
    wxListCtrl* externalModeList = nullptr;  // item data: group_no
    wxButton* addModeButton = nullptr;
    wxButton* deleteModeButton = nullptr;
    std::array<std::array<wxComboBox*, configdialog::kExtPortColumnCount>,
               configdialog::kPortTypeCount>
        extPortCombos{};
    wxButton* savePortsButton = nullptr;
    wxButton* clearPortsButton = nullptr;
    wxListCtrl* appList = nullptr;  // item data: the app's row
    wxStaticText* appNameLabel = nullptr;
    wxTextCtrl* appPathText = nullptr;
    wxComboBox* appWaitCombo = nullptr;
    wxChoice* appMinimizedChoice = nullptr;
    wxButton* appUpButton = nullptr;
    wxButton* appDownButton = nullptr;
    wxButton* newAppButton = nullptr;
    wxButton* deleteAppButton = nullptr;
    wxButton* saveAppButton = nullptr;
    wxButton* clearAppButton = nullptr;
    // What the port grid and the Path field were filled with, as stored.
    configdialog::TextGrid<configdialog::kPortTypeCount, configdialog::kExtPortColumnCount>
        extPortsRead{};
    std::string appPathRead;

    // Radio Menu (radio_menu_page.cpp).
    wxChoice* menuGroupChoice = nullptr;  // client data: the group number
    wxButton* readRadioButton = nullptr;
    wxButton* readGroupButton = nullptr;
    wxButton* saveGroupButton = nullptr;
    wxButton* revertButton = nullptr;
    wxButton* revertActiveButton = nullptr;
    wxCheckBox* realtimeCheck = nullptr;
    std::vector<RadioMenuSliderCtl> menuSliders;
    std::vector<RadioMenuSwitchCtl> menuSwitches;

private:
    explicit ConfigDialog(wxWindow* parent);

    // The frame (config_dialog.cpp). LoadSettings fills the Radio Configuration page and the
    // Band Definitions page's licence classes from the database.
    void LoadSettings();
    void OnClose(wxCloseEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    // The shown page measured again, as GTK measures it on screen, and the dialog grown to it.
    void FitShownPage();

    // Keeps a text control a comma-grouped non-negative integer, the caret at the end. Its
    // handler ends the event, and the toolkit runs the handler bound last first: wire it
    // before binding any text handler that must see the change too.
    static void WireCommaEntry(wxTextCtrl* entry);

    // Radio Configuration.
    void BuildRadioConfigTab(wxPanel* page);
    void BuildRadioPortsBox(wxWindow* page, wxSizer* sizer);
    void BuildPortConfigBox(wxWindow* page, wxSizer* sizer);
    void BuildRadioSettingsBox(wxWindow* page, wxSizer* sizer);
    void BuildCallSignBox(wxWindow* page, wxSizer* sizer);
    void LoadRadioConfig();
    void OnCallSignText();
    void OnSaveRadioPorts();
    void OnDiscardPorts();
    void OnWriteToRadio();
    void OnSaveCallSign();

    // Band Definitions.
    void BuildBandDefinitionsTab(wxPanel* page);
    void LoadLicenseClasses();
    void LoadBandSegments();
    void ShowBandSegment(int entryNo);
    void ClearBandEditor();
    void EnableBandEditor(bool on);
    void DeselectBandSegments();
    void OnLicenseChanged();
    void OnBandSegmentSelected(wxListEvent& event);
    void OnNewBandSegment();
    void OnSaveBandSegment();
    void OnDiscardBandSegment();
    void OnDeleteBandSegment();

    // Mode Edges.
    void BuildModeEdgesTab(wxPanel* page);
    // Marks the cell whose value differs from the saved one, then lets the event go on.
    void OnModeEdgeChanged(wxCommandEvent& event, wxTextCtrl* cell, std::size_t row, bool isLower);
    void OnRevertModeEdgeRow(std::size_t row);
    void FillModeEdges();
    void OnSaveModeEdges();

    // Mode Visibility.
    void BuildModeVisTab(wxPanel* page);
    void LoadModeVisibility();
    void RefreshModeList();
    void SaveModeTable();
    void UpdateModeVisControls();
    void SetModeShown(bool shown);
    void MoveModeRow(int step);
    void OnModeSelected(wxListEvent& event);
    void OnToggleModeShown(wxListEvent& event);
    void OnNewMode();
    void OnDeleteMode();
    void OnAcceptMode();
    void OnDiscardMode();

    // External Apps.
    void BuildExternalAppsTab(wxPanel* page);
    void BuildExtPortBox(wxWindow* page, wxSizer* sizer);
    void BuildAppEditor(wxWindow* page, wxSizer* sizer);
    void LoadExternalModes();
    void LoadExternalPorts(int group);
    void LoadExternalApps(int group);
    bool SaveAppOrder();
    void UpdateAppControls(bool on);
    void EnablePortEditor(bool on);
    // Empties Name and Path, and selects a wait of 0 and "No".
    void ClearAppEditor();
    void OnExternalModeSelected(wxListEvent& event);
    void OnAppSelected(wxListEvent& event);
    void OnAddExternalMode();
    void OnDeleteExternalMode();
    void OnSaveExternalPorts();
    void OnClearPorts();
    void OnAppUp();
    void OnAppDown();
    void OnNewApp();
    void OnDeleteApp();
    void OnSaveApp();
    void OnClearApp();
    void OnBrowseApp();

    // Radio Menu.
    void BuildRadioMenuTab(wxPanel* page);
    // Fills the group choice with the stored groups, keeping the selected one while it is
    // there; the External Apps page calls it after each group it adds or deletes.
    void LoadMenuGroups();
    void OnMenuSliderChanged(std::size_t row);
    void OnMenuSwitchChanged(std::size_t row);
    void OnReadRadioMenu();
    // Puts a stored setting into its control and remembers it for Revert.
    void ShowMenuSetting(const configdialog::StoredMenuSetting& setting);
    void OnReadGroup();
    void OnSaveToGroup();
    void OnRevertRadioMenu();
    void OnApplyActiveGroup();

    // The open dialog; set by the constructor, cleared on close or destruction.
    static ConfigDialog* s_instance;
};
