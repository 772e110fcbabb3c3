// The noise menu as a real window: its rows, marks and colours, and its preview, commit and
// restore against a real Capstan and the simulated radio, each command heard with the pause
// flag as it stood when the radio received it.
#include "popups/noise_menu.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <cstdio>

#include "mainwindow/menus/noise_tables.h"
#include "popup_fixture.h"
#include "popups/popup_style.h"

namespace popup_test {
namespace {

using popups::kNoiseMenuBackground;
using popups::kNoiseMenuHighlight;
using popups::NoiseMenu;

const wxPoint kUnderNb{300, 40};
const wxString kCheckMark = L"\u2713";

// Answers from the radio-state cache, as the bar's NB button does.
std::string BlankerValue(const std::string& query) {
    return mainwindow::NbCurrentValue(core::RadioLink::Instance().State(), query);
}

class NoiseMenuTest : public PopupTest {
protected:
    NoiseMenu* Open(const std::vector<popups::NoiseEntry>& entries, popups::NoiseQuery query) {
        return new NoiseMenu(parent, entries, kUnderNb, std::move(query));
    }
    NoiseMenu* OpenBlanker() { return Open(mainwindow::kNoiseBlankerEntries, BlankerValue); }
    // Opens the blanker menu under the pointer, so its top row is entered as it appears:
    // entering it later could lose the race with the menu's opening second.
    NoiseMenu* OpenBlankerUnderThePointer() {
        PointAt(kUnderNb + wxPoint(80, 8));
        NoiseMenu* menu = OpenBlanker();
        EXPECT_TRUE(PumpUntil([&] { return Lit(RowLabelled(menu, "10")); }));
        return menu;
    }

    // The radio's noise blanker, and the cache once the poll has read it.
    void SetBlanker(bool on, int level) {
        radio->Set("NB0", on ? "1" : "0");
        char value[8];
        std::snprintf(value, sizeof value, "%03d", level);
        radio->Set("NL0", value);
        const core::RadioState& state = Link().State();
        ASSERT_TRUE(PumpUntil([&] { return state.nbOn == on && state.nbLevel == level; }));
    }

    // The menu went without a choice and put the blanker back off at level 5: heard after the
    // pause ended, following `whileOpen`, the commands of the menu's life.
    void ExpectPutBackOffAtFive(const wxWeakRef<NoiseMenu>& menu,
                                const std::vector<std::string>& whileOpen) {
        EXPECT_TRUE(Gone(menu));
        EXPECT_FALSE(Link().pollPaused);
        EXPECT_EQ(PausedWhenHeard("NB00"), false);
        EXPECT_EQ(PausedWhenHeard("NL0005"), false);
        std::vector<std::string> expected = whileOpen;
        expected.insert(expected.end(), {"NB00", "NL0005"});
        EXPECT_EQ(HeardCommands(), expected);
        EXPECT_EQ(radio->Value("NB0"), "0");
        EXPECT_EQ(radio->Value("NL0"), "005");
    }

    static const NoiseMenu::Row& RowLabelled(NoiseMenu* menu, const char* label) {
        for (const NoiseMenu::Row& row : menu->rows) {
            if (row.label->GetLabelText() == label) {
                return row;
            }
        }
        ADD_FAILURE() << "no row " << label;
        return menu->rows.front();
    }
    static bool Lit(const NoiseMenu::Row& row) {
        return row.panel->GetBackgroundColour() == kNoiseMenuHighlight &&
               row.label->GetBackgroundColour() == kNoiseMenuHighlight &&
               row.marker->GetBackgroundColour() == kNoiseMenuHighlight;
    }
    static bool Grey(const NoiseMenu::Row& row) {
        return row.panel->GetBackgroundColour() == kNoiseMenuBackground &&
               row.label->GetBackgroundColour() == kNoiseMenuBackground &&
               row.marker->GetBackgroundColour() == kNoiseMenuBackground;
    }
    static wxStaticText* Separator(NoiseMenu* menu) {
        for (wxWindow* child : menu->GetChildren()) {
            if (auto* text = dynamic_cast<wxStaticText*>(child)) {
                return text;
            }
        }
        return nullptr;
    }
    static bool Gone(const wxWeakRef<NoiseMenu>& menu) {
        return PumpUntil([&] { return !menu; });
    }

