// The "External Apps" page: the app groups of the configuration in use ("External Modes"), the
// five serial ports of each and the support apps started for it. What it saves reaches the
// radio server in the configuration document at the next connection.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <algorithm>

#include "configdialog/app_path_drop_target.h"
#include "configdialog/config_dialog.h"
#include "configdialog/config_dialog_helpers.h"
#include "configdialog/external_apps.h"
#include "configdialog/external_apps_store.h"
#include "configdialog/field_texts.h"
#include "configdialog/new_app_dialog.h"
#include "platform/serial_port_list.h"

using namespace configdialog;

namespace {

// Caption of the page's notices and questions; the New App handler uses its own "New App" caption
// instead.
constexpr const char* kCaption = "External Apps";
// Headings over the port grid's combo columns, in the same order as the combos in each row of
// extPortCombos; the grid's first column holds the port-type labels instead.
constexpr std::array<std::string_view, kExtPortColumnCount> kExtPortHeadings{
    "Port", "Baud", "Parity", "Stop", "Bits"};

// Converts by explicit length, so the view need not be null-terminated; the text is read as UTF-8.
wxString Text(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

// With wxLC_SINGLE_SEL this finds the one selected row; it is -1 when nothing is selected, which
// the Up/Down checks rely on.
long SelectedItem(wxListCtrl* list) {
    return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void DeselectAll(wxListCtrl* list) {
    for (long item = 0; item < list->GetItemCount(); ++item) {
        list->SetItemState(item, 0, wxLIST_STATE_SELECTED);
    }
}

// Moves the selection from one row to another.
void MoveSelection(wxListCtrl* list, long from, long to) {
    list->SetItemState(to, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    list->SetItemState(from, 0, wxLIST_STATE_SELECTED);
}

// Strips white space at both ends, so an all-blank entry counts as empty for Add Mode and New App.
wxString Trimmed(wxString text) {
    return text.Trim(true).Trim(false);
}

// A column of the page: a label, a list under it and a row for buttons under that.
struct ListColumn {
    // A report list limited to a single selection.
    wxListCtrl* list;
    // Left empty for the caller to fill with its buttons.
    wxBoxSizer* buttons;
};
// Appends the column to row with 10 pixels on its right; the list keeps the given size because the
// column is added with proportion 0, and the caller adds the list's columns and the buttons.
ListColumn AddListColumn(const wxFont& font, wxWindow* page, wxSizer* row, const wxString& label,
                         const wxSize& listSize) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 0, wxRIGHT, 10);
    column->Add(MakeLabel(font, page, label), 0, wxBOTTOM, 2);
    auto* list = new wxListCtrl(page, wxID_ANY, wxDefaultPosition, listSize,
                                wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    list->SetFont(font);
    column->Add(list, 0, wxBOTTOM, 4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons);
    return {list, buttons};
}

}  // namespace

// Lays out the mode list and port box on top, a separator, then the app list and app editor below.
// The button bindings need BuildExtPortBox and BuildAppEditor to have run, since those create the
// Save/Clear Ports and app editor buttons; the modes load only once every control exists.
void ConfigDialog::BuildExternalAppsTab(wxPanel* page) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(top, 0, wxEXPAND | wxALL, 6);
    const ListColumn modes = AddListColumn(font, page, top, "External Mode:", wxSize(160, 160));
    externalModeList = modes.list;
    externalModeList->InsertColumn(0, "External Mode", wxLIST_FORMAT_LEFT, 155);
    addModeButton = MakeButton(font, page, "Add Mode");
    deleteModeButton = MakeButton(font, page, "Delete Mode");
    modes.buttons->Add(addModeButton, 0, wxRIGHT, 4);
    modes.buttons->Add(deleteModeButton);
    BuildExtPortBox(page, top);

    sizer->Add(new wxStaticLine(page), 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    // Only the bottom half takes extra height when the page grows.
    sizer->Add(bottom, 1, wxEXPAND | wxALL, 6);
    const ListColumn apps = AddListColumn(font, page, bottom, "Support Apps:", wxSize(260, 140));
    appList = apps.list;
    appList->InsertColumn(0, "App Name", wxLIST_FORMAT_LEFT, 130);
    appList->InsertColumn(1, "Wait(s)", wxLIST_FORMAT_RIGHT, 76);
    appList->InsertColumn(2, "Min", wxLIST_FORMAT_CENTRE, 50);
    appUpButton = MakeButton(font, page, "Up");
    appDownButton = MakeButton(font, page, "Down");
    // Up and Down are made at least 60 pixels wide, wider only when their label needs it.
    for (wxButton* button : {appUpButton, appDownButton}) {
        button->SetInitialSize(wxSize(std::max(60, button->GetBestSize().GetWidth()), -1));
    }
    apps.buttons->Add(appUpButton, 0, wxRIGHT, 6);
    apps.buttons->Add(appDownButton);
    BuildAppEditor(page, bottom);

    externalModeList->Bind(wxEVT_LIST_ITEM_SELECTED, &ConfigDialog::OnExternalModeSelected, this);
    appList->Bind(wxEVT_LIST_ITEM_SELECTED, &ConfigDialog::OnAppSelected, this);
    // Binds a handler that takes no event to a button's wxEVT_BUTTON; the handler is copied into
    // the bound lambda.
    const auto onClick = [](wxButton* button, auto handler) {
        button->Bind(wxEVT_BUTTON, [handler](wxCommandEvent&) { handler(); });
    };
    onClick(addModeButton, [this] { OnAddExternalMode(); });
    onClick(deleteModeButton, [this] { OnDeleteExternalMode(); });
    onClick(savePortsButton, [this] { OnSaveExternalPorts(); });
    onClick(clearPortsButton, [this] { OnClearPorts(); });
    onClick(appUpButton, [this] { OnAppUp(); });
    onClick(appDownButton, [this] { OnAppDown(); });
    onClick(newAppButton, [this] { OnNewApp(); });
    onClick(deleteAppButton, [this] { OnDeleteApp(); });
    onClick(saveAppButton, [this] { OnSaveApp(); });
    onClick(clearAppButton, [this] { OnClearApp(); });

    // No group is selected yet, so the port grid, Save/Clear Ports, New App and the app editor
    // start disabled.
    EnablePortEditor(false);
    UpdateAppControls(false);
    LoadExternalModes();
}

// Builds a grid with one label column plus one column per port field: a heading row, one row per
// port type (its label and then one combo per field), and a last row holding Save Ports and Clear.
void ConfigDialog::BuildExtPortBox(wxWindow* page, wxSizer* sizer) {
    wxStaticBoxSizer* box = MakeBox(font, page, "Port Configuration", wxVERTICAL);
    wxStaticBox* parent = box->GetStaticBox();
    sizer->Add(box, 1, wxEXPAND);

    auto* grid = new wxFlexGridSizer(kPortTypeCount + 2, kExtPortColumnCount + 1, 2, 4);
    box->Add(grid, 0, wxALL, 6);
    // Empty corner cell above the port-type labels.
    grid->AddSpacer(0);
    const wxFont heading = font.Bold();
    for (std::string_view label : kExtPortHeadings) {
        grid->Add(MakeLabel(heading, parent, Text(label)), 0, wxALIGN_CENTER_HORIZONTAL);
    }
    // Read once and offered in every row's Port combo.
    const std::vector<std::string> devices = platform::ListSerialPorts();
    for (std::size_t r = 0; r < kPortTypeCount; ++r) {
        grid->Add(MakeLabel(font, parent, Text(kPortTypeLabels[r])), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        for (std::size_t c = 0; c < kExtPortColumnCount; ++c) {
            wxComboBox*& combo = extPortCombos[r][c];
            // The Port column is sized from PortNameSizingChoices and then filled by
            // ShowPortNameChoices; every other column takes the fixed choices of column c.
            combo = MakeChoiceCombo(
                this, parent, c == 0 ? PortNameSizingChoices() : ToChoices(PortColumnChoices(c)),
                75);
            if (c == 0) {
                // No group is loaded yet, so the stored name passed is empty.
                ShowPortNameChoices(combo, devices, {});
            }
            grid->Add(combo, 0, wxALIGN_CENTER_VERTICAL);
        }
    }
    // Four empty cells open the last grid row, so Save Ports and Clear take its fifth and sixth
    // cells.
    for (int i = 0; i < 4; ++i) {
        grid->AddSpacer(0);
    }
    savePortsButton = MakeButton(font, parent, "Save Ports");
    clearPortsButton = MakeButton(font, parent, "Clear");
    grid->Add(savePortsButton, 0, wxTOP, 6);
    grid->Add(clearPortsButton, 0, wxTOP, 6);
}

// Stacks the Name, Path, Wait and Start minimized rows above the four app buttons. The name is a
// label, not a text box, because SaveExternalApp keeps the stored name; only the path, wait and
// minimized values can be edited.
void ConfigDialog::BuildAppEditor(wxWindow* page, wxSizer* sizer) {
    auto* editor = new wxBoxSizer(wxVERTICAL);
    sizer->Add(editor, 1, wxEXPAND);
    // gapAbove spaces a row from the one above it; the first row gets none.
    const auto addRow = [&](const wxString& label, int gapAbove) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        editor->Add(row, 0, wxEXPAND | wxTOP, gapAbove);
        row->Add(MakeLabel(font, page, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        return row;
    };

    wxBoxSizer* nameRow = addRow("Name:", 0);
    appNameLabel = MakeLabel(font, page, wxEmptyString, wxST_NO_AUTORESIZE | wxBORDER_SUNKEN);
    appNameLabel->SetInitialSize(wxSize(200, -1));
    nameRow->Add(appNameLabel, 1, wxALIGN_CENTER_VERTICAL);

    wxBoxSizer* pathRow = addRow("Path:", 4);
    // Text here is written to the store only by Save App; Browse... also fills it.
    appPathText = new wxTextCtrl(page, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1));
    appPathText->SetFont(font);
    // Owned by the text control from here on.
    appPathText->SetDropTarget(new AppPathDropTarget(appPathText));
    pathRow->Add(appPathText, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    wxButton* browse = MakeButton(font, page, "Browse...");
    pathRow->Add(browse, 0, wxALIGN_CENTER_VERTICAL);
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseApp(); });

    // Its item index is the wait in seconds: OnAppSelected sets it from AppEntry.waitSeconds and
    // OnSaveApp and ClearAppEditor use it as such.
    appWaitCombo = MakeAppWaitCombo(font, page);
    addRow("Wait (s):", 4)->Add(appWaitCombo, 0, wxALIGN_CENTER_VERTICAL);
    appMinimizedChoice = MakeAppMinimizedChoice(font, page);
    addRow("Start minimized:", 4)->Add(appMinimizedChoice, 0, wxALIGN_CENTER_VERTICAL);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    editor->Add(buttons, 0, wxTOP, 8);
    newAppButton = MakeButton(font, page, "New App");
    deleteAppButton = MakeButton(font, page, "Delete App");
    saveAppButton = MakeButton(font, page, "Save App");
    clearAppButton = MakeButton(font, page, "Clear");
    for (wxButton* button : {newAppButton, deleteAppButton, saveAppButton, clearAppButton}) {
        buttons->Add(button, 0, wxRIGHT, 4);
    }
}

// Refills the mode list in group order and resets the selection state to no group and no app. Runs
// after a mode is added or deleted, so both editors end disabled whatever they held before.
void ConfigDialog::LoadExternalModes() {
    externalModeList->DeleteAllItems();
    selectedGroup = kNoGroup;
    selectedAppRow = -1;
    for (const ExternalMode& mode : ListExternalModes()) {
        const long item =
            externalModeList->InsertItem(externalModeList->GetItemCount(), FromStore(mode.name));
        // OnExternalModeSelected reads the group number back from the item data, so list position
        // never has to match the group number (Default is -1).
        externalModeList->SetItemData(item, mode.groupNo);
    }
    EnablePortEditor(false);
    UpdateAppControls(false);
    // The port grid and the editor keep what they show.
    appList->DeleteAllItems();
}

// Keeps the stored texts in extPortsRead, which OnSaveExternalPorts passes with the shown texts to
// TextsToStore; this must run for a group before its ports are saved.
void ConfigDialog::LoadExternalPorts(int group) {
    extPortsRead = ReadExternalPorts(group);
    const ExtPortGrid& ports = extPortsRead;
    const std::vector<std::string> devices = platform::ListSerialPorts();
    for (std::size_t r = 0; r < kPortTypeCount; ++r) {
        ShowPortNameChoices(extPortCombos[r][0], devices, ports[r][0]);
        for (std::size_t c = 1; c < kExtPortColumnCount; ++c) {
            SelectExactOr(extPortCombos[r][c], FromStore(ports[r][c]), 0);
        }
    }
}

// Refills the app list in start order, showing the wait as stored and Min as "No"/"Yes". Each
// item's data is the app's table row, which selection, saving and reordering use instead of the
// list position; selectedAppRow is reset because any earlier selection is gone.
void ConfigDialog::LoadExternalApps(int group) {
    appList->DeleteAllItems();
    selectedAppRow = -1;
    for (const AppListRow& app : ListExternalApps(group)) {
        const long item = appList->InsertItem(appList->GetItemCount(), FromStore(app.name));
        appList->SetItem(item, 1, FromStore(app.wait));
        appList->SetItem(item, 2, Text(MinimizedText(app.minimized)));
        appList->SetItemData(item, app.row);
    }
}

// Takes the item data top to bottom, so the list as currently shown becomes start order 0, 1, 2,
// ...; the Up/Down handlers call it after swapping rows.
bool ConfigDialog::SaveAppOrder() {
    std::vector<int> rows;
    for (long item = 0; item < appList->GetItemCount(); ++item) {
        rows.push_back(static_cast<int>(appList->GetItemData(item)));
    }
    return configdialog::SaveAppOrder(rows);
}

// on enables the editor fields and Save/Delete/Clear; Up and Down also need a selected row that
// can move. With 3 rows and row 0 selected, Up stays off and Down is on; with row 2 selected, Down
// is off.
void ConfigDialog::UpdateAppControls(bool on) {
    for (wxWindow* control :
         std::initializer_list<wxWindow*>{saveAppButton, deleteAppButton, clearAppButton,
                                          appPathText, appWaitCombo, appMinimizedChoice}) {
        control->Enable(on);
    }
    const long selected = SelectedItem(appList);
    const long count = appList->GetItemCount();
    appUpButton->Enable(on && selected > 0);
    appDownButton->Enable(on && selected >= 0 && selected < count - 1);
}

// New App follows the port editor rather than the app editor, because a new app needs a selected
// group and no selected app.
void ConfigDialog::EnablePortEditor(bool on) {
    for (const auto& row : extPortCombos) {
        for (wxComboBox* combo : row) {
            combo->Enable(on);
        }
    }
    savePortsButton->Enable(on);
    clearPortsButton->Enable(on);
    newAppButton->Enable(on);
}

// Also empties appPathRead, so no earlier app's path reaches TextToStore; wait and minimized go
// back to item 0, which is 0 seconds and not minimized.
void ConfigDialog::ClearAppEditor() {
    appNameLabel->SetLabelText(wxEmptyString);
    appPathText->ChangeValue(wxEmptyString);
    appPathRead.clear();
    appWaitCombo->SetSelection(0);
    appMinimizedChoice->SetSelection(0);
}

// Switches both editors to the clicked group: ports and apps are reloaded from the store, and the
// app editor is emptied and stays disabled until an app is picked.
void ConfigDialog::OnExternalModeSelected(wxListEvent& event) {
    selectedGroup = static_cast<int>(externalModeList->GetItemData(event.GetIndex()));
    EnablePortEditor(true);
    LoadExternalPorts(selectedGroup);
    LoadExternalApps(selectedGroup);
    ClearAppEditor();
    selectedAppRow = -1;
    UpdateAppControls(false);
}

// If the row is no longer in the store, returns with the editor unchanged; otherwise fills the
// editor and keeps the stored path in appPathRead for OnSaveApp.
void ConfigDialog::OnAppSelected(wxListEvent& event) {
    selectedAppRow = static_cast<int>(appList->GetItemData(event.GetIndex()));
    const std::optional<AppEntry> app = ReadExternalApp(selectedAppRow);
    if (!app) {
        return;
    }
    appNameLabel->SetLabelText(FromStore(app->name));
    appPathRead = app->path;
    appPathText->ChangeValue(FromStore(appPathRead));
    // AppWaitItem has already clamped the stored wait to the Wait items, so this index is always
    // valid.
    appWaitCombo->SetSelection(app->waitSeconds);
    appMinimizedChoice->SetSelection(app->minimized ? 1 : 0);
    UpdateAppControls(true);
}

// A cancelled or blank entry adds nothing. After a successful insert the mode list is rebuilt,
// which drops its selection, and LoadMenuGroups runs too.
void ConfigDialog::OnAddExternalMode() {
    wxTextEntryDialog entry(this, "Enter name for new External Mode:", "Add Mode", wxEmptyString,
                            wxOK | wxCANCEL | wxCENTRE);
    if (entry.ShowModal() != wxID_OK) {
        return;
    }
    const wxString name = Trimmed(entry.GetValue());
    if (name.empty()) {
        return;
    }
    if (!AddExternalMode(ToStore(name))) {
        ShowNotice(this, "The External Mode could not be added.", kCaption, BoxStyle::Error);
        return;
    }
    LoadExternalModes();
    LoadMenuGroups();
}

// kNoGroup means no mode is selected; the Default group (-1) is refused before the question is
// asked.
void ConfigDialog::OnDeleteExternalMode() {
    if (selectedGroup == kNoGroup) {
        return;
    }
    if (selectedGroup == kDefaultGroup) {
        ShowNotice(this, "The Default group cannot be deleted.", kCaption, BoxStyle::Information);
        return;
    }
    if (!AskQuestion(this, "Delete this External Mode and all its ports/apps?", kCaption)) {
        return;
    }
    if (!DeleteExternalMode(selectedGroup)) {
        ShowNotice(this, "The External Mode could not be deleted.", kCaption, BoxStyle::Error);
        return;
    }
    // Nothing selected afterwards, the editors idle and the app list empty.
    LoadExternalModes();
    LoadMenuGroups();
}

// Passes the stored texts with the shown selections to TextsToStore. After a successful save its
// result becomes the new extPortsRead, so the next save compares against what is now stored.
void ConfigDialog::OnSaveExternalPorts() {
    if (selectedGroup == kNoGroup ||
        !AskQuestion(this, "Save port configuration for this External Mode?", kCaption)) {
        return;
    }
    ExtPortGrid shown;
    for (std::size_t r = 0; r < kPortTypeCount; ++r) {
        for (std::size_t c = 0; c < kExtPortColumnCount; ++c) {
            shown[r][c] = extPortCombos[r][c]->GetStringSelection().utf8_string();
        }
    }
    const ExtPortGrid ports = TextsToStore(extPortsRead, shown);
    if (SaveExternalPorts(selectedGroup, ports)) {
        extPortsRead = ports;
        ShowNotice(this, "Ports saved.", kCaption, BoxStyle::Information);
    } else {
        ShowNotice(this, "The ports could not be saved.", kCaption, BoxStyle::Error);
    }
}

// Resets every combo to item 0 and drops the group selection, which disables the port editor and
// New App. The app list, selectedAppRow and the app editor are left as they are.
void ConfigDialog::OnClearPorts() {
    for (const auto& row : extPortCombos) {
        for (wxComboBox* combo : row) {
            combo->SetSelection(0);
        }
    }
    DeselectAll(externalModeList);
    selectedGroup = kNoGroup;
    EnablePortEditor(false);
}

// The list row is moved before storing because SaveAppOrder reads the order from the list. With
// row 2 selected, rows 2 and 1 swap and the selection follows to row 1.
void ConfigDialog::OnAppUp() {
    const long selected = SelectedItem(appList);
    if (selected <= 0) {
        return;
    }
    SwapListRows(appList, selected, selected - 1);
    MoveSelection(appList, selected, selected - 1);
    if (!SaveAppOrder()) {
        // Back to the order stored.
        SwapListRows(appList, selected - 1, selected);
        MoveSelection(appList, selected - 1, selected);
        ShowNotice(this, "The app order could not be saved.", kCaption, BoxStyle::Error);
    }
    // Up/Down availability follows the row's new position.
    UpdateAppControls(true);
}

// Mirrors OnAppUp: nothing happens when no row is selected or the last row (count - 1) is
// selected.
void ConfigDialog::OnAppDown() {
    const long selected = SelectedItem(appList);
    if (selected < 0 || selected >= appList->GetItemCount() - 1) {
        return;
    }
    SwapListRows(appList, selected, selected + 1);
    MoveSelection(appList, selected, selected + 1);
    if (!SaveAppOrder()) {
        SwapListRows(appList, selected + 1, selected);
        MoveSelection(appList, selected + 1, selected);
        ShowNotice(this, "The app order could not be saved.", kCaption, BoxStyle::Error);
    }
    UpdateAppControls(true);
}

// Only the name is required; the path may be empty. The dialog's wait index is stored as seconds
// and its choice 1 as minimized, as in the app editor. The app goes after the group's others, and
// the reload clears the app selection.
void ConfigDialog::OnNewApp() {
    if (selectedGroup == kNoGroup) {
        return;
    }
    NewAppDialog entry(this, font);
    if (entry.ShowModal() != wxID_OK) {
        return;
    }
    const wxString name = Trimmed(entry.nameText->GetValue());
    if (name.empty()) {
        ShowNotice(this, "App name cannot be empty.", "New App", BoxStyle::Warning);
        return;
    }
    if (!AddExternalApp(selectedGroup, {ToStore(name), ToStore(Trimmed(entry.pathText->GetValue())),
                                        entry.waitCombo->GetSelection(),
                                        entry.minimizedChoice->GetSelection() == 1})) {
        ShowNotice(this, "The app could not be added.", "New App", BoxStyle::Error);
        return;
    }
    LoadExternalApps(selectedGroup);
}

// Deletes by the store row in selectedAppRow, which OnClearPorts leaves in place; the editor is
// emptied and disabled whether or not a group is still selected.
void ConfigDialog::OnDeleteApp() {
    if (selectedAppRow < 0 || !AskQuestion(this, "Delete this application entry?", kCaption)) {
        return;
    }
    if (!DeleteExternalApp(selectedAppRow)) {
        ShowNotice(this, "The app entry could not be deleted.", kCaption, BoxStyle::Error);
        return;
    }
    selectedAppRow = -1;
    ClearAppEditor();
    if (selectedGroup != kNoGroup) {
        LoadExternalApps(selectedGroup);
    } else if (const long shown = SelectedItem(appList); shown >= 0) {
        // The list still shows a group no longer selected: it loses the deleted app all the
        // same.
        appList->DeleteItem(shown);
    }
    UpdateAppControls(false);
}

// The name is left empty because SaveExternalApp does not write it; TextToStore gets the path as
// read with the path as shown.
void ConfigDialog::OnSaveApp() {
    if (selectedAppRow < 0) {
        return;
    }
    const bool saved = SaveExternalApp(
        selectedAppRow, {{},
                         TextToStore(appPathRead, appPathText->GetValue().utf8_string()),
                         appWaitCombo->GetSelection(),
                         appMinimizedChoice->GetSelection() == 1});
    // Clears the selection; the editor keeps its text and stays enabled.
    if (selectedGroup != kNoGroup) {
        LoadExternalApps(selectedGroup);
    }
    // The list has been reloaded whether or not the save succeeded.
    if (saved) {
        ShowNotice(this, "App entry saved.", kCaption, BoxStyle::Information);
    } else {
        ShowNotice(this, "The app entry could not be saved.", kCaption, BoxStyle::Error);
    }
}

// Drops the app selection in the list and in selectedAppRow, and empties the editor; the group
// stays selected.
void ConfigDialog::OnClearApp() {
    DeselectAll(appList);
    selectedAppRow = -1;
    ClearAppEditor();
    UpdateAppControls(false);
}

// Cancelling the file chooser leaves the path unchanged; a chosen path is only shown here and is
// stored by Save App.
void ConfigDialog::OnBrowseApp() {
    if (const std::optional<std::string> chosen = ChooseAppFile(this)) {
        appPathText->ChangeValue(wxString::FromUTF8(*chosen));
    }
}
