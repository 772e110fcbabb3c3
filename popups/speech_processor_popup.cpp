/*
 * Builds the speech processor popup: one on/off toggle and one level slider, both filled from
 * ReadProcessor with the level remembered in the user settings. Toggle clicks reach OnToggle and
 * slider positions reach SendLevel. Both of these read and write isOn, which they keep in step
 * with the toggle's value and its label. The remembered level is written back to the settings only
 * when the toggle switches the processor off. Open replaces any popup already held in s_instance.
 */
#include "popups/speech_processor_popup.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include "core/user_settings.h"
#include "popups/speech_processor_logic.h"
#include "popups/value_texts.h"

namespace popups {
namespace {

constexpr SliderRowWidths kLevelRowWidths{50, 320, 40};

wxString LevelText(int level) {
    return wxString::Format("%d", level);
}

}  // namespace

PopupFrame* SpeechProcessorPopup::s_instance = nullptr;

void SpeechProcessorPopup::Open(wxWindow* parent, wxPoint point) {
    OpenReplacing(s_instance, [&] { return new SpeechProcessorPopup(parent, point); });
}

SpeechProcessorPopup::SpeechProcessorPopup(wxWindow* parent, wxPoint point)
    : SliderPopup(parent, point, s_instance) {
    const ProcessorOpening opening =
        ReadProcessor(radio, core::UserSettings::Instance().speech_processor_preset);
    // isOn must be set before UpdateToggleLabel, which reads it.
    isOn = opening.on;

    wxPanel* panel = CreatePanel();
    WireHover(panel);

    auto* toggleRow = new wxBoxSizer(wxHORIZONTAL);
    processorToggle = AddToggle(panel, toggleRow, isOn, 8);
    UpdateToggleLabel();
    processorToggle->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { OnToggle(); });

    const SliderRow levelRow =
        BuildSliderRow(panel, "Level", kProcessorLevelMin, kProcessorLevelMax, opening.level,
                       LevelText(opening.level), kLevelRowWidths);
    levelSlider = levelRow.slider;
    levelLabel = levelRow.valueLabel;
    // A click may switch the processor on as well: both sends with polling paused.
    WireSlider(
        levelSlider, levelLabel, LevelText, [this](int level) { SendLevel(level); },
        ClickPause::AroundSends);

    Finish(panel, {toggleRow, levelRow.sizer});
}

SpeechProcessorPopup::~SpeechProcessorPopup() = default;

void SpeechProcessorPopup::UpdateToggleLabel() {
    processorToggle->SetLabel(OnOffLabel("Processor", isOn));
}

void SpeechProcessorPopup::OnToggle() {
    // isOn follows the button's new state before the label and the sends use it.
    isOn = processorToggle->GetValue();
    UpdateToggleLabel();
    core::UserSettings& settings = core::UserSettings::Instance();
    if (isOn) {
        const int level = SwitchProcessorOn(radio, settings.speech_processor_preset);
        // The slider takes the limited level that was sent. For example, a stored 150 shows as
        // 100.
        levelSlider->SetValue(level);
        // Setting the slider does not change its value label, so the label is set here.
        ShowLevel(level);
    } else {
        // Only switching off remembers the level; moving the slider or closing does not.
        settings.speech_processor_preset = levelSlider->GetValue();
        settings.Save();
        SwitchProcessorOff(radio);
    }
}

void SpeechProcessorPopup::SendLevel(int level) {
    // switchOn is taken before isOn changes. When the processor was off, the level is sent first,
    // then "PR01".
    const bool switchOn = !isOn;
    SendProcessorLevel(radio, level, switchOn);
    if (switchOn) {
        isOn = true;
        // SetValue does not raise wxEVT_TOGGLEBUTTON, so OnToggle does not run and nothing is sent
        // twice.
        processorToggle->SetValue(true);
        UpdateToggleLabel();
    }
}

void SpeechProcessorPopup::ShowLevel(int level) {
    levelLabel->SetLabelText(LevelText(level));
}

}  // namespace popups
