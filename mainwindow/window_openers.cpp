#include "mainwindow/window_openers.h"

#include "mainwindow/main_window.h"

// These open nothing yet: the popups and dialogs they will open are built apart.

void OpenControlPopup(mainwindow::OptionsAction, wxWindow*, const wxPoint&) {}

void OpenConfigDialog(wxWindow*, std::function<void()>) {}

bool ShowAddPresetDialog(wxWindow*, const wxString&) {
    return false;
}

void MainWindow::ShowChangeServerDialog() {}

void MainWindow::ShowChangeDatabaseDialog() {}
