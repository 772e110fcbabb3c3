// The "Mode Visibility" page: which mode buttons the bar shows, and in which order. Every change
// rewrites the mode table at once and has the bar rebuild its buttons through the
// modes-changed callback; there is no separate save.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

#include "configdialog/config_dialog.h"
#include "configdialog/config_dialog_helpers.h"
#include "mainwindow/display_text.h"

using namespace configdialog;

namespace {

// modeVisRows is the page's model: each edit changes it, RefreshModeList redraws the list from it,
// and SaveModeTable writes it, reloading from the store when the write fails. addingMode switches
// the editor between showing the selected row and taking a new one. UpdateModeVisControls sets
// every button's state from ModeVisControlStates.
constexpr const char* kCaption = "Mode Editor";
// Positions of "Show" and "Hide" in the visibility choice, which are added in that order.
constexpr int kShowItem = 0;
constexpr int kHideItem = 1;

// The shade of the permanent rows.
const wxColour& PermanentShade() {
    static const wxColour shade(250, 235, 215);
    return shade;
}

std::optional<std::size_t> SelectedItem(wxListCtrl* list) {
    // Searching from -1 finds the first selected item; the list allows only one selection, so that
    // item is the selection.
    const long item = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (item < 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(item);
}

void SelectItem(wxListCtrl* list, std::size_t item) {
    const long at = static_cast<long>(item);
    // The row is set selected and focused together, so keyboard moves start from it.
    list->SetItemState(at, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->EnsureVisible(at);
}

}  // namespace

void ConfigDialog::BuildModeVisTab(wxPanel* page) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);

    sizer->Add(MakeNote(page,
                        "Controls which mode buttons appear on the menu bar.  Permanent (shaded) "
                        "rows are fundamental modes and cannot be deleted.  Double-click a row to "
                        "toggle Show / Hide.",
                        780),
               0, wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(new wxStaticLine(page), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 1, wxEXPAND | wxALL, 10);
    modeList = new wxListCtrl(page, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    modeList->SetFont(font);
    modeList->InsertColumn(0, "Mode", wxLIST_FORMAT_LEFT, 140);
    modeList->InsertColumn(1, "Show", wxLIST_FORMAT_CENTRE, 70);
    row->Add(modeList, 1, wxEXPAND | wxRIGHT, 10);

    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 0);
    // Each button gets at least 90 px, so the column is even.
    const auto addButton = [&](const char* label) {
        wxButton* button = MakeButton(font, page, label);
        SetWidthAtLeast(button, 90);
        column->Add(button, 0, wxBOTTOM, 4);
        return button;
    };
    modeShowButton = addButton("Show");
    modeHideButton = addButton("Hide");
    column->AddSpacer(8);
    modeShiftUpButton = addButton("Shift Up");
    modeShiftDownButton = addButton("Shift Down");
    column->AddSpacer(8);
    modeAddButton = addButton("Add");
    modeDeleteButton = addButton("Delete");
    column->AddSpacer(8);
    modeAcceptButton = addButton("Accept");
    modeDiscardButton = addButton("Discard");

    sizer->Add(new wxStaticLine(page), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    auto* editor = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(editor, 0, wxEXPAND | wxALL, 8);
    editor->Add(MakeLabel(font, page, "Mode name:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    modeNameText =
        new wxTextCtrl(page, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(140, -1));
    modeNameText->SetFont(font);
    editor->Add(modeNameText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    editor->Add(MakeLabel(font, page, "Visibility:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    wxArrayString visibility;
    visibility.Add("Show");
    visibility.Add("Hide");
    modeVisibilityChoice =
        new wxChoice(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, visibility);
    modeVisibilityChoice->SetFont(font);
    SetWidthAtLeast(modeVisibilityChoice, 80);
    modeVisibilityChoice->SetSelection(kShowItem);
    editor->Add(modeVisibilityChoice, 0, wxALIGN_CENTER_VERTICAL);

    // The list is filled and the controls set before any handler is bound, so no handler reacts to
    // the first fill.
    LoadModeVisibility();
    UpdateModeVisControls();

    modeList->Bind(wxEVT_LIST_ITEM_SELECTED, &ConfigDialog::OnModeSelected, this);
    modeList->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateModeVisControls(); });
    modeList->Bind(wxEVT_LIST_ITEM_ACTIVATED, &ConfigDialog::OnToggleModeShown, this);
    modeShowButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetModeShown(true); });
    modeHideButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetModeShown(false); });
    modeShiftUpButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveModeRow(-1); });
    modeShiftDownButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveModeRow(1); });
    modeAddButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewMode(); });
    modeDeleteButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteMode(); });
    modeAcceptButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAcceptMode(); });
    modeDiscardButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDiscardMode(); });
}

