#include "gui_support.h"

#include <X11/Xlib.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

// libXtst ships without its header here; this is its one call the tests need.
extern "C" int XTestFakeButtonEvent(Display* display, unsigned int button, int isPress,
                                    unsigned long delay);

namespace gui_test {

int DialogAnswerer::Enter(wxDialog* dialog) {
    // A file chooser's ShowModal enters here, then the dialog's own enters again: one run.
    if (dialog == running) {
        return wxID_NONE;
    }
    Shown seen;
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
        seen.caption = box->GetCaption();
        seen.message = box->GetMessage();
        seen.style = box->GetMessageDialogStyle();
    } else if (auto* chooser = dynamic_cast<wxFileDialogBase*>(dialog)) {
        seen.caption = chooser->GetMessage();
        seen.message = chooser->GetWildcard();
        seen.style = chooser->GetWindowStyleFlag();
    } else {
        seen.caption = dialog->GetTitle();
    }
    seen.position = dialog->GetPosition();
    shown.push_back(seen);
    if (answers.empty()) {
        return wxID_OK;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    if (answer.id == wxID_NONE) {
        running = dialog;
    }
    if (answer.fill) {
        answer.fill(dialog);
    }
    return answer.id;
}

bool MovePointerOnto(wxWindow* window) {
    wxUIActionSimulator().MouseMove(window->GetScreenRect().GetPosition() + wxPoint(8, 8));
    return PumpUntil([&] { return window->GetScreenRect().Contains(wxGetMousePosition()); });
}

void TurnWheel(bool up) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    const unsigned int button = up ? 4 : 5;
    XTestFakeButtonEvent(display, button, True, 0);
    XTestFakeButtonEvent(display, button, False, 0);
    XFlush(display);
    XCloseDisplay(display);
}

}  // namespace gui_test
