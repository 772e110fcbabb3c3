// The HalyardDeck program: the application object and its entry point.
#include <wx/app.h>
#include <wx/log.h>

#include "mainwindow/bar/startup.h"
#include "platform/socket_runtime.h"
#include "platform/termination_signal.h"

class HalyardApp : public wxApp {
public:
    bool OnInit() override { return StartHalyardDeck() != nullptr; }
};

wxIMPLEMENT_APP_NO_MAIN(HalyardApp);

int main(int argc, char** argv) {
    // Alive until the windows and the radio link are gone; without it the bar stays unconnected.
    const platform::SocketRuntime sockets;
    // A logout or a kill closes the bar as Quit does, so a local server does not outlive it.
    platform::CatchTerminationRequests();
    wxDisableAsserts();
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
