#include "gui_support.h"

#include "file_chooser_settle.h"

#include <X11/Xlib.h>
#include <wx/anybutton.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>

// libXtst ships without its header here; this is its one call the tests need.
extern "C" int XTestFakeButtonEvent(Display* display, unsigned int button, int isPress,
                                    unsigned long delay);

// Nor do GTK's headers ship here; these are the calls that tell where a menu item is drawn.
extern "C" {
struct GtkItemAllocation {
    int x;
    int y;
    int width;
    int height;
};
void gtk_widget_get_allocation(GtkWidget* widget, GtkItemAllocation* allocation);
int gtk_widget_get_mapped(GtkWidget* widget);
GdkWindow* gtk_widget_get_window(GtkWidget* widget);
int gdk_window_get_origin(GdkWindow* window, int* x, int* y);
// And these where a notebook's tabs are, which are GTK's own widgets, not the toolkit's windows.
GtkWidget* gtk_notebook_get_tab_label(GtkWidget* notebook, GtkWidget* page);
int gtk_widget_get_child_visible(GtkWidget* widget);
void gtk_widget_get_preferred_width(GtkWidget* widget, int* minimum, int* natural);
GtkWidget* gtk_bin_get_child(GtkWidget* bin);
}

namespace gui_test {

int DialogAnswerer::Enter(wxDialog* dialog) {
    // A file chooser's ShowModal enters here, then the dialog's own enters again: one run.
    if (dialog == running) {
        return wxID_NONE;
    }
    Shown seen;
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
        seen.caption = box->GetCaption();
        seen.message = box->GetMessage();
        seen.style = box->GetMessageDialogStyle();
    } else if (auto* chooser = dynamic_cast<wxFileDialogBase*>(dialog)) {
        seen.caption = chooser->GetMessage();
        seen.message = chooser->GetWildcard();
        seen.style = chooser->GetWindowStyleFlag();
    } else {
        seen.caption = dialog->GetTitle();
    }
    seen.position = dialog->GetPosition();
    shown.push_back(seen);
    Answer answer;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    if (answer.id == wxID_NONE) {
        running = dialog;
    }
    if (answer.fill) {
        answer.fill(dialog);
    }
    // A chooser answered here is destroyed as soon as this returns; one that runs lets its
    // timers fire while it is shown.
    if (answer.id != wxID_NONE) {
        LetFileChooserSettle(dialog);
    }
    return answer.id;
}

bool MovePointerOnto(wxWindow* window) {
    wxUIActionSimulator().MouseMove(window->GetScreenRect().GetPosition() + wxPoint(8, 8));
    return PumpUntil([&] { return window->GetScreenRect().Contains(wxGetMousePosition()); });
}

wxRect MenuItemScreenRect(wxMenuItem* item) {
    GtkWidget* widget = item->GetMenuItem();
    if (widget == nullptr || gtk_widget_get_mapped(widget) == 0) {
        return {};
    }
    // A menu item draws on its menu's window; its allocation is relative to that window.
    GdkWindow* drawnOn = gtk_widget_get_window(widget);
    int x = 0;
    int y = 0;
    if (drawnOn == nullptr) {
        return {};
    }
    gdk_window_get_origin(drawnOn, &x, &y);
    GtkItemAllocation allocation{};
    gtk_widget_get_allocation(widget, &allocation);
    return wxRect(x + allocation.x, y + allocation.y, allocation.width, allocation.height);
}

namespace {

// The item a shown menu lights up under the pointer, as its highlight events tell.
class HighlightWatch {
public:
    explicit HighlightWatch(wxMenu* menu) : menu_(menu) {
        menu_->Bind(wxEVT_MENU_HIGHLIGHT, &HighlightWatch::OnHighlight, this);
    }
    ~HighlightWatch() { menu_->Unbind(wxEVT_MENU_HIGHLIGHT, &HighlightWatch::OnHighlight, this); }
    HighlightWatch(const HighlightWatch&) = delete;
    HighlightWatch& operator=(const HighlightWatch&) = delete;

    int lit = wxID_NONE;

private:
    void OnHighlight(wxMenuEvent& event) {
        lit = event.GetMenuId();
        event.Skip();
    }
    wxMenu* menu_;
};

// Moves the pointer to the middle of the item and waits until its menu lights it up.
bool RestOn(wxMenuItem* item) {
    wxRect rect;
    if (!PumpUntil([&] { return !(rect = MenuItemScreenRect(item)).IsEmpty(); })) {
        return false;
    }
    HighlightWatch watch(item->GetMenu());
    const wxPoint middle(rect.x + rect.width / 2, rect.y + rect.height / 2);
    wxUIActionSimulator().MouseMove(middle);
    return PumpUntil([&] { return watch.lit == item->GetId(); });
}

// Inside the menu's own loop.
bool ClickMenuPath(const std::vector<wxMenuItem*>& path) {
    for (wxMenuItem* item : path) {
        if (!RestOn(item)) {
            for (std::size_t level = 0; level < path.size(); ++level) {
                wxUIActionSimulator().Char(WXK_ESCAPE);
            }
            return false;
        }
    }
    wxUIActionSimulator().MouseClick();
    return true;
}

enum class MenuClick { Pending, NotShown, Clicked, Failed };

}  // namespace

