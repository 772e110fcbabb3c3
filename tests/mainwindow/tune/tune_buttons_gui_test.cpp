// The Tune, TXW and ZIN buttons of a real bar, through a real Capstan to the simulated radio:
// the button events reach the tune and what they send reaches the radio. The sequences
// themselves, key-down and key-up included, are tested against a recording server.
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <algorithm>

#include "mainwindow/bar_tables.h"
#include "window_fixture.h"

namespace gui_test {
namespace {

const wxColour kRed(255, 0, 0);
const wxColour kWhite(255, 255, 255);

// Processes a mouse event of the given type on the button; true when a handler skipped it on.
bool Mouse(wxButton* button, wxEventType type) {
    wxMouseEvent event(type);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
    return event.GetSkipped();
}

class TuneButtons : public ConnectedWindowTest {
protected:
    void SetUp() override {
        ConnectedWindowTest::SetUp();
        // The slow poll has filled in what a press saves.
        const core::RadioState& state = core::RadioLink::Instance().State();
        ASSERT_TRUE(PumpUntil([&] { return state.powerSetting == 100 && state.modeMain == '2'; }));
    }

    const mainwindow::TuneState& Tune() const { return window->tuneController->State(); }
    bool Tuning() const { return window->tuneButton->GetBackgroundColour() == kRed; }

    // Waits until the radio has the commands in this order (polls may come between them).
    bool ReceivedInOrder(const std::vector<std::string>& commands) {
        return PumpUntil([&] {
            const auto received = radio->Received();
            auto at = received.begin();
            for (const std::string& command : commands) {
                at = std::find(at, received.end(), command);
                if (at == received.end()) {
                    return false;
                }
            }
            return true;
        });
    }

    long Count(const std::string& command) const {
        const auto received = radio->Received();
        return std::count(received.begin(), received.end(), command);
    }
};

TEST_F(TuneButtons, HoldingTheMouseOnTuneTunesAndLettingGoRestores) {
    ASSERT_TRUE(MovePointerOnto(window->tuneButton));
    radio->ClearReceived();

    wxUIActionSimulator mouse;
    mouse.MouseDown();
    ASSERT_TRUE(PumpUntil([&] { return Tune().tuning.load(); }));
    EXPECT_TRUE(Tuning());
    EXPECT_EQ(window->tuneButton->GetForegroundColour(), kWhite);
    EXPECT_TRUE(window->tuneSafetyTimer.IsRunning());
    EXPECT_TRUE(window->tuneSafetyTimer.IsOneShot());
    EXPECT_EQ(window->tuneSafetyTimer.GetInterval(), mainwindow::kTuneSafetyMs);
    EXPECT_TRUE(ReceivedInOrder({"PC010", "MD03", "BI1"}));
    ASSERT_TRUE(PumpUntil([&] { return Tune().tuneKeyed.load(); }));

    mouse.MouseUp();
    ASSERT_TRUE(PumpUntil([&] { return !Tune().tuning; }));
    EXPECT_FALSE(window->tuneSafetyTimer.IsRunning());
    EXPECT_TRUE(ReceivedInOrder({"PC010", "MD03", "BI1", "TX0", "PC100", "BI0", "MD02"}));
    // The colours come back once the radio is restored.
    EXPECT_TRUE(PumpUntil([&] { return !Tune().tuneRestoring && !Tuning(); }));
    EXPECT_NE(window->tuneButton->GetForegroundColour(), kWhite);
}

// A stored tune power outside the radio's 5 to 100 W (an imported database's) keys the carrier
// at the default 10 W, not at what its first three characters would say.
TEST_F(TuneButtons, AStoredTunePowerTheRadioCannotTakeTunesAtTenWatts) {
    Sql("UPDATE configuration SET tune_power = 1000");
    radio->ClearReceived();
    Mouse(window->tuneButton, wxEVT_LEFT_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return Tune().tuneKeyed.load(); }));
    EXPECT_TRUE(ReceivedInOrder({"PC010", "MD03", "BI1"}));
    EXPECT_EQ(radio->Value("PC"), "010");
    Mouse(window->tuneButton, wxEVT_LEFT_UP);
    EXPECT_TRUE(ReceivedInOrder({"PC010", "MD03", "BI1", "TX0", "PC100", "BI0", "MD02"}));
    EXPECT_TRUE(PumpUntil([&] { return !Tune().tuneRestoring && !Tuning(); }));
}

