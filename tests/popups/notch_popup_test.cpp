// The notch popup as a real window against a real Capstan and the simulated radio: the toggle
// of its opening, its On/Off toggle and its two-position width switch.
#include "popups/notch_popup.h"

#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include "popup_fixture.h"
#include "popup_steps.h"

namespace popup_test {
namespace {

using popups::NotchPopup;

class NotchPopupTest : public RadioPopupTest {
protected:
    NotchPopup* Open() { return OpenPopup<NotchPopup>(); }
};

TEST_F(NotchPopupTest, OpeningSwitchesTheNotchOverAndShowsWidthAndFrequency) {
    radio->Set("BP00", "001");
    radio->Set("EX030204", "1");
    radio->Set("BP01", "000");
    NotchPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    PumpFor(200ms);  // the buttons set from the answers send nothing
    // BP00 is among the polled queries, which HeardCommands leaves out.
    EXPECT_EQ(HeardCommands(), (std::vector<std::string>{"BP00000", "EX030204", "BP01"}));
    EXPECT_EQ(radio->Value("BP00"), "000");
    EXPECT_FALSE(popup->toggle->GetValue());
    EXPECT_EQ(popup->toggle->GetLabel(), "Notch OFF");
    EXPECT_TRUE(popup->wide->GetValue());
    EXPECT_FALSE(popup->narrow->GetValue());
    EXPECT_EQ(popup->narrow->GetLabel(), "");
    EXPECT_EQ(popup->wide->GetLabel(), "Wide");
    EXPECT_EQ(popup->slider->GetMin(), 1);
    EXPECT_EQ(popup->slider->GetMax(), 320);
    EXPECT_EQ(popup->slider->GetValue(), 1);
    EXPECT_EQ(popup->valueLabel->GetLabelText(), "10 Hz");
    // The word "Narrow", then its button, then the "Wide" one.
    EXPECT_LT(popup->toggle->GetScreenPosition().x, popup->narrow->GetScreenPosition().x);
    EXPECT_LT(popup->narrow->GetScreenPosition().x, popup->wide->GetScreenPosition().x);

    // The notch is off now: opening again switches it on.
    radio->Set("EX030204", "0");
    popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(HeardCommands(), (std::vector<std::string>{"BP00001", "EX030204", "BP01"}));
    EXPECT_TRUE(popup->toggle->GetValue());
    EXPECT_EQ(popup->toggle->GetLabel(), "Notch  ON ");
    EXPECT_TRUE(popup->narrow->GetValue());
}

TEST_F(NotchPopupTest, TheToggleAndTheWidthSwitchSendTheirCommands) {
    NotchPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->toggle->GetValue());  // the notch was off
    ForgetHeard();

    Click(popup->toggle);
    EXPECT_TRUE(PausedWhenHeard("BP00000").has_value());
    EXPECT_FALSE(popup->toggle->GetValue());
    EXPECT_EQ(popup->toggle->GetLabel(), "Notch OFF");
    Click(popup->toggle);
    EXPECT_TRUE(PausedWhenHeard("BP00001").has_value());
    EXPECT_EQ(popup->toggle->GetLabel(), "Notch  ON ");

    // The sim radio's notch is wide: the unlabelled button is narrow.
    ASSERT_TRUE(popup->wide->GetValue());
    Click(popup->narrow);
    EXPECT_TRUE(PausedWhenHeard("EX0302040").has_value());
    Click(popup->wide);
    EXPECT_TRUE(PausedWhenHeard("EX0302041").has_value());
    EXPECT_EQ(HeardCommands(),
              (std::vector<std::string>{"BP00000", "BP00001", "EX0302040", "EX0302041"}));
    EXPECT_EQ(radio->Value("BP00"), "001");
    EXPECT_EQ(radio->Value("EX030204"), "1");
    EXPECT_FALSE(Link().pollPaused);
}

}  // namespace
}  // namespace popup_test
