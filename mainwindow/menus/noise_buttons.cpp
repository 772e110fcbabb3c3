// The DNR and NB buttons; each click opens a new noise menu under its button, answered from the
// radio-state cache.
#include <wx/button.h>

#include "core/radio_link.h"
#include "mainwindow/bar/main_window.h"
#include "mainwindow/menus/noise_tables.h"
#include "popups/noise_menu.h"

using namespace mainwindow;

namespace {

// Its bottom-left corner on the screen.
wxPoint Under(wxButton* button) {
    return button->GetScreenPosition() + wxPoint(0, button->GetSize().GetHeight());
}

}  // namespace

void MainWindow::BuildNrButton() {
    dnrButton = MakeBarButton("DNR", 56);
    AddToBar(dnrButton);
    dnrButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The menu owns and destroys itself.
        new popups::NoiseMenu(this, kNoiseReductionEntries, Under(dnrButton),
                              [](const std::string& query) {
                                  return NrCurrentValue(core::RadioLink::Instance().State(), query);
                              });
    });
}

void MainWindow::BuildNbButton() {
    nbButton = MakeBarButton("NB", 56);
    AddToBar(nbButton);
    nbButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        new popups::NoiseMenu(this, kNoiseBlankerEntries, Under(nbButton),
                              [](const std::string& query) {
                                  return NbCurrentValue(core::RadioLink::Instance().State(), query);
                              });
    });
}
