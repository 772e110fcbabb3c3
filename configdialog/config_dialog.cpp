#include "configdialog/config_dialog.h"

#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <utility>

#include "configdialog/config_dialog_helpers.h"
#include "core/radio_link.h"

ConfigDialog* ConfigDialog::s_instance = nullptr;

namespace {

// The Radio Menu page reads the radio when it is shown.
constexpr std::size_t kRadioMenuPage = 5;

void GrowToBestSize(wxWindow* window) {
    wxSize size = window->GetSize();
    size.IncTo(window->GetBestSize());
    window->SetSize(size);
}

}  // namespace

void ConfigDialog::Open(wxWindow* parent, std::function<void()> modesChanged) {
    if (s_instance != nullptr) {
        s_instance->Raise();
        return;
    }
    // Owned by the toolkit: it deletes the dialog after Destroy, or with its parent.
    auto* dialog = new ConfigDialog(parent);
    dialog->onModesChanged = std::move(modesChanged);
    // GTK's controls are larger than the Windows ones the size was chosen for, and GTK measures
    // them exactly only once they are on screen: grown before, so nothing is squeezed, and
    // after.
    GrowToBestSize(dialog);
    dialog->Show();
    GrowToBestSize(dialog);
    dialog->CallAfter(&ConfigDialog::FitShownPage);
}

ConfigDialog* ConfigDialog::Current() {
    return s_instance;
}

void ConfigDialog::CloseCurrent() {
    if (s_instance != nullptr) {
        s_instance->Close(true);
    }
}

ConfigDialog::ConfigDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Configuration", wxDefaultPosition, wxSize(900, 560),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      font(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial") {
    s_instance = this;
    if (parent != nullptr) {
        Move(parent->GetScreenPosition() + wxPoint(100, 50));
    }

    auto* panel = new wxPanel(this);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    notebook = new wxNotebook(panel, wxID_ANY);
    notebook->SetFont(font);
    panelSizer->Add(notebook, 1, wxEXPAND | wxALL, 6);
    panel->SetSizer(panelSizer);

    struct PageEntry {
        const char* label;
        void (ConfigDialog::*build)(wxPanel*);
    };
    static constexpr PageEntry kPages[] = {
        {"Radio Configuration", &ConfigDialog::BuildRadioConfigTab},
        {"Band Definitions", &ConfigDialog::BuildBandDefinitionsTab},
        {"Mode Edges", &ConfigDialog::BuildModeEdgesTab},
        {"Mode Visibility", &ConfigDialog::BuildModeVisTab},
        {"External Apps", &ConfigDialog::BuildExternalAppsTab},
        {"Radio Menu", &ConfigDialog::BuildRadioMenuTab},
    };
    for (const PageEntry& entry : kPages) {
        auto* page = new wxPanel(notebook);
        page->SetFont(font);
        notebook->AddPage(page, entry.label, false);
        (this->*entry.build)(page);
        // GTK gives the pages their room before their first layout; a page not laid out by
        // then holds its scrolled windows at their creation size, too short for a scrollbar.
        page->SetSize(page->GetBestSize());
    }
    // Bound only now: adding the first page may select it with an event of its own.
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &ConfigDialog::OnPageChanged, this);

    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
    dialogSizer->Add(panel, 1, wxEXPAND);
    SetSizer(dialogSizer);
    // GTK's controls are larger than the Windows ones the size was chosen for.

    Bind(wxEVT_CLOSE_WINDOW, &ConfigDialog::OnClose, this);
    LoadSettings();
}

ConfigDialog::~ConfigDialog() {
    // Also destroyed with its parent, without a close.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void ConfigDialog::LoadSettings() {
    LoadRadioConfig();
    LoadLicenseClasses();
}

void ConfigDialog::OnClose(wxCloseEvent&) {
    // Hiding would keep every closed dialog until the main window goes.
    s_instance = nullptr;
    Destroy();
}

void ConfigDialog::FitShownPage() {
    wxWindow* page = notebook->GetCurrentPage();
    if (page == nullptr) {
        return;
    }
    GrowToMeasured(page);
    page->Layout();
    GrowToBestSize(this);
    Layout();
}

void ConfigDialog::OnPageChanged(wxBookCtrlEvent& event) {
    // Measured again once it is on screen.
    CallAfter(&ConfigDialog::FitShownPage);
    if (event.GetSelection() == static_cast<int>(kRadioMenuPage) &&
        core::RadioLink::Instance().connected) {
        CallAfter(&ConfigDialog::OnReadRadioMenu);
    }
    event.Skip();
}