// With the pointer, as the operator tunes: the press and the release go through the X server, so
// the button and the bar see them as they see a real mouse's.
TEST_F(TuneButtons, AfterATuneTheBarAnswersTheNextClickAndEveryReleaseEndsItsOwnTune) {
    radio->Set("MD0", "3");  // CW-U: ZIN shows, and the restore puts CW back
    ASSERT_TRUE(PumpUntil([&] {
        return window->zinButton->IsShown() && core::RadioLink::Instance().State().modeMain == '3';
    }));
    wxUIActionSimulator mouse;
    const auto tune = [&](wxWindow* releaseOver) {
        SCOPED_TRACE(releaseOver == window->tuneButton ? "released on Tune" : "released away");
        ASSERT_TRUE(MovePointerOnto(window->tuneButton));
        radio->ClearReceived();
        mouse.MouseDown();
        ASSERT_TRUE(PumpUntil([&] { return Tune().tuning && Tune().tuneKeyed; }));
        ASSERT_TRUE(MovePointerOnto(releaseOver));
        mouse.MouseUp();
        // Nothing else is clicked: this release alone ends the tune.
        EXPECT_TRUE(ReceivedInOrder({"PC010", "MD03", "BI1", "TX0", "PC100", "BI0", "MD03"}));
        EXPECT_TRUE(PumpUntil([&] { return !Tune().tuneRestoring && !Tuning(); }));
        EXPECT_FALSE(window->tuneSafetyTimer.IsRunning());
        // The next press saves what the cache holds: the radio as it is again.
        const core::RadioState& state = core::RadioLink::Instance().State();
        EXPECT_TRUE(PumpUntil([&] { return state.powerSetting == 100 && state.breakInOn == 0; }));
    };

    ASSERT_NO_FATAL_FAILURE(tune(window->tuneButton));
    ASSERT_TRUE(MovePointerOnto(window->zinButton));
    radio->ClearReceived();
    mouse.MouseClick();
    EXPECT_TRUE(Received("ZI0"));

    ASSERT_NO_FATAL_FAILURE(tune(window->tuneButton));
    // Let go away from the button: the release still ends the tune, and the bar answers again.
    ASSERT_NO_FATAL_FAILURE(tune(window->rxReadout));
    ASSERT_TRUE(MovePointerOnto(window->zinButton));
    radio->ClearReceived();
    mouse.MouseClick();
    EXPECT_TRUE(Received("ZI0"));
}

// The bar going away mid-tune takes the mouse from it: the toolkit's lost capture ends the tune
// (the safety timer is kept out of it).
TEST_F(TuneButtons, LosingTheMouseMidTuneEndsTheTune) {
    ASSERT_TRUE(MovePointerOnto(window->tuneButton));
    radio->ClearReceived();
    wxUIActionSimulator mouse;
    mouse.MouseDown();
    ASSERT_TRUE(PumpUntil([&] { return Tune().tuning && Tune().tuneKeyed; }));
    window->tuneSafetyTimer.Stop();
    window->Hide();
    EXPECT_TRUE(PumpUntil([&] { return !Tune().tuning; }));
    mouse.MouseUp();
    window->Show();
    EXPECT_TRUE(ReceivedInOrder({"BI1", "TX0", "PC100", "BI0", "MD02"}));
    EXPECT_TRUE(PumpUntil([&] { return !Tune().tuneRestoring && !Tuning(); }));
}

TEST_F(TuneButtons, SafetyTimerOrLostCaptureEndsTheTuneAndALateButtonUpIsHarmless) {
    const std::function<void()> enders[] = {
        // What the timer does when its ten seconds are up.
        [&] {
            window->tuneSafetyTimer.Stop();
            window->tuneSafetyTimer.Notify();
        },
        [&] {
            wxMouseCaptureLostEvent lost(window->barPanel->GetId());
            window->barPanel->GetEventHandler()->ProcessEvent(lost);
        },
    };
    for (const auto& end : enders) {
        radio->ClearReceived();
        EXPECT_FALSE(Mouse(window->tuneButton, wxEVT_LEFT_DOWN));  // consumed
        ASSERT_TRUE(Tune().tuning);
        end();
        EXPECT_FALSE(Tune().tuning);
        ASSERT_TRUE(ReceivedInOrder({"TX0", "MD02"}));
        ASSERT_TRUE(PumpUntil([&] { return !Tune().tuneRestoring && !Tuning(); }));
        EXPECT_TRUE(Mouse(window->tuneButton, wxEVT_LEFT_UP));
        PumpFor(300ms);
        EXPECT_EQ(Count("TX0"), 1);
        EXPECT_FALSE(Tuning());
    }
}

TEST_F(TuneButtons, ExternalTunerLeavesTheButtonAlone) {
    ASSERT_TRUE(Store().Execute("UPDATE configuration SET use_internal_tuner = 2"));
    window->LoadTuneSettings();
    radio->ClearReceived();
    EXPECT_FALSE(Mouse(window->tuneButton, wxEVT_LEFT_DOWN));  // consumed, nothing else
    EXPECT_FALSE(Tune().tuning);
    EXPECT_FALSE(Tuning());
    EXPECT_FALSE(window->tuneSafetyTimer.IsRunning());
    PumpFor(300ms);
    EXPECT_EQ(Count("PC010"), 0);
}

