/*
 * Holds the building blocks that the configuration dialog's pages share: message boxes chosen by a
 * BoxStyle, text conversion between the controls and the configuration store, and factories for
 * labels, buttons, boxes, read-only combo boxes and scrolled panels in a given font.
 * GrowToMeasured walks a page's window tree once it is on screen. It lets the text-showing
 * controls grow past the minimum sizes they were built with, and widens report lists to their
 * headings. WireCommaEntry keeps a frequency field grouped while it is typed.
 */
#include "configdialog/config_dialog_helpers.h"

#include <wx/anybutton.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/ctrlsub.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "configdialog/config_dialog.h"
#include "configdialog/radio_config_choices.h"
#include "core/frequency_entry.h"
#include "core/stored_text.h"

// Plain leaves the switch and gets a bare OK. Any value without a case reaches the same return.
long BoxFlags(BoxStyle style) {
    switch (style) {
        case BoxStyle::Question:
            return wxYES_NO | wxICON_QUESTION;
        case BoxStyle::Warning:
            return wxOK | wxICON_WARNING;
        case BoxStyle::Information:
            return wxOK | wxICON_INFORMATION;
        case BoxStyle::Error:
            return wxOK | wxICON_ERROR;
        case BoxStyle::Plain:
            break;
    }
    return wxOK;
}

bool AskQuestion(wxWindow* parent, const wxString& message, const wxString& caption) {
    // Every answer but wxYES gives false, including a box dismissed some other way.
    return wxMessageBox(message, caption, BoxFlags(BoxStyle::Question), parent) == wxYES;
}

void ShowNotice(wxWindow* parent, const wxString& message, const wxString& caption,
                BoxStyle style) {
    wxMessageBox(message, caption, BoxFlags(style), parent);
}

void SwapListRows(wxListCtrl* list, long rowA, long rowB) {
    // Both rows' texts are read before any cell is written, since writing row A first would lose
    // its old texts. E.g. rows 2 and 3 of a three-column list exchange all three cells and their
    // data, while a selection on row 2 stays on row 2.
    const int columns = list->GetColumnCount();
    std::vector<wxString> textsA;
    std::vector<wxString> textsB;
    for (int c = 0; c < columns; ++c) {
        textsA.push_back(list->GetItemText(rowA, c));
        textsB.push_back(list->GetItemText(rowB, c));
    }
    const wxUIntPtr dataA = list->GetItemData(rowA);
    const wxUIntPtr dataB = list->GetItemData(rowB);
    for (int c = 0; c < columns; ++c) {
        const auto at = static_cast<std::size_t>(c);
        list->SetItem(rowA, c, textsB[at]);
        list->SetItem(rowB, c, textsA[at]);
    }
    // The data travels as wxUIntPtr both ways, so a number or pointer kept as item data comes back
    // at full width.
    list->SetItemPtrData(rowA, dataB);
    list->SetItemPtrData(rowB, dataA);
}

wxString FromStore(const std::string& text) {
    // The stored bytes are decoded first, and the result is read as UTF-8.
    return wxString::FromUTF8(core::DecodeStoredText(text));
}

std::string ToStore(const wxString& text) {
    // Reverses FromStore: the control's text is taken as UTF-8, then encoded for the store.
    return core::EncodeStoredText(text.utf8_string());
}

wxArrayString ToChoices(std::span<const std::string_view> items) {
    wxArrayString choices;
    for (std::string_view item : items) {
        // A string_view need not end in a null, so its length is passed explicitly.
        choices.Add(wxString::FromUTF8(item.data(), item.size()));
    }
    return choices;
}

wxArrayString ToChoices(std::span<const std::string> items) {
    wxArrayString choices;
    for (const std::string& item : items) {
        // Unlike the string_view overload, these items come from the store and are decoded through
        // FromStore.
        choices.Add(FromStore(item));
    }
    return choices;
}

wxComboBox* MakeChoiceCombo(ConfigDialog* dialog, wxWindow* parent, const wxArrayString& choices,
                            int width) {
    return MakeChoiceCombo(dialog->font, parent, choices, width);
}

