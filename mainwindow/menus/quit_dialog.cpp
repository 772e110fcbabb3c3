#include "mainwindow/menus/quit_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr int kMinWidth = 220;

}  // namespace

QuitDialog::QuitDialog(wxWindow* parent, const wxFont& font)
    : wxDialog(parent, wxID_ANY, "Halyard", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
    SetFont(font);
    auto* layout = new wxBoxSizer(wxVERTICAL);
    auto* text = new wxStaticText(this, wxID_ANY, "Really Exit?");
    text->SetFont(font);
    layout->Add(text, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 20);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    yesButton = new wxButton(this, wxID_YES, "Yes");
    yesButton->SetFont(font);
    noButton = new wxButton(this, wxID_NO, "No");
    noButton->SetFont(font);
    buttons->Add(yesButton, 0, wxRIGHT, 8);
    buttons->Add(noButton, 0);
    layout->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 12);
    SetSizer(layout);

    // wxID_YES and wxID_NO do not end a dialog by themselves.
    yesButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_YES); });
    noButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_NO); });
    // The toolkit focuses the first control in tab order when the dialog shows, and Enter
    // presses the focused button: No must come first.
    noButton->MoveBeforeInTabOrder(yesButton);
    noButton->SetDefault();
    noButton->SetFocus();
    SetEscapeId(wxID_NO);

    Fit();
    SetMinSize(wxSize(kMinWidth, GetSize().GetHeight()));
    Fit();
}
