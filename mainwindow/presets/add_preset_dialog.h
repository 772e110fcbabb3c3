#pragma once

#include <wx/dialog.h>

#include <functional>
#include <string>
#include <vector>

#include "mainwindow/presets/preset_commands.h"

class wxButton;
class wxCheckBox;
class wxFlexGridSizer;
class wxStaticText;
class wxTextCtrl;

// "Define <mode> Preset": a new preset of one mode from the radio's present state. It shows
// both VFOs and which one is main, lets the operator name the preset and choose what it keeps,
// and stores it unless the mode has that name on that band already. The dialog ends with OK
// only once the preset is stored.
class AddPresetDialog : public wxDialog {
public:
    AddPresetDialog(wxWindow* parent, const wxString& mode, std::function<void()> onSaved);
    ~AddPresetDialog() override;

    // Takes the radio's state again and puts every choice back to its default.
    void LoadFromRadio();
    void UpdateDisplay();
    void OnResetDefaults();
    void OnSave();

    const mainwindow::PresetSnapshot& Snapshot() const { return radio; }
    mainwindow::PresetChoices Choices() const;
    // What Save stores with the present choices.
    std::vector<std::string> Commands() const;

    wxTextCtrl* nameEntry = nullptr;
    wxButton* resetButton = nullptr;
    wxStaticText* vfoAText = nullptr;
    wxStaticText* vfoBText = nullptr;
    wxStaticText* mainVfoText = nullptr;
    wxCheckBox* swapBox = nullptr;
    wxCheckBox* makeAMainBox = nullptr;
    wxCheckBox* saveVfoABox = nullptr;
    wxCheckBox* saveVfoBBox = nullptr;
    wxCheckBox* saveSplitBox = nullptr;
    wxCheckBox* savePowerBox = nullptr;
    wxCheckBox* savePreampAttBox = nullptr;
    wxCheckBox* saveRoofingBox = nullptr;
    wxCheckBox* saveAgcBox = nullptr;
    wxCheckBox* processorBox = nullptr;

private:
    wxCheckBox* AddSaveCheckBox(wxFlexGridSizer* grid, const wxString& label);
    wxStaticText* MakeText(const wxString& label, const wxSize& size = wxDefaultSize,
                           long style = 0);
    void Report(const wxString& text, long icon);

    wxString mode;
    std::function<void()> onSaved;
    mainwindow::PresetSnapshot radio;
    // Set by a load until the display is updated: only loading presets the Swap box.
    bool applyDefaults = true;
    wxFont font;
};
