#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <utility>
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
        wxPoint position;
    };

    DialogAnswerer() { Register(); }
    ~DialogAnswerer() override { Unregister(); }

    // The answers of the next dialogs, in order (wxID_YES, wxID_NO, ...); wxID_OK once they
    // are used up. wxID_NONE lets that dialog run for real, for a test that presses its keys.
    void AnswerNext(std::vector<int> ids) {
        for (int id : ids) {
            answers.push_back({id, {}});
        }
    }
    // The answer of the next dialog, given after `fill` has done to the dialog what the user
    // would (typed into a text entry, chosen a file).
    void AnswerNext(int id, std::function<void(wxDialog*)> fill) {
        answers.push_back({id, std::move(fill)});
    }

    std::vector<Shown> shown;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    struct Answer {
        int id = wxID_OK;
        std::function<void(wxDialog*)> fill;
    };
    std::deque<Answer> answers;
};

// Moves the pointer a little inside the window's top-left corner through the X server, and
// waits until it is there; false when it never arrived.
bool MovePointerOnto(wxWindow* window);

// Sends a turn of the mouse wheel (X buttons 4 up, 5 down) through the X server at the
// pointer's position, as a real mouse would.
void TurnWheel(bool up);

}  // namespace gui_test
