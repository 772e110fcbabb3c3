// The speech processor popup as a real window against a real Capstan and the simulated radio:
// the level it remembers in the user's settings, its toggle, and its slider, which switches
// the processor on.
#include "popups/speech_processor_popup.h"

#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/weakref.h>

#include "core/user_settings.h"
#include "popup_fixture.h"
#include "popup_steps.h"

namespace popup_test {
namespace {

using popups::SpeechProcessorPopup;

// Each test opens the popup on the simulated radio and checks the remembered level both in memory
// and in the saved settings file.
class SpeechProcessorPopupTest : public RadioPopupTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(RadioPopupTest::SetUp());
        // 37 is saved to the file as well, so a different value in either place later can only
        // have come from the popup.
        settings().speech_processor_preset = 37;
        ASSERT_TRUE(settings().Save());
    }

    SpeechProcessorPopup* Open() { return OpenPopup<SpeechProcessorPopup>(); }

    // The remembered level as the settings file holds it.
    static int RememberedInFile() {
        core::UserSettings& loaded = settings();
        const int inMemory = loaded.speech_processor_preset;
        // Load overwrites the in-memory value, so that value is kept beforehand and put back, and
        // only the file's value is returned.
        EXPECT_TRUE(loaded.Load());
        const int fromFile = loaded.speech_processor_preset;
        loaded.speech_processor_preset = inMemory;
        return fromFile;
    }

    // The toggle in the state, and the slider and its label at the level.
    static void ExpectShows(SpeechProcessorPopup* popup, bool on, int level) {
        EXPECT_EQ(popup->isOn, on);
        EXPECT_EQ(popup->processorToggle->GetValue(), on);
        EXPECT_EQ(popup->processorToggle->GetLabel(), on ? "Processor  ON " : "Processor OFF");
        EXPECT_EQ(popup->levelSlider->GetValue(), level);
        EXPECT_EQ(popup->levelLabel->GetLabelText(), wxString::Format("%d", level));
    }
};

TEST_F(SpeechProcessorPopupTest, OffItShowsTheRememberedLevelAndSwitchingOnRestoresIt) {
    radio->Set("PR0", "0");
    SpeechProcessorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // While the processor is off, the popup shows the remembered 37 rather than asking the radio
    // for its level.
    ExpectShows(popup, false, 37);
    EXPECT_EQ(popup->levelSlider->GetMin(), 1);
    EXPECT_EQ(popup->levelSlider->GetMax(), 100);
    EXPECT_EQ(popup->levelSlider->GetMinSize().GetWidth(), 320);
    wxWindow* panel = popup->levelSlider->GetParent();
    EXPECT_EQ(StaticTexts(panel), (std::vector<wxString>{"Level:", "37"}));
    EXPECT_EQ(TextReading(panel, "Level:")->GetMinSize().GetWidth(), 50);
    EXPECT_EQ(popup->levelLabel->GetMinSize().GetWidth(), 40);
    EXPECT_LT(popup->processorToggle->GetPosition().y, popup->levelSlider->GetPosition().y);
    // "PR0" is among the polled commands; "PL" was not asked, nothing was set.
    EXPECT_EQ(HeardCommands(), std::vector<std::string>{});

    // Switching on sends "PR01" and then the remembered level as "PL037"; events are pumped until
    // the radio holds that level.
    Click(popup->processorToggle);
    EXPECT_TRUE(PumpUntil([&] { return radio->Value("PL") == "037"; }));
    EXPECT_EQ(radio->Value("PR0"), "1");
    EXPECT_EQ(HeardCommands(), (std::vector<std::string>{"PR01", "PL037"}));
    ExpectShows(popup, true, 37);
    // No send leaves the link's polling paused.
    EXPECT_FALSE(Link().pollPaused);
}

TEST_F(SpeechProcessorPopupTest, OnItShowsTheRadiosLevelAndSwitchingOffRemembersTheSlider) {
    radio->Set("PR0", "1");
    radio->Set("PL", "064");
    SpeechProcessorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // While the processor is on, the level comes from the radio's "PL" answer, and "PL" is the
    // only command asked.
    ExpectShows(popup, true, 64);
    EXPECT_EQ(HeardCommands(), std::vector<std::string>{"PL"});

    // Switching off sends only "PR00" and stores the slider's 64 as the remembered level, in
    // memory and in the file.
    Click(popup->processorToggle);
    EXPECT_TRUE(PumpUntil([&] { return radio->Value("PR0") == "0"; }));
    ExpectShows(popup, false, 64);
    EXPECT_EQ(settings().speech_processor_preset, 64);
    EXPECT_EQ(RememberedInFile(), 64);
    EXPECT_EQ(HeardCommands(), (std::vector<std::string>{"PL", "PR00"}));
    EXPECT_FALSE(Link().pollPaused);
}

TEST_F(SpeechProcessorPopupTest, AClickOnTheTrackWhileOffSwitchesItOn) {
    radio->Set("PR0", "0");
    SpeechProcessorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ClickTo(popup->levelSlider, 47);
    // The popup already shows on at 47 before the radio holds "PR01"; the level is sent first and
    // the switch after it.
    ExpectShows(popup, true, 47);
    EXPECT_FALSE(Link().pollPaused);
    EXPECT_TRUE(PumpUntil([&] { return radio->Value("PR0") == "1"; }));
    EXPECT_EQ(HeardCommands(), (std::vector<std::string>{"PL047", "PR01"}));

    // On now: a click sends the level alone.
    ClickTo(popup->levelSlider, 48);
    EXPECT_TRUE(PumpUntil([&] { return radio->Value("PL") == "048"; }));
    EXPECT_EQ(HeardCommands(), (std::vector<std::string>{"PL047", "PR01", "PL048"}));
}

TEST_F(SpeechProcessorPopupTest, ADragFromOffSwitchesItOnOnceAndClosingRemembersNothing) {
    radio->Set("PR0", "0");
    wxWeakRef<SpeechProcessorPopup> popup = Open();
    ASSERT_TRUE(popup);
    // Each drag step sends its level, and only the first step, taken while off, also sends "PR01".
    DragTo(popup->levelSlider, 40);
    EXPECT_EQ(popup->processorToggle->GetLabel(), "Processor  ON ");
    DragTo(popup->levelSlider, 41);
    DragTo(popup->levelSlider, 42);
    ExpectShows(popup.get(), true, 42);
    // Heard before the release, so the flag heard is the drag's.
    EXPECT_EQ(PausedWhenHeard("PL042"), true);
    EXPECT_EQ(PausedWhenHeard("PR01"), true);
    // Release sends the final level again, so "PL042" is heard twice, and polling is no longer
    // paused.
    Release(popup->levelSlider);
    EXPECT_FALSE(Link().pollPaused);
    EXPECT_TRUE(PumpUntil([&] {
        return HeardCommands() ==
               std::vector<std::string>{"PL040", "PR01", "PL041", "PL042", "PL042"};
    }));

    // The Escape key goes to the active window, so the popup must be active first.
    ASSERT_TRUE(PumpUntil([&] { return popup->IsActive(); }));
    wxUIActionSimulator().Char(WXK_ESCAPE);
    // The weak reference turns null once the popup has been destroyed.
    EXPECT_TRUE(Gone(popup));
    // Closing kept 37: the dragged level of 42 was never remembered.
    EXPECT_EQ(settings().speech_processor_preset, 37);
    EXPECT_EQ(RememberedInFile(), 37);
}

}  // namespace
}  // namespace popup_test