// The identification reaches the radio for a call sign its keyer memory holds; one longer (an
// imported database's) is not sent at all, so the radio never plays what memory 5 held, and
// the radio is put back.
TEST_F(TuneButtons, OnlyACallSignTheKeyerMemoryHoldsIsSent) {
    radio->Set("KS", "025");
    radio->Set("KM5", "CQ TEST");
    radio->Set("EX020210", "1");
    const core::RadioState& state = core::RadioLink::Instance().State();
    const auto tune = [&] {
        // The poll has read the radio as restored, which the next press saves.
        ASSERT_TRUE(PumpUntil([&] {
            return state.powerSetting == 100 && state.modeMain == '2' && state.breakInOn == 0;
        }));
        radio->ClearReceived();
        Mouse(window->tuneButton, wxEVT_LEFT_DOWN);
        ASSERT_TRUE(PumpUntil([&] { return Tune().tuneKeyed.load(); }));
        Mouse(window->tuneButton, wxEVT_LEFT_UP);
        ASSERT_TRUE(PumpUntil([&] { return !Tune().tuneRestoring && !Tuning(); }));
    };

    Sql("UPDATE configuration SET call_sign = 'W1AW'");
    tune();
    EXPECT_TRUE(ReceivedInOrder(
        {"BI1", "KM5de W1AW", "KYA", "KS025", "KM5CQ TEST", "TX0", "PC100", "BI0", "MD02"}));

    Sql("UPDATE configuration SET call_sign = ?", {std::string(266, 'K')});
    tune();
    EXPECT_TRUE(ReceivedInOrder({"BI1", "TX0", "PC100", "BI0", "MD02"}))
        << ::testing::PrintToString(radio->Received());
    for (const std::string& command : radio->Received()) {
        EXPECT_NE(command.rfind("KM5", 0), 0u) << command;
        EXPECT_NE(command.rfind("KS0", 0), 0u) << command;
        EXPECT_NE(command, "KYA");
    }
}

TEST_F(TuneButtons, TxwAndZinSendTheirCommands) {
    EXPECT_TRUE(Mouse(window->txwButton, wxEVT_LEFT_DOWN));
    EXPECT_TRUE(Received("TS1"));
    EXPECT_TRUE(Mouse(window->txwButton, wxEVT_LEFT_UP));
    EXPECT_TRUE(Received("TS0"));
    wxCommandEvent click(wxEVT_BUTTON, window->zinButton->GetId());
    click.SetEventObject(window->zinButton);
    window->zinButton->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(Received("ZI0"));
    EXPECT_FALSE(core::RadioLink::Instance().pollPaused);
}

TEST_F(TuneButtons, ClosingTheBarMidTuneRestoresTheRadioFirst) {
    Mouse(window->tuneButton, wxEVT_LEFT_DOWN);
    ASSERT_TRUE(Tune().tuning);
    CloseBar();
    EXPECT_TRUE(radio->WaitForCommand("MD02", 10s));
    EXPECT_TRUE(ReceivedInOrder({"BI1", "TX0", "PC100", "BI0", "MD02"}));
}

// With the host local the bar ends the server when it closes: the key comes up and the radio
// is restored before the server is told to quit.
class LocalServerTune : public LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        if (!IsSkipped()) {
            StartRadioAndServer();  // running already, so the bar starts none of its own
        }
    }
};

TEST_F(LocalServerTune, ClosingMidTuneRestoresTheRadioBeforeTheServerQuits) {
    MainWindow* window = OpenBar();
    const core::RadioState& state = core::RadioLink::Instance().State();
    ASSERT_TRUE(PumpUntil([&] { return state.powerSetting == 100 && state.modeMain == '2'; }));
    Mouse(window->tuneButton, wxEVT_LEFT_DOWN);
    ASSERT_TRUE(window->tuneController->State().tuning);
    CloseBar();
    EXPECT_TRUE(server->WaitForExit().has_value());
    const auto received = radio->Received();
    const auto at = [&](const char* command) {
        return std::find(received.begin(), received.end(), command) - received.begin();
    };
    EXPECT_LT(at("BI1"), at("TX0"));
    EXPECT_LT(at("TX0"), at("MD02"));
    EXPECT_LT(at("MD02"), static_cast<long>(received.size()));
}

using TuneWithoutLink = WindowTest;

TEST_F(TuneWithoutLink, PressActsAsAPlainButton) {
    MainWindow* window = OpenBar();
    EXPECT_TRUE(Mouse(window->tuneButton, wxEVT_LEFT_DOWN));  // passed on
    EXPECT_FALSE(window->tuneController->State().tuning);
    EXPECT_NE(window->tuneButton->GetBackgroundColour(), kRed);
    EXPECT_FALSE(window->tuneSafetyTimer.IsRunning());
    EXPECT_TRUE(Mouse(window->tuneButton, wxEVT_LEFT_UP));
}

}  // namespace
}  // namespace gui_test