void ConfigDialog::LoadModeVisibility() {
    modeVisRows = ReadModeTable();
    RefreshModeList();
}

// Rebuilds every item from modeVisRows and restores the selection by position, not by row. After a
// swap the old position is selected again; after deleting a middle row the next row is selected;
// after deleting the last row nothing is selected.
void ConfigDialog::RefreshModeList() {
    const std::optional<std::size_t> selected = SelectedItem(modeList);
    modeList->DeleteAllItems();
    for (std::size_t i = 0; i < modeVisRows.size(); ++i) {
        const ModeVisRow& row = modeVisRows[i];
        const long item = modeList->InsertItem(static_cast<long>(i), FromStore(row.name));
        modeList->SetItem(item, 1, row.shown ? "Show" : "Hide");
        // Only permanent rows get a shade; the others are new items with the list's default
        // background.
        if (row.perm) {
            modeList->SetItemBackgroundColour(item, PermanentShade());
        }
    }
    if (selected && *selected < modeVisRows.size()) {
        SelectItem(modeList, *selected);
    }
}

// The modes-changed callback runs only after a successful write, and only when one is set.
void ConfigDialog::SaveModeTable() {
    if (!SaveModeRows(modeVisRows)) {
        ShowNotice(this, "The mode table could not be saved.", kCaption, BoxStyle::Error);
        // The table kept its rows: show those, not a change that was never stored.
        LoadModeVisibility();
        return;
    }
    if (onModesChanged) {
        onModesChanged();
    }
}

void ConfigDialog::UpdateModeVisControls() {
    if (modeList == nullptr || modeVisibilityChoice == nullptr) {
        return;  // the page is still being built
    }
    const ModeVisEnables enables =
        ModeVisControlStates(addingMode, SelectedItem(modeList), modeVisRows);
    modeShowButton->Enable(enables.show);
    modeHideButton->Enable(enables.hide);
    modeShiftUpButton->Enable(enables.shiftUp);
    modeShiftDownButton->Enable(enables.shiftDown);
    modeAddButton->Enable(enables.add);
    modeDeleteButton->Enable(enables.remove);
    modeAcceptButton->Enable(enables.accept);
    modeDiscardButton->Enable(enables.discard);
    modeNameText->Enable(enables.editor);
    modeVisibilityChoice->Enable(enables.editor);
    // Outside adding mode the name field is blanked on every call, so callers that show a row's
    // name must fill it in after calling this.
    if (!addingMode) {
        modeNameText->ChangeValue(wxEmptyString);
    }
}

// Ignores the call when nothing valid is selected; otherwise it sets the row, redraws and saves at
// once.
void ConfigDialog::SetModeShown(bool shown) {
    const std::optional<std::size_t> selected = SelectedItem(modeList);
    if (!selected || *selected >= modeVisRows.size()) {
        return;
    }
    modeVisRows[*selected].shown = shown;
    RefreshModeList();
    SaveModeTable();
}

// step is -1 for up and 1 for down. With five rows, moving row 2 down swaps rows 2 and 3 and
// selects 3, while moving row 0 up does nothing.
void ConfigDialog::MoveModeRow(int step) {
    const std::optional<std::size_t> selected = SelectedItem(modeList);
    if (!selected) {
        return;
    }
    const long target = static_cast<long>(*selected) + step;
    if (target < 0 || target >= static_cast<long>(modeVisRows.size())) {
        return;
    }
    const auto other = static_cast<std::size_t>(target);
    std::swap(modeVisRows[*selected], modeVisRows[other]);
    RefreshModeList();
    SaveModeTable();
    // RefreshModeList reselected the old position, so the selection is moved to follow the row
    // before the controls are updated.
    SelectItem(modeList, other);
    UpdateModeVisControls();
}

