// What the APF, contour and notch popups share with every slider popup, one pass each as real
// windows against a real Capstan and the simulated radio: placement with the pointer, a drag
// with the pause of polling as the radio heard it, and the three ways they close.
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "open_popup.h"
#include "popup_fixture.h"
#include "popups/apf_popup.h"
#include "popups/contour_popup.h"
#include "popups/notch_popup.h"
#include "slider_events.h"

namespace popup_test {
namespace {

using popups::ApfPopup;
using popups::ContourPopup;
using popups::NotchPopup;

const wxPoint kMiddle{800, 450};

// A drag of one slider of the popup: the positions passed, what the radio hears for them and
// the label at the end.
struct Drag {
    std::vector<int> positions;
    std::vector<std::string> commands;
    const char* label;
};

template <typename Popup>
struct Slider;

template <>
struct Slider<ApfPopup> {
    static wxSlider* Of(ApfPopup* popup) { return popup->slider; }
    static wxStaticText* LabelOf(ApfPopup* popup) { return popup->valueLabel; }
    static Drag Dragged() {
        return {{26, 27, 28, 29, 30},
                {"CO030026", "CO030027", "CO030028", "CO030029", "CO030030"},
                "+50 Hz"};
    }
};

// The level, whose commands carry a sign.
template <>
struct Slider<ContourPopup> {
    static wxSlider* Of(ContourPopup* popup) { return popup->sliders[2]; }
    static wxStaticText* LabelOf(ContourPopup* popup) { return popup->valueLabels[2]; }
    static Drag Dragged() {
        return {{-1, 0, 1}, {"EX030202-01", "EX030202+00", "EX030202+01"}, "+1 dB"};
    }
};

template <>
struct Slider<NotchPopup> {
    static wxSlider* Of(NotchPopup* popup) { return popup->slider; }
    static wxStaticText* LabelOf(NotchPopup* popup) { return popup->valueLabel; }
    static Drag Dragged() { return {{199, 200}, {"BP01199", "BP01200"}, "2000 Hz"}; }
};

template <typename Popup>
class FilterPopups : public PopupTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PopupTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(ConnectToRadio());
    }

    Popup* Open(wxPoint point = kMiddle) { return OpenPopup<Popup>(parent, point); }
    static bool Gone(const wxWeakRef<Popup>& popup) {
        return PumpUntil([&] { return !popup; }) && FindOpen<Popup>() == nullptr;
    }

    // What the radio heard since ForgetHeard but the routine queries, with the pause flag.
    std::vector<Heard> HeardFromThePopup() {
        std::vector<Heard> heard;
        for (const Heard& h : HeardSoFar()) {
            if (!IsRoutineQuery(h.command)) {
                heard.push_back(h);
            }
        }
        return heard;
    }
    // Waits until the popup's commands heard number `count`.
    std::vector<Heard> HeardFromThePopup(std::size_t count) {
        PumpUntil([&] { return HeardFromThePopup().size() >= count; });
        return HeardFromThePopup();
    }
};

using Popups = ::testing::Types<ApfPopup, ContourPopup, NotchPopup>;
TYPED_TEST_SUITE(FilterPopups, Popups);

TYPED_TEST(FilterPopups, OpensCentredOnThePointerAndClosesWhenItLeaves) {
    wxWeakRef<TypeParam> popup = this->Open();
    ASSERT_TRUE(popup);
    const wxRect rect = popup->GetScreenRect();
    EXPECT_EQ(rect.x, kMiddle.x - rect.width / 2);
    EXPECT_EQ(rect.y, kMiddle.y - rect.height / 2);
    EXPECT_EQ(wxGetMousePosition(), wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    EXPECT_EQ(popup->GetParent(), this->parent);
    EXPECT_EQ(popup->GetFont().GetFaceName(), "Arial");
    EXPECT_EQ(popup->GetFont().GetPointSize(), 12);
    EXPECT_EQ(Slider<TypeParam>::LabelOf(popup.get())->GetFont().GetFaceName(), "Arial");

    // Over the slider for several ticks, then out.
    this->PointAt(Slider<TypeParam>::Of(popup.get()));
    PumpFor(500ms);
    ASSERT_TRUE(popup);
    this->PointAt(this->kAway);
    EXPECT_TRUE(this->Gone(popup));
    EXPECT_FALSE(this->Link().pollPaused);
}

TYPED_TEST(FilterPopups, ADragSendsEveryPositionPausedAndTheLastOnceMore) {
    TypeParam* popup = this->Open();
    ASSERT_NE(popup, nullptr);
    wxSlider* slider = Slider<TypeParam>::Of(popup);
    const Drag drag = Slider<TypeParam>::Dragged();
    // The opening's sends are all heard before its last query is answered.
    this->ForgetHeard();
    std::vector<Heard> expected;
    for (const int position : drag.positions) {
        DragTo(slider, position);
        EXPECT_TRUE(this->Link().pollPaused);
    }
    for (const std::string& command : drag.commands) {
        expected.push_back({command, true});
    }
    // Every position is heard before the release, so the flag heard is the drag's.
    EXPECT_EQ(this->HeardFromThePopup(expected.size()), expected);
    Release(slider);
    EXPECT_FALSE(this->Link().pollPaused);
    expected.push_back({drag.commands.back(), false});
    EXPECT_EQ(this->HeardFromThePopup(expected.size()), expected);
    EXPECT_EQ(Slider<TypeParam>::LabelOf(popup)->GetLabelText(), drag.label);
}

TYPED_TEST(FilterPopups, EscAndAnotherWindowCloseIt) {
    wxWeakRef<TypeParam> popup = this->Open();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(PumpUntil([&] { return popup->IsActive(); }));
    DragTo(Slider<TypeParam>::Of(popup.get()), Slider<TypeParam>::Dragged().positions.front());
    wxUIActionSimulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(this->Gone(popup));
    EXPECT_FALSE(this->Link().pollPaused);

    popup = this->Open();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(PumpUntil([&] { return popup->IsActive(); }));
    DragTo(Slider<TypeParam>::Of(popup.get()), Slider<TypeParam>::Dragged().positions.front());
    this->parent->Raise();  // the bar is clicked
    EXPECT_TRUE(this->Gone(popup));
    EXPECT_FALSE(this->Link().pollPaused);
}

TYPED_TEST(FilterPopups, OpeningAgainReplacesIt) {
    wxWeakRef<TypeParam> first = this->Open();
    ASSERT_TRUE(first);
    DragTo(Slider<TypeParam>::Of(first.get()), Slider<TypeParam>::Dragged().positions.front());
    wxWeakRef<TypeParam> second = this->Open(wxPoint(500, 300));
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get());
    EXPECT_FALSE(this->Link().pollPaused);
    EXPECT_TRUE(PumpUntil([&] { return !first; }));
    EXPECT_EQ(FindOpen<TypeParam>(), second.get());
}

}  // namespace
}  // namespace popup_test