wxComboBox* MakeChoiceCombo(const wxFont& font, wxWindow* parent, const wxArrayString& choices,
                            int width) {
    auto* combo = new wxComboBox(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 choices, wxCB_READONLY);
    combo->SetFont(font);
    // GTK's drop-down button alone takes half of a Windows-sized box: never narrower than the
    // longest item needs.
    SetWidthAtLeast(combo, width);
    // SetSelection(0) on an empty box would be out of range, so an empty box is left with nothing
    // selected.
    if (!choices.IsEmpty()) {
        combo->SetSelection(0);
    }
    return combo;
}

void SelectExactOr(wxComboBox* combo, const wxString& value, int fallback) {
    // The second argument true makes FindString compare letter case.
    const int found = combo->FindString(value, true);
    combo->SetSelection(found != wxNOT_FOUND ? found : fallback);
}

wxArrayString PortNameSizingChoices() {
    wxArrayString choices;
    choices.Add(
        wxString::FromUTF8(configdialog::kNoPortName.data(), configdialog::kNoPortName.size()));
    choices.Add("/dev/ttyUSB10");
    return choices;
}

void ShowPortNameChoices(wxComboBox* combo, const std::vector<std::string>& devices,
                         const std::string& stored) {
    // The choices come from BuildComPortList, which is given the stored name as well. The stored
    // name is then selected by exact match, and item 0 when it is not among the choices.
    combo->Set(ToChoices(configdialog::BuildComPortList(devices, stored)));
    SelectExactOr(combo, FromStore(stored), 0);
}

void SetWidthAtLeast(wxWindow* window, int width) {
    // A height of -1 leaves the height to the toolkit. E.g. a width of 80 with a best width of 120
    // gives 120; with a best width of 60 it gives 80.
    window->SetInitialSize(wxSize(std::max(width, window->GetBestSize().GetWidth()), -1));
}

namespace {

// What a column heading needs beside its text, as each toolkit's header draws it. The Windows
// header control insets its text by 3 * SM_CXEDGE (6 px at 96 dpi) on either side and cuts it
// to "..." in less. The generic list that GTK uses draws it 6 px (its EXTRA_WIDTH) in and, when
// it fits a column to its heading itself, gives it 2 * 6 plus twice its 10 px autosize margin:
// the same here, so a column is as wide as the toolkit makes it for its heading.
int HeadingPadding(const wxWindow* list) {
#ifdef __WXMSW__
    // SM_CXEDGE is 2 px at 96 dpi, so this gives 12 px for both sides. The metric is asked for the
    // list's own dpi.
    return 6 * wxSystemSettings::GetMetric(wxSYS_EDGE_X, list);
#else
    static_cast<void>(list);
    return 2 * 6 + 2 * 10;
#endif
}

// Measured from the heading's text alone: wxLIST_AUTOSIZE_USEHEADER stretches the last column
// to the list's client width on Windows, so each measure of a list grown to its columns and a
// scroll bar would grow it again.
int HeadingWidth(wxListCtrl* list, int column) {
    wxListItem heading;
    heading.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(column, heading);
    // E.g. on GTK a heading whose text measures 40 px gives 40 + 32 = 72 px.
    return list->GetTextExtent(heading.GetText()).GetWidth() + HeadingPadding(list);
}

void FitColumnsToHeadings(wxListCtrl* list) {
    int columns = 0;
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        // Columns only grow here. A column already wider than its heading keeps its width, so
        // calling this again changes nothing.
        const int width = std::max(list->GetColumnWidth(column), HeadingWidth(list, column));
        list->SetColumnWidth(column, width);
        columns += width;
    }
    // The needed width is all columns plus the list's border and a vertical scroll bar, whether or
    // not a bar is shown. E.g. columns of 72 and 100 px, a 2 px border and a 16 px bar need 190
    // px.
    const int needed = columns + list->GetWindowBorderSize().GetWidth() +
                       wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list);
    wxSize floor = list->GetMinSize();
    // The floor is only raised, never lowered. A default minimum width of -1 is below any need and
    // is replaced, while a default height stays -1.
    if (floor.GetWidth() < needed) {
        floor.SetWidth(needed);
        list->SetMinSize(floor);
    }
}

}  // namespace

