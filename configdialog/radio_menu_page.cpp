// The "Radio Menu" page: twenty settings of the radio's extended menu, read from the radio,
// changed (and with "Update Radio in Realtime" sent as they change), kept per app group and
// sent back. Activating a group sends what is stored for it here.
//
// Only the operator's own moves reach the change handlers: a slider or choice set from code
// sends nothing.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <algorithm>
#include <optional>

#include "configdialog/config_dialog.h"
#include "configdialog/config_dialog_helpers.h"
#include "configdialog/radio_menu_store.h"
#include "configdialog/radio_menu_table.h"
#include "core/radio_link.h"

using namespace configdialog;

namespace {

// The title of every notice on this page.
constexpr const char* kCaption = "Radio Menu";

core::RadioLink& Link() {
    return core::RadioLink::Instance();
}

// Keeps the poll threads quiet for a burst of commands. A plain flag: ending the burst also
// ends another window's pause.
class PausedPolling {
public:
    // The flag is set for the object's lifetime; copying is deleted so that no copy's destructor
    // can clear it early.
    PausedPolling() { Link().pollPaused = true; }
    ~PausedPolling() { Link().pollPaused = false; }
    PausedPolling(const PausedPolling&) = delete;
    PausedPolling& operator=(const PausedPolling&) = delete;
};

wxString FromView(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

void ShowSlider(RadioMenuSliderCtl& control, std::size_t row, int value) {
    // A slider set from code sends no wxEVT_SLIDER, so the value text is updated here rather than
    // by OnMenuSliderChanged.
    control.slider->SetValue(value);
    control.valueText->SetLabel(FromView(FormatMenuValue(row, value)));
}

wxStaticText* MakeRowLabel(const wxFont& font, wxWindow* parent, std::string_view text) {
    wxStaticText* label =
        MakeLabel(font, parent, FromView(text), wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    // At least 160 wide and right-aligned, so the labels of both grids line up.
    SetWidthAtLeast(label, 160);
    return label;
}

}  // namespace

void ConfigDialog::BuildRadioMenuTab(wxPanel* page) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);

    auto* groupRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(groupRow, 0, wxALL, 6);
    groupRow->Add(MakeLabel(font, page, "Group:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    menuGroupChoice = new wxChoice(page, wxID_ANY);
    menuGroupChoice->SetFont(font);
    groupRow->Add(menuGroupChoice, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
    readRadioButton = MakeButton(font, page, "Read from Radio");
    readGroupButton = MakeButton(font, page, "Read from Group");
    saveGroupButton = MakeButton(font, page, "Save to Group");
    revertButton = MakeButton(font, page, "Revert");
    for (wxButton* button : {readRadioButton, readGroupButton, saveGroupButton, revertButton}) {
        groupRow->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    }

    auto* activeRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(activeRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    activeRow->AddStretchSpacer();
    realtimeCheck = new wxCheckBox(page, wxID_ANY, "Update Radio in Realtime");
    realtimeCheck->SetFont(font);
    activeRow->Add(realtimeCheck, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    revertActiveButton = MakeButton(font, page, "Revert to Active Group Settings");
    activeRow->Add(revertActiveButton, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(new wxStaticLine(page), 0, wxEXPAND | wxLEFT | wxRIGHT, 6);

    wxScrolledWindow* scrolled = MakeVerticalScroller(font, page, 12);
    sizer->Add(scrolled, 1, wxEXPAND | wxALL, 6);
    auto* boxes = new wxBoxSizer(wxVERTICAL);
    scrolled->SetSizer(boxes);

    wxStaticBoxSizer* sliderBox = MakeBox(font, scrolled, "Slider Settings", wxVERTICAL);
    wxStaticBox* sliderParent = sliderBox->GetStaticBox();
    boxes->Add(sliderBox, 0, wxEXPAND | wxBOTTOM, 6);
    // Three columns per slider row: label, slider and value text; column 1 grows, so the slider
    // takes any spare width.
    auto* sliderGrid = new wxFlexGridSizer(3, 4, 8);
    sliderGrid->AddGrowableCol(1);
    sliderBox->Add(sliderGrid, 0, wxEXPAND | wxALL, 6);
    for (std::size_t row = 0; row < kRadioMenuSliders.size(); ++row) {
        const RadioMenuSlider& setting = kRadioMenuSliders[row];
        sliderGrid->Add(MakeRowLabel(font, sliderParent, setting.label), 0,
                        wxALIGN_CENTER_VERTICAL);
        // Each slider starts at its setting's minimum, the same value held as remembered below.
        auto* slider = new wxSlider(sliderParent, wxID_ANY, setting.min, setting.min, setting.max,
                                    wxDefaultPosition, wxSize(300, -1), wxSL_HORIZONTAL);
        slider->SetFont(font);
        sliderGrid->Add(slider, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);
        wxStaticText* value = MakeLabel(font, sliderParent, "---", wxST_NO_AUTORESIZE);
        SetWidthAtLeast(value, 80);
        sliderGrid->Add(value, 0, wxALIGN_CENTER_VERTICAL);
        // Revert before any read puts back values the radio takes.
        menuSliders.push_back({slider, value, setting.min});
        slider->Bind(wxEVT_SLIDER, [this, row](wxCommandEvent&) { OnMenuSliderChanged(row); });
    }

    wxStaticBoxSizer* switchBox = MakeBox(font, scrolled, "Switch Settings", wxVERTICAL);
    wxStaticBox* switchParent = switchBox->GetStaticBox();
    boxes->Add(switchBox, 0, wxEXPAND);
    // Two columns per switch row: label and choice.
    auto* switchGrid = new wxFlexGridSizer(2, 4, 8);
    switchBox->Add(switchGrid, 0, wxALL, 6);
    for (std::size_t row = 0; row < kRadioMenuSwitches.size(); ++row) {
        const RadioMenuSwitch& setting = kRadioMenuSwitches[row];
        switchGrid->Add(MakeRowLabel(font, switchParent, setting.label), 0,
                        wxALIGN_CENTER_VERTICAL);
        auto* choice = new wxChoice(switchParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    ToChoices(setting.choices));
        choice->SetFont(font);
        SetWidthAtLeast(choice, 150);
        choice->SetSelection(0);
        switchGrid->Add(choice, 0, wxALIGN_CENTER_VERTICAL);
        // remembered starts at 0, the same as the selection set above.
        menuSwitches.push_back({choice, 0});
        choice->Bind(wxEVT_CHOICE, [this, row](wxCommandEvent&) { OnMenuSwitchChanged(row); });
    }
    // Sets the scroller's virtual size from the boxes, so it can scroll when the page is shorter
    // than they are.
    boxes->FitInside(scrolled);

    readRadioButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReadRadioMenu(); });
    readGroupButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReadGroup(); });
    saveGroupButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSaveToGroup(); });
    revertButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRevertRadioMenu(); });
    revertActiveButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnApplyActiveGroup(); });

    // Runs once menuGroupChoice exists; LoadMenuGroups returns early when called before that.
    LoadMenuGroups();
    SetWidthAtLeast(menuGroupChoice, 200);
}

