// The mode popup as a real window: its layout, the marks from the radio-state cache and the
// commands of its rows against a real Capstan and the simulated radio, and its leave rule
// with the pointer moved for real.
#include "popups/mode_popup.h"

#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "popup_fixture.h"
#include "popup_steps.h"
#include "popups/mode_table.h"
#include "popups/pointer_warp.h"
#include "popups/popup_style.h"

namespace popup_test {
namespace {

using popups::kModeTable;
using popups::ModePopup;

constexpr std::size_t kRows = 15;
const wxPoint kCorner{100, 40};

class ModePopupTest : public PopupTest {
protected:
    // Opens the popup through its opener; it is the one mode popup among the windows.
    ModePopup* Open(wxPoint point = kCorner) {
        ModePopup::Open(parent, point);
        ModePopup* popup = Find();
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    static ModePopup* Find() { return FindOpen<ModePopup>(); }

    static wxStaticText* Marker(ModePopup* popup, bool columnA, std::size_t row) {
        return popup->rowLabels[(columnA ? 0 : 2 * kRows) + row];
    }
    static wxStaticText* Name(ModePopup* popup, bool columnA, std::size_t row) {
        return popup->rowLabels[(columnA ? kRows : 3 * kRows) + row];
    }
    // The names of the marked rows: column "VFO A", then "VFO B"; "-" for none.
    static std::pair<std::string, std::string> Marks(ModePopup* popup) {
        std::pair<std::string, std::string> marks{"-", "-"};
        for (std::size_t row = 0; row < kRows; ++row) {
            if (Marker(popup, true, row)->GetLabelText() == popups::kChoiceMarker) {
                marks.first = kModeTable[row].name;
            }
            if (Marker(popup, false, row)->GetLabelText() == popups::kChoiceMarker) {
                marks.second = kModeTable[row].name;
            }
        }
        return marks;
    }
    static std::size_t RowOf(const char* name) {
        for (std::size_t row = 0; row < kRows; ++row) {
            if (kModeTable[row].name == name) {
                return row;
            }
        }
        ADD_FAILURE() << name;
        return 0;
    }
    static void Deliver(wxWindow* window, wxEventType type) {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        window->HandleWindowEvent(event);
    }
    static void WaitForModes(int vfoAIsMain, char main, char sub) {
        const auto& state = Link().State();
        ASSERT_TRUE(PumpUntil([&] {
            return state.vfoAIsMain == vfoAIsMain && state.modeMain == main && state.modeSub == sub;
        }));
    }
};

TEST_F(ModePopupTest, TwoColumnsOfTheModesAtThePointItWasGiven) {
    ModePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    PumpUntil([&] { return popup->GetScreenPosition() == kCorner; });
    EXPECT_EQ(popup->GetScreenPosition(), kCorner);
    // The pointer was not moved onto it.
    EXPECT_EQ(wxGetMousePosition(), kAway);
    EXPECT_TRUE(popup->HasFlag(wxSTAY_ON_TOP));
    EXPECT_TRUE(popup->HasFlag(wxFRAME_NO_TASKBAR));
    EXPECT_EQ(popup->GetFont().GetFaceName(), "Arial");
    EXPECT_EQ(popup->GetFont().GetPointSize(), 12);

    std::vector<wxString> headers;
    wxWindow* panel = Name(popup, true, 0)->GetParent();
    for (wxWindow* child : panel->GetChildren()) {
        auto* text = dynamic_cast<wxStaticText*>(child);
        if (text != nullptr && text->GetLabelText().StartsWith("VFO")) {
            headers.push_back(text->GetLabelText());
            EXPECT_EQ(text->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        }
    }
    EXPECT_EQ(headers, (std::vector<wxString>{"VFO A", "VFO B"}));

    for (bool columnA : {true, false}) {
        int lastY = -1;
        for (std::size_t row = 0; row < kRows; ++row) {
            wxStaticText* name = Name(popup, columnA, row);
            EXPECT_EQ(name->GetLabelText(),
                      wxString::FromUTF8(kModeTable[row].name.data(), kModeTable[row].name.size()));
            EXPECT_EQ(name->GetFont().GetFaceName(), "Arial");
            EXPECT_EQ(name->GetSize().GetWidth(), 90);
            EXPECT_EQ(Marker(popup, columnA, row)->GetSize().GetWidth(), 18);
            EXPECT_GT(name->GetPosition().y, lastY);  // top to bottom in table order
            lastY = name->GetPosition().y;
        }
    }
    EXPECT_LT(Name(popup, true, 0)->GetScreenPosition().x,
              Name(popup, false, 0)->GetScreenPosition().x);
    // Before the first poll answer no mode is marked.
    EXPECT_EQ(Marks(popup), (std::pair<std::string, std::string>{"-", "-"}));
    std::vector<std::string> cut;
    PumpUntil([&] { return (cut = gui_test::CutTexts(popup)).empty(); });
    EXPECT_EQ(cut, std::vector<std::string>{});
}

TEST_F(ModePopupTest, MarksTheModeOfEachVfoAndFollowsTheRadio) {
    ASSERT_NO_FATAL_FAILURE(ConnectToRadio());
    radio->Set("MD1", "3");
    ASSERT_NO_FATAL_FAILURE(WaitForModes(1, '2', '3'));
    ModePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Marks(popup), (std::pair<std::string, std::string>{"USB", "CW-U"}));

    // VFO B becomes the main one: the marks swap at the next refresh.
    radio->Set("VS", "1");
    EXPECT_TRUE(PumpUntil([&] {
        return Marks(popup) == std::pair<std::string, std::string>{"CW-U", "USB"};
    }));
    radio->Set("MD0", "E");
    EXPECT_TRUE(PumpUntil([&] {
        return Marks(popup) == std::pair<std::string, std::string>{"CW-U", "PSK"};
    }));
}

TEST_F(ModePopupTest, ARowClickSendsTheModeToThatColumnsVfo) {
    ASSERT_NO_FATAL_FAILURE(ConnectToRadio());
    radio->Set("MD1", "3");
    ASSERT_NO_FATAL_FAILURE(WaitForModes(1, '2', '3'));
    wxWeakRef<ModePopup> popup = Open();
    ASSERT_TRUE(popup);
    ForgetHeard();

    // VFO A is the main side: column "VFO B" is the sub side.
    Click(Name(popup.get(), false, RowOf("AM")));
    EXPECT_EQ(PausedWhenHeard("MD15"), false);
    EXPECT_TRUE(PumpUntil([&] {
        return Marks(popup.get()) == std::pair<std::string, std::string>{"USB", "AM"};
    }));
    // The marker is a part of the row as well.
    Click(Marker(popup.get(), true, RowOf("LSB")));
    EXPECT_EQ(PausedWhenHeard("MD01"), false);
    EXPECT_TRUE(PumpUntil([&] {
        return Marks(popup.get()) == std::pair<std::string, std::string>{"LSB", "AM"};
    }));

    // VFO B main: the same click goes to the main side.
    radio->Set("VS", "1");
    ASSERT_NO_FATAL_FAILURE(WaitForModes(0, '1', '5'));
    Click(Name(popup.get(), false, RowOf("FM")));
    EXPECT_EQ(PausedWhenHeard("MD04"), false);

    EXPECT_EQ(HeardCommands(), (std::vector<std::string>{"MD15", "MD01", "MD04"}));
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsShown());  // a click leaves it open
}

TEST_F(ModePopupTest, ClosesAfterThePointerLeftItUnlessItComesBack) {
    wxWeakRef<ModePopup> popup = Open();
    ASSERT_TRUE(popup);
    PointAt(Name(popup.get(), true, 3));
    PointAt(Name(popup.get(), false, 9));
    PumpFor(800ms);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->pendingClose, 0);

