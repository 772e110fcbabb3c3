#include "mainwindow/window_openers.h"

#include "mainwindow/main_window.h"
#include "popups/clarifier_popup.h"
#include "popups/mode_popup.h"
#include "popups/shift_width_popup.h"
#include "popups/speech_processor_popup.h"

void OpenControlPopup(mainwindow::OptionsAction action, wxWindow* parent, const wxPoint& point) {
    using mainwindow::OptionsAction;
    switch (action) {
        case OptionsAction::Mode:
            popups::ModePopup::Open(parent, point);
            break;
        case OptionsAction::ShiftWidth:
            popups::ShiftWidthPopup::Open(parent, point);
            break;
        case OptionsAction::Clarifier:
            popups::ClarifierPopup::Open(parent, point);
            break;
        case OptionsAction::SpeechProcessor:
            popups::SpeechProcessorPopup::Open(parent, point);
            break;
        default:
            // The slider popups are built apart and open from here once they exist.
            break;
    }
}

void OpenConfigDialog(wxWindow*, std::function<void()>) {}

bool ShowAddPresetDialog(wxWindow*, const wxString&) {
    return false;
}

void MainWindow::RebuildActiveAppsMenu() {}

void MainWindow::ShowChangeServerDialog() {}

void MainWindow::ShowChangeDatabaseDialog() {}
