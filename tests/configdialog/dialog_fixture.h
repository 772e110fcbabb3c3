#pragma once

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <string>
#include <vector>

#include "configdialog/config_dialog.h"
#include "window_fixture.h"

namespace gui_test {

inline void Click(wxWindow* button) {
    if (button == nullptr) {
        ADD_FAILURE() << "no such button";
        return;
    }
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

// The operator's choice of an item, with the event the toolkit sends for it.
inline void Choose(wxComboBox* combo, int item) {
    combo->SetSelection(item);
    wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
    chosen.SetEventObject(combo);
    chosen.SetInt(item);
    combo->ProcessWindowEvent(chosen);
}

inline void SelectRow(wxListCtrl* list, long row) {
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

inline long SelectedRow(wxListCtrl* list) {
    return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// The button with this label on the page (a page's buttons may share labels with another's).
inline wxButton* ButtonOn(wxWindow* page, const wxString& label) {
    for (wxWindow* child : page->GetChildren()) {
        if (auto* button = dynamic_cast<wxButton*>(child);
            button != nullptr && button->GetLabel() == label) {
            return button;
        }
        if (wxButton* inside = ButtonOn(child, label)) {
            return inside;
        }
    }
    return nullptr;
}

// A list's rows, each row's cells joined with "|".
inline std::vector<std::string> ListRows(wxListCtrl* list) {
    std::vector<std::string> rows;
    for (long row = 0; row < list->GetItemCount(); ++row) {
        std::string line;
        for (int column = 0; column < list->GetColumnCount(); ++column) {
            line += column == 0 ? "" : "|";
            line += list->GetItemText(row, column).utf8_string();
        }
        rows.push_back(line);
    }
    return rows;
}

// The selected texts of a grid of combo boxes, each row's joined with "|".
template <typename Grid>
std::vector<std::string> ShownSelections(const Grid& combos) {
    std::vector<std::string> rows;
    for (const auto& row : combos) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += c == 0 ? "" : "|";
            line += row[c]->GetStringSelection().utf8_string();
        }
        rows.push_back(line);
    }
    return rows;
}

// Types into the field with real key presses. Without a window manager the keys go to the
// window under the pointer, so the pointer goes over the field first.
inline void TypeInto(wxTextCtrl* field, const char* text) {
    field->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return field->HasFocus(); }));
    wxUIActionSimulator keys;
    keys.MouseMove(field->GetScreenRect().GetPosition() + wxPoint(5, 5));
    PumpFor(std::chrono::milliseconds(100));
    keys.Text(text);
}

// Answers the next dialog, a file dialog, with OK and this file chosen.
inline void ChooseFileNext(DialogAnswerer& dialogs, const std::string& path) {
    dialogs.AnswerNext(wxID_OK, [path](wxDialog* dialog) {
        auto* chooser = dynamic_cast<wxFileDialog*>(dialog);
        ASSERT_NE(chooser, nullptr);
        chooser->SetPath(wxString::FromUTF8(path));
        // GTK's chooser takes the file only once it has read the folder.
        EXPECT_TRUE(PumpUntil([&] { return chooser->GetPath().utf8_string() == path; }));
    });
}

// The configuration dialog opened from a real bar's Options menu, on a fresh database, with
// every message box answered.
class DialogTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window = OpenBar();
    }

    // What the bar's Configuration item does.
    ConfigDialog* OpenDialog() {
        const int id = window->optionsMenu->FindItem("Configuration");
        EXPECT_NE(id, wxNOT_FOUND);
        window->optionsMenu->SendEvent(id);
        ConfigDialog* dialog = ConfigDialog::Current();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    MainWindow* window = nullptr;
};

}  // namespace gui_test
