/*
 * A dialog that takes a snapshot of the radio, shows its VFO frequencies and main VFO, and lets
 * the operator choose which settings a new preset for the given mode keeps. The constructor lays
 * out the controls and ends with LoadFromRadio, which refreshes the snapshot and the ticks and
 * then calls UpdateDisplay. UpdateDisplay keeps the boxes consistent with Split and the speech
 * processor. On Save, the snapshot and the ticked choices become commands through
 * BuildPresetCommands and go to SavePreset. Only a successful save calls onSaved and closes the
 * dialog with wxID_OK.
 */
#include "mainwindow/add_preset_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

#include "core/radio_link.h"
#include "mainwindow/entry_text.h"
#include "mainwindow/fit_when_shown.h"
#include "mainwindow/new_preset.h"

using namespace mainwindow;

namespace {

constexpr int kNameWidth = 200;
constexpr int kFrequencyWidth = 130;

wxString FromAscii(const std::string& text) {
    return wxString::FromAscii(text.c_str());
}

}  // namespace

// The title joins the mode text, so a mode of "CW" gives "Define CW Preset"; onSaved may be empty.
AddPresetDialog::AddPresetDialog(wxWindow* parent, const wxString& mode,
                                 std::function<void()> onSaved)
    : wxDialog(parent, wxID_ANY, "Define " + mode + " Preset", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER),
      mode(mode),
      onSaved(std::move(onSaved)),
      font(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial") {
    SetFont(font);
    auto* layout = new wxBoxSizer(wxVERTICAL);

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(MakeText("Name:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    nameEntry = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(kNameWidth, -1));
    nameEntry->SetFont(font);
    nameRow->Add(nameEntry, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    resetButton = new wxButton(this, wxID_ANY, "Reset Defaults");
    resetButton->SetFont(font);
    nameRow->Add(resetButton, 0, wxALIGN_CENTER_VERTICAL);
    layout->Add(nameRow, 0, wxEXPAND | wxALL, 10);

    auto* vfoRow = new wxBoxSizer(wxHORIZONTAL);
    // Right-aligned and without auto-resize, so a changing frequency keeps the fixed width given
    // below and the row does not shift.
    const long valueStyle = wxALIGN_RIGHT | wxST_NO_AUTORESIZE;
    vfoRow->Add(MakeText("VFO A:"), 0, wxRIGHT, 4);
    vfoAText = MakeText("---", wxSize(kFrequencyWidth, -1), valueStyle);
    vfoRow->Add(vfoAText, 0, wxFIXED_MINSIZE | wxRIGHT, 20);
    vfoRow->Add(MakeText("VFO B:"), 0, wxRIGHT, 4);
    vfoBText = MakeText("---", wxSize(kFrequencyWidth, -1), valueStyle);
    vfoRow->Add(vfoBText, 0, wxFIXED_MINSIZE);
    layout->Add(vfoRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    auto* mainRow = new wxBoxSizer(wxHORIZONTAL);
    mainVfoText = MakeText("Main VFO currently A");
    mainRow->Add(mainVfoText, 0, wxRIGHT, 20);
    swapBox = new wxCheckBox(this, wxID_ANY, "Swap VFO A and B on Save");
    swapBox->SetFont(font);
    mainRow->Add(swapBox, 0);
    layout->Add(mainRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    makeAMainBox = new wxCheckBox(this, wxID_ANY, "On Save make VFO A main, VFO B sub");
    makeAMainBox->SetFont(font);
    // Only a starting value: LoadFromRadio sets it from DefaultPresetChoices before the dialog is
    // shown.
    makeAMainBox->SetValue(true);
    layout->Add(makeAMainBox, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    layout->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 6);

    // Three columns with gaps of 6 and 20 pixels; the nine boxes added below fill three rows in
    // the order they are added.
    auto* grid = new wxFlexGridSizer(3, 6, 20);
    saveVfoABox = AddSaveCheckBox(grid, "Save VFO A");
    saveVfoBBox = AddSaveCheckBox(grid, "Save VFO B");
    saveSplitBox = AddSaveCheckBox(grid, "Save Split");
    savePowerBox = AddSaveCheckBox(grid, "Save Power");
    savePreampAttBox = AddSaveCheckBox(grid, "Save Preamp/ATT");
    saveRoofingBox = AddSaveCheckBox(grid, "Save R. Filter");
    saveAgcBox = AddSaveCheckBox(grid, "Save AGC");
    processorBox = AddSaveCheckBox(grid, "Speech Processor");
    // Disabled and never read.
    auto* supportApp = new wxCheckBox(this, wxID_ANY, "Start Support App");
    supportApp->SetFont(font);
    supportApp->Disable();
    grid->Add(supportApp, 0, wxALIGN_CENTER_VERTICAL);
    layout->Add(grid, 0, wxEXPAND | wxALL, 12);
    layout->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 6);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* saveButton = new wxButton(this, wxID_OK, "Save");
    saveButton->SetFont(font);
    buttons->Add(saveButton, 0, wxRIGHT, 8);
    auto* cancelButton = new wxButton(this, wxID_CANCEL, "Cancel");
    cancelButton->SetFont(font);
    buttons->Add(cancelButton, 0);
    buttons->AddStretchSpacer();
    layout->Add(buttons, 0, wxEXPAND | wxALL, 10);

    SetSizer(layout);
    Fit();
    FitWhenShown(this);
    CentreOnParent(wxBOTH);

    resetButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnResetDefaults(); });
    // Handled at the button, so the dialog's own OK handling never ends it unsaved.
    saveButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSave(); });
    // Toggling Split re-runs UpdateDisplay to lock or free the VFO boxes; applyDefaults is false
    // by then, so the operator's Swap tick stays.
    saveSplitBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateDisplay(); });

    // Called last, because it sets and reads the controls built above.
    LoadFromRadio();
}