void ConfigDialog::LoadMenuGroups() {
    if (menuGroupChoice == nullptr) {
        return;  // the page is still being built
    }
    // The selection is kept by group number, not position: if group 7 was at item 2 and a reload
    // puts it at item 3, keep becomes 3.
    const int item = menuGroupChoice->GetSelection();
    const std::optional<int> selected =
        item == wxNOT_FOUND ? std::nullopt
                            : std::optional<int>(ClientDataNumber(menuGroupChoice, item));
    menuGroupChoice->Clear();
    int keep = wxNOT_FOUND;
    for (const MenuGroup& group : ReadMenuGroups()) {
        // The keep check takes the first item when a number appears twice.
        if (keep == wxNOT_FOUND && selected == group.number) {
            keep = static_cast<int>(menuGroupChoice->GetCount());
        }
        menuGroupChoice->Append(FromStore(group.label), ToClientData(group.number));
    }
    // "Default" when the group is gone.
    menuGroupChoice->SetSelection(keep == wxNOT_FOUND ? 0 : keep);
}

void ConfigDialog::OnMenuSliderChanged(std::size_t row) {
    // at() checks the row bound to the handler before the unchecked uses of row that follow.
    const int value = menuSliders.at(row).slider->GetValue();
    menuSliders[row].valueText->SetLabel(FromView(FormatMenuValue(row, value)));
    if (realtimeCheck->GetValue()) {
        // Sent only while the realtime box is ticked; otherwise the change stays on the page until
        // it is saved or sent in some other way.
        Link().SendCommand(SliderCommand(row, value));
    }
}

void ConfigDialog::OnMenuSwitchChanged(std::size_t row) {
    if (realtimeCheck->GetValue()) {
        Link().SendCommand(SwitchCommand(row, menuSwitches.at(row).choice->GetSelection()));
    }
}

void ConfigDialog::OnReadRadioMenu() {
    if (!Link().connected) {
        ShowNotice(this, "Not connected to radio.", kCaption, BoxStyle::Warning);
        return;
    }
    // One pause covers all twenty queries.
    const PausedPolling paused;
    // One query after the other, each waiting for its answer or the link's time-out; a failed
    // one gives the row's minimum or first choice.
    for (std::size_t row = 0; row < menuSliders.size(); ++row) {
        const int value =
            ParseMenuAnswer(row, Link().Query(MenuQuery(kRadioMenuSliders[row].menu)));
        ShowSlider(menuSliders[row], row, value);
        // The value read becomes the Revert target.
        menuSliders[row].remembered = value;
    }
    for (std::size_t row = 0; row < menuSwitches.size(); ++row) {
        const int index =
            ParseSwitchAnswer(row, Link().Query(MenuQuery(kRadioMenuSwitches[row].menu)));
        menuSwitches[row].choice->SetSelection(index);
        menuSwitches[row].remembered = index;
    }
}

