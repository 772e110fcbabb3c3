#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <chrono>
#include <string>
#include <vector>

#include "event_pump.h"

// Helpers of the tests that open real windows (under Xvfb).
namespace gui_test {

using namespace std::chrono_literals;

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

}  // namespace gui_test
