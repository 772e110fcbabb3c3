#pragma once

#include <wx/dialog.h>
#include <wx/dnd.h>

#include <optional>
#include <string>

class wxChoice;
class wxComboBox;
class wxFont;
class wxTextCtrl;

// The modal dialog in which a new support app's name, path, wait and start state are entered,
// typed, chosen with Browse or dropped onto it. It writes nothing: after OK the External Apps
// page reads its fields and stores the app.
class NewAppDialog : public wxDialog {
public:
    NewAppDialog(wxWindow* parent, const wxFont& font);

    // Browse: the chosen path, and the name from it when the Name field is empty.
    void OnBrowse();
    // A file dropped onto the dialog: the path it stands for, and the name from that path,
    // replacing a typed one.
    void AcceptDroppedFile(const wxString& file);

    wxTextCtrl* nameText = nullptr;
    wxTextCtrl* pathText = nullptr;
    wxComboBox* waitCombo = nullptr;      // item index = seconds
    wxChoice* minimizedChoice = nullptr;  // 0 "No", 1 "Yes"

    // The dialog's panel as a drop place; the panel owns it.
    class PanelDropTarget : public wxFileDropTarget {
    public:
        explicit PanelDropTarget(NewAppDialog* dialog);
        // The first file goes to the dialog; a drop is always taken.
        bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

    private:
        NewAppDialog* dialog;
    };
};

// The controls of an app's editor, on the page and in the dialog alike: "Wait (s):" with the
// seconds 0 to 59, "Start minimized:" with No and Yes.
wxComboBox* MakeAppWaitCombo(const wxFont& font, wxWindow* parent);
wxChoice* MakeAppMinimizedChoice(const wxFont& font, wxWindow* parent);

// The open-file dialog of an app's Browse button: the program an existing file stands for
// (platform::ResolveShortcutPath, as for a drop), or nothing when the user cancels.
std::optional<std::string> ChooseAppFile(wxWindow* parent);
