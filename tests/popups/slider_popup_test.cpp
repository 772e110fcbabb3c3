// The pattern every slider popup is built on, through a popup of the tests' own: placement and
// the pointer, the leave rule with the pointer moved for real, Esc, deactivation, replacing,
// and the drag protocol with the pause of polling as a stand-in server heard it.
#include <wx/button.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <memory>

#include "popup_fixture.h"
#include "popup_steps.h"
#include "popups/slider_popup.h"
#include "test_slider_popup.h"
#include "tests/support/scripted_peer.h"

namespace popup_test {
namespace {

class SliderPattern : public PopupTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PopupTest::SetUp());
        // A server that only listens: the popup's commands arrive as sent.
        peer = std::make_unique<testsupport::ScriptedPeer>(
            [this](testsupport::ScriptedPeer&, const std::string& message) { Hear(message); });
        ASSERT_TRUE(Link().Connect("127.0.0.1", peer->port()));
    }
    void TearDown() override {
        PopupTest::TearDown();
        peer.reset();
    }

    // Opens the popup through its opener and waits until it shows with the pointer on it.
    TestSliderPopup* Open(wxPoint point) {
        TestSliderPopup* popup =
            OpenAndWait<TestSliderPopup>([&] { TestSliderPopup::Open(parent, point); });
        EXPECT_EQ(popup, TestSliderPopup::Current());
        return popup;
    }

    // Waits until `count` messages arrived; then what arrived, with the flag as heard.
    std::vector<Heard> HeardAfter(std::size_t count) {
        PumpUntil([&] { return HeardSoFar().size() >= count; });
        return HeardSoFar();
    }

    std::unique_ptr<testsupport::ScriptedPeer> peer;
};

TEST_F(SliderPattern, OpensCentredOnThePointWithThePointerInItsCentre) {
    TestSliderPopup* popup = Open(kMiddle);
    ASSERT_NE(popup, nullptr);
    ExpectCentredOn(popup, kMiddle);

    EXPECT_TRUE(popup->HasFlag(wxBORDER_SIMPLE));
    EXPECT_TRUE(popup->HasFlag(wxSTAY_ON_TOP));
    EXPECT_TRUE(popup->HasFlag(wxFRAME_NO_TASKBAR));
    EXPECT_FALSE(popup->HasFlag(wxCAPTION));
    EXPECT_EQ(popup->GetTitle(), "");
    EXPECT_EQ(popup->GetParent(), parent);
    for (wxWindow* window :
         {static_cast<wxWindow*>(popup), popup->button->GetParent(),
          static_cast<wxWindow*>(popup->button), static_cast<wxWindow*>(popup->valueLabel)}) {
        EXPECT_EQ(window->GetFont().GetFaceName(), "Arial");
        EXPECT_EQ(window->GetFont().GetPointSize(), 12);
        EXPECT_EQ(window->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
    }
    EXPECT_EQ(popup->slider->GetMin(), 0);
    EXPECT_EQ(popup->slider->GetMax(), 50);
    EXPECT_EQ(popup->slider->GetValue(), 25);
    EXPECT_EQ(popup->slider->GetMinSize().GetWidth(), 320);
    EXPECT_EQ(popup->valueLabel->GetMinSize().GetWidth(), 80);
    EXPECT_EQ(popup->valueLabel->GetLabelText(), "25 units");
}

TEST_F(SliderPattern, NearTheEdgeOrOffEveryDisplayItStaysInsideTheWorkArea) {
    const wxRect area = wxDisplay(0u).GetClientArea();
    TestSliderPopup* popup = Open(wxPoint(area.GetRight() - 2, area.GetBottom() - 2));
    ASSERT_NE(popup, nullptr);
    wxRect rect = popup->GetScreenRect();
    EXPECT_EQ(rect.x, area.x + area.width - rect.width - 1);
    EXPECT_EQ(rect.y, area.y + area.height - rect.height - 1);
    // The pointer follows the popup to its new centre.
    EXPECT_EQ(wxGetMousePosition(), wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));

    popup = Open(wxPoint(-500, -500));
    ASSERT_NE(popup, nullptr);
    rect = popup->GetScreenRect();
    EXPECT_EQ(rect.GetPosition(), area.GetPosition());
    EXPECT_EQ(wxGetMousePosition(), wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
}

TEST_F(SliderPattern, StaysOpenWhileThePointerIsInsideAndClosesWhenItLeaves) {
    wxWeakRef<TestSliderPopup> popup = Open(kMiddle);
    ASSERT_TRUE(popup);
    // Over its controls in turn, for many ticks of its timer.
    for (wxWindow* window :
         {static_cast<wxWindow*>(popup->button), static_cast<wxWindow*>(popup->slider),
          static_cast<wxWindow*>(popup->valueLabel)}) {
        PointAt(window);
        PumpFor(300ms);
    }
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsShown());

    Link().pollPaused = true;  // a pause that another window had set
    PointAt(kAway);
    EXPECT_TRUE(Gone(popup));
    EXPECT_EQ(TestSliderPopup::Current(), nullptr);
    EXPECT_FALSE(Link().pollPaused);
}

