// The configuration dialog's frame in a real window: opening from the bar, the single instance,
// closing, and the helpers the pages share.
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "configdialog/config_dialog_helpers.h"
#include "dialog_fixture.h"
#include "mainwindow/bar/window_openers.h"
#include "tests/support/changed_lines.h"

namespace gui_test {
namespace {

using ConfigDialogFrame = DialogTest;

TEST_F(ConfigDialogFrame, OpensModelessBesideTheBarWithSixPages) {
    ConfigDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_EQ(dialog->GetParent(), window);
    EXPECT_EQ(dialog->GetTitle(), "Configuration");
    // At least the size it was chosen at; GTK's controls may need more.
    EXPECT_GE(dialog->GetSize().GetWidth(), 900);
    EXPECT_GE(dialog->GetSize().GetHeight(), 560);
    wxWindow* page = dialog->notebook->GetPage(0);
    // Nothing on the first page is squeezed.
    EXPECT_TRUE(PumpUntil([&] {
        const wxSize shown = page->GetSize();
        const wxSize needed = page->GetBestSize();
        return shown.GetWidth() >= needed.GetWidth() && shown.GetHeight() >= needed.GetHeight();
    })) << page->GetSize().GetHeight()
        << " " << page->GetBestSize().GetHeight();
    EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(dialog->GetPosition(), window->GetScreenPosition() + wxPoint(100, 50));

    std::vector<wxString> pages;
    for (std::size_t page = 0; page < dialog->notebook->GetPageCount(); ++page) {
        pages.push_back(dialog->notebook->GetPageText(page));
    }
    EXPECT_EQ(pages, (std::vector<wxString>{"Radio Configuration", "Band Definitions", "Mode Edges",
                                            "Mode Visibility", "External Apps", "Radio Menu"}));
    EXPECT_EQ(dialog->notebook->GetSelection(), 0);

    EXPECT_EQ(dialog->font.GetFaceName(), "Arial");
    EXPECT_EQ(dialog->font.GetPointSize(), 12);
    EXPECT_EQ(dialog->font.GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(dialog->notebook->GetPage(1)->GetFont(), dialog->font);
    EXPECT_EQ(dialog->callSignText->GetFont(), dialog->font);
    // The main window stays usable.
    EXPECT_TRUE(window->IsEnabled());
}

TEST_F(ConfigDialogFrame, OpeningAgainRaisesTheSameDialogWithItsEditsAndFirstCallback) {
    int firstCalls = 0;
    int secondCalls = 0;
    ConfigDialog::Open(window, [&] { ++firstCalls; });
    ConfigDialog* dialog = ConfigDialog::Current();
    ASSERT_NE(dialog, nullptr);
    dialog->callSignText->ChangeValue("EDITED");
    dialog->notebook->SetSelection(1);

    ConfigDialog::Open(window, [&] { ++secondCalls; });
    EXPECT_EQ(ConfigDialog::Current(), dialog);
    EXPECT_EQ(dialog->callSignText->GetValue(), "EDITED");
    EXPECT_EQ(dialog->notebook->GetSelection(), 1);
    int dialogs = 0;
    for (wxWindow* top : wxTopLevelWindows) {
        dialogs += dynamic_cast<ConfigDialog*>(top) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(dialogs, 1);

    dialog->onModesChanged();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(ConfigDialogFrame, ClosingDestroysItAndTheNextOneReloadsTheDatabase) {
    ConfigDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->callSignText->ChangeValue("UNSAVED");
    dialog->Close();  // the close box
    EXPECT_EQ(ConfigDialog::Current(), nullptr);
    EXPECT_TRUE(PumpUntil([&] {
        return std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), dialog) ==
               wxTopLevelWindows.end();
    }));

    ASSERT_TRUE(Store().SetConfig("call_sign", "W1AW"));
    ConfigDialog* reopened = OpenDialog();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->callSignText->GetValue(), "W1AW");

    // What the main window does before it changes the database.
    CloseConfigDialog();
    EXPECT_EQ(ConfigDialog::Current(), nullptr);
    CloseConfigDialog();  // none open: nothing happens
}

TEST_F(ConfigDialogFrame, DestroyedWithTheBarItLeavesNoInstanceBehind) {
    ASSERT_NE(OpenDialog(), nullptr);
    window->Destroy();
    bar = nullptr;
    ASSERT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }));
    EXPECT_EQ(ConfigDialog::Current(), nullptr);

    // A new bar opens a new dialog.
    window = OpenBar();
    ConfigDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetParent(), window);
}

