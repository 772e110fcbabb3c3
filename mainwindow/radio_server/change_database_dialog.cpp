/*
 * Dialog for pointing the program at another configuration database, or for copying one onto a
 * target path. Browse fills the path entry. Import copies a chosen file onto the entered path at
 * once, and calls databaseReplaced when that copy replaced the database in use. OK only hands the
 * entry back to ShowChangeDatabaseDialog, which turns it into a switch target, closes the
 * configuration dialog and switches. After a replacement or a switch, the mode menus and band plan
 * are rebuilt from the new database.
 */
#include "mainwindow/radio_server/change_database_dialog.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

#include "core/display_text.h"
#include "core/user_settings.h"
#include "mainwindow/bar/main_window.h"
#include "mainwindow/bar/window_openers.h"
#include "mainwindow/entry_text.h"
#include "mainwindow/fit_when_shown.h"
#include "mainwindow/radio_server/database_change.h"
#include "platform/executable_path.h"

using namespace mainwindow;

namespace {

constexpr int kLabelWidth = 80;
constexpr int kPathWidth = 360;
// Pairs of description and pattern separated by '|'; the first pair, *.db, is the one shown at
// first.
const char kDatabaseFilter[] = "SQLite databases (*.db)|*.db|All files (*.*)|*.*";
// A chooser that takes the name of a database still to be made.
constexpr long kDatabaseChooserStyle = platform::kOpenChooserTakesNewFiles ? wxFD_OPEN : wxFD_SAVE;

// Trailing spaces are trimmed, so "x.db " and "x.db" name the same file.
std::string EntryPath(const wxTextCtrl* entry) {
    return TrimTrailingSpace(entry->GetValue().utf8_string());
}

}  // namespace

ChangeDatabaseDialog::ChangeDatabaseDialog(wxWindow* parent, const wxFont& font,
                                           std::function<void()> databaseReplaced)
    : wxDialog(parent, wxID_ANY, "Change Database"), databaseReplaced(std::move(databaseReplaced)) {
    SetFont(font);
    auto* layout = new wxBoxSizer(wxVERTICAL);

    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    auto* label = new wxStaticText(this, wxID_ANY, "Database:", wxDefaultPosition,
                                   wxSize(kLabelWidth, -1), wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    label->SetFont(font);
    pathRow->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // Starts with the database path from the user settings.
    pathEntry = new wxTextCtrl(this, wxID_ANY,
                               wxString::FromUTF8(core::UserSettings::Instance().database_path),
                               wxDefaultPosition, wxSize(kPathWidth, -1));
    pathEntry->SetFont(font);
    pathRow->Add(pathEntry, 1, wxALIGN_CENTER_VERTICAL);
    browseButton =
        new wxButton(this, wxID_ANY, "Browse...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    browseButton->SetFont(font);
    pathRow->Add(browseButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    layout->Add(pathRow, 0, wxEXPAND | wxALL, 10);

    auto* importRow = new wxBoxSizer(wxHORIZONTAL);
    importButton = new wxButton(this, wxID_ANY, "Import Database...", wxDefaultPosition,
                                wxDefaultSize, wxBU_EXACTFIT);
    importButton->SetFont(font);
    importRow->Add(importButton, 0, wxALIGN_CENTER_VERTICAL);
    statusText = new wxStaticText(this, wxID_ANY, "");
    statusText->SetFont(
        wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial"));
    importRow->Add(statusText, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    layout->Add(importRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

    layout->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0,
                wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(layout);
    Fit();
    FitWhenShown(this);

    browseButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BrowseDatabase(); });
    importButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ImportDatabase(); });
}

void ChangeDatabaseDialog::BrowseDatabase() {
    // The open chooser where it takes a new file's name, else the save chooser; neither asks
    // about overwriting, as OK and the import ask what they need.
    wxFileDialog chooser(this, "Select Database Location", "", pathEntry->GetValue(),
                         kDatabaseFilter, kDatabaseChooserStyle);
    // On Cancel the entry keeps its text.
    if (chooser.ShowModal() == wxID_OK) {
        pathEntry->SetValue(chooser.GetPath());
    }
}

void ChangeDatabaseDialog::ImportDatabase() {
    // Unlike Browse, the chosen source must already exist.
    wxFileDialog chooser(this, "Select Database to Import", "", "", kDatabaseFilter,
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() == wxID_OK) {
        ImportFrom(chooser.GetPath().utf8_string());
    }
}

void ChangeDatabaseDialog::ImportFrom(const std::string& source) {
    // The target is whatever the entry holds now, which need not be the database in use.
    const std::string target = EntryPath(pathEntry);
    const wxString shownTarget = wxString::FromUTF8(core::CutForDisplay(target));
    // An empty entry stops here, before any overwrite question or copy.
    if (target.empty()) {
        wxMessageBox("Enter a target database path first.", "Import", wxOK | wxICON_WARNING, this);
        return;
    }
    // The question comes only when the target exists; No returns with nothing copied.
    if (ImportTargetExists(target) &&
        wxMessageBox("'" + shownTarget + "' already exists. Overwrite?", "Import",
                     wxYES_NO | wxICON_QUESTION, this) != wxYES) {
        return;
    }
    if (IsDatabaseInUse(target)) {
        // Its pages hold rows of the database about to be replaced.
        CloseConfigDialog();
    }
    // The qualifier calls the namespace function, not this dialog's method of the same name.
    const ImportResult result = mainwindow::ImportDatabase(source, target);
    if (result == ImportResult::Failed) {
        wxMessageBox("Failed to copy database.", "Import", wxOK | wxICON_ERROR, this);
        return;
    }
    statusText->SetLabel("Import complete!");
    // Layout makes room for the new status text.
    Layout();
    // Only a replacement of the database in use runs the callback. A copy to any other path leaves
    // the window's menus as they are.
    if (result == ImportResult::ReplacedInUse && databaseReplaced) {
        databaseReplaced();
    }
}

void MainWindow::ShowChangeDatabaseDialog() {
    // Runs when an import replaces the open database while this dialog is still showing, before
    // any OK.
    ChangeDatabaseDialog dialog(this, barFont, [this] {
        BuildModeMenus();
        LoadBandPlan();
    });
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    const std::optional<std::string> path =
        DatabaseSwitchTarget(dialog.pathEntry->GetValue().utf8_string());
    if (!path) {
        return;
    }
    // Its pages hold rows of the database being left.
    CloseConfigDialog();
    // On failure the configuration dialog is already closed, and the menus and band plan are not
    // rebuilt.
    if (!SwitchDatabase(*path)) {
        wxMessageBox("Could not open database:\n" + wxString::FromUTF8(core::CutForDisplay(*path)),
                     "Change Database", wxOK | wxICON_ERROR, this);
        return;
    }
    BuildModeMenus();
    LoadBandPlan();
}