    // Out and back in before any timer can run: the pointer moves without the events being
    // pumped, and the leave and enter events are delivered one after the other.
    wxWindow* panel = Name(popup.get(), true, 0)->GetParent();
    popups::MovePointerTo(*popup, kAway);
    Deliver(panel, wxEVT_LEAVE_WINDOW);
    EXPECT_EQ(popup->pendingClose, 1);
    EXPECT_TRUE(popup->timer.IsRunning());
    EXPECT_TRUE(popup->timer.IsOneShot());
    popups::MovePointerTo(*popup, Name(popup.get(), true, 7)->GetScreenRect().GetPosition());
    Deliver(panel, wxEVT_ENTER_WINDOW);
    EXPECT_EQ(popup->pendingClose, 0);
    EXPECT_TRUE(popup->timer.IsRunning());
    EXPECT_FALSE(popup->timer.IsOneShot());
    PumpFor(800ms);
    ASSERT_TRUE(popup);

    // Left for good.
    Link().pollPaused = true;  // the mode popup leaves the pause to whoever set it
    PointAt(kAway);
    EXPECT_TRUE(PumpUntil([&] { return !popup; }));
    EXPECT_TRUE(Link().pollPaused);
}

TEST_F(ModePopupTest, OpeningAgainReplacesItAndEscClosesIt) {
    wxWeakRef<ModePopup> first = Open();
    ASSERT_TRUE(first);
    const wxPoint elsewhere(300, 60);
    wxWeakRef<ModePopup> second = Open(elsewhere);
    ASSERT_TRUE(second);
    EXPECT_TRUE(PumpUntil([&] { return !first; }));
    EXPECT_TRUE(PumpUntil([&] { return second->GetScreenPosition() == elsewhere; }));

    Link().pollPaused = true;
    ASSERT_TRUE(PumpUntil([&] { return second->IsActive(); }));
    wxUIActionSimulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !second; }));
    EXPECT_TRUE(Link().pollPaused);
    EXPECT_EQ(Find(), nullptr);
}

}  // namespace
}  // namespace popup_test
