/*
 * Brings the program up in order: the user settings, then the database they name, then the
 * configuration entry, then the main window with a splash for kSplashMs. If either of the first
 * two steps fails, an error box is shown and null is returned without making a window.
 */
#include "mainwindow/startup.h"

#include <wx/msgdlg.h>

#include "core/config_store.h"
#include "core/user_settings.h"
#include "mainwindow/display_text.h"
#include "mainwindow/main_window.h"
#include "mainwindow/splash_screen.h"

namespace {

constexpr int kSplashMs = 3000;

}  // namespace

MainWindow* StartHalyardDeck() {
    core::UserSettings& settings = core::UserSettings::Instance();
    if (!settings.Load() || settings.database_path.empty()) {
        wxMessageBox(
            "Could not read ~/.halyard.json or database_path is missing.\n\nRun the Python "
            "Halyard at least once to create the config file.",
            "Halyard", wxOK | wxICON_ERROR);
        return nullptr;
    }
    // A last_config_key of 1 or more is used as it is; 0 or below falls back to the store's
    // highest entry.
    core::ConfigStore& store = core::ConfigStore::Instance();
    if (!store.Open(settings.database_path)) {
        wxMessageBox("Could not open database:\n" +
                         wxString::FromUTF8(mainwindow::CutForDisplay(settings.database_path)),
                     "Halyard", wxOK | wxICON_ERROR);
        return nullptr;
    }
    // A key that no row has is still used: the configuration then reads as defaults.
    store.currentEntry =
        settings.last_config_key >= 1 ? settings.last_config_key : store.GetMaxEntry();

    auto* window = new MainWindow();
    window->Show();
    ShowSplash(window, kSplashMs);
    return window;
}
