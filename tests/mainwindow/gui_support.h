#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Helpers of the tests that open real windows (under Xvfb).
namespace gui_test {

using namespace std::chrono_literals;

// Runs the toolkit's pending work (events, timers, deferred calls and deletions) until the
// condition holds; false when the deadline passed first.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 15s);
// Runs the toolkit's pending work for a while (for showing that something does not happen).
void PumpFor(std::chrono::milliseconds duration);

// Answers every modal dialog at once instead of showing it, and remembers what it was asked.
class DialogAnswerer : public wxModalDialogHook {
public:
    struct Shown {
        wxString caption;
        wxString message;
        long style = 0;
    };

    DialogAnswerer() { Register(); }
    ~DialogAnswerer() override { Unregister(); }

    std::vector<Shown> shown;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}
};

// Sends a turn of the mouse wheel (X buttons 4 up, 5 down) through the X server at the
// pointer's position, as a real mouse would.
void TurnWheel(bool up);

// A real Capstan copied into `folder` (so its radio_server.json stays there), listening on a
// free port. Ended with SIGTERM and waited for.
class ServerProcess {
public:
    explicit ServerProcess(std::filesystem::path folder) : folder_(std::move(folder)) {}
    ~ServerProcess() { Stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool Start();
    void Stop();
    int port() const { return port_; }

private:
    std::filesystem::path folder_;
    int pid_ = -1;
    int port_ = 0;
};

// A free TCP port on this machine at the moment of the call.
int FreePort();

}  // namespace gui_test