TEST_F(SliderPattern, ADragSendsEveryPositionPausedAndTheLastOnceMore) {
    TestSliderPopup* popup = Open(kMiddle);
    ASSERT_NE(popup, nullptr);
    for (int value = 26; value <= 30; ++value) {
        DragTo(popup->slider, value);
        EXPECT_EQ(popup->valueLabel->GetLabelText(), wxString::Format("%d units", value));
        EXPECT_TRUE(popup->dragging);
        EXPECT_TRUE(Link().pollPaused);
    }
    // Each position arrives before the thumb is released, so the flag heard is the drag's.
    EXPECT_EQ(HeardAfter(5),
              (std::vector<Heard>{
                  {"TS26", true}, {"TS27", true}, {"TS28", true}, {"TS29", true}, {"TS30", true}}));
    Release(popup->slider);
    EXPECT_FALSE(popup->dragging);
    EXPECT_FALSE(Link().pollPaused);
    EXPECT_EQ(HeardAfter(6).back(), (Heard{"TS30", false}));
    PumpFor(200ms);
    EXPECT_EQ(HeardSoFar().size(), 6u);
}

TEST_F(SliderPattern, TrackClicksAndKeysSendWithoutAPause) {
    TestSliderPopup* popup = Open(kMiddle);
    ASSERT_NE(popup, nullptr);
    popup->slider->SetValue(40);
    Changed(popup->slider);
    EXPECT_EQ(popup->valueLabel->GetLabelText(), "40 units");
    EXPECT_EQ(HeardAfter(1), (std::vector<Heard>{{"TS40", false}}));
    // Setting the value from code sends nothing.
    popup->slider->SetValue(3);
    PumpFor(200ms);
    EXPECT_EQ(HeardSoFar().size(), 1u);
}

TEST_F(SliderPattern, ASliderThatAsksForItHoldsThePauseAroundTheSendsOfAClick) {
    TestSliderPopup* popup = Open(kMiddle);
    ASSERT_NE(popup, nullptr);
    ClickTo(popup->pausedSlider, 7);
    EXPECT_EQ(popup->pausedAtSend, std::vector<bool>{true});
    EXPECT_FALSE(Link().pollPaused);
    // A drag as on any slider, and the release's send paused as well.
    DragTo(popup->pausedSlider, 8);
    Release(popup->pausedSlider);
    EXPECT_EQ(popup->pausedAtSend, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(Link().pollPaused);
    EXPECT_EQ(HeardAfter(3).size(), 3u);
    EXPECT_EQ(HeardSoFar().back().command, "TP8");
}

TEST_F(SliderPattern, ADragPastTheEdgeKeepsThePopupOpenUntilTheRelease) {
    wxWeakRef<TestSliderPopup> popup = Open(kMiddle);
    ASSERT_TRUE(popup);
    DragTo(popup->slider, 10);
    PointAt(kAway);
    // Several ticks of the leave rule with the pointer outside.
    PumpFor(1s);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(Link().pollPaused);
    DragTo(popup->slider, 5);
    Release(popup->slider);
    EXPECT_TRUE(Gone(popup));
    EXPECT_FALSE(Link().pollPaused);
    EXPECT_EQ(HeardAfter(3).back(), (Heard{"TS5", false}));
}

TEST_F(SliderPattern, EscClosesWhicheverControlHasTheFocus) {
    wxWeakRef<TestSliderPopup> popup = Open(kMiddle);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(PumpUntil([&] { return popup->IsActive(); }));
    popup->slider->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == popup->slider; }));
    DragTo(popup->slider, 12);  // closing mid-drag ends the pause
    wxUIActionSimulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(Gone(popup));
    EXPECT_EQ(TestSliderPopup::Current(), nullptr);
    EXPECT_FALSE(Link().pollPaused);
}

