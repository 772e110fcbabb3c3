// The DNR and NB buttons; each click opens a new noise menu under its button.
#include <wx/button.h>

#include "core/radio_link.h"
#include "mainwindow/main_window.h"
#include "mainwindow/noise_tables.h"

using namespace mainwindow;

void MainWindow::BuildNrButton() {
    dnrButton = MakeBarButton("DNR", 56);
    AddToBar(dnrButton);
}

void MainWindow::BuildNbButton() {
    nbButton = MakeBarButton("NB", 56);
    AddToBar(nbButton);
}
