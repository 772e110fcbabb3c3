// The APF popup as a real window: its rows, the toggle of its opening and its width buttons
// against a real Capstan and the simulated radio; and, against a stand-in server, an opening
// whose switch query gets no answer.
#include "popups/apf_popup.h"

#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <memory>

#include "popup_fixture.h"
#include "popup_steps.h"
#include "tests/support/scripted_peer.h"

namespace popup_test {
namespace {

using popups::ApfPopup;

// The labels of the width buttons, and the one that is set ("-" for none).
std::vector<wxString> WidthNames(ApfPopup* popup) {
    std::vector<wxString> names;
    for (wxRadioButton* button : popup->widthButtons) {
        names.push_back(button->GetLabel());
    }
    return names;
}

wxString SetWidth(ApfPopup* popup) {
    wxString set = "-";
    for (wxRadioButton* button : popup->widthButtons) {
        if (button->GetValue()) {
            set = button->GetLabel();
        }
    }
    return set;
}

class ApfPopupTest : public RadioPopupTest {
protected:
    ApfPopup* Open() { return OpenPopup<ApfPopup>(); }
};

TEST_F(ApfPopupTest, OpeningSwitchesAnApfThatIsOnOffAndOneThatIsOffOnWithMediumWidth) {
    radio->Set("CO02", "0001");
    radio->Set("CO03", "0037");
    radio->Set("EX030201", "2");
    ApfPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Setting the button that shows the width sends nothing.
    PumpFor(200ms);
    EXPECT_EQ(HeardCommands(), (std::vector<std::string>{"CO02", "CO020000", "CO03"}));
    EXPECT_EQ(WidthNames(popup), (std::vector<wxString>{"Off", "Narrow", "Medium", "Wide"}));
    EXPECT_EQ(SetWidth(popup), "Off");
    EXPECT_EQ(popup->slider->GetMin(), 0);
    EXPECT_EQ(popup->slider->GetMax(), 50);
    EXPECT_EQ(popup->slider->GetValue(), 37);
    EXPECT_EQ(popup->valueLabel->GetLabelText(), "+120 Hz");
    EXPECT_EQ(radio->Value("CO02"), "0000");
    EXPECT_EQ(radio->Value("EX030201"), "2");  // switching off leaves the width alone

    // The APF is off now: opening again switches it on at medium width.
    popup = Open();
    ASSERT_NE(popup, nullptr);
    PumpFor(200ms);
    EXPECT_EQ(HeardCommands(), (std::vector<std::string>{"CO02", "CO020001", "EX0302011", "CO03"}));
    EXPECT_EQ(SetWidth(popup), "Medium");
    EXPECT_EQ(radio->Value("CO02"), "0001");
    EXPECT_EQ(radio->Value("EX030201"), "1");
}

TEST_F(ApfPopupTest, AWidthButtonSwitchesTheApfAndSetsItsWidth) {
    ApfPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(SetWidth(popup), "Medium");
    ForgetHeard();

    Click(popup->widthButtons[3]);
    EXPECT_TRUE(PausedWhenHeard("EX0302012").has_value());
    EXPECT_EQ(SetWidth(popup), "Wide");
    Click(popup->widthButtons[1]);
    EXPECT_TRUE(PausedWhenHeard("EX0302010").has_value());
    Click(popup->widthButtons[0]);
    EXPECT_TRUE(PausedWhenHeard("CO020000").has_value());
    EXPECT_EQ(HeardCommands(), (std::vector<std::string>{"CO020001", "EX0302012", "CO020001",
                                                         "EX0302010", "CO020000"}));
    EXPECT_EQ(radio->Value("CO02"), "0000");
    EXPECT_EQ(radio->Value("EX030201"), "0");
    EXPECT_FALSE(Link().pollPaused);
}

using ApfPopupWithoutAnswers = PopupTest;

// A server that answers the frequency step only, beyond the slider's range.
TEST_F(ApfPopupWithoutAnswers, ItSendsNothingAndShowsTheSliderItsEnd) {
    testsupport::ScriptedPeer peer(
        [this](testsupport::ScriptedPeer& server, const std::string& message) {
            Hear(message);
            server.Send(message == "CO03" ? "CO030077;" : "ERR" + message + ";");
        });
    ASSERT_TRUE(Link().Connect("127.0.0.1", peer.port()));
    ApfPopup* popup = OpenAndWait<ApfPopup>([&] { ApfPopup::Open(parent, kMiddle); });
    ASSERT_NE(popup, nullptr);
    PumpFor(200ms);
    EXPECT_EQ(HeardCommands(), (std::vector<std::string>{"CO02", "CO03"}));
    EXPECT_EQ(SetWidth(popup), "Off");
    EXPECT_EQ(popup->slider->GetValue(), 50);
    EXPECT_EQ(popup->valueLabel->GetLabelText(), "+250 Hz");
    Link().Disconnect();
}

}  // namespace
}  // namespace popup_test
