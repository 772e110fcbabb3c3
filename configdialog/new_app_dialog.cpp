/*
 * A dialog for entering a new external program: its name, path, wait and start-minimized setting.
 * The path comes from typing, from Browse, or from a file dropped on the panel. Shortcuts are
 * resolved to the program they point at, and the name is taken from the path. The free functions
 * build the wait and minimized controls and run the file chooser without reference to this dialog.
 */
#include "configdialog/new_app_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "configdialog/config_dialog_helpers.h"
#include "configdialog/external_apps.h"
#include "platform/executable_path.h"
#include "platform/shortcut_path.h"

using namespace configdialog;

namespace {

// A 260 px wide text field in the given font, with its height left to the platform.
wxTextCtrl* MakeField(const wxFont& font, wxWindow* parent) {
    auto* field =
        new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(260, -1));
    field->SetFont(font);
    return field;
}

}  // namespace

NewAppDialog::NewAppDialog(wxWindow* parent, const wxFont& font)
    : wxDialog(parent, wxID_ANY, "New App", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxBORDER_NONE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(MakeLabel(font, panel, "Drag and drop an application or shortcut onto this window."),
               0, wxALL, 10);
    sizer->Add(new wxStaticLine(panel), 0, wxEXPAND | wxLEFT | wxRIGHT, 6);

    // Two columns, label and field, with 6 px between rows and 8 px between columns; the field
    // column grows when the dialog is resized.
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 10);
    const auto addLabel = [&](const wxString& label) {
        grid->Add(MakeLabel(font, panel, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    };
    nameText = MakeField(font, panel);
    // Each label is added just before its field, since the grid fills row by row.
    addLabel("Name:");
    grid->Add(nameText, 0, wxEXPAND);

    pathText = MakeField(font, panel);
    wxButton* browse = MakeButton(font, panel, "Browse...");
    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    pathRow->Add(pathText, 1, wxEXPAND | wxRIGHT, 4);
    pathRow->Add(browse, 0);
    addLabel("Path:");
    grid->Add(pathRow, 0, wxEXPAND);
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });

    waitCombo = MakeAppWaitCombo(font, panel);
    addLabel("Wait (s):");
    grid->Add(waitCombo);
    minimizedChoice = MakeAppMinimizedChoice(font, panel);
    addLabel("Start minimized:");
    grid->Add(minimizedChoice);

    sizer->Add(new wxStaticLine(panel), 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    auto* buttons = new wxStdDialogButtonSizer();
    // Stock IDs give the platform's labels, and Realize orders the buttons as the platform
    // expects. In wxWidgets these IDs end the dialog with their own code by default.
    for (const wxWindowID id : {wxID_OK, wxID_CANCEL}) {
        auto* button = new wxButton(panel, id);
        button->SetFont(font);
        buttons->AddButton(button);
    }
    buttons->Realize();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
    panel->SetSizer(sizer);

    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
    dialogSizer->Add(panel, 1, wxEXPAND);
    SetSizerAndFit(dialogSizer);
    Centre();
    // Owned by the panel from here on.
    panel->SetDropTarget(new PanelDropTarget(this));
}

// A cancelled chooser leaves both fields as they are.
void NewAppDialog::OnBrowse() {
    const std::optional<std::string> chosen = ChooseAppFile(this);
    if (!chosen) {
        return;
    }
    pathText->ChangeValue(wxString::FromUTF8(*chosen));
    // A typed name stays, blanks counting as typed.
    if (nameText->GetValue().empty()) {
        nameText->ChangeValue(wxString::FromUTF8(AppNameFromPath(*chosen)));
    }
}

void NewAppDialog::AcceptDroppedFile(const wxString& file) {
    const std::string resolved = platform::ResolveShortcutPath(file.utf8_string());
    pathText->ChangeValue(wxString::FromUTF8(resolved));
    // Unlike Browse, a drop always replaces the name with one taken from the path.
    nameText->ChangeValue(wxString::FromUTF8(AppNameFromPath(resolved)));
}

NewAppDialog::PanelDropTarget::PanelDropTarget(NewAppDialog* dialog) : dialog(dialog) {}

// Only the first of several dropped files is taken, and the drop is accepted even when the list is
// empty.
bool NewAppDialog::PanelDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) {
    if (!files.IsEmpty()) {
        dialog->AcceptDroppedFile(files[0]);
    }
    return true;
}

wxComboBox* MakeAppWaitCombo(const wxFont& font, wxWindow* parent) {
    // Turns AppWaitChoices into a combo, passing 70 as its width.
    return MakeChoiceCombo(font, parent, ToChoices(AppWaitChoices()), 70);
}

// The width is the larger of 70 px and what the items need: a best width of 55 gives 70, while one
// of 110 keeps 110. The first item starts selected.
wxChoice* MakeAppMinimizedChoice(const wxFont& font, wxWindow* parent) {
    auto* choice = new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                ToChoices(kAppMinimizedChoices));
    choice->SetFont(font);
    // Never narrower than its items need, as the combo boxes.
    choice->SetInitialSize(wxSize(std::max(70, choice->GetBestSize().GetWidth()), -1));
    choice->SetSelection(0);
    return choice;
}

std::optional<std::string> ChooseAppFile(wxWindow* parent) {
    // Only an existing file can be chosen, filtered by the platform's program wildcard.
    wxFileDialog chooser(parent, "Select Application", wxEmptyString, wxEmptyString,
                         platform::kProgramFileWildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    // A chosen desktop entry or link counts as the program it stands for, as a dropped one.
    return platform::ResolveShortcutPath(chooser.GetPath().utf8_string());
}
