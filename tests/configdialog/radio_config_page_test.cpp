// The Radio Configuration page in a real dialog on a real database file: what it shows of the
// stored settings, saving the ports, the call sign, Discard and Write to Radio.
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "dialog_fixture.h"

namespace gui_test {
namespace {

class RadioConfigPage : public DialogTest {
protected:
    wxWindow* Page() { return dialog->notebook->GetPage(0); }

    std::vector<std::string> ShownPorts() { return ShownSelections(dialog->portCombos); }

    std::vector<std::string> StoredPorts() {
        return Rows(
            "SELECT * FROM ports WHERE config_id = 1 ORDER BY CASE port_type WHEN 'cat' THEN 0 "
            "WHEN 'ptt' THEN 1 WHEN 'cw' THEN 2 WHEN 'winkey' THEN 3 ELSE 4 END",
            {"port_type", "port_name", "baud_rate", "parity", "stop_bits", "data_bits",
             "signal_mode"});
    }

    ConfigDialog* dialog = nullptr;
};

TEST_F(RadioConfigPage, ShowsTheStoredPortsWithItemZeroForWhatNoItemHas) {
    Sql("DELETE FROM ports WHERE port_type = 'ptt'");
    Sql("UPDATE ports SET parity = 'even' WHERE port_type = 'cw'");  // letter case counts
    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ShownPorts(), (std::vector<std::string>{"NONE|38400|None|1|8|None", "NONE|||||None",
                                                      "NONE|||1|8|DTR", "NONE|1200|None|2|8|DTR",
                                                      "NONE|45|None|1.5|5|None"}));
    // The port names are NONE and this machine's serial devices; the other lists are fixed.
    wxComboBox* catPort = dialog->portCombos[0][0];
    EXPECT_EQ(catPort->GetString(0), "NONE");
    for (unsigned int item = 1; item < catPort->GetCount(); ++item) {
        EXPECT_TRUE(catPort->GetString(item).StartsWith("/dev/")) << catPort->GetString(item);
    }
    EXPECT_EQ(dialog->portCombos[1][1]->GetCount(), 9u);
    EXPECT_EQ(dialog->portCombos[4][5]->GetCount(), 4u);
    EXPECT_TRUE(dialog->portCombos[2][3]->HasFlag(wxCB_READONLY));
    EXPECT_GE(dialog->portCombos[0][1]->GetSize().GetWidth(), 80);
}

TEST_F(RadioConfigPage, SaveAsksFirstAndOnYesWritesAllFiveTypes) {
    Sql("DELETE FROM ports WHERE port_type = 'winkey'");
    // A device that is not on this machine (unplugged) is offered and kept.
    Sql("UPDATE ports SET port_name = '/dev/ttyUSB77' WHERE port_type = 'cat'");
    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->portCombos[0][0]->GetStringSelection(), "/dev/ttyUSB77");
    const std::vector<std::string> before = StoredPorts();
    dialog->portCombos[0][1]->SetSelection(5);  // 9600
    dialog->portCombos[4][2]->SetSelection(4);  // Mark