bool ClickPoppedUpMenu(const std::function<void()>& popUp, const std::vector<wxMenuItem*>& path) {
    if (path.empty()) {
        return false;
    }
    // Popped up again right after the last menu closed, a menu may not show until the toolkit
    // has caught up with that close; it is then popped up once more.
    MenuClick result = MenuClick::NotShown;
    testsupport::WaitUntil([&] {
        auto outcome = std::make_shared<MenuClick>(MenuClick::Pending);
        wxTheApp->CallAfter([outcome, path] {
            *outcome = MenuItemScreenRect(path.front()).IsEmpty() ? MenuClick::NotShown
                       : ClickMenuPath(path)                      ? MenuClick::Clicked
                                                                  : MenuClick::Failed;
        });
        popUp();
        PumpUntil([&] { return *outcome != MenuClick::Pending; });
        result = *outcome;
        return result != MenuClick::NotShown && result != MenuClick::Pending;
    });
    return result == MenuClick::Clicked;
}

namespace {

bool ShowsText(wxWindow* window) {
    return dynamic_cast<wxStaticText*>(window) != nullptr ||
           dynamic_cast<wxButton*>(window) != nullptr ||
           dynamic_cast<wxToggleButton*>(window) != nullptr ||
           dynamic_cast<wxCheckBox*>(window) != nullptr ||
           dynamic_cast<wxRadioButton*>(window) != nullptr;
}

std::string Describe(wxWindow* window) {
    return wxString(window->GetClassInfo()->GetClassName()).utf8_string() + " \"" +
           window->GetLabel().utf8_string() + "\"";
}

std::string SizeText(const wxSize& size) {
    return std::to_string(size.GetWidth()) + "x" + std::to_string(size.GetHeight());
}

// The part of the screen an enclosing window shows of what it holds: its client area, but the
// whole height of it inside a scrolled window, which scrolls it into view.
wxRect ShownArea(wxWindow* window, const wxRect& inside, bool scrolls) {
    wxRect area(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
    if (scrolls) {
        area.SetTop(inside.GetTop());
        area.SetHeight(inside.GetHeight());
    }
    return area;
}

// Room a button keeps beside its text, as on Windows: a character's width in all.
bool Cramped(wxWindow* window) {
    const auto* button = dynamic_cast<wxAnyButton*>(window);
    if (button == nullptr || button->GetLabelText().empty()) {
        return false;
    }
    return button->GetSize().GetWidth() <
           button->GetTextExtent(button->GetLabelText()).GetWidth() + button->GetCharWidth();
}

// The nearest static box round the window, or null.
wxStaticBox* EnclosingBox(wxWindow* window) {
    for (wxWindow* outer = window->GetParent(); outer != nullptr && !outer->IsTopLevel();
         outer = outer->GetParent()) {
        if (auto* box = dynamic_cast<wxStaticBox*>(outer)) {
            return box;
        }
    }
    return nullptr;
}

// A static box on the screen: its frame, and the area inside it that holds its controls (below
// its label, inside the frame's lines). The toolkit gives a box on GTK the position of that area
// with the size of the frame, so both are read from GTK's allocations.
struct BoxArea {
    wxRect frame;
    wxRect inside;
};

BoxArea AreaOf(wxStaticBox* box) {
    GtkWidget* frameWidget = box->GetHandle();
    GtkItemAllocation frame{};
    gtk_widget_get_allocation(frameWidget, &frame);
    GtkItemAllocation inside = frame;
    if (GtkWidget* child = gtk_bin_get_child(frameWidget); child != nullptr) {
        gtk_widget_get_allocation(child, &inside);
    }
    const wxPoint origin = box->ClientToScreen(wxPoint(0, 0));
    return {wxRect(origin - wxPoint(inside.x - frame.x, inside.y - frame.y),
                   wxSize(frame.width, frame.height)),
            wxRect(origin, wxSize(inside.width, inside.height))};
}

// GTK gives a box's controls no room inside its frame's lines, where Windows keeps them 5 pixels
// in; a text needs some of that room.
constexpr int kBoxPadding = 3;

void CheckText(wxWindow* window, std::vector<std::string>& cut) {
    const wxSize size = window->GetSize();
    // The cached measure may be of the font or theme before the window showed.
    window->InvalidateBestSize();
    const wxSize best = window->GetBestSize();
    if (size.GetWidth() < best.GetWidth() || size.GetHeight() < best.GetHeight()) {
        cut.push_back(Describe(window) + " is " + SizeText(size) + ", needs " + SizeText(best));
    } else if (Cramped(window)) {
        cut.push_back(Describe(window) + " is " + SizeText(size) + ", no room beside its text");
    }
    const wxRect rect = window->GetScreenRect();
    if (wxStaticBox* box = EnclosingBox(window);
        box != nullptr && !AreaOf(box).inside.Deflate(kBoxPadding).Contains(rect)) {
        cut.push_back(Describe(window) + " runs into the frame of " + Describe(box));
    }
    bool scrolls = false;
    for (wxWindow* outer = window->GetParent(); outer != nullptr; outer = outer->GetParent()) {
        scrolls = scrolls || dynamic_cast<wxScrolledWindow*>(outer) != nullptr;
        if (!ShownArea(outer, rect, scrolls).Contains(rect)) {
            cut.push_back(Describe(window) + " reaches past " +
                          wxString(outer->GetClassInfo()->GetClassName()).utf8_string());
            break;
        }
        if (outer->IsTopLevel()) {
            break;
        }
    }
}

// The margin every page keeps between its static boxes and its edges.
constexpr int kPageMargin = 6;

// A static box closer to the edge of its page (a notebook's page, else its window) than the
// page margin; inside a scrolled window only its sides count.
void CheckBoxMargin(wxStaticBox* box, std::vector<std::string>& cut) {
    wxWindow* page = box->GetParent();
    bool scrolls = false;
    while (!page->IsTopLevel() && dynamic_cast<wxBookCtrlBase*>(page->GetParent()) == nullptr) {
        scrolls = scrolls || dynamic_cast<wxScrolledWindow*>(page) != nullptr;
        page = page->GetParent();
    }
    const wxRect rect = AreaOf(box).frame;
    wxRect inside(page->ClientToScreen(wxPoint(0, 0)), page->GetClientSize());
    inside.Deflate(kPageMargin);
    if (scrolls) {
        inside.SetTop(rect.GetTop());
        inside.SetHeight(rect.GetHeight());
    }
    if (!inside.Contains(rect)) {
        cut.push_back(Describe(box) + " is within " + std::to_string(kPageMargin) +
                      " pixels of its page's edge");
    }
}

// A notebook's tab that GTK hid for want of room (it scrolls the tabs), gave less than its
// text needs, or drew past the notebook.
void CheckTabs(wxNotebook* notebook, std::vector<std::string>& cut) {
    GtkWidget* strip = notebook->GetHandle();
    GtkItemAllocation bounds{};
    gtk_widget_get_allocation(strip, &bounds);
    for (std::size_t page = 0; page < notebook->GetPageCount(); ++page) {
        const std::string name = "tab \"" + notebook->GetPageText(page).utf8_string() + "\"";
        GtkWidget* tab = gtk_notebook_get_tab_label(strip, notebook->GetPage(page)->GetHandle());
        if (tab == nullptr || gtk_widget_get_child_visible(tab) == 0 ||
            gtk_widget_get_mapped(tab) == 0) {
            cut.push_back(name + " is not shown");
            continue;
        }
        GtkItemAllocation shown{};
        gtk_widget_get_allocation(tab, &shown);
        int least = 0;
        int needed = 0;
        gtk_widget_get_preferred_width(tab, &least, &needed);
        if (shown.width < needed) {
            cut.push_back(name + " is " + std::to_string(shown.width) + " wide, needs " +
                          std::to_string(needed));
        }
        if (shown.x < bounds.x || shown.x + shown.width > bounds.x + bounds.width) {
            cut.push_back(name + " reaches past its notebook");
        }
    }
}

void CheckColumns(wxListCtrl* list, std::vector<std::string>& cut) {
    int right = 0;
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        const int width = list->GetColumnWidth(column);
        list->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
        const int needed = list->GetColumnWidth(column);
        list->SetColumnWidth(column, width);
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(column, heading);
        if (width < needed) {
            cut.push_back("column \"" + heading.GetText().utf8_string() + "\" is " +
                          std::to_string(width) + " wide, needs " + std::to_string(needed));
        }
        right += width;
        if (right > list->GetClientSize().GetWidth()) {
            cut.push_back("column \"" + heading.GetText().utf8_string() + "\" reaches past its " +
                          std::to_string(list->GetClientSize().GetWidth()) + " wide list");
        }
    }
}

void CollectCut(wxWindow* window, std::vector<std::string>& cut) {
    if (!window->IsShownOnScreen()) {
        return;
    }
    if (ShowsText(window)) {
        CheckText(window, cut);
    }
    if (auto* box = dynamic_cast<wxStaticBox*>(window)) {
        CheckBoxMargin(box, cut);
    }
    if (auto* notebook = dynamic_cast<wxNotebook*>(window)) {
        CheckTabs(notebook, cut);
    }
    if (auto* list = dynamic_cast<wxListCtrl*>(window); list != nullptr && list->InReportView()) {
        CheckColumns(list, cut);
        return;
    }
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsTopLevel()) {
            CollectCut(child, cut);
        }
    }
}

}  // namespace

std::vector<std::string> CutTexts(wxWindow* root) {
    std::vector<std::string> cut;
    CollectCut(root, cut);
    return cut;
}

void TurnWheel(bool up) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    const unsigned int button = up ? 4 : 5;
    XTestFakeButtonEvent(display, button, True, 0);
    XTestFakeButtonEvent(display, button, False, 0);
    XFlush(display);
    XCloseDisplay(display);
}

}  // namespace gui_test