void ConfigDialog::ShowMenuSetting(const StoredMenuSetting& setting) {
    if (setting.isSwitch) {
        // isSwitch picks the control list, and at() checks setting.row against it.
        menuSwitches.at(setting.row).choice->SetSelection(setting.value);
        menuSwitches[setting.row].remembered = setting.value;
    } else {
        ShowSlider(menuSliders.at(setting.row), setting.row, setting.value);
        menuSliders[setting.row].remembered = setting.value;
    }
}

void ConfigDialog::OnReadGroup() {
    const int item = menuGroupChoice->GetSelection();
    if (item == wxNOT_FOUND) {
        ShowNotice(this, "Please select a group.", kCaption, BoxStyle::Warning);
        return;
    }
    // The group's stored commands are read before any pause starts.
    const std::vector<std::string> commands =
        ReadGroupMenuCommands(ClientDataNumber(menuGroupChoice, item));
    const bool realtime = realtimeCheck->GetValue();
    // Polling is paused only when commands will be sent, that is, while the realtime box is
    // ticked.
    std::optional<PausedPolling> paused;
    if (realtime) {
        paused.emplace();
    }
    for (const std::string& command : commands) {
        // A command that ReadStoredMenuSetting cannot read is skipped: nothing is shown or sent
        // for it.
        if (const auto setting = ReadStoredMenuSetting(command)) {
            ShowMenuSetting(*setting);
            if (realtime) {
                Link().SendCommand(CommandFor(*setting));
            }
        }
    }
}

void ConfigDialog::OnSaveToGroup() {
    const int item = menuGroupChoice->GetSelection();
    if (item == wxNOT_FOUND) {
        ShowNotice(this, "Please select an External App group to save to.", kCaption,
                   BoxStyle::Warning);
        return;
    }
    std::vector<std::string> commands;
    for (std::size_t row = 0; row < menuSliders.size(); ++row) {
        // Stored as sliders first, then switches, one command per row.
        commands.push_back(SliderCommand(row, menuSliders[row].slider->GetValue()));
    }
    for (std::size_t row = 0; row < menuSwitches.size(); ++row) {
        commands.push_back(
            SwitchCommand(row, std::max(0, menuSwitches[row].choice->GetSelection())));
    }
    switch (SaveGroupMenuCommands(ClientDataNumber(menuGroupChoice, item), commands)) {
        case GroupSave::Saved:
            break;
        case GroupSave::NoSuchGroup:
            // Deleted behind the list's back: the list loses it too.
            LoadMenuGroups();
            ShowNotice(this, "The group no longer exists; nothing was saved.", kCaption,
                       BoxStyle::Error);
            return;
        case GroupSave::Failed:
            ShowNotice(this, "Radio menu settings could not be saved to the group.", kCaption,
                       BoxStyle::Error);
            return;
    }
    // remembered changes only once the save has succeeded, making the saved values the Revert
    // target.
    for (RadioMenuSliderCtl& control : menuSliders) {
        control.remembered = control.slider->GetValue();
    }
    for (RadioMenuSwitchCtl& control : menuSwitches) {
        control.remembered = std::max(0, control.choice->GetSelection());
    }
    ShowNotice(this, "Radio menu settings saved to group.", kCaption, BoxStyle::Plain);
}

void ConfigDialog::OnRevertRadioMenu() {
    // Sent whether or not the realtime box is ticked.
    const PausedPolling paused;
    for (std::size_t row = 0; row < menuSliders.size(); ++row) {
        // Every row is shown and sent, not only the ones that differ from the radio.
        const int value = menuSliders[row].remembered;
        ShowSlider(menuSliders[row], row, value);
        Link().SendCommand(SliderCommand(row, value));
    }
    for (std::size_t row = 0; row < menuSwitches.size(); ++row) {
        const int index = menuSwitches[row].remembered;
        menuSwitches[row].choice->SetSelection(index);
        Link().SendCommand(SwitchCommand(row, index));
    }
}

void ConfigDialog::OnApplyActiveGroup() {
    const int group = Link().activeGroup;
    // A group number below 0 means no group is active.
    if (group < 0) {
        ShowNotice(this, "No active app group is selected.", kCaption, BoxStyle::Warning);
        return;
    }
    std::vector<StoredMenuSetting> settings;
    for (const std::string& command : ReadGroupMenuCommands(group)) {
        if (const auto setting = ReadStoredMenuSetting(command)) {
            settings.push_back(*setting);
        }
    }
    // With no readable command for the group, nothing is sent and the controls keep their values.
    if (settings.empty()) {
        ShowNotice(this, "No saved settings found for the active group.", kCaption,
                   BoxStyle::Warning);
        return;
    }
    const PausedPolling paused;
    for (const StoredMenuSetting& setting : settings) {
        // Each command is sent, whatever the realtime box shows, before the setting is shown and
        // becomes the Revert target.
        Link().SendCommand(CommandFor(setting));
        ShowMenuSetting(setting);
    }
}
