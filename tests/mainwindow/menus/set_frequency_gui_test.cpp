// The Set Frequency dialog in a real window: grouping while typing, Tab between the VFOs, the
// nine-digit limit, and what OK sends through a real Capstan.
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "mainwindow/menus/set_frequency_dialog.h"
#include "window_fixture.h"

namespace gui_test {
namespace {

class SetFrequency : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window = OpenBar();
    }

    // Shows the dialog with the pointer over it, so typed keys reach it.
    void ShowForTyping(SetFrequencyDialog& dialog) {
        dialog.Show();
        ASSERT_TRUE(PumpUntil([&] { return dialog.IsShown() && dialog.vfoAEntry->HasFocus(); }));
        keys.MouseMove(dialog.GetScreenRect().GetPosition() + wxPoint(5, 5));
        PumpFor(100ms);
    }

    MainWindow* window = nullptr;
    wxUIActionSimulator keys;
};

TEST_F(SetFrequency, OpensWithTheCachedFrequencies) {
    SetFrequencyDialog dialog(window, window->barFont, 14074000, 0);
    EXPECT_EQ(dialog.GetTitle(), "Set Frequency");
    EXPECT_EQ(dialog.vfoAEntry->GetValue(), "14,074,000");
    EXPECT_EQ(dialog.vfoBEntry->GetValue(), "");  // nothing polled yet
    EXPECT_EQ(dialog.vfoAEntry->GetSize().GetWidth(), 150);
    EXPECT_TRUE(dialog.HasFlag(wxSTAY_ON_TOP));
    EXPECT_EQ(dialog.Commands(), (std::vector<std::string>{"FA014074000"}));
}

TEST_F(SetFrequency, TypingRegroupsAndTabSwitchesVfo) {
    SetFrequencyDialog dialog(window, window->barFont, 7074000, 3573000);
    ShowForTyping(dialog);
    // All of VFO A's text is selected at first, so typing replaces it.
    keys.Text("14074000");
    EXPECT_TRUE(PumpUntil([&] { return dialog.vfoAEntry->GetValue() == "14,074,000"; }))
        << dialog.vfoAEntry->GetValue();
    EXPECT_EQ(dialog.vfoAEntry->GetInsertionPoint(), dialog.vfoAEntry->GetLastPosition());

    keys.Char(WXK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return dialog.vfoBEntry->HasFocus(); }));
    long from = 0;
    long to = 0;
    dialog.vfoBEntry->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, dialog.vfoBEntry->GetLastPosition());
    keys.Text("a0012");  // the letter and the leading zeros go at once
    EXPECT_TRUE(PumpUntil([&] { return dialog.vfoBEntry->GetValue() == "12"; }))
        << dialog.vfoBEntry->GetValue();

    // Tab in VFO B goes back to VFO A, not on to the buttons; Shift+Tab does the same.
    keys.Char(WXK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return dialog.vfoAEntry->HasFocus(); }));
    keys.Char(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(PumpUntil([&] { return dialog.vfoBEntry->HasFocus(); }));
    keys.Char(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(PumpUntil([&] { return dialog.vfoAEntry->HasFocus(); }));
    EXPECT_EQ(dialog.Commands(), (std::vector<std::string>{"FA014074000", "FB000000012"}));
}

TEST_F(SetFrequency, EntriesOfNothingSendNothing) {
    SetFrequencyDialog dialog(window, window->barFont, 14074000, 7074000);
    dialog.vfoAEntry->SetValue("0");
    EXPECT_EQ(dialog.vfoAEntry->GetValue(), "0");
    dialog.vfoBEntry->SetValue(",,,");
    EXPECT_EQ(dialog.vfoBEntry->GetValue(), "");
    EXPECT_TRUE(dialog.Commands().empty());
    dialog.vfoAEntry->SetValue("99999999999999999999");
    EXPECT_EQ(dialog.vfoAEntry->GetValue(), "0");
}

TEST_F(SetFrequency, OkRefusesMoreThanNineDigits) {
    SetFrequencyDialog dialog(window, window->barFont, 14074000, 7074000);
    dialog.Show();
    dialog.vfoBEntry->SetValue("1234567890");
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog.FindWindow(wxID_OK));
    dialog.FindWindow(wxID_OK)->ProcessWindowEvent(ok);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Set Frequency");
    EXPECT_TRUE(dialogs.shown[0].message.Contains("nine digits"));
    EXPECT_TRUE(dialogs.shown[0].style & wxICON_ERROR);
    EXPECT_TRUE(dialog.IsShown());  // kept open to correct the entry

    dialog.vfoBEntry->SetValue("999999999");
    dialog.FindWindow(wxID_OK)->ProcessWindowEvent(ok);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

using ConnectedSetFrequency = ConnectedWindowTest;

TEST_F(ConnectedSetFrequency, OkSendsTheEntriesAsItIsClickedAndCancelNothing) {
    radio->ClearReceived();
    const auto show = [&] { window->ShowSetFrequencyDialog(); };
    RunModal<SetFrequencyDialog>(
        dialogs, [](SetFrequencyDialog& dialog) { Click(dialog.FindWindow(wxID_CANCEL)); }, show);
    // The click itself sends, before the dialog's modal loop has ended: its closing may take
    // long. VFO B goes out as the dialog showed it.
    bool sentOnTheClick = false;
    RunModal<SetFrequencyDialog>(
        dialogs,
        [&](SetFrequencyDialog& dialog) {
            dialog.vfoAEntry->SetValue("7030000");
            Click(dialog.FindWindow(wxID_OK));
            sentOnTheClick = Received("FA007030000") && Received("FB007074000");
        },
        show);
    EXPECT_TRUE(sentOnTheClick);
    const auto received = radio->Received();
    EXPECT_EQ(std::count(received.begin(), received.end(), "FA007030000"), 1);
    // Cancel sent nothing: the only VFO B command is OK's.
    EXPECT_EQ(std::count(received.begin(), received.end(), "FB007074000"), 1);
}

}  // namespace
}  // namespace gui_test
