// The Tune, TXW and ZIN buttons' events and the Tune button's colours. The tune itself runs in
// TuneController.
#include <wx/button.h>
#include <wx/panel.h>

#include "core/radio_link.h"
#include "mainwindow/bar/main_window.h"
#include "mainwindow/bar_tables.h"
#include "mainwindow/menus/radio_setting_sender.h"
#include "platform/window_theme.h"

using namespace mainwindow;

namespace {

wxColour Colour(Rgb rgb) {
    return wxColour(rgb.r, rgb.g, rgb.b);
}

}  // namespace

void MainWindow::BindTuneButtons() {
    // The end worker's thread queues the colours' return to the UI thread.
    tuneController->SetRestoredCallback([this] { CallAfter(&MainWindow::RestoreTuneButton); });
    tuneSafetyTimer.SetOwner(this, kTuneSafetyTimerId);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { EndTuneByHand(); }, kTuneSafetyTimerId);

    // A themed Windows button draws over the tuning colours; GTK shows them as they are.
    platform::RemoveVisualTheme(tuneButton->GetHandle());
    tuneButton->Bind(wxEVT_LEFT_DOWN, &MainWindow::OnTunePress, this);
    tuneButton->Bind(wxEVT_LEFT_UP, &MainWindow::OnTuneRelease, this);
    // While a tune runs the bar panel holds the mouse, so the release comes to it wherever the
    // button is let go. The Tune button itself must not hold it: once a native GTK button has
    // held the mouse, the bar's buttons no longer see their clicks.
    barPanel->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        if (barPanel->HasCapture()) {
            OnTuneRelease(event);
        } else {
            event.Skip();
        }
    });
    // Another window took the mouse.
    barPanel->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { EndTuneByHand(); });

    txwButton->Bind(wxEVT_LEFT_DOWN, [](wxMouseEvent& event) {
        SendPausingPolls("TS1");
        event.Skip();
    });
    txwButton->Bind(wxEVT_LEFT_UP, [](wxMouseEvent& event) {
        SendPausingPolls("TS0");
        event.Skip();
    });
    zinButton->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { SendPausingPolls("ZI0"); });

    LoadTuneSettings();
}

void MainWindow::LoadTuneSettings() {
    tuneController->LoadTuneSettings();
}

void MainWindow::OnTunePress(wxMouseEvent& event) {
    switch (tuneController->Press()) {
        case TunePress::Consumed:
            return;
        case TunePress::NotConnected:
            event.Skip();
            return;
        case TunePress::Started:
            break;
    }
    tuneButton->SetBackgroundColour(Colour(kTuningBackground));
    tuneButton->SetForegroundColour(Colour(kTuningText));
    tuneButton->Refresh();
    tuneButton->Update();
    tuneSafetyTimer.StartOnce(kTuneSafetyMs);
    barPanel->CaptureMouse();
}

void MainWindow::OnTuneRelease(wxMouseEvent& event) {
    event.Skip();
    if (barPanel->HasCapture()) {
        barPanel->ReleaseMouse();
    }
    tuneSafetyTimer.Stop();
    tuneController->Release();
}

void MainWindow::EndTuneByHand() {
    wxMouseEvent up(wxEVT_LEFT_UP);
    OnTuneRelease(up);
}

void MainWindow::EndTuneForClose() {
    EndTuneByHand();
    tuneController->Finish();
}

void MainWindow::RestoreTuneButton() {
    tuneButton->SetBackgroundColour(wxNullColour);
    tuneButton->SetForegroundColour(wxNullColour);
    tuneButton->Refresh();
}
