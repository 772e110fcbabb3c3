// The shift and width popup as a real window against a real Capstan and the simulated radio:
// what it opens on, what its sliders and reset buttons send, each command heard with the
// pause flag as it stood when the radio received it.
#include "popups/shift_width_popup.h"

#include <wx/button.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "popup_fixture.h"
#include "popup_steps.h"

namespace popup_test {
namespace {

using popups::ShiftWidthPopup;

class ShiftWidthPopupTest : public RadioPopupTest {
protected:
    ShiftWidthPopup* Open() { return OpenPopup<ShiftWidthPopup>(); }
};

TEST_F(ShiftWidthPopupTest, OpensOnTheRadiosValuesAndSendsEachMove) {
    radio->Set("IS00", "+0510");
    radio->Set("MD0", "3");  // CW-U
    radio->Set("SH00", "10");
    ShiftWidthPopup* popup = Open();
    ASSERT_NE(popup, nullptr);

    wxWindow* panel = popup->shiftSlider->GetParent();
    EXPECT_EQ(StaticTexts(panel),
              (std::vector<wxString>{"Resets:", "Shift:", "+510 Hz", "Width:", "500 Hz"}));
    EXPECT_EQ(TextReading(panel, "Resets:")->GetMinSize().GetWidth(), 60);
    EXPECT_EQ(TextReading(panel, "Shift:")->GetMinSize().GetWidth(), 60);
    EXPECT_EQ(popup->shiftLabel->GetMinSize().GetWidth(), 80);
    std::vector<wxString> buttons;
    for (wxButton* button :
         {popup->shiftResetButton, popup->widthResetButton, popup->bothResetButton}) {
        buttons.push_back(button->GetLabel());
    }
    EXPECT_EQ(buttons, (std::vector<wxString>{"Shift", "Width", "Both"}));
    EXPECT_EQ(popup->shiftSlider->GetMin(), -60);
    EXPECT_EQ(popup->shiftSlider->GetMax(), 60);
    EXPECT_EQ(popup->shiftSlider->GetValue(), 25);
    EXPECT_EQ(popup->shiftSlider->GetMinSize().GetWidth(), 320);
    EXPECT_EQ(popup->widthSlider->GetMin(), 1);
    EXPECT_EQ(popup->widthSlider->GetMax(), 23);
    EXPECT_EQ(popup->widthSlider->GetValue(), 10);
    EXPECT_EQ(popup->widths, &popups::kWidthTableCw);
    // Resets above the shift, the shift above the width.
    EXPECT_LT(popup->bothResetButton->GetPosition().y, popup->shiftSlider->GetPosition().y);
    EXPECT_LT(popup->shiftSlider->GetPosition().y, popup->widthSlider->GetPosition().y);
    // It asked (MD0 is among the polled commands) and set nothing.
    EXPECT_EQ(HeardCommands(), (std::vector<std::string>{"IS0", "SH0"}));

    // One step of 20 Hz from the shift as read.
    DragTo(popup->shiftSlider, 26);
    EXPECT_EQ(popup->shiftLabel->GetLabelText(), "+520 Hz");
    EXPECT_EQ(PausedWhenHeard("IS00+0520"), true);
    Release(popup->shiftSlider);
    EXPECT_FALSE(Link().pollPaused);
    EXPECT_TRUE(PumpUntil([&] {
        return HeardCommands() == std::vector<std::string>{"IS0", "SH0", "IS00+0520", "IS00+0520"};
    }));
    EXPECT_EQ(radio->Value("IS00"), "+0520");

    // The mode changes while it is open: the labels keep the table it opened with.
    radio->Set("MD0", "2");
    ClickTo(popup->widthSlider, 13);
    EXPECT_EQ(popup->widthLabel->GetLabelText(), "1200 Hz");
    EXPECT_EQ(PausedWhenHeard("SH0013"), false);
    EXPECT_TRUE(PumpUntil([&] { return radio->Value("SH00") == "13"; }));
}

TEST_F(ShiftWidthPopupTest, ResetsSendTheDefaultsAndShowWhatTheRadioReadsBack) {
    radio->Set("IS00", "-0300");
    radio->Set("SH00", "05");
    ShiftWidthPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->shiftSlider->GetValue(), -15);
    EXPECT_EQ(popup->widthLabel->GetLabelText(), "1100 Hz");  // USB

    Click(popup->shiftResetButton);
    EXPECT_TRUE(PumpUntil([&] { return popup->shiftLabel->GetLabelText() == "+0 Hz"; }));
    EXPECT_EQ(popup->shiftSlider->GetValue(), 0);
    EXPECT_EQ(popup->widthSlider->GetValue(), 5);
    EXPECT_FALSE(Link().pollPaused);

    // The simulated radio keeps index 00 as set, which reads as index 1.
    Click(popup->widthResetButton);
    EXPECT_TRUE(PumpUntil([&] { return popup->widthLabel->GetLabelText() == "300 Hz"; }));
    EXPECT_EQ(popup->widthSlider->GetValue(), 1);
    EXPECT_FALSE(Link().pollPaused);

    radio->Set("IS00", "+0100");
    radio->Set("SH00", "20");
    ForgetHeard();
    Click(popup->bothResetButton);
    EXPECT_TRUE(PumpUntil([&] { return popup->widthLabel->GetLabelText() == "300 Hz"; }));
    EXPECT_EQ(popup->shiftLabel->GetLabelText(), "+0 Hz");
    EXPECT_FALSE(Link().pollPaused);
    // Each query holds the popup until its answer, so every one of them was heard paused.
    EXPECT_EQ(
        HeardFromThePopup(),
        (std::vector<Heard>{{"IS00+0000", true}, {"IS0", true}, {"SH0000", true}, {"SH0", true}}));
    // Setting the sliders from the answers sent nothing more.
    PumpFor(300ms);
    EXPECT_EQ(HeardCommands().size(), 4u);
}

}  // namespace
}  // namespace popup_test