    dialogs.AnswerNext({wxID_NO});
    Click(ButtonOn(Page(), "Save"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Configuration");
    EXPECT_EQ(dialogs.shown[0].message, "Save port configuration changes?");
    EXPECT_EQ(dialogs.shown[0].style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(StoredPorts(), before);

    dialogs.AnswerNext({wxID_YES});
    Click(ButtonOn(Page(), "Save"));
    EXPECT_EQ(dialogs.shown.size(), 2u);  // nothing reports a save that worked
    EXPECT_EQ(StoredPorts(),
              (std::vector<std::string>{"cat|/dev/ttyUSB77|9600|None|1|8|None",
                                        "ptt|NONE||None|1|8|DTR", "cw|NONE||None|1|8|DTR",
                                        "winkey|NONE|||||None", "fsk|NONE|45|Mark|1.5|5|None"}));
}

TEST_F(RadioConfigPage, RadioSettingsPickTheirItemOrTheFallback) {
    struct Case {
        const char* filter;
        const char* tuner;
        const char* power;
        const char* contour;
        const char* shown;
    };
    const Case cases[] = {
        {"0", "0", "10", "1500", "No|EXT|10|1500"},
        {"1", "7", "12", "1505", "Yes|ATAS|10|1500"},
        {"3", "1", "100", "3200", "Yes|INT|100|3200"},
        {"-1", "-1", "5", "10", "No||5|10"},  // a negative tuner type selects nothing
    };
    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    for (const Case& c : cases) {
        Sql("UPDATE configuration SET optional_filter_installed = ?, use_internal_tuner = ?, "
            "tune_power = ?, contour_center = ?",
            {c.filter, c.tuner, c.power, c.contour});
        Click(ButtonOn(Page(), "Discard"));  // reloads
        const wxComboBox* combos[] = {dialog->optionalFilterCombo, dialog->tunerTypeCombo,
                                      dialog->tunePowerCombo, dialog->contourCenterCombo};
        const std::string shown = JoinCells(
            std::size(combos), [&](std::size_t i) { return combos[i]->GetStringSelection(); });
        EXPECT_EQ(shown, c.shown) << c.tuner;
    }
    EXPECT_EQ(dialog->tunerTypeCombo->GetSelection(), wxNOT_FOUND);
}

TEST_F(RadioConfigPage, CallSignIsUpperCasedAsTypedAndSavedTrimmedAtItsEnd) {
    ASSERT_TRUE(Store().SetConfig("call_sign", "w1aw"));
    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    wxTextCtrl* field = dialog->callSignText;
    EXPECT_EQ(field->GetValue(), "w1aw");  // shown as stored

    // Typed in the middle: upper-cased at once, the caret where the typing left it.
    field->ChangeValue("K1AW");
    field->SetInsertionPoint(2);
    field->WriteText("xy");
    EXPECT_EQ(field->GetValue(), "K1XYAW");
    EXPECT_EQ(field->GetInsertionPoint(), 4);

    field->ChangeValue(" dl1abc/p\t ");
    Click(ButtonOn(Page(), "Save to Database"));
    EXPECT_EQ(field->GetValue(), " DL1ABC/P");
    EXPECT_EQ(Store().GetConfig("call_sign", "<none>"), " DL1ABC/P");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(RadioConfigPage, SaveToDatabaseRefusesACallSignHoldingASemicolon) {
    ASSERT_TRUE(Store().SetConfig("call_sign", "W1AW"));
    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    for (const char* typed : {"W1AW;", ";", " dl1abc;tx1 ", "K1;AW"}) {
        dialogs.shown.clear();
        dialog->callSignText->ChangeValue(typed);
        Click(ButtonOn(Page(), "Save to Database"));
        ASSERT_EQ(dialogs.shown.size(), 1u) << typed;
        EXPECT_TRUE(IsBox(dialogs.shown[0], "Configuration", "A call sign cannot contain \";\".",
                          BoxStyle::Warning));
        EXPECT_EQ(Store().GetConfig("call_sign", "<none>"), "W1AW") << typed;
        EXPECT_EQ(dialog->callSignText->GetValue(), typed);  // left for the operator to mend
    }
}

// The identification sends "de " and the call sign from the radio's 50-character keyer memory,
// inside a ";"-framed command: Save to Database takes only what it can send.
TEST_F(RadioConfigPage, SaveToDatabaseTakesOnlyACallSignTheIdentificationCanSend) {
    ASSERT_TRUE(Store().SetConfig("call_sign", "W1AW"));
    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    const wxString tooLong =
        "A call sign can have at most 47 characters: the radio's message "
        "memory holds \"de \" and the call sign in 50.";
    const wxString notAscii =
        "A call sign can hold only letters, digits, blanks and the signs of plain ASCII.";
    const std::string k47(47, 'K');
    const struct {
        const char* name;
        std::string typed;
        std::string stored;  // empty: refused with `message`
        wxString message;
    } cases[] = {
        {"fills the memory", k47, k47, {}},
        {"one over", k47 + "K", {}, tooLong},
        {"an imported length", std::string(266, 'K'), {}, tooLong},
        {"blanks at the start are not sent", "  " + k47, "  " + k47, {}},
        {"white space at the end is dropped first", k47 + " \t", k47, {}},
        {"E acute", "F4\xC3\x89TY", {}, notAscii},
        {"a tab inside", "W1\tAW", {}, notAscii},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Store().SetConfig("call_sign", "W1AW"));
        dialogs.shown.clear();
        dialog->callSignText->ChangeValue(wxString::FromUTF8(c.typed));
        Click(ButtonOn(Page(), "Save to Database"));
        if (c.stored.empty()) {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_TRUE(IsBox(dialogs.shown[0], "Configuration", c.message, BoxStyle::Warning));
            EXPECT_EQ(Store().GetConfig("call_sign", "<none>"), "W1AW");
            EXPECT_EQ(dialog->callSignText->GetValue().utf8_string(), c.typed);
        } else {
            EXPECT_TRUE(dialogs.shown.empty());
            EXPECT_EQ(Store().GetConfig("call_sign", "<none>"), c.stored);
        }
    }
}

// Both saves of the page on a database another program holds locked, or one that refuses
// writes: an error box, the page still showing the edit, the database as it was.
TEST_F(RadioConfigPage, FailedSavesSaySoAndKeepTheEdit) {
    ASSERT_TRUE(Store().SetConfig("call_sign", "W1AW"));
    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->callSignText->ChangeValue("N0NEW");
    {
        testsupport::HeldLock lock(dbPath);
        Click(ButtonOn(Page(), "Save to Database"));
    }
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(IsBox(dialogs.shown[0], "Configuration", "The call sign could not be saved.",
                      BoxStyle::Error));
    EXPECT_EQ(dialog->callSignText->GetValue(), "N0NEW");
    EXPECT_EQ(Store().GetConfig("call_sign", "<none>"), "W1AW");

    const std::vector<std::string> before = StoredPorts();
    dialog->portCombos[0][1]->SetSelection(5);  // 9600
    const std::vector<std::string> shown = ShownPorts();
    MakeStoreReadOnly();
    dialogs.AnswerNext({wxID_YES});
    Click(ButtonOn(Page(), "Save"));
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_TRUE(IsBox(dialogs.shown[2], "Configuration",
                      "The port configuration could not be saved.", BoxStyle::Error));
    EXPECT_EQ(ShownPorts(), shown);
    EXPECT_EQ(StoredPorts(), before);

    // The call sign too, now the database refuses writes of its own accord.
    Click(ButtonOn(Page(), "Save to Database"));
    ASSERT_EQ(dialogs.shown.size(), 4u);
    EXPECT_TRUE(IsBox(dialogs.shown[3], "Configuration", "The call sign could not be saved.",
                      BoxStyle::Error));
    EXPECT_EQ(Store().GetConfig("call_sign", "<none>"), "W1AW");
}

// Texts as the Windows program stores them, in its code page: the bytes C9 and E4 are
// Windows-1252 for E acute and a umlaut, which UTF-8 writes C3 89 and C3 A4. A call sign
// outside ASCII is shown, but cannot be sent, so it cannot be saved.
TEST_F(RadioConfigPage, TextsInTheWindowsCodePageAreShownAndWrittenBackByteForByte) {
    const std::string callSign = "F4\xC9TZ";
    const std::string port = "/dev/serial/by-id/usb-Funkger\xE4t-if00";
    SqlFromAnotherProgram("UPDATE configuration SET call_sign = ?", {callSign});
    SqlFromAnotherProgram("UPDATE ports SET port_name = ? WHERE port_type = 'cat'", {port});
    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->callSignText->GetValue().utf8_string(), "F4\xC3\x89TZ");
    EXPECT_EQ(dialog->portCombos[0][0]->GetStringSelection().utf8_string(),
              "/dev/serial/by-id/usb-Funkger\xC3\xA4t-if00");

    // Saved as they were shown: the very bytes go back.
    dialogs.AnswerNext({wxID_YES});
    Click(ButtonOn(Page(), "Save"));
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(Scalar("SELECT port_name FROM ports WHERE port_type = 'cat'"), port);
    EXPECT_EQ(Scalar("SELECT baud_rate FROM ports WHERE port_type = 'cat'"), "38400");

    // The call sign, as it was or changed, is refused and stays as stored.
    for (const char* shown : {"F4\xC3\x89TZ", "F4\xC3\x89TY"}) {
        dialog->callSignText->ChangeValue(wxString::FromUTF8(shown));
        Click(ButtonOn(Page(), "Save to Database"));
        EXPECT_EQ(Scalar("SELECT call_sign FROM configuration"), callSign);
    }
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[2].message,
              "A call sign can hold only letters, digits, blanks and the signs of plain ASCII.");
}

TEST_F(RadioConfigPage, TypedCallSignShowsInCapitals) {
    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    TypeInto(dialog->callSignText, "g4abc");
    EXPECT_TRUE(PumpUntil([&] { return dialog->callSignText->GetValue() == "G4ABC"; }))
        << dialog->callSignText->GetValue();
    EXPECT_EQ(dialog->callSignText->GetInsertionPoint(), 5);
}

TEST_F(RadioConfigPage, DiscardRestoresPortsSettingsCallSignAndTheLicenceClass) {
    Sql("UPDATE configuration SET license = 2, tune_power = 25, call_sign = 'N0CALL'");
    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->portCombos[0][1]->SetSelection(1);
    dialog->tunePowerCombo->SetSelection(0);
    dialog->callSignText->ChangeValue("EDITED");
    Choose(dialog->licenseCombo, 3);
    EXPECT_EQ(dialog->licenseIndex, 3);

    Click(ButtonOn(Page(), "Discard"));
    EXPECT_EQ(dialog->portCombos[0][1]->GetStringSelection(), "38400");
    EXPECT_EQ(dialog->tunePowerCombo->GetStringSelection(), "25");
    EXPECT_EQ(dialog->callSignText->GetValue(), "N0CALL");
    EXPECT_EQ(dialog->licenseCombo->GetStringSelection(), "US:General");
    EXPECT_EQ(dialog->licenseIndex, 2);
    EXPECT_EQ(dialog->bandSegmentList->GetItemCount(), 18);
    EXPECT_TRUE(dialogs.shown.empty());
    // Nothing of it was written.
    EXPECT_EQ(Scalar("SELECT baud_rate FROM ports WHERE port_type = 'cat'"), "38400");
}

TEST_F(RadioConfigPage, WriteToRadioOnlyShowsItsNotice) {
    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    Click(ButtonOn(Page(), "Write to Radio"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Configuration");
    EXPECT_EQ(dialogs.shown[0].message,
              wxString::FromUTF8("Write to Radio \u2014 radio_com not yet connected."));
    EXPECT_EQ(dialogs.shown[0].style & (wxOK | wxICON_INFORMATION), wxOK | wxICON_INFORMATION);
}

// The same notice with the link up.
using ConnectedRadioConfigPage = ConnectedWindowTest;

TEST_F(ConnectedRadioConfigPage, WriteToRadioShowsTheSameNotice) {
    ConfigDialog::Open(window, [] {});
    ConfigDialog* dialog = ConfigDialog::Current();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(core::RadioLink::Instance().connected);
    Click(ButtonOn(dialog->notebook->GetPage(0), "Write to Radio"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Configuration");
    EXPECT_EQ(dialogs.shown[0].message,
              wxString::FromUTF8("Write to Radio \u2014 radio_com not yet connected."));
}

}  // namespace
}  // namespace gui_test
