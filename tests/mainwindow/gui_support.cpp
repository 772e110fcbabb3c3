#include "gui_support.h"

#include "file_chooser_settle.h"

#include <X11/Xlib.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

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

void CheckText(wxWindow* window, std::vector<std::string>& cut) {
    const wxSize size = window->GetSize();
    // The cached measure may be of the font or theme before the window showed.
    window->InvalidateBestSize();
    const wxSize best = window->GetBestSize();
    if (size.GetWidth() < best.GetWidth() || size.GetHeight() < best.GetHeight()) {
        cut.push_back(Describe(window) + " is " + SizeText(size) + ", needs " + SizeText(best));
    }
    const wxRect rect = window->GetScreenRect();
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
