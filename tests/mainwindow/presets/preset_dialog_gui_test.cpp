// The preset dialog in a real window over the simulated radio behind a real Capstan: what it
// shows and keeps from the radio, its rules for the boxes, and what Save stores or refuses.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>

#include "mainwindow/presets/add_preset_dialog.h"
#include "window_fixture.h"

namespace gui_test {
namespace {

using Commands = std::vector<std::string>;

class PresetDialog : public ConnectedWindowTest {
protected:
    void SetUp() override {
        ConnectedWindowTest::SetUp();
        // Values apart from the cells' own initial ones, so each is seen to come from the radio.
        radio->Set("PC", "050");
        radio->Set("PA0", "1");
        radio->Set("RA0", "2");
        radio->Set("PR0", "1");
        radio->Set("PL", "035");
        ASSERT_TRUE(RadioReads([](const core::RadioState& state) {
            return state.powerSetting == 50 && state.preamp == 1 && state.attenuator == 2 &&
                   state.processorOn == 1 && state.roofingCode == '6' && state.agc == 3 &&
                   state.modeMain == '2';
        }));
    }

    // Waits until the polling has brought the radio's values into the cache.
    bool RadioReads(const std::function<bool(const core::RadioState&)>& read) {
        return PumpUntil([&] { return read(core::RadioLink::Instance().State()); });
    }

    static void Toggle(wxCheckBox* box) {
        box->SetValue(!box->GetValue());
        wxCommandEvent toggled(wxEVT_CHECKBOX, box->GetId());
        toggled.SetEventObject(box);
        toggled.SetInt(box->GetValue());
        box->ProcessWindowEvent(toggled);
    }

    static std::vector<wxCheckBox*> SaveBoxes(const AddPresetDialog& dialog) {
        return {dialog.saveVfoABox,  dialog.saveVfoBBox,      dialog.saveSplitBox,
                dialog.savePowerBox, dialog.savePreampAttBox, dialog.saveRoofingBox,
                dialog.saveAgcBox,   dialog.processorBox};
    }

    // The choices as a load leaves them with VFO A main: named after VFO A, every box checked.
    static void ExpectLoaded(const AddPresetDialog& dialog, const wxString& vfoA) {
        EXPECT_EQ(dialog.vfoAText->GetLabel(), vfoA);
        EXPECT_EQ(dialog.nameEntry->GetValue(), vfoA);
        EXPECT_FALSE(dialog.swapBox->GetValue());
        EXPECT_TRUE(dialog.makeAMainBox->GetValue());
        for (wxCheckBox* box : SaveBoxes(dialog)) {
            EXPECT_TRUE(box->GetValue()) << box->GetLabel();
        }
    }

    // Presses Save; true when that ended the dialog.
    static bool Save(AddPresetDialog& dialog) {
        dialog.Show();
        Click(dialog.FindWindow(wxID_OK));
        return !dialog.IsShown();
    }

    std::vector<std::string> StoredPresets() {
        return Rows("SELECT band, mode, freq, cmd, name FROM preferred_freq ORDER BY row_no",
                    {"band", "mode", "freq", "cmd", "name"});
    }

    Commands StoredCommands() {
        Commands commands;
        for (const std::string& row : Rows("SELECT cmd FROM pref_cmds ORDER BY row_no", {"cmd"})) {
            commands.push_back(row);
        }
        return commands;
    }
};

const Commands kUsbDefaults{"VS0",   "ST0",  "MD02", "FA014074000", "FB007074000", "GT03",
                            "PC050", "PA01", "RA02", "PR01",        "PL035",       "RF06"};

TEST_F(PresetDialog, OpensOnTheRadiosStateWithEveryBoxChecked) {
    AddPresetDialog dialog(window, "USB", {});
    EXPECT_EQ(dialog.GetTitle(), "Define USB Preset");
    ExpectLoaded(dialog, "14,074,000");
    EXPECT_EQ(dialog.vfoBText->GetLabel(), "7,074,000");
    EXPECT_EQ(dialog.mainVfoText->GetLabel(), "Main VFO currently A");
    // Split keeps both VFOs until Save Split is cleared; then they are free and keep their marks.
    EXPECT_FALSE(dialog.saveVfoABox->IsEnabled());
    EXPECT_FALSE(dialog.saveVfoBBox->IsEnabled());
    EXPECT_TRUE(dialog.processorBox->IsEnabled());
    EXPECT_EQ(dialog.Commands(), kUsbDefaults);

    Toggle(dialog.saveSplitBox);
    EXPECT_TRUE(dialog.saveVfoABox->IsEnabled());
    EXPECT_TRUE(dialog.saveVfoABox->GetValue());
    Toggle(dialog.saveVfoBBox);
    EXPECT_EQ(dialog.Commands(), (Commands{"VS0", "ST0", "MD02", "FA014074000", "GT03", "PC050",
                                           "PA01", "RA02", "PR01", "PL035", "RF06"}));
    Toggle(dialog.saveSplitBox);
    EXPECT_TRUE(dialog.saveVfoBBox->GetValue());
    EXPECT_FALSE(dialog.saveVfoBBox->IsEnabled());
}

TEST_F(PresetDialog, SaveStoresThePresetOnceAndRefusesItsNameAgain) {
    int saved = 0;
    AddPresetDialog first(window, "USB", [&] { ++saved; });
    ASSERT_TRUE(Save(first));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(StoredPresets(), (std::vector<std::string>{"20|USB|14074000|cmd|14,074,000"}));
    EXPECT_EQ(StoredCommands(), kUsbDefaults);
    EXPECT_TRUE(dialogs.shown.empty());

    // The duplicate and the blank name are refused with the dialog left open as it was.
    AddPresetDialog second(window, "USB", [&] { ++saved; });
    EXPECT_FALSE(Save(second));
    second.nameEntry->SetValue(" \t ");
    Click(second.FindWindow(wxID_OK));
    EXPECT_TRUE(second.IsShown());
    EXPECT_EQ(second.nameEntry->GetValue(), " \t ");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].caption, "Add Preset");
    EXPECT_EQ(dialogs.shown[0].message,
              "A preset named '14,074,000' already exists for USB on 20M.");
    EXPECT_TRUE(dialogs.shown[0].style & wxICON_WARNING);
    EXPECT_EQ(dialogs.shown[1].message, "Please enter a preset name.");
    EXPECT_EQ(dialogs.shown[1].caption, "Add Preset");

