#include "mainwindow/window_openers.h"

#include <utility>

#include "configdialog/config_dialog.h"
#include "mainwindow/main_window.h"
#include "popups/apf_popup.h"
#include "popups/contour_popup.h"
#include "popups/mode_popup.h"
#include "popups/notch_popup.h"

void OpenControlPopup(mainwindow::OptionsAction action, wxWindow* parent, const wxPoint& point) {
    using mainwindow::OptionsAction;
    switch (action) {
        case OptionsAction::Mode:
            popups::ModePopup::Open(parent, point);
            break;
        case OptionsAction::Apf:
            popups::ApfPopup::Open(parent, point);
            break;
        case OptionsAction::Contour:
            popups::ContourPopup::Open(parent, point);
            break;
        case OptionsAction::Notch:
            popups::NotchPopup::Open(parent, point);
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

bool ShowAddPresetDialog(wxWindow*, const wxString&) {
    return false;
}

void MainWindow::ShowChangeServerDialog() {}

void MainWindow::ShowChangeDatabaseDialog() {}
