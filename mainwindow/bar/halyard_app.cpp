// The HalyardDeck program: the application object and its entry point.
#include <wx/app.h>
#include <wx/log.h>

#include "mainwindow/bar/startup.h"

class HalyardApp : public wxApp {
public:
    bool OnInit() override { return StartHalyardDeck() != nullptr; }
};

wxIMPLEMENT_APP_NO_MAIN(HalyardApp);

int main(int argc, char** argv) {
    wxDisableAsserts();
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
