/*
 * Opens the main window's popups and dialogs by handing each request to the class that owns it, so
 * the window needs only these free functions.
 */
#include "mainwindow/window_openers.h"

#include <utility>

#include "configdialog/config_dialog.h"
#include "mainwindow/add_preset_dialog.h"
#include "popups/mode_popup.h"

void OpenControlPopup(mainwindow::OptionsAction action, wxWindow* parent, const wxPoint& point) {
    using mainwindow::OptionsAction;
    // Only the Mode action opens anything; every other action falls to the default branch and does
    // nothing.
    switch (action) {
        case OptionsAction::Mode:
            popups::ModePopup::Open(parent, point);
            break;
        default:
            // The slider popups are built apart and open from here once they exist.
            break;
    }
}

void OpenConfigDialog(wxWindow* parent, std::function<void()> modesChanged) {
    ConfigDialog::Open(parent, std::move(modesChanged));
}

void CloseConfigDialog() {
    ConfigDialog::CloseCurrent();
}

bool ShowAddPresetDialog(wxWindow* parent, const wxString& modeName) {
    AddPresetDialog dialog(parent, modeName, {});
    // True only when the dialog was closed with OK; cancelling or closing it any other way gives
    // false.
    return dialog.ShowModal() == wxID_OK;
}
