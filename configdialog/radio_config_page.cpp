// The "Radio Configuration" page: the radio's five serial ports, the stored radio settings and
// the call sign.
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string_view>

#include "configdialog/config_dialog.h"
#include "configdialog/config_dialog_helpers.h"
#include "configdialog/field_texts.h"
#include "configdialog/radio_config_store.h"
#include "core/call_sign.h"
#include "platform/serial_port_list.h"

using namespace configdialog;

namespace {

// The title of every question and notice on this page.
constexpr const char* kCaption = "Configuration";

}  // namespace

// Lays out the ports box across the top, then a row holding the port source box on the left and a
// column with the settings box above the call sign box on the right.
void ConfigDialog::BuildRadioConfigTab(wxPanel* page) {
    // The boxes keep a margin from the page's frame, as on the other pages.
    auto* margin = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(margin);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    margin->Add(sizer, 1, wxEXPAND | wxALL, 6);
    BuildRadioPortsBox(page, sizer);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxEXPAND | wxTOP, 6);
    BuildPortConfigBox(page, row);
    row->AddSpacer(10);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 1, wxEXPAND);
    BuildRadioSettingsBox(page, column);
    column->AddSpacer(6);
    BuildCallSignBox(page, column);
}

void ConfigDialog::BuildRadioPortsBox(wxWindow* page, wxSizer* sizer) {
    wxStaticBoxSizer* box = MakeBox(font, page, "Radio Ports", wxVERTICAL);
    wxStaticBox* parent = box->GetStaticBox();
    sizer->Add(box, 0, wxEXPAND | wxBOTTOM, 4);

    // Rows: one heading row, five port rows and the button row, 7 in all; columns: the row labels
    // plus the six port columns, also 7.
    auto* grid = new wxFlexGridSizer(kPortTypeCount + 2, kPortColumnCount + 1, 2, 4);
    box->Add(grid, 0, wxALL, 6);
    // The empty corner cell above the row labels.
    grid->Add(MakeLabel(font, parent, wxEmptyString));
    const wxFont heading = font.Bold();
    for (std::string_view label : kPortColumnLabels) {
        grid->Add(MakeLabel(heading, parent, wxString::FromUTF8(label.data(), label.size())), 0,
                  wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 4);
    }

    for (std::size_t r = 0; r < kPortTypeCount; ++r) {
        const std::string_view label = kPortTypeLabels[r];
        grid->Add(MakeLabel(font, parent, wxString::FromUTF8(label.data(), label.size())), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        for (std::size_t c = 0; c < kPortColumnCount; ++c) {
            // The port names come with the stored ones (LoadSettings).
            const wxArrayString choices =
                c == 0 ? PortNameSizingChoices() : ToChoices(PortColumnChoices(c));
            // portCombos is indexed in kPortTypeKeys and kPortColumnKeys order, the same order as
            // PortGrid, so LoadRadioConfig and OnSaveRadioPorts can copy cell by cell with the
            // same r and c.
            portCombos[r][c] = MakeChoiceCombo(this, parent, choices, 80);
            grid->Add(portCombos[r][c], 0, wxALIGN_CENTER_VERTICAL);
        }
    }

    // Save under "Parity", Discard under "Stopbits".
    wxButton* save = MakeButton(font, parent, "Save");
    wxButton* discard = MakeButton(font, parent, "Discard");
    // The three spacers take the label, Port and Baudrate cells, so Save lands in the fourth cell.
    for (int i = 0; i < 3; ++i) {
        grid->AddSpacer(0);
    }
    grid->Add(save, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 8);
    grid->Add(discard, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 8);
    // These two fill the Bytesize and FlowCtl cells, so the button row has all seven cells.
    grid->AddSpacer(0);
    grid->AddSpacer(0);
    save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSaveRadioPorts(); });
    discard->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDiscardPorts(); });
}

