// The mode buttons with their preset menus: recall, "Add Current Settings" and "Delete
// Existing Entry".
#include <wx/button.h>
#include <wx/control.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>

#include "core/display_text.h"
#include "core/radio_link.h"
#include "core/stored_text.h"
#include "mainwindow/bar/main_window.h"
#include "mainwindow/bar/window_openers.h"
#include "mainwindow/presets/presets.h"

using namespace mainwindow;

namespace {

// Extra width around the measured label, and the floor width of a mode button. A short name such
// as "AM" still gets 56.
constexpr int kModeButtonPadding = 20;
constexpr int kModeButtonMinWidth = 56;

// Mode and preset names are shown as they are: an '&' is no mnemonic.
wxString Shown(const wxString& text) {
    return wxControl::EscapeMnemonics(text);
}

}  // namespace

void MainWindow::BuildModeMenus() {
    // A rebuild first removes the previous mode buttons and clears their menus. This lets it run
    // again after presets are added or deleted, or after the database changes.
    for (wxButton* button : modeButtons) {
        barSizer->Detach(button);
        button->Destroy();
    }
    modeButtons.clear();
    modeMenus.clear();

    // New buttons go into the bar from modeInsertIndex onward, one after another, in
    // VisibleModeNames order.
    std::size_t position = static_cast<std::size_t>(modeInsertIndex);
    for (const std::string& name : VisibleModeNames()) {
        // Shown decoded; the stored bytes stay the key of the mode's presets.
        const wxString modeName = wxString::FromUTF8(core::DecodeStoredText(name));
        int width = 0;
        barPanel->GetTextExtent(modeName, &width, nullptr, nullptr, nullptr, &barFont);
        wxButton* button = MakeBarButton(Shown(modeName),
                                         std::max(width + kModeButtonPadding, kModeButtonMinWidth));
        InsertIntoBar(position++, button);
        button->Show();
        modeButtons.push_back(button);

        // modeMenus owns the top menu through the unique_ptr. The delete submenu is a plain
        // pointer because AppendSubMenu hands it to the parent menu.
        auto menu = std::make_unique<wxMenu>();
        auto* deleteMenu = new wxMenu();
        const std::vector<PresetItem> presets = PresetsOfMode(name);
        for (const PresetItem& preset : presets) {
            const wxString text = Shown(wxString::FromUTF8(preset.text));
            // Each handler captures its own copies of the row number and names, so it does not
            // depend on the loop's locals.
            const int rowNo = preset.rowNo;
            const wxString presetName = wxString::FromUTF8(preset.name);
            const int recallId = menu->Append(wxID_ANY, text)->GetId();
            menu->Bind(
                wxEVT_MENU, [this, rowNo](wxCommandEvent&) { ApplyPreset(rowNo); }, recallId);
            const int deleteId = deleteMenu->Append(wxID_ANY, text)->GetId();
            deleteMenu->Bind(
                wxEVT_MENU,
                [this, rowNo, presetName, modeName](wxCommandEvent&) {
                    DeletePreset(rowNo, presetName, modeName);
                },
                deleteId);
        }
        // The separator appears only below existing presets; an empty mode's menu starts with Add
        // Current Settings.
        if (!presets.empty()) {
            menu->AppendSeparator();
        }
        const int addId = menu->Append(wxID_ANY, "Add Current Settings")->GetId();
        menu->Bind(
            wxEVT_MENU, [this, modeName](wxCommandEvent&) { AddCurrentSettings(modeName); }, addId);
        menu->AppendSubMenu(deleteMenu, "Delete Existing Entry");

        // This plain pointer stays valid until the next rebuild clears modeMenus. That rebuild
        // also destroys the button whose handler holds the pointer.
        wxMenu* shownMenu = menu.get();
        button->Bind(wxEVT_BUTTON,
                     [this, button, shownMenu](wxCommandEvent&) { PopUnder(button, shownMenu); });
        modeMenus.push_back(std::move(menu));
    }
    barPanel->Layout();
}

void MainWindow::ApplyPreset(int rowNo) {
    StartPresetRecall(rowNo);
}

void MainWindow::DeletePreset(int rowNo, const wxString& presetName, const wxString& modeName) {
    // Both names pass through CutForDisplay before they go into the question.
    const auto shown = [](const wxString& text) {
        return wxString::FromUTF8(core::CutForDisplay(text.utf8_string()));
    };
    const wxString question =
        "Really delete '" + shown(presetName) + "' from " + shown(modeName) + "?";
    // Any answer but Yes, including closing the box, leaves the preset in place.
    if (wxMessageBox(question, "Halyard", wxYES_NO | wxICON_QUESTION, this) != wxYES) {
        return;
    }
    DeletePresetRow(rowNo);
    // Later: the menu whose item is being handled must outlive its handler.
    CallAfter(&MainWindow::BuildModeMenus);
}

void MainWindow::AddCurrentSettings(const wxString& modeName) {
    // Does nothing while the link is not connected, since the dialog takes its snapshot from the
    // radio.
    if (!core::RadioLink::Instance().connected) {
        return;
    }
    // Menus are rebuilt only when the dialog reports a stored preset. The rebuild is deferred, as
    // in DeletePreset, so the menu being handled outlives its handler.
    if (ShowAddPresetDialog(this, modeName)) {
        CallAfter(&MainWindow::BuildModeMenus);
    }
}
