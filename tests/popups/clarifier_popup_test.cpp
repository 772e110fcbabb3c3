// The clarifier popup as a real window against a real Capstan and the simulated radio: its
// two shapes, without split and in split, from the radio-state cache and the offsets it asks
// for, and what its toggles, reset buttons and sliders send.
#include "popups/clarifier_popup.h"

#include <wx/button.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include "popup_fixture.h"
#include "popup_steps.h"

namespace popup_test {
namespace {

using popups::ClarifierPopup;

// Adds `SetSwitches` to the radio popup fixture. It sets the simulated radio's "ST", "RT" and "XT"
// values, then pumps until the link's cached `RadioState` shows them. This way the popup opens in
// the intended shape.
class ClarifierPopupTest : public RadioPopupTest {
protected:
    // The radio's split and clarifier switches, and the cache once the poll has read them.
    void SetSwitches(bool split, bool rxOn, bool txOn) {
        radio->Set("ST", split ? "1" : "0");
        radio->Set("RT", rxOn ? "1" : "0");
        radio->Set("XT", txOn ? "1" : "0");
        // The reference is re-read on every pass of the predicate, so each pass sees what the poll
        // has written into the cache by then.
        const core::RadioState& state = Link().State();
        ASSERT_TRUE(PumpUntil([&] {
            return state.split == split && state.rxClarOn == rxOn && state.txClarOn == txOn;
        }));
    }