    // The fast poll's first query, which only the link sends.
    bool Polled() {
        for (const Heard& h : HeardSoFar()) {
            if (h.command == "FA") {
                return true;
            }
        }
        return false;
    }
};

TEST_F(NoiseMenuTest, ShowsTheTableBottomUpWithTheCurrentRowsMarked) {
    // No radio: the callback alone tells the menu the state.
    const std::map<std::string, std::string> answers{{"NB0", "00"}, {"NL0", "0005"}};
    wxWeakRef<NoiseMenu> menu = Open(mainwindow::kNoiseBlankerEntries,
                                     [&](const std::string& query) { return answers.at(query); });
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->IsShown());
    EXPECT_TRUE(Link().pollPaused);

    std::vector<wxString> labels;
    std::vector<wxString> marked;
    for (const NoiseMenu::Row& row : menu->rows) {
        labels.push_back(row.label->GetLabelText());
        if (row.marker->GetLabelText() == kCheckMark) {
            marked.push_back(row.label->GetLabelText());
        } else {
            EXPECT_EQ(row.marker->GetLabelText(), " ");
        }
        EXPECT_TRUE(Grey(row));
        EXPECT_EQ(row.label->GetFont().GetFaceName(), "Arial");
        EXPECT_EQ(row.label->GetFont().GetPointSize(), 12);
        EXPECT_EQ(row.marker->GetSize().GetWidth(), 16);
        EXPECT_EQ(row.panel->GetName(), "panel");
    }
    EXPECT_EQ(labels, (std::vector<wxString>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1",
                                             "On", "Off"}));
    EXPECT_EQ(marked, (std::vector<wxString>{"5", "Off"}));
    EXPECT_EQ(menu->restore,
              (std::map<std::string, std::string>{{"NB0", "NB00"}, {"NL0", "NL0005"}}));

    // The separator line between "1" and "On", in the menu's font.
    std::vector<wxString> order;
    for (wxSizerItem* item : menu->GetSizer()->GetChildren()) {
        wxWindow* window = item->GetWindow();
        auto* text = dynamic_cast<wxStaticText*>(window);
        order.push_back(text != nullptr ? text->GetLabelText() : "row");
    }
    ASSERT_EQ(order.size(), 13u);
    EXPECT_EQ(order[10], L"\u2014\u2014\u2014\u2014\u2014");
    ASSERT_NE(Separator(menu.get()), nullptr);
    EXPECT_EQ(Separator(menu.get())->GetFont().GetFaceName(), "Arial");

    EXPECT_EQ(menu->GetScreenPosition(), kUnderNb);  // not moved onto the screen
    EXPECT_GE(menu->GetSize().GetWidth(), 160);
    EXPECT_EQ(menu->GetBackgroundColour(), kNoiseMenuBackground);
    EXPECT_TRUE(menu->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_TRUE(menu->HasFlag(wxSTAY_ON_TOP));
    EXPECT_TRUE(menu->HasFlag(wxFRAME_NO_TASKBAR));
    EXPECT_EQ(menu->GetName(), "frame");

    // Never entered, it goes by itself and ends the pause.
    EXPECT_TRUE(Gone(menu));
    EXPECT_FALSE(Link().pollPaused);
}

TEST_F(NoiseMenuTest, TextsShowAsTheyStand) {
    const std::vector<popups::NoiseEntry> entries{{"NB0", "Off & out", "00", "NB00"},
                                                  {"NB0", "A&B", "01", "NB01"}};
    NoiseMenu* menu = Open(entries, [](const std::string&) { return "01"; });
    ASSERT_EQ(menu->rows.size(), 2u);
    EXPECT_EQ(menu->rows[0].label->GetLabelText(), "A&B");
    EXPECT_EQ(menu->rows[0].marker->GetLabelText(), kCheckMark);
    EXPECT_EQ(menu->rows[1].label->GetLabelText(), "Off & out");
}

TEST_F(NoiseMenuTest, NotEnteredWithinASecondItPutsTheRadioBack) {
    ASSERT_NO_FATAL_FAILURE(ConnectToRadio());
    ASSERT_NO_FATAL_FAILURE(SetBlanker(false, 5));
    ForgetHeard();
    wxWeakRef<NoiseMenu> menu = OpenBlanker();
    // Switched on for listening, with polling paused.
    EXPECT_EQ(PausedWhenHeard("NB01"), true);
    ExpectPutBackOffAtFive(menu, {"NB01"});
    ForgetHeard();
    EXPECT_TRUE(PumpUntil([&] { return Polled(); }));
}

TEST_F(NoiseMenuTest, PointingPreviewsEachRowAndAClickKeepsIt) {
    ASSERT_NO_FATAL_FAILURE(ConnectToRadio());
    ASSERT_NO_FATAL_FAILURE(SetBlanker(true, 3));
    ForgetHeard();
    wxWeakRef<NoiseMenu> menu = OpenBlankerUnderThePointer();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->restore,
              (std::map<std::string, std::string>{{"NB0", "NB01"}, {"NL0", "NL0003"}}));
    EXPECT_EQ(PausedWhenHeard("NL0010"), true);

