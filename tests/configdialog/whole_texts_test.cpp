// Every text of the dialog and of the new-app dialog shows whole at their opening sizes, with
// GTK's fonts and themes, which are larger than the ones the sizes were first chosen for.
#include <memory>

#include "configdialog/new_app_dialog.h"
#include "dialog_fixture.h"

namespace gui_test {
namespace {

using WholeTexts = DialogTest;

// What a page shows cut once it is on screen and laid out; empty when all is whole.
std::vector<std::string> CutOnceShown(wxWindow* window) {
    std::vector<std::string> cut;
    PumpUntil([&] {
        cut = window->IsShownOnScreen() ? CutTexts(window) : std::vector<std::string>{"hidden"};
        return cut.empty();
    });
    return cut;
}

TEST_F(WholeTexts, EveryPageOfTheDialogShowsItsTextsWhole) {
    ConfigDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    for (std::size_t page = 0; page < dialog->notebook->GetPageCount(); ++page) {
        dialog->notebook->SetSelection(page);
        EXPECT_EQ(CutOnceShown(dialog->notebook->GetPage(page)), std::vector<std::string>{})
            << dialog->notebook->GetPageText(page);
    }
    // The tabs too: the walk reads each tab's label in the notebook's strip, where GTK hides a
    // tab that finds no room.
    EXPECT_EQ(CutOnceShown(dialog), std::vector<std::string>{});
}

TEST_F(WholeTexts, TheNewAppDialogShowsItsTextsWhole) {
    ConfigDialog* parent = OpenDialog();
    ASSERT_NE(parent, nullptr);
    auto entry = std::make_unique<NewAppDialog>(parent, parent->font);
    entry->Show();
    EXPECT_EQ(CutOnceShown(entry.get()), std::vector<std::string>{});
}

}  // namespace
}  // namespace gui_test
