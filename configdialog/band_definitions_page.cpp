// The "Band Definitions" page: the band segments of one licence class, with an editor for one
// segment at a time. The licence-class box only chooses what the page shows; the configured
// class stays as stored.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "configdialog/band_segment_store.h"
#include "configdialog/config_dialog.h"
#include "configdialog/config_dialog_helpers.h"

using namespace configdialog;

namespace {

// Caption of every notice and of the delete question on this page.
constexpr const char* kCaption = "Band Definitions";

}  // namespace

// Builds the controls only; the licence classes and segments are filled in by LoadLicenseClasses.
// Controls inside a static box are made as children of that box, the limit fields and buttons as
// children of the page.
void ConfigDialog::BuildBandDefinitionsTab(wxPanel* page) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);

    wxStaticBoxSizer* licenseBox = MakeBox(font, page, "License Type", wxHORIZONTAL);
    wxStaticBox* licenseParent = licenseBox->GetStaticBox();
    sizer->Add(licenseBox, 0, wxEXPAND | wxALL, 8);
    // Room on its left too: GTK sets a box's first control against its frame.
    licenseBox->Add(MakeLabel(font, licenseParent,
                              "Band edges displayed below are for the selected license class:"),
                    0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 10);
    // Read-only, so only a loaded class can be chosen; each item carries its l_index as client
    // data.
    licenseCombo = new wxComboBox(licenseParent, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                  wxSize(160, -1), 0, nullptr, wxCB_READONLY);
    licenseCombo->SetFont(font);
    licenseBox->Add(licenseCombo, 0, wxALIGN_CENTER_VERTICAL);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    // Single selection, so the editor always shows at most one segment; each item's data holds the
    // segment's entry_no.
    bandSegmentList = new wxListCtrl(page, wxID_ANY, wxDefaultPosition, wxSize(260, -1),
                                     wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES);
    bandSegmentList->SetFont(font);
    bandSegmentList->InsertColumn(0, "Lower (Hz)", wxLIST_FORMAT_RIGHT, 125);
    bandSegmentList->InsertColumn(1, "Upper (Hz)", wxLIST_FORMAT_RIGHT, 125);
    row->Add(bandSegmentList, 0, wxEXPAND | wxRIGHT, 10);

    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 1, wxEXPAND);

    auto* limits = new wxBoxSizer(wxHORIZONTAL);
    column->Add(limits, 0, wxBOTTOM, 8);
    // A label and a comma-entry field side by side; gapAfter keeps 12 px between the two pairs and
    // none after the last.
    const auto addLimit = [&](const wxString& label, int gapAfter) {
        limits->Add(MakeLabel(font, page, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        auto* field =
            new wxTextCtrl(page, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(120, -1));
        field->SetFont(font);
        limits->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gapAfter);
        WireCommaEntry(field);
        return field;
    };
    bandLowerText = addLimit("Lower:", 12);
    bandUpperText = addLimit("Upper:", 0);

    wxStaticBoxSizer* modesBox = MakeBox(font, page, "Allowed Modes", wxVERTICAL);
    wxStaticBox* modesParent = modesBox->GetStaticBox();
    column->Add(modesBox, 0, wxEXPAND | wxBOTTOM, 8);
    // 8 rows by 2 columns, 2 px between rows and 16 between columns; the checks are added row by
    // row in kBandModeLabels order, and bandModeChecks[i] keeps that index for encoding and
    // decoding.
    auto* modesGrid = new wxFlexGridSizer(8, 2, 2, 16);
    modesBox->Add(modesGrid, 0, wxALL, 6);
    for (std::size_t i = 0; i < kBandModeCount; ++i) {
        const std::string_view label = kBandModeLabels[i];
        bandModeChecks[i] =
            new wxCheckBox(modesParent, wxID_ANY, wxString::FromUTF8(label.data(), label.size()));
        bandModeChecks[i]->SetFont(font);
        modesGrid->Add(bandModeChecks[i]);
    }

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0);
    wxButton* newButton = MakeButton(font, page, "New");
    bandSaveButton = MakeButton(font, page, "Save");
    bandDiscardButton = MakeButton(font, page, "Discard");
    bandDeleteButton = MakeButton(font, page, "Delete");
    for (wxButton* button : {newButton, bandSaveButton, bandDiscardButton, bandDeleteButton}) {
        buttons->Add(button, 0, wxRIGHT, 6);
    }

    // New is never disabled; Save, Discard and Delete follow EnableBandEditor.
    newButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewBandSegment(); });
    bandSaveButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSaveBandSegment(); });
    bandDiscardButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDiscardBandSegment(); });
    bandDeleteButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteBandSegment(); });
    bandSegmentList->Bind(wxEVT_LIST_ITEM_SELECTED, &ConfigDialog::OnBandSegmentSelected, this);
    licenseCombo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnLicenseChanged(); });

    // Comes last because it touches the fields, checks and buttons built above.
    EnableBandEditor(false);
}

// licenseIndex comes from the stored setting even when no class exists; the box then stays without
// a selection, and the segments of the stored index are listed anyway.
void ConfigDialog::LoadLicenseClasses() {
    licenseCombo->Clear();
    const std::vector<LicenseClass> classes = ReadLicenseClasses();
    licenseIndex = StoredLicenseIndex();
    std::vector<int> indexes;
    for (const LicenseClass& licenseClass : classes) {
        licenseCombo->Append(FromStore(licenseClass.name), ToClientData(licenseClass.index));
        indexes.push_back(licenseClass.index);
    }
    if (!classes.empty()) {
        licenseCombo->SetSelection(static_cast<int>(LicensePosition(indexes, licenseIndex)));
    }
    LoadBandSegments();
}