void ConfigDialog::BuildPortConfigBox(wxWindow* page, wxSizer* sizer) {
    wxStaticBoxSizer* box = MakeBox(font, page, "CAT/PTT/CW port configuration", wxVERTICAL);
    wxStaticBox* parent = box->GetStaticBox();
    sizer->Add(box, 0, wxEXPAND);

    static constexpr const char* kSourceLabels[] = {
        "Use USB driver for CAT control", "Use Rear panel for CAT control",
        "Use USB driver for data PTT",    "Use Rear panel for data PTT",
        "Use USB driver for CW keying",   "Use Rear panel for CW keying"};
    for (std::size_t i = 0; i < portSourceButtons.size(); ++i) {
        // Each even index starts a new wxRB_GROUP, so every USB/Rear panel pair is its own
        // exclusive group with the USB button set; kSourceLabels holds six texts read by the same
        // index.
        const bool first = i % 2 == 0;
        auto* button = new wxRadioButton(parent, wxID_ANY, kSourceLabels[i], wxDefaultPosition,
                                         wxDefaultSize, first ? wxRB_GROUP : 0);
        button->SetFont(font);
        if (first) {
            button->SetValue(true);
        }
        // The first of a pair gets the top margin and the second the bottom one, which spaces the
        // pairs apart.
        box->Add(button, 0, wxLEFT | (first ? wxTOP : wxBOTTOM), 5);
        portSourceButtons[i] = button;
    }
    // Room on its right too: GTK sets a box's widest text against its frame.
    box->Add(MakeLabel(font.Bold(), parent, "Save port data above before writing to radio."), 0,
             wxLEFT | wxRIGHT | wxTOP, 5);
    wxButton* write = MakeButton(font, parent, "Write to Radio");
    box->Add(write, 0, wxALL, 5);
    write->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnWriteToRadio(); });
}

void ConfigDialog::BuildRadioSettingsBox(wxWindow* page, wxSizer* sizer) {
    wxStaticBoxSizer* box = MakeBox(font, page, "Radio Settings", wxVERTICAL);
    wxStaticBox* parent = box->GetStaticBox();
    sizer->Add(box, 0, wxEXPAND);

    // Two rows of four cells, a label and its combo twice per row: the filter and tuner type on
    // the first row, tune power and contour center on the second.
    auto* grid = new wxFlexGridSizer(2, 4, 2, 6);
    box->Add(grid, 0, wxALL, 8);
    const auto addChoice = [&](const wxString& label, const wxArrayString& choices) {
        grid->Add(MakeLabel(font, parent, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        wxComboBox* combo = MakeChoiceCombo(this, parent, choices, 70);
        grid->Add(combo, 0, wxALIGN_CENTER_VERTICAL);
        return combo;
    };
    optionalFilterCombo =
        addChoice("Optional Filter Installed:", ToChoices(kOptionalFilterChoices));
    tunerTypeCombo = addChoice("Tuner Type:", ToChoices(kTunerTypeChoices));
    tunePowerCombo = addChoice("External Tune Power:", ToChoices(TunePowerChoices()));
    contourCenterCombo = addChoice("Default Contour Center:", ToChoices(ContourCenterChoices()));
}

void ConfigDialog::BuildCallSignBox(wxWindow* page, wxSizer* sizer) {
    wxStaticBoxSizer* box = MakeBox(font, page, "Call Sign", wxVERTICAL);
    wxStaticBox* parent = box->GetStaticBox();
    sizer->Add(box, 0, wxEXPAND);

    callSignText = new wxTextCtrl(parent, wxID_ANY);
    callSignText->SetFont(font);
    box->Add(callSignText, 0, wxEXPAND | wxALL, 6);
    callSignText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnCallSignText(); });
    wxButton* save = MakeButton(font, parent, "Save to Database");
    box->Add(save, 0, wxALL, 6);
    save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSaveCallSign(); });
}

void ConfigDialog::LoadRadioConfig() {
    // The grid as read is kept in portsRead and serves as the base for TextsToStore when the ports
    // are saved.
    portsRead = ReadRadioPorts();
    const PortGrid& ports = portsRead;
    // The serial devices are listed once per load and shared by all five port name combos.
    const std::vector<std::string> devices = platform::ListSerialPorts();
    for (std::size_t r = 0; r < kPortTypeCount; ++r) {
        ShowPortNameChoices(portCombos[r][0], devices, ports[r][0]);
        for (std::size_t c = 1; c < kPortColumnCount; ++c) {
            // A stored value that is none of the column's fixed choices selects the fallback 0,
            // the column's first item.
            SelectExactOr(portCombos[r][c], FromStore(ports[r][c]), 0);
        }
    }
    const RadioSettingsTexts settings = ReadRadioSettings();
    optionalFilterCombo->SetSelection(OptionalFilterItem(settings.optionalFilter));
    // TunerTypeItem can return -1, which leaves the tuner box without a selection.
    tunerTypeCombo->SetSelection(TunerTypeItem(settings.tunerType));
    tunePowerCombo->SetSelection(TunePowerItem(settings.tunePower));
    contourCenterCombo->SetSelection(ContourCenterItem(settings.contourCenter));
    // As stored: the upper-casing runs only on the operator's typing.
    callSignRead = settings.callSign;
    // ChangeValue sends no wxEVT_TEXT, so OnCallSignText does not run and the stored text is shown
    // unchanged.
    callSignText->ChangeValue(FromStore(callSignRead));
}

