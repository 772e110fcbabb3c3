// What the six slider popups share with every slider popup, one pass each as the Options menu
// opens them, against a real Capstan and the simulated radio: placement on the pointer, the
// popup font, a drag with the pause of polling as the radio heard it, and the close paths (the
// pointer leaving, Esc, another window activated, opening it again).
#include <wx/anybutton.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

#include "mainwindow/bar/window_openers.h"
#include "popup_fixture.h"
#include "popup_steps.h"
#include "popups/apf_popup.h"
#include "popups/clarifier_popup.h"
#include "popups/contour_popup.h"
#include "popups/notch_popup.h"
#include "popups/shift_width_popup.h"
#include "popups/speech_processor_popup.h"

namespace popup_test {
namespace {

using mainwindow::OptionsAction;
using popups::ApfPopup;
using popups::ClarifierPopup;
using popups::ContourPopup;
using popups::NotchPopup;
using popups::ShiftWidthPopup;
using popups::SpeechProcessorPopup;

// A drag of one slider of the popup from where the simulated radio's values put it: the
// positions passed, the commands the radio hears for them, and the label at the end.
struct Drag {
    std::vector<int> positions;
    std::vector<std::string> commands;
    const char* label;
    // The speech processor pauses polling around the final value's second send as well, for
    // a moment only, so the radio may hear that one either way.
    bool resendPaused = false;
};

// Each popup's menu item, the slider a drag moves with its value label, and that drag.
template <typename Popup>
struct Traits;

template <>
struct Traits<ApfPopup> {
    static constexpr const char* kName = "Apf";
    static constexpr OptionsAction kAction = OptionsAction::Apf;
    static wxSlider* Slider(ApfPopup* popup) { return popup->slider; }
    static wxStaticText* Label(ApfPopup* popup) { return popup->valueLabel; }
    static Drag Dragged() {
        return {{26, 27, 28, 29, 30},
                {"CO030026", "CO030027", "CO030028", "CO030029", "CO030030"},
                "+50 Hz"};
    }
};

// The level, whose commands carry a sign.
template <>
struct Traits<ContourPopup> {
    static constexpr const char* kName = "Contour";
    static constexpr OptionsAction kAction = OptionsAction::Contour;
    static wxSlider* Slider(ContourPopup* popup) { return popup->sliders[2]; }
    static wxStaticText* Label(ContourPopup* popup) { return popup->valueLabels[2]; }
    static Drag Dragged() {
        return {{-1, 0, 1}, {"EX030202-01", "EX030202+00", "EX030202+01"}, "+1 dB"};
    }
};

template <>
struct Traits<ShiftWidthPopup> {
    static constexpr const char* kName = "ShiftWidth";
    static constexpr OptionsAction kAction = OptionsAction::ShiftWidth;
    static wxSlider* Slider(ShiftWidthPopup* popup) { return popup->shiftSlider; }
    static wxStaticText* Label(ShiftWidthPopup* popup) { return popup->shiftLabel; }
    static Drag Dragged() { return {{1, 2}, {"IS00+0020", "IS00+0040"}, "+40 Hz"}; }
};

template <>
struct Traits<ClarifierPopup> {
    static constexpr const char* kName = "Clarifier";
    static constexpr OptionsAction kAction = OptionsAction::Clarifier;
    static wxSlider* Slider(ClarifierPopup* popup) { return popup->slider1; }
    static wxStaticText* Label(ClarifierPopup* popup) { return popup->label1; }
    static Drag Dragged() { return {{5, 10}, {"CF001+0005", "CF001+0010"}, "+10 Hz"}; }
};

template <>
struct Traits<NotchPopup> {
    static constexpr const char* kName = "Notch";
    static constexpr OptionsAction kAction = OptionsAction::Notch;
    static wxSlider* Slider(NotchPopup* popup) { return popup->slider; }
    static wxStaticText* Label(NotchPopup* popup) { return popup->valueLabel; }
    static Drag Dragged() { return {{199, 200}, {"BP01199", "BP01200"}, "2000 Hz"}; }
};

// The processor is off: the first position switches it on.
template <>
struct Traits<SpeechProcessorPopup> {
    static constexpr const char* kName = "SpeechProcessor";
    static constexpr OptionsAction kAction = OptionsAction::SpeechProcessor;
    static wxSlider* Slider(SpeechProcessorPopup* popup) { return popup->levelSlider; }
    static wxStaticText* Label(SpeechProcessorPopup* popup) { return popup->levelLabel; }
    static Drag Dragged() { return {{40, 41}, {"PL040", "PR01", "PL041"}, "41", true}; }
};

template <typename Popup>
class SliderPopups : public RadioPopupTest {
protected:
    Popup* Open(wxPoint point = kMiddle) {
        return OpenAndWait<Popup>([&] { OpenControlPopup(Traits<Popup>::kAction, parent, point); });
    }
    static wxSlider* Slider(Popup* popup) { return Traits<Popup>::Slider(popup); }
    // The first position of the drag: the popup is mid-drag.
    static void StartDrag(Popup* popup) {
        DragTo(Slider(popup), Traits<Popup>::Dragged().positions.front());
    }
    static bool Closed(const wxWeakRef<Popup>& popup) {
        return Gone(popup) && FindOpen<Popup>() == nullptr;
    }
};

struct PopupNames {
    template <typename Popup>
    static std::string GetName(int) {
        return Traits<Popup>::kName;
    }
};

using Popups = ::testing::Types<ApfPopup, ContourPopup, ShiftWidthPopup, ClarifierPopup, NotchPopup,
                                SpeechProcessorPopup>;
TYPED_TEST_SUITE(SliderPopups, Popups, PopupNames);

TYPED_TEST(SliderPopups, OpensCentredOnThePointerInThePopupFont) {
    TypeParam* popup = this->Open();
    ASSERT_NE(popup, nullptr);
    ExpectCentredOn(popup, kMiddle);
    EXPECT_TRUE(popup->HasFlag(wxSTAY_ON_TOP));
    EXPECT_TRUE(popup->HasFlag(wxFRAME_NO_TASKBAR));
    EXPECT_EQ(popup->GetParent(), this->parent);
    EXPECT_EQ(popup->GetFont().GetFaceName(), "Arial");
    EXPECT_EQ(popup->GetFont().GetPointSize(), 12);

    wxWindow* panel = this->Slider(popup)->GetParent();
    for (wxWindow* window : panel->GetChildren()) {
        if (dynamic_cast<wxSlider*>(window) == nullptr) {
            EXPECT_EQ(window->GetFont().GetFaceName(), "Arial") << window->GetLabel();
            EXPECT_EQ(window->GetFont().GetPointSize(), 12) << window->GetLabel();
            EXPECT_EQ(window->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL) << window->GetLabel();
        }
    }
}

TYPED_TEST(SliderPopups, ShowsEveryTextWhole) {
    TypeParam* popup = this->Open();
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> cut;
    PumpUntil([&] { return (cut = gui_test::CutTexts(popup)).empty(); });
    EXPECT_EQ(cut, std::vector<std::string>{});
}

// GTK takes all padding from an exact-fit button made with its label, and the text then
// touches the frame; Windows keeps a character's width beside it, and so does every button here.
TYPED_TEST(SliderPopups, ButtonsKeepRoomBesideTheirTexts) {
    TypeParam* popup = this->Open();
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> tight;
    PumpUntil([&] {
        tight.clear();
        for (wxWindow* window : this->Slider(popup)->GetParent()->GetChildren()) {
            const auto* button = dynamic_cast<wxAnyButton*>(window);
            const wxString text = button ? button->GetLabelText() : wxString();
            if (!text.empty() &&
                button->GetSize().x < button->GetTextExtent(text).x + button->GetCharWidth()) {
                tight.push_back(text.ToStdString());
            }
        }
        return tight.empty();
    });
    EXPECT_EQ(tight, std::vector<std::string>{});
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
    EXPECT_TRUE(this->Closed(popup));
    EXPECT_FALSE(this->Link().pollPaused);
}

TYPED_TEST(SliderPopups, ADragSendsEveryPositionPausedAndTheLastOnceMore) {
    TypeParam* popup = this->Open();
    ASSERT_NE(popup, nullptr);
    wxSlider* slider = this->Slider(popup);
    const Drag drag = Traits<TypeParam>::Dragged();
    // The opening's sends are all heard before its last query is answered.
    this->ForgetHeard();
    for (const int position : drag.positions) {
        DragTo(slider, position);
        EXPECT_TRUE(popup->dragging);
        EXPECT_TRUE(this->Link().pollPaused);
    }
    std::vector<Heard> expected;
    for (const std::string& command : drag.commands) {
        expected.push_back({command, true});
    }
    // Every position is heard before the release, so the flag heard is the drag's.
    EXPECT_EQ(this->HeardFromThePopup(expected.size()), expected);

    Release(slider);
    EXPECT_FALSE(popup->dragging);
    EXPECT_FALSE(this->Link().pollPaused);
    std::vector<Heard> heard = this->HeardFromThePopup(expected.size() + 1);
    ASSERT_EQ(heard.size(), expected.size() + 1);
    if (drag.resendPaused) {
        heard.back().pollPaused = false;
    }
    expected.push_back({drag.commands.back(), false});
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(Traits<TypeParam>::Label(popup)->GetLabelText(), drag.label);
}

TYPED_TEST(SliderPopups, EscClosesItMidDragAndEndsThePause) {
    wxWeakRef<TypeParam> popup = this->Open();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(PumpUntil([&] { return popup->IsActive(); }));
    this->Slider(popup.get())->SetFocus();
    this->StartDrag(popup.get());
    ASSERT_TRUE(this->Link().pollPaused);
    wxUIActionSimulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(this->Closed(popup));
    EXPECT_FALSE(this->Link().pollPaused);
}

TYPED_TEST(SliderPopups, ActivatingAnotherWindowClosesIt) {
    wxWeakRef<TypeParam> popup = this->Open();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(PumpUntil([&] { return popup->IsActive(); }));
    // Taken away and given back before the deferred close ran: it stays.
    Deactivate(popup.get());
    PumpFor(300ms);
    ASSERT_TRUE(popup);

    this->StartDrag(popup.get());
    this->parent->Raise();  // the bar is clicked
    EXPECT_TRUE(this->Closed(popup));
    EXPECT_FALSE(this->Link().pollPaused);
}

TYPED_TEST(SliderPopups, OpeningAgainReplacesItMidDrag) {
    wxWeakRef<TypeParam> first = this->Open();
    ASSERT_TRUE(first);
    this->StartDrag(first.get());
    const wxPoint elsewhere(400, 300);
    wxWeakRef<TypeParam> second = this->Open(elsewhere);
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get());
    EXPECT_FALSE(this->Link().pollPaused);
    EXPECT_TRUE(Gone(first));
    EXPECT_EQ(FindOpen<TypeParam>(), second.get());
    ExpectCentredOn(second.get(), elsewhere);
}

}  // namespace
}  // namespace popup_test