TEST_F(ConfigDialogFrame, CommaEntryKeepsDigitsGroupedWithTheCaretAtTheEnd) {
    ConfigDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    wxTextCtrl* field = dialog->bandLowerText;
    field->Enable();
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"0012", "12"},
        {"14,150,000 Hz", "14,150,000"},
        {"-5", "5"},
        {"1234567", "1,234,567"},
        {"123", "123"},
        {"1000", "1,000"},
        {"1.5 kHz", "15"},
        {"99999999999999999999", "0"},  // beyond 64 bits
        {"9223372036854775807", "9,223,372,036,854,775,807"},
        {"", ""},
        {"abc", ""},
    };
    for (const auto& c : cases) {
        field->SetValue(c.typed);
        EXPECT_EQ(field->GetValue(), c.shown) << c.typed;
        EXPECT_EQ(field->GetInsertionPoint(), field->GetLastPosition()) << c.typed;
    }

    // An edit in the middle puts the caret at the end.
    field->SetValue("1234");
    field->SetInsertionPoint(1);
    field->WriteText("9");
    EXPECT_EQ(field->GetValue(), "19,234");
    EXPECT_TRUE(PumpUntil([&] { return field->GetInsertionPoint() == field->GetLastPosition(); }))
        << field->GetInsertionPoint();
}

TEST_F(ConfigDialogFrame, CommaEntryRunsAfterHandlersBoundLaterAndEndsTheEvent) {
    ConfigDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    wxTextCtrl* field = dialog->bandUpperText;
    // A handler bound after the wiring runs first and sees the text as typed.
    std::vector<wxString> seen;
    field->Bind(wxEVT_TEXT, [&](wxCommandEvent& event) {
        seen.push_back(field->GetValue());
        event.Skip();
    });
    int reachedPage = 0;
    dialog->notebook->GetPage(1)->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++reachedPage; });

    field->SetValue("0014000");
    EXPECT_EQ(seen, (std::vector<wxString>{"0014000"}));
    EXPECT_EQ(field->GetValue(), "14,000");
    EXPECT_EQ(reachedPage, 0);
}

TEST_F(ConfigDialogFrame, TypedDigitsAreRegroupedAsTheyArrive) {
    ConfigDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->notebook->SetSelection(1);
    Click(ButtonOn(dialog->notebook->GetPage(1), "New"));
    TypeInto(dialog->bandLowerText, "-0014150000");
    EXPECT_TRUE(PumpUntil([&] { return dialog->bandLowerText->GetValue() == "14,150,000"; }))
        << dialog->bandLowerText->GetValue();
    EXPECT_TRUE(PumpUntil([&] {
        return dialog->bandLowerText->GetInsertionPoint() ==
               dialog->bandLowerText->GetLastPosition();
    }));
}

TEST_F(ConfigDialogFrame, SwapListRowsExchangesTextsAndDataButNotTheSelection) {
    ConfigDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    auto* list = new wxListCtrl(dialog->notebook->GetPage(4), wxID_ANY, wxDefaultPosition,
                                wxSize(300, 200), wxLC_REPORT | wxLC_SINGLE_SEL);
    for (int column = 0; column < 3; ++column) {
        list->InsertColumn(column, wxString::Format("C%d", column));
    }
    for (long row = 0; row < 3; ++row) {
        list->InsertItem(row, wxString::Format("a%ld", row));
        list->SetItem(row, 1, wxString::Format("b%ld", row));
        list->SetItem(row, 2, wxString::Format("c%ld", row));
        list->SetItemData(row, 100 + row);
    }
    SelectRow(list, 0);

    SwapListRows(list, 0, 2);
    EXPECT_EQ(ListRows(list), (std::vector<std::string>{"a2|b2|c2", "a1|b1|c1", "a0|b0|c0"}));
    EXPECT_EQ(list->GetItemData(0), 102u);
    EXPECT_EQ(list->GetItemData(2), 100u);
    EXPECT_EQ(SelectedRow(list), 0);
}

// Every window under `root` with its class and size, one a line, in the order of the window
// tree; a report list's line carries its column widths as well.
void CollectSizes(wxWindow* root, std::vector<std::string>& sizes) {
    for (wxWindow* child : root->GetChildren()) {
        if (child->IsTopLevel()) {
            continue;
        }
        const wxSize size = child->GetSize();
        std::string line = wxString(child->GetClassInfo()->GetClassName()).utf8_string() + " " +
                           std::to_string(size.GetWidth()) + "x" + std::to_string(size.GetHeight());
        if (auto* list = dynamic_cast<wxListCtrl*>(child);
            list != nullptr && list->InReportView()) {
            for (int column = 0; column < list->GetColumnCount(); ++column) {
                line += " " + std::to_string(list->GetColumnWidth(column));
            }
        }
        sizes.push_back(line);
        CollectSizes(child, sizes);
    }
}

std::vector<std::string> SizesOf(wxWindow* dialog) {
    std::vector<std::string> sizes{std::to_string(dialog->GetSize().GetWidth()) + "x" +
                                   std::to_string(dialog->GetSize().GetHeight())};
    CollectSizes(dialog, sizes);
    return sizes;
}

