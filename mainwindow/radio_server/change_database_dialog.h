#pragma once

#include <wx/dialog.h>

#include <functional>
#include <string>

class wxButton;
class wxStaticText;
class wxTextCtrl;

// "Change Database": the path of the configuration database to switch to, with a file browser
// and the import of an existing database file to that path. The switch itself is
// MainWindow::ShowChangeDatabaseDialog's, on OK.
class ChangeDatabaseDialog : public wxDialog {
public:
    // `databaseReplaced` runs after an import replaced the database in use.
    ChangeDatabaseDialog(wxWindow* parent, const wxFont& font,
                         std::function<void()> databaseReplaced);

    // "Browse...": a path for the entry, of a file that need not exist yet.
    void BrowseDatabase();
    // "Import Database...": asks for the file to import, then ImportFrom.
    void ImportDatabase();
    // Copies the file to the entry's path, asking before it replaces a file there.
    void ImportFrom(const std::string& source);

    wxTextCtrl* pathEntry = nullptr;
    wxButton* browseButton = nullptr;
    wxButton* importButton = nullptr;
    wxStaticText* statusText = nullptr;

private:
    std::function<void()> databaseReplaced;
};
