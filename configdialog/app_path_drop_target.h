#pragma once

#include <wx/dnd.h>

class wxTextCtrl;

// The External Apps page's Path field as a place to drop a program, a desktop entry or a link
// onto: the field gets what the first dropped file stands for (platform::ResolveShortcutPath).
// The text control owns its drop target.
class AppPathDropTarget : public wxFileDropTarget {
public:
    explicit AppPathDropTarget(wxTextCtrl* pathText);

    // False for an empty list; further files are ignored.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    wxTextCtrl* pathText;
};