    // Blanks around a name go; the same name for another mode is another preset.
    second.nameEntry->SetValue("  Net ");
    Click(second.FindWindow(wxID_OK));
    EXPECT_FALSE(second.IsShown());
    AddPresetDialog other(window, "FT8", {});
    EXPECT_TRUE(Save(other));
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(StoredPresets(),
              (std::vector<std::string>{"20|USB|14074000|cmd|14,074,000", "20|USB|14074000|cmd|Net",
                                        "20|FT8|14074000|cmd|14,074,000"}));
    EXPECT_EQ(Count("pref_cmds"), "36");
}

TEST_F(PresetDialog, VfoBMainIsStoredAsVfoAWithTheBandOfVfoA) {
    radio->Set("VS", "1");
    radio->Set("MD1", "C");
    ASSERT_TRUE(RadioReads([](const core::RadioState& state) {
        return state.vfoAIsMain == 0 && state.modeSub == 'C';
    }));
    AddPresetDialog dialog(window, "FT8", {});
    EXPECT_EQ(dialog.mainVfoText->GetLabel(), "Main VFO currently B");
    EXPECT_TRUE(dialog.swapBox->GetValue());
    EXPECT_EQ(dialog.nameEntry->GetValue(), "7,074,000");
    EXPECT_EQ(dialog.Commands(),
              (Commands{"VS0", "ST0", "MD0C", "FB014074000", "FA007074000", "GT03", "PC050", "PA01",
                        "RA02", "PR01", "PL035", "RF06"}));
    ASSERT_TRUE(Save(dialog));
    // 20 m from VFO A, not the 40 m the main VFO is on.
    EXPECT_EQ(StoredPresets(), (std::vector<std::string>{"20|FT8|14074000|cmd|7,074,000"}));
}

TEST_F(PresetDialog, CwLeavesTheSpeechProcessorOut) {
    radio->Set("MD0", "3");
    ASSERT_TRUE(RadioReads([](const core::RadioState& state) { return state.modeMain == '3'; }));
    AddPresetDialog dialog(window, "CW", {});
    EXPECT_FALSE(dialog.processorBox->IsEnabled());
    EXPECT_FALSE(dialog.processorBox->GetValue());
    EXPECT_EQ(dialog.Commands(), (Commands{"VS0", "ST0", "MD03", "FA014074000", "FB007074000",
                                           "GT03", "PC050", "PA01", "RA02", "RF06"}));
}

TEST_F(PresetDialog, ResetDefaultsTakesTheRadioAgain) {
    AddPresetDialog dialog(window, "USB", {});
    dialog.nameEntry->SetValue("Mine");
    Toggle(dialog.swapBox);
    Toggle(dialog.makeAMainBox);
    Toggle(dialog.savePowerBox);
    // Only loading presets the Swap box: Save Split leaves the operator's choice alone.
    Toggle(dialog.saveSplitBox);
    EXPECT_TRUE(dialog.swapBox->GetValue());

    radio->Set("FA", "021074000");
    radio->Set("PL", "040");
    ASSERT_TRUE(RadioReads([](const core::RadioState& state) { return state.vfoAHz == 21074000; }));
    // The dialog keeps what it took until it is told to look again.
    EXPECT_EQ(dialog.vfoAText->GetLabel(), "14,074,000");
    Click(dialog.resetButton);
    ExpectLoaded(dialog, "21,074,000");
    EXPECT_EQ(dialog.Commands(),
              (Commands{"VS0", "ST0", "MD02", "FA021074000", "FB007074000", "GT03", "PC050", "PA01",
                        "RA02", "PR01", "PL040", "RF06"}));
}

}  // namespace
}  // namespace gui_test