// Every class change, save and delete ends here: any edit in progress is dropped, the editor is
// cleared and disabled, and the list is rebuilt in the order of the numeric lower limit.
void ConfigDialog::LoadBandSegments() {
    bandSegmentList->DeleteAllItems();
    editingEntryNo = -1;
    ClearBandEditor();
    EnableBandEditor(false);
    for (const SegmentListRow& segment : ListBandSegments(licenseIndex)) {
        const long item =
            bandSegmentList->InsertItem(bandSegmentList->GetItemCount(), FromStore(segment.lower));
        bandSegmentList->SetItem(item, 1, FromStore(segment.upper));
        bandSegmentList->SetItemData(item, segment.entryNo);
    }
}

// When no row has that entry_no, the editor is left as it was.
void ConfigDialog::ShowBandSegment(int entryNo) {
    const std::optional<SegmentTexts> segment = ReadBandSegment(entryNo);
    if (!segment) {
        return;
    }
    bandLowerText->ChangeValue(FromStore(segment->lower));
    bandUpperText->ChangeValue(FromStore(segment->upper));
    const ModeTicks ticks = DecodeModes(segment->modes);
    for (std::size_t i = 0; i < kBandModeCount; ++i) {
        bandModeChecks[i]->SetValue(ticks[i]);
    }
}

void ConfigDialog::ClearBandEditor() {
    bandLowerText->ChangeValue(wxEmptyString);
    bandUpperText->ChangeValue(wxEmptyString);
    for (wxCheckBox* check : bandModeChecks) {
        check->SetValue(false);
    }
}

// Delete needs both an enabled editor and a stored segment, so a segment still being entered with
// New cannot be deleted.
void ConfigDialog::EnableBandEditor(bool on) {
    bandLowerText->Enable(on);
    bandUpperText->Enable(on);
    for (wxCheckBox* check : bandModeChecks) {
        check->Enable(on);
    }
    bandSaveButton->Enable(on);
    bandDiscardButton->Enable(on);
    bandDeleteButton->Enable(on && editingEntryNo >= 0);
}

void ConfigDialog::DeselectBandSegments() {
    for (long item = 0; item < bandSegmentList->GetItemCount(); ++item) {
        bandSegmentList->SetItemState(item, 0, wxLIST_STATE_SELECTED);
    }
}

// Reloads the list for the chosen class; licenseIndex is also the class that new segments are
// inserted under.
void ConfigDialog::OnLicenseChanged() {
    const int item = licenseCombo->GetSelection();
    if (item == wxNOT_FOUND) {
        return;
    }
    licenseIndex = ClientDataNumber(licenseCombo, item);
    LoadBandSegments();
}

// Reads the segment from the store by entry_no rather than from the list's texts, so its modes
// come with it.
void ConfigDialog::OnBandSegmentSelected(wxListEvent& event) {
    editingEntryNo = static_cast<int>(bandSegmentList->GetItemData(event.GetIndex()));
    ShowBandSegment(editingEntryNo);
    EnableBandEditor(true);
}

// -1 marks a new segment, which Save inserts rather than updates.
void ConfigDialog::OnNewBandSegment() {
    editingEntryNo = -1;
    DeselectBandSegments();
    ClearBandEditor();
    EnableBandEditor(true);
    bandLowerText->SetFocus();
}

void ConfigDialog::OnSaveBandSegment() {
    // Commas are stripped before checking and storing: "14,000,000" is saved as "14000000".
    const std::string lower = StripCommas(ToStore(bandLowerText->GetValue()));
    const std::string upper = StripCommas(ToStore(bandUpperText->GetValue()));
    switch (CheckBandLimits(lower, upper)) {
        case LimitsCheck::Missing:
            ShowNotice(this, "Enter both lower and upper limits.", kCaption, BoxStyle::Warning);
            return;
        case LimitsCheck::NotAscending:
            ShowNotice(this, "Upper limit must be greater than lower limit.", kCaption,
                       BoxStyle::Warning);
            return;
        case LimitsCheck::Ok:
            break;
    }
    // One tick per check, in the same order DecodeModes fills them.
    ModeTicks ticks{};
    for (std::size_t i = 0; i < kBandModeCount; ++i) {
        ticks[i] = bandModeChecks[i]->GetValue();
    }
    const SegmentTexts segment{lower, upper, EncodeModes(ticks)};
    const bool saved = editingEntryNo < 0 ? InsertBandSegment(segment, licenseIndex)
                                          : UpdateBandSegment(editingEntryNo, segment);
    if (!saved) {
        // The editor keeps what was entered, for another try.
        ShowNotice(this, "The band segment could not be saved.", kCaption, BoxStyle::Error);
        return;
    }
    // After a save the list is reloaded, which clears the selection; the saved segment is not
    // shown again until picked.
    LoadBandSegments();
}

// Restores a stored segment from the store before editingEntryNo is reset, since ShowBandSegment
// needs that entry_no; a new one is just cleared.
void ConfigDialog::OnDiscardBandSegment() {
    if (editingEntryNo < 0) {
        ClearBandEditor();
    } else {
        ShowBandSegment(editingEntryNo);
    }
    EnableBandEditor(false);
    DeselectBandSegments();
    editingEntryNo = -1;
}

// Does nothing without a stored segment or when the question is declined; a failed delete leaves
// the editor and the list as they were.
void ConfigDialog::OnDeleteBandSegment() {
    if (editingEntryNo < 0 ||
        !AskQuestion(this, "Permanently delete this band segment?", kCaption)) {
        return;
    }
    if (!DeleteBandSegment(editingEntryNo)) {
        ShowNotice(this, "The band segment could not be deleted.", kCaption, BoxStyle::Error);
        return;
    }
    LoadBandSegments();
}
