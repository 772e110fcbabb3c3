#pragma once

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/toplevel.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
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
    // A file chooser's message is its caption here, its filter the message.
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
    // The dialog answered wxID_NONE while it runs (a file chooser is in no list of top-level
    // windows).
    wxDialog* running = nullptr;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override {
        if (dialog == running) {
            running = nullptr;
        }
    }

private:
    struct Answer {
        int id = wxID_OK;
        std::function<void(wxDialog*)> fill;
    };
    std::deque<Answer> answers;
};

// A press of the button, with the event the toolkit sends for it.
inline void Click(wxWindow* button) {
    if (button == nullptr) {
        ADD_FAILURE() << "no such button";
        return;
    }
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

// The shown top-level window of this type, or null.
template <typename Window>
Window* OpenWindow() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* found = dynamic_cast<Window*>(window);
            found != nullptr && !found->IsBeingDeleted() && found->IsShown()) {
            return found;
        }
    }
    return nullptr;
}

// Lets the next modal dialog run for real: `open` shows it, and `act` works on it from inside
// its modal loop. A dialog that never opens, or that `act` leaves open, fails the test.
template <typename Dialog>
void RunModal(DialogAnswerer& dialogs, const std::function<void(Dialog&)>& act,
              const std::function<void()>& open) {
    dialogs.AnswerNext({wxID_NONE});
    bool finished = false;
    wxTheApp->CallAfter([&] {
        Dialog* dialog = nullptr;
        if (!PumpUntil([&] {
                dialog = dynamic_cast<Dialog*>(dialogs.running);
                if (dialog == nullptr) {
                    dialog = OpenWindow<Dialog>();
                }
                return dialog != nullptr && dialog->IsModal();
            })) {
            ADD_FAILURE() << "the dialog never opened";
        } else {
            act(*dialog);
            if (!PumpUntil([&] { return !dialog->IsModal(); }, 5s)) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog->EndModal(wxID_CANCEL);
            }
        }
        finished = true;
    });
    open();
    EXPECT_TRUE(PumpUntil([&] { return finished; }));
}

// Moves the pointer a little inside the window's top-left corner through the X server, and
// waits until it is there; false when it never arrived.
bool MovePointerOnto(wxWindow* window);

// Sends a turn of the mouse wheel (X buttons 4 up, 5 down) through the X server at the
// pointer's position, as a real mouse would.
void TurnWheel(bool up);

// Where a menu item is on the screen while its menu is popped up; an empty rectangle while it
// is not shown.
wxRect MenuItemScreenRect(wxMenuItem* item);

// Pops a menu up with `popUp`, which returns once the menu has gone (as a popup menu's own loop
// does), and works it with the pointer as the operator does: rests on each submenu item of
// `path` until its submenu shows, then clicks the last item. False when an item never showed
// or never lit up; the menus are then closed with Esc.
bool ClickPoppedUpMenu(const std::function<void()>& popUp, const std::vector<wxMenuItem*>& path);

// What under `root` shows its text cut or cramped, each described with its sizes: a shown label,
// button, toggle button, check box or radio button smaller than the toolkit measures it now,
// reaching past what an enclosing window shows of it (a scrolled window only sideways), or
// closer than a few pixels to the frame of the static box it is in; a button without a
// character's width of room beside its text; a static box closer than 6 pixels to the edge of
// its page (only sideways inside a scrolled window); a notebook's tab hidden, narrower than its
// label or reaching past the notebook; a report list's column narrower than the toolkit makes it
// for its heading, or reaching past the list. Empty when every text shows whole.
std::vector<std::string> CutTexts(wxWindow* root);

}  // namespace gui_test