// Updates the controls before filling the editor, since that update blanks the name field.
void ConfigDialog::OnModeSelected(wxListEvent& event) {
    UpdateModeVisControls();
    const long item = event.GetIndex();
    if (item < 0 || item >= static_cast<long>(modeVisRows.size())) {
        return;
    }
    const ModeVisRow& row = modeVisRows[static_cast<std::size_t>(item)];
    modeNameText->ChangeValue(FromStore(row.name));
    modeVisibilityChoice->SetSelection(row.shown ? kShowItem : kHideItem);
}

// A list activation, such as a double-click, flips the row's Show state and saves it at once.
void ConfigDialog::OnToggleModeShown(wxListEvent& event) {
    const long item = event.GetIndex();
    if (item < 0 || item >= static_cast<long>(modeVisRows.size())) {
        return;
    }
    ModeVisRow& row = modeVisRows[static_cast<std::size_t>(item)];
    row.shown = !row.shown;
    RefreshModeList();
    SaveModeTable();
}

// addingMode is set before the rows are deselected, so any control update during the deselection
// already sees adding mode and leaves the name field alone.
void ConfigDialog::OnNewMode() {
    addingMode = true;
    for (long item = 0; item < modeList->GetItemCount(); ++item) {
        modeList->SetItemState(item, 0, wxLIST_STATE_SELECTED);
    }
    modeNameText->ChangeValue(wxEmptyString);
    modeVisibilityChoice->SetSelection(kShowItem);
    UpdateModeVisControls();
    modeNameText->SetFocus();
}

// The name is trimmed at both ends, so blanks alone count as empty. A row is added only in adding
// mode; otherwise nothing from the editor is applied, and the list is just redrawn and saved.
void ConfigDialog::OnAcceptMode() {
    wxString name = modeNameText->GetValue();
    name.Trim(true).Trim(false);
    if (name.empty()) {
        ShowNotice(this, "Mode name cannot be empty.", kCaption, BoxStyle::Warning);
        return;
    }
    const bool visible = modeVisibilityChoice->GetSelection() == kShowItem;
    if (addingMode) {
        // The name is the table's key: a second row of that name would make the rewrite fail.
        if (IsModeNameTaken(modeVisRows, ToStore(name))) {
            ShowNotice(this,
                       "A mode named " +
                           wxString::FromUTF8(mainwindow::CutForDisplay(name.utf8_string())) +
                           " already exists.",
                       kCaption, BoxStyle::Warning);
            return;
        }
        // A new row goes last and has no radio mode code, so it is stored with mode code "0"; it
        // is never permanent.
        modeVisRows.push_back({ToStore(name), visible, "", false});
        addingMode = false;
    }
    RefreshModeList();
    SaveModeTable();
    UpdateModeVisControls();
}

// Leaving adding mode lets the control update blank the typed name.
void ConfigDialog::OnDiscardMode() {
    addingMode = false;
    UpdateModeVisControls();
}

// The perm check repeats what the disabled Delete button already enforces. A confirmed delete is
// erased from the list and saved at once.
void ConfigDialog::OnDeleteMode() {
    const std::optional<std::size_t> selected = SelectedItem(modeList);
    if (!selected || *selected >= modeVisRows.size()) {
        return;
    }
    if (modeVisRows[*selected].perm) {
        ShowNotice(this, "Cannot delete a fundamental mode.", kCaption, BoxStyle::Information);
        return;
    }
    if (!AskQuestion(this, "Really delete this mode?", kCaption)) {
        return;
    }
    // No renumbering is done here, since SaveModeRows numbers the rows afresh from list order.
    modeVisRows.erase(modeVisRows.begin() + static_cast<std::ptrdiff_t>(*selected));
    RefreshModeList();
    SaveModeTable();
    UpdateModeVisControls();
}
