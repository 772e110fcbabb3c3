#include "mainwindow/window_openers.h"

#include <utility>

#include "configdialog/config_dialog.h"
#include "mainwindow/main_window.h"

void OpenConfigDialog(wxWindow* parent, std::function<void()> modesChanged) {
    ConfigDialog::Open(parent, std::move(modesChanged));
}

void CloseConfigDialog() {
    ConfigDialog::CloseCurrent();
}

// These open nothing yet: the popups and dialogs they will open are built apart.

void OpenControlPopup(mainwindow::OptionsAction, wxWindow*, const wxPoint&) {}

bool ShowAddPresetDialog(wxWindow*, const wxString&) {
    return false;
}

void MainWindow::RebuildActiveAppsMenu() {}

void MainWindow::ShowChangeServerDialog() {}

void MainWindow::ShowChangeDatabaseDialog() {}
