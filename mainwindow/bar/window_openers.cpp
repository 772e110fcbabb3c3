/*
 * Forwards the bar menus' requests to the popup and dialog classes, so the menus need only this
 * header. OpenControlPopup maps an options action to the matching popup's static Open at a screen
 * point. The configuration dialog functions pass straight to ConfigDialog's open and close, and
 * the preset dialog runs modally on the stack.
 */
#include "mainwindow/bar/window_openers.h"

#include <utility>

#include "configdialog/config_dialog.h"
#include "mainwindow/presets/add_preset_dialog.h"
#include "popups/apf_popup.h"
#include "popups/clarifier_popup.h"
#include "popups/contour_popup.h"
#include "popups/mode_popup.h"
#include "popups/notch_popup.h"
#include "popups/shift_width_popup.h"
#include "popups/speech_processor_popup.h"

void OpenControlPopup(mainwindow::OptionsAction action, wxWindow* parent, const wxPoint& point) {
    using mainwindow::OptionsAction;
    // Each listed action opens exactly one popup; any other action falls to default and does
    // nothing here.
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
            // The Options menu handles every other action itself.
            break;
    }
}

void OpenConfigDialog(wxWindow* parent, std::function<void()> modesChanged) {
    // The callback is moved into the dialog, which runs it when the mode table is saved.
    ConfigDialog::Open(parent, std::move(modesChanged));
}

void CloseConfigDialog() {
    ConfigDialog::CloseCurrent();
}

bool ShowAddPresetDialog(wxWindow* parent, const wxString& modeName) {
    // The dialog lives on the stack and is destroyed on return; only wxID_OK counts as a stored
    // preset, and any other way of closing returns false.
    AddPresetDialog dialog(parent, modeName, {});
    return dialog.ShowModal() == wxID_OK;
}
