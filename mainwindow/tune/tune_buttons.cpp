// The Tune, TXW and ZIN buttons' events. The tune itself runs in TuneController.
#include <wx/button.h>

#include "core/radio_link.h"
#include "mainwindow/bar/main_window.h"
#include "mainwindow/bar_tables.h"
#include "mainwindow/menus/radio_setting_sender.h"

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

    tuneButton->Bind(wxEVT_LEFT_DOWN, &MainWindow::OnTunePress, this);
    tuneButton->Bind(wxEVT_LEFT_UP, &MainWindow::OnTuneRelease, this);
    // The mouse let go elsewhere, or another window took it.
    tuneButton->Bind(wxEVT_MOUSE_CAPTURE_LOST,
                     [this](wxMouseCaptureLostEvent&) { EndTuneByHand(); });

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
    tuneButton->CaptureMouse();
}

void MainWindow::OnTuneRelease(wxMouseEvent& event) {
    event.Skip();
    if (tuneButton->HasCapture()) {
        tuneButton->ReleaseMouse();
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