void GrowToMeasured(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        // Top-level children are windows of their own and are not measured with the page.
        if (child->IsTopLevel()) {
            continue;
        }
        const bool showsText = dynamic_cast<wxStaticText*>(child) != nullptr ||
                               dynamic_cast<wxAnyButton*>(child) != nullptr ||
                               dynamic_cast<wxCheckBox*>(child) != nullptr ||
                               dynamic_cast<wxRadioButton*>(child) != nullptr ||
                               dynamic_cast<wxComboBox*>(child) != nullptr ||
                               dynamic_cast<wxChoice*>(child) != nullptr;
        // A report list is fitted to its headings, and its own children are not visited.
        if (auto* list = dynamic_cast<wxListCtrl*>(child);
            list != nullptr && list->InReportView()) {
            FitColumnsToHeadings(list);
            continue;
        }
        if (showsText) {
            // The cached best size is dropped so that GetBestSize measures again in the font the
            // control now shows.
            child->InvalidateBestSize();
            wxSize floor = child->GetMinSize();
            // Only a control whose minimum is wholly default is skipped, since the sizer already
            // lays that out at its best size. A minimum with one default part is raised too: IncTo
            // takes the larger of each part.
            if (floor != wxDefaultSize) {
                floor.IncTo(child->GetBestSize());
                child->SetMinSize(floor);
            }
        }
        // Every child except a report list is descended into, including controls just grown, so
        // controls inside nested panels and static boxes are reached.
        GrowToMeasured(child);
    }
}

void* ToClientData(int number) {
    // Going through wxIntPtr widens the int to pointer size. ClientDataNumber narrows it back, so
    // a negative number such as -1 returns unchanged.
    return reinterpret_cast<void*>(static_cast<wxIntPtr>(number));
}

int ClientDataNumber(const wxItemContainer* items, int item) {
    return static_cast<int>(reinterpret_cast<wxIntPtr>(items->GetClientData(item)));
}

wxStaticBoxSizer* MakeBox(const wxFont& font, wxWindow* parent, const wxString& label, int orient) {
    auto* box = new wxStaticBoxSizer(orient, parent, label);
    box->GetStaticBox()->SetFont(font);
    return box;
}

wxStaticText* MakeNote(wxWindow* parent, const wxString& text, int wrapWidth) {
    // A font of its own, smaller than the dialog's 12 points, is built on each call.
    const wxFont noteFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                          "Arial");
    wxStaticText* note = MakeLabel(noteFont, parent, text);
    // Wrap breaks the text into lines no wider than wrapWidth pixels, so the label's best size
    // follows the wrapped text.
    note->Wrap(wrapWidth);
    return note;
}

wxScrolledWindow* MakeVerticalScroller(const wxFont& font, wxWindow* parent, int step) {
    auto* scroller =
        new wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
    // A horizontal rate of 0 turns horizontal scrolling off, leaving only vertical steps of `step`
    // pixels.
    scroller->SetScrollRate(0, step);
    scroller->SetFont(font);
    // Never shorter than its scroll bar can be drawn, as the toolkit measures one.
    const wxScrollBar bar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    scroller->SetMinSize(wxSize(wxDefaultCoord, bar.GetBestSize().GetHeight()));
    return scroller;
}

wxStaticText* MakeLabel(const wxFont& font, wxWindow* parent, const wxString& text, long style) {
    auto* label = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, style);
    label->SetFont(font);
    return label;
}

wxButton* MakeButton(const wxFont& font, wxWindow* parent, const wxString& label) {
    auto* button = new wxButton(parent, wxID_ANY, label);
    button->SetFont(font);
    return button;
}

void ConfigDialog::WireCommaEntry(wxTextCtrl* entry) {
    entry->Bind(wxEVT_TEXT, [entry](wxCommandEvent&) {
        // Each change regroups the whole text by passing it through the store encoding and
        // ReformatFrequencyDigits, so a digit typed anywhere regroups every comma.
        const std::string grouped = core::ReformatFrequencyDigits(ToStore(entry->GetValue()));
        // ChangeValue, unlike SetValue, raises no wxEVT_TEXT, so the handler is not run again by
        // its own change.
        entry->ChangeValue(wxString::FromAscii(grouped.c_str()));
        entry->SetInsertionPointEnd();
        // GTK puts the caret behind the inserted text once the handlers are done.
        entry->CallAfter([entry] { entry->SetInsertionPointEnd(); });
    });
}
