// The "Mode Edges" page: each mode's guards below and above the dial frequency, which the bar
// applies when it checks that a transmission stays inside the band segments. Cells that differ
// from the saved value are marked; Save All writes the changed rows.
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "configdialog/config_dialog.h"
#include "configdialog/config_dialog_helpers.h"
#include "configdialog/mode_edges.h"
#include "core/display_text.h"
#include "core/frequency_entry.h"

using namespace configdialog;

namespace {

// Builds one grid row per band_edges row and keeps a matching ModeEdgeRow in modeEdgeRows, holding
// the saved limits and the row's two cells. Handlers find their row by its index there. Typing
// marks a cell against its saved limit, and the revert buttons put the saved text back. Save All
// writes only the rows whose values differ, then adopts those values as saved.
constexpr const char* kCaption = "Mode Edges";
constexpr int kModeColumnWidth = 120;
constexpr int kCellWidth = 90;

// Made on first call and shared by every marked cell.
const wxColour& ChangedColour() {
    static const wxColour pale(255, 255, 180);
    return pale;
}

void MarkCell(wxTextCtrl* cell, bool changed) {
    // wxNullColour puts back the control's default background, and Refresh repaints it so the
    // change shows at once.
    cell->SetBackgroundColour(changed ? ChangedColour() : wxNullColour);
    cell->Refresh();
}

// Writes no separators, so 1500 becomes "1500". The build and every revert use this, so a reverted
// cell shows exactly the text it started with.
wxString PlainDecimal(int value) {
    return wxString::Format("%d", value);
}

}  // namespace