void ConfigDialog::OnCallSignText() {
    // Runs on each text change; a lower-case letter typed into "DL1abc" turns the field into
    // "DL1ABC".
    const wxString text = callSignText->GetValue();
    const wxString upper = text.Upper();
    if (text != upper) {
        const long caret = callSignText->GetInsertionPoint();
        // ChangeValue sends no text event, so this handler does not run again; the caret is put
        // back because replacing the value moves it.
        callSignText->ChangeValue(upper);
        callSignText->SetInsertionPoint(caret);
    }
}

void ConfigDialog::OnSaveRadioPorts() {
    if (!AskQuestion(this, "Save port configuration changes?", kCaption)) {
        return;
    }
    PortGrid shown;
    for (std::size_t r = 0; r < kPortTypeCount; ++r) {
        for (std::size_t c = 0; c < kPortColumnCount; ++c) {
            // A combo with nothing selected gives an empty text here.
            shown[r][c] = portCombos[r][c]->GetStringSelection().utf8_string();
        }
    }
    const PortGrid ports = TextsToStore(portsRead, shown);
    if (!SaveRadioPorts(ports)) {
        ShowNotice(this, "The port configuration could not be saved.", kCaption, BoxStyle::Error);
        return;
    }
    // portsRead only moves on after a successful save, so after a failed one the next try still
    // starts from the last stored grid.
    portsRead = ports;
}

void ConfigDialog::OnDiscardPorts() {
    LoadSettings();
}

void ConfigDialog::OnWriteToRadio() {
    // Writes nothing to the radio; the button only shows this notice.
    ShowNotice(this, wxString::FromUTF8("Write to Radio \u2014 radio_com not yet connected."),
               kCaption, BoxStyle::Information);
}

void ConfigDialog::OnSaveCallSign() {
    wxString callSign = callSignText->GetValue();
    // Trim(true) strips trailing whitespace only; leading blanks stay in the stored text and are
    // skipped just for the check below.
    callSign.Trim(true);
    callSign.MakeUpper();
    const std::string text = TextToStore(callSignRead, callSign.utf8_string());
    // Only what the identification can send (blanks at its start it leaves out): a call sign
    // it cannot is never stored.
    std::string_view sent = text;
    // find_first_not_of gives npos for an empty or all-blank text, and the min clamps it to size
    // so the view becomes empty; "  DL1ABC" is checked as "DL1ABC".
    sent.remove_prefix(std::min(sent.find_first_not_of(' '), sent.size()));
    switch (core::CheckCallSign(sent)) {
        case core::CallSignCheck::Sendable:
            break;
        case core::CallSignCheck::BadCharacter:
            // ";" would end the identification's command.
            ShowNotice(this,
                       callSign.Contains(";")
                           ? wxString("A call sign cannot contain \";\".")
                           : wxString("A call sign can hold only letters, digits, blanks and the "
                                      "signs of plain ASCII."),
                       kCaption, BoxStyle::Warning);
            return;
        case core::CallSignCheck::TooLong:
            ShowNotice(this,
                       wxString::Format("A call sign can have at most %zu characters: the radio's "
                                        "message memory holds \"de \" and the call sign in %zu.",
                                        core::kMaxCallSignLength, core::kKeyerMemoryLength),
                       kCaption, BoxStyle::Warning);
            return;
    }
    // The field shows the trimmed, upper-cased text only once the check passed, set with
    // ChangeValue so no text event follows.
    callSignText->ChangeValue(callSign);
    if (!SaveCallSign(text)) {
        ShowNotice(this, "The call sign could not be saved.", kCaption, BoxStyle::Error);
        return;
    }
    // Updated only after a successful write, so it always holds the text last stored.
    callSignRead = text;
}
