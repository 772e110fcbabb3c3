#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

class ConfigDialog;
class wxButton;
class wxComboBox;
class wxFont;
class wxItemContainer;
class wxListCtrl;
class wxScrolledWindow;
class wxStaticBoxSizer;
class wxStaticText;
class wxWindow;

// Helpers that the configuration dialog's pages share.

// The four kinds of message box of the pages; each has the dialog as parent and a caption
// naming the page.
enum class BoxStyle {
    Question,     // Yes/No before saving or deleting
    Warning,      // refused input, nothing selected, radio not connected
    Information,  // notices and "saved" reports
    Plain,        // OK without an icon
    Error,        // a save that failed
};
long BoxFlags(BoxStyle style);
// True only when the answer is Yes.
bool AskQuestion(wxWindow* parent, const wxString& message, const wxString& caption);
// An OK box of one of the other styles.
void ShowNotice(wxWindow* parent, const wxString& message, const wxString& caption, BoxStyle style);

// Exchanges the cell texts and the item data of two rows of a report list; the selection and
// the focus stay where they are.
void SwapListRows(wxListCtrl* list, long rowA, long rowB);

// Texts between the controls and the configuration store (core::DecodeStoredText and
// core::EncodeStoredText: the ANSI code page on Windows); a save of a field left as it was shown
// writes the bytes read back (configdialog::TextToStore).
wxString FromStore(const std::string& text);
std::string ToStore(const wxString& text);
wxArrayString ToChoices(std::span<const std::string_view> items);
wxArrayString ToChoices(std::span<const std::string> items);

// A read-only combo box of the choices in the dialog's font, the given width and item 0
// selected.
wxComboBox* MakeChoiceCombo(ConfigDialog* dialog, wxWindow* parent, const wxArrayString& choices,
                            int width);
// The same in the given font, for a dialog of its own.
wxComboBox* MakeChoiceCombo(const wxFont& font, wxWindow* parent, const wxArrayString& choices,
                            int width);
// Selects the first item that is exactly the value (letter case counts), else the fallback.
void SelectExactOr(wxComboBox* combo, const wxString& value, int fallback);
// The port name box is sized for these (the usual device names); a longer name shows whole in
// the opened list.
wxArrayString PortNameSizingChoices();
// Gives a port name combo box the choices for its stored name among this machine's serial
// devices (platform::ListSerialPorts) and selects that name, "NONE" when it is empty.
void ShowPortNameChoices(wxComboBox* combo, const std::vector<std::string>& devices,
                         const std::string& stored);

// A static box (its label in the given font) with a sizer for the controls in it, which are
// created with the box as their parent.
wxStaticBoxSizer* MakeBox(const wxFont& font, wxWindow* parent, const wxString& label, int orient);
// Gives the window this width, or the width it needs when that is more (GTK's controls are
// larger than the Windows ones the widths were chosen for).
void SetWidthAtLeast(wxWindow* window, int width);
// Measures every label, button, check box, radio button and choice box under the window again
// and lets each grow to what it needs now, a size given to the layout staying a floor; a report
// list's columns grow to their headings' texts, and the list to its columns beside a scroll
// bar, whatever size the list has, so measuring again gives the same. GTK measures a control in
// its font only once the control is on screen.
void GrowToMeasured(wxWindow* window);
// A number kept as an item's client data, and read back.
void* ToClientData(int number);
int ClientDataNumber(const wxItemContainer* items, int item);

// A page's explanatory note: 10-point Arial, wrapped at the width.
wxStaticText* MakeNote(wxWindow* parent, const wxString& text, int wrapWidth);
// A panel that scrolls vertically only, by `step` pixels, with its controls in the font.
wxScrolledWindow* MakeVerticalScroller(const wxFont& font, wxWindow* parent, int step);

// A label and a button in the given font.
wxStaticText* MakeLabel(const wxFont& font, wxWindow* parent, const wxString& text, long style = 0);
wxButton* MakeButton(const wxFont& font, wxWindow* parent, const wxString& label);
