#pragma once

#include <string>
#include <string_view>

// Pointing the bar at another radio server by hand.
namespace mainwindow {

// What the Change Radio Server dialog opens with: the host the bar uses and the configured
// port text.
struct ServerEntries {
    std::string host;
    std::string port;
};
ServerEntries CurrentServerEntries();

enum class ServerChange {
    Ignored,      // no host given: nothing changes
    InvalidPort,  // nothing saved, the link untouched
    NotSaved,     // the database or the settings file refused it: neither changed, the link
                  // untouched
    Changed,
};

class ConnectGate;

// Takes the entries without their trailing white space. A change stores host and port in the
// configuration and the host as remote_host in the user settings, all or none of them, gives up the
// window's connect under way (`connecting`, when given) and stops the polling on a worker thread,
// which closes the link so that the next connect goes to the new address.
ServerChange ChangeServer(std::string_view hostEntry, std::string_view portEntry,
                          ConnectGate* connecting = nullptr);

}  // namespace mainwindow
