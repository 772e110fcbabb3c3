// The new-app dialog in a real window: its fields, a file dropped onto it and Browse.
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <memory>

#include "configdialog/new_app_dialog.h"
#include "dialog_fixture.h"
#include "tests/support/scratch_folder.h"

namespace gui_test {
namespace {

// Builds a NewAppDialog over an open config dialog with that dialog's font. It also sets up a
// scratch program bin/js8call and a desktop entry whose Exec line quotes that program and adds
// arguments.
class NewAppDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ConfigDialog* parent = OpenDialog();
        ASSERT_NE(parent, nullptr);
        entry = std::make_unique<NewAppDialog>(parent, parent->font);
        // The folder must exist before the program file is written into it.
        std::filesystem::create_directory(files.Path() / "bin");
        program = files.File("bin/js8call");
        testsupport::WriteBytes(program, "#!/bin/sh\n");
        desktopEntry = files.File("JS8Call.Desktop");
        // The Exec line carries a quoted path followed by arguments and %U, and a drop or Browse
        // takes only the path. The entry is found even though its extension is written ".Desktop".
        testsupport::WriteBytes(desktopEntry,
                                "[Desktop Entry]\nExec=\"" + program + "\" --rig %U\n");
    }

    void TearDown() override {
        // The entry is destroyed before the base TearDown closes its parent dialog.
        entry.reset();
        DialogTest::TearDown();
    }

    bool Drop(const std::vector<std::string>& paths) {
        wxArrayString dropped;
        for (const std::string& path : paths) {
            dropped.Add(wxString::FromUTF8(path));
        }
        // The drop target sits on the name field's parent. OnDropFiles is called directly at point
        // (5, 5) instead of simulating a drag.
        auto* target =
            dynamic_cast<wxFileDropTarget*>(entry->nameText->GetParent()->GetDropTarget());
        EXPECT_NE(target, nullptr);
        return target != nullptr && target->OnDropFiles(5, 5, dropped);
    }

    std::string Name() const { return entry->nameText->GetValue().utf8_string(); }
    std::string Path() const { return entry->pathText->GetValue().utf8_string(); }

    std::unique_ptr<NewAppDialog> entry;
    testsupport::ScratchFolder files{"halyard-new-app-"};
    std::string program;
    std::string desktopEntry;
};

TEST_F(NewAppDialogTest, StartsEmptyWithNoWaitAndNotMinimized) {
    EXPECT_EQ(entry->GetTitle(), "New App");
    EXPECT_TRUE(entry->HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(Path(), "");
    ASSERT_EQ(entry->waitCombo->GetCount(), 60u);
    EXPECT_EQ(entry->waitCombo->GetString(59), "59");
    EXPECT_EQ(entry->waitCombo->GetSelection(), 0);
    EXPECT_TRUE(entry->waitCombo->HasFlag(wxCB_READONLY));
    ASSERT_EQ(entry->minimizedChoice->GetCount(), 2u);
    EXPECT_EQ(entry->minimizedChoice->GetString(1), "Yes");
    EXPECT_EQ(entry->minimizedChoice->GetSelection(), 0);
    EXPECT_EQ(entry->nameText->GetFont(), OpenDialog()->font);
    // OK and Cancel too, though the toolkit gives their labels.
    for (const wxWindowID id : {wxID_OK, wxID_CANCEL}) {
        const wxWindow* button = entry->FindWindow(id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetFont(), OpenDialog()->font) << id;
    }
}

TEST_F(NewAppDialogTest, DropFillsPathAndNameFromWhatTheFirstFileStandsFor) {
    // A name already typed is replaced by a drop. Only the first of several dropped files is used.
    entry->nameText->ChangeValue("typed");
    EXPECT_TRUE(Drop({desktopEntry, files.File("other"), files.File("third")}));
    EXPECT_EQ(Path(), program);
    EXPECT_EQ(Name(), "js8call");  // the program's, not the entry's

    const std::string link = files.File("Radio Tool");
    // The link's relative target is resolved, so the path and the name come from bin/js8call, not
    // from "Radio Tool".
    std::filesystem::create_symlink("bin/js8call", link);
    EXPECT_TRUE(Drop({link}));
    EXPECT_EQ(Path(), files.File("bin/js8call"));
    EXPECT_EQ(Name(), "js8call");

    // An entry without a program stays itself; a program is taken as it is.
    const std::string noProgram = files.File("website.desktop");
    // An entry with no Exec line keeps its own path, and its name is the file name without
    // ".desktop".
    testsupport::WriteBytes(noProgram, "[Desktop Entry]\nType=Link\nURL=https://example.org\n");
    EXPECT_TRUE(Drop({noProgram}));
    EXPECT_EQ(Path(), noProgram);
    EXPECT_EQ(Name(), "website");
    const std::string script = files.File("run.sh");
    EXPECT_TRUE(Drop({script}));
    EXPECT_EQ(Path(), script);
    EXPECT_EQ(Name(), "run");

    // Nothing dropped: taken all the same, nothing changes.
    EXPECT_TRUE(Drop({}));
    EXPECT_EQ(Path(), script);
}

TEST_F(NewAppDialogTest, BrowseFillsTheNameOnlyWhenItIsEmpty) {
    // The chosen file is a desktop entry, so Browse stores its program's path. With the name field
    // empty, the name is filled from that program.
    ChooseFileNext(dialogs, desktopEntry);
    Click(ButtonOn(entry.get(), "Browse..."));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Select Application");
    EXPECT_EQ(Path(), program);
    EXPECT_EQ(Name(), "js8call");

    // A blank-only name is not empty, so Browse leaves it alone.
    entry->nameText->ChangeValue(" ");  // blanks count as a name
    ChooseFileNext(dialogs, files.File("bin/js8call"));
    Click(ButtonOn(entry.get(), "Browse..."));
    EXPECT_EQ(Name(), " ");

    // Cancelling the chooser leaves the path as it was.
    dialogs.AnswerNext({wxID_CANCEL});
    entry->pathText->ChangeValue("kept");
    Click(ButtonOn(entry.get(), "Browse..."));
    EXPECT_EQ(Path(), "kept");
    EXPECT_EQ(Name(), " ");
}

TEST_F(NewAppDialogTest, BrowseOffersAllFilesAndDesktopEntriesOfExistingFiles) {
    // The callback inspects the file chooser before it is answered with Cancel. Filter index 0 is
    // "All files".
    dialogs.AnswerNext(wxID_CANCEL, [](wxDialog* dialog) {
        auto* chooser = dynamic_cast<wxFileDialog*>(dialog);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->GetWildcard(), "All files (*)|*|Desktop entries (*.desktop)|*.desktop");
        EXPECT_EQ(chooser->GetFilterIndex(), 0);
        EXPECT_TRUE(chooser->HasFlag(wxFD_OPEN));
        EXPECT_TRUE(chooser->HasFlag(wxFD_FILE_MUST_EXIST));
    });
    Click(ButtonOn(entry.get(), "Browse..."));
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

}  // namespace
}  // namespace gui_test
