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
#include "configdialog/config_dialog_helpers.h"
#include "window_fixture.h"

namespace gui_test {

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

// `count` cells joined with "|".
template <typename CellAt>
std::string JoinCells(std::size_t count, CellAt cellAt) {
    std::string line;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            line += '|';
        }
        line += cellAt(i).utf8_string();
    }
    return line;
}

// A list's rows, each row's cells joined with "|".
inline std::vector<std::string> ListRows(wxListCtrl* list) {
    std::vector<std::string> rows;
    for (long row = 0; row < list->GetItemCount(); ++row) {
        rows.push_back(JoinCells(
            static_cast<std::size_t>(list->GetColumnCount()),
            [&](std::size_t column) { return list->GetItemText(row, static_cast<int>(column)); }));
    }
    return rows;
}

// The selected texts of a grid of combo boxes, each row's joined with "|".
template <typename Grid>
std::vector<std::string> ShownSelections(const Grid& combos) {
    std::vector<std::string> rows;
    for (const auto& row : combos) {
        rows.push_back(
            JoinCells(row.size(), [&](std::size_t c) { return row[c]->GetStringSelection(); }));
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

// Whether a box that was shown had this caption, text and kind.
inline ::testing::AssertionResult IsBox(const DialogAnswerer::Shown& shown, const wxString& caption,
                                        const wxString& message, BoxStyle style) {
    constexpr long kKinds =
        wxOK | wxYES_NO | wxICON_WARNING | wxICON_QUESTION | wxICON_INFORMATION | wxICON_ERROR;
    long expected = BoxFlags(style);
    // The toolkit gives an OK box without an icon its default one.
    if (style == BoxStyle::Plain) {
        expected |= wxICON_INFORMATION;
    }
    if (shown.caption == caption && shown.message == message &&
        (shown.style & kKinds) == expected) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "shown \"" << shown.caption << "\": \"" << shown.message
                                         << "\", style " << shown.style;
}

// What the bar's Configuration item does: the dialog, with the bar's mode buttons rebuilt
// after each save of the mode table.
inline ConfigDialog* OpenDialogFrom(MainWindow* window) {
    const int id = window->optionsMenu->FindItem("Configuration");
    EXPECT_NE(id, wxNOT_FOUND);
    window->optionsMenu->SendEvent(id);
    ConfigDialog* dialog = ConfigDialog::Current();
    EXPECT_NE(dialog, nullptr);
    return dialog;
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

    ConfigDialog* OpenDialog() { return OpenDialogFrom(window); }

    MainWindow* window = nullptr;
};

// The same with the bar connected through a real Capstan to the simulated radio.
class ConnectedDialogTest : public ConnectedWindowTest {
protected:
    ConfigDialog* OpenDialog() { return OpenDialogFrom(window); }
};

}  // namespace gui_test
