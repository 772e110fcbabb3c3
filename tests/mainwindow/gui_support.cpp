#include "gui_support.h"

#include <X11/Xlib.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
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
    if (answers.empty()) {
        return wxID_OK;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    if (answer.id == wxID_NONE) {
        running = dialog;
    }
    if (answer.fill) {
        answer.fill(dialog);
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
