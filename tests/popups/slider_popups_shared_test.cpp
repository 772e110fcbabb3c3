// What the shift and width, clarifier and speech processor popups share with every slider
// popup, once for each of them as the Options menu opens them: placement on the pointer, the
// popup font, the pause of a drag, and the close paths (Esc, another window activated, the
// pointer leaving, opening it again). No radio server: the queries fail and the popups open on
// their defaults.
#include <wx/slider.h>
#include <wx/weakref.h>

#include "mainwindow/window_openers.h"
#include "popup_fixture.h"
#include "popup_steps.h"
#include "popups/clarifier_popup.h"
#include "popups/shift_width_popup.h"
#include "popups/speech_processor_popup.h"

namespace popup_test {
namespace {

using mainwindow::OptionsAction;
using popups::ClarifierPopup;
using popups::ShiftWidthPopup;
using popups::SpeechProcessorPopup;

// The menu item of each popup and the slider that a drag moves.
template <typename Popup>
struct Traits;

template <>
struct Traits<ShiftWidthPopup> {
    static constexpr OptionsAction kAction = OptionsAction::ShiftWidth;
    static wxSlider* Slider(ShiftWidthPopup* popup) { return popup->shiftSlider; }
};

template <>
struct Traits<ClarifierPopup> {
    static constexpr OptionsAction kAction = OptionsAction::Clarifier;
    static wxSlider* Slider(ClarifierPopup* popup) { return popup->slider1; }
};

template <>
struct Traits<SpeechProcessorPopup> {
    static constexpr OptionsAction kAction = OptionsAction::SpeechProcessor;
    static wxSlider* Slider(SpeechProcessorPopup* popup) { return popup->levelSlider; }
};

template <typename Popup>
class SliderPopups : public PopupTest {
protected:
    Popup* Open(wxPoint point = kMiddle) {
        return OpenAndWait<Popup>([&] { OpenControlPopup(Traits<Popup>::kAction, parent, point); });
    }
    static wxSlider* Slider(Popup* popup) { return Traits<Popup>::Slider(popup); }
    // Some way into the slider's range from where it stands.
    static int Elsewhere(wxSlider* slider) {
        return slider->GetValue() < slider->GetMax() ? slider->GetValue() + 1
                                                     : slider->GetValue() - 1;
    }
};

struct PopupNames {
    template <typename Popup>
    static std::string GetName(int) {
        if (std::is_same_v<Popup, ShiftWidthPopup>) {
            return "ShiftWidth";
        }
        return std::is_same_v<Popup, ClarifierPopup> ? "Clarifier" : "SpeechProcessor";
    }
};

using Popups = ::testing::Types<ShiftWidthPopup, ClarifierPopup, SpeechProcessorPopup>;
TYPED_TEST_SUITE(SliderPopups, Popups, PopupNames);

TYPED_TEST(SliderPopups, OpenCentredOnThePointerInThePopupFont) {
    TypeParam* popup = this->Open();
    ASSERT_NE(popup, nullptr);
    ExpectCentredOn(popup, kMiddle);
    EXPECT_TRUE(popup->HasFlag(wxSTAY_ON_TOP));
    EXPECT_TRUE(popup->HasFlag(wxFRAME_NO_TASKBAR));
    EXPECT_EQ(popup->GetParent(), this->parent);

    wxWindow* panel = this->Slider(popup)->GetParent();
    for (wxWindow* window : panel->GetChildren()) {
        if (dynamic_cast<wxSlider*>(window) == nullptr) {
            EXPECT_EQ(window->GetFont().GetFaceName(), "Arial") << window->GetLabel();
            EXPECT_EQ(window->GetFont().GetPointSize(), 12) << window->GetLabel();
            EXPECT_EQ(window->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL) << window->GetLabel();
        }
    }
}

TYPED_TEST(SliderPopups, ADragPausesPollingUntilTheThumbIsReleased) {
    wxWeakRef<TypeParam> popup = this->Open();
    ASSERT_TRUE(popup);
    wxSlider* slider = this->Slider(popup.get());
    DragTo(slider, this->Elsewhere(slider));
    EXPECT_TRUE(popup->dragging);
    EXPECT_TRUE(this->Link().pollPaused);
    Release(slider);
    EXPECT_FALSE(popup->dragging);
    EXPECT_FALSE(this->Link().pollPaused);
}

TYPED_TEST(SliderPopups, EscClosesItMidDragAndEndsThePause) {
    wxWeakRef<TypeParam> popup = this->Open();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(PumpUntil([&] { return popup->IsActive(); }));
    wxSlider* slider = this->Slider(popup.get());
    slider->SetFocus();
    DragTo(slider, this->Elsewhere(slider));
    ASSERT_TRUE(this->Link().pollPaused);
    wxUIActionSimulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(Gone(popup));
    EXPECT_FALSE(this->Link().pollPaused);
    EXPECT_EQ(FindOpen<TypeParam>(), nullptr);
}

TYPED_TEST(SliderPopups, ActivatingAnotherWindowClosesIt) {
    wxWeakRef<TypeParam> popup = this->Open();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(PumpUntil([&] { return popup->IsActive(); }));
    // Taken away and given back before the deferred close ran: it stays.
    Deactivate(popup.get());
    PumpFor(300ms);
    ASSERT_TRUE(popup);

    DragTo(this->Slider(popup.get()), this->Elsewhere(this->Slider(popup.get())));
    this->parent->Raise();
    EXPECT_TRUE(Gone(popup));
    EXPECT_FALSE(this->Link().pollPaused);
}

TYPED_TEST(SliderPopups, ClosesSoonAfterThePointerLeftIt) {
    wxWeakRef<TypeParam> popup = this->Open();
    ASSERT_TRUE(popup);
    // Across its controls for several ticks of the leave rule.
    for (wxWindow* window : this->Slider(popup.get())->GetParent()->GetChildren()) {
        this->PointAt(window);
    }
    PumpFor(500ms);
    ASSERT_TRUE(popup);

    this->Link().pollPaused = true;  // a pause another window had set
    this->PointAt(this->kAway);
    EXPECT_TRUE(Gone(popup));
    EXPECT_FALSE(this->Link().pollPaused);
}

TYPED_TEST(SliderPopups, OpeningAgainReplacesItMidDrag) {
    wxWeakRef<TypeParam> first = this->Open();
    ASSERT_TRUE(first);
    DragTo(this->Slider(first.get()), this->Elsewhere(this->Slider(first.get())));
    const wxPoint elsewhere(400, 300);
    wxWeakRef<TypeParam> second = this->Open(elsewhere);
    ASSERT_TRUE(second);
    EXPECT_FALSE(this->Link().pollPaused);
    EXPECT_TRUE(Gone(first));
    ExpectCentredOn(second.get(), elsewhere);
}

}  // namespace
}  // namespace popup_test