// Shows each page in turn, as a click on its tab does, and waits until the dialog has measured
// it (its measure is queued when the page changes, ahead of the mark queued here) and GTK has
// drawn it: the toolkit measures the page's windows in their fonts anew in the first frame
// that shows them.
void ShowEveryPage(ConfigDialog* dialog, const std::shared_ptr<std::vector<int>>& paints) {
    for (std::size_t page = 0; page < dialog->notebook->GetPageCount(); ++page) {
        const int paintsBefore = paints->at(page);
        dialog->notebook->SetSelection(page);
        bool measured = false;
        dialog->CallAfter([&measured] { measured = true; });
        ASSERT_TRUE(PumpUntil([&] {
            return measured && paints->at(page) > paintsBefore &&
                   dialog->notebook->GetPage(page)->IsShownOnScreen();
        })) << dialog->notebook->GetPageText(page);
    }
}

// Counts the paints of each page of the dialog.
std::shared_ptr<std::vector<int>> CountPaints(ConfigDialog* dialog) {
    auto paints = std::make_shared<std::vector<int>>(dialog->notebook->GetPageCount(), 0);
    for (std::size_t page = 0; page < paints->size(); ++page) {
        dialog->notebook->GetPage(page)->Bind(wxEVT_PAINT, [paints, page](wxPaintEvent& event) {
            ++paints->at(page);
            event.Skip();
        });
    }
    return paints;
}

// The generic list's header window, which lies at the top of the list above its rows.
wxWindow* HeaderOf(wxListCtrl* list) {
    for (wxWindow* child : list->GetChildren()) {
        if (child->GetPosition() == wxPoint(0, 0) && child->GetSize().GetHeight() > 0 &&
            child->GetSize().GetHeight() < list->GetSize().GetHeight()) {
            return child;
        }
    }
    return nullptr;
}

void CollectLists(wxWindow* root, std::vector<wxListCtrl*>& lists) {
    for (wxWindow* child : root->GetChildren()) {
        if (auto* list = dynamic_cast<wxListCtrl*>(child);
            list != nullptr && list->InReportView()) {
            lists.push_back(list);
        } else if (!child->IsTopLevel()) {
            CollectLists(child, lists);
        }
    }
}

// Each page shown again measures the same: no list, and so no page and no dialog, grows with
// every visit, and each column still shows its heading whole.
TEST_F(ConfigDialogFrame, RoundsOfThePagesLeaveEverySizeAsItWas) {
    ConfigDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    const auto paints = CountPaints(dialog);
    ASSERT_NO_FATAL_FAILURE(ShowEveryPage(dialog, paints));
    ASSERT_NO_FATAL_FAILURE(ShowEveryPage(dialog, paints));
    const std::vector<std::string> second = SizesOf(dialog);
    ASSERT_NO_FATAL_FAILURE(ShowEveryPage(dialog, paints));
    // Sizes a control is given reach GTK a little later; a list grown on each visit never comes
    // back.
    std::vector<std::string> third;
    EXPECT_TRUE(PumpUntil([&] { return (third = SizesOf(dialog)) == second; }))
        << ::testing::PrintToString(testsupport::ChangedLines(second, third));

    std::vector<wxListCtrl*> lists;
    CollectLists(dialog, lists);
    EXPECT_EQ(lists.size(), 4u);  // band segments, modes, external modes, support apps
    for (wxListCtrl* list : lists) {
        wxWindow* header = HeaderOf(list);
        ASSERT_NE(header, nullptr);
        int columns = 0;
        for (int column = 0; column < list->GetColumnCount(); ++column) {
            wxListItem heading;
            heading.SetMask(wxLIST_MASK_TEXT);
            list->GetColumn(column, heading);
            // The header draws its text 6 px in from either edge of the column.
            const int needed = header->GetTextExtent(heading.GetText()).GetWidth() + 2 * 6;
            EXPECT_GE(list->GetColumnWidth(column), needed) << heading.GetText();
            columns += list->GetColumnWidth(column);
        }
        EXPECT_GE(list->GetClientSize().GetWidth(), columns);
    }
}

TEST(ConfigDialogBoxes, StylesAreTheToolkitFlagsOfEachKind) {
    EXPECT_EQ(BoxFlags(BoxStyle::Question), wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(BoxFlags(BoxStyle::Warning), wxOK | wxICON_WARNING);
    EXPECT_EQ(BoxFlags(BoxStyle::Information), wxOK | wxICON_INFORMATION);
    EXPECT_EQ(BoxFlags(BoxStyle::Plain), wxOK);
    EXPECT_EQ(BoxFlags(BoxStyle::Error), wxOK | wxICON_ERROR);
}

TEST_F(ConfigDialogFrame, QuestionsActOnlyOnYes) {
    ConfigDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    dialogs.AnswerNext({wxID_NO, wxID_CANCEL, wxID_YES});
    EXPECT_FALSE(AskQuestion(dialog, "Sure?", "Band Definitions"));
    EXPECT_FALSE(AskQuestion(dialog, "Sure?", "Band Definitions"));
    EXPECT_TRUE(AskQuestion(dialog, "Sure?", "Band Definitions"));
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].caption, "Band Definitions");
    EXPECT_EQ(dialogs.shown[0].message, "Sure?");
}

}  // namespace
}  // namespace gui_test