AddPresetDialog::~AddPresetDialog() = default;

wxStaticText* AddPresetDialog::MakeText(const wxString& label, const wxSize& size, long style) {
    auto* text = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, size, style);
    text->SetFont(font);
    return text;
}

wxCheckBox* AddPresetDialog::AddSaveCheckBox(wxFlexGridSizer* grid, const wxString& label) {
    auto* box = new wxCheckBox(this, wxID_ANY, label);
    box->SetFont(font);
    box->SetValue(true);
    grid->Add(box, 0, wxALIGN_CENTER_VERTICAL);
    return box;
}

void AddPresetDialog::LoadFromRadio() {
    // Makes the next UpdateDisplay take Swap from the defaults of the new snapshot.
    applyDefaults = true;
    // The previous snapshot's processor level is passed into the new one.
    radio = TakePresetSnapshot(core::RadioLink::Instance(), radio.processorLevel);
    makeAMainBox->SetValue(DefaultPresetChoices(radio).makeVfoAMain);
    // Re-ticks all eight save boxes, so Reset Defaults also undoes any box the operator cleared.
    for (wxCheckBox* box : {saveVfoABox, saveVfoBBox, saveSplitBox, savePowerBox, savePreampAttBox,
                            saveRoofingBox, saveAgcBox, processorBox}) {
        box->SetValue(true);
    }
    UpdateDisplay();
}

void AddPresetDialog::UpdateDisplay() {
    vfoAText->SetLabel(FromAscii(FormatPresetFrequency(radio.vfoAHz)));
    vfoBText->SetLabel(FromAscii(FormatPresetFrequency(radio.vfoBHz)));
    mainVfoText->SetLabel(wxString("Main VFO currently ") + (radio.vfoAIsMain != 0 ? "A" : "B"));
    // True only on the first UpdateDisplay after LoadFromRadio; later runs from the Split box
    // leave Swap as the operator set it.
    if (applyDefaults) {
        swapBox->SetValue(DefaultPresetChoices(radio).swap);
    }
    // Filled with the main VFO's frequency only when empty, so a typed name survives; ChangeValue
    // sends no text event.
    if (nameEntry->IsEmpty()) {
        nameEntry->ChangeValue(FromAscii(FormatPresetFrequency(MainVfoHz(radio))));
    }
    // Split needs both VFOs in the preset.
    const bool split = saveSplitBox->GetValue();
    // With Split ticked, both VFO boxes are forced on and disabled; unticking Split enables them
    // again but leaves them ticked.
    for (wxCheckBox* box : {saveVfoABox, saveVfoBBox}) {
        if (split) {
            box->SetValue(true);
        }
        box->Enable(!split);
    }
    // Where the processor does not apply, the box is disabled and cleared, even right after
    // LoadFromRadio ticked it.
    const bool processor = ProcessorApplies(radio);
    processorBox->Enable(processor);
    if (!processor) {
        processorBox->SetValue(false);
    }
    applyDefaults = false;
    Layout();
}

void AddPresetDialog::OnResetDefaults() {
    // The name is cleared first so that UpdateDisplay refills it from the new snapshot.
    nameEntry->ChangeValue("");
    LoadFromRadio();
}

// Reads every box whether enabled or not; a disabled box holds the value UpdateDisplay forced on
// it.
PresetChoices AddPresetDialog::Choices() const {
    PresetChoices choices;
    choices.makeVfoAMain = makeAMainBox->GetValue();
    choices.swap = swapBox->GetValue();
    choices.saveVfoA = saveVfoABox->GetValue();
    choices.saveVfoB = saveVfoBBox->GetValue();
    choices.saveSplit = saveSplitBox->GetValue();
    choices.savePower = savePowerBox->GetValue();
    choices.savePreampAtt = savePreampAttBox->GetValue();
    choices.saveRoofing = saveRoofingBox->GetValue();
    choices.saveAgc = saveAgcBox->GetValue();
    choices.saveProcessor = processorBox->GetValue();
    return choices;
}

std::vector<std::string> AddPresetDialog::Commands() const {
    // Uses the snapshot from the last load or reset, not the radio's state at the moment of
    // saving.
    return BuildPresetCommands(radio, Choices());
}

void AddPresetDialog::OnSave() {
    NewPreset preset;
    preset.name = TrimSpace(nameEntry->GetValue().utf8_string());
    // A name that TrimSpace leaves empty is refused with a warning, and the dialog stays open for
    // another try.
    if (preset.name.empty()) {
        Report("Please enter a preset name.", wxICON_WARNING);
        return;
    }
    preset.mode = mode.utf8_string();
    // From VFO A whatever Swap and the main VFO say.
    preset.band = BandForFrequency(radio.vfoAHz);
    preset.vfoAHz = radio.vfoAHz;
    preset.commands = Commands();
    // Every result but Saved reports and returns, leaving the dialog open with its choices so the
    // save can be tried again.
    switch (SavePreset(preset)) {
        case PresetSave::Duplicate:
            Report(wxString::FromUTF8(DuplicatePresetText(preset.name, preset.mode, preset.band)),
                   wxICON_WARNING);
            return;
        case PresetSave::Failed:
            Report("Failed to save preset to database.", wxICON_ERROR);
            return;
        case PresetSave::NoRowId:
            Report("Failed to retrieve preset ID after insert.", wxICON_ERROR);
            return;
        case PresetSave::Saved:
            break;
    }
    // onSaved runs before the dialog ends, and only after a successful save.
    if (onSaved) {
        onSaved();
    }
    EndDialog(wxID_OK);
}

void AddPresetDialog::Report(const wxString& text, long icon) {
    wxMessageBox(text, "Add Preset", wxOK | icon, this);
}
