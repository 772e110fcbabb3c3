// The contour popup as a real window against a real Capstan and the simulated radio: its
// rows with the radio's values limited to their ranges, the toggle of its opening and its
// button.
#include "popups/contour_popup.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "popup_fixture.h"
#include "popup_steps.h"

namespace popup_test {
namespace {

using popups::ContourPopup;

class ContourPopupTest : public RadioPopupTest {
protected:
    ContourPopup* Open() { return OpenPopup<ContourPopup>(); }

    // The name label before a slider in its row.
    static wxString NameOf(wxSlider* slider) {
        wxSizer* row = slider->GetContainingSizer();
        return static_cast<wxStaticText*>(row->GetItem(std::size_t{0})->GetWindow())
            ->GetLabelText();
    }
};

TEST_F(ContourPopupTest, OpensWithTheContourToggledAndTheRadiosValuesInRange) {
    radio->Set("CO00", "0001");
    radio->Set("CO01", "0005");
    radio->Set("EX030203", "12");
    radio->Set("EX030202", "-50");
    ContourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(HeardCommands(),
              (std::vector<std::string>{"CO00", "CO000000", "CO01", "EX030203", "EX030202"}));
    EXPECT_EQ(radio->Value("CO00"), "0000");
    EXPECT_EQ(popup->button->GetLabel(), "Contour: Off");

    struct Row {
        wxString name;
        int minimum;
        int maximum;
        int value;
        wxString label;
    };
    const Row rows[] = {
        {"Center:", 10, 3200, 10, "10 Hz"},
        {"Width:", 1, 11, 11, "11"},
        {"Level:", -40, 20, -40, "-40 dB"},
    };
    for (std::size_t index = 0; index < 3; ++index) {
        wxSlider* slider = popup->sliders[index];
        EXPECT_EQ(NameOf(slider), rows[index].name);
        EXPECT_EQ(slider->GetMin(), rows[index].minimum) << rows[index].name;
        EXPECT_EQ(slider->GetMax(), rows[index].maximum) << rows[index].name;
        EXPECT_EQ(slider->GetValue(), rows[index].value) << rows[index].name;
        EXPECT_EQ(popup->valueLabels[index]->GetLabelText(), rows[index].label);
    }
    // Top to bottom, the button above the rows.
    EXPECT_LT(popup->button->GetScreenPosition().y, popup->sliders[0]->GetScreenPosition().y);
    EXPECT_LT(popup->sliders[0]->GetScreenPosition().y, popup->sliders[1]->GetScreenPosition().y);
    EXPECT_LT(popup->sliders[1]->GetScreenPosition().y, popup->sliders[2]->GetScreenPosition().y);
}

TEST_F(ContourPopupTest, TheButtonSendsTheOppositeOfWhatItLastSent) {
    ContourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The contour was off: the opening switched it on.
    EXPECT_EQ(popup->button->GetLabel(), "Contour: On");
    EXPECT_EQ(radio->Value("CO00"), "0001");
    ForgetHeard();

    Click(popup->button);
    EXPECT_TRUE(PausedWhenHeard("CO000000").has_value());
    EXPECT_EQ(popup->button->GetLabel(), "Contour: Off");
    Click(popup->button);
    EXPECT_TRUE(PausedWhenHeard("CO000001").has_value());
    EXPECT_EQ(popup->button->GetLabel(), "Contour: On");
    // The radio is not asked again.
    EXPECT_EQ(HeardCommands(), (std::vector<std::string>{"CO000000", "CO000001"}));
    EXPECT_FALSE(Link().pollPaused);
}

}  // namespace
}  // namespace popup_test
