#pragma once

#include <wx/dialog.h>

class wxButton;

// "Really Exit?" with Yes and No. No is the default and the escape answer, so Enter, Esc and
// the close box all keep the program running.
class QuitDialog : public wxDialog {
public:
    QuitDialog(wxWindow* parent, const wxFont& font);

    wxButton* yesButton = nullptr;
    wxButton* noButton = nullptr;
};