void ConfigDialog::BuildModeEdgesTab(wxPanel* page) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);

    sizer->Add(MakeNote(page,
                        "Frequency guard edges applied per mode when checking TX band limits.  "
                        "Values in Hz.  Yellow = changed from saved value.",
                        820),
               0, wxLEFT | wxRIGHT | wxTOP, 10);

    // One row of four columns with the same 10 px gap and growable first column as the body grid,
    // so each heading sits over its column. The blank fourth heading stands over the Revert
    // buttons.
    auto* heading = new wxFlexGridSizer(1, 4, 0, 10);
    heading->AddGrowableCol(0);
    sizer->Add(heading, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    const wxFont headingFont(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                             "Arial");
    const struct {
        const char* text;
        int width;
        long style;
    } headings[] = {{"Mode", kModeColumnWidth, wxALIGN_RIGHT | wxST_NO_AUTORESIZE},
                    {"Lower (Hz)", kCellWidth, 0},
                    {"Upper (Hz)", kCellWidth, 0},
                    {"", 60, 0}};
    for (const auto& h : headings) {
        wxStaticText* label = MakeLabel(headingFont, page, h.text, h.style);
        SetWidthAtLeast(label, h.width);
        heading->Add(label, 0, wxALIGN_BOTTOM);
    }
    sizer->Add(new wxStaticLine(page), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    // The headings stay outside the scroller, so they remain in view while the rows scroll.
    wxScrolledWindow* scrolled = MakeVerticalScroller(font, page, 16);
    sizer->Add(scrolled, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    // Four columns (mode, lower, upper, Revert), with 3 px between rows and 10 px between columns.
    auto* grid = new wxFlexGridSizer(4, 3, 10);
    grid->AddGrowableCol(0);
    scrolled->SetSizer(grid);

    for (const ModeEdgeValues& edge : ReadModeEdges()) {
        // The index this row will have once pushed at the end of the loop body. The cell and
        // Revert handlers capture it, so rows must be pushed in the order they are built.
        const std::size_t row = modeEdgeRows.size();
        wxStaticText* label =
            MakeLabel(font, scrolled, FromStore(edge.modeName), wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
        SetWidthAtLeast(label, kModeColumnWidth);
        grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        const auto addCell = [&](int saved, bool isLower) {
            auto* cell = new wxTextCtrl(scrolled, wxID_ANY, PlainDecimal(saved), wxDefaultPosition,
                                        wxSize(kCellWidth, -1));
            cell->SetFont(font);
            grid->Add(cell, 0, wxALIGN_CENTER_VERTICAL);
            // Bound after the comma entry, so it runs first and passes the event on to it.
            WireCommaEntry(cell);
            cell->Bind(wxEVT_TEXT, [this, cell, row, isLower](wxCommandEvent& event) {
                OnModeEdgeChanged(event, cell, row, isLower);
            });
            return cell;
        };
        wxTextCtrl* lower = addCell(edge.lower, true);
        wxTextCtrl* upper = addCell(edge.upper, false);
        // Labelled once made: GTK takes all padding from an exact-fit button made with its
        // label, leaving the text against the frame, where Windows keeps a margin.
        auto* revert =
            new wxButton(scrolled, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        revert->SetFont(font);
        revert->SetLabel("Revert");
        grid->Add(revert, 0, wxALIGN_CENTER_VERTICAL);
        revert->Bind(wxEVT_BUTTON, [this, row](wxCommandEvent&) { OnRevertModeEdgeRow(row); });
        // The saved limits start as the values read. The stored cell pointers let revert and save
        // reach the cells later.
        modeEdgeRows.push_back(
            {edge.modeNumber, edge.modeName, edge.lower, edge.upper, lower, upper});
    }
    // Sets the scroller's virtual size to the whole grid, so scrolling reaches the last row.
    grid->FitInside(scrolled);

    sizer->Add(new wxStaticLine(page), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
    buttons->AddStretchSpacer();
    wxButton* saveAll = MakeButton(font, page, "Save All");
    wxButton* revertAll = MakeButton(font, page, "Revert All");
    buttons->Add(saveAll, 0, wxRIGHT, 8);
    buttons->Add(revertAll);
    saveAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSaveModeEdges(); });
    // Revert All goes back to the saved values held in modeEdgeRows; it does not read the store
    // again.
    revertAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FillModeEdges(); });
}

// Marks the cell when its value differs from the row's saved limit. An out-of-range cell gives
// nothing, which never equals a saved int, so it is always marked. With 1500 saved, "1,500" stays
// plain, while an empty cell reads 0 and is marked.
void ConfigDialog::OnModeEdgeChanged(wxCommandEvent& event, wxTextCtrl* cell, std::size_t row,
                                     bool isLower) {
    const ModeEdgeRow& edge = modeEdgeRows.at(row);
    // Judged by the digits the comma entry leaves in the cell, so that the colour always
    // matches what the cell shows.
    const std::optional<int> value =
        EdgeCellValue(core::ReformatFrequencyDigits(cell->GetValue().utf8_string()));
    MarkCell(cell, value != (isLower ? edge.savedLower : edge.savedUpper));
    event.Skip();
}

// ChangeValue sends no text event, so OnModeEdgeChanged does not run and the marks are cleared
// here by hand.
void ConfigDialog::OnRevertModeEdgeRow(std::size_t row) {
    const ModeEdgeRow& edge = modeEdgeRows.at(row);
    edge.lowerText->ChangeValue(PlainDecimal(edge.savedLower));
    edge.upperText->ChangeValue(PlainDecimal(edge.savedUpper));
    MarkCell(edge.lowerText, false);
    MarkCell(edge.upperText, false);
}

void ConfigDialog::FillModeEdges() {
    for (std::size_t row = 0; row < modeEdgeRows.size(); ++row) {
        OnRevertModeEdgeRow(row);
    }
}

// Checks every row before writing anything: the first cell beyond 32 bits, such as
// "3,000,000,000", shows the warning and stops the whole save. Rows whose two values equal the
// saved ones are left out, even when their text is formatted differently.
void ConfigDialog::OnSaveModeEdges() {
    std::vector<ModeEdgeValues> changed;
    std::vector<std::size_t> changedRows;
    for (std::size_t row = 0; row < modeEdgeRows.size(); ++row) {
        const ModeEdgeRow& edge = modeEdgeRows[row];
        const std::optional<int> lower = EdgeCellValue(edge.lowerText->GetValue().utf8_string());
        const std::optional<int> upper = EdgeCellValue(edge.upperText->GetValue().utf8_string());
        if (!lower || !upper) {
            ShowNotice(this,
                       "The guard of " +
                           wxString::FromUTF8(
                               core::CutForDisplay(FromStore(edge.modeName).utf8_string())) +
                           " is too large: at most 2,147,483,647 Hz can be stored.",
                       kCaption, BoxStyle::Warning);
            return;
        }
        if (*lower != edge.savedLower || *upper != edge.savedUpper) {
            changed.push_back({edge.modeNumber, edge.modeName, *lower, *upper});
            changedRows.push_back(row);
        }
    }
    // When nothing changed, the store is not touched and no notice shows.
    if (changed.empty()) {
        return;
    }
    // On failure the saved values and yellow marks stay as they were, so the edits remain visible
    // for another try.
    if (!SaveModeEdges(changed)) {
        ShowNotice(this, "The mode edges could not be saved.", kCaption, BoxStyle::Error);
        return;
    }
    // changed and changedRows are filled together, so index i names the same row in both.
    for (std::size_t i = 0; i < changed.size(); ++i) {
        ModeEdgeRow& edge = modeEdgeRows[changedRows[i]];
        edge.savedLower = changed[i].lower;
        edge.savedUpper = changed[i].upper;
        MarkCell(edge.lowerText, false);
        MarkCell(edge.upperText, false);
    }
}