    ClarifierPopup* Open() { return OpenPopup<ClarifierPopup>(); }
};

TEST_F(ClarifierPopupTest, WithoutSplitOneOffsetOfTheMainSide) {
    // `SetSwitches` asserts inside a helper, and that only returns from the helper.
    // `ASSERT_NO_FATAL_FAILURE` stops the test as well when it fails.
    ASSERT_NO_FATAL_FAILURE(SetSwitches(false, true, false));
    radio->Set("CF001", "+0150");
    ClarifierPopup* popup = Open();
    ASSERT_NE(popup, nullptr);

    EXPECT_TRUE(popup->rxToggle->GetValue());
    EXPECT_EQ(popup->rxToggle->GetLabel(), "Rx Clar  ON ");
    EXPECT_FALSE(popup->txToggle->GetValue());
    EXPECT_EQ(popup->txToggle->GetLabel(), "Tx Clar OFF");
    EXPECT_EQ(popup->rxResetButton->GetLabel(), "Set Offset to 0");
    // Without split there is no second slider and no Tx reset button; those members stay null.
    EXPECT_EQ(popup->txResetButton, nullptr);
    EXPECT_EQ(popup->slider2, nullptr);
    wxWindow* panel = popup->slider1->GetParent();
    EXPECT_EQ(StaticTexts(panel), (std::vector<wxString>{"Offset:", "+150 Hz"}));
    EXPECT_EQ(TextReading(panel, "Offset:")->GetMinSize().GetWidth(), 70);
    EXPECT_EQ(popup->slider1->GetMinSize().GetWidth(), 340);
    EXPECT_EQ(popup->label1->GetMinSize().GetWidth(), 90);
    EXPECT_EQ(popup->slider1->GetMin(), -9999);
    EXPECT_EQ(popup->slider1->GetMax(), 9999);
    EXPECT_EQ(popup->slider1->GetValue(), 150);
    EXPECT_EQ(popup->slider1->GetLineSize(), 5);
    EXPECT_EQ(popup->slider1->GetPageSize(), 50);
    // The toggles and the button in one row above the slider.
    EXPECT_EQ(popup->rxToggle->GetPosition().y, popup->txToggle->GetPosition().y);
    EXPECT_LT(popup->txToggle->GetPosition().x, popup->rxResetButton->GetPosition().x);
    EXPECT_LT(popup->rxToggle->GetPosition().y, popup->slider1->GetPosition().y);
    // Without split only the main offset is queried, so "CF101" must not be heard.
    EXPECT_EQ(HeardCommands(), (std::vector<std::string>{"CF001"}));

    // The transmit switch on: the main side alone.
    Click(popup->txToggle);
    // Turning on the Tx toggle while Rx is on sends both digits, so the radio's "CF000" value
    // becomes "11".
    EXPECT_TRUE(PumpUntil([&] { return radio->Value("CF000") == "11"; }));
    EXPECT_TRUE(popup->txOn);
    EXPECT_EQ(popup->txToggle->GetLabel(), "Tx Clar  ON ");
    EXPECT_FALSE(Link().pollPaused);

    // Dragging sends the new offset while polling is paused, and releasing sends it once more.
    // That is why "CF001+0005" appears twice in the final list.
    DragTo(popup->slider1, 5);
    EXPECT_EQ(popup->label1->GetLabelText(), "+5 Hz");
    EXPECT_EQ(PausedWhenHeard("CF001+0005"), true);
    Release(popup->slider1);
    EXPECT_FALSE(Link().pollPaused);

    Click(popup->rxResetButton);
    EXPECT_TRUE(PumpUntil([&] { return popup->label1->GetLabelText() == "0 Hz"; }));
    EXPECT_EQ(popup->slider1->GetValue(), 0);
    EXPECT_TRUE(PumpUntil([&] { return radio->Value("CF001") == "+0000"; }));
    EXPECT_FALSE(Link().pollPaused);
    // The extra 300 ms lets any late command arrive, so the list below is known to be complete.
    PumpFor(300ms);
    EXPECT_EQ(HeardCommands(), (std::vector<std::string>{"CF001", "CF00011000", "CF001+0005",
                                                         "CF001+0005", "CF001+0000"}));
}

// In split the popup has a second slider for the sub side. The switch command goes to both sides,
// while each reset and slider goes only to its own side.
TEST_F(ClarifierPopupTest, InSplitTheSwitchesGoToBothSidesAndEachOffsetToItsOwn) {
    ASSERT_NO_FATAL_FAILURE(SetSwitches(true, true, false));
    radio->Set("CF001", "+0150");
    radio->Set("CF101", "-0020");
    ClarifierPopup* popup = Open();
    ASSERT_NE(popup, nullptr);

    wxWindow* panel = popup->slider1->GetParent();
    EXPECT_EQ(StaticTexts(panel),
              (std::vector<wxString>{"Rx Offset:", "+150 Hz", "Tx Offset:", "-20 Hz"}));
    EXPECT_EQ(popup->rxResetButton->GetLabel(), "Set Rx Offset to 0");
    ASSERT_NE(popup->txResetButton, nullptr);
    EXPECT_EQ(popup->txResetButton->GetLabel(), "Set Tx Offset to 0");
    ASSERT_NE(popup->slider2, nullptr);
    EXPECT_EQ(popup->slider2->GetValue(), -20);
    EXPECT_LT(popup->slider1->GetPosition().y, popup->slider2->GetPosition().y);
    std::vector<std::string> cut;
    // The result of `PumpUntil` is ignored. Whatever was read last is kept in `cut`, so a failure
    // prints those texts.
    PumpUntil([&] { return (cut = gui_test::CutTexts(popup)).empty(); });
    EXPECT_EQ(cut, std::vector<std::string>{});
    EXPECT_EQ(HeardCommands(), (std::vector<std::string>{"CF001", "CF101"}));

    Click(popup->txToggle);
    // In split the toggle sends "CF10011000" too, and "CF000" still becomes "11".
    EXPECT_TRUE(PumpUntil([&] { return radio->Value("CF100") == "11"; }));
    EXPECT_EQ(radio->Value("CF000"), "11");
    EXPECT_FALSE(Link().pollPaused);

    // The Tx reset sends "CF101+0000" and clears only the second slider. The first slider keeps
    // 150.
    Click(popup->txResetButton);
    EXPECT_TRUE(PumpUntil([&] { return popup->label2->GetLabelText() == "0 Hz"; }));
    EXPECT_EQ(popup->slider2->GetValue(), 0);
    EXPECT_EQ(popup->slider1->GetValue(), 150);
    EXPECT_EQ(popup->label1->GetLabelText(), "+150 Hz");

    DragTo(popup->slider2, -100);
    EXPECT_EQ(popup->label2->GetLabelText(), "-100 Hz");
    EXPECT_EQ(PausedWhenHeard("CF101-0100"), true);
    Release(popup->slider2);
    // The expected list ends with the drag's value and then its repeat on release. The main offset
    // is still "+0150", which shows the sub slider never touched it.
    EXPECT_TRUE(PumpUntil([&] {
        return HeardCommands() == std::vector<std::string>{"CF001",      "CF101",      "CF00011000",
                                                           "CF10011000", "CF101+0000", "CF101-0100",
                                                           "CF101-0100"};
    }));
    EXPECT_EQ(radio->Value("CF001"), "+0150");
}

}  // namespace
}  // namespace popup_test