    PointAt(RowLabelled(menu.get(), "7").panel);
    EXPECT_EQ(PausedWhenHeard("NL0007"), true);
    EXPECT_TRUE(Lit(RowLabelled(menu.get(), "7")));
    PointAt(RowLabelled(menu.get(), "8").panel);
    EXPECT_EQ(PausedWhenHeard("NL0008"), true);
    EXPECT_TRUE(Grey(RowLabelled(menu.get(), "7")));
    EXPECT_TRUE(Lit(RowLabelled(menu.get(), "8")));

    // While the pointer rests on a row the menu stays and the link polls nothing.
    ForgetHeard();
    PumpFor(1500ms);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(Polled());

    Click(RowLabelled(menu.get(), "8").label);
    EXPECT_TRUE(Gone(menu));
    EXPECT_FALSE(Link().pollPaused);
    EXPECT_TRUE(PumpUntil([&] { return Polled(); }));
    // The click itself sent nothing, and nothing was put back.
    EXPECT_TRUE(HeardCommands().empty());
    EXPECT_EQ(radio->Value("NL0"), "008");
    EXPECT_EQ(radio->Value("NB0"), "1");
}

TEST_F(NoiseMenuTest, LeavingFromARowPutsTheRadioBack) {
    ASSERT_NO_FATAL_FAILURE(ConnectToRadio());
    ASSERT_NO_FATAL_FAILURE(SetBlanker(false, 5));
    ForgetHeard();
    wxWeakRef<NoiseMenu> menu = OpenBlankerUnderThePointer();
    ASSERT_TRUE(menu);
    PointAt(RowLabelled(menu.get(), "7").panel);
    EXPECT_EQ(PausedWhenHeard("NL0007"), true);
    PointAt(kAway);
    ExpectPutBackOffAtFive(menu, {"NB01", "NL0010", "NL0007"});
}

TEST_F(NoiseMenuTest, LeavingOverTheSeparatorPutsTheRadioBackToo) {
    ASSERT_NO_FATAL_FAILURE(ConnectToRadio());
    ASSERT_NO_FATAL_FAILURE(SetBlanker(false, 5));
    ForgetHeard();
    wxWeakRef<NoiseMenu> menu = OpenBlankerUnderThePointer();
    ASSERT_TRUE(menu);
    PointAt(RowLabelled(menu.get(), "1").panel);
    EXPECT_EQ(PausedWhenHeard("NL0001"), true);

    // Onto the separator: the row is left, the menu is not.
    wxStaticText* separator = Separator(menu.get());
    ASSERT_NE(separator, nullptr);
    const wxRect line = separator->GetScreenRect();
    PointAt(wxPoint(line.x + line.width / 2, line.y + line.height / 2));
    EXPECT_TRUE(PumpUntil([&] { return Grey(RowLabelled(menu.get(), "1")); }));
    PumpFor(1s);
    ASSERT_TRUE(menu);

    // Out sideways from the separator: no row sees the pointer go.
    PointAt(wxPoint(menu->GetScreenRect().GetRight() + 40, line.y + line.height / 2));
    ExpectPutBackOffAtFive(menu, {"NB01", "NL0010", "NL0001"});
}

}  // namespace
}  // namespace popup_test