TEST_F(SliderPattern, ActivatingAnotherWindowClosesIt) {
    wxWeakRef<TestSliderPopup> popup = Open(kMiddle);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(PumpUntil([&] { return popup->IsActive(); }));

    // The focus taken away and given back before the deferred close ran, as X11 does to a
    // window just shown: it stays.
    Deactivate(popup.get());
    PumpFor(300ms);
    ASSERT_TRUE(popup);
    EXPECT_EQ(TestSliderPopup::Current(), popup.get());

    // The bar is clicked.
    DragTo(popup->slider, 30);
    parent->Raise();
    EXPECT_TRUE(Gone(popup));
    EXPECT_EQ(TestSliderPopup::Current(), nullptr);
    EXPECT_FALSE(Link().pollPaused);
}

TEST_F(SliderPattern, OpeningAgainReplacesItAndEndsItsDrag) {
    wxWeakRef<TestSliderPopup> first = Open(kMiddle);
    ASSERT_TRUE(first);
    DragTo(first->slider, 20);
    ASSERT_TRUE(Link().pollPaused);

    const wxPoint elsewhere(400, 300);
    wxWeakRef<TestSliderPopup> second = Open(elsewhere);
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get());
    EXPECT_FALSE(Link().pollPaused);
    EXPECT_TRUE(Gone(first));
    ExpectCentredOn(second.get(), elsewhere);
    EXPECT_EQ(second->slider->GetValue(), 25);  // a new popup starts afresh
    EXPECT_EQ(TestSliderPopup::Current(), second.get());
}

TEST_F(SliderPattern, ALateCloseOfAnOldPopupLeavesTheNewOneOpen) {
    // Deactivated, its close deferred, and replaced before that close ran.
    wxWeakRef<TestSliderPopup> first = Open(kMiddle);
    ASSERT_TRUE(first);
    Deactivate(first.get());
    wxWeakRef<TestSliderPopup> second = Open(kMiddle);
    ASSERT_TRUE(second);
    EXPECT_TRUE(Gone(first));

    // Closed by Esc, deactivated as it goes, and a new one opened before that close ran.
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    second->HandleWindowEvent(escape);
    EXPECT_EQ(TestSliderPopup::Current(), nullptr);
    Deactivate(second.get());
    wxWeakRef<TestSliderPopup> third = Open(kMiddle);
    ASSERT_TRUE(third);
    EXPECT_TRUE(Gone(second));

    PumpFor(300ms);
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->IsShown());
    EXPECT_EQ(TestSliderPopup::Current(), third.get());
}

TEST_F(SliderPattern, APopupThatGoesWithItsParentLeavesNoInstanceBehind) {
    wxWeakRef<TestSliderPopup> popup = Open(kMiddle);
    ASSERT_TRUE(popup);
    parent->Destroy();
    parent = nullptr;
    EXPECT_TRUE(Gone(popup));
    EXPECT_EQ(TestSliderPopup::Current(), nullptr);
}

TEST(PollPause, HoldsTheLinksFlagForItsScopeAndEndsAnyOtherPause) {
    core::RadioLink& link = core::RadioLink::Instance();
    link.pollPaused = true;  // another window's pause
    popups::LinkRadio radio;
    {
        popups::PollPause pause(radio);
        EXPECT_TRUE(link.pollPaused);
    }
    EXPECT_FALSE(link.pollPaused);
}

}  // namespace
}  // namespace popup_test
